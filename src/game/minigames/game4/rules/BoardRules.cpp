/*
 * Settles each tap or push on the board in full before returning, and lists what happened as
 * events for the scene to play back. A tap takes the lowest piece, puts down the held one or fires
 * the power-up; idleFrame counts down to the next push. Popping pieces are marked, given a count
 * that sets their delay, activated once for event and score, then pooled before the gaps close.
 * Matches are looked for around a released piece, not after a push or after pieces have risen, so
 * those set off no chains.
 */
#include "game/minigames/game4/rules/BoardRules.h"

#include <algorithm>
#include <utility>

namespace game::game4 {

using std::chrono::milliseconds;

BoardRules::BoardRules(std::mt19937& random, ScoreHooks hooks) : random_(random), hooks_(std::move(hooks)) {}

// Leaves the pet's column, the countdown and the game-over flag alone; restart sets those.
void BoardRules::clear() {
    for (const auto& p : board_.pieces())
        board_.insertInPool(p.id);
    events_.clear();
    held_ = -1;
}

void BoardRules::restart() {
    clear();
    actualColumn_ = 4;
    pushCountdown_ = kFirstCountdown;
    pushCount_ = 0;
    gameOver_ = false;
    for (int column = 1; column <= numColumns; ++column)
        for (int row = 1; row <= 3; ++row) {
            // With no pushes yet, chests, keys and mines have no weight, so the opening rows hold
            // balls, coins, the power-up and the diamond. Lines that happen to form here stay
            // until a release sets them off.
            const int id = board_.pickRandomObject(pushCount_, random_);
            board_.place(id, column, row);
            emit({BoardEvent::Type::enter, id, column, row});
        }
}

std::vector<BoardEvent> BoardRules::takeEvents() {
    return std::exchange(events_, {});
}

// The size of the step is ignored: any positive value walks one column right, any negative one
// left, and the pet stops at the edges.
void BoardRules::movePet(int step) {
    if (step == 0)
        return;
    actualColumn_ = std::clamp(actualColumn_ + (step > 0 ? 1 : -1), 1, numColumns);
    // The held piece's column follows the pet and is never 0, which keeps the piece from being
    // drawn as a free one.
    if (held_ >= 0)
        board_.piece(held_).column = actualColumn_;
}

void BoardRules::tap() {
    if (gameOver_)
        return;
    if (held_ >= 0) {
        release();
        return;
    }
    const int lowest = board_.lowest(actualColumn_);
    // An empty column gives -1, and the tap does nothing.
    if (lowest >= 0 && !board_.piece(lowest).isHitten)
        take(lowest);
}

void BoardRules::take(int id) {
    auto& p = board_.piece(id);
    switch (p.kind) {
    case PieceKind::ball:
    case PieceKind::key:
    case PieceKind::chest:
        board_.lift(id);
        held_ = id;
        emit({BoardEvent::Type::take, id, p.column});
        break;
    case PieceKind::powerup:
        // The pet swallows it; it is fired with the next tap.
        board_.lift(id);
        held_ = id;
        // This first activation marks the power-up as swallowed; the second, in fireLaser, uses it
        // up.
        activate(id);
        emit({BoardEvent::Type::take, id, p.column});
        break;
    case PieceKind::coin:
    case PieceKind::diamond:
        // Emitted before the piece goes to the pool, which clears its column and row. No gap has
        // to be closed afterwards, since the piece was the lowest of its column.
        emit({BoardEvent::Type::collect, id, p.column, p.row});
        activate(id);
        board_.insertInPool(id);
        break;
    case PieceKind::mine:
        // A mine cannot be taken: it never becomes the held piece, so it cannot follow the pet either.
        emit({BoardEvent::Type::dip, id, p.column, p.row});
        break;
    }
}

void BoardRules::release() {
    const int id = held_;
    // Tested before the column's depth, so the laser can be fired under a full column.
    if (board_.piece(id).kind == PieceKind::powerup) {
        fireLaser();
        return;
    }
    const int depth = board_.depth(actualColumn_);
    // The piece stays held, so the player can try another column.
    if (depth >= numRows) {
        emit({BoardEvent::Type::refused, id, actualColumn_});
        return;
    }
    held_ = -1;
    // Columns have no gaps, so the depth gives the free row: with three pieces hanging, the new
    // one goes to row 4.
    board_.place(id, actualColumn_, depth + 1);
    emit({BoardEvent::Type::release, id, actualColumn_, depth + 1});
    checkCollisions(id);
}

// Looks for a line through the given cell, sideways and upwards, and returns its pieces. The two
// directions are judged apart: one match beside and one above make no line. A key and a chest need
// one neighbour, other pieces two. The count of each hit becomes its distance from the cell, which
// later sets its delay.
std::vector<MatchHit> BoardRules::findMatches(int column, int row, std::string_view color) {
    const int threshold = color == "keychest" ? 1 : 2;
    std::vector<MatchHit> result;
    // Pieces whose effect has begun are treated like empty cells, except the key, which stays
    // active.
    auto seen = [&](int c, int r) {
        const int id = board_.at(c, r);
        return id >= 0 && board_.piece(id).active ? id : -1;
    };

    int side = 0;
    for (int direction : {-1, 1}) {
        int previous = column;
        for (int c = column + direction; c >= 1 && c <= numColumns; c += direction) {
            const int id = seen(c, row);
            if (id < 0)
                continue;
            auto& p = board_.piece(id);
            // Empty cells are skipped above, so this distance test is what ends a sideways run at
            // a gap.
            if (p.color != color || c != previous + direction)
                break;
            previous = c;
            // side runs on across both directions. With matches in columns 3 and 5 around column
            // 4, they get 1 and 2 here; the later pass turns both into the distance 1.
            p.count = ++side;
            result.push_back({id, false});
        }
    }
    int up = 0;
    for (int r = row - 1; r >= 1; --r) {
        const int id = seen(column, r);
        if (id < 0)
            continue;
        auto& p = board_.piece(id);
        if (p.color != color)
            break;
        p.count = ++up;
        result.push_back({id, true});
    }

    std::erase_if(result,
                  [&](const MatchHit& hit) { return hit.vertical ? up < threshold : side < threshold; });
    // A key and chest pair has a single hit and does not come in here, so the released piece is
    // missing from the result; checkCollisions marks it for that reason.
    if (side > 1 || up > 1) {
        for (auto hit : result) {
            auto& p = board_.piece(hit.piece);
            p.count = hit.vertical ? std::abs(p.row - row) : std::abs(p.column - column);
        }
        if (const int self = board_.at(column, row); self >= 0) {
            board_.piece(self).count = 0;
            result.push_back({self, false});
        }
    }
    return result;
}

void BoardRules::checkCollisions(int released) {
    const auto& piece = board_.piece(released);
    const auto hits = findMatches(piece.column, piece.row, piece.color);
    if (hits.empty())
        return;
    // The list includes the released piece, so a combo takes at least four in line. Balls that pop
    // by touching the line are not counted.
    if (hits.size() > 3) {
        emit({BoardEvent::Type::combo, released, piece.column, piece.row});
        score(25, 0, ChallengeCounter::combo);
    }
    for (auto hit : hits) {
        board_.piece(released).destroy = true;
        board_.piece(hit.piece).destroy = true;
        // Balls alone spread the pop; a key and chest leave the mines beside them in place.
        if (board_.piece(hit.piece).kind == PieceKind::ball)
            detectNearMinesAndBalls(hit.piece);
    }
    if (piece.kind == PieceKind::ball)
        detectNearMinesAndBalls(released);

    std::vector<int> popped;
    // Collects the whole group by its marks, including mines and balls reached by spreading,
    // before anything is pooled.
    for (int id : board_.inCells())
        if (board_.piece(id).destroy)
            popped.push_back(id);
    for (int id : popped)
        activate(id);
    resolvePops(popped);
}

namespace {
constexpr std::array<std::pair<int, int>, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
}

// Spreads from a popping ball to touching balls of its colour and to mines, one step of delay
// further out: from a ball with count 1, the next ball gets 2 and pops after 200 ms.
void BoardRules::detectNearMinesAndBalls(int ball) {
    const auto& self = board_.piece(ball);
    for (auto [dc, dr] : kNeighbours) {
        const int id = board_.at(self.column + dc, self.row + dr);
        if (id < 0 || !board_.piece(id).active)
            continue;
        auto& other = board_.piece(id);
        if (other.kind == PieceKind::mine) {
            explodeAndDetectOtherMines(id, self.count);
        } else if (other.kind == PieceKind::ball && other.color == self.color && !other.destroy) {
            other.count = self.count + 1;
            // Marked before the recursion, or two touching balls would call each other without
            // end.
            other.destroy = true;
            detectNearMinesAndBalls(id);
            activate(id);
        }
    }
}

// Mines set off touching mines and nothing else. They are marked and counted here, and
// checkCollisions activates them later. After a ball with count 1, the first mine pops at 200 ms
// and the one next to it at 300 ms.
void BoardRules::explodeAndDetectOtherMines(int mine, int fromCount) {
    auto& self = board_.piece(mine);
    self.destroy = true;
    self.count = fromCount + 1;
    for (auto [dc, dr] : kNeighbours) {
        const int id = board_.at(self.column + dc, self.row + dr);
        if (id >= 0 && board_.piece(id).active && board_.piece(id).kind == PieceKind::mine &&
            !board_.piece(id).destroy)
            explodeAndDetectOtherMines(id, self.count);
    }
}

// Starts a piece's effect. Most kinds react once, with a pop event and a score; the power-up
// reacts twice, first when swallowed and then when fired, and emits no pop.
void BoardRules::activate(int id) {
    auto& p = board_.piece(id);
    if (p.kind == PieceKind::powerup) {
        if (!p.isHitten) {
            p.isHitten = true; // swallowed, still on the board
        } else {
            p.active = false;
            score(5, 0, ChallengeCounter::powerup);
        }
        return;
    }
    // Balls reached by spreading are already active in this sense when checkCollisions goes over
    // the group, and without this return they would score twice.
    if (p.isHitten)
        return;
    p.isHitten = true;
    // The key's body stays seen while it fades.
    p.active = p.kind == PieceKind::key;
    // Emitted before the score below, so that the score is tied to this pop and appears with it.
    emit({BoardEvent::Type::pop, id, p.column, p.row, 0, milliseconds(100 * p.count)});
    switch (p.kind) {
    case PieceKind::ball: score(5, 0, ChallengeCounter::smallBrick); break;
    case PieceKind::coin: score(0, 1, ChallengeCounter::coin); break;
    case PieceKind::mine: score(10, 0, ChallengeCounter::enemy1); break;
    case PieceKind::chest: score(10, 0, ChallengeCounter::bigBrick); break;
    case PieceKind::diamond: score(0, 5, ChallengeCounter::diamond); break;
    case PieceKind::key:
    case PieceKind::powerup: break;
    }
}

void BoardRules::fireLaser() {
    const int powerup = held_;
    held_ = -1;
    activate(powerup);
    // Pooled before the pops are resolved, so a chest hit by this beam can give the power-up back
    // as its prize.
    board_.insertInPool(powerup);

    // Lowest first, one step later each; nothing the beam hits passes its pop on.
    std::vector<int> hits;
    for (int row = numRows; row >= 1; --row)
        if (const int id = board_.at(actualColumn_, row); id >= 0 && board_.piece(id).active)
            hits.push_back(id);
    // With three hits the pops come at 200, 300 and 400 ms, and the laser's own delay is 500 ms,
    // one step after the last. An empty column still gives 200 ms.
    emit({BoardEvent::Type::laser, powerup, actualColumn_, 0, 0, milliseconds(100 * (2 + int(hits.size())))});
    int count = 2;
    for (int id : hits) {
        board_.piece(id).count = count++;
        board_.piece(id).destroy = true;
        activate(id);
    }
    resolvePops(hits);
}

// The order matters: prizes first, then the pool, then the rise. Popped coins and mines are still
// in their cells during the draw and cannot come back as a prize.
void BoardRules::resolvePops(const std::vector<int>& popped) {
    // A chest's prize is drawn while the other popped pieces are still on their way out.
    for (int id : popped)
        if (board_.piece(id).kind == PieceKind::chest)
            spawnPrize(id);
    // A chest is already pooled by spawnPrize. Its row is 0 by now, so pooling it again leaves the
    // prize in its old cell alone.
    for (int id : popped)
        board_.insertInPool(id);
    relocate();
}

void BoardRules::spawnPrize(int chest) {
    const auto& p = board_.piece(chest);
    // Copied because pooling the chest clears these fields, and p refers to the piece itself. The
    // chest has to leave first, as place throws on an occupied cell.
    const int column = p.column;
    const int row = p.row;
    board_.insertInPool(chest);
    constexpr std::array<PieceKind, 4> prizes{PieceKind::powerup, PieceKind::diamond, PieceKind::mine,
                                              PieceKind::coin};
    // With every prize piece on the board the chest leaves nothing, rather than draw for ever.
    if (std::ranges::none_of(prizes, [&](PieceKind kind) { return board_.firstFree(kind) >= 0; }))
        return;
    for (;;) {
        const int r = std::uniform_int_distribution<int>(1, 6)(random_);
        // Draws of 1, 2 and 3 give the power-up, the diamond and a mine; 4, 5 and 6 all give a
        // coin. A kind with no free piece is drawn again.
        const int id = board_.firstFree(prizes[std::size_t(std::min(r, 4) - 1)]);
        if (id >= 0) {
            board_.place(id, column, row);
            emit({BoardEvent::Type::prize, id, column, row});
            return;
        }
    }
}

// Pieces in rows 1, 2 and 5 end in 1, 2 and 3, with one move event from 5 to 3. next never passes
// row, so the target cell is empty when move checks it.
void BoardRules::relocate() {
    // Top down, every piece rises against the one above it, which has already settled.
    for (int column = 1; column <= numColumns; ++column) {
        int next = 1;
        for (int row = 1; row <= numRows; ++row) {
            const int id = board_.at(column, row);
            if (id < 0)
                continue;
            if (row != next) {
                board_.move(id, column, next);
                emit({BoardEvent::Type::move, id, column, next, row});
            }
            ++next;
        }
    }
}

bool BoardRules::idleFrame() {
    if (gameOver_)
        return false;
    // A countdown of 200 lasts 201 calls, since 0 is still counted down to -1, and the call after
    // that pushes.
    if (pushCountdown_ >= 0) {
        --pushCountdown_;
        return false;
    }
    ++pushCount_;
    // Each push shortens the wait by 30 calls until it reaches 200.
    pushCountdown_ = std::max(kFirstCountdown - 30 * pushCount_, 200);
    pushNewRow();
    return true;
}

void BoardRules::pushNewRow() {
    // The held piece is in the pet's mouth, not in a cell: it neither counts nor moves.
    for (int column = 1; column <= numColumns; ++column) {
        // All columns are checked before anything moves, so a push that ends the game leaves the
        // board as it was.
        if (board_.depth(column) >= numRows) {
            gameOver_ = true;
            emit({BoardEvent::Type::gameOver, -1, column});
            return;
        }
    }
    for (int column = 1; column <= numColumns; ++column) {
        // From the bottom up, so the cell below is vacated before a piece moves into it; top down,
        // move would throw on the first two touching pieces. Row 8 is known to be empty after the
        // check above.
        for (int row = numRows - 1; row >= 1; --row) {
            if (const int id = board_.at(column, row); id >= 0) {
                board_.move(id, column, row + 1);
                emit({BoardEvent::Type::move, id, column, row + 1, row});
            }
        }
    }
    for (int column = 1; column <= numColumns; ++column) {
        const int id = board_.pickRandomObject(pushCount_, random_);
        board_.place(id, column, 1);
        emit({BoardEvent::Type::enter, id, column, 1});
    }
}

// Zero amounts and unset hooks are passed over. Counter, points and coins go out as separate
// calls, so one effect may reach the scene as several scores.
void BoardRules::score(int points, int coins, std::optional<ChallengeCounter> counter) {
    if (counter && hooks_.addChallengeEvent)
        hooks_.addChallengeEvent(*counter);
    if (points && hooks_.addPoints)
        hooks_.addPoints(points);
    if (coins && hooks_.addCoins)
        hooks_.addCoins(coins);
}

} // namespace game::game4
