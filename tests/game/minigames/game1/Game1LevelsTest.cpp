// The level table of minigame 1: the stretches keep to the field and to the rules of their rows, and any
// two in a row fit in the pools together, so that no row of a level is ever skipped for want of a piece.
#include "game/minigames/game1/Game1Levels.h"

#include "game/minigames/runner/RunnerTables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace game {
namespace {

using namespace game1;

/// Pieces a level takes of each pool: kind, then colour ("" for kinds without colours).
using Needs = std::map<std::pair<std::string, std::string>, int>;

Needs needsOf(const Level& level) {
    Needs needs;
    for (const auto& row : level) {
        // A special is a power-up or a diamond: count it against both, as if each draw went one way.
        if (row.kind == LevelRunner::kSpecial) {
            ++needs[{"powerup", ""}];
            ++needs[{"diamond", ""}];
        } else {
            ++needs[{row.kind, row.color}];
        }
    }
    return needs;
}

TEST(Game1Levels, EveryLevelKeepsToTheFieldAndItsGroupsHoldOneColour) {
    const auto levels = game1Levels();
    ASSERT_GE(levels.size(), 12u);
    EXPECT_EQ(levels[0].size(), 31u);
    EXPECT_EQ(levels[1].size(), 23u);
    EXPECT_EQ(levels[2].size(), 21u);
    const std::set<std::string> kinds{"smallBrick", "bigBrick", "coin", "bird", "special"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        std::map<int, std::set<std::string>> colours;
        std::map<int, int> sizes;
        for (const auto& row : levels[i]) {
            EXPECT_TRUE(kinds.contains(row.kind)) << row.kind;
            EXPECT_GE(row.x, -50);
            EXPECT_LE(row.x, 120);
            EXPECT_GE(row.y, 5);
            EXPECT_LE(row.y, 460);
            if (row.kind == "smallBrick") {
                ASSERT_TRUE(row.group);
                EXPECT_FALSE(row.color.empty());
                colours[*row.group].insert(row.color);
                ++sizes[*row.group];
            } else {
                EXPECT_TRUE(row.color.empty()) << row.kind;
                EXPECT_FALSE(row.group) << row.kind;
            }
        }
        int number = 0;
        for (const auto& [group, size] : sizes) {
            EXPECT_EQ(group, ++number) << "groups are numbered from 1";
            EXPECT_EQ(colours[group].size(), 1u) << "group " << group;
            EXPECT_GE(size, 4) << "group " << group;
            EXPECT_LE(size, 6) << "group " << group;
        }
    }
}

TEST(Game1Levels, AnyTwoLevelsInARowFitInThePools) {
    std::map<std::pair<std::string, std::string>, int> pools;
    for (const auto& pool : game1Rules().pools)
        for (const auto& colour : pool.colors.empty() ? std::vector<std::string>{""} : pool.colors)
            pools[{pool.kind, colour}] = pool.count;
    const auto levels = game1Levels();
    for (std::size_t a = 0; a < levels.size(); ++a)
        for (std::size_t b = 0; b < levels.size(); ++b) {
            if (a == b)
                continue;
            Needs together = needsOf(levels[a]);
            for (const auto& [piece, count] : needsOf(levels[b]))
                together[piece] += count;
            for (const auto& [piece, count] : together) {
                ASSERT_TRUE(pools.contains(piece)) << piece.first << " " << piece.second;
                EXPECT_LE(count, pools[piece])
                    << "levels " << a + 1 << " and " << b + 1 << ": " << piece.first << " " << piece.second;
            }
        }
}

} // namespace
} // namespace game
