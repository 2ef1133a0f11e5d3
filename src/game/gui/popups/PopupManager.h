// Shows every popup window of the game. Nobody calls it directly: a screen sends a popup request on the
// event bus, and before the send returns the presenter has built the window with the table's constructor,
// queued it and started its animation in. Stacked windows slide sideways as they open over one another;
// a modal window shows over everything with a turning coloured backdrop. Behind the windows the game is
// dimmed and takes no input.
//
// Windows are tracked by identity: two windows of one name are two entries, and a close removes only its
// own. A window that closes or is covered takes no taps.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/GlobalData.h"
#include "game/data/Log.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/popups/PopupTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PopupManager : public engine::Owner {
public:
    using PlaySound = std::function<void(std::string_view id)>;

    /// Adds the black screen, the coloured backdrop and the popup layer above the scenes' stage, and listens
    /// to every request of the table and to the two control events, for the rest of the run. `log` hears of
    /// the requests that are refused.
    PopupManager(engine::Runtime& runtime, const CustomFramework& metrics, const GlobalData& data,
                 GUIKit& kit, PopupTable& table, PlaySound playSound, LogLine log = {});
    ~PopupManager() override;

    /// Builds, queues and shows the window of a request. A request without its params, or with params of
    /// another type, is refused and logged; a row without a constructor yet throws PopupError.
    void onPopupRequest(const PopupRow& row, const std::any& params);
    /// Closes a window: see PopupWindow::popupEnded.
    void close(PopupWindow& window);
    /// Takes every window off at once, without their closes; each one that is swept away hears of it.
    void closeAll();

    // What tests and tools read of the presenter.
    PopupWindow* actualPopup() const { return actualPopup_.get(); }
    PopupWindow* lastPopup() const { return lastPopup_.get(); }
    /// The windows on the hierarchy stack, oldest first; an entry whose window left by other means is null.
    std::vector<PopupWindow*> stackedWindows() const;
    std::vector<PopupWindow*> modalWindows() const;
    engine::Group& popupGroup() const { return *popupGroup_; }
    engine::Rectangle& mainBlackScreen() const { return *mainBlackScreen_; }
    engine::Group& colorBackgroundGroup() const { return *colorBackgroundGroup_; }
    engine::Image& colorImage(BackgroundColor color) const;
    engine::Image& selectedImg() const { return *selectedImg_; }

private:
    void onPopupControl(std::string_view control);
    void refreshPopups();
    void showOnePopup(PopupWindow& window);
    void showAnotherPopup(PopupWindow& window);
    void hidePopup(PopupWindow& window);
    void unhidePopup(PopupWindow& window);
    void removePopupFromQueue(PopupWindow& window);
    void finishClose(PopupWindow& window);
    /// Takes a window off the stage at once, without its close.
    void sweepAway(PopupWindow& window);
    void showBlackScreen();
    void hideBlackScreen();
    void showColorBackground(std::optional<BackgroundColor> color);
    void hideColorBackground();
    void colorBackgroundEnterFrame();
    void addCloseButton(PopupWindow& window);
    /// Only the window on screen takes input, and not while it closes.
    void updateInput();
    bool rotated() const { return data_.gameRotation == 90; }

    const CustomFramework& metrics_;
    const GlobalData& data_;
    GUIKit& kit_;
    PopupTable& table_;
    PlaySound playSound_;
    LogLine log_;

    engine::Handle<engine::Rectangle> mainBlackScreen_;
    engine::Handle<engine::Group> colorBackgroundGroup_;
    engine::Handle<engine::Image> imgGreen_, imgYellow_, imgRed_, selectedImg_;
    engine::Handle<engine::Group> popupGroup_;

    std::vector<engine::Handle<PopupWindow>> popupQueue_;
    std::vector<engine::Handle<PopupWindow>> modalQueue_;
    engine::Handle<PopupWindow> actualPopup_;
    engine::Handle<PopupWindow> lastPopup_;
    engine::Handle<PopupWindow> nextPopup_;
    std::string suspendedPopupName_;
    engine::TweenHandle tweener_;
    engine::TweenHandle colorHiding_;
    engine::FrameListener turning_;
};

} // namespace game
