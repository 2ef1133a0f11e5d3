// The column puzzle as a player meets it: the board drawn where the rules hold it, a tapped mine that
// stays behind, a chest with no prize left to give, a new run that starts with the plain aim, and a simple
// bot that plays by touch against a player who only watches.
#include "game/minigames/game4/Game4Scene.h"

#include "Game4Bot.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"
#include "game/minigames/runner/MiniGameFixture.h"
#include "journeys/StageBox.h"

#include <set>

namespace game::testing {
namespace {

using game4::Game4Scene;
using game4::PieceKind;

// Drives the scene through touches sent to its touch area, and reads the outcome from the rules
// and the drawn pieces. Tests that need a known board write it into the rules first and then have
// the scene show it.
class Game4SceneTest : public MiniGameTest {
protected:
    // Only builds and enters the scene; the countdown to the next row stands still until
    // restartGame is called.
    Game4Scene& enterGame() {
        return enter<Game4Scene>([](engine::Runtime& runtime, ClassManager& registry) {
            return std::make_unique<Game4Scene>(runtime, registry);
        });
    }

    // The half second after restartGame lets the run get going: by then the 21 starting pieces are
    // in their cells and the push countdown has begun to fall.
    Game4Scene& startRun() {
        auto& game = enterGame();
        game.restartGame();
        waitMs(500);
        return game;
    }

