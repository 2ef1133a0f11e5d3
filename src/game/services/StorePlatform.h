// The device's in-app store as the game uses it: product information with localized prices, purchases
// with their transactions, and the end of a transaction once the game has stored what it paid for. A
// store keeps every purchase whose transaction has not ended and delivers it again at the next start, so
// nothing paid for is lost to a crash or a failed grant.
//
// Two flows: on the Apple store a granted transaction is finished; on the Google store it is consumed,
// which the store answers with a "consumed" transaction for the same purchase.
#pragma once

#include "engine/Runtime.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One event of a purchase, as the store tells it.
struct StoreTransaction {
    std::string productIdentifier;
    /// "purchased", "consumed", "refunded", "cancelled", "failed" or whatever else the store says.
    std::string state;
    std::string identifier;
    /// The purchase a "consumed" transaction ends.
    std::string originalIdentifier;
    std::string errorType;
    std::string errorString;
};

/// A product as the store lists it.
struct StoreProductInfo {
    std::string productIdentifier;
    std::string localizedPrice;
};

/// What a store draws its own windows with: the game's run, and the player's words for a text key.
struct StoreScreen {
    engine::Runtime& runtime;
    std::function<std::string(std::string_view key)> translate;
};

class StorePlatform {
public:
    using OnTransaction = std::function<void(const StoreTransaction&)>;
    using OnProducts = std::function<void(const std::vector<StoreProductInfo>&)>;

    virtual ~StorePlatform() = default;

    /// Starts the store for one run; every transaction goes to `onTransaction`, later, never inside a
    /// call. The purchases left unfinished by an earlier run are delivered again soon after.
    virtual void start(const StoreScreen& screen, OnTransaction onTransaction) = 0;
    /// The run is ending: nothing more is delivered and the store's windows go.
    virtual void stop() = 0;

    virtual bool canLoadProducts() const = 0;
    virtual void loadProducts(const std::vector<std::string>& productIds, OnProducts onProducts) = 0;
    /// False when the device forbids purchases (a parental lock).
    virtual bool canMakePurchases() const = 0;
    virtual void purchase(const std::string& productId) = 0;
    /// Apple: the purchase is settled and is not delivered again.
    virtual void finishTransaction(const StoreTransaction& transaction) = 0;
    /// Google: the purchase is used up; the store answers with its "consumed" transaction.
    virtual void consumePurchase(const StoreTransaction& transaction) = 0;
    /// Delivers again every purchase not yet finished or consumed.
    virtual void restorePending() = 0;
};

/// The device's own alerts and its busy indicator, drawn above everything else.

} // namespace game
