// The shop windows and the offers in the whole game: each request opens its window over whatever shows,
// and the coin shop lists its packs even before the store has answered.
#include "engine/device/SystemDialogs.h"
#include "game/gui/popups/PopupManager.h"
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

TEST_F(StoreJourney, VipWithoutItsRingCreditKeepsTheOfferOpenWithItsButtonsBack) {
    open();
    local().autoConfirm = true;
    journey->play("send showVIP\nwait 1500");
    auto* vip = dynamic_cast<game::VipWindow*>(showing());
    ASSERT_NE(vip, nullptr);
    // A pet that was never named has no account on the server, so its ring cannot be credited.
    tapOn(*vip->buyButtonGroup);
    journey->play("wait 8000");
    EXPECT_TRUE(data().userData.isVIP);
    ASSERT_EQ(dynamic_cast<game::VipWindow*>(showing()), vip);
    EXPECT_TRUE(vip->buyButtonGroup->isVisible);
    EXPECT_TRUE(vip->closeButton && vip->closeButton->isVisible);
    EXPECT_GE(journey->game().classes().get<engine::SystemDialogs>().alertsShown(), 1);
    const auto texts = journey->driver().visibleTexts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const auto& text) { return text.first == "Sorry"; }))
        << journey->state();
}

} // namespace
} // namespace journeys