    // The height is fixed at 400, since only x matters to these tests. The start point is the same
    // as the current point even for a Moved touch, so a drag is felt only as a change of x between
    // successive touches.
    void touch(Game4Scene& game, engine::TouchPhase phase, float x) {
        game.touchArea().dispatchTouch({.phase = phase, .at = {x, 400}, .start = {x, 400}});
    }
    /// A finger drags the pet one column at a time to `column`.
    void walkTo(Game4Scene& game, int column) {
        // Without this return the finger would go down and up with no step between, which counts
        // as a tap and would take or release a piece.
        if (game.rules().actualColumn() == column)
            return;
        float x = 160;
        touch(game, engine::TouchPhase::Began, x);
        while (game.rules().actualColumn() != column) {
            // One move steps the pet at most one column, and 46 is just over a column's width, so
            // each move gives one step. From column 4 to 6 the finger goes from 160 to 206 and
            // then 252. The target has to lie in 1 to 7, because the loop ends only when the pet
            // stands there.
            x += game.rules().actualColumn() < column ? 46.f : -46.f;
            touch(game, engine::TouchPhase::Moved, x);
        }
        touch(game, engine::TouchPhase::Ended, x);
    }
    // Down and up with no move between is a tap. It acts on the column the pet stands in, not on
    // the one under x, so the same 100 serves for every column.
    void tapBoard(Game4Scene& game) {
        touch(game, engine::TouchPhase::Began, 100);
        touch(game, engine::TouchPhase::Ended, 100);
    }
    // Gives up after 200 waits of 20 ms, four seconds of waiting, and does not report it. A caller
    // that depends on a quiet board has to look at isProcessing again.
    void waitForTheBoard(Game4Scene& game) {
        for (int i = 0; i < 200 && game.isProcessing(); ++i)
            waitMs(20);
    }
};

// The bar over the board leaves every piece of the board in view, on every screen: its score, its coins, its
// pause button and its need bars all stand above the first row.
TEST_F(Game4SceneTest, TheBarLeavesTheBoardsFirstRowInViewOnEveryScreen) {
    // Set before the first run, because the bar measured below is looked up among the classes of
    // the journey that the run creates.
    withTheGamesOwnHud = true;
    for (const auto screen :
         {engine::ScreenShape::Phone, engine::ScreenShape::TallPhone, engine::ScreenShape::Tablet}) {
        // The old journey goes before the screen shape changes, so that each shape gets a scene
        // and a bar of its own.
        journey.reset();
        home.screen = screen;
        auto& game = startRun();
        const auto& bar = classes(*journey).get<MiniGameTopBarClass>();
        // The coins and the need bars are measured by nodes further up than the text or the fill,
        // so that the boxes cover more than the changing part alone.
        std::vector<const engine::Node*> parts{&bar.pointsText(), bar.coinsText().parent(),
                                               &bar.pauseButton()};
        for (int need = 0; need < 5; ++need)
            parts.push_back(bar.barFill(need).parent()->parent());
        int pieces = 0;
        for (int i = 0; i < game.boardGroup().numChildren(); ++i) {
            const auto* piece = dynamic_cast<const game4::BoardObject*>(&game.boardGroup().child(i));
            // The board group may hold children that are not pieces; they are neither counted nor
            // measured.
            if (!piece)
                continue;
            ++pieces;
            const engine::Box cell = journeys::stageBox(*piece);
            for (const engine::Node* part : parts)
                EXPECT_FALSE(journeys::stageBox(*part).overlaps(cell))
                    << engine::screenShapeName(screen) << ": the bar covers the piece at " << piece->x << ", "
                    << piece->y;
        }
        // Three rows of seven columns. The count also keeps the overlap checks from passing merely
        // because no piece was found.
        EXPECT_EQ(pieces, 21) << engine::screenShapeName(screen);
    }
}

// Every piece the rules hold in a cell is drawn there, once; nothing else is on the board, except, unless
// `settled`, pieces still playing their effects.
::testing::AssertionResult drawnAsHeld(Game4Scene& game, bool settled = false) {
    // The check runs both ways: first from the rules to the drawing, so no held cell is missing or
    // misplaced, then from the drawing to the rules, so nothing extra is left over.
    const auto& board = game.rules().board();
    std::set<std::pair<int, int>> places;
    for (int id : board.inCells()) {
        const auto& p = board.piece(id);
        auto& shown = game.piece(id);
        if (shown.parent() != &game.boardGroup())
            return ::testing::AssertionFailure() << "piece " << id << " is not on the board";
        // Half a unit of slack allows for rounding; a piece still sliding towards its cell is
        // further off than that and fails.
        if (std::abs(shown.x - float(game4::columnX(p.column))) > 0.5f ||
            std::abs(shown.y - float(game4::rowY(p.row))) > 0.5f)
            return ::testing::AssertionFailure()
                   << "piece " << id << " is drawn at " << shown.x << "," << shown.y << ", not in its cell "
                   << p.column << "," << p.row;
        // Each piece has already passed the check against its own cell, so a repeated place points
        // to two ids that claim the same cell.
        if (!places.insert({int(shown.x), int(shown.y)}).second)
            return ::testing::AssertionFailure() << "two pieces are drawn at " << shown.x << "," << shown.y;
    }
    // Anything else on the board is the held piece or a piece still playing its effect.
    for (int i = 0; i < game.boardGroup().numChildren(); ++i) {
        auto* shown = dynamic_cast<game4::BoardObject*>(&game.boardGroup().child(i));
        if (!shown)
            continue;
        const auto& p = board.piece(shown->id());
        // Row 0 means the piece is in no cell. That is right for the held piece, and for a popped
        // one whose effect is still playing, which isHitten marks. With `settled` the second
        // excuse is gone, so a leftover effect piece fails.
        if (p.row == 0 && shown->id() != game.rules().held() && (settled || !shown->isHitten))
            return ::testing::AssertionFailure()
                   << "piece " << shown->id() << " is drawn on the board but is not on it";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Game4SceneTest, ARunDrawsThreeRowsAndTheDecorMovesOnlyWhileItRuns) {
    auto& game = enterGame();
    EXPECT_EQ(data(*journey).gameRotation, 0);
    EXPECT_EQ(hud->builtFor, 4);
    EXPECT_FALSE(hud->builtRotated);
    // Read before the run starts, so it serves twice: it must be unchanged after two idle seconds,
    // and must have dropped once the run is half a second old.
    const int countdown = game.rules().pushCountdown();
    waitMs(2000);
    EXPECT_EQ(game.rules().pushCountdown(), countdown) << "nothing runs before the tap";

    game.restartGame();
    waitMs(500);
    EXPECT_EQ(game.rules().board().inCells().size(), 21u);
    EXPECT_TRUE(drawnAsHeld(game));
    EXPECT_LT(game.rules().pushCountdown(), countdown);

    game.pauseGame();
    const int paused = game.rules().pushCountdown();
    const int seconds = game.secondsPlaying;
    waitMs(3000);
    EXPECT_EQ(game.rules().pushCountdown(), paused) << "a pause holds the board";
    // Three seconds pass but only two are asked for, because the wait need not begin on a full
    // second.
    EXPECT_GE(game.secondsPlaying, seconds + 2) << "but the seconds go on";
}

// The pet starts in column 4, right under the mine. It walks off straight after the tap, without
// waiting for the board, so a mine that wrongly followed the pet would end up drawn in column 6.
TEST_F(Game4SceneTest, ATappedMineStaysInItsColumnWhenThePetWalksOn) {
    auto& game = startRun();
    auto& rules = game.rules();
    rules.clear();
    const int mine = rules.board().firstFree(PieceKind::mine);
    rules.board().place(mine, 4, 1);
    // The piece was placed straight into the rules, so the scene has to catch up before the first
    // touch. The tests below keep the same order: clear, place, show, then touch.
    game.showBoardAsItIs();
    tapBoard(game);
    walkTo(game, 6);
    waitForTheBoard(game);
    EXPECT_EQ(rules.held(), -1);
    EXPECT_EQ(rules.board().at(4, 1), mine);
    EXPECT_FLOAT_EQ(game.piece(mine).x, float(game4::columnX(4)));
    EXPECT_TRUE(drawnAsHeld(game));
}

// The red taken from column 4 is released under two reds in column 6, which makes a line of three
// at 5 points each, hence the 15.
TEST_F(Game4SceneTest, AHeldBallGoesWithThePetAndPopsWithItsLine) {
    auto& game = startRun();
    auto& rules = game.rules();
    rules.clear();
    auto put = [&](std::string_view color, int column, int row) {
        const int id = rules.board().firstFree(PieceKind::ball, color);
        rules.board().place(id, column, row);
        return id;
    };
    const int held = put("red", 4, 1);
    put("red", 6, 1);
    put("red", 6, 2);
    game.showBoardAsItIs();
    tapBoard(game);
    waitForTheBoard(game);
    walkTo(game, 6);
    EXPECT_FLOAT_EQ(game.piece(held).x, float(game4::columnX(6)));
    // Read just before the release, so that the two checks below can tell points given at the tap
    // from points given as the pops play.
    const int points = hud->points();
    tapBoard(game);
    EXPECT_EQ(hud->points(), points) << "points come with the pops, not before";
    waitForTheBoard(game);
    EXPECT_EQ(hud->points(), points + 15);
    EXPECT_TRUE(rules.board().inCells().empty());
    EXPECT_TRUE(game.boardGroup().numChildren() == 0);
}

TEST_F(Game4SceneTest, AChestWithNoFreePrizeOpensIntoNothing) {
    auto& game = startRun();
    auto& rules = game.rules();
    rules.clear();
    auto& board = rules.board();
    // Every coin, mine, the power-up and the diamond are on the board already.
    int column = 1, row = 1;
    // Eight coins and then eight mines fill the board three to a column: columns 1 to 5 take
    // fifteen of them, and the last mine goes to column 6, row 1.
    for (auto kind : {PieceKind::coin, PieceKind::mine}) {
        for (int i = 0; i < 8; ++i) {
            board.place(board.firstFree(kind), column, row);
            if (++row > 3) {
                row = 1;
                ++column;
            }
        }
    }
    board.place(board.firstFree(PieceKind::powerup), 7, 1);
    board.place(board.firstFree(PieceKind::diamond), 7, 2);
    const int chest = board.firstFree(PieceKind::chest);
    board.place(chest, 7, 3);
    const int key = board.firstFree(PieceKind::key);
    // The key hangs under that last mine, so it is the lowest piece of column 6 and the one the
    // pet takes. It touches the chest at 7,3 only diagonally, so nothing opens before it is
    // released under the chest in column 7.
    board.place(key, 6, 2);
    game.showBoardAsItIs();
    walkTo(game, 6);
    tapBoard(game);
    waitForTheBoard(game);
    walkTo(game, 7);
    tapBoard(game);
    waitForTheBoard(game);
    EXPECT_TRUE(board.isFree(chest));
    EXPECT_TRUE(board.isFree(key));
    // The power-up and the diamond remain; a prize would have made the depth 3.
    EXPECT_EQ(board.depth(7), 2) << "no prize where the chest stood";
    EXPECT_TRUE(drawnAsHeld(game));
}

TEST_F(Game4SceneTest, PlayingAgainStartsWithThePlainAim) {
    auto& game = startRun();
    auto& rules = game.rules();
    rules.clear();
    rules.board().place(rules.board().firstFree(PieceKind::powerup), 4, 1);
    game.showBoardAsItIs();
    tapBoard(game);
    waitForTheBoard(game);
    // If taking the power-up had not switched the aim to the laser, the checks after cleanGame
    // would prove nothing, so the test stops here.
    ASSERT_TRUE(game.decor().arrowLaser().isVisible);

    // The power-up is still held at this point, so the clean-up has to empty the pet's mouth as
    // well as the board and the aim.
    game.cleanGame(true);
    EXPECT_FALSE(game.decor().arrowLaser().isVisible);
    EXPECT_TRUE(game.decor().arrow().isVisible);
    EXPECT_EQ(game.decor().arrow().fill, engine::Color::white());
    EXPECT_FLOAT_EQ(game.decor().beam().alpha, 0);
    EXPECT_EQ(rules.held(), -1);
    EXPECT_EQ(game.boardGroup().numChildren(), 0);
}

// The touches come from a generator with a fixed seed, so a failure can be played again from the
// seed and move it prints.
TEST_F(Game4SceneTest, SeededRandomTouchesNeverLeaveAPieceDrawnOutOfItsCell) {
    for (unsigned seed : {11u, 12u, 13u}) {
        auto& game = startRun();
        std::mt19937 finger(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(finger); };
        for (int move = 0; move < 300 && !game.gameOver; ++move) {
            // Touches come at any moment, in the middle of a move too.
            switch (pick(0, 3)) {
            case 0: walkTo(game, pick(1, 7)); break;
            case 1:
            case 2: tapBoard(game); break;
            default: break;
            }
            // Between 17 and 204 ms, often too short for a move to finish, so the next touch can
            // land in the middle of it.
            waitMs(pick(1, 12) * 17);
            if (move % 15 == 0) {
                waitForTheBoard(game);
                // Long enough for the slowest effect, a diamond's shower of coins, to end.
                waitMs(2500);
                // The clock ran on during the wait, so a new row may be moving in or the run may
                // have ended. The drawing is compared only when neither is so.
                if (!game.gameOver && !game.isProcessing()) {
                    ASSERT_TRUE(drawnAsHeld(game, true)) << "seed " << seed << ", move " << move;
                }
            }
        }
    }
}

constexpr int kBotSeconds = 240;

// What one run leaves for the comparison: the scene's seconds, the points on the bar and the
// values handed to the end overlay.
struct RunResult {
    int seconds = 0;
    int points = 0;
    EndMiniGameParams ended;
};

TEST_F(Game4SceneTest, ASimpleBotOutlivesAndOutscoresAnIdlePlayer) {
    auto play = [this](bool bot) {
        auto& game = startRun();
        // Both runs share one list of overlays, so the end of a run is seen as growth of the list,
        // not as a fixed size.
        const std::size_t shown = endShown.size();
        int checks = 0;
        Move plan;
        // The step limit keeps a run that never reaches its overlay from hanging the test; the
        // check after the loop then fails.
        for (int step = 0; step < 20000 && endShown.size() == shown; ++step) {
            // Four minutes of play are plenty; then the bot lets the board fill up.
            if (game.gameOver || game.isProcessing() || !bot || game.secondsPlaying > kBotSeconds) {
                waitMs(100);
                continue;
            }
            // On every tenth turn the bot pauses so that moves and effects can finish, then
            // compares the drawing with the rules.
            if (++checks % 10 == 0) {
                waitMs(600);
                if (!game.isProcessing() && !game.gameOver) {
                    EXPECT_TRUE(drawnAsHeld(game));
                }
            }
            const auto& rules = game.rules();
            // A new plan is made only with an empty mouth. While a piece is held, the plan it was
            // taken for still says where to put it.
            if (rules.held() < 0)
                plan = bestMove(rules.board());
            const int column = rules.held() < 0 ? plan.from : plan.to;
            // Columns run from 1 to 7, so 0 is no place to go, and walkTo would never get there.
            // The bot waits for the board to change.
            if (column == 0) {
                waitMs(100);
                continue;
            }
            walkTo(game, column);
            tapBoard(game);
            waitMs(50);
        }
        EXPECT_EQ(endShown.size(), shown + 1) << "the run reaches the end overlay";
        RunResult result{game.secondsPlaying, hud->points(), endShown.back()};
        EXPECT_EQ(result.ended.minigameNum, 4);
        EXPECT_EQ(result.ended.points, hud->points());
        EXPECT_EQ(result.ended.money, hud->coins());
        EXPECT_TRUE(game.isGamePaused);
        return result;
    };
    // The idle run ends on its sixth push: five take the three starting rows to eight, and the
    // sixth finds full columns. The countdowns start near 600, 570, 540, 510, 480 and 450 frames,
    // about 3150 in all, or some 52 seconds at 60 frames a second.
    const auto idle = play(false);
    const auto bot = play(true);
    EXPECT_GT(bot.seconds, kBotSeconds);
    EXPECT_GT(bot.points, idle.points + 100);
    // Rows that are merely pushed in score nothing, whatever colours happen to line up.
    EXPECT_EQ(idle.points, 0);
    // The overlay comes three seconds after the push that found a full column.
    EXPECT_GE(idle.seconds, 50);
}

} // namespace
} // namespace game::testing
