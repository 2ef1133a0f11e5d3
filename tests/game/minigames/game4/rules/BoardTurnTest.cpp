/*
 * Checks the parts of the rules around matching: the pool and its draw, taking and releasing, the
 * laser, and the push of new rows. Boards are drawn as text and the pet is moved and tapped
 * through the rules, with no scene. A tap with an empty mouth acts on the lowest piece of the
 * pet's column, and a tap with a held piece tries to release it there. Results are read from the
 * picture, the score and counters gathered by the fixture, and the events, which carry the delays.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

namespace game::game4 {
namespace {

TEST(BoardPool, HoldsEveryPieceOnceAndFreesItClean) {
    Board board;
    std::map<std::string, int> kinds;
    for (const auto& p : board.pieces())
        ++kinds[std::string(p.kind == PieceKind::ball ? p.color : kindName(p.kind))];
    // Five colours of 24 balls make 120; eight coins, eight mines and four single pieces bring it
    // to 140.
    EXPECT_EQ(board.pieces().size(), 140u);
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"blue", 24},
                                                 {"green", 24},
                                                 {"red", 24},
                                                 {"pink", 24},
                                                 {"purple", 24},
                                                 {"coin", 8},
                                                 {"mine", 8},
                                                 {"chest", 1},
                                                 {"key", 1},
                                                 {"powerup", 1},
                                                 {"diamond", 1}}));
    // The piece is put in a cell and given every mark by hand, so that returning it to the pool
    // has something to clear, the cell included.
    board.place(130, 2, 1);
    board.piece(130).count = 3;
    board.piece(130).destroy = board.piece(130).isHitten = true;
    board.insertInPool(130);
    const auto& p = board.piece(130);
    EXPECT_TRUE(board.isFree(130));
    EXPECT_EQ(board.at(2, 1), -1);
    EXPECT_FALSE(p.count || p.destroy || p.isHitten || p.active);
}

TEST(BoardPool, DrawFollowsThePushesAndSkipsTakenKinds) {
    std::mt19937 random(3);
    Board board;
    std::map<PieceKind, int> early;
    // A draw only names a piece and does not take it from the pool, so all 3000 draws see the same
    // free pieces.
    for (int i = 0; i < 3000; ++i)
        ++early[board.piece(board.pickRandomObject(0, random)).kind];
    EXPECT_EQ(early.count(PieceKind::chest) + early.count(PieceKind::key) + early.count(PieceKind::mine), 0u);
    // Before any push, balls have 120 parts in 150 and coins 20, which leaves 10 for the power-up
    // and the diamond. With 3000 draws the shares stay well within 0.03 of 0.8 and 0.13.
    EXPECT_NEAR(early[PieceKind::ball] / 3000.0, 120.0 / 150, 0.03);
    EXPECT_NEAR(early[PieceKind::coin] / 3000.0, 20.0 / 150, 0.03);

    // With every coin on the board, no draw names one; later pushes bring mines, keys and chests.
    for (int i = 0; i < 8; ++i)
        board.place(board.firstFree(PieceKind::coin), i % 7 + 1, i / 7 + 1);
    std::map<PieceKind, int> late;
    for (int i = 0; i < 3000; ++i)
        ++late[board.piece(board.pickRandomObject(6, random)).kind];
    EXPECT_EQ(late.count(PieceKind::coin), 0u);
    EXPECT_GT(late[PieceKind::mine], 0);
    EXPECT_GT(late[PieceKind::chest], 0);
    EXPECT_GT(late[PieceKind::key], 0);
}

TEST(BoardTurn, StartingRowsHoldNoChestKeyOrMine) {
    BoardFixture f;
    f.rules.restart();
    EXPECT_EQ(f.rules.board().inCells().size(), 21u);
    for (int id : f.rules.board().inCells()) {
        auto kind = f.rules.board().piece(id).kind;
        EXPECT_TRUE(kind != PieceKind::chest && kind != PieceKind::key && kind != PieceKind::mine);
    }
    EXPECT_EQ(f.rules.actualColumn(), 4);
}

TEST(BoardTurn, TakingCollectsCoinsAndDiamondsAtOnce) {
    BoardFixture f;
    f.setup({"...d...", "...c..."});
    f.petTo(4);
    // The lower piece goes first: the coin in row 2 gives 1, then the diamond gives 5 more.
    // Neither stays in the mouth, so the second tap takes again instead of releasing.
    f.rules.tap();
    EXPECT_EQ(f.coins, 1);
    f.rules.tap();
    EXPECT_EQ(f.coins, 6);
    EXPECT_EQ(f.counters[ChallengeCounter::diamond], 1);
    EXPECT_EQ(f.rules.held(), -1);
    EXPECT_TRUE(f.picture().empty());
}

TEST(BoardTurn, TappedMineDipsAndNeverFollowsThePet) {
    BoardFixture f;
    f.setup({"...m..."});
    f.petTo(4);
    f.rules.tap();
    EXPECT_EQ(f.rules.takeEvents().back().type, BoardEvent::Type::dip);
    f.petTo(6);
    // Had the mine been taken, this tap would release it in column 6, and the picture would show
    // it there.
    f.rules.tap();
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"...m..."}));
    EXPECT_EQ(f.rules.held(), -1);
}

TEST(BoardTurn, HeldPieceGoesWhereThePetStands) {
    BoardFixture f;
    f.setup({"...b...", "...g..."});
    f.petTo(4);
    f.rules.tap();
    f.petTo(1);
    f.rules.movePet(-1); // the pet stays at the edge
    EXPECT_EQ(f.rules.actualColumn(), 1);
    f.rules.tap();
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"g..b..."}));
}

TEST(BoardTurn, FullColumnRefusesTheRelease) {
    BoardFixture f;
    // Column 1 is filled to all eight rows in alternating colours. The second column is empty
    // until the blue ball is put there.
    f.setup({"r.", "g.", "r.", "g.", "r.", "g.", "r.", "g."});
    f.put('b', 2, 1);
    f.petTo(2);
    f.rules.tap();
    f.petTo(1);
    f.rules.tap();
    EXPECT_EQ(f.rules.takeEvents().back().type, BoardEvent::Type::refused);
    // A refused release keeps the piece in the mouth, so it can still go to another column, as the
    // last tap shows.
    EXPECT_GE(f.rules.held(), 0);
    f.petTo(2);
    f.rules.tap();
    EXPECT_EQ(f.rules.held(), -1);
}

TEST(BoardLaser, ClearsItsColumnLowestFirstWithoutChains) {
    BoardFixture f;
    // The power-up is released under the blue, coin, blue and mine of column 2. Column 1 has mines
    // right beside it, which would go off if the laser's pops chained.
    f.setup({"bb.....", "mc.....", "mb.....", "Cm....."});
    f.drop('P', 2);
    EXPECT_EQ(f.counters[ChallengeCounter::powerup], 1);
    EXPECT_EQ(f.counters[ChallengeCounter::smallBrick], 2);
    EXPECT_EQ(f.counters[ChallengeCounter::enemy1], 1); // the mine beside it stays
    EXPECT_EQ(f.coins, 1);
    // 5 for the power-up, 5 for each of the two balls and 10 for the mine; the coin adds to the
    // coins, not to the points.
    EXPECT_EQ(f.points, 5 + 10 + 10);
    std::vector<long> delays;
    for (const auto& e : f.rules.takeEvents())
        if (e.type == BoardEvent::Type::pop)
            delays.push_back(long(e.delay.count()));
    // The mine in row 4 goes first at 200 ms, then rows 3, 2 and 1, each 100 ms later.
    EXPECT_EQ(delays, (std::vector<long>{200, 300, 400, 500}));
    const auto after = f.picture();
    EXPECT_EQ(after[0][0], 'b');
    EXPECT_EQ(f.rules.board().depth(1), 4);
    EXPECT_EQ(f.rules.board().depth(2), 0);
}

TEST(BoardLaser, LiftsAChestsPrizeToTheTopAndFiresIntoAFullOrEmptyColumn) {
    BoardFixture f;
    f.setup({"r......", "g......", "C......"});
    f.drop('P', 1);
    // The laser opens the chest without a key. The prize outlives the shot and rises from row 3 to
    // row 1, so one piece is left.
    EXPECT_EQ(f.rules.board().depth(1), 1);
    EXPECT_EQ(f.counters[ChallengeCounter::bigBrick], 1);

    BoardFixture empty;
    empty.setup({});
    empty.drop('P', 5);
    // With nothing to hit, only the power-up's own 5 points are given.
    EXPECT_EQ(empty.points, 5);
    const auto events = empty.rules.takeEvents();
    ASSERT_EQ(events.back().type, BoardEvent::Type::laser);
    EXPECT_EQ(events.back().delay, std::chrono::milliseconds(200));

    BoardFixture full;
    full.setup({"g", "r", "g", "r", "g", "r", "g", "r"});
    full.put('P', 2, 1);
    full.petTo(2);
    full.rules.tap();
    full.petTo(1);
    // A ball would be refused by this full column, but the power-up fires and clears all eight
    // balls.
    full.rules.tap();
    EXPECT_EQ(full.rules.board().depth(1), 0);
    EXPECT_EQ(full.counters[ChallengeCounter::smallBrick], 8);
}

TEST(BoardPush, CountdownShortensWithEveryPushDownTo200Frames) {
    BoardFixture f;
    f.rules.restart();
    int frame = 0;
    // The call that pushes the row ends the loop before it is counted, hence the frame + 1 below:
    // the push comes on call 602, and the trembling starts on call 501.
    while (!f.rules.idleFrame()) {
        ++frame;
        EXPECT_EQ(f.rules.trembles(), frame >= 501) << frame;
    }
    EXPECT_EQ(frame + 1, 602);
    EXPECT_EQ(f.rules.pushCountdown(), 570);
    for (int push = 2; push <= 14; ++push) {
        // Clearing the cells leaves the count of pushes alone, so the countdown keeps getting
        // shorter from one round to the next.
        f.setup({}); // keep the board from filling up
        while (!f.rules.idleFrame()) {
        }
        // Each push takes off 30 frames: 240 after the twelfth, 210 after the thirteenth. The
        // fourteenth would give 180, so the lower limit of 200 holds.
        EXPECT_EQ(f.rules.pushCountdown(), push == 13 ? 210 : std::max(600 - 30 * push, 200)) << push;
    }
    EXPECT_EQ(f.rules.pushCountdown(), 200);
}

TEST(BoardPush, MovesEveryColumnDownUnderANewRowUntilOneIsFull) {
    BoardFixture f;
    // Column 1 is seven deep and has room for just one more push. The reds of row 1 form a line,
    // yet they stay: a push moves rows without resolving matches.
    f.setup({"rrrrrrr", "g", "r", "g", "r", "g", "r"});
    f.put('b', 2, 2);
    f.petTo(2);
    f.rules.tap(); // the held piece neither counts nor moves
    f.rules.pushNewRow();
    EXPECT_FALSE(f.rules.gameOver());
    EXPECT_EQ(f.rules.board().depth(1), 8);
    EXPECT_EQ(f.rules.board().depth(2), 2);
    EXPECT_EQ(f.rules.board().piece(f.rules.held()).row, 0);
    for (int column = 1; column <= numColumns; ++column)
        EXPECT_EQ(BoardFixture::charOf(f.rules.board().piece(f.rules.board().at(column, 2))), 'r');
    const auto before = f.picture();
    f.rules.pushNewRow();
    EXPECT_TRUE(f.rules.gameOver());
    // The full column is noticed before anything moves, so the push that ends the game leaves the
    // picture as it was.
    EXPECT_EQ(f.picture(), before);
    EXPECT_FALSE(f.rules.idleFrame());
}

} // namespace
} // namespace game::game4
