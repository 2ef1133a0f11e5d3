/*
 * Lists the friends' messages as rows, acts on the one that is tapped, and settles with the
 * friends scene on closing. Rows are made one by one, each fade-in calling for the next, with the
 * loaded marks in the shared message list as the place reached. A tap selects one row and blocks
 * the rest; a greeting is dealt with here, while a request, a gift or a notice opens a window that
 * later has the row removed or the selection released. Updates of the list stop while the mailbox
 * is open, and closingWork starts them again.
 */
#include "game/social/mailbox/SocialNotificationsPopup.h"

#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/GameHooks.h"
#include "game/services/StatsController.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kAreaY = 20;
constexpr float kShadowInside = 5;
constexpr engine::Duration kRowFadeIn = 80ms;
constexpr engine::Duration kRowSlideOut = 160ms;
constexpr engine::Duration kRowsClose = 200ms;
constexpr float kSlideOutX = 270;
// With no row to show, a panel in the list's middle says what fills the mailbox.
constexpr float kEmptyNoteHeight = 136;
constexpr float kEmptyNoteWidth = 220;
constexpr float kEmptyIcon = 44;
constexpr engine::Duration kEmptyNoteFadeIn = 150ms;

// What a greeting gives: from a linked pet, happiness and social; from another, a little social.
constexpr int kLinkedHappiness = 20;
constexpr int kLinkedSocial = 10;
constexpr int kPlainSocial = 5;

/// The picture of each kind of message, on the row's right.
const char* iconOf(MessageType type) {
    // There is no default, so a compiler can warn when a new kind lacks a picture; the return
    // below serves values outside the list.
    switch (type) {
    case MessageType::greeting: return "assets/graphics/social/hi.png";
    case MessageType::askLink: return "assets/graphics/social/link.png";
    case MessageType::gift: return "assets/graphics/social/gift.png";
    case MessageType::acceptLink: return "assets/graphics/social/engage.png";
    case MessageType::unlink: return "assets/graphics/social/disengage.png";
    case MessageType::rejectLink:
    case MessageType::timeOutLink:
    case MessageType::waitingLinkAnswer: return "assets/graphics/social/link_no.png";
    }
    return "assets/graphics/social/link_no.png";
}

std::filesystem::path senderPicture(ClassManager& classes, const UserMessage& message) {
    const std::string id = message.senderInfo ? message.senderInfo->facebookID : std::string();
    return classes.get<FriendsDelegate>().getFriendPicture(id);
}

} // namespace

// The message is moved into properties first and the later initialisers read it from there, so
// properties has to be declared before them.
MailboxRow::MailboxRow(engine::Runtime& runtime, ClassManager& classes, UserMessage message)
    : Group(runtime), properties(std::move(message)),
      background(add<engine::Image>(
          classes.get<GUIKit>().sheets().picture("assets/graphics/social/notification.png"), 246.f, 53.f)),
      facebookPic(add<engine::Circle>(22.5f)),
      nameLabel(social::addText(
          classes, *this,
          {.fontSize = 14,
           .width = 200,
           .align = TextAlign::Left,
           .text = social::cutAtCharacter(properties.senderInfo ? properties.senderInfo->facebookName : "",
                                          SocialNotificationsPopup::kNameBytes),
           .x = 40,
           .y = -8},
          ColorList::boldBlueText)),
      alertTypeIcon(add<engine::Image>(classes.get<GUIKit>().sheets().picture(iconOf(properties.message)),
                                       50.f, 50.f)) {
    facebookPic.paint = classes.get<GUIKit>().sheets().picture(senderPicture(classes, properties));
    facebookPic.x = -94;
    alertTypeIcon.x = 92;
}

SocialNotificationsPopup::SocialNotificationsPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      classes_(classes) {
    const auto& builder = classes.get<GUIBuilder>();
    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(
        *this, classes.get<UserText>().translate("ZibuMailTitle"), 24, ColorList::boldBlueText);
    title.y = social::titleY(kSize);

    builder.insertItemContainerInWindowWithSize(*this, kAreaHeight);
    builder.insertMovementBehaviourInWindow(*this);
    itemContainer->y = kAreaY;
    topShadow->y = kAreaY - kAreaHeight / 2 + kShadowInside;
    bottomShadow->y = kAreaY + kAreaHeight / 2 - kShadowInside;

    // The marks outlast the window, since they sit in the shared list. Left set by an earlier
    // opening, they would make makeNextRow pass those messages over.
    for (UserMessage& message : classes.get<MessagesDelegate>().userMessages)
        message.loaded = false;
    makeNextRow();
    classes.get<MessagesDelegate>().stopUpdatingMessages();

    afterCloseTransition = [this] { closingWork(); };
    // The link celebration's close takes the mailbox away without its own close.
    onSweptAway = [this] { closingWork(); };
}

std::unique_ptr<GenericWindow> SocialNotificationsPopup::newWindow(ClassManager& classes) {
    return std::make_unique<SocialNotificationsPopup>(classes);
}

