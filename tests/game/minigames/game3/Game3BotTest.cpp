// A whole run of the lava cave, played to its end: a simple bot that steers clear of what it cannot shoot
// lives longer and scores more than a player who never touches the screen, and either is paid what the
// run collected when the end overlay comes.
#include "game/core/GlobalData.h"
#include "game/minigames/game3/Game3Fixture.h"

#include <algorithm>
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
    /// How far ahead of the ship, along the field, the first thing it would hit in a lane is; infinity
    /// when the lane is clear. Small bricks right in the line of fire count only when the gun cannot clear
    /// them in time, at two shots each.
    float clearance(float lane) {
        const auto& ship = game().ship();
        const float speed = std::max(30.f, -game().runner().gameVelocity);
        float nearest = std::numeric_limits<float>::infinity();
        std::vector<float> inLine;
        for (auto* object : inPlay()) {
            if (!object->isObstacle() || !object->body.isActive())
                continue;
            const float ahead = object->y - ship.y;
            if (ahead < -50 || ahead > 320)
                continue;
            const float half = object->kind() == BigBrick::kName ? 32
                               : object->kind() == Dragon::kName ? 70
                                                                 : 16;
            const float across = std::abs(object->x - lane);
            // A fly is left asleep: once awake it chases the ship faster than five shots can stop it.
            const bool shootable = object->kind() == SmallBrick::kName;
            if (shootable && across < half + 4 && ahead > 0)
                inLine.push_back(ahead);
            else if (across < half + Ship::kRadius + 6)
                nearest = std::min(nearest, ahead);
        }
        std::sort(inLine.begin(), inLine.end());
        constexpr float kSecondsABrick = 0.7f;
        for (std::size_t k = 0; k < inLine.size(); ++k)
            if (inLine[k] < speed * kSecondsABrick * float(k + 1) + 50)
                nearest = std::min(nearest, inLine[k]);
        return nearest;
    }

    /// One decision: the lane with the most room ahead, counting the lanes the ship crosses on its way
    /// there; the nearest of the best.
    float chooseLane() {
        const float now = game().ship().x;
        std::vector<std::pair<float, float>> lanes;
        for (float lane = -150; lane <= 150; lane += 10)
            lanes.push_back({lane, std::min(clearance(lane), 400.f)});
        float best = now;
        float bestRoom = -1;
        for (const auto& [lane, room] : lanes) {
            // Only what is about to pass beside the ship stops it from crossing a lane.
            constexpr float kBeside = 70;
            float way = room;
            for (const auto& [crossed, crossedRoom] : lanes)
                if ((crossed - now) * (crossed - lane) <= 0 && crossedRoom < kBeside)
                    way = std::min(way, crossedRoom);
            const bool better =
                way > bestRoom + 1 || (way >= bestRoom - 1 && std::abs(lane - now) < std::abs(best - now));
            if (better) {
                best = lane;
                bestRoom = way;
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
}

} // namespace
} // namespace game::testing
