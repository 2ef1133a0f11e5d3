/*
 * Builds the gift window, sends the gift through the server and settles the price and rewards. A
 * tap on the button runs `send`, which checks the coins and asks the server; on success it marks
 * the gift as sent and ends the popup. `afterClose` then charges, plays the animation and pays the
 * experience when it is over. A sweep after the server's yes pays it all at once instead. The
 * window's `giftSent` and `charged` flags tie these paths together, so a window settles its gift
 * once at most.
 */
#include "game/social/SendGiftPopup.h"

#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/home/topbar/TopBarClass.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"
#include "game/social/SendDialogParts.h"
#include "game/social/SocialScene.h"

namespace game {
namespace {

using namespace send_dialogs;

constexpr float kInnerHeight = 160;
constexpr int kSocialReward = 10;
constexpr int kHappinessReward = 10;
constexpr int kExperienceReward = 10;
constexpr float kButtonsY = 108;

// The shared record comes first, so a link change written there counts; `shown` is the copy made
// at opening. The answer sets the price: 50 when linked, 100 otherwise.
bool linked(const SendGiftWindow& window) {
    return window.record ? window.record->isLinked : window.shown.isLinked;
}

void paint(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

/// Takes the coins and pays the rewards of a gift the server took; the experience comes with `payLater`
/// once the bubble's animation is over.
void chargeGift(ClassManager& classes, SendGiftWindow& window) {
    // Both the normal close and the sweep come here, so `charged` is raised before anything is
    // paid and a second call does nothing.
    if (!window.giftSent || window.charged)
        return;
    window.charged = true;
    auto& stats = classes.get<StatsController>();
    // Deltas are signed: a linked friend's gift adds -50 to the money.
    stats.addDeltaToMoney(-SendGiftPopup::priceFor(linked(window)));
    stats.addDeltaToStat(Need::Social, kSocialReward);
    stats.addDeltaToStat(Need::Happiness, kHappinessReward);
    classes.get<GameHooks>().sendEvent(events::MissionEvent, MissionEventParams{.action = "giftFriends"});
}

void afterClose(ClassManager& classes, SendGiftWindow& window) {
    SocialScene* scene = window.parentScene;
    if (scene)
        scene->isShowingPopup = false;
    if (!window.giftSent)
        return;
    // The screen stays marked as busy through the animation; the timer below clears the mark if
    // the screen is still current.
    if (scene)
        scene->isShowingPopup = true;
    chargeGift(classes, window);
    const bool shown = scene && scene->hasView() && classes.currentScene() == scene;
    if (shown)
        scene->socialPopUpView().showGiftAnimation();
    // The experience is paid whatever happens to the friends screen meanwhile; the screen is brought up to
    // date only while it is still there.
    classes.get<TopBarClass>().after(SendGiftPopup::kGiftAnimation, [&classes, scene] {
        // Another screen may be current by now. The timer is set on the top bar and uses nothing
        // of the window.
        if (scene && scene->hasView() && classes.currentScene() == scene) {
            scene->isShowingPopup = false;
            scene->socialPopUpView().update();
            scene->onTapBlackScreen();
            scene->refreshStats();
        }
        classes.get<StatsController>().addExperience(kExperienceReward);
    });
}

void send(ClassManager& classes, SendGiftWindow& window) {
    auto& stats = classes.get<StatsController>();
    // The check takes a signed change, hence the minus. Nothing is taken yet, and too few coins
    // end the tap with the window unchanged.
    if (!stats.checkIfEnoughMoney(-SendGiftPopup::priceFor(linked(window))))
        return;
    classes.get<SoundManager>().playSound("positive");
    showCloseButton(window, false);
    if (auto* button = window.sendButton.get())
        button->hideButton();
    if (auto* loading = window.loading.get())
        loading->startWaiting();
    auto* messages = classes.get<ServerManager>().MessagesDelegate;
    if (!messages)
        return;
    // The replies can come after the window is gone. The handle gives null then, where a plain
    // reference would dangle.
    const engine::Handle<SendGiftWindow> alive(window);
    messages->sendMessageToUser(
        MessageType::gift, window.shown.zibuUserID,
        [&classes, alive] {
            SendGiftWindow* open = alive.get();
            if (!open)
                return;
            classes.get<GameHooks>().logEvent("GiftSent", {});
            // Must be set before `popupEnded`, since the close handlers read it to tell a sent
            // gift from a dismissed window.
            open->giftSent = true;
            if (auto* loading = open->loading.get())
                loading->stopWaiting();
            open->popupEnded();
        },
        [alive] {
            SendGiftWindow* open = alive.get();
            if (!open)
                return;
            // A failed gift costs nothing: the close and send buttons return, so the player can
            // try again.
            showCloseButton(*open, true);
            if (auto* button = open->sendButton.get())
                button->showButton();
            if (auto* loading = open->loading.get())
                loading->stopWaiting();
        });
}

} // namespace

std::unique_ptr<SendGiftWindow> SendGiftPopup::newWindow(ClassManager& classes,
                                                         const FriendInfo& friendInfo) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    const auto& builder = classes.get<GUIBuilder>();
    auto window = std::make_unique<SendGiftWindow>(classes.runtime(), kit.sheets(), classes.currentScene(),
                                                   kInnerHeight, WindowColor::Blue);
    SendGiftWindow& dialog = *window;
    dialog.parentScene = socialScene(classes);
    dialog.shown = friendInfo;
    // `shown` and `record` must be in place before the price label, whose amount is worked out
    // through `linked`.
    dialog.record = selectedRecord(dialog.parentScene, friendInfo);
    if (dialog.parentScene)
        dialog.parentScene->isShowingPopup = true;

