/*
 * Checks the table of minigame challenges and the rule that judges a run against one of its rows.
 * Rows come from Challenges::forGame by game number, games being counted from 1, and the tests
 * index the result from 0, so the row numbered 2 is at [1]. Events are added one by one to a
 * ChallengeProgress, and Challenges::check compares its counters with the row's requirements to
 * answer open, complete or failed. The last test takes each row's textKey through the language
 * tables, so a changed target or key needs its sentences changed in all three languages as well.
 */
#include "game/minigames/Challenges.h"

#include "game/data/ProgressFixture.h"
#include "game/data/UserText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

namespace game::testing {
namespace {

using enum ChallengeCounter;

TEST(Challenges, EveryGameHasItsRowsNumberedInOrderWithOnePositiveTarget) {
    // One entry per game, read at game - 1. The four sizes add up to the total below, 15 + 14 + 16
    // + 15 = 60, so a new row changes both, and a fifth game needs a fifth entry before the loop
    // reaches it.
    const std::array<std::size_t, 4> expected{15, 14, 16, 15};
    EXPECT_EQ(Challenges::total(), 60);
    // The numbers just outside 1 to 4 give an empty list rather than an error.
    EXPECT_TRUE(Challenges::forGame(0).empty());
    EXPECT_TRUE(Challenges::forGame(5).empty());
    for (int game = 1; game <= Challenges::kGames; ++game) {
        const auto rows = Challenges::forGame(game);
        ASSERT_EQ(rows.size(), expected[std::size_t(game - 1)]) << game;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            // Numbers without gaps are what let a row be found at number - 1, as the tests below
            // do.
            EXPECT_EQ(row.number, int(i) + 1);
            int positive = 0;
            int zero = 0;
            // A positive target is a count to reach and a zero forbids its counter, so a row has
            // one goal and at most one prohibition.
            for (const auto& [counter, target] : row.requirements())
                (target > 0 ? positive : zero) += 1;
            EXPECT_EQ(positive, 1) << row.textKey;
            EXPECT_LE(zero, 1) << row.textKey;
            EXPECT_EQ(row.reward(), row.difficulty == Difficulty::easy ? 20 : 50);
        }
    }
}

TEST(Challenges, RowsKeepTheirExactTargets) {
    struct Case {
        int game;
        int number;
        Difficulty difficulty;
        std::vector<std::pair<ChallengeCounter, int>> requirements;
        std::string_view key;
    };
    const std::vector<Case> cases{
        {1, 2, Difficulty::easy, {{smallBrick, 10}, {coin, 0}}, "tenBricksNoCoins"},
        {1, 10, Difficulty::hard, {{enemy1, 0}, {coin, 20}}, "twentyCoinsNoBirds"},
        {1, 15, Difficulty::hard, {{coin, 50}}, "fiftyCoins"},
        {2, 2, Difficulty::easy, {{smallBrick, 0}, {coin, 10}}, "tenCoinsNoBubbles"},
        {2, 13, Difficulty::hard, {{enemy3, 5}}, "fiveRocketWithPowerUp"},
        {3, 2, Difficulty::easy, {{enemy2, 2}, {enemy3, 0}}, "awakeTwoWithoutDestroying"},
        {3, 11, Difficulty::hard, {{combo, 15}}, "15combos"},
        {3, 13, Difficulty::hard, {{coin, 30}, {bigBrick, 0}}, "thirtyCoinsNoBigBricks"},
        {3, 16, Difficulty::hard, {{enemy1, 100}}, "aHundredHitsDragon"},
        {4, 8, Difficulty::easy, {{smallBrick, 30}, {enemy1, 0}}, "clng_minigame4_ball30_mine0"},
        {4, 15, Difficulty::hard, {{smallBrick, 30}, {coin, 0}}, "clng_minigame4_ball30_coin0"},
    };
    for (const auto& [game, number, difficulty, requirements, key] : cases) {
        // The index is number - 1: row 15 of game 1 is at 14, the last of its fifteen.
        const auto& row = Challenges::forGame(game)[std::size_t(number - 1)];
        EXPECT_EQ(row.difficulty, difficulty) << key;
        EXPECT_EQ(row.textKey, key);
        std::vector<std::pair<ChallengeCounter, int>> found;
        for (const auto& [counter, target] : row.requirements())
            found.emplace_back(counter, target);
        // Vectors compare in order, so the requirements must come out in the sequence written
        // above: for row 13 of game 3, coin before bigBrick.
        EXPECT_EQ(found, requirements) << key;
    }
}

// Adds the events in order and checks after each, stopping at the first answer that is not open,
// so later events cannot change it. With no events the answer is open.
ChallengeState play(const ChallengeRow& row, std::initializer_list<ChallengeCounter> events) {
    ChallengeProgress progress;
    ChallengeState state = ChallengeState::open;
    for (const auto event : events) {
        progress.addEvent(event);
        state = Challenges::check(row, progress);
        if (state != ChallengeState::open)
            break;
    }
    return state;
}

TEST(Challenges, TargetsMatchExactlyAndForbiddenEventsFail) {
    const auto& tenBricksNoCoins = Challenges::forGame(1)[1];
    std::vector<ChallengeCounter> tenBricks(10, smallBrick);
    ChallengeProgress progress;
    for (const auto brick : tenBricks) {
        // Checked before each brick is added, so it sees 0 to 9 bricks, all short of ten; the
        // check after the loop sees exactly 10.
        EXPECT_EQ(Challenges::check(tenBricksNoCoins, progress), ChallengeState::open);
        progress.addEvent(brick);
    }
    EXPECT_EQ(Challenges::check(tenBricksNoCoins, progress), ChallengeState::complete);
    EXPECT_EQ(play(tenBricksNoCoins, {smallBrick, coin}), ChallengeState::failed);

    // Thirty coins with no stone broken, or a stone first.
    const auto& thirtyCoinsNoStones = Challenges::forGame(3)[12];
    ChallengeProgress coins;
    // A diamond is worth five coins, so five diamonds and five coins make 5 * 5 + 5 = 30.
    for (int i = 0; i < 5; ++i)
        coins.addEvent(diamond);
    for (int i = 0; i < 5; ++i)
        coins.addEvent(coin);
    EXPECT_EQ(coins[coin], 30);
    EXPECT_EQ(Challenges::check(thirtyCoinsNoStones, coins), ChallengeState::complete);
    // After the coin the row is still open at 1 of 30; the first big brick breaks the zero target
    // and fails it at once.
    EXPECT_EQ(play(thirtyCoinsNoStones, {coin, bigBrick}), ChallengeState::failed);

    // A diamond jumps the coins from 17 to 22: twenty can no longer be met, and nothing fails either.
    const auto& twentyCoins = Challenges::forGame(1)[8];
    ChallengeProgress jumped;
    for (int i = 0; i < 17; ++i)
        jumped.addEvent(coin);
    jumped.addEvent(diamond);
    EXPECT_EQ(jumped[coin], 22);
    // One diamond raises two counters, its own by 1 and the coins by 5.
    EXPECT_EQ(jumped[diamond], 1);
    EXPECT_EQ(Challenges::check(twentyCoins, jumped), ChallengeState::open);
}

TEST(Challenges, CountersHaveTheirGameNames) {
    std::set<std::string_view> names;
    // The set drops duplicates, so two counters sharing a name would leave fewer than nine and
    // fail the comparison.
    for (int i = 0; i < kChallengeCounters; ++i)
        names.insert(counterName(ChallengeCounter(i)));
    EXPECT_EQ(names, (std::set<std::string_view>{"enemy1", "enemy2", "enemy3", "coin", "combo", "smallBrick",
                                                 "bigBrick", "diamond", "powerup"}));
}

using ChallengeTexts = ProgressFixture;

// Every sentence exists in the three languages and names its row's positive target, so that the
// wording and the table cannot drift apart; a coin target says it must be met exactly.
TEST_F(ChallengeTexts, EverySentenceNamesItsTargetInEveryLanguage) {
    open();
    LanguageManager languages("en");
    languages.init(*database);
    const std::array<std::pair<const char*, const char*>, 3> exactly{
        {{"en", "exactly"}, {"es", "exactamente"}, {"br", "exatamente"}}};
    for (const auto& [code, exact] : exactly) {
        // The order of the table must be the order in which switchLanguage moves on at the end of
        // each pass; a mismatch stops the test here instead of checking sentences against the
        // wrong word.
        ASSERT_EQ(languages.userLang(), code);
        language = code;
        std::vector<std::string> missing;
        // The callback gathers the keys that have no text, so one failure can list them all for a
        // language.
        UserText texts(*database, languages, [&](std::string_view key) { missing.emplace_back(key); });
        for (int game = 1; game <= Challenges::kGames; ++game)
            for (const auto& row : Challenges::forGame(game)) {
                const auto sentence = texts.translate(std::string(row.textKey));
                for (const auto& [counter, target] : row.requirements()) {
                    // A forbidden counter has no number to look for in the sentence.
                    if (target == 0)
                        continue;
                    EXPECT_NE(sentence.find(std::to_string(target)), std::string::npos)
                        << code << " " << row.textKey << ": " << sentence;
                    if (counter == coin) {
                        EXPECT_NE(sentence.find(exact), std::string::npos) << code << " " << sentence;
                    }
                }
            }
        // The results are dropped: translating is enough to report a missing key through the
        // callback.
        for (const char* key :
             {"MinigamesOverlayTitle", "HowToPlayButton", "HowToPlayTitle", "HowToPlayTextGame1",
              "HowToPlayTextGame2", "HowToPlayTextGame3", "HowToPlayTextGame4"})
            texts.translate(key);
        EXPECT_TRUE(missing.empty()) << code << ": " << fmt::format("{}", fmt::join(missing, ", "));
        languages.switchLanguage();
    }
}

} // namespace
} // namespace game::testing
