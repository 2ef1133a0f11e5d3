// The board of the column puzzle without its pictures: the 140 pieces, built once into a pool, and the
// seven columns of eight rows they hang in. A column is a stack from the top; pieces never float below a gap
// once a move has been resolved. The rules that move pieces live in BoardRules.
#pragma once

#include <array>
#include <random>
#include <string_view>
#include <vector>

namespace game::game4 {

enum class PieceKind { ball, coin, key, powerup, mine, chest, diamond };

/// The five ball colours, in their order of the pool.
inline constexpr std::array<std::string_view, 5> gameColors{"blue", "green", "red", "pink", "purple"};
inline constexpr int numRows = 8;
inline constexpr int numColumns = 7;
inline constexpr int columnWidth = 45;
inline constexpr int rowHeight = 42;

/// The kind's name: "ball", "coin", "key", "powerup", "mine", "chest" or "diamond".
std::string_view kindName(PieceKind kind);

/// Centre of a column (1 to 7) and of a row (1 to 8) in the board's frame.
constexpr double columnX(int column) {
    return 45.0 * column - 20.0;
}
constexpr double rowY(int row) {
    return (row + 0.5) * rowHeight;
}

struct Piece {
    int id = 0;
    PieceKind kind = PieceKind::ball;
    /// What matching compares: a ball's colour, or the kind's name, with "keychest" for both key and chest.
    std::string_view color;
    /// 1 to 7 on the board (the held piece keeps the pet's column), 0 in the pool.
    int column = 0;
    /// 1 to 8 in a column; 0 in the pool or in the pet's mouth.
    int row = 0;
    /// Delay of the piece's effect in steps of 100 ms.
    int count = 0;
    /// Belongs to the pop being resolved.
    bool destroy = false;
    /// Its effect has begun.
    bool isHitten = false;
    /// Still seen by neighbours: off once its effect has begun (the key and a swallowed power-up stay seen).
    bool active = false;
};

class Board {
public:
    static constexpr int kPoolSize = 140;

    /// Builds the pool: 24 balls of each colour in order, then 8 coins and 8 mines taken in turn, then the
    /// chest, the key, the power-up and the diamond. Every piece starts free.
    Board();

    const Piece& piece(int id) const { return pieces_.at(std::size_t(id)); }
    Piece& piece(int id) { return pieces_.at(std::size_t(id)); }
    const std::vector<Piece>& pieces() const { return pieces_; }

    /// The piece in a cell, or -1 for an empty cell or one outside the board.
    int at(int column, int row) const;
    /// Pieces hanging in the column.
    int depth(int column) const;
    /// The lowest piece of the column, or -1.
    int lowest(int column) const;
    bool isFree(int id) const { return piece(id).column == 0; }
    /// Ids of the pieces in the board's cells.
    std::vector<int> inCells() const;

    /// Puts a free piece, or one out of its cell, into an empty cell; its effect flags start clear.
    void place(int id, int column, int row);
    /// Takes a piece out of its cell but keeps it on the board, as the pet holds it.
    void lift(int id);
    /// Sends a piece back to the pool with every field cleared.
    void insertInPool(int id);
    /// Moves a piece already in a cell to another empty cell.
    void move(int id, int column, int row);

    /// The first free piece of the kind (and, for a ball, of the colour), or -1.
    int firstFree(PieceKind kind, std::string_view color = {}) const;
    /// The weighted draw of a new piece after `pushCount` pushes; the piece stays in the pool.
    int pickRandomObject(int pushCount, std::mt19937& random) const;

private:
    void add(PieceKind kind, std::string_view color);

    std::vector<Piece> pieces_;
    /// cells_[column - 1][row - 1]
    std::array<std::array<int, numRows>, numColumns> cells_{};
};

} // namespace game::game4
