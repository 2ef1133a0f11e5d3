// The real-money store: runs a purchase from the button press to what it pays for, on the Apple or the
// Google store as the build says, and logs every transaction to analytics and to the game server.
//
// A paid purchase is granted exactly once. What a transaction paid for is stored together with its
// identifier in one write, and only then is the transaction finished (Apple) or consumed (Google); until
// then the store keeps it and delivers it again, at the latest at the next start. A transaction delivered
// again after its grant was stored is only ended. Coins go in with the grant's record in one action; a
// ring is credited on the server first, and a purchase whose credit failed stays open for the next start,
// both in the store and in our own record, so that it is finished even when the store has lost it.
#pragma once

#include "engine/device/SystemDialogs.h"
#include "engine/motion/Owner.h"
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/Module.h"
#include "game/services/PlayerAction.h"
#include "game/services/ProductsDelegate.h"
#include "game/services/StatsController.h"
#include "game/services/StorePlatform.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game {

struct StoreSetup {
    engine::Runtime& runtime;
    ServerManager& server;
    StatsController& stats;
    PlayerAction& action;
    /// The build's store; none when it has none (the simulator included).
    StorePlatform* store;
    engine::SystemDialogs& dialogs;
    std::function<std::string(std::string_view key)> translate;
};

class StoreManager : public Module, public engine::Owner {
public:
    /// The progress table that records each transaction whose grant is stored.
    static constexpr const char* kGrantsTable = "storeGrants";
    static constexpr int kVipCoins = 500;

    explicit StoreManager(StoreSetup setup);
    ~StoreManager() override;

    /// Once per run, after the ads: starts the store and its price loader.
    void init();

    /// Buys one product. Each callback is called at most once, with no arguments; a new purchase
    /// replaces the callbacks of one still under way.
    void purchaseProduct(const std::string& productId, std::function<void()> onComplete = {},
                         std::function<void()> onFail = {});
    const StoreProduct* getProductInfo(std::string_view productId) const {
        return ProductsDelegate->getProductInfo(productId);
    }

    std::unique_ptr<game::ProductsDelegate> ProductsDelegate;

private:
    enum class Flow { Apple, Google, Simulator, None };
    struct Pending {
        std::string productId;
        std::function<void()> onComplete;
        std::function<void()> onFail;
    };

    void onTransaction(const StoreTransaction& transaction);
    void grant(const StoreTransaction& transaction);
    void grantVip(const StoreTransaction& transaction, const std::string& key);
    void endGranted(const StoreTransaction& transaction);
    void endFailed(const StoreTransaction& transaction);
    void pendingPath();
    void settle(const StoreTransaction& transaction);
    void savePurchase(const StoreTransaction& transaction);

    bool ensureLedger();
    bool isGranted(const std::string& key);
    /// Records a purchase whose ring is still to come; a later start finishes it.
    bool markOpen(const std::string& key, const std::string& productId);
    bool markGranted(const std::string& key, const std::string& productId);
    void resumeOpenGrants();

    StoreSetup setup_;
    Flow flow_;
    Pending pending_;
    /// Purchases whose ring credit is on its way; a copy delivered meanwhile waits for it.
    std::set<std::string, std::less<>> granting_;
    bool initialized_ = false;
};

} // namespace game
