/*
 * Follows purchases from the buy call through the store's confirmation to the grant, the alerts
 * and the closing of the purchase, for both store flows. Confirming records a purchase, and the
 * steps run by a later wait deliver it, so a restart placed between the two leaves it open for the
 * next start. Faults set on the local store or on the game server break one stage at a time. A
 * restart at the end of a test shows that nothing is paid a second time.
 */
#include "StoreFixture.h"

namespace game::testing {
namespace {

using engine::Store;
using namespace std::chrono_literals;

// This pack pays 5000 coins, so a new player's 500 become 5500 when it is granted once.
constexpr const char* kCoins = "zibu.inapps.coins.basic2";
constexpr const char* kRing = "zibu.inapps.rings.pack1";
constexpr const char* kVip = "zibu.inapps.vip.pack1";

/// Whether a node or one under it shows that text.
bool shows(const engine::Node& node, const std::string& text) {
    // Checks the node itself first and then its children in depth, stopping at the first match. A
    // node that is no group ends the search of its branch.
    if (node.shownText() == text)
        return true;
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (int i = 0; i < group->numChildren(); ++i)
            if (shows(group->child(i), text))
                return true;
    return false;
}

// Tests of this class run once for each flow; those on plain StoreTest concern one store or need
// just one.
class BothStores : public StoreTest, public ::testing::WithParamInterface<Store> {};

INSTANTIATE_TEST_SUITE_P(Flows, BothStores, ::testing::Values(Store::Apple, Store::Google),
                         [](const auto& flow) { return flow.param == Store::Apple ? "Apple" : "Google"; });

TEST_P(BothStores, ABoughtCoinPackPaysOnceAndEndsItsTransaction) {
    CloudGame& game = newPlayer(GetParam());
    Shop& shop = open(game, GetParam());
    // Drops the requests made while the player was created, so the count below covers this
    // purchase alone.
    game.takeRequests();
    shop.buy(kCoins);
    // The indicator and the confirmation are there as soon as the call returns, before any step is
    // run.
    EXPECT_TRUE(shop.dialogs.busy);
    ASSERT_TRUE(shop.store.confirmationShown());
    EXPECT_TRUE(shows(game.run.root(), "No money is charged.")) << "the confirmation says so";
    ASSERT_TRUE(shop.store.confirm(true));
    wait(1s);

    // The balance is checked in memory and in the database, since a grant that was not saved would
    // be lost at the next start.
    EXPECT_EQ(game.data.userData.money, 5500);
    EXPECT_EQ(storedMoney(game), 5500);
    EXPECT_EQ(shop.completed, 1);
    EXPECT_EQ(shop.failed, 0);
    EXPECT_FALSE(shop.dialogs.busy);
    EXPECT_TRUE(shop.store.openPurchases().empty()) << "finished or consumed once the coins were in";
    // Google's consume comes back as a "consumed" transaction, which is logged and pays nothing more.
    EXPECT_EQ(countRequests(game, "save_transaction"), GetParam() == Store::Google ? 2 : 1);

    restart(game, GetParam());
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 5500) << "nothing comes back at the next start";
}

// The shop lives through all three attempts, so `failed` runs 1, 2, 3, and a callback called twice
// would show at once.
TEST_P(BothStores, ACancelOrAFailurePaysNothingAndCallsOnFailOnce) {
    CloudGame& game = newPlayer(GetParam());
    Shop& shop = open(game, GetParam());
    game.takeRequests();
    shop.buy(kCoins);
    shop.store.confirm(false);
    wait(1s);
    EXPECT_EQ(shop.failed, 1);
    EXPECT_TRUE(shop.dialogs.alerts.empty()) << "a cancel shows nothing";
    // Counting also takes the requests away, so the next count starts from here.
    EXPECT_EQ(countRequests(game, "save_transaction"), 0) << "and is not logged";

    // The fault holds for one purchase, so each attempt meets the one set just before it.
    shop.store.setFault(standins::LocalStore::kPurchase, {.fail = true, .times = 1});
    shop.buy(kCoins);
    shop.store.confirm(true);
    wait(1s);
    EXPECT_EQ(shop.failed, 2);
    ASSERT_EQ(shop.dialogs.alerts.size(), 1u);
    // The title before the colon is the store's error code and the rest is its message.
    EXPECT_EQ(shop.dialogs.alerts[0], "2: The store could not be reached");
    EXPECT_EQ(countRequests(game, "save_transaction"), 1);

    // A deferred purchase is neither paid nor cancelled; the game ends it as a failure with the
    // general alert.
    shop.store.setFault(standins::LocalStore::kPurchase, {.state = "deferred", .times = 1});
    shop.buy(kCoins);
    shop.store.confirm(true);
    wait(1s);
    EXPECT_EQ(shop.failed, 3);
    EXPECT_EQ(shop.dialogs.alerts.back(), "Unknown Error: Please, try again later.");
    EXPECT_EQ(shop.completed, 0);
    EXPECT_EQ(game.data.userData.money, 500);
    EXPECT_FALSE(shop.dialogs.busy);
}

TEST_P(BothStores, APurchaseInterruptedBeforeItsGrantIsGrantedOnceAtTheNextStart) {
    CloudGame& game = newPlayer(GetParam());
    Shop& first = open(game, GetParam());
    first.buy(kCoins);
    // No wait follows, so the purchase is recorded by the store but not yet delivered to the game.
    first.store.confirm(true);
    // Killed before the purchase reached the game.
    Shop& second = restart(game, GetParam());
    EXPECT_EQ(second.store.openPurchases().size(), 1u);
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 5500);
    // The callbacks belong to the run that bought, so the coins arrive without any of them being
    // called.
    EXPECT_EQ(second.completed, 0) << "no purchase of this run was waiting for it";
    EXPECT_TRUE(second.store.openPurchases().empty());
    restart(game, GetParam());
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 5500);
}

