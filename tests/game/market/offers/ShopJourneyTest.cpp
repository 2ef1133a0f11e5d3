// The shop windows and the offers in the whole game: each request opens its window over whatever shows,
// and the coin shop lists its packs even before the store has answered.
#include "game/gui/popups/PopupManager.h"
#include "game/market/offers/BuyCoinsPopup.h"
#include "game/market/offers/BuyRingPopup.h"
#include "game/market/offers/NotEnoughEnergyPopup.h"
#include "game/market/offers/NotEnoughMoneyPopup.h"
#include "game/market/offers/VipPopup.h"
#include "game/services/StatsController.h"
#include "journeys/Journey.h"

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
    EXPECT_EQ(game::BuyCoinsPopup::rows(*coins).size(), 5u);
    EXPECT_EQ(game::BuyCoinsPopup::rows(*coins)[1]->priceGroup->priceLabel.text(), "$4.99");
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

} // namespace
} // namespace journeys
