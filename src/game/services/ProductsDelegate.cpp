/*
 * Keeps a fixed table of the products on sale and swaps their default price texts for the store's
 * own. `init` starts a repeating timer whose ticks ask for the prices of the listed ids, until a
 * non-empty answer comes or the store says it cannot load products. Lookups hand out pointers into
 * that same table, so they last as long as the delegate and show later price changes.
 */
#include "game/services/ProductsDelegate.h"

namespace game {

namespace {

StoreProduct product(std::string id, std::string price, PurchaseAction action, std::optional<int> amount) {
    return {.productId = std::move(id),
            .priceString = std::move(price),
            .onPurchase = {.action = action, .amount = amount}};
}

} // namespace

ProductsDelegate::ProductsDelegate(engine::Runtime& runtime, StorePlatform* store, bool isSimulator)
    : Owner(runtime), store_(store), isSimulator_(isSimulator),
      products_{product("zibu.inapps.coins.basic", "$1.99", PurchaseAction::AddCoins, 2000),
                product("zibu.inapps.coins.basic2", "$4.99", PurchaseAction::AddCoins, 5000),
                product("zibu.inapps.coins.basic3", "$9.99", PurchaseAction::AddCoins, 10000),
                product("zibu.inapps.coins.basic4", "$19.99", PurchaseAction::AddCoins, 20000),
                product("zibu.inapps.coins.basic5", "$39.99", PurchaseAction::AddCoins, 50000),
                product("zibu.inapps.rings.pack1", "$0.99", PurchaseAction::AddRings, 1),
                product("zibu.inapps.vip.pack1", "$3.99", PurchaseAction::Vip, std::nullopt)} {}

void ProductsDelegate::init() {
    // With the timer running or the prices already in, a second call starts nothing.
    if (isSimulator_ || !store_ || loader_.active() || loaded_)
        return;
    loader_ = every(kPriceInterval, [this] { askPrices(); });
}

const StoreProduct* ProductsDelegate::getProductInfo(std::string_view productId) const {
    for (const auto& row : products_)
        if (row.productId == productId)
            return &row;
    return nullptr;
}

void ProductsDelegate::askPrices() {
    // `store_` needs no null check here: the timer that calls this is started by `init`, which
    // returns early without a store.
    if (!store_->canLoadProducts()) {
        loader_.cancel();
        return;
    }
    std::vector<std::string> ids;
    for (const auto& row : products_)
        if (row.isStoreProduct)
            ids.push_back(row.productId);
    // The answer may come after this delegate is gone; it is dropped then.
    store_->loadProducts(ids, [this, alive = life()](const std::vector<StoreProductInfo>& listed) {
        if (!alive.expired())
            onPrices(listed);
    });
}

void ProductsDelegate::onPrices(const std::vector<StoreProductInfo>& listed) {
    // An empty list leaves `loaded_` false and the timer running, so the next tick asks again.
    if (listed.empty())
        return;
    loaded_ = true;
    // Products the store did not list, or listed with an empty price, keep their default text.
    for (const auto& info : listed)
        for (auto& row : products_)
            if (row.productId == info.productIdentifier && !info.localizedPrice.empty())
                row.priceString = info.localizedPrice;
    loader_.cancel();
}

} // namespace game
