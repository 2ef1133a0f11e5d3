/*
 * Runs the friends screen from loading to leaving. create() stacks the layers, didShow() attaches
 * input and either asks for Facebook or starts loading, and checkLoaded() fills the list once the
 * server has everything. A tap on a friend lifts the row into a layer above the dark screen and
 * opens the bubble beside it; closing puts the row back. selectedUser names the row that scene and
 * bubble work on, isShowingPopup keeps taps on the dark screen from closing anything, and
 * showingNotifications freezes the mail badge.
 */
#include "game/social/SocialScene.h"

#include "engine/Runtime.h"
#include "engine/events/EventBus.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/SystemEvent.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/home/topbar/TopBarClass.h"
#include "game/home/topbar/TopBarView.h"
#include "game/services/GameHooks.h"
#include "game/services/StatsController.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPlayScene = "scripts.scenes.PlayScene";
constexpr engine::Size kCover{384, 568};
// Opacity of the fill, multiplied by the node's own alpha: the tweens run alpha from 0 to 1, so
// the screen darkens to 0.7 at most.
constexpr float kBlackScreenOpacity = 0.7f;
constexpr auto kFade = 200ms;
constexpr float kLoadingGrown = 1.3f;
constexpr float kBubbleY = 200;

void paint(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

} // namespace

// loadWait_ drives checkLoaded() between its start() and stop(). The list and the wait are handed
// the scene while it is still being constructed.
SocialScene::SocialScene(engine::Runtime& runtime, ClassManager& classes)
    : GameScene(runtime), classes_(classes), list_(classes, *this), lowerBar_(classes), bubble_(classes),
      loadWait_(*this, [this] { checkLoaded(); }) {}

// The order of adding is the order of drawing. The dark screen comes after the list and both bars
// and so covers them; the highlight layer, the bubble and the loading label come later and stay
// bright above it.
void SocialScene::create(engine::Group& view, const std::any& /*params*/) {
    const auto& screen = classes_.get<CustomFramework>();
    auto& kit = classes_.get<GUIKit>();
    // A selection from an earlier visit would point at a row of the old view.
    selectedUser.reset();
    bubble_.setActualScene(*this);

    auto& background = view.add<engine::Image>(kit.sheets().frame("homesocialcommonatlas", "background"),
                                               kCover.width, kCover.height);
    background.setPosition(screen.middleX, screen.middleY);
    auto& invite = view.add<engine::Group>();
    invite.setPosition(screen.middleX, screen.middleY);
    invitePanel_ = invite;
    list_.createView(view);
    lowerBar_.createView(view, *this);
    topBar_ = classes_.get<TopBarClass>().createView(view);

    auto& black = view.add<engine::Rectangle>(kCover.width, kCover.height);
    black.setPosition(screen.middleX, screen.middleY);
    black.setFillColor(0, 0, 0, kBlackScreenOpacity);
    black.alpha = 0;
    blackScreen_ = black;

    auto& highlight = view.add<engine::Group>();
    highlight.x = screen.middleX;
    highlight_ = highlight;

    auto& bubble = bubble_.newPopup(view);
    // The x stays for the whole visit; showInPosition() replaces the y at each opening.
    bubble.setPosition(screen.middleX, kBubbleY);

    auto& loading = classes_.get<GUIBuilder>().newLoadingLabel(view);
    loading.setPosition(screen.middleX, screen.middleY);
    // The font size has to be set before the width is read two lines down. The spinner then stands
    // 14 left of the centred text: a text 100 wide puts it at -64.
    loading.textLabel.setFontSize(20);
    loading.textLabel.x = 0;
    loading.image.x = -loading.textLabel.width() / 2 - 14;
    loading.alpha = 0;
    loading_ = loading;
}

void SocialScene::willShow() {
    if (auto* bar = topBar_.get()) {
        bar->updateView();
        bar->updateMoney(false);
    }
}

