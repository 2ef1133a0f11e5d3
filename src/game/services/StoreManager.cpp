/*
 * Turns store transactions into coins, rings or VIP, and records each purchase that has an
 * identifier so a repeat is recognised. A request goes to the store, or is made up in the
 * simulator; the answer reaches `grant`, and the purchase ends in `endGranted`, `endFailed` or
 * `pendingPath`. Two states guard against double delivery: a database table saying whether a
 * purchase was granted, and `granting_` for those whose ring request is still out. For a known
 * product, the store is told it is done after the grant is recorded, so an interrupted one can
 * come back.
 */
#include "game/services/StoreManager.h"

#include "game/cloud/ServerRequests.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* kOk = "OK";

/// The purchase a transaction belongs to: a "consumed" one names the purchase it ends.
std::string purchaseKey(const StoreTransaction& transaction) {
    // A "consumed" transaction B with original A gives A, the same key the "purchased" one had, so
    // both meet the same table row.
    if (transaction.state == "consumed" && !transaction.originalIdentifier.empty())
        return transaction.originalIdentifier;
    return transaction.identifier;
}

} // namespace

// `flow_` is worked out from `setup_`, not from the moved-from parameter, so `setup_` must be
// declared before it in the class.
StoreManager::StoreManager(StoreSetup setup)
    : Owner(setup.runtime), setup_(std::move(setup)),
      flow_(setup_.server.app().isSimulator            ? Flow::Simulator
            : setup_.server.app().platform == "apple"  ? Flow::Apple
            : setup_.server.app().platform == "google" ? Flow::Google
                                                       : Flow::None) {
    // From here on, flow Apple or Google means the store pointer is set; the later code uses it in
    // those flows without checking.
    StorePlatform* store = flow_ == Flow::Apple || flow_ == Flow::Google ? setup_.store : nullptr;
    if (!store)
        flow_ = flow_ == Flow::Simulator ? Flow::Simulator : Flow::None;
    ProductsDelegate =
        std::make_unique<game::ProductsDelegate>(setup_.runtime, store, flow_ == Flow::Simulator);
}

StoreManager::~StoreManager() {
    // Stops the store only if `init` started it.
    if (initialized_ && (flow_ == Flow::Apple || flow_ == Flow::Google))
        setup_.store->stop();
}

void StoreManager::init() {
    if (initialized_)
        return;
    initialized_ = true;
    ProductsDelegate->init();
    if (flow_ != Flow::Apple && flow_ != Flow::Google)
        return;
    // The store may still call after this object is gone, so the callback checks `alive` before
    // touching a member.
    setup_.store->start({.runtime = setup_.runtime, .translate = setup_.translate},
                        [this, alive = life()](const StoreTransaction& transaction) {
                            if (!alive.expired())
                                onTransaction(transaction);
                        });
    resumeOpenGrants();
}

// A ring purchase whose credit failed is finished from our own record, even when the store has lost it.
void StoreManager::resumeOpenGrants() {
    // Without the table there is no record of what is open, so nothing is resumed.
    if (!ensureLedger())
        return;
    // Rows at 0 come from `markOpen`, so they are rings and VIP; coins get their row with 1
    // already in it.
    for (const auto& row : setup_.server.database().getValues(
             {.table = kGrantsTable, .conditionColumn = "granted", .conditionValue = std::int64_t{0}})) {
        const auto key = row["transactionId"].text();
        const auto productId = row["productId"].text();
        // The rebuilt transaction has the state "purchased" so that `purchaseKey` gives the same
        // key and `settle` still closes it with the store.
        if (key && productId && !key->empty())
            grant({.productIdentifier = *productId, .state = "purchased", .identifier = *key});
    }
}