TEST_P(BothStores, ARingWhoseCreditFailedStaysOpenUntilTheNextStartCreditsIt) {
    CloudGame& game = newPlayer(GetParam());
    const int before = serverRings(game);
    Shop& first = open(game, GetParam());
    // The store's side succeeds and the server's credit fails, which is why the purchase has to
    // stay open.
    game.http.setFault(CloudGame::path("add_rings"), {.fail = true});
    first.buy(kRing);
    first.store.confirm(true);
    wait(2s);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(first.dialogs.alerts.back(),
              "Sorry: Transaction pending. Check your network connection and restart the game");
    EXPECT_EQ(first.store.openPurchases().size(), 1u) << "neither finished nor consumed";

    // Cleared before the restart, because the open purchase is tried again at the start and would
    // fail once more.
    game.http.clearFaults();
    restart(game, GetParam());
    wait(1s);
    EXPECT_EQ(serverRings(game), before + 1);
    EXPECT_TRUE(current->store.openPurchases().empty());
    // The third start finds nothing open, so the ring is not credited again.
    restart(game, GetParam());
    wait(1s);
    EXPECT_EQ(serverRings(game), before + 1) << "credited once";
}

TEST_P(BothStores, APurchaseDeliveredTwiceIsGrantedOnce) {
    CloudGame& game = newPlayer(GetParam());
    const int before = serverRings(game);
    Shop& shop = open(game, GetParam());
    // Gives the game a known balance, so the credit can be seen in memory as well as on the
    // server.
    game.data.userData.numRings = before;
    shop.store.setFault(standins::LocalStore::kPurchase, {.copies = 2, .times = 1});
    shop.buy(kRing);
    shop.store.confirm(true);
    wait(1s);
    // Must be read before serverRings(), which clears this value and loads it again from the
    // server.
    EXPECT_EQ(game.data.userData.numRings, before + 1);
    EXPECT_EQ(serverRings(game), before + 1);
    shop.buy(kCoins);
    // Set after the buy call and still in time, since the copies are made when the confirmed
    // purchase is delivered.
    shop.store.setFault(standins::LocalStore::kPurchase, {.copies = 3, .times = 1});
    shop.store.confirm(true);
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 5500);
    // One for each of the two purchases, although five deliveries were made: 2 + 3.
    EXPECT_EQ(shop.completed, 2);
}

TEST_P(BothStores, VipWhoseRingFailsIsVipWithoutItsCoinsUntilTheNextStart) {
    CloudGame& game = newPlayer(GetParam());
    const int before = serverRings(game);
    Shop& first = open(game, GetParam());
    game.http.setFault(CloudGame::path("add_rings"), {.fail = true});
    first.buy(kVip);
    first.store.confirm(true);
    wait(2s);
    // VIP is given and saved before the ring is credited, while the coins come after it. A failed
    // ring therefore leaves the player VIP with the starting 500 coins.
    EXPECT_TRUE(game.data.userData.isVIP);
    EXPECT_EQ(*game.first("user")["isVIP"].integer(), 1);
    EXPECT_EQ(game.data.userData.money, 500);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(first.completed, 0);

    game.http.clearFaults();
    restart(game, GetParam());
    wait(1s);
    // 500 + 500: the next start credits the ring first and then pays the coins that were held
    // back.
    EXPECT_EQ(game.data.userData.money, 1000);
    EXPECT_EQ(serverRings(game), before + 1);
    restart(game, GetParam());
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 1000) << "the 500 coins are paid once";
}

