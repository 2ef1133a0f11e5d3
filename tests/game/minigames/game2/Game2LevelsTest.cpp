// The submarine's levels as a table: each is well formed, two in a row never ask the pools for more than
// they hold, every pair leaves the submarine a way through its hazards, and together they give every
// challenge of the game the things it counts.
#include "game/minigames/game2/Game2Levels.h"

#include "game/minigames/runner/RunnerTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace game {
namespace {

using namespace game2;

/// Where the submarine's centre can be, across: the surface and the sea bed stop its body of 32.
constexpr float kLowest = -128;
constexpr float kHighest = 128;
constexpr float kSubmarine = 32;
/// The shield lasts 8.5 s; at the slowest scroll (30 a second) that is this far along.
constexpr float kShieldReach = 255;

/// A level's start line lies this far behind the one before: the marker, placed 250 along, brings the next
/// level once it is past the exit sensor, just beyond the left edge. The short screen is the tighter one.
float levelSpacing(float screenHeight) {
    return 250 + screenHeight / 2 + 10.5f;
}

/// How much of each pool a list of rows takes; `special` rows may take either a diamond or a shield, so
/// they are counted on their own.
std::map<std::string, int> needs(const std::vector<LevelRow>& rows) {
    std::map<std::string, int> taken;
    for (const auto& row : rows) {
        if (row.kind == LevelRunner::kAfterGroup) {
            for (const auto& [kind, count] : needs(row.hidden))
                taken[kind] += count;
            continue;
        }
        taken[row.kind == "bubble" ? "bubble " + row.color : row.kind] += 1;
    }
    return taken;
}

std::map<std::string, int> poolSizes() {
    std::map<std::string, int> sizes;
    for (const auto& pool : game2Rules().pools) {
        if (pool.colors.empty())
            sizes[pool.kind] = pool.count;
        for (const auto& colour : pool.colors)
            sizes["bubble " + colour] = pool.count;
    }
    return sizes;
}

/// The rows of a level that are still on the field when the level after the next one comes.
std::vector<LevelRow> tailAfter(const Level& level, float shift) {
    std::vector<LevelRow> tail;
    for (const auto& row : level)
        if (row.kind != LevelRunner::kAfterGroup && row.y + shift > 0)
            tail.push_back(row);
    return tail;
}

TEST(Game2Levels, EveryRowIsOfAKindThePoolsHoldWithinTheField) {
    const auto levels = game2Levels();
    ASSERT_GE(levels.size(), 12u);
    const auto pools = poolSizes();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        std::set<int> groups;
        for (const auto& row : levels[i])
            if (row.group && row.kind == "bubble")
                groups.insert(*row.group);
        for (const auto& row : levels[i]) {
            if (row.kind == LevelRunner::kAfterGroup) {
                EXPECT_EQ(std::abs(row.x), 240.f);
                EXPECT_EQ(row.y, 0.f);
                ASSERT_TRUE(row.group);
                EXPECT_TRUE(groups.count(*row.group)) << "hidden pieces on a group no bubble has";
                for (const auto& piece : row.hidden) {
                    EXPECT_TRUE(piece.kind == "coin" || piece.kind == LevelRunner::kSpecial) << piece.kind;
                    EXPECT_FALSE(piece.group);
                    EXPECT_LE(std::abs(piece.x), 110.f);
                }
                continue;
            }
            EXPECT_LE(std::abs(row.x), 110.f) << row.kind;
            EXPECT_GE(row.y, 0.f);
            EXPECT_LE(row.y, 480.f);
            EXPECT_TRUE(row.kind == LevelRunner::kSpecial ||
                        pools.count(row.kind == "bubble" ? "bubble " + row.color : row.kind))
                << row.kind << " " << row.color;
            if (row.group) {
                EXPECT_EQ(row.kind, "bubble") << "a group on anything else never clears";
            }
        }
    }
}

TEST(Game2Levels, AnyTwoInARowFitThePoolsWithWhatIsLeftOfTheOneBefore) {
    const auto levels = game2Levels();
    const auto pools = poolSizes();
    const int specials = std::min(pools.at("diamond"), pools.at("powerup"));
    // On the short screen the last rows of a level are still in play when the level after next comes.
    const float stillInPlay = -2 * levelSpacing(480) + 300 + 240 + 40;
    for (std::size_t before = 0; before < levels.size(); ++before)
        for (std::size_t a = 0; a < levels.size(); ++a)
            for (std::size_t b = 0; b < levels.size(); ++b) {
                if (a == b || a == before)
                    continue;
                std::vector<LevelRow> together = levels[a];
                together.insert(together.end(), levels[b].begin(), levels[b].end());
                const auto tail = tailAfter(levels[before], stillInPlay);
                together.insert(together.end(), tail.begin(), tail.end());
                auto taken = needs(together);
                SCOPED_TRACE(fmt::format("levels {}, {} and {}", before + 1, a + 1, b + 1));
                for (const auto& [kind, count] : taken) {
                    if (kind == LevelRunner::kSpecial)
                        continue;
                    EXPECT_LE(count + (kind == "diamond" || kind == "powerup" ? taken["special"] : 0),
                              pools.at(kind))
                        << kind;
                }
                EXPECT_LE(taken["special"], specials);
            }
}

/// A hazard as the submarine meets it: fish swim from their row down to 64 below it.
struct Hazard {
    float x, y, radius, swim;
    bool blocks(float cx, float cy) const {
        const float nearestX = std::clamp(cx, x - swim, x);
        return std::hypot(cx - nearestX, cy - y) < radius + kSubmarine + 2;
    }
};

