// The lava cave's table of stretches, read as data: the given stretches come first, any two in a row fit
// the pools (with every stone's prize and every gem row counted at its worst), every stretch leaves the
// ship a way past its metal, and together they hold enough for each of the game's challenges.
#include "game/minigames/game3/Game3Levels.h"

#include "game/minigames/Challenges.h"
#include "game/minigames/runner/RunnerTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace game::testing {
namespace {

using namespace game3;

/// What a stretch may take from each pool, by kind and colour.
std::map<std::string, int> demand(const Level& level) {
    std::map<std::string, int> wants;
    for (const auto& row : level) {
        if (row.kind == "special") {
            ++wants["powerup"];
            ++wants["diamond"];
        } else {
            ++wants[row.kind + row.color];
        }
        // A stone's prize may be a fly, a coin, a power-up or a diamond.
        if (row.kind == "bigBrick")
            for (const char* prize : {"smallEnemy", "coin", "powerup", "diamond"})
                ++wants[prize];
    }
    return wants;
}

std::map<std::string, int> poolSizes() {
    std::map<std::string, int> sizes;
    for (const auto& pool : game3Rules().pools) {
        if (pool.colors.empty())
            sizes[pool.kind] = pool.count;
        for (const auto& colour : pool.colors)
            sizes[pool.kind + colour] = pool.count;
    }
    return sizes;
}

int count(const Level& level, const std::string& kind) {
    return int(
        std::count_if(level.begin(), level.end(), [&](const LevelRow& row) { return row.kind == kind; }));
}

TEST(Game3LevelsTest, ThereAreAtLeastTwelveStretchesAndTheGivenOnesComeFirst) {
    const auto levels = game3Levels();
    ASSERT_GE(levels.size(), 12u);
    EXPECT_EQ(levels[0].size(), 28u);
    EXPECT_EQ(levels[1].size(), 35u);
    EXPECT_EQ(count(levels[0], "bigBrick"), 1);
    EXPECT_EQ(count(levels[1], "solidBrick"), 9);
    for (const auto& level : levels)
        for (const auto& row : level) {
            EXPECT_LE(std::abs(row.x), 140.f) << row.kind;
            EXPECT_GE(row.y, 50.f) << row.kind;
            EXPECT_LE(row.y, 625.f) << row.kind;
            EXPECT_EQ(row.group.has_value(), row.kind == "smallBrick") << "only small bricks have groups";
            EXPECT_EQ(row.color.empty(), row.kind != "smallBrick");
        }
}

TEST(Game3LevelsTest, AnyTwoStretchesInARowFitThePools) {
    const auto levels = game3Levels();
    const auto sizes = poolSizes();
    for (std::size_t a = 0; a < levels.size(); ++a)
        for (std::size_t b = 0; b < levels.size(); ++b) {
            if (a == b)
                continue;
            auto wants = demand(levels[a]);
            for (const auto& [kind, n] : demand(levels[b]))
                wants[kind] += n;
            for (const auto& [kind, n] : wants) {
                ASSERT_TRUE(sizes.contains(kind)) << kind;
                EXPECT_LE(n, sizes.at(kind)) << kind << " in stretches " << a + 1 << " and " << b + 1;
            }
        }
}

TEST(Game3LevelsTest, EveryStretchLeavesTheShipAWayPastItsMetalBricks) {
    // The ship's centre may go from -156 to 156 across; a metal brick (32 wide) closes the band its
    // radius of 24 cannot pass. Stones, bricks and creatures can be shot or waited out.
    constexpr float kShip = 24;
    constexpr float kHalfBrick = 16;
    const auto levels = game3Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (const auto& wall : levels[i]) {
            if (wall.kind != "solidBrick")
                continue;
            std::vector<std::pair<float, float>> closed;
            for (const auto& row : levels[i])
                if (row.kind == "solidBrick" && std::abs(row.y - wall.y) < kHalfBrick * 2 + kShip * 2)
                    closed.push_back({row.x - kHalfBrick - kShip, row.x + kHalfBrick + kShip});
            std::sort(closed.begin(), closed.end());
            float open = -156;
            bool through = false;
            for (const auto& [from, to] : closed) {
                if (from > open + 1) {
                    through = true;
                    break;
                }
                open = std::max(open, to);
            }
            EXPECT_TRUE(through || open < 156) << "stretch " << i + 1 << " is closed at y " << wall.y;
        }
    }
}

TEST(Game3LevelsTest, OneRunThroughTheStretchesHoldsEnoughForEveryChallenge) {
    std::map<ChallengeCounter, int> supply;
    for (const auto& level : game3Levels()) {
        std::map<int, bool> groups;
        for (const auto& row : level)
            if (row.group)
                groups[*row.group] = true;
        const int stones = count(level, "bigBrick");
        const int gems = count(level, "special") + stones;
        supply[ChallengeCounter::smallBrick] += count(level, "smallBrick");
        supply[ChallengeCounter::combo] += int(groups.size());
        supply[ChallengeCounter::bigBrick] += stones;
        supply[ChallengeCounter::coin] += count(level, "coin");
        supply[ChallengeCounter::diamond] += gems;
        supply[ChallengeCounter::powerup] += gems;
        // A dragon stays on the field for many shots; ten each is a careful guess.
        supply[ChallengeCounter::enemy1] += 10 * count(level, "bigEnemy");
        supply[ChallengeCounter::enemy2] += count(level, "smallEnemy");
        supply[ChallengeCounter::enemy3] += count(level, "smallEnemy");
    }
    for (const auto& row : Challenges::forGame(3)) {
        for (const auto& need : row.requirements()) {
            if (need.target > 0) {
                EXPECT_GE(supply[need.counter], need.target) << row.textKey;
            }
        }
    }
}

} // namespace
} // namespace game::testing
