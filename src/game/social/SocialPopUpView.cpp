/*
 * Builds the balloon of four actions for the selected friend, places it by the friend's row and
 * carries out the presses. newPopup() must come first in a visit, since the other calls work
 * through the handles it fills; showInPosition() then attaches the handlers and calls update(),
 * which redraws the buttons from the friend's record. That record is not kept here:
 * selectedFriend() reads it afresh from the scene's selected row, so a press does nothing once the
 * selection is gone. busy_ turns away further presses while one is being dealt with, and update()
 * lowers it.
 */
#include "game/social/SocialPopUpView.h"

#include "engine/display/Shapes.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"
#include "game/social/SocialScene.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSheet = "homesocialcommonatlas";
constexpr const char* kFolder = "assets/graphics/social/";
// Centres 66 apart, so the 64-wide label plates stand 2 apart and the 50-wide squares 16.
constexpr std::array<float, 4> kButtonX{-100, -34, 32, 98};
constexpr float kButtonsY = 20;
constexpr float kLabelY = 36;
constexpr float kDimmed = 0.5f;
constexpr auto kBusyAfterOpening = 100ms;
// Distance from the row's screen y to the balloon's origin, for a balloon above the row and for
// one below it.
constexpr float kAboveRow = -124;
constexpr float kBelowRow = 62;
constexpr auto kPopIn = 150ms;
constexpr auto kWidthDelay = 50ms;
constexpr auto kFade = 300ms;
constexpr int kGreetSocial = 10;
constexpr int kGreetHappinessLinked = 10;
constexpr int kGreetExperience = 1;

void paint(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

} // namespace

void SocialBubbleButton::setDimmed(bool dimmed) {
    // Parts a button was built without are null and skipped: the red plate exists on the first
    // button, the second picture on the first two. The casts give the list one element type. The
    // square behind the picture is not in the list and keeps its alpha.
    const float shade = dimmed ? kDimmed : 1;
    for (engine::Node* part :
         {static_cast<engine::Node*>(image1.get()), static_cast<engine::Node*>(image2.get()),
          static_cast<engine::Node*>(labelBackground.get()),
          static_cast<engine::Node*>(labelBackgroundRed.get()), static_cast<engine::Node*>(labelText.get())})
        if (part)
            part->alpha = shade;
}

SocialPopUpView::SocialPopUpView(ClassManager& classes) : classes_(classes) {}

engine::Group& SocialPopUpView::newPopup(engine::Group& parent) {
    auto& sheets = classes_.get<GUIKit>().sheets();
    // The bubble object outlives a visit, so a press left unfinished in the last one must not
    // block the new buttons.
    busy_ = false;
    auto& view = parent.add<engine::Group>();
    view.isVisible = false;
    view_ = view;

    // The balloon: mirrored halves of the window caps, 296 wide, from 32 above to 96 below the origin.
    auto& background = view.add<engine::Group>();
    // Side -1 puts a half at x -74 with xScale 1; side 1 puts the same picture at x 74 with xScale
    // -1, which mirrors it.
    for (const float side : {-1.f, 1.f}) {
        auto& top = background.add<engine::Image>(sheets.frame("globalatlas", "popup_top"), 148.f, 64.f);
        top.setPosition(74 * side, 0);
        top.xScale = -side;
        auto& bottom =
            background.add<engine::Image>(sheets.frame("globalatlas", "popup_bottom"), 148.f, 64.f);
        bottom.setPosition(74 * side, 64);
        bottom.xScale = -side;
    }
    // Both arrows are built here, one for each edge of the balloon; showInPosition() shows the one
    // that points at the row.
    topArrow_ = view.add<engine::Image>(sheets.frame(kSheet, "arrow_light"), 20.f, 10.f);
    topArrow_->y = -32;
    bottomArrow_ = view.add<engine::Image>(sheets.frame(kSheet, "arrow_dark"), 20.f, 10.f);
    bottomArrow_->y = 90;

    auto& buttonsGroup = view.add<engine::Group>();
    buttonsGroup.y = kButtonsY;
    buttons_[0] = newButton(buttonsGroup, 1, "engage.png", "disengage.png", "SocialPopup_link");
    buttons_[1] = newButton(buttonsGroup, 2, "favorite.png", "nofavorite.png", "SocialPopup_favorite");
    buttons_[2] = newButton(buttonsGroup, 3, "gift.png", nullptr, "SocialPopup_gift");
    buttons_[3] = newButton(buttonsGroup, 4, "hi.png", nullptr, "SocialPopup_greet");
    auto& red = buttons_[0]->add<engine::Image>(sheets.frame(kSheet, "disengage_board"), 64.f, 20.f);
    red.y = kLabelY;
    red.isVisible = false;
    buttons_[0]->labelBackgroundRed = red;
    // The red plate was added after the label and would cover it, so the label is inserted again
    // to come out on top.
    buttons_[0]->insert(*buttons_[0]->labelText);
    return view;
}

