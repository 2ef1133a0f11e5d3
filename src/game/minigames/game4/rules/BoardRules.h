// The rules of the column puzzle, apart from its drawing: the pet takes the lowest piece of its column and
// puts it back under another; three or more balls of a colour in a line pop, the pop spreads to the balls of
// that colour beside them and sets off the mines beside them; a key beside the chest opens it; the power-up
// fires up its column; and on a countdown every column is pushed one row down under a new row, until a push
// finds a full column.
//
// Each move is resolved at once. What the scene must show of it comes back as a list of events with the
// delay at which each effect starts, so that it can tween the pieces while the board is already settled.
#pragma once

#include "game/minigames/Challenges.h"
#include "game/minigames/game4/rules/Board.h"

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace game::game4 {

/// Where a run's points, coins and challenge events go: the minigame's top bar.
struct ScoreHooks {
    std::function<void(int)> addPoints;
    std::function<void(int)> addCoins;
    std::function<void(ChallengeCounter)> addChallengeEvent;
};

struct BoardEvent {
    enum class Type {
        /// The pet takes `piece` into its mouth (a ball, key, chest or the power-up).
        take,
        /// A coin or the diamond is collected by taking it.
        collect,
        /// A tapped mine dips and stays where it is.
        dip,
        /// The held piece goes down into (`column`, `row`).
        release,
        /// The column is full: the pet keeps its piece.
        refused,
        /// `piece` starts its effect (pop, explosion, opening, collection) after `delay`.
        pop,
        /// Four or more entries in one match.
        combo,
        /// The power-up is fired up `column`; the beam's work is over after `delay`.
        laser,
        /// A chest's prize appears at (`column`, `row`) where the chest stood.
        prize,
        /// `piece` rises or sinks to (`column`, `row`) from `fromRow`.
        move,
        /// A new piece pops in at (`column`, `row`): row 1 after a push, rows 1 to 3 at the start of a run.
        enter,
        /// A push found a full column: the run is over.
        gameOver,
    };
    Type type;
    int piece = -1;
    int column = 0;
    int row = 0;
    int fromRow = 0;
    std::chrono::milliseconds delay{0};
};

/// One entry of a match: the piece, and whether it lies in the released piece's column.
struct MatchHit {
    int piece;
    bool vertical;
};

class BoardRules {
public:
    static constexpr int kFirstCountdown = 600;

    BoardRules(std::mt19937& random, ScoreHooks hooks);

    /// A new run: every piece back to the pool, three rows drawn, the pet under column 4, the countdown full.
    void restart();
    /// Empties the board without starting a run.
    void clear();

    /// The pet moves one column left (-1) or right (+1), never off the board; a held piece goes along.
    void movePet(int step);
    int actualColumn() const { return actualColumn_; }
    /// A tap: takes the lowest piece of the pet's column, or puts down or fires the held one.
    void tap();
    /// The piece in the pet's mouth, or -1.
    int held() const { return held_; }

    /// One frame with the board at rest. Returns true when it pushed a new row.
    bool idleFrame();
    /// The board trembles while the next push is near.
    bool trembles() const { return pushCountdown_ < 100; }
    /// Every column one row down and a new row at the top, or game over when a column is already full.
    void pushNewRow();

    /// The match scan of a piece at (column, row): left, right and up, nearest first, then the piece itself.
    std::vector<MatchHit> findMatches(int column, int row, std::string_view color);

    bool gameOver() const { return gameOver_; }
    int pushCount() const { return pushCount_; }
    int pushCountdown() const { return pushCountdown_; }
    const Board& board() const { return board_; }
    /// For setting up a position by hand.
    Board& board() { return board_; }
    /// The events since the last call, in order.
    std::vector<BoardEvent> takeEvents();
    /// How many events are waiting: a score handed to the hooks belongs with the event before it.
    std::size_t pendingEvents() const { return events_.size(); }

private:
    void take(int id);
    void release();
    void fireLaser();
    void checkCollisions(int released);
    void detectNearMinesAndBalls(int ball);
    void explodeAndDetectOtherMines(int mine, int fromCount);
    void activate(int id);
    /// Every piece marked `destroy` or hit leaves the board, chests leave their prizes, and the gaps close.
    void resolvePops(const std::vector<int>& popped);
    void spawnPrize(int chest);
    void relocate();
    void emit(BoardEvent event) { events_.push_back(event); }
    void score(int points, int coins, std::optional<ChallengeCounter> counter);

    std::mt19937& random_;
    ScoreHooks hooks_;
    Board board_;
    std::vector<BoardEvent> events_;
    int actualColumn_ = 4;
    int held_ = -1;
    int pushCountdown_ = kFirstCountdown;
    int pushCount_ = 0;
    bool gameOver_ = false;
};

} // namespace game::game4
