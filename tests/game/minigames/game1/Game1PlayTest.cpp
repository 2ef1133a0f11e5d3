// Minigame 1 played on virtual time: a finger that follows the ball keeps a run going, an idle one loses,
// and the float throws the ball back from the contact itself.
#include "game/minigames/game1/Game1Fixture.h"

#include <cmath>

namespace game::testing {
namespace {

using namespace game1;

TEST_F(Game1Test, ABotThatFollowsTheBallPlaysAMinuteAndReachesTheHighestBricks) {
    auto& field = enterGame();
    EXPECT_EQ(field.ballCount(), 1) << "a ball hangs at the centre while the tap waits";
    tapToPlay();
    press(160, 240);
    float highest = -1000;
    int frames = 0;
    for (; frames < 60 * 60 && !field.gameOver; ++frames) {
        // The lowest ball afloat is the one to catch.
        Game1Ball* lowest = nullptr;
        for (int i = 0; i < field.ballCount(); ++i)
            if (auto* b = ball(i); b && !b->isHitten && (!lowest || b->x < lowest->x))
                lowest = b;
        if (lowest) {
            move(160, 240 + lowest->y);
            highest = std::max(highest, lowest->x);
        }
        waitMs(17);
    }
    EXPECT_FALSE(field.gameOver) << "lost after " << frames << " frames";
    EXPECT_GE(field.secondsPlaying, 59);
    // Touching a brick on the top row (x 120) takes a ball centre within 32 of it.
    EXPECT_GE(highest, 88);
    EXPECT_GT(bar().points(), 100);
    EXPECT_GE(field.runner().levelCount, 3);
}

TEST_F(Game1Test, AnIdlePlayerLosesAndTheEndComesOnceTheSplashHasSettled) {
    auto& field = enterGame();
    tapToPlay();
    int frames = 0;
    while (!field.gameOver && frames < 60 * 30) {
        waitMs(17);
        ++frames;
    }
    ASSERT_TRUE(field.gameOver);
    EXPECT_FALSE(endShown());
    EXPECT_TRUE(bar().challengeFailed() || bar().challengeComplete());
    waitMs(1900);
    EXPECT_FALSE(endShown()) << "the splash is still under way";
    waitMs(400);
    EXPECT_TRUE(endShown());
    EXPECT_TRUE(field.isGamePaused);
    EXPECT_EQ(field.ballCount(), 0);
}

} // namespace
} // namespace game::testing