SocialBubbleButton& SocialPopUpView::newButton(engine::Group& parent, int index, const char* image1,
                                               const char* image2, const char* label) {
    auto& kit = classes_.get<GUIKit>();
    auto& sheets = kit.sheets();
    auto& button = parent.add<SocialBubbleButton>(kit.buttons());
    // Buttons are numbered from 1, the array from 0.
    button.x = kButtonX[std::size_t(index - 1)];
    button.background = button.add<engine::Image>(sheets.frame(kSheet, "square"), 50.f, 50.f);
    auto& plate = button.add<engine::Image>(sheets.frame(kSheet, "board"), 64.f, 20.f);
    plate.y = kLabelY;
    button.labelBackground = plate;
    button.image1 = button.add<engine::Image>(sheets.picture(std::string(kFolder) + image1), 50.f, 50.f);
    // Link and favourite have a second picture for their other state. It lies over the first and
    // starts hidden; update() swaps the two. Gift and greet pass null and keep image2 empty.
    if (image2) {
        button.image2 = button.add<engine::Image>(sheets.picture(std::string(kFolder) + image2), 50.f, 50.f);
        button.image2->isVisible = false;
    }
    auto& text = kit.newBitmapText(button, {.font = "ZibuRegular",
                                            .fontSize = 11,
                                            .width = 64,
                                            .text = classes_.get<UserText>().translate(label),
                                            .y = kLabelY});
    paint(text, ColorList::boldBlueText);
    button.labelText = text;
    return button;
}

// Null when no scene is set, no row is selected or the row has no record. Callers must check it
// before they touch scene_, which a result other than null proves to be set.
FriendInfo* SocialPopUpView::selectedFriend() const {
    if (!scene_)
        return nullptr;
    FriendRow* row = scene_->selectedUser.get();
    return row ? row->properties.get() : nullptr;
}

void SocialPopUpView::showInPosition(float p) {
    auto* view = view_.get();
    if (!view)
        return;
    // popIn_ may still hold the fade from hide(), which would drive the freshly opened balloon
    // back to alpha 0.
    popIn_.cancel();
    popInWidth_.cancel();
    // A row at screen y 300 arrives as p = -300, which is below -240: the balloon goes above, at
    // 300 - 124 = 176, and its lower edge reaches 272. A row at 100 gets it below, at 162, with
    // the upper edge at 130. A row at exactly 240 also gets it below.
    const bool above = p < -kLowerHalf;
    view->y = above ? -p + kAboveRow : -p + kBelowRow;
    bottomArrow_->isVisible = above;
    topArrow_->isVisible = !above;
    // The balloon starts tilted and squeezed, and alpha is set again because hide() leaves it at
    // 0. Height and rotation spring out first; the width follows 50 ms later in a tween of its
    // own, since it needs a delay.
    view->rotation = 35;
    view->alpha = 1;
    view->xScale = 0.1f;
    view->yScale = 0.3f;
    view->isVisible = true;
    popIn_ = view->tween({.rotation = 0, .yScale = 1}, kPopIn, engine::Ease::OutBack);
    popInWidth_ = view->tween({.xScale = 1}, kPopIn, {.ease = engine::Ease::OutBack, .delay = kWidthDelay});

    // Attached at every opening because showGiftAnimation() empties them.
    buttons_[0]->onTap = [this](KitButton&) { engage(); };
    buttons_[1]->onTap = [this](KitButton&) { favorite(); };
    buttons_[2]->onTap = [this](KitButton&) { gift(); };
    buttons_[3]->onTap = [this](KitButton&) { greet(); };
    update();
}

