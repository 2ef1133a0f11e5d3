// A whole run of the lava cave, played to its end: a simple bot that steers clear of what it cannot shoot
// lives longer and scores more than a player who never touches the screen, and either is paid what the
// run collected when the end overlay comes.
#include "game/core/GlobalData.h"
#include "game/minigames/game3/Game3Fixture.h"

#include <limits>

namespace game::testing {
namespace {

using namespace game3;

struct RunResult {
    int seconds = 0;
    int points = 0;
    int coins = 0;
    int reward = 0;
    std::int64_t paid = 0;
    bool ended = false;
};

class Game3BotTest : public Game3Test {
protected:
    /// How far ahead of the ship, along the field, an obstacle is in a lane; infinity when the lane is clear.
    float clearance(float lane) {
        const auto& ship = game().ship();
        float nearest = std::numeric_limits<float>::infinity();
        for (auto* object : inPlay()) {
            if (!object->isObstacle() || !object->body.isActive())
                continue;
            const float ahead = object->y - ship.y;
            if (ahead < -50 || ahead > 300)
                continue;
            const float half = object->kind() == BigBrick::kName ? 32
                               : object->kind() == Dragon::kName ? 40
                                                                 : 16;
            const float across = std::abs(object->x - lane);
            // A small brick or a fly right in the line of fire is shot away before the ship gets there.
            const bool shootable = object->kind() == SmallBrick::kName || object->kind() == Fly::kName;
            if (shootable && across < half + 6 && ahead > 60)
                continue;
            if (across < half + Ship::kRadius + 6)
                nearest = std::min(nearest, ahead);
        }
        return nearest;
    }

    /// One decision: the lane across the field with the most room ahead, the nearest of the best.
    float chooseLane() {
        const float now = game().ship().x;
        float best = now;
        float bestRoom = -1;
        for (float lane = -150; lane <= 150; lane += 10) {
            const float room = std::min(clearance(lane), 400.f);
            const bool better =
                room > bestRoom + 1 || (room >= bestRoom - 1 && std::abs(lane - now) < std::abs(best - now));
            if (better) {
                best = lane;
                bestRoom = room;
            }
        }
        return best;
    }

    RunResult playRun(bool steering) {
        journey.reset();
        enterGame();
        auto& data = all().get<GlobalData>();
        const auto money = data.userData.money;
        tapToPlay();
        const auto grip = game().shipPosition();
        const auto fingerDown = onStage({grip.x, grip.y});
        if (steering)
            press(fingerDown);
        RunResult result;
        for (int ms = 0; ms < 240'000 && !endShown(); ms += 50) {
            if (steering && !game().gameOver) {
                const float lane = chooseLane();
                move({fingerDown.x + (lane - grip.x), fingerDown.y});
            }
            waitMs(50);
        }
        result.ended = endShown();
        result.seconds = game().secondsPlaying;
        result.points = bar().points();
        result.coins = bar().coins();
        result.reward = bar().getChallengeReward();
        waitMs(2500);
        result.paid = data.userData.money - money;
        return result;
    }
};

TEST_F(Game3BotTest, ASteeringBotOutlivesAndOutscoresAnIdlePlayerAndBothArePaidWhatTheyCollected) {
    const auto idle = playRun(false);
    const auto bot = playRun(true);
    for (const auto& [who, run] : {std::pair{"idle", idle}, {"bot", bot}}) {
        SCOPED_TRACE(who);
        EXPECT_TRUE(run.ended) << "the run reaches the end overlay";
        EXPECT_EQ(run.paid, run.coins + run.reward) << "coins collected and the challenge's reward, no VIP";
    }
    EXPECT_GT(bot.seconds, idle.seconds);
    EXPECT_GT(bot.points, idle.points);
    fmt::print("idle {} s {} points {} coins; bot {} s {} points {} coins\n", idle.seconds, idle.points,
               idle.coins, bot.seconds, bot.points, bot.coins);
}

} // namespace
} // namespace game::testing