std::vector<Hazard> hazardsOf(const Level& level, float shift) {
    std::vector<Hazard> hazards;
    for (const auto& row : level) {
        if (row.kind == "bomb")
            hazards.push_back({row.x, row.y + shift, 36, 0});
        if (row.kind == "fish")
            hazards.push_back({row.x, row.y + shift, 26, 64});
    }
    return hazards;
}

/// Whether the submarine can get through, moving across at most 0.6 as far as the sea scrolls by: even at
/// the top speed of 120 a second it rises from rest by 118 while the sea goes 180 by, and it sinks faster.
bool wayThrough(const std::vector<Hazard>& hazards, float length) {
    constexpr float kCell = 4;
    constexpr float kStep = 6.5f;
    const int cells = int((kHighest - kLowest) / kCell) + 1;
    std::vector<bool> reach(std::size_t(cells), true);
    for (float y = -100; y <= length; y += kStep) {
        std::vector<bool> next(std::size_t(cells), false);
        for (int c = 0; c < cells; ++c) {
            const bool near = reach[std::size_t(c)] || (c > 0 && reach[std::size_t(c) - 1]) ||
                              (c + 1 < cells && reach[std::size_t(c) + 1]);
            const float x = kLowest + kCell * float(c);
            next[std::size_t(c)] = near && std::none_of(hazards.begin(), hazards.end(),
                                                        [&](const Hazard& h) { return h.blocks(x, y); });
        }
        reach = next;
        if (std::find(reach.begin(), reach.end(), true) == reach.end())
            return false;
    }
    return true;
}

TEST(Game2Levels, EveryLevelAfterEveryOtherLeavesAWayPastItsBombsAndFish) {
    const auto levels = game2Levels();
    for (const float screen : {480.f, 568.f})
        for (std::size_t a = 0; a < levels.size(); ++a)
            for (std::size_t b = 0; b < levels.size(); ++b) {
                if (a == b)
                    continue;
                auto hazards = hazardsOf(levels[a], 0);
                const auto next = hazardsOf(levels[b], levelSpacing(screen));
                hazards.insert(hazards.end(), next.begin(), next.end());
                EXPECT_TRUE(wayThrough(hazards, levelSpacing(screen) + 560))
                    << "level " << a + 1 << " then " << b + 1 << " on a screen " << screen << " high";
            }
}

/// What a submarine holding one line across the field touches in a level, in the order it meets them.
struct Lane {
    int coins = 0, bubbles = 0, specials = 0, hazards = 0;
    /// Fish and bombs met within the shield's reach of a shield met before any hazard.
    int shieldedFish = 0, shieldedBombs = 0;
};

float radiusOf(const std::string& kind) {
    if (kind == "bubble")
        return 16;
    if (kind == "coin")
        return 12;
    return 30;
}

Lane laneThrough(const Level& level, float across) {
    std::vector<const LevelRow*> rows;
    for (const auto& row : level)
        if (row.kind != LevelRunner::kAfterGroup)
            rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LevelRow* a, const LevelRow* b) { return a->y < b->y; });
    Lane lane;
    std::optional<float> shieldAt;
    for (const auto* row : rows) {
        if (row->kind == "bomb" || row->kind == "fish") {
            const Hazard hazard = hazardsOf({*row}, 0).front();
            if (!hazard.blocks(across, row->y))
                continue;
            const bool shielded = shieldAt && row->y - *shieldAt <= kShieldReach;
            if (shielded)
                (row->kind == "fish" ? lane.shieldedFish : lane.shieldedBombs) += 1;
            else
                ++lane.hazards;
            continue;
        }
        if (std::abs(row->x - across) >= radiusOf(row->kind) + kSubmarine)
            continue;
        if (row->kind == "coin")
            ++lane.coins;
        if (row->kind == "bubble")
            ++lane.bubbles;
        if (row->kind == LevelRunner::kSpecial) {
            ++lane.specials;
            if (lane.hazards == 0)
                shieldAt = row->y;
        }
    }
    return lane;
}

TEST(Game2Levels, TogetherTheLevelsGiveEveryChallengeWhatItCounts) {
    const auto levels = game2Levels();
    // The best a safe lane of each level gives towards each need, added over the levels.
    std::map<std::string, int> supply;
    for (const auto& level : levels) {
        std::map<std::string, int> best;
        for (float across = kLowest; across <= kHighest; across += 2) {
            const Lane lane = laneThrough(level, across);
            if (lane.hazards > 0)
                continue;
            const auto keep = [&best](const std::string& need, int value) {
                best[need] = std::max(best[need], value);
            };
            keep("coins", lane.coins);
            keep("bubbles", lane.bubbles);
            keep("specials", lane.specials);
            keep("fish under a shield", lane.shieldedFish);
            keep("bombs under a shield", lane.shieldedBombs);
            if (lane.bubbles == 0)
                keep("coins without bubbles", lane.coins);
            if (lane.coins == 0)
                keep("bubbles without coins", lane.bubbles);
        }
        for (const auto& [need, value] : best)
            supply[need] += value;
    }
    // What the submarine's challenges ask for; a shield can meet every rocket, which come on their own.
    const std::map<std::string, int> wanted{{"bubbles", 100},
                                            {"coins without bubbles", 10},
                                            {"coins", 50},
                                            {"fish under a shield", 5},
                                            {"bombs under a shield", 5},
                                            {"specials", 4},
                                            {"bubbles without coins", 50}};
    for (const auto& [need, value] : wanted)
        EXPECT_GE(supply[need], value) << need;
}

} // namespace
} // namespace game
