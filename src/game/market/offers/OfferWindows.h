// Puts the shop and shortfall windows into the request table, built on the run's own store, ads and
// services, fetched from the registry when a window opens.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/market/offers/OfferNeeds.h"

namespace game {

/// The run's store and ads as the windows use them. With no store in the run a purchase fails at once;
/// with no ads no video is ever ready.
class RegistryShop : public ShopCounter {
public:
    /// Until the run has a store, the windows show the products at their default prices.
    explicit RegistryShop(ClassManager& classes)
        : classes_(classes), defaults_(classes.runtime(), nullptr, classes.app().isSimulator) {}

    const StoreProduct* getProductInfo(std::string_view productId) const override;
    void purchaseProduct(const std::string& productId, std::function<void()> onComplete,
                         std::function<void()> onFail) override;
    bool isVideoReady() const override;
    void showIncentivizedVideo(std::function<void()> onReward, std::function<void()> onNone) override;
    void showNotIncentivizedVideo() override;

private:
    ClassManager& classes_;
    ProductsDelegate defaults_;
};

/// The services every offer window reaches, from the registry.
OfferNeeds offerNeeds(ClassManager& classes, ShopCounter& shop);

/// Gives buyCoins, buyRing, showVIP, afterBuyVIP, notEnoughMoney and notEnoughEnergy their windows,
/// each built on what `needs` gives when it opens.
void registerOfferWindows(PopupTable& table, std::function<OfferNeeds()> needs);
void registerOfferWindows(ClassManager& classes, PopupTable& table, ShopCounter& shop);

} // namespace game
