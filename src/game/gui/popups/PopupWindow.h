// A popup window as the presenter sees it: a group centred on its own origin that a popup constructor
// returns, and the fields the two of them share. The presenter fills in how the window is shown and
// animates it; the window may set what happens around its close. Windows with more to offer (the mailbox,
// say) derive from it, and the windows above reach them through `lastPopup`.
#pragma once

#include "engine/display/Group.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

class PopupManager;

/// The turning backdrop behind a modal window.
enum class BackgroundColor { Green, Yellow, Red };

class PopupWindow : public engine::Group {
public:
    explicit PopupWindow(engine::Runtime& runtime) : Group(runtime) {}

    // Set by the presenter when the window is requested (`name` is the request's name).
    bool usesBlackScreen = false;
    bool usesColorBackground = false;
    bool usesCloseButton = false;
    std::optional<BackgroundColor> backgroundColor;
    /// The window's close button, while it has one; the window may hide and show it.
    engine::Handle<engine::Group> closeButton;
    /// Where the window rises to or slid in from.
    float initPosX = 0;
    float initPosY = 0;
    /// The window this one slid in over. It empties once that window is gone.
    engine::Handle<PopupWindow> lastPopup;

    /// The inner height of the window's frame; a window with a close button must give it, as the button
    /// sits on the frame's top right corner.
    std::optional<float> size;

    // What the window may set.
    /// Runs once when the close animation has ended, before the window leaves the queues.
    std::function<void()> afterCloseTransition;
    /// Closing this window also removes every other stacked window at once.
    bool closeOthersOnEnd = false;
    /// Closing this window also removes the stacked windows above the first one, which comes back.
    bool backToFirstOnClose = false;
    /// Runs when the window above this one closes and this one slides back.
    std::function<void()> backFromNextPopup;
    /// Runs when another window's close takes this one away at once, without its own close.
    std::function<void()> onSweptAway;

    /// Closes the window through the presenter; returns true so that it can end a tap. Only the first call
    /// does anything, and nothing happens once the window has left the stage.
    bool popupEnded();
    /// The window beneath the one on screen, now.
    PopupWindow* getLastPopup() const;

    bool closing() const { return closing_; }

private:
    friend class PopupManager;
    PopupManager* presenter_ = nullptr;
    bool closing_ = false;
};

} // namespace game