void SocialScene::didShow() {
    if (auto* black = blackScreen_.get()) {
        // Returning true keeps taps and touches from reaching the list and the bars under the dark
        // screen.
        black->onTap([this](const engine::Tap&) {
            onTapBlackScreen();
            return true;
        });
        black->onTouch([](const engine::Touch&) { return true; });
    }
    if (auto* highlight = highlight_.get()) {
        // A tap on the lifted row ends here; otherwise it would fall through to the dark screen
        // and close the bubble.
        highlight->onTap([](const engine::Tap&) { return true; });
        highlight->onTouch([](const engine::Touch&) { return true; });
    }
    // Without a Facebook ID no loading starts, so neither the wait nor its timeout runs. The
    // window is opened only if the popup table can build it.
    if (!classes_.get<GlobalData>().userData.facebookID) {
        if (classes_.get<PopupTable>().hasConstructor(popups::requireFacebook.row.name))
            openPopup(classes_, popups::requireFacebook);
    } else {
        startLoading();
    }
    systemListener_ =
        whileShown().listen(kSystemEvent, [this](const engine::Event& event) { onSystemEvent(event); });
    classes_.get<SceneCurtain>().hideCurtain();
    classes_.get<GameHooks>().sendEvent(events::MissionEvent, MissionEventParams{.action = "goToSocial"});
}

void SocialScene::willHide() {
    // The timers and the wait call back into the list, the bars and the popups, so they stop
    // before the list is cleaned.
    badgeTimer_.cancel();
    timeout_.cancel();
    loadWait_.stop();
    list_.clean();
}

void SocialScene::didHide() {
    systemListener_.cancel();
}

void SocialScene::destroy() {
    selectedUser.reset();
    topBar_.reset();
    invitePanel_.reset();
    blackScreen_.reset();
    highlight_.reset();
    highlightShield_.reset();
    loading_.reset();
}

void SocialScene::startLoading() {
    if (auto* loading = loading_.get()) {
        loading->setScale(kLoadingGrown);
        loading->alpha = 0;
        loading->tween({.scale = 1, .alpha = 1}, kFade, engine::Ease::InQuad);
        loading->startWaiting();
    }
    // While loading, a tap on the dark screen must not clear it; endLoading() takes the flag back.
    isShowingPopup = true;
    showBlackScreen();
    updateMessagesBadge();
    badgeTimer_ = whileShown().every(kBadgeRefresh, [this] { updateMessagesBadge(); });
    // Whichever comes first ends the wait: checkLoaded() cancels this timer through endLoading(),
    // and loadingTimedOut() stops the polling.
    timeout_ = whileShown().after(kLoadingTimeout, [this] { loadingTimedOut(); });
    loadWait_.start();
}

void SocialScene::checkLoaded() {
    // Not ready yet: return and leave loadWait_ running for another try.
    if (!classes_.get<ServerManager>().isEverythingLoaded)
        return;
    endLoading();
    updateMessagesBadge();
    list_.createFriendsButtons();
    list_.updateMeButton();
    loadWait_.stop();
    const auto* friends = classes_.get<ServerManager>().FriendsDelegate;
    // A missing delegate counts as an empty friends list and also brings up the invitation.
    if (!friends || friends->friendsList.empty())
        buildInvitePanel();
}

void SocialScene::endLoading() {
    timeout_.cancel();
    if (auto* loading = loading_.get()) {
        // The flag drops when the 200 ms fade is over, so taps on the dark screen are still
        // ignored during it. With no label there is no fade to wait for, and it drops at once.
        loading->tween({.scale = kLoadingGrown, .alpha = 0}, kFade, engine::Ease::InQuad).then([this] {
            isShowingPopup = false;
        });
        loading->stopWaiting();
        // The label fades out; only its spinner stops now.
        loading->isVisible = true;
    } else {
        isShowingPopup = false;
    }
    updateRingsInLowerBar();
    if (auto* black = blackScreen_.get()) {
        blackScreenTween_.cancel();
        blackScreenTween_ = black->tween({.alpha = 0}, kFade, engine::Ease::OutQuad);
    }
}

