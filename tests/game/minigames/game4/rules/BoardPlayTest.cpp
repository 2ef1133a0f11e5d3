/*
 * Plays long random runs on the bare rules and checks after every move that the board is
 * consistent. Two generators are at work, one inside the rules for drawing pieces and one for the
 * player's moves, both fixed by the seed, so a failure can be repeated. The check walks the cells
 * first and notes the ids it meets, then goes through the whole pool to account for the rest. When
 * a run ends, a new one starts on the same fixture, so points and coins add up over all runs of a
 * seed.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace game::game4 {
namespace {

// Every column hangs from the top without a gap, every piece in a cell knows its cell, and no piece is in two
// places or left half-popped.
::testing::AssertionResult settled(const BoardRules& rules) {
    const auto& board = rules.board();
    std::set<int> seen;
    for (int column = 1; column <= numColumns; ++column) {
        // Set at the first empty cell of a column; any piece found further down is then floating.
        bool gap = false;
        for (int row = 1; row <= numRows; ++row) {
            const int id = board.at(column, row);
            if (id < 0) {
                gap = true;
                continue;
            }
            const auto& p = board.piece(id);
            if (gap)
                return ::testing::AssertionFailure()
                       << "piece " << id << " floats at " << column << "," << row;
            if (!seen.insert(id).second)
                return ::testing::AssertionFailure() << "piece " << id << " is in two cells";
            if (p.column != column || p.row != row)
                return ::testing::AssertionFailure() << "piece " << id << " thinks it is elsewhere";
            if (p.destroy || p.isHitten || !p.active)
                return ::testing::AssertionFailure() << "piece " << id << " is left popping";
        }
    }
    // Each piece has to be in a cell, held or free. This pass finds those that are none of these,
    // which the walk over the cells cannot see.
    for (const auto& p : board.pieces()) {
        const bool inCell = seen.contains(p.id);
        const bool held = p.id == rules.held();
        // A held piece is in no cell, so its row is 0, but its column has to keep up with the pet.
        if (held && (p.row != 0 || p.column != rules.actualColumn()))
            return ::testing::AssertionFailure() << "the held piece is not in the pet's mouth";
        if (!inCell && !held && !board.isFree(p.id))
            return ::testing::AssertionFailure() << "piece " << p.id << " is neither placed, held nor free";
        // A flag left on a free piece would come back with it the next time it is drawn.
        if (board.isFree(p.id) && (p.destroy || p.isHitten || p.count || p.row))
            return ::testing::AssertionFailure() << "free piece " << p.id << " keeps a flag";
    }
    return ::testing::AssertionSuccess();
}

TEST(BoardPlay, SeededRandomPlayNeverLeavesAPieceFloatingOrTwoInOnePlace) {
    int runsEnded = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        BoardFixture f;
        f.random.seed(seed);
        std::mt19937 player(seed * 7919u);
        f.rules.restart();
        for (int move = 0; move < 400; ++move) {
            // Two of the six outcomes are taps; stepping left, stepping right, idling and pushing
            // a row get one each.
            switch (std::uniform_int_distribution<int>(0, 5)(player)) {
            case 0: f.rules.movePet(-1); break;
            case 1: f.rules.movePet(1); break;
            case 2:
            case 3: f.rules.tap(); break;
            case 4:
                for (int frame = std::uniform_int_distribution<int>(1, 300)(player); frame > 0; --frame)
                    f.rules.idleFrame();
                break;
            default: f.rules.pushNewRow(); break;
            }
            // Checked before the game-over test, so the board on which a run ended is examined
            // too.
            ASSERT_TRUE(settled(f.rules)) << "seed " << seed << ", move " << move;
            if (f.rules.gameOver()) {
                ++runsEnded;
                f.rules.restart();
            }
            // Emptied on each move, so the list does not grow over the whole run.
            f.rules.takeEvents();
        }
        EXPECT_GT(f.points + f.coins, 0) << "seed " << seed;
    }
    // Without at least one finished run, the restart after a game over would have gone untried.
    EXPECT_GT(runsEnded, 0);
}

} // namespace
} // namespace game::game4
