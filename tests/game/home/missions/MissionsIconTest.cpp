// The missions icon on the home's lower bar, in a whole game: what it shows and how it calls for attention.
#include "game/gui/popups/PopupManager.h"
#include "game/home/missions/MissionsIconDelegate.h"
#include "journeys/Journey.h"

namespace journeys {
namespace {

using namespace game;

// Starts a whole game and asks its missions manager for an icon on the stage. The pointer is
// borrowed: it is good only while the journey's game stands.
struct MissionsIconTest : JourneyTest {
    MissionsIconTest() : journey(start()) {
        journey->play("wait 100");
        auto& missions = classes().get<MissionsManager>();
        // The cast gives null if the manager returns another kind of icon, which the first test
        // checks before using it.
        icon =
            dynamic_cast<MissionsIconDelegate*>(&missions.createIcon(classes().runtime().scenes().stage()));
        icon->setPosition(40, 100);
    }
    ClassManager& classes() { return journey->game().classes(); }
    void wait(int ms) { journey->play("wait " + std::to_string(ms)); }

    std::unique_ptr<Journey> journey;
    MissionsIconDelegate* icon = nullptr;
};

TEST_F(MissionsIconTest, AWaitingRewardRestsNineteenSecondsThenPopsAndShakesUntilTheLightGoesOff) {
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->hasMissions.isVisible);
    EXPECT_FALSE(icon->shineGroup.isVisible);

    // A single meal is enough to complete a mission, so the icon changes at once, before any time
    // passes.
    classes().sendEvent(events::MissionEvent, MissionEventParams{"anyfood", 1});
    EXPECT_TRUE(icon->completedMissions.isVisible);
    EXPECT_FALSE(icon->hasMissions.isVisible);
    EXPECT_TRUE(icon->shineGroup.isVisible);
    wait(1000);
    EXPECT_NE(icon->shine1.rotation, 0) << "the shines turn";
    // Now 18.5 seconds after the reward, still inside the rest. The next second reaches 19.5, past
    // the nineteenth, and catches the pop.
    wait(17500);
    EXPECT_FLOAT_EQ(icon->icon.xScale, 1);
    EXPECT_FLOAT_EQ(icon->icon.rotation, 0);
    wait(1000);
    EXPECT_GT(icon->icon.xScale, 1.1f) << "it pops";
    EXPECT_NE(icon->icon.rotation, 0) << "and shakes";

    // The light goes off: the icon calms down, the shines keep turning.
    icon->stopAnimation();
    wait(300);
    EXPECT_FLOAT_EQ(icon->icon.xScale, 1);
    EXPECT_FLOAT_EQ(icon->icon.rotation, 0);
    const float turned = icon->shine1.rotation;
    // Longer than the nineteen-second rest, so a cycle left running would have had time to start
    // again.
    wait(30000);
    EXPECT_FLOAT_EQ(icon->icon.xScale, 1) << "no cycle runs while the light is off";
    EXPECT_NE(icon->shine1.rotation, turned);
}

TEST_F(MissionsIconTest, ATapOpensTheBoard) {
    // The icon's own origin is turned into a stage point, since the journey's script taps in stage
    // coordinates.
    const auto at = icon->toStage({0, 0});
    journey->play("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 600");
    auto* board = classes().get<PopupManager>().actualPopup();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->name, "missionsPopup");
}

} // namespace
} // namespace journeys
