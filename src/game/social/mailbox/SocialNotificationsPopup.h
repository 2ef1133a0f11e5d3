// The mailbox: the messages other players sent, one row each, appearing one after the other. A tap on a
// row opens its message: a greeting is taken at once, a link request, a gift or a notice opens a window
// of its own over the mailbox, and an accepted link closes the mailbox for the celebration. While the
// mailbox is open the message poll rests, so the list changes only by what the player does; whichever
// way the mailbox goes, the poll starts again and the friends scene hears of it.
#pragma once

#include "engine/display/Shapes.h"
#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/BitmapText.h"
#include "game/gui/builders/GenericAlerts.h"
#include "game/gui/builders/GenericWindow.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

/// One message of the mailbox: the sender's picture and name, and the message's kind.
class MailboxRow : public engine::Group {
public:
    MailboxRow(engine::Runtime& runtime, ClassManager& classes, UserMessage message);

    UserMessage properties;
    engine::Image& background;
    engine::Circle& facebookPic;
    BitmapText& nameLabel;
    engine::Image& alertTypeIcon;
};

class SocialNotificationsPopup : public GenericWindow, public MessageRows {
public:
    static constexpr const char* kSocialScene = "scripts.scenes.SocialScene";
    static constexpr float kSize = 256;
    static constexpr float kAreaHeight = 300;
    static constexpr float kRowPitch = 54;
    /// Where the first row stands below the list's centre, less a pitch.
    static constexpr float kFirstRowOffset = -170;
    /// Names are cut to this many bytes.
    static constexpr std::size_t kNameBytes = 19;

    explicit SocialNotificationsPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    /// The rows made since the window was built.
    int messagesCreated = 0;
    /// The row being handled; other rows take no taps meanwhile.
    engine::Handle<MailboxRow> selectedMessage;
    /// A friend linked from here, handed to the friends scene when the mailbox goes.
    std::optional<std::string> newLinkedUser;
    /// What fills the mailbox, shown once no row is left.
    engine::Handle<engine::Group> emptyNote;

    void setNewLinkedUser(const std::string& zibuUserID) { newLinkedUser = zibuUserID; }
    /// Slides the handled row out, then closes the gap.
    void deleteMessageAndReorderView() override;
    /// Lets the rows take taps again, leaving the handled one in place.
    void clearSelectedMessage() { selectedMessage = {}; }
    /// Acts on a row's message by its kind.
    void openMessage(MailboxRow& row);

    static float rowY(int order) { return kRowPitch * float(order) + kFirstRowOffset; }

private:
    void makeNextRow();
    void showIfEmpty();
    bool onRowTap(MailboxRow& row);
    void takeGreeting(MailboxRow& row);
    /// Runs once, however the mailbox leaves the stack.
    void closingWork();

    ClassManager& classes_;
    bool closed_ = false;
};

} // namespace game
