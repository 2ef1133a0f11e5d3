/*
 * Runs the player's answer to a link request and shows the notice of an ended one. Accepting is a
 * chain of callbacks: the answer is sent, the mailbox is told of the new link, the message is
 * deleted, and the celebration opens over the hidden request. Rejecting passes to a second window,
 * which sends its answer and deletes the message side by side and finishes when both have ended.
 * The windows look for the mailbox beneath them at the moment they need it. A failed send brings
 * the buttons back so that the player can try again.
 */
#include "game/social/mailbox/LinkAnswerPopups.h"

#include "game/cloud/MessagesDelegate.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/GameHooks.h"
#include "game/social/mailbox/SocialNotificationsPopup.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game {
namespace {

constexpr float kButtonsApart = 65;
/// The two pets stand this far either side of the picture between them.
constexpr float kPetsApart = 80;

Sheets& sheetsOf(ClassManager& classes) {
    return classes.get<GUIKit>().sheets();
}

/// The two pets either side of a picture, over a backdrop: the player's on the left, the sender's on
/// the right facing it.
void addCouple(ClassManager& classes, engine::Group& parent, const FriendInfo& sender,
               const std::string& backdrop, float backdropWidth, const std::string& between, AvatarMood mood,
               float y) {
    // Added from back to front: the backdrop, the pets, then the picture that joins them. The pets
    // stand 8 lower than the pictures: with y at -50 they are at (-80, -42) and (80, -42).
    social::addPicture(classes, parent, backdrop, backdropWidth, 111, 0, y);
    social::addOwnAvatar(classes, parent, -kPetsApart, y + 8, mood);
    social::addAvatar(classes, parent, social::stageOfLevel(sender.expLevel), sender.equiped, kPetsApart,
                      y + 8, true, mood);
    social::addPicture(classes, parent, between, 50, 50, 0, y);
}

} // namespace

// Returns a copy, so callers can read names and levels without testing for a missing record first.
FriendInfo senderOf(const UserMessage& message) {
    return message.senderInfo ? *message.senderInfo : FriendInfo{};
}

// A link request.

AskLinkPopup::AskLinkPopup(ClassManager& classes, UserMessage message)
    : GenericWindow(classes.runtime(), sheetsOf(classes), classes.currentScene(), kSize, WindowColor::Blue),
      acceptButton(social::addButton(classes, *this, ButtonColor::Green, "AskLinkAcceptButton", kButtonsApart,
                                     social::buttonsY(kSize))),
      rejectButton(social::addButton(classes, *this, ButtonColor::Red, "AskLinkRejectButton", -kButtonsApart,
                                     social::buttonsY(kSize))),
      loading(social::addLoading(classes, *this, social::buttonsY(kSize))), classes_(classes),
      message_(std::move(message)) {
    const auto& texts = classes.get<UserText>();
    const FriendInfo sender = senderOf(message_);
    social::addTitle(classes, *this, "AskLinkTitle");
    addCouple(classes, *this, sender, "assets/graphics/interface/stars.png", 256,
              "assets/graphics/social/link.png", AvatarMood::none, -50);
    social::addPanel(classes, *this, 56, 48);
    social::addText(classes, *this,
                    {.fontSize = 16, .text = texts.translate("AskLinkText1", {sender.zibuName}), .y = 30},
                    ColorList::boldBlueText);
    social::addText(
        classes, *this,
        {.fontSize = 13, .width = 240, .lineHeight = 15, .text = texts.translate("AskLinkText2"), .y = 56},
        ColorList::boldBlueText);
    // The buttons were made in the initialiser list, before the panel and the texts, and would
    // otherwise lie behind them.
    toFront(acceptButton);
    toFront(rejectButton);
    acceptButton.onTap = [this](KitButton&) { accept(); };
    rejectButton.onTap = [this](KitButton&) {
        openPopup(classes_.get<GameHooks>(), popups::askRejectLink, message_);
    };
    // Closed without an answer: the request stays in the mailbox, to be opened again.
    afterCloseTransition = [this] {
        // The mailbox ignores row taps while a message is selected, so the selection has to be
        // released here.
        if (auto* rows = mailbox())
            rows->clearSelectedMessage();
    };
}