void StoreManager::purchaseProduct(const std::string& productId, std::function<void()> onComplete,
                                   std::function<void()> onFail) {
    setup_.dialogs.setActivityIndicator(true);
    // Replaces the callbacks of any earlier request; there is room for one purchase at a time.
    pending_ = {productId, std::move(onComplete), std::move(onFail)};
    switch (flow_) {
    case Flow::Google: setup_.store->purchase(productId); break;
    case Flow::Apple:
        // Asked before buying, because a device can forbid purchases and then no transaction would
        // come to turn the indicator off.
        if (setup_.store->canMakePurchases()) {
            setup_.store->purchase(productId);
        } else {
            setup_.dialogs.showAlert({.title = "Forbidden",
                                      .message = "This device has a parental lock for purchases",
                                      .buttons = {kOk}});
            setup_.dialogs.setActivityIndicator(false);
            // The callback is taken out before it runs, so it is called at most once, and a new
            // purchase started from inside it is not disturbed.
            if (auto fail = std::exchange(pending_.onFail, {}))
                fail();
        }
        break;
    case Flow::Simulator:
        // Put off to a timer so that `onComplete` does not run inside `purchaseProduct`. The
        // transaction has no identifier, so `grant` gets an empty key and skips the table.
        after(engine::Duration(0),
              [this, productId] { grant({.productIdentifier = productId, .state = "simulator"}); });
        break;
    case Flow::None:
        // No store in this build: the purchase simply does not happen.
        setup_.dialogs.setActivityIndicator(false);
        if (auto fail = std::exchange(pending_.onFail, {}))
            fail();
        break;
    }
}

void StoreManager::onTransaction(const StoreTransaction& transaction) {
    const std::string& state = transaction.state;
    // "consumed" is granted as well: if its row already says granted it is just reported and
    // ended, otherwise the goods are delivered now.
    if (state == "purchased" || state == "consumed") {
        grant(transaction);
    } else if (state == "refunded") {
    } else if (state == "cancelled") {
        endFailed(transaction);
    } else if (state == "failed") {
        if (flow_ == Flow::Google && transaction.errorType == "7") {
            // Already owned: an earlier purchase of it is still open. It is delivered again and granted.
            endFailed(transaction);
            // Comes after `endFailed`, which clears `onFail` but keeps `onComplete`, so the
            // redelivered purchase can still report success.
            setup_.store->restorePending();
            return;
        }
        setup_.dialogs.showAlert(
            {.title = transaction.errorType, .message = transaction.errorString, .buttons = {kOk}});
        endFailed(transaction);
    } else {
        endFailed(transaction);
        setup_.dialogs.showAlert(
            {.title = "Unknown Error", .message = "Please, try again later.", .buttons = {kOk}});
    }
}

void StoreManager::grant(const StoreTransaction& transaction) {
    const StoreProduct* product = ProductsDelegate->getProductInfo(transaction.productIdentifier);
    const std::string key = purchaseKey(transaction);
    if (!product) {
        // Nothing of ours: it pays for nothing, and it is ended so that it does not come back.
        setup_.server.log(fmt::format("StoreManager: no product {}", transaction.productIdentifier));
        setup_.dialogs.setActivityIndicator(false);
        settle(transaction);
        savePurchase(transaction);
        return;
    }
    // With no table a repeat could not be told from a new purchase, so nothing is given and the
    // store is not told it is done.
    if (!key.empty() && !ensureLedger()) {
        pendingPath();
        return;
    }
    if (!key.empty() && isGranted(key)) {
        // Delivered again after its grant was stored: only the store has still to hear of it.
        if (transaction.state == "consumed")
            savePurchase(transaction);
        endGranted(transaction);
        return;
    }

    // A second delivery while the ring request is out would ask for a second ring. The request
    // already running will end the purchase.
    if (!key.empty() && granting_.contains(key))
        return;
    auto& cloud = *setup_.server.CloudDelegate;
    switch (product->onPurchase.action) {
    case PurchaseAction::AddCoins: {
        const int coins = product->onPurchase.amount.value_or(0);
        // The coins and the table row land together or not at all, so the purchase can neither be
        // paid without a record nor recorded without being paid.
        const bool stored = setup_.action.run([&] {
            setup_.stats.addDeltaToMoney(coins);
            markGranted(key, product->productId);
        });
        if (stored)
            endGranted(transaction);
        else
            pendingPath();
        break;
    }
    case PurchaseAction::AddRings:
        // If the open row cannot be kept the ring is not asked for, as a later start would know
        // nothing of it.
        if (!markOpen(key, product->productId)) {
            pendingPath();
            return;
        }
        // Set before the request and cleared by both callbacks, so a failed purchase can be tried
        // again when it is next delivered.
        granting_.insert(key);
        cloud.addRingInServerWithOnComplete(
            [this, alive = life(), key, productId = product->productId](std::string_view,
                                                                        const std::any& kept) {
                if (alive.expired())
                    return;
                granting_.erase(key);
                // `kept` is the transaction handed over with the request. The cast is used
                // unchecked, so that argument must stay a `StoreTransaction`.
                const auto& paid = *std::any_cast<StoreTransaction>(&kept);
                if (!setup_.action.run([&] { markGranted(key, productId); })) {
                    pendingPath();
                    return;
                }
                // The count is raised only when it is known; an empty one is left empty.
                if (auto& rings = setup_.server.data().userData.numRings)
                    *rings += 1;
                endGranted(paid);
            },
            transaction,
            [this, alive = life(), key] {
                if (alive.expired())
                    return;
                granting_.erase(key);
                pendingPath();
            });
        break;
    case PurchaseAction::Vip:
        if (!markOpen(key, product->productId)) {
            pendingPath();
            return;
        }
        grantVip(transaction, key);
        break;
    }

    // Logging and saving do not wait for the ring's answer, so for rings and VIP they say that the
    // purchase was made, not that its goods have arrived.
    setup_.server.hooks().logEvent(
        "RealPurchase",
        {{"PurchasedProductID",
          transaction.state == "consumed" ? transaction.originalIdentifier : transaction.productIdentifier}});
    savePurchase(transaction);
}

