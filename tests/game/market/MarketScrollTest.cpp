/*
 * Plays finger scripts on market pages and checks where the page comes to rest. A page's y is 0 at
 * its top and falls to the negative maxScroll at its end. Positions are read while the finger is
 * down, just after it lifts, and once the spring or the coasting has had time to finish.
 */
#include "game/market/MarketFixture.h"
#include "game/market/MarketPopup.h"

namespace game::testing {
namespace {

struct MarketScrollTest : MarketTest {
    /// A finger put down in the middle of the viewport, moved by `moves` (each one step apart), lifted.
    void drag(const MarketPopup& market, std::vector<float> moves, bool lift = true) {
        auto at = market.itemContainer->toStage({0, 0});
        std::string script = fmt::format("press {} {}\nwait 17\n", at.x, at.y);
        for (float move : moves) {
            at.y += move;
            script += fmt::format("move {} {}\nwait 17\n", at.x, at.y);
        }
        // With lift false the finger stays down, and the caller has to play the release itself.
        if (lift)
            script += "release\n";
        journey->play(script);
    }
};

TEST_F(MarketScrollTest, AShortPageSpringsBackAndALongOneCoastsWithinItsEnds) {
    auto& food = open<MarketPopup>(popups::showFoodMarket);
    drag(food, {-40, -40, -40});
    wait(700);
    EXPECT_EQ(food.shownPage()->y, 0);
    food.popupEnded();
    wait(600);

    auto& potions = open<MarketPopup>(popups::showPotionsMarket);
    auto& page = *potions.shownPage();
    drag(potions, {-30, -30, -30});
    const float released = page.y;
    // Between its ends the page follows the finger one to one: 3 * -30 = -90.
    EXPECT_EQ(released, -90);
    wait(100);
    EXPECT_LT(page.y, released) << "a flick coasts on";
    wait(3000);
    EXPECT_FALSE(potions.coasting());
    EXPECT_LE(page.y, 0);
    EXPECT_GE(page.y, potions.maxScroll);
}

TEST_F(MarketScrollTest, BeyondAnEndThePageFollowsAFractionAndAStillReleaseStopsIt) {
    auto& potions = open<MarketPopup>(popups::showPotionsMarket);
    auto& page = *potions.shownPage();
    drag(potions, {10, 20, 20}, false);
    // Past the top, each move counts for 15 %: 10, then 3 and 3.
    EXPECT_EQ(page.y, 16);
    journey->play("release\nwait 700");
    EXPECT_EQ(page.y, 0);

    // The quick moves come first and the last one is only 1 long, so the page has next to no speed
    // when the finger lifts.
    drag(potions, {-40, -40, -1});
    wait(17);
    const float stopped = page.y;
    wait(500);
    EXPECT_EQ(page.y, stopped);
    EXPECT_FALSE(potions.coasting());
}

} // namespace
} // namespace game::testing