void SocialScene::loadingTimedOut() {
    loadWait_.stop();
    // The callback captures the class manager instead of this scene, so closing the alert needs
    // nothing from the scene.
    auto& classes = classes_;
    openPopup(classes_, popups::genericError, AlertParams{.onClosed = [&classes] {
                  auto& scenes = classes.runtime().scenes();
                  classes.get<SceneCurtain>().showCurtain([&scenes] { scenes.gotoScene(kPlayScene); });
              }});
}

void SocialScene::connectedAtTheGate() {
    list_.showNote(classes_.get<UserText>().translate("FriendsAfterConnect"));
}

// Adds its parts to the panel without clearing it, so a second call in one visit would stack a
// second set. checkLoaded() calls it once, having stopped its own polling.
void SocialScene::buildInvitePanel() {
    auto* panel = invitePanel_.get();
    if (!panel)
        return;
    auto& kit = classes_.get<GUIKit>();
    const auto& texts = classes_.get<UserText>();
    auto& title = kit.newTwoLayerLabel(*panel, {.text = texts.translate("NoFriendsInFacebookTitle"),
                                                .fontSize = 18,
                                                .color = ColorList::boldBlueText,
                                                .width = 280});
    title.y = -20;
    auto& text = kit.newBitmapText(*panel, {.font = "ZibuRegular",
                                            .fontSize = 16,
                                            .width = 260,
                                            .lineHeight = 18,
                                            .text = texts.translate("NoFriendsInFacebookText")});
    paint(text, ColorList::boldBlueText);
    // Centred in the room between the title and the button, however many lines it takes.
    social::centreOn(text, 28);
    auto& invite = kit.buttons().newEmptyButton(*panel);
    invite.y = 92;
    invite.add<engine::Image>(kit.sheets().frame("globalatlas", "facebook"), 198.f, 48.f);
    kit.newBitmapText(invite, {.font = "ZibuRegular",
                               .fontSize = 14,
                               .width = 150,
                               .text = texts.translate("NoFriendsInFacebookButton"),
                               .x = 16});
    invite.onTap = [this](KitButton&) {
        if (auto* facebook = classes_.get<ServerManager>().FacebookDelegate)
            facebook->showInviteFriendsPopUp();
    };
}

void SocialScene::onSystemEvent(const engine::Event& event) {
    const auto* system = event.get<SystemEvent>();
    if (!system)
        return;
    auto& server = classes_.get<ServerManager>();
    if (system->type == SystemEventType::ApplicationSuspend) {
        // Kept for the resume, where the difference gives the time away. An absence of exactly
        // kLongAbsence already counts as long.
        timeSinceSuspended = server.getActualTime();
    } else if (system->type == SystemEventType::ApplicationResume) {
        if (server.getActualTime() - timeSinceSuspended < kLongAbsence) {
            classes_.get<StatsController>().setupStats();
            if (const auto* messages = server.MessagesDelegate)
                lowerBar_.updateViewWithMessagesNum(messages->getNumMessages());
        } else {
            goHomeAfterLongAbsence();
        }
    }
}

void SocialScene::goHomeAfterLongAbsence() {
    // The windows go first, each doing what it must when swept away, so that none calls on the friends
    // screen once it has gone.
    classes_.get<PopupManager>().closeAll();
    // Both flags outlast the windows just closed: left set, the first would make the dark screen
    // ignore taps and the second would freeze the badge.
    isShowingPopup = false;
    showingNotifications = false;
    classes_.runtime().scenes().gotoScene(kPlayScene);
}

void SocialScene::refreshStats() {
    if (auto* bar = topBar_.get())
        bar->updateView();
}

// The argument is ignored and the top bar gets false either way.
void SocialScene::updateMoney(bool /*gained*/) {
    if (auto* bar = topBar_.get())
        bar->updateMoney(false);
}

void SocialScene::updateRingsInLowerBar() {
    lowerBar_.updateNumRings();
}