// VIP is three things: the flag, which is in at once, a ring on the server, and 500 coins once the ring is
// in. The coins go with the grant's record, so a purchase delivered again never pays them twice.
void StoreManager::grantVip(const StoreTransaction& transaction, const std::string& key) {
    auto& cloud = *setup_.server.CloudDelegate;
    // The empty callback means the flag's outcome does not decide the grant; the ring's answer
    // does.
    cloud.addVipUserWithOnComplete([](std::string_view, const std::any&) {}, transaction);
    granting_.insert(key);
    cloud.addRingInServerWithOnComplete(
        [this, alive = life(), key](std::string_view, const std::any& kept) {
            if (alive.expired())
                return;
            granting_.erase(key);
            const auto& paid = *std::any_cast<StoreTransaction>(&kept);
            if (auto& rings = setup_.server.data().userData.numRings)
                *rings += 1;
            // The row turns to 1 in the same action as the coins. If that fails it stays at 0, the
            // store is not told, and a later start takes the purchase up again.
            const bool stored = setup_.action.run([&] {
                setup_.stats.addDeltaToMoney(kVipCoins);
                markGranted(key, paid.productIdentifier);
            });
            if (stored)
                endGranted(paid);
            else
                pendingPath();
        },
        transaction,
        [this, alive = life(), key] {
            if (alive.expired())
                return;
            // Must go before `pendingPath`: with the key left in, every redelivery in this run
            // would be ignored as still under way.
            granting_.erase(key);
            pendingPath();
        });
}

void StoreManager::endGranted(const StoreTransaction& transaction) {
    setup_.dialogs.setActivityIndicator(false);
    // The store hears of it before the callback runs, so a new purchase started from that callback
    // comes after this one was closed.
    settle(transaction);
    // Only the purchase under way hears of its own product; one delivered from an earlier run has none.
    if (pending_.productId == transaction.productIdentifier)
        if (auto done = std::exchange(pending_.onComplete, {}))
            done();
}

void StoreManager::endFailed(const StoreTransaction& transaction) {
    setup_.dialogs.setActivityIndicator(false);
    // Whatever product failed, the waiting purchase is told; unlike success, this does not compare
    // product ids.
    if (auto fail = std::exchange(pending_.onFail, {}))
        fail();
    // Apple keeps unfinished transactions in its queue and delivers them again, so failed ones
    // have to be finished too.
    if (flow_ == Flow::Apple)
        setup_.store->finishTransaction(transaction);
    savePurchase(transaction);
}

void StoreManager::pendingPath() {
    // Unlike `endFailed`, this neither finishes the transaction nor reports it, so the purchase
    // stays open at the store and can be delivered again.
    setup_.dialogs.setActivityIndicator(false);
    setup_.dialogs.showAlert(
        {.title = "Sorry",
         .message = "Transaction pending. Check your network connection and restart the game",
         .buttons = {kOk}});
    if (auto fail = std::exchange(pending_.onFail, {}))
        fail();
}

