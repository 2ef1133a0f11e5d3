/*
 * Releases single pieces onto small drawn boards and checks what pops, what it scores and in what
 * order the pops follow. Drawing a board only places pieces; matches are resolved when a drop lets
 * its piece go, so even a board drawn with a finished line stays put until then. The table
 * compares the board, points and combos after one drop, and the tests after it read the event list
 * for timing or look at keys and chests. Reading the events empties the list, so each case works
 * on a fixture of its own.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

namespace game::game4 {
namespace {

// One drop and its outcome. The rows of `after` must be written seven characters wide, with empty
// rows at the bottom left out, as picture() gives them; an empty list stands for an empty board.
struct MatchCase {
    const char* name;
    std::vector<std::string> before;
    char dropped;
    int column;
    std::vector<std::string> after;
    int points;
    int combos;
};

class MatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTable, ReleasedPieceResolvesAsTheRulesSay) {
    const auto& c = GetParam();
    BoardFixture f;
    f.setup(c.before);
    // The piece is first placed under its column, then taken and released by two taps, so the
    // column needs a free row.
    f.drop(c.dropped, c.column);
    EXPECT_EQ(f.picture(), c.after);
    EXPECT_EQ(f.points, c.points);
    // A counter that was never raised reads as 0 here, so cases without a combo need no special
    // handling.
    EXPECT_EQ(f.counters[ChallengeCounter::combo], c.combos);
    EXPECT_EQ(f.rules.held(), -1);
}

// A popped ball gives 5 points, an exploded mine 10, and a combo 25 on top. TwoLeftOneRight pops
// four balls: 20 + 25 = 45. TwoBesideTwoAbove pops five: 25 + 25 = 50. ChainToAConnectedBall also
// pops four, but one is in no line, so it is no combo and gives 20.
INSTANTIATE_TEST_SUITE_P(
    Boards, MatchTable,
    ::testing::Values(
        MatchCase{"UnderTwoOfItsColour", {"...b...", "...b..."}, 'b', 4, {}, 15, 0},
        MatchCase{"UnderOneOfItsColour", {"...b..."}, 'b', 4, {"...b...", "...b..."}, 0, 0},
        MatchCase{
            "UnderAnotherColour", {"...b...", "...g..."}, 'b', 4, {"...b...", "...g...", "...b..."}, 0, 0},
        MatchCase{"BetweenLeftAndRight", {"b.b...."}, 'b', 2, {}, 15, 0},
        MatchCase{"GapOnTheLeft", {"b.b...."}, 'b', 4, {"b.bb..."}, 0, 0},
        MatchCase{"TwoLeftOneRightIsACombo", {"bb.b..."}, 'b', 3, {}, 45, 1},
        MatchCase{"TwoBesideTwoAboveIsACombo",
                  {"gbg....", "gbg....", "b.b...."},
                  'b',
                  2,
                  {"g.g....", "g.g...."},
                  50,
                  1},
        // The pop spreads to a blue in no line, and the pink below it rises into the gap.
        MatchCase{"ChainToAConnectedBall", {"bb.....", "b......", "p......"}, 'b', 3, {"p......"}, 20, 0},
        MatchCase{"MineBesideTheLineExplodes", {"mbb...."}, 'b', 4, {}, 25, 0},
        MatchCase{"MineChainsToMines", {"mbb....", "m......"}, 'b', 4, {}, 35, 0},
        MatchCase{"MineBesideTwoPoppingBallsExplodesOnce", {"bmb....", "b.b...."}, 'b', 2, {}, 35, 0},
        MatchCase{"MineApartStays", {"m..bb.m"}, 'b', 3, {"m.....m"}, 15, 0},
        MatchCase{"CoinBesideTheLineStays", {"cbb...."}, 'b', 4, {"c......"}, 15, 0},
        MatchCase{"ChestIsNoMatchForABall", {"...C..."}, 'b', 4, {"...C...", "...b..."}, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BoardMatches, PopsRippleOutwardsOneStepPerCell) {
    BoardFixture f;
    f.setup({"...b...", "...b..."});
    const int released = f.drop('b', 4);
    std::map<int, std::chrono::milliseconds> delays;
    // All three balls are in column 4, so the row alone tells them apart. The released one in row
    // 3 pops at once, and each step up adds 100 ms.
    for (const auto& e : f.rules.takeEvents())
        if (e.type == BoardEvent::Type::pop)
            delays[e.row] = e.delay;
    EXPECT_EQ(delays, (std::map<int, std::chrono::milliseconds>{{1, std::chrono::milliseconds(200)},
                                                                {2, std::chrono::milliseconds(100)},
                                                                {3, std::chrono::milliseconds(0)}}));
    // The piece is back in the pool although the delays have not passed: the rules settle at once,
    // and the delays only time the display.
    EXPECT_TRUE(f.rules.board().isFree(released));
}

TEST(BoardMatches, EachMineOfAChainExplodesAStepAfterTheOneBeforeIt) {
    BoardFixture f;
    f.setup({"mbb....", "m......"});
    f.drop('b', 4);
    std::vector<long> mines;
    // The mines are already freed when this runs, but a piece keeps its kind in the pool, so its
    // id still tells what popped.
    for (const auto& e : f.rules.takeEvents())
        if (e.type == BoardEvent::Type::pop && f.rules.board().piece(e.piece).kind == PieceKind::mine)
            mines.push_back(long(e.delay.count()));
    // The release is in column 4, so the blues in columns 3 and 2 pop at 100 and 200 ms, the mine
    // in column 1 at 300 and the one below it at 400.
    EXPECT_EQ(mines, (std::vector<long>{300, 400}));
}

TEST(BoardMatches, KeyAndChestOpenBesideOrBelowEachOther) {
    struct Case {
        std::vector<std::string> before;
        char dropped;
        int column;
        int chestColumn;
    };
    // In order: key to the right of the chest, chest under the key, key to the left, key under the
    // chest.
    for (const auto& c : {Case{{"..C...."}, 'k', 4, 3}, Case{{"..k...."}, 'C', 3, 3},
                          Case{{"..C...."}, 'k', 2, 3}, Case{{"r.C...."}, 'k', 3, 3}}) {
        BoardFixture f;
        f.setup(c.before);
        f.drop(c.dropped, c.column);
        EXPECT_EQ(f.counters[ChallengeCounter::bigBrick], 1);
        EXPECT_EQ(f.points, 10);
        EXPECT_EQ(f.counters[ChallengeCounter::combo], 0);
        // The pool has one key and one chest, so finding each of them free shows that both have
        // left the board.
        EXPECT_GE(f.rules.board().firstFree(PieceKind::key), 0);
        EXPECT_GE(f.rules.board().firstFree(PieceKind::chest), 0);
        // The prize stands where the chest stood, risen to the top of its column.
        const int prize = f.rules.board().at(c.chestColumn, 1);
        ASSERT_GE(prize, 0);
        EXPECT_NE(std::string("Pdmc").find(BoardFixture::charOf(f.rules.board().piece(prize))),
                  std::string::npos);
        EXPECT_EQ(f.rules.board().depth(c.chestColumn), 1);
    }
}

TEST(BoardMatches, ChestWithEveryPrizeOnTheBoardLeavesNothing) {
    BoardFixture f;
    // Eight mines, eight coins, the power-up and the diamond: every piece that could be a prize is
    // in a cell. The chest then lands in row 3 of column 5 and the key right under it.
    f.setup({"mmmmmmm", "mcccccc", "ccPd..."});
    f.drop('C', 5);
    f.drop('k', 5);
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"mmmmmmm", "mcccccc", "ccPd..."}));
    EXPECT_EQ(f.counters[ChallengeCounter::bigBrick], 1);
}

} // namespace
} // namespace game::game4
