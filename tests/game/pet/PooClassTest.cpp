/*
 * Follows poos from their making through a tap or a clean-up to their reloading. A poo's place
 * lives on as a flag in the user's stats, from which a later load rebuilds it. The tests therefore
 * compare three things: the live poos, the flags in memory and the stored ones.
 */
#include "PetFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct PooTest : PetFixture {
    PooTest() { poo.createView(scene().view()); }
    // Places count from 1 while the offsets and the flags count from 0, hence the minus one here
    // and in the flag checks.
    engine::Point spot(int place) const {
        const auto offset = PooClass::kSpotOffsets[place - 1];
        return {screen.middleX + offset.x, screen.middleY + offset.y};
    }
};

TEST_F(PooTest, ATappedPooPaysFourCoinsOnceAndLeavesWithItsDust) {
    Poo* made = poo.newPoo();
    ASSERT_NE(made, nullptr);
    const int place = made->pos;
    EXPECT_TRUE(storedStats().poo[place - 1]);
    EXPECT_EQ(audio.times("poo"), 1);
    world.wait(600ms);

    const engine::Point at = spot(place);
    world.tap({at.x, at.y - 24});
    // Lands while the dust still plays; the total of 4 coins shows that it pays nothing.
    world.tap({at.x, at.y - 24});
    EXPECT_EQ(scene().coins, 4);
    EXPECT_EQ(scene().coinsFrom.y, at.y - 50);
    EXPECT_EQ(audio.times("pootap"), 1);
    EXPECT_TRUE(data.userStats.poo[place - 1]) << "the flag goes when the dust ends";
    EXPECT_EQ(count("MissionEvent:cleanPoo"), 0);
    world.wait(400ms);
    EXPECT_FALSE(data.userStats.poo[place - 1]);
    EXPECT_FALSE(storedStats().poo[place - 1]);
    EXPECT_EQ(count("MissionEvent:cleanPoo"), 1);
    EXPECT_TRUE(poo.poos().empty());
    world.tap({at.x, at.y - 24});
    EXPECT_EQ(scene().coins, 4);
}

// The first place is taken as it comes and the rest must follow in ascending order: a first of 3
// expects 3, 1, 2, 4.
TEST_F(PooTest, PoosTakeTheLowestFreeSpotAndNoFifthComes) {
    const int first = poo.newPoo()->pos;
    std::vector<int> places{first};
    for (int i = 0; i < 3; ++i)
        places.push_back(poo.newPoo()->pos);
    std::vector<int> expected{first};
    for (int place = 1; place <= 4; ++place)
        if (place != first)
            expected.push_back(place);
    EXPECT_EQ(places, expected);
    EXPECT_EQ(poo.newPoo(), nullptr);

    // A tapped poo keeps its spot while its dust plays, and leaving the home then does not bring it back.
    world.wait(600ms);
    const engine::Point at = spot(2);
    world.tap({at.x, at.y - 24});
    // Three poos and one cloud of dust fill all four spots.
    EXPECT_EQ(poo.newPoo(), nullptr);
    poo.cleanView();
    world.steps(1);
    EXPECT_TRUE(poo.poos().empty());
    // Place 2 is index 1. Its flag is gone although the dust was cut short, so three flags remain
    // to load.
    EXPECT_FALSE(data.userStats.poo[1]);
    poo.loadPoos();
    EXPECT_EQ(poo.poos().size(), 3u);
    EXPECT_EQ(audio.times("poo"), 4) << "loaded poos come silently";
}

TEST_F(PooTest, APooAsleepTakesNoStepsAndWakesWithTheLight) {
    Poo* made = poo.newPoo(1);
    poo.sleepInstances();
    world.wait(20s);
    // Twenty seconds pass with the eye unchanged, and the same wait after waking brings it out.
    EXPECT_EQ(made->eyeGroup.alpha, 0.f);
    EXPECT_EQ(made->eye.x, 0.f);
    poo.awakeInstances();
    world.wait(20s);
    EXPECT_EQ(made->eyeGroup.alpha, 1.f);
    made->lookAt(screen.middleX, screen.middleY);
    world.wait(300ms);
    EXPECT_NEAR(made->eye.x, 6, 0.01);
    EXPECT_NEAR(made->eye.y, -3.33, 0.01);
    poo.cleanView();
    world.steps(1);
    EXPECT_TRUE(data.userStats.poo[0]) << "a cleaned poo keeps its flag";
}

} // namespace
} // namespace game::testing