void SocialScene::updateMessagesBadge() {
    // The badge keeps its number while the notifications are open; hideBlackScreen() clears the
    // flag, and the next tick of the timer refreshes it.
    if (showingNotifications)
        return;
    if (const auto* messages = classes_.get<ServerManager>().MessagesDelegate)
        lowerBar_.updateViewWithMessagesNum(messages->getNumMessages());
}

void SocialScene::onFriendTap() {
    FriendRow* row = selectedUser.get();
    auto* highlight = highlight_.get();
    auto* buttons = list_.buttonsGroup();
    if (!row || !highlight || !buttons)
        return;
    // The highlight takes over the list's offset, so the row keeps its place on screen with its
    // own x and y unchanged. With the buttons at 80 and the content scrolled to -50 the layer goes
    // to 30, and a row at 150 shows at 180 before and after the move.
    highlight->y = buttons->y + (list_.contentGroup() ? list_.contentGroup()->y : 0);
    if (auto* shield = highlightShield_.get())
        shield->removeSelf();
    // An invisible rectangle that can still be hit. The row itself stops taking input below, so
    // this catches the fingers on its area and leads them to the highlight's handlers.
    auto& shield = highlight->add<engine::Rectangle>(FriendRow::kWidth, FriendRow::kHeight);
    shield.setPosition(row->x, row->y);
    shield.isVisible = false;
    shield.isHitTestable = true;
    highlightShield_ = shield;
    highlight->insert(*row);
    row->takesInput = false;
    showBlackScreen();
    // The bubble expects the screen y with its sign turned.
    bubble_.showInPosition(-list_.screenY(*row));
}

void SocialScene::hideHighlightedFriend() {
    FriendRow* row = selectedUser.get();
    auto* content = list_.contentGroup();
    if (auto* shield = highlightShield_.get())
        shield->removeSelf();
    // The parent test makes a repeated call harmless to the list: a row already back in the
    // content is not inserted again.
    if (!row || !content || row->parent() != highlight_.get())
        return;
    content->insert(*row);
    row->takesInput = true;
}

void SocialScene::onTapBlackScreen() {
    if (isShowingPopup)
        return;
    // Must come before the reset, because it finds the row to put back through selectedUser.
    hideHighlightedFriend();
    selectedUser.reset();
    hideBlackScreen();
    hideSocialPopup();
}

void SocialScene::showBlackScreen() {
    if (auto* black = blackScreen_.get()) {
        // Drops a fade still running, which would pull the same alpha the other way.
        blackScreenTween_.cancel();
        blackScreenTween_ = black->tween({.alpha = 1}, kFade, engine::Ease::OutQuad);
    }
}

void SocialScene::hideBlackScreen() {
    showingNotifications = false;
    // The dark screen vanishes at once instead of fading. A fade-in still running has to be
    // cancelled first, or it would raise the alpha again.
    blackScreenTween_.cancel();
    if (auto* black = blackScreen_.get())
        black->alpha = 0;
}

void SocialScene::hideSocialPopup() {
    bubble_.hide();
}

void SocialScene::hideBlackScreenAndReorderButtons() {
    // The lifted row goes back into the content first, so that the list has all its rows when it
    // reorders them. Unlike onTapBlackScreen(), this runs even while isShowingPopup is set and
    // does not reset selectedUser.
    hideHighlightedFriend();
    hideBlackScreen();
    hideSocialPopup();
    list_.reorderFriends();
}

void SocialScene::rejectLinkToUser(const std::string& zibuUserID) {
    list_.rejectLinkToUserWithID(zibuUserID);
}

void SocialScene::newLinkedUser(const std::string& zibuUserID) {
    // Without a view there are no rows to change, and the call is dropped; unlinkUser() does the
    // same.
    if (hasView())
        list_.insertNewLinkedUserWithID(zibuUserID);
}

void SocialScene::unlinkUser(const std::string& zibuUserID) {
    if (hasView())
        list_.unlinkUserWithID(zibuUserID);
}

} // namespace game