// Makes one row per call and returns; the end of its fade makes the next call. Each call walks
// from the start and passes what is marked. With a listed message, one without a friend and
// another listed one, the first call makes a row, the second marks the middle one and makes a row
// for the last, and the third finds nothing left and ends with showIfEmpty.
void SocialNotificationsPopup::makeNextRow() {
    auto& messages = classes_.get<MessagesDelegate>();
    for (UserMessage& message : messages.userMessages) {
        if (message.loaded)
            continue;
        message.loaded = true;
        // Only messages from friends, of kinds the player can open, get a row.
        FriendRef sender = messages.senderOf(message);
        if (!messages.isListed(message) || !sender)
            continue;
        // Must come before the row is made, because the row takes its own copy of the message and
        // draws the name and picture from it.
        message.senderInfo = std::move(sender);
        ++messagesCreated;
        auto& row = itemDisplayGroup->add<MailboxRow>(classes_, message);
        row.y = rowY(messagesCreated);
        row.alpha = 0;
        row.onTap([this, &row](const engine::Tap&) { return onRowTap(row); });
        row.tween({.alpha = 1}, kRowFadeIn).then([this] { makeNextRow(); });
        return;
    }
    showIfEmpty();
}

void SocialNotificationsPopup::showIfEmpty() {
    if (itemDisplayGroup->numChildren() > 0 || emptyNote)
        return;
    auto& panel = social::addPanel(classes_, *this, kEmptyNoteHeight, kAreaY);
    // A greeting and a gift, the two things friends send most.
    social::addPicture(classes_, panel, "assets/graphics/social/hi.png", kEmptyIcon, kEmptyIcon, -26, 28);
    social::addPicture(classes_, panel, "assets/graphics/social/gift.png", kEmptyIcon, kEmptyIcon, 26, 28);
    auto& text = social::addText(classes_, panel,
                                 {.fontSize = 15,
                                  .width = kEmptyNoteWidth,
                                  .lineHeight = 19,
                                  .text = classes_.get<UserText>().translate("ZibuMailEmpty")},
                                 ColorList::boldBlueText);
    social::centreOn(text, 94);
    panel.alpha = 0;
    panel.tween({.alpha = 1}, kEmptyNoteFadeIn);
    emptyNote = panel;
}

bool SocialNotificationsPopup::onRowTap(MailboxRow& row) {
    // One message at a time: taps are swallowed, without effect, while a row is selected or the
    // mailbox is closing.
    if (selectedMessage || closing())
        return true;
    // Set before the message is opened, as a greeting removes the selected row straight away and a
    // waiting answer clears the selection.
    selectedMessage = row;
    openMessage(row);
    return true;
}

void SocialNotificationsPopup::openMessage(MailboxRow& row) {
    const GameHooks& hooks = classes_.get<GameHooks>();
    auto& messages = classes_.get<MessagesDelegate>();
    const UserMessage message = row.properties;
    switch (message.message) {
    case MessageType::greeting: takeGreeting(row); break;
    case MessageType::askLink: openPopup(hooks, popups::askLink, message); break;
    case MessageType::gift: openPopup(hooks, popups::openGift, message); break;
    case MessageType::acceptLink:
        // The mailbox closes first here, so the row needs no removal and the delete no callback.
        popupEnded();
        openPopup(hooks, popups::linkAccepted, message);
        messages.deleteMessage(message);
        break;
    case MessageType::rejectLink:
    case MessageType::unlink:
    case MessageType::timeOutLink:
        openPopup(hooks, popups::noLink, message);
        messages.deleteMessage(message);
        break;
    case MessageType::waitingLinkAnswer: clearSelectedMessage(); break;
    }
}

void SocialNotificationsPopup::takeGreeting(MailboxRow& row) {
    auto& stats = classes_.get<StatsController>();
    const UserMessage& message = row.properties;
    // A greeting whose sender is unknown counts as one from a pet that isn't linked: 5 social
    // instead of 20 happiness and 10 social.
    if (message.senderInfo && message.senderInfo->isLinked) {
        stats.addDeltaToStat(Need::Happiness, kLinkedHappiness);
        stats.addDeltaToStat(Need::Social, kLinkedSocial);
    } else {
        stats.addDeltaToStat(Need::Social, kPlainSocial);
    }
    classes_.get<GameHooks>().onScene([](GameScene& scene) { scene.refreshStats(); });
    auto& messages = classes_.get<MessagesDelegate>();
    messages.markPaid(message.id);
    messages.deleteMessage(message);
    deleteMessageAndReorderView();
}

// Slides the selected row out and closes the gap. The selection is kept until the slide ends, so
// no other row can be opened meanwhile; without one there is nothing to do.
void SocialNotificationsPopup::deleteMessageAndReorderView() {
    MailboxRow* row = selectedMessage.get();
    if (!row)
        return;
    row->tween({.x = kSlideOutX}, kRowSlideOut).then([this, row] {
        // Removed before the rows are counted: with the second of three gone, the others get
        // orders 1 and 2, and the third moves up.
        row->removeSelf();
        selectedMessage = {};
        int order = 0;
        for (const auto& each : itemDisplayGroup->snapshot())
            if (engine::Node* left = each.get())
                left->tween({.y = rowY(++order)}, kRowsClose, engine::Ease::InOutExpo);
        showIfEmpty();
    });
}

void SocialNotificationsPopup::closingWork() {
    // Both the close and the sweep may lead here; the work is done the first time only.
    if (std::exchange(closed_, true))
        return;
    // Comes before the scene is looked for, because updates must start again even when there is no
    // friends scene to tell.
    classes_.get<MessagesDelegate>().startUpdatingMessages();
    auto* scene = dynamic_cast<GameScene*>(runtime().scenes().find(kSocialScene));
    // A friends scene that was left meanwhile has nothing on screen to change.
    if (!scene || !scene->hasView())
        return;
    scene->setShowingNotifications(false);
    scene->updateMessagesBadge();
    if (newLinkedUser)
        scene->newLinkedUser(*std::exchange(newLinkedUser, std::nullopt));
}

} // namespace game