std::unique_ptr<GenericWindow> AskLinkPopup::newWindow(ClassManager& classes, const UserMessage& message) {
    return std::make_unique<AskLinkPopup>(classes, message);
}

// Null when the popup beneath is missing or of another kind, so each caller tests it.
SocialNotificationsPopup* AskLinkPopup::mailbox() const {
    return dynamic_cast<SocialNotificationsPopup*>(lastPopup.get());
}

void AskLinkPopup::accept() {
    // Hidden so that the player can neither close the window nor answer twice while the send is
    // under way; its callbacks work on this window.
    if (closeButton)
        closeButton->hideButton();
    acceptButton.hideButton();
    rejectButton.hideButton();
    loading.startWaiting();
    classes_.get<MessagesDelegate>().sendMessageToUser(
        MessageType::acceptLink, message_.sender_zibu_id, [this] { accepted(); }, [this] { showButtons(); });
}

void AskLinkPopup::accepted() {
    // The link exists from here on, whatever becomes of the delete. When the mailbox closes, its
    // closingWork gives the new linked user to the friends scene.
    if (auto* rows = mailbox())
        rows->setNewLinkedUser(message_.sender_zibu_id);
    auto& messages = classes_.get<MessagesDelegate>();
    // The link is made: should the delete be lost, the request must not come back to be answered again.
    messages.markPaid(message_.id);
    // Both outcomes lead to the same step: a failed delete must not hold back the celebration of a
    // link that is already made.
    messages.deleteMessage(
        message_, [this] { deleted(); }, [this] { deleted(); });
}

void AskLinkPopup::deleted() {
    if (auto* rows = mailbox())
        rows->deleteMessageAndReorderView();
    loading.stopWaiting();
    openPopup(classes_.get<GameHooks>(), popups::linkAccepted, message_);
    // It waits, unseen, for the celebration's close to take it away with the mailbox.
    isVisible = false;
}

// Undoes what accept hid, once the send has failed. Nothing was marked or deleted by then, so the
// next press starts the whole chain afresh.
void AskLinkPopup::showButtons() {
    if (closeButton)
        closeButton->showButton();
    acceptButton.showButton();
    rejectButton.showButton();
    loading.stopWaiting();
}

// Confirming a rejection.

ConfirmRejectLinkPopup::ConfirmRejectLinkPopup(ClassManager& classes, UserMessage message)
    : GenericWindow(classes.runtime(), sheetsOf(classes), classes.currentScene(), kSize, WindowColor::Blue),
      confirmButton(social::addButton(classes, *this, ButtonColor::Red, "ConfirmRejectButton", kButtonsApart,
                                      social::buttonsY(kSize))),
      backButton(social::addButton(classes, *this, ButtonColor::Green, "ConfirmRejectBackButton",
                                   -kButtonsApart, social::buttonsY(kSize))),
      loading(social::addLoading(classes, *this, social::buttonsY(kSize))), classes_(classes),
      message_(std::move(message)) {
    social::addTitle(classes, *this, "ConfirmRejectTitle");
    social::addPicture(classes, *this, "assets/graphics/social/warning.png", 96, 72, 0, -44);
    social::addPanel(classes, *this, 44, 36);
    social::addText(
        classes, *this,
        {.fontSize = 15,
         .width = 236,
         .lineHeight = 18,
         .text = classes.get<UserText>().translate("ConfirmRejectText", {senderOf(message_).zibuName}),
         .y = 27},
        ColorList::boldBlueText);
    toFront(confirmButton);
    toFront(backButton);
    backButton.onTap = [this](KitButton&) { popupEnded(); };
    confirmButton.onTap = [this](KitButton&) { confirm(); };
}

std::unique_ptr<GenericWindow> ConfirmRejectLinkPopup::newWindow(ClassManager& classes,
                                                                 const UserMessage& message) {
    return std::make_unique<ConfirmRejectLinkPopup>(classes, message);
}

