/*
 * Builds the link window and runs its request from tap to answer. `newWindow` fills in the friend
 * first, then adds the pets, the ring panel and the buttons, of which `showChoice` shows the one
 * that suits the ring count. Both buttons end in `send`, the buying one after the purchase. The
 * reply goes to `onSent`, which takes a ring, closes the window and leads on to the heart, or to
 * `onFailed`, which restores the buttons. If the window has gone by then, the callbacks still
 * update the ring count or the waiting flag.
 */
#include "game/social/SendLinkPopup.h"

#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/StoreManager.h"
#include "game/social/SendDialogParts.h"
#include "game/social/SocialLowerBar.h"
#include "game/social/SocialScene.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace send_dialogs;

constexpr float kInnerHeight = 256;
constexpr const char* kRingProduct = "zibu.inapps.rings.pack1";
constexpr float kButtonsY = 156;
constexpr float kBuyWidth = 206;

void paint(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

// Send and buy share one place, so one is shown exactly when the other is hidden.
void showChoice(SendLinkWindow& window, ClassManager& classes) {
    // A ring count that isn't set counts as zero, so the buy button is offered.
    const bool hasRing = classes.get<GlobalData>().userData.numRings.value_or(0) > 0;
    if (auto* send = window.sendButton.get()) {
        if (hasRing)
            send->showButton();
        else
            send->hideButton();
    }
    if (auto* buy = window.buyButton.get())
        buy->isVisible = !hasRing;
}

// Two timers in a row: the heart has 1700 ms, then the bubble and the highlight go, and 200 ms
// later, 1900 ms from the start, the alert opens. `shown` is copied into both, as the window that
// held it has been closed by then.
void heartAnimation(ClassManager& classes, SocialScene& scene, const FriendInfo& shown) {
    scene.isShowingPopup = true;
    scene.socialPopUpView().showHeartAnimation();
    auto& late = scene.whileShown();
    late.after(SendLinkPopup::kHeartTime, [&classes, &scene, &late, shown] {
        scene.hideSocialPopup();
        scene.hideHighlightedFriend();
        late.after(SendLinkPopup::kAlertDelay,
                   [&classes, shown] { openPopup(classes, popups::waitingLinkAnswer, shown); });
    });
}

void onSent(ClassManager& classes, SendLinkWindow& window) {
    SocialScene* scene = window.parentScene;
    if (scene && scene->hasView()) {
        if (FriendRow* row = scene->selectedUser.get())
            row->update();
        scene->refreshStats();
    }
    if (auto* loading = window.loading.get())
        loading->stopWaiting();
    if (window.record)
        window.record->isWaitingLinkAnswer = true;
    auto& rings = classes.get<GlobalData>().userData.numRings;
    // One ring is spent per accepted request without going below zero: 3 becomes 2, while 0 or an
    // unset count becomes 0.
    rings = std::max(0, rings.value_or(0) - 1);
    // Copied while the window still exists, since the completion belongs to its destruction and
    // must not read `window` any more.
    const FriendInfo shown = window.shown;
    classes.get<GUIBuilder>().hideAndDestroyWindowWithOnComplete(window, [&classes, scene, shown] {
        // The player may have left the friends screen while the window was closing; then there is
        // no heart and no alert.
        if (scene && scene->hasView() && classes.currentScene() == scene)
            heartAnimation(classes, *scene, shown);
    });
}

void onFailed(ClassManager& classes, SendLinkWindow& window) {
    showCloseButton(window, true);
    // The choice is made afresh from the current ring count, so the button that returns need not
    // be the one that was tapped.
    showChoice(window, classes);
    if (auto* loading = window.loading.get())
        loading->stopWaiting();
    if (window.record)
        window.record->isWaitingLinkAnswer = false;
}

// Doesn't check the ring count itself: the send button is shown with a ring in hand, and the buy
// button calls this once the purchase callback fires.
void send(ClassManager& classes, SendLinkWindow& window) {
    showCloseButton(window, false);
    if (auto* button = window.sendButton.get())
        button->hideButton();
    if (auto* buy = window.buyButton.get())
        buy->isVisible = false;
    if (auto* loading = window.loading.get())
        loading->startWaiting();
    auto* messages = classes.get<ServerManager>().MessagesDelegate;
    const engine::Handle<SendLinkWindow> alive(window);
    // A window swept away meanwhile still leaves the ring and the friend's flag as the server has them.
    const FriendRef record = window.record;
    if (messages)
        messages->sendMessageToUser(
            MessageType::askLink, window.shown.zibuUserID,
            [&classes, alive] {
                // With the window open `onSent` spends the ring; without it the lines below do, so
                // one path or the other takes it, not both.
                if (SendLinkWindow* open = alive.get())
                    return onSent(classes, *open);
                auto& rings = classes.get<GlobalData>().userData.numRings;
                rings = std::max(0, rings.value_or(0) - 1);
            },
            [&classes, alive, record] {
                if (SendLinkWindow* open = alive.get())
                    return onFailed(classes, *open);
                if (record)
                    record->isWaitingLinkAnswer = false;
            });
    // The flag goes up without waiting for the server's yes; a failure reply takes it down again.
    if (window.record)
        window.record->isWaitingLinkAnswer = true;
}

void addRingPanel(ClassManager& classes, SendLinkWindow& window) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    // Children are placed relative to this group, so the ring at y 38 sits at 54 in the window.
    auto& panel = window.add<engine::Group>();
    panel.y = 16;
    classes.get<GUIBuilder>().createEmbossedSquareWithSize(panel, 90);
    auto& ring = panel.add<engine::Image>(kit.sheets().frame("homesocialcommonatlas", "ring"), 66.f, 73.f);
    ring.setPosition(-86, 38);
    auto& count = kit.newBitmapText(
        panel, {.font = "ZibuRegular",
                .fontSize = 20,
                .width = 50,
                .text = socialCounterText(classes.get<GlobalData>().userData.numRings.value_or(0)),
                .x = -86,
                .y = 84});
    paint(count, ColorList::normalBlueText);
    window.ringsLabel = count;
    auto& why = kit.newBitmapText(panel, {.font = "ZibuRegular",
                                          .fontSize = 13,
                                          .width = 160,
                                          .lineHeight = 15,
                                          .align = TextAlign::Left,
                                          .text = texts.translate("SendLinkPopup2"),
                                          .x = 36,
                                          .y = 24});
    paint(why, ColorList::boldBlueText);
    auto& cost = kit.newBitmapText(panel, {.font = "ZibuRegular",
                                           .fontSize = 13,
                                           .width = 160,
                                           .lineHeight = 15,
                                           .align = TextAlign::Left,
                                           .text = texts.translate("SendLinkPopup3", {window.shown.zibuName}),
                                           .x = 36,
                                           .y = 74});
    paint(cost, ColorList::normalBlueText);
}

