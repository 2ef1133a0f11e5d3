/*
 * Looks up the potion in the catalog, builds the offer around it and sells it in two steps. The
 * tap checks the wallet, marks the window as bought and begins to close it; payment and effect
 * follow in the action that runs after closing. That action must therefore be set before the popup
 * is ended.
 */
#include "game/market/offers/NotEnoughEnergyPopup.h"

#include "game/gui/ColorList.h"

#include <stdexcept>

namespace game {
namespace {

// An opened offer logs "false" at once and an accepted purchase adds a "true", so a sale leaves
// both entries, not just one.
void logBought(const OfferNeeds& needs, bool bought) {
    needs.hooks.logEvent("NotEnoughEnergyPopup", {{"BuyPotion", bought ? "true" : "false"}});
}

} // namespace

std::unique_ptr<NotEnoughEnergyWindow> NotEnoughEnergyPopup::newWindow(const OfferNeeds& needs) {
    auto potion = needs.items.getProductPropertiesByDescription(kPotion);
    // Without the catalog row there is neither picture nor price to show. The throw comes before
    // the window is made, so nothing half-built is left behind.
    if (!potion)
        throw std::runtime_error("the catalog has no " + std::string(kPotion));
    auto window = needs.newWindow<NotEnoughEnergyWindow>(kSize);
    window->potion = potion;
    auto& content = *window;
    auto& sheets = needs.kit.sheets();

    auto& images = content.add<engine::Group>();
    images.y = -128;
    images.add<engine::Image>(sheets.picture("assets/graphics/interface/bang.png"), 208, 111);
    images.add<engine::Image>(sheets.picture("assets/graphics/shop/items/" + potion->img_folder + "/" +
                                             potion->img_file.value_or("") + ".png"),
                              86, 86);
    window->imageGroup = images;

    auto& title = needs.builder.newBoldTitleWithTextFontSizeAndColor(
        content, needs.translate("NotEnoughEnergyTitle"), 24, ColorList::boldBlueText);
    title.y = -60;
    window->titleGroup = title;
    auto& info = content.add<engine::Group>();
    info.y = -24;
    needs.builder.createEmbossedSquareWithSize(info, 32);
    auto& text = needs.kit.newBitmapText(info, {.font = "ZibuRegular",
                                                .fontSize = 15,
                                                .width = 236,
                                                .text = needs.translate("NotEnoughEnergyText"),
                                                .y = 16});
    needs.setColor(text, ColorList::boldBlueText);
    window->infoGroup = info;
    window->infoText = text;

    // The price travels as text and is turned back into a number by newBuyBar for the coin tag.
    auto bar = newBuyBar(needs, content, needs.translate("NotEnoughEnergyButton"),
                         std::to_string(potion->price), PriceKind::Coins);
    bar.group.y = 76;
    window->buyButtonGroup = bar.group;

    logBought(needs, false);

    // buyPotion
    NotEnoughEnergyWindow* offer = window.get();
    bar.group.onTap([needs, offer](const engine::Tap&) {
        // Taps that arrive while the window is going away are swallowed, so that one offer is
        // logged and charged no more than once.
        if (offer->bought || offer->closing())
            return true;
        // The price is passed as a negative change here, while payFor below takes it as a positive
        // price. If the check fails, bought stays false and the player can tap again later.
        if (!needs.stats.checkIfEnoughMoney(-offer->potion->price))
            return true;
        offer->bought = true;
        logBought(needs, true);
        needs.playSound("buttonbuy");
        // usePotionAfterClose
        // Paid and drunk together, so that a failed write never takes the coins without the potion.
        offer->afterCloseTransition = [needs, potion = *offer->potion] {
            // The outer action owns a copy of the potion row and does not read it from the closing
            // window. The inner one refers to that copy, so it has to run before payFor returns.
            needs.stats.payFor(potion.price, [&] { needs.stats.applyConsumible(potion); });
        };
        offer->popupEnded();
        return true;
    });
    return window;
}

} // namespace game
