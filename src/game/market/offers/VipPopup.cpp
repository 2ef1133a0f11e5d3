/*
 * Builds the VIP offer window and runs its purchase. VipPopup::newWindow lays out the title, the
 * panel, the price bar and, in the forced form, a watch-ad button, then attaches the tap handlers.
 * A tap on the price bar swaps the buttons for the waiting label through showOffer and hands the
 * shop two callbacks: success closes the window and then sends the afterBuyVIP event, failure
 * brings the buttons back. The buy group's visibility doubles as the mark that no purchase is
 * under way.
 */
#include "game/market/offers/VipPopup.h"

#include "game/gui/ColorList.h"
#include "game/market/LabelOnLightRow.h"

namespace game {
namespace {

constexpr float kPanelHeight = 114;
/// The forced form is taller and keeps the watch-ad button under the buy button.
constexpr float kForcedLift = 26;
// The middle piece of the watch-ad label alone; the two corner pictures add 21 each, so the whole
// label is 218 wide.
constexpr float kLabelWidth = 176;

// Logged with false when the window is built, and again with true once it has closed after a
// purchase.
void logShown(const OfferNeeds& needs, bool purchased) {
    needs.hooks.logEvent("ShowVIPPopup", {{"PurchasedVip", purchased ? "true" : "false"}});
}

void addPanel(const OfferNeeds& needs, engine::Group& info) {
    auto& sheets = needs.kit.sheets();
    needs.builder.createEmbossedSquareWithSize(info, kPanelHeight);
    info.add<engine::Image>(sheets.picture("assets/graphics/vip/vip.png"), 110, 122).setPosition(-64, 57);
    info.add<engine::Image>(sheets.picture("assets/graphics/vip/icons.png"), 21, 95).setPosition(6, 57);
    constexpr float kFirstLine = 22;
    constexpr float kLineStep = 24;
    constexpr float kTextX = 72;
    auto& first = needs.kit.newTwoLayerLabel(info, {.text = needs.translate("viptext1"),
                                                    .fontSize = 15,
                                                    .color = ColorList::boldBlueText,
                                                    .width = 100,
                                                    .align = TextAlign::Left});
    first.setPosition(kTextX, kFirstLine);
    // Dark on the light panel, as the three lines under it.
    readsOnLightRow(first);
    // The label above holds the first line at 22, so counting from 1 puts these three at 46, 70
    // and 94.
    int line = 1;
    for (const char* key : {"viptext2", "viptext3", "viptext4"}) {
        auto& text = needs.kit.newBitmapText(info, {.font = "ZibuRegular",
                                                    .fontSize = 14,
                                                    .width = 100,
                                                    .align = TextAlign::Left,
                                                    .text = needs.translate(key),
                                                    .x = kTextX,
                                                    .y = kFirstLine + kLineStep * float(line++)});
        needs.setColor(text, ColorList::boldBlueText);
    }
}

} // namespace

void VipWindow::showOffer(bool shown) {
    if (buyButtonGroup)
        buyButtonGroup->isVisible = shown;
    // The way out is the watch-ad button in the forced form and the close button otherwise. The
    // handle may be empty, hence the test below.
    KitButton* way = isForced ? watchVideoButton.get() : closeButton.get();
    if (way) {
        if (shown)
            way->showButton();
        else
            way->hideButton();
    }
}

std::unique_ptr<VipWindow> VipPopup::newWindow(const OfferNeeds& needs, const VipOptions& options) {
    const bool forced = options.isForced;
    auto window = needs.newWindow<VipWindow>(forced ? kForcedSize : kPlainSize);
    window->isForced = forced;
    auto& content = *window;
    // Null when the shop has no such product; the price bar then gets an empty price text.
    const StoreProduct* vip = needs.shop.getProductInfo(products::vip);
    logShown(needs, false);
    // Shifts the parts up to make room below: in the forced form the title goes to -102 - 26 =
    // -128 and the buy bar to 110 - 26 = 84, with the watch button at 84 + 48 = 132.
    const float lift = forced ? kForcedLift : 0;

    auto& title = needs.builder.newBoldTitleWithTextFontSizeAndColor(content, needs.translate("viptitle"), 24,
                                                                     ColorList::boldBlueText);
    title.y = -102 - lift;
    window->titleText = title;
    auto& info = content.add<engine::Group>();
    info.y = -66 - lift;
    window->infoGroup = info;
    addPanel(needs, info);
    auto& showOff = needs.kit.newBitmapText(
        content,
        {.font = "ZibuRegular", .fontSize = 13, .width = 250, .text = needs.translate("vipshowoff")});
    showOff.y = 78 - lift;
    needs.setColor(showOff, ColorList::boldBlueText);

    auto bar = newBuyBar(needs, content, needs.translate("vipbutton"), vip ? vip->priceString : std::string(),
                         PriceKind::RealMoney);
    bar.group.y = 110 - lift;
    window->buyButtonGroup = bar.group;
    auto& loading = needs.builder.newLoadingLabel(content);
    // The waiting label takes the bar's own place, since the bar is hidden while a purchase runs.
    loading.y = bar.group.y;
    window->loadingGroup = loading;

    if (forced) {
        auto& watch = needs.kit.buttons().newEmptyButton(content);
        auto& caps = watch.add<engine::Group>();
        auto& sheets = needs.kit.sheets();
        caps.add<engine::Image>(sheets.frame("globalatlas", "label_blue"), kLabelWidth, 38);
        auto& left = caps.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), 21, 38);
        // Half of 176 + 21 puts the corner's centre at -98.5, so its inner edge meets the middle
        // piece at -88. The right corner is the same picture mirrored.
        left.x = -(kLabelWidth + 21) / 2;
        auto& right = caps.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), 21, 38);
        right.x = (kLabelWidth + 21) / 2;
        right.xScale = -1;
        needs.kit.newTwoLayerLabel(
            watch,
            {.text = needs.translate("watchadtoplay"), .fontSize = 18, .color = ColorList::boldBlueText});
        watch.y = 110 - lift + 48;
        VipWindow* offer = window.get();
        // The ad call reports nothing back, so the window closes without waiting for an outcome.
        watch.onTap = [needs, offer](KitButton&) {
            needs.shop.showNotIncentivizedVideo();
            offer->popupEnded();
        };
        window->watchVideoButton = watch;
    }

    VipWindow* offer = window.get();
    // The shop may answer after the window is gone. Its callbacks therefore go through this handle
    // and do nothing when it is empty, while the tap handlers, which belong to the window's own
    // children, use the plain pointer.
    const engine::Handle<VipWindow> alive(*window);
    bar.group.onTap([needs, offer, alive](const engine::Tap&) {
        // Ignores a second tap while a purchase is waiting or the window is on its way out, so one
        // offer never starts two purchases at once.
        if (!offer->buyButtonGroup->isVisible || offer->closing())
            return true;
        needs.playSound("positive");
        // The waiting state must be set before purchaseProduct, because the shop can fail at once.
        // Set afterwards, it would undo what onFail had just restored and leave the window with no
        // buttons.
        offer->loadingGroup->startWaiting();
        offer->showOffer(false);
        auto onComplete = [needs, alive] {
            VipWindow* bought = alive.get();
            if (!bought)
                return;
            bought->loadingGroup->stopWaiting();
            // Must be in place before popupEnded starts the closing. It holds its own copy of the
            // needs and no pointer to the window.
            bought->afterCloseTransition = [needs] {
                logShown(needs, true);
                needs.hooks.sendEvent(popups::afterBuyVIP.row.name);
            };
            bought->popupEnded();
        };
        auto onFail = [needs, alive] {
            VipWindow* failed = alive.get();
            if (!failed)
                return;
            failed->loadingGroup->stopWaiting();
            // Also when the VIP flag came but its ring was not credited: the store has told the player why,
            // and the offer stays, as after any failed purchase.
            failed->showOffer(true);
        };
        needs.shop.purchaseProduct(std::string(products::vip), onComplete, onFail);
        return true;
    });
    return window;
}

} // namespace game
