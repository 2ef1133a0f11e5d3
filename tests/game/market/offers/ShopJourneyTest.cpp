// The shop windows and the offers in the whole game: each request opens its window over whatever shows,
// and the coin shop lists its packs even before the store has answered.
#include "engine/device/SystemDialogs.h"
#include "game/gui/popups/PopupManager.h"
#include "game/market/offers/AfterBuyVipPopup.h"
#include "game/market/offers/BuyCoinsPopup.h"
#include "game/market/offers/BuyRingPopup.h"
#include "game/market/offers/NotEnoughEnergyPopup.h"
#include "game/market/offers/NotEnoughMoneyPopup.h"
#include "game/market/offers/VipPopup.h"
#include "game/services/StatsController.h"
#include "game/services/StoreManager.h"
#include "journeys/Journey.h"
#include "standins/store/LocalStore.h"

namespace journeys {
namespace {

TEST_F(JourneyTest, EveryShopRequestOpensItsWindowInTheGame) {
    auto journey = start();
    auto& classes = journey->game().classes();
    auto& presenter = classes.get<game::PopupManager>();
    auto showing = [&] { return presenter.actualPopup(); };
    journey->play("wait 2000");

    journey->play("send buyCoins\nwait 1000");
    auto* coins = dynamic_cast<game::GenericWindow*>(showing());
    ASSERT_NE(coins, nullptr);
    // The free video leads the five packs while the ad network has one ready.
    EXPECT_EQ(game::BuyCoinsPopup::rows(*coins).size(), 6u);
    EXPECT_EQ(game::BuyCoinsPopup::rows(*coins)[2]->priceGroup->priceLabel.text(), "$4.99");
    journey->play("send suspendPopup\nwait 1000");

    journey->play("send buyRing\nwait 1000");
    EXPECT_NE(dynamic_cast<game::BuyRingWindow*>(showing()), nullptr);
    journey->play("send suspendPopup\nwait 1000\nsend showVIP\nwait 1500");
    auto* vip = dynamic_cast<game::VipWindow*>(showing());
    ASSERT_NE(vip, nullptr);
    EXPECT_FALSE(vip->isForced);
    EXPECT_TRUE(vip->closeButton);
    journey->play("send suspendPopup\nwait 1500");

    // The services' own shortfalls.
    auto& stats = classes.get<game::StatsController>();
    auto& data = classes.get<game::GlobalData>();
    data.userStats[game::Need::Energy] = 25;
    EXPECT_FALSE(stats.checkIfEnoughEnergyToPlay());
    journey->play("wait 1000");
    EXPECT_NE(dynamic_cast<game::NotEnoughEnergyWindow*>(showing()), nullptr);
    EXPECT_FALSE(stats.checkIfEnoughMoney(-(data.userData.money + 1)));
    journey->play("wait 1000");
    EXPECT_NE(dynamic_cast<game::NotEnoughMoneyWindow*>(showing()), nullptr);
}

/// The game with the store's stand-in at its counter, answering every confirmation as told.
struct StoreJourney : JourneyTest {
    void open() {
        journey = start();
        journey->play("wait 2000");
    }
    game::PopupWindow* showing() { return journey->game().classes().get<game::PopupManager>().actualPopup(); }
    game::GlobalData& data() { return journey->game().classes().get<game::GlobalData>(); }
    /// Taps a node of a window where it shows on the stage.
    void tapOn(const engine::Node& node) {
        const auto at = node.toStage({0, 0});
        journey->play("tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + "\nwait 1500");
    }

    /// The game's own store stand-in.
    standins::LocalStore& local() { return journey->world().store(); }
    std::unique_ptr<Journey> journey;
};

TEST_F(StoreJourney, CoinsBoughtInTheShopAreThereAfterARestartAndACancelledPackPaysNothing) {
    open();
    const std::int64_t before = data().userData.money;
    journey->play("send buyCoins\nwait 1000");
    auto* shop = dynamic_cast<game::GenericWindow*>(showing());
    ASSERT_NE(shop, nullptr);
    local().autoConfirm = false;
    tapOn(*game::BuyCoinsPopup::rows(*shop)[1]); // the first pack, under the free video
    EXPECT_EQ(data().userData.money, before);
    local().autoConfirm = true;
    tapOn(*game::BuyCoinsPopup::rows(*shop)[1]); // the first pack, under the free video
    EXPECT_EQ(data().userData.money, before + 2000);
    EXPECT_EQ(showing(), shop) << "the shop stays for another pack";

    journey.reset();
    auto again = start();
    EXPECT_EQ(again->game().classes().get<game::GlobalData>().userData.money, before + 2000);
}

TEST_F(StoreJourney, VipWithoutItsRingCreditClosesTheOfferInsteadOfAskingAgain) {
    open();
    local().autoConfirm = true;
    journey->play("send showVIP\nwait 1500");
    auto* vip = dynamic_cast<game::VipWindow*>(showing());
    ASSERT_NE(vip, nullptr);
    // A pet that was never named has no account on the server, so its ring cannot be credited.
    tapOn(*vip->buyButtonGroup);
    journey->play("wait 8000");
    EXPECT_TRUE(data().userData.isVIP);
    EXPECT_EQ(dynamic_cast<game::VipWindow*>(showing()), nullptr);
    EXPECT_EQ(dynamic_cast<game::AfterBuyVipWindow*>(showing()), nullptr);
    EXPECT_GE(journey->game().classes().get<engine::SystemDialogs>().alertsShown(), 1);
    const auto texts = journey->driver().visibleTexts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const auto& text) { return text.first == "Sorry"; }))
        << journey->state();
}

TEST_F(StoreJourney, ARingBoughtForANamedPetReachesTheShopAndTheServer) {
    open();
    data().userData.zibuName = "Pip"; // named: the cloud chain makes its account and reads its rings
    journey->play("wait 8000");
    ASSERT_TRUE(data().userData.numRings);
    const int rings = *data().userData.numRings;
    local().autoConfirm = true;
    journey->play("send buyRing\nwait 1000");
    auto* shop = dynamic_cast<game::BuyRingWindow*>(showing());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->numRingsLabel->text(), std::to_string(rings));
    tapOn(*shop->buyButtonGroup);
    journey->play("wait 3000");
    EXPECT_EQ(data().userData.numRings, rings + 1);
    EXPECT_EQ(shop->numRingsLabel->text(), game::ringCountText(rings + 1));
    EXPECT_EQ(showing(), shop);
}

TEST_F(StoreJourney, VipBoughtThanksThePlayerAndLastsAfterARestart) {
    open();
    data().userData.zibuName = "Pip";
    journey->play("wait 8000");
    const std::int64_t before = data().userData.money;
    local().autoConfirm = true;
    journey->play("send showVIP\nwait 1500");
    auto* vip = dynamic_cast<game::VipWindow*>(showing());
    ASSERT_NE(vip, nullptr);
    tapOn(*vip->buyButtonGroup);
    journey->play("wait 3000");
    auto* thanks = dynamic_cast<game::AfterBuyVipWindow*>(showing());
    ASSERT_NE(thanks, nullptr);
    tapOn(*thanks->acceptButton);
    EXPECT_EQ(showing(), nullptr);

    journey.reset();
    auto again = start();
    const auto& stored = again->game().classes().get<game::GlobalData>().userData;
    EXPECT_TRUE(stored.isVIP);
    EXPECT_EQ(stored.money, before + 500);
}

} // namespace
} // namespace journeys
