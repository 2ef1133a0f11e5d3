/*
 * Connects the offer windows to the running game. RegistryShop passes shop calls on to the store
 * and ads services, looking them up on each call, and has an answer ready when one is absent.
 * offerNeeds collects what a window works with, and registerOfferWindows enters one constructor
 * per window in the popup table. The needs are gathered when a popup is constructed, not at
 * registration.
 */
#include "game/market/offers/OfferWindows.h"

#include "game/cloud/CloudDelegate.h"
#include "game/market/offers/AfterBuyVipPopup.h"
#include "game/market/offers/BuyCoinsPopup.h"
#include "game/market/offers/BuyRingPopup.h"
#include "game/market/offers/NotEnoughEnergyPopup.h"
#include "game/market/offers/NotEnoughMoneyPopup.h"
#include "game/market/offers/VipPopup.h"
#include "game/services/AdsManager.h"
#include "game/services/StoreManager.h"

namespace game {

// Without a store the product data comes from defaults_, so windows can still show a pack although
// purchaseProduct would fail.
const StoreProduct* RegistryShop::getProductInfo(std::string_view productId) const {
    const auto* store = classes_.find<StoreManager>();
    return store ? store->getProductInfo(productId) : defaults_.getProductInfo(productId);
}

// Without a store the failure action runs at once, before this call returns, so callers must be
// ready for it inside their own tap handler. An empty action is skipped.
void RegistryShop::purchaseProduct(const std::string& productId, std::function<void()> onComplete,
                                   std::function<void()> onFail) {
    if (auto* store = classes_.find<StoreManager>())
        store->purchaseProduct(productId, std::move(onComplete), std::move(onFail));
    else if (onFail)
        onFail();
}

// On a simulator the answer is no even with an ad ready, which keeps the free row out of the coin
// shop.
bool RegistryShop::isVideoReady() const {
    const auto* ads = classes_.find<AdsManager>();
    return !classes_.app().isSimulator && ads && ads->isAdReady();
}

// With no ads service the player gets no reward; onNone is called straight away, if there is one.
void RegistryShop::showIncentivizedVideo(std::function<void()> onReward, std::function<void()> onNone) {
    if (auto* ads = classes_.find<AdsManager>())
        ads->showIncentivizedVideo(std::move(onReward), onNone);
    else if (onNone)
        onNone();
}

// Has no action to report back with: without an ads service the call simply does nothing.
void RegistryShop::showNotIncentivizedVideo() {
    if (auto* ads = classes_.find<AdsManager>())
        ads->showNotIncentivizedVideo();
}

// Services fetched with get are stored as references, while sounds come from find and may be null,
// which playSound allows for. The result refers to the services and the shop without owning them,
// so they must outlive each window built from it.
OfferNeeds offerNeeds(ClassManager& classes, ShopCounter& shop) {
    auto& kit = classes.get<GUIKit>();
    return OfferNeeds{
        .runtime = classes.runtime(),
        .kit = kit,
        .builder = classes.get<GUIBuilder>(),
        .buttons = classes.get<GUIButtonBuilder>(),
        .texts = classes.get<UserText>(),
        .sounds = classes.find<SoundManager>(),
        .data = classes.get<GlobalData>(),
        .stats = classes.get<StatsController>(),
        .items = classes.get<ItemController>(),
        .hooks = classes.get<GameHooks>(),
        .shop = shop,
        .reloadRings =
            [&classes] {
                // Looked up when the rings are asked for, not when the window opens, so a cloud
                // service that appears in between is still found.
                if (auto* cloud = classes.find<CloudDelegate>())
                    cloud->getRingsFromServer();
            },
    };
}

// The stored function keeps references to classes and shop, so both must live as long as the table
// can open these windows.
void registerOfferWindows(ClassManager& classes, PopupTable& table, ShopCounter& shop) {
    registerOfferWindows(table, [&classes, &shop] { return offerNeeds(classes, shop); });
}

// Takes any source of needs, so the windows can be registered without a class manager. Each
// constructor keeps its own copy of the function and calls it anew for each window.
void registerOfferWindows(PopupTable& table, std::function<OfferNeeds()> needs) {
    table.setConstructor(popups::buyCoins, [needs] { return BuyCoinsPopup::newWindow(needs()); });
    table.setConstructor(popups::buyRing, [needs] { return BuyRingPopup::newWindow(needs()); });
    // The VIP window alone takes options from whoever opens it; they are passed on unchanged.
    table.setConstructor(popups::showVIP, [needs](const VipOptions& options) {
        return VipPopup::newWindow(needs(), options);
    });
    table.setConstructor(popups::afterBuyVIP,
                         [needs] { return AfterBuyVipPopup::newAfterBuyVipWindow(needs()); });
    table.setConstructor(popups::notEnoughMoney, [needs] { return NotEnoughMoneyPopup::newWindow(needs()); });
    table.setConstructor(popups::notEnoughEnergy,
                         [needs] { return NotEnoughEnergyPopup::newWindow(needs()); });
}

} // namespace game