    addStars(dialog, classes, -98);
    auto& box = dialog.add<engine::Image>(kit.sheets().picture("assets/graphics/social/gift_opened.png"),
                                          107.f, 107.f);
    box.y = -100;
    auto& price =
        classes.get<GUIButtonBuilder>().newVirtualCoinsLabelWithAmount(dialog, priceFor(linked(dialog)));
    price.setPosition(78, -58);

    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(dialog, texts.translate("SendGiftTitle"), 24,
                                                               ColorList::boldBlueText);
    title.y = -28;
    auto& panel = builder.createEmbossedSquareWithSize(dialog, 44);
    panel.y = 12;
    auto& text = kit.newBitmapText(dialog, {.font = "ZibuRegular",
                                            .fontSize = 15,
                                            .width = 230,
                                            .lineHeight = 18,
                                            .text = texts.translate("SendGiftText", {friendInfo.zibuName}),
                                            .y = 34});
    paint(text, ColorList::boldBlueText);

    auto& sendButton =
        kit.buttons().newSmallButton(dialog, ButtonColor::Green, texts.translate("SendGiftButton"));
    sendButton.y = kButtonsY;
    // The pointer stays good when the unique_ptr is returned: ownership moves, the window itself
    // does not.
    SendGiftWindow* self = &dialog;
    sendButton.onTap = [&classes, self](KitButton&) { send(classes, *self); };
    dialog.sendButton = sendButton;
    dialog.loading = addLoading(dialog, classes, kButtonsY);

    dialog.afterCloseTransition = [&classes, self] { afterClose(classes, *self); };
    // Swept away by a close of every window: a gift the server took is still paid for, and the screen
    // beneath takes taps again.
    dialog.onSweptAway = [&classes, self] {
        if (self->parentScene)
            self->parentScene->isShowingPopup = false;
        // After a normal close `charged` is already true and the timer pays the experience, so
        // this pays just for a sweep that came first.
        if (self->giftSent && !self->charged) {
            chargeGift(classes, *self);
            classes.get<StatsController>().addExperience(kExperienceReward);
        }
    };
    return window;
}

} // namespace game