void addButtons(ClassManager& classes, SendLinkWindow& window) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    SendLinkWindow* self = &window;

    auto& sendButton =
        kit.buttons().newSmallButton(window, ButtonColor::Green, texts.translate("SendLinkPopup5"));
    sendButton.y = kButtonsY;
    sendButton.onTap = [&classes, self](KitButton&) { send(classes, *self); };
    window.sendButton = sendButton;

    // A plain tap area: it buys at once, without a press animation or the shared tap lock.
    auto& buy = window.add<engine::Group>();
    buy.y = kButtonsY;
    classes.get<GUIButtonBuilder>().newBigButtonOfColorWithTextOfSize(buy, kBuyWidth);
    // White on a green edge: the plate is too green for green words.
    auto& label = kit.newTwoLayerLabel(buy, {.text = texts.translate("SendLinkPopup4"),
                                             .fontSize = 16,
                                             .color = ColorList::boldGreenText,
                                             .width = 110});
    label.x = -40;
    // The store may not know the product; the price is then left empty, and the tap looks the
    // product up again.
    const StoreProduct* ring = classes.get<StoreManager>().getProductInfo(kRingProduct);
    auto& price = classes.get<GUIButtonBuilder>().newRealMoneyLabelWithAmount(buy, ring ? ring->priceString
                                                                                        : std::string());
    price.x = 56;
    const engine::Handle<SendLinkWindow> alive(window);
    // A tap while a request is under way finds the button hidden and returns false before any
    // purchase starts.
    buy.onTap([&classes, alive](const engine::Tap&) {
        SendLinkWindow* open = alive.get();
        if (!open || !open->buyButton || !open->buyButton->isVisible)
            return false;
        const StoreProduct* product = classes.get<StoreManager>().getProductInfo(kRingProduct);
        // Falls back on the constant id when the store gives no product.
        classes.get<StoreManager>().purchaseProduct(product ? product->productId : kRingProduct,
                                                    [&classes, alive] {
                                                        // The purchase can outlast the window; the request
                                                        // is sent just if the window is still there.
                                                        if (SendLinkWindow* still = alive.get())
                                                            send(classes, *still);
                                                    });
        return true;
    });
    window.buyButton = buy;
    window.loading = addLoading(window, classes, kButtonsY);
    // Comes last, because it works through the handles set above and skips a button whose handle
    // is empty.
    showChoice(window, classes);
}

} // namespace

std::unique_ptr<SendLinkWindow> SendLinkPopup::newWindow(ClassManager& classes,
                                                         const FriendInfo& friendInfo) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    auto window = std::make_unique<SendLinkWindow>(classes.runtime(), kit.sheets(), classes.currentScene(),
                                                   kInnerHeight, WindowColor::Blue);
    // Set before the parts are built: the record is looked up in the scene, and the cost text uses
    // `shown`.
    window->parentScene = socialScene(classes);
    window->shown = friendInfo;
    window->record = selectedRecord(window->parentScene, friendInfo);

    addStars(*window, classes, -128);
    // The player's pet stands at x -52 and the friend's, mirrored, at 52.
    addPets(*window, classes, friendInfo, 52, -130, AvatarMood::none, false);
    auto& title = classes.get<GUIBuilder>().newBoldTitleWithTextFontSizeAndColor(
        *window, texts.translate("SendLinkPopup1"), 20, ColorList::boldBlueText);
    title.y = -56;
    const auto& data = classes.get<GlobalData>();
    // A missing player name leaves its place blank, so the label starts with the plus sign.
    auto& names = kit.newTwoLayerLabel(
        *window, {.text = fmt::format("{} + {}", data.userData.zibuName.value_or(""), friendInfo.zibuName),
                  .fontSize = 16,
                  .color = ColorList::boldBlueText,
                  .width = 260});
    names.y = -30;
    addRingPanel(classes, *window);
    addButtons(classes, *window);
    return window;
}

} // namespace game
