// The windows a link message opens over the mailbox: a request from another pet, which the player
// accepts or rejects; the confirmation of a rejection; and the notice that a link was undone, turned
// down or ran out of time. Each finds the mailbox beneath it to take the message's row out.
#pragma once

#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>

namespace game {

class SocialNotificationsPopup;

/// A link request received: accept links the two pets and brings the celebration up; reject asks again.
class AskLinkPopup : public GenericWindow {
public:
    static constexpr float kSize = 200;

    AskLinkPopup(ClassManager& classes, UserMessage message);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, const UserMessage& message);

    SmallButton& acceptButton;
    SmallButton& rejectButton;
    LoadingLabel& loading;

private:
    void accept();
    void accepted();
    void deleted();
    void showButtons();
    SocialNotificationsPopup* mailbox() const;

    ClassManager& classes_;
    UserMessage message_;
};

/// Asks whether the request is really to be turned down; confirming deletes it and tells the sender.
class ConfirmRejectLinkPopup : public GenericWindow {
public:
    static constexpr float kSize = 160;

    ConfirmRejectLinkPopup(ClassManager& classes, UserMessage message);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, const UserMessage& message);

    bool confirmedReject = false;
    bool sendReject = false;
    bool deletedMsgOnReject = false;
    SmallButton& confirmButton;
    SmallButton& backButton;
    LoadingLabel& loading;

private:
    void confirm();
    void finish();
    void showButtons();

    ClassManager& classes_;
    UserMessage message_;
    bool deleting_ = false;
};

/// A notice: the sender undid the link, turned the request down, or the request ran out of time.
class UnlinkRejectLinkOrTimeOutPopup : public GenericWindow {
public:
    static constexpr float kSize = 140;

    UnlinkRejectLinkOrTimeOutPopup(ClassManager& classes, const UserMessage& message);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, const UserMessage& message);
};

/// The sender's record, or an empty one for a message that came without it.
FriendInfo senderOf(const UserMessage& message);

} // namespace game