TEST_F(StoreTest, VipWithTheBalanceNotLoadedEndsGrantedAndLeavesItAbsent) {
    CloudGame& game = newPlayer(Store::Apple);
    Shop& shop = open(game, Store::Apple);
    // An absent balance means not loaded, which is different from zero rings.
    game.data.userData.numRings.reset();
    shop.buy(kVip);
    shop.store.confirm(true);
    wait(1s);
    EXPECT_EQ(shop.completed, 1);
    EXPECT_EQ(game.data.userData.money, 1000);
    // Adding the ring to an unknown balance would invent a number, so the value stays absent until
    // the server is asked.
    EXPECT_FALSE(game.data.userData.numRings.has_value());
}

TEST_F(StoreTest, AParentalLockForbidsTheAppleStorePurchase) {
    CloudGame& game = newPlayer(Store::Apple);
    Shop& shop = open(game, Store::Apple);
    shop.store.parentalLock = true;
    shop.buy(kCoins);
    // The lock is met inside the buy call: no confirmation opens and the failure is reported with
    // no step run.
    EXPECT_FALSE(shop.store.confirmationShown());
    EXPECT_FALSE(shop.dialogs.busy);
    EXPECT_EQ(shop.failed, 1);
    EXPECT_EQ(shop.dialogs.alerts.back(), "Forbidden: This device has a parental lock for purchases");
}

TEST_F(StoreTest, OnGoogleAnOwnedProductFailsFirstThenItsOpenPurchaseIsGranted) {
    CloudGame& game = newPlayer(Store::Google);
    Shop& first = open(game, Store::Google);
    first.buy(kCoins);
    // Left undelivered on purpose, so that the product still counts as owned at the next start.
    first.store.confirm(true);
    // The next start's delivery is lost, so the purchase is still open when the player buys again.
    restart(game, Store::Google, [](standins::LocalStore& store) {
        // Set through `prepare`, because the manager's start already asks for open purchases and a
        // fault set later would miss it.
        store.setFault(standins::LocalStore::kRedelivery, {.silent = true, .times = 1});
    });
    wait(1s);
    EXPECT_EQ(game.data.userData.money, 500);
    current->buy(kCoins);
    wait(1s);
    // An owned product is not offered for sale again, so there is nothing to confirm.
    EXPECT_FALSE(current->store.confirmationShown());
    EXPECT_EQ(current->failed, 1);
    EXPECT_EQ(current->completed, 1) << "the failure first, the grant after";
    // One pack and not two: 500 + 5000, where a second sale would give 10500.
    EXPECT_EQ(game.data.userData.money, 5500);
    EXPECT_TRUE(current->store.openPurchases().empty());
}

TEST_F(StoreTest, PricesComeFromTheFirstAnswerThatListsAny) {
    CloudGame& game = newPlayer(Store::Apple);
    Shop& shop = open(game, Store::Apple);
    // Three answers fail and the manager goes on asking. After 1 s it has no prices, and after 3 s
    // the first good answer has brought them.
    shop.store.setFault(standins::LocalStore::kProducts, {.fail = true, .times = 3});
    wait(1s);
    EXPECT_FALSE(shop.manager->ProductsDelegate->pricesLoaded()) << "an empty answer changes nothing";
    wait(2s);
    EXPECT_TRUE(shop.manager->ProductsDelegate->pricesLoaded());
    const StoreProduct* coins = shop.manager->getProductInfo(kCoins);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->priceString, "$4.99");
    EXPECT_EQ(coins->onPurchase.amount, 5000);
    // An identifier that the store does not list gives null, so callers have to check before they
    // read a price.
    EXPECT_EQ(shop.manager->getProductInfo("zibu.inapps.unknown"), nullptr);
}

TEST_F(StoreTest, TheSimulatorGrantsAtOnceAndLogsItsState) {
    CloudGame& game = newPlayer(Store::Apple);
    game.app.isSimulator = true;
    // Set after newPlayer(), which writes the platform itself, and before open(), which builds the
    // manager.
    game.app.platform = "none";
    Shop& shop = open(game, Store::Apple);
    game.takeRequests();
    shop.buy(kCoins);
    EXPECT_FALSE(shop.store.confirmationShown());
    // A tenth of a second is enough, as no store confirmation stands between the call and the
    // grant.
    wait(100ms);
    EXPECT_EQ(shop.completed, 1);
    EXPECT_EQ(game.data.userData.money, 5500);
    EXPECT_EQ(countRequests(game, "save_transaction"), 1);
}

} // namespace
} // namespace game::testing
