/*
 * Builds an offer for one fixed coin pack and gives two ways on: the buy bar, which asks the store
 * for the pack, and a smaller button that opens the coin shop. A successful purchase ends the
 * popup if it is still there. Opening, buying and asking for more options are each logged, and the
 * swinging sign runs on its own tween, which is cancelled after closing.
 */
#include "game/market/offers/NotEnoughMoneyPopup.h"

#include "game/gui/ColorList.h"
#include "game/gui/popups/PopupTable.h"

namespace game {
namespace {

constexpr auto kSwing = std::chrono::milliseconds(3000);
// The turn at which the sign starts; it comes to rest at 0.
constexpr float kSwingFrom = 25;

// The states are "show", "buy" and "moreoptions". "buy" is logged on the tap, before the store has
// answered, so it counts attempts and not sales.
void logState(const OfferNeeds& needs, const char* state) {
    needs.hooks.logEvent("NotEnoughMoneyPopup", {{"State", state}});
}

} // namespace

std::unique_ptr<NotEnoughMoneyWindow> NotEnoughMoneyPopup::newWindow(const OfferNeeds& needs) {
    auto window = needs.newWindow<NotEnoughMoneyWindow>(kSize);
    auto& content = *window;
    auto& sheets = needs.kit.sheets();
    // May be null. The window is built all the same, with an empty price and an empty amount on
    // the sign, so each use below has to allow for it.
    const StoreProduct* pack = needs.shop.getProductInfo(kPack);

    auto& images = content.add<engine::Group>();
    images.y = -128;
    images.add<engine::Image>(sheets.picture("assets/graphics/interface/bang.png"), 208, 111);
    images.add<engine::Image>(sheets.frame("globalatlas", "bag_coins"), 125, 90);
    window->imageGroup = images;

    auto& title = needs.builder.newBoldTitleWithTextFontSizeAndColor(
        content, needs.translate("NotEnoughMoneyTitle"), 24, ColorList::boldBlueText);
    title.y = -48;
    window->titleGroup = title;
    auto& subtitle = needs.kit.newBitmapText(content, {.font = "ZibuRegular",
                                                       .fontSize = 15,
                                                       .width = 240,
                                                       .text = needs.translate("NotEnoughMoneySubtitle"),
                                                       .y = -6});
    needs.setColor(subtitle, ColorList::boldBlueText);
    window->infoText = subtitle;

    auto bar = newBuyBar(needs, content, needs.translate("NotEnoughMoneyButton"),
                         pack ? pack->priceString : std::string(), PriceKind::RealMoney);
    bar.group.y = 46;
    window->buyButtonGroup = bar.group;
    window->priceLabel = bar.priceLabel;

    auto& more = needs.kit.buttons().newSmallButton(content, ButtonColor::Blue,
                                                    needs.translate("NotEnoughMoneyOptions"));
    more.y = 100;
    window->moreOptionsButton = more;
    // showMoreOptions
    more.onTap = [needs](KitButton&) {
        logState(needs, "moreoptions");
        // Opens the coin shop by its popup name. The handler does not end this offer itself and
        // needs no pointer to it.
        openPopup(needs.hooks, popups::buyCoins);
    };

    // The sign hangs at the upper left and swings to rest.
    auto& sign = content.add<engine::Group>();
    // Picture and both texts are children of the sign, so turning the group swings them as one
    // piece.
    sign.setPosition(-104, -116);
    sign.add<engine::Image>(sheets.picture("assets/graphics/interface/label.png"), 73, 59);
    // Both the pack and its amount may be missing; the upper line is then left blank rather than
    // showing a 0.
    const std::string amount =
        pack && pack->onPurchase.amount ? std::to_string(*pack->onPurchase.amount) : "";
    auto& upper = needs.kit.newBitmapText(
        sign, {.font = "ZibuRegular", .fontSize = 13, .width = 70, .text = amount, .y = -2});
    needs.setColor(upper, ColorList::badgeTextColor);
    auto& lower = needs.kit.newBitmapText(sign, {.font = "ZibuRegular",
                                                 .fontSize = 13,
                                                 .width = 70,
                                                 .text = needs.translate("NotEnoughMoneyCoins"),
                                                 .y = 13});
    needs.setColor(lower, ColorList::badgeTextColor);
    // The start angle has to be set before the tween, which runs from the present value to 0.
    // OutElastic carries the sign past 0 and back several times before it rests, three seconds
    // later.
    sign.rotation = kSwingFrom;
    window->moneySignTweener = sign.tween({.rotation = 0}, kSwing, engine::Ease::OutElastic);
    window->signGroup = sign;

    logState(needs, "show");

    // purchaseCoins
    NotEnoughMoneyWindow* offer = window.get();
    // The purchase can outlast the window. Through the handle, a late success finds nothing to
    // close instead of reaching a destroyed window.
    const engine::Handle<NotEnoughMoneyWindow> alive(*window);
    // An own copy of the id for the handler. Without a record the fixed id is used, so the tap
    // still reaches the store and the store decides.
    const std::string id = pack ? pack->productId : std::string(kPack);
    bar.group.onTap([needs, id, alive](const engine::Tap&) {
        logState(needs, "buy");
        // Only success ends the popup. After a failure it stays open, and the player can try again
        // or look at the other packs.
        needs.shop.purchaseProduct(id,
                                   [alive] {
                                       if (NotEnoughMoneyWindow* bought = alive.get())
                                           bought->popupEnded();
                                   },
                                   {});
        return true;
    });
    // The swing takes three seconds, and the player may close the window sooner; cancelling keeps
    // the tween from running on for a sign that is no longer shown.
    offer->afterCloseTransition = [offer] { offer->moneySignTweener.cancel(); };
    return window;
}

} // namespace game
