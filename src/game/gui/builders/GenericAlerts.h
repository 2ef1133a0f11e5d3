// The game's one-message alerts: a blue window with a title and a message in a sunken box, one
// constructor for each request that opens one. The presenter adds the close button and shows them on its
// stack over the dimmed game.
#pragma once

#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/popups/PopupTable.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class SoundManager;

/// A window whose rows are messages: the mailbox, which a notice several windows up tells to drop the
/// message just handled.
class MessageRows {
public:
    virtual ~MessageRows() = default;
    /// Slides the handled message's row out and closes the gap.
    virtual void deleteMessageAndReorderView() = 0;
};

class AlertWindow : public GenericWindow {
public:
    using GenericWindow::GenericWindow;

    engine::Handle<TwoLayerLabel> titleGroup;
    engine::Handle<EmbossedSquare> infoGroup;
    engine::Handle<BitmapText> infoText;
    /// Only on the notice that waits for a link's answer, which closes with it.
    engine::Handle<SmallButton> button;
};

class GenericAlerts {
public:
    /// Without sounds the alerts open silently.
    GenericAlerts(engine::Runtime& runtime, GUIKit& kit, GUIBuilder& builder, const UserText& texts,
                  SoundManager* sounds);

    std::unique_ptr<AlertWindow> newNoInternetWindow() const;
    /// `onClosed`, when given, runs once the alert's close animation has ended.
    std::unique_ptr<AlertWindow> newGenericError(std::function<void()> onClosed = {}) const;
    std::unique_ptr<AlertWindow> newBackupNotFound(std::function<void()> onClosed = {}) const;
    std::unique_ptr<AlertWindow> newNoMessagesWindow() const;
    std::unique_ptr<AlertWindow> newNoVideosAvailableWindow() const;
    std::unique_ptr<AlertWindow> newReachLevel10ToEnterWindow() const;
    /// The notice after a link request of `senderZibuName`'s pet was turned down, four windows up from the
    /// mailbox. Its close goes back to the mailbox, tells the friends scene to reject the link and, 300 ms
    /// later, has the mailbox drop the request's row.
    std::unique_ptr<AlertWindow> newRejectLinkSent(const std::string& senderZibuName,
                                                   const std::string& senderZibuId) const;
    /// The notice after a link request was sent to `friendZibuName`'s pet. Its button closes it and the whole
    /// stack with it; the friends scene then puts its friend bubble and bar up to date.
    std::unique_ptr<AlertWindow> newWaitingLinkAnswer(const std::string& friendZibuName) const;

    /// Gives the presenter's table the constructors of the alerts whose requests carry no message or
    /// friend; the two link notices are registered where those records are known.
    void registerIn(PopupTable& table) const;

private:
    struct Layout;
    std::unique_ptr<AlertWindow> newAlert(const Layout& layout, const std::string& message) const;
    GameScene* currentScene() const;

    engine::Runtime& runtime_;
    GUIKit& kit_;
    GUIBuilder& builder_;
    const UserText& texts_;
    SoundManager* sounds_;
};

} // namespace game