void SocialPopUpView::update() {
    // Lowered before the check below, so presses are accepted again even when no friend is
    // selected.
    busy_ = false;
    FriendInfo* info = selectedFriend();
    if (!view_ || !info)
        return;
    const auto& texts = classes_.get<UserText>();
    // Everything is first put back to the look of an unlinked friend who can be greeted; the cases
    // below change only what differs. Without this the last friend's look would remain.
    auto& engage = *buttons_[0];
    engage.labelBackground->isVisible = true;
    engage.labelBackgroundRed->isVisible = false;
    paint(*engage.labelText, ColorList::boldBlueText);
    engage.labelText->setText(texts.translate("SocialPopup_link"));
    engage.image1->isVisible = true;
    engage.image2->isVisible = false;
    auto& favourite = *buttons_[1];
    favourite.image1->isVisible = !info->isFavorite;
    favourite.image2->isVisible = info->isFavorite;
    for (const auto& button : buttons_)
        button->setDimmed(false);

    // A link already made outranks a pending answer: with both flags set the button shows Unlink.
    // engage() tests the same condition, so the dimmed button also refuses the press.
    if (info->isWaitingLinkAnswer && !info->isLinked) {
        engage.setDimmed(true);
    } else if (info->isLinked) {
        engage.labelBackground->isVisible = false;
        engage.labelBackgroundRed->isVisible = true;
        paint(*engage.labelText, engine::Color::white());
        engage.labelText->setText(texts.translate("SocialPopup_unlink"));
        engage.image1->isVisible = false;
        engage.image2->isVisible = true;
        // A linked friend shows the first favourite picture, dimmed, whatever isFavorite says;
        // favorite() refuses linked friends.
        favourite.image1->isVisible = true;
        favourite.image2->isVisible = false;
        favourite.setDimmed(true);
    }
    const auto now = classes_.get<ServerManager>().getActualTime();
    // With lastContact at 100000 the lock holds through 121599 and the time test lets go at
    // 121600. The result is written to the flag because greet() tests the flag alone. A flag
    // already set dims the button whatever the time.
    if (now < info->lastContact + kGreetLock || info->isRecentlyContacted) {
        info->isRecentlyContacted = true;
        buttons_[3]->setDimmed(true);
    }
}

void SocialPopUpView::hide() {
    auto* view = view_.get();
    if (!view)
        return;
    // The opening tweens drive the scale too and would fight the fade. The fade is kept in popIn_
    // so that the next showInPosition() can cancel it.
    popIn_.cancel();
    popInWidth_.cancel();
    popIn_ = view->tween({.scale = 0.9f, .alpha = 0}, kFade, engine::Ease::OutExpo);
}

void SocialPopUpView::clearBusyLater() {
    // For 100 ms after a send window opens, a further press on the bubble opens no second one.
    if (auto* view = view_.get())
        view->after(kBusyAfterOpening, [this] { busy_ = false; });
}

void SocialPopUpView::engage() {
    FriendInfo* info = selectedFriend();
    if (!info || (info->isWaitingLinkAnswer && !info->isLinked) || busy_)
        return;
    busy_ = true;
    if (info->isLinked)
        openPopup(classes_, popups::sendUnlink, *info);
    else
        openPopup(classes_, popups::sendLink, *info);
    clearBusyLater();
}

