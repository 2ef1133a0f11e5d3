/*
 * Builds the window piece by piece on the window's own content: stars and badge, title, embossed
 * field with its text, then the button. The pieces are children of the window, and those that
 * other code may need are also kept in its handles. Ownership passes to the caller, and a tap on
 * the button ends the popup.
 */
#include "game/market/offers/AfterBuyVipPopup.h"

#include "game/gui/ColorList.h"

namespace game {

std::unique_ptr<AfterBuyVipWindow> AfterBuyVipPopup::newAfterBuyVipWindow(const OfferNeeds& needs) {
    auto window = needs.newWindow<AfterBuyVipWindow>(kSize);
    auto& content = *window;
    auto& sheets = needs.kit.sheets();

    auto& stars = content.add<engine::Image>(sheets.picture("assets/graphics/interface/stars.png"), 256, 111);
    stars.y = -118;
    window->starsBack = stars;
    auto& badge = content.add<engine::Image>(sheets.picture("assets/graphics/vip/vip_badge.png"), 95, 92);
    badge.y = -120;
    window->vipBadge = badge;

    auto& title = needs.kit.newTwoLayerLabel(
        content,
        {.text = needs.translate("AfterBuyVipTitle"), .fontSize = 24, .color = ColorList::boldBlueText});
    title.y = -62;
    window->titleText = title;
    // Half of the height 70 added to -26 gives 9, the y of the text below, so the text sits in the
    // middle of the field. Change the three numbers together.
    needs.builder.createEmbossedSquareWithSize(content, 70).y = -26;
    auto& text = needs.kit.newBitmapText(content, {.font = "ZibuRegular",
                                                   .fontSize = 15,
                                                   .width = 228,
                                                   .text = needs.translate("AfterBuyVipInfoText"),
                                                   .y = 9});
    needs.setColor(text, ColorList::boldBlueText);
    window->windowText = text;

    auto& accept =
        needs.kit.buttons().newSmallButton(content, ButtonColor::Green, needs.translate("AfterBuyVipButton"));
    accept.y = 100;
    // The handler keeps a plain pointer because the unique_ptr is handed to the caller; passing it
    // on does not move the window itself.
    AfterBuyVipWindow* thanks = window.get();
    accept.onTap = [thanks](KitButton&) { thanks->popupEnded(); };
    window->acceptButton = accept;
    return window;
}

} // namespace game