// Starts the delete and the send together; the later of the two calls finish. If the delete ends
// first it only sets its flag, and the send's success then finds it and finishes; the other way
// round, the delete's end finds sendReject set.
void ConfirmRejectLinkPopup::confirm() {
    confirmButton.hideButton();
    backButton.hideButton();
    loading.startWaiting();
    auto& messages = classes_.get<MessagesDelegate>();
    // After a failed send the player can confirm again. The send is repeated, but a delete that is
    // running or has ended is not: the second press skips this block.
    if (!deletedMsgOnReject && !deleting_) {
        deleting_ = true;
        // A delete that fails is asked again with the next poll; the request is answered all the same.
        const auto deleteEnded = [this] {
            deleting_ = false;
            // Tells that the delete has ended, with success or without, since this one function
            // serves as both callbacks.
            deletedMsgOnReject = true;
            if (sendReject)
                finish();
        };
        messages.markPaid(message_.id);
        messages.deleteMessage(message_, deleteEnded, deleteEnded);
    }
    messages.sendMessageToUser(
        MessageType::rejectLink, message_.sender_zibu_id,
        [this] {
            // Unlike the delete's flag, this one is set on success alone; a failed send leaves it
            // false and shows the buttons.
            sendReject = true;
            classes_.get<GameHooks>().logEvent("LinkRequestRejected", {});
            if (deletedMsgOnReject)
                finish();
        },
        [this] { showButtons(); });
}

void ConfirmRejectLinkPopup::finish() {
    // The exchange returns the old value, so the notice opens at the first call and a later one
    // does nothing.
    if (std::exchange(confirmedReject, true))
        return;
    showButtons();
    openPopup(classes_.get<GameHooks>(), popups::confirmReject, message_);
}

void ConfirmRejectLinkPopup::showButtons() {
    confirmButton.showButton();
    backButton.showButton();
    loading.stopWaiting();
}

// The notice of an undone, refused or expired link.

UnlinkRejectLinkOrTimeOutPopup::UnlinkRejectLinkOrTimeOutPopup(ClassManager& classes,
                                                               const UserMessage& message)
    : GenericWindow(classes.runtime(), sheetsOf(classes), classes.currentScene(), kSize, WindowColor::Blue) {
    const FriendInfo sender = senderOf(message);
    const bool unlinked = message.message == MessageType::unlink;
    // Whatever is neither an undone nor a refused link falls to the timeout text; the mailbox
    // opens this notice for those three kinds only.
    const char* key = unlinked                                     ? "UnlinkRejectOrTimeOut_unlink"
                      : message.message == MessageType::rejectLink ? "UnlinkRejectOrTimeOut_rejectlink"
                                                                   : "UnlinkRejectOrTimeOut_timeout";
    social::addTitle(classes, *this, "UnlinkRejectOrTimeOutTitle");
    addCouple(classes, *this, sender, "assets/graphics/interface/bang.png", 208,
              unlinked ? "assets/graphics/social/disengage.png" : "assets/graphics/social/link_no.png",
              AvatarMood::serious, -30);
    social::addPanel(classes, *this, 44, 62);
    social::addText(classes, *this,
                    {.fontSize = 15,
                     .width = 240,
                     .lineHeight = 18,
                     .text = classes.get<UserText>().translate(key, {sender.zibuName}),
                     .y = 53},
                    ColorList::boldBlueText);
    // The message was deleted when its row was tapped; the mailbox takes the row out.
    afterCloseTransition = [this] {
        // Looked up when the window has closed, not when it is built; if the popup found has no
        // message rows, nothing is done.
        if (auto* rows = dynamic_cast<MessageRows*>(getLastPopup()))
            rows->deleteMessageAndReorderView();
    };
}

std::unique_ptr<GenericWindow> UnlinkRejectLinkOrTimeOutPopup::newWindow(ClassManager& classes,
                                                                         const UserMessage& message) {
    // The message is read only while the window is built, so unlike the two windows above this one
    // keeps no copy.
    return std::make_unique<UnlinkRejectLinkOrTimeOutPopup>(classes, message);
}

} // namespace game