void SocialPopUpView::favorite() {
    FriendInfo* info = selectedFriend();
    if (!info || info->isLinked || busy_)
        return;
    // Not lowered here: it stays up while the bubble fades, so a second tap cannot turn the
    // favourite back. The next update() lowers it.
    busy_ = true;
    info->isFavorite = !info->isFavorite;
    storeFriendColumn(*info, "isFavorite", info->isFavorite ? 1 : 0);
    scene_->hideBlackScreenAndReorderButtons();
    classes_.get<GameHooks>().logEvent("SetFriendFavorite", {});
}

void SocialPopUpView::gift() {
    FriendInfo* info = selectedFriend();
    if (!info || busy_)
        return;
    busy_ = true;
    openPopup(classes_, popups::sendGift, *info);
    clearBusyLater();
}

void SocialPopUpView::greet() {
    FriendInfo* info = selectedFriend();
    if (!info || info->isRecentlyContacted || busy_)
        return;
    classes_.get<SoundManager>().playSound("greeting");
    busy_ = true;
    // Set before update(), which dims the button by it. update() also lowers busy_, so from here
    // on it is this flag that turns away a second press.
    info->isRecentlyContacted = true;
    update();
    if (FriendRow* row = scene_->selectedUser.get())
        row->update();

    auto& stats = classes_.get<StatsController>();
    // Greeting a linked friend adds 10 happiness and 10 social; greeting another adds the 10
    // social alone.
    if (info->isLinked)
        stats.addDeltaToStat(Need::Happiness, kGreetHappinessLinked);
    stats.addDeltaToStat(Need::Social, kGreetSocial);
    if (auto* messages = classes_.get<ServerManager>().MessagesDelegate)
        messages->sendMessageToUser(MessageType::greeting, info->zibuUserID);
    // The record and its table row get the same time, from which update() works out the lock.
    info->lastContact = classes_.get<ServerManager>().getActualTime();
    storeFriendColumn(*info, "lastContact", info->lastContact);

    // Closes the bubble and drops the selection unless isShowingPopup is set, so whatever needs
    // the friend's record has to come before this call.
    scene_->onTapBlackScreen();
    scene_->refreshStats();
    stats.addExperience(kGreetExperience);
    classes_.get<GameHooks>().sendEvent(events::MissionEvent, MissionEventParams{.action = "greetFriends"});
    classes_.get<GameHooks>().logEvent("GreetingSent", {});
}

// Writes one column of the friend's row in the "friends" table, found by zibuUserID. The record in
// memory is the caller's to change.
void SocialPopUpView::storeFriendColumn(const FriendInfo& info, const char* column, std::int64_t value) {
    classes_.get<DatabaseManager>().updateValues({.table = "friends",
                                                  .conditionColumn = "zibuUserID",
                                                  .conditionValue = info.zibuUserID,
                                                  .columns = {column},
                                                  .values = {value}});
}

// The delays chain the steps: at 400 ms the picture rises 25 while growing thin and tall, at 600
// it falls back, and at 800 it wobbles to its normal shape until 1500. A changed duration means
// moving the delays after it.
void SocialPopUpView::bounce(engine::Image& picture) {
    picture.tween({.y = -25, .xScale = 0.7f, .yScale = 1.2f}, 200ms,
                  {.ease = engine::Ease::OutQuint, .delay = 400ms});
    picture.tween({.y = 0}, 200ms, {.ease = engine::Ease::InQuint, .delay = 600ms});
    picture.tween({.xScale = 1, .yScale = 1}, 700ms, {.ease = engine::Ease::OutElastic, .delay = 800ms});
}

void SocialPopUpView::showGiftAnimation() {
    if (!view_)
        return;
    // The buttons stay deaf until showInPosition() attaches the handlers again.
    for (const auto& button : buttons_)
        button->onTap = {};
    bounce(*buttons_[2]->image1);
}

void SocialPopUpView::showHeartAnimation() {
    if (view_)
        bounce(*buttons_[0]->image1);
}

} // namespace game
