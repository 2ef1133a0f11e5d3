// The seven products sold for real money, with the price texts shown on the buy buttons: defaults from
// the start, the store's localized prices from its first answer that lists any of them.
#pragma once

#include "engine/motion/Owner.h"
#include "engine/motion/Timers.h"
#include "game/services/StorePlatform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// What a purchase gives.
enum class PurchaseAction { AddCoins, AddRings, Vip };

struct OnPurchase {
    PurchaseAction action;
    /// Coins for "addCoins", rings for "addRings"; nothing for VIP.
    std::optional<int> amount;
};

struct StoreProduct {
    std::string productId;
    bool isStoreProduct = true;
    std::string productType = "consumable";
    std::string priceString;
    OnPurchase onPurchase;
};

class ProductsDelegate : public engine::Owner {
public:
    static constexpr engine::Duration kPriceInterval = std::chrono::milliseconds(500);

    /// `store` is none when the build has no store: the defaults then stay.
    ProductsDelegate(engine::Runtime& runtime, StorePlatform* store, bool isSimulator);

    /// Starts asking the store for the prices, outside the simulator.
    void init();
    const StoreProduct* getProductInfo(std::string_view productId) const;
    const std::array<StoreProduct, 7>& products() const { return products_; }
    bool pricesLoaded() const { return loaded_; }

private:
    void askPrices();
    void onPrices(const std::vector<StoreProductInfo>& listed);

    StorePlatform* store_;
    bool isSimulator_;
    std::array<StoreProduct, 7> products_;
    bool loaded_ = false;
    engine::TimerHandle loader_;
};

} // namespace game