void StoreManager::settle(const StoreTransaction& transaction) {
    // Google will not sell the same item again until it is consumed; a transaction that is itself
    // "consumed" needs no second call. In the other flows there is nothing to close.
    if (flow_ == Flow::Apple)
        setup_.store->finishTransaction(transaction);
    else if (flow_ == Flow::Google && transaction.state != "consumed")
        setup_.store->consumePurchase(transaction);
}

void StoreManager::savePurchase(const StoreTransaction& transaction) {
    const std::string& state = transaction.state;
    const auto& pet = setup_.server.data().userData.zibuUserID;
    // Without the pet's server id there is nobody to book the purchase to, and a cancelled one is
    // not reported.
    if (state == "cancelled" || !pet || pet->empty())
        return;
    TransactionFields fields{.zibuUserID = *pet,
                             .productIdentifier = transaction.productIdentifier,
                             .platform = setup_.server.app().platform,
                             .state = state,
                             .errorType = transaction.errorType,
                             .errorString = transaction.errorString};
    // Both states send the identifier of the purchase itself, so the server can match the two
    // reports.
    if (state == "purchased")
        fields.transactionIdentifier = transaction.identifier;
    else if (state == "consumed")
        fields.transactionIdentifier = transaction.originalIdentifier;
    // The trimming below goes by position: it needs `saveTransaction` to put the four common
    // fields at the front and the error text last. Change that order and this must change with it.
    auto request = setup_.server.requests().saveTransaction(fields);
    // After the four common fields: the id, or for a failure its type and any text; nothing otherwise.
    if (state == "failed" && transaction.errorString.empty())
        request.fields.pop_back();
    else if (!fields.transactionIdentifier && state != "failed")
        request.fields.resize(4);
    // The reply is ignored, as no grant depends on this report.
    setup_.server.requests().send(*this, request, [](const engine::HttpReply&) {});
}

bool StoreManager::ensureLedger() {
    // No open progress file means no table, and `grant` then treats a purchase with an identifier
    // as pending.
    auto* file = setup_.server.database().progress();
    if (!file)
        return false;
    try {
        // Can be repeated at no harm to the rows, so callers run it before they use the table. The
        // primary key holds a purchase to one row.
        file->execute(fmt::format("CREATE TABLE IF NOT EXISTS {} (transactionId TEXT PRIMARY KEY, productId "
                                  "TEXT, granted INTEGER DEFAULT 0)",
                                  kGrantsTable));
        return true;
    } catch (const sql::Error& error) {
        setup_.server.log(fmt::format("StoreManager: the grants cannot be kept: {}", error.what()));
        return false;
    }
}

bool StoreManager::isGranted(const std::string& key) {
    const auto row = setup_.server.database().getFirst(
        {.table = kGrantsTable, .conditionColumn = "transactionId", .conditionValue = key});
    // No row means not granted. A row whose flag cannot be read as a number counts as granted, so
    // doubt does not pay twice.
    return row && (*row)["granted"].integer().value_or(1) != 0;
}

bool StoreManager::markOpen(const std::string& key, const std::string& productId) {
    // A purchase without an identifier goes on with no row; answering false would send it to
    // `pendingPath`.
    if (key.empty())
        return true;
    // Kept before the ring is asked for, so that the purchase is finished at a later start from here.
    return setup_.server.database().insertValues({.table = kGrantsTable,
                                                  .columns = {"transactionId", "productId", "granted"},
                                                  .values = {key, productId, std::int64_t{0}}});
}

bool StoreManager::markGranted(const std::string& key, const std::string& productId) {
    // The simulator's transactions have no identifier, and nothing delivers them again.
    if (key.empty())
        return true;
    auto& database = setup_.server.database();
    // For coins the insert makes the row; for rings and VIP `markOpen` has left one at 0 and the
    // update raises it to 1. This counts on `insertValues` reporting success when the key is
    // already there, as does `markOpen` for a resumed purchase.
    return database.insertValues({.table = kGrantsTable,
                                  .columns = {"transactionId", "productId", "granted"},
                                  .values = {key, productId, std::int64_t{1}}}) &&
           database.updateValues({.table = kGrantsTable,
                                  .conditionColumn = "transactionId",
                                  .conditionValue = key,
                                  .columns = {"granted"},
                                  .values = {std::int64_t{1}}});
}

} // namespace game
