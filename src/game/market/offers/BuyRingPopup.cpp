/*
 * Builds the ring shop and ties it to the scene that was current when it opened. A tap on the bar
 * starts the purchase; when the store reports success, the scene's lower bar and the number in the
 * window are brought up to date from the player's record. Closing the window hands the scene back
 * through the same pointer.
 */
#include "game/market/offers/BuyRingPopup.h"

#include "game/gui/ColorList.h"

namespace game {
namespace {

constexpr float kPanelHeight = 110;
constexpr auto kPop = std::chrono::milliseconds(500);
constexpr float kPopScale = 1.5f;

} // namespace

std::unique_ptr<BuyRingWindow> BuyRingPopup::newWindow(const OfferNeeds& needs) {
    auto window = needs.newWindow<BuyRingWindow>(kSize);
    auto& content = *window;
    // Taken once, at building. It can be null, because currentScene returns null without a scene
    // hook, so both users below test it.
    window->parentScene = needs.currentScene();
    const StoreProduct* ring = needs.shop.getProductInfo(products::ring);

    auto& title = needs.builder.newBoldTitleWithTextFontSizeAndColor(
        content, needs.translate("BuyRingsPopupTitle"), 24, ColorList::boldBlueText);
    title.y = -98;
    window->titleGroup = title;

    // Panel, picture and texts are placed relative to this group, so they move together: the ring
    // at y 40 stands at -62 + 40 = -22 in the window.
    auto& info = content.add<engine::Group>();
    info.y = -62;
    window->infoGroup = info;
    needs.builder.createEmbossedSquareWithSize(info, kPanelHeight);
    auto& ringImage =
        info.add<engine::Image>(needs.kit.sheets().frame("homesocialcommonatlas", "ring"), 56, 56);
    ringImage.setPosition(-82, 40);
    auto& count = needs.kit.newBitmapText(info, {.font = "ZibuRegular",
                                                 .fontSize = 24,
                                                 .width = 60,
                                                 .text = ringCountText(needs.data.userData.numRings),
                                                 .x = -82,
                                                 .y = 86});
    needs.setColor(count, ColorList::boldBlueText);
    window->numRingsLabel = count;
    auto& text1 = needs.kit.newBitmapText(info, {.font = "ZibuRegular",
                                                 .fontSize = 15,
                                                 .width = 146,
                                                 .align = TextAlign::Left,
                                                 .text = needs.translate("BuyRingsPopupText1"),
                                                 .x = 35,
                                                 .y = 26});
    needs.setColor(text1, ColorList::boldBlueText);
    auto& text2 = needs.kit.newBitmapText(info, {.font = "ZibuRegular",
                                                 .fontSize = 13,
                                                 .width = 146,
                                                 .align = TextAlign::Left,
                                                 .text = needs.translate("BuyRingsPopupText2"),
                                                 .x = 35,
                                                 .y = 78});
    needs.setColor(text2, ColorList::normalBlueText);

    // A ring unknown to the store gives an empty price. The real-money tag takes the price as text
    // and does not parse it, so the window can still be built.
    auto bar = newBuyBar(needs, content, needs.translate("BuyRingsPopupButton"),
                         ring ? ring->priceString : std::string(), PriceKind::RealMoney);
    bar.group.y = 96;
    window->buyButtonGroup = bar.group;

    // buyRingFunction
    BuyRingWindow* shop = window.get();
    // The store may answer after the player has closed the shop. The purchase action therefore
    // holds a handle and asks it for the window each time, instead of keeping a plain pointer that
    // could outlive it. The close action further down is held by the window itself and uses the
    // plain pointer.
    const engine::Handle<BuyRingWindow> alive(*window);
    bar.group.onTap([needs, alive](const engine::Tap&) {
        // onCompleteBuyingRing: the store has credited the ring.
        auto onComplete = [needs, alive] {
            // Comes before the test for the window, so a missing balance is asked for even if the
            // shop has been closed meanwhile. The reload function itself may be empty.
            if (!needs.data.userData.numRings && needs.reloadRings)
                needs.reloadRings();
            BuyRingWindow* open = alive.get();
            // The scene is reached only through the window, so without the window neither the
            // lower bar nor the label is touched.
            if (!open)
                return;
            if (open->parentScene)
                open->parentScene->updateRingsInLowerBar();
            if (BitmapText* label = open->numRingsLabel.get()) {
                label->setText(ringCountText(needs.data.userData.numRings));
                // Sets the starting size anew for each ring bought: the number jumps to 1.5 and
                // goes back to 1 in half a second. OutBack runs a little past its goal, so the
                // number dips just below 1 before it settles.
                label->setScale(kPopScale);
                label->tween({.scale = 1}, kPop, engine::Ease::OutBack);
            }
        };
        // No failure action is given: a failed purchase leaves the window and the shown balance as
        // they were.
        needs.shop.purchaseProduct(std::string(products::ring), onComplete, {});
        return true;
    });
    // Closing the shop gives the friends scene back whole: its taps, and its list undimmed.
    shop->afterCloseTransition = [shop] {
        if (shop->parentScene) {
            shop->parentScene->setShowingPopup(false);
            shop->parentScene->hideBlackScreen();
        }
    };
    return window;
}

} // namespace game
