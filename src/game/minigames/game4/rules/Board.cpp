/*
 * Stores where every piece is, twice over: cells_ maps a cell to a piece id, and each piece
 * carries its own column and row. place, lift, move and insertInPool change both together, so a
 * position must not be written past them without keeping the two in step. A column of 0 marks a
 * piece as free, and that is what firstFree and the random draw look for.
 */
#include "game/minigames/game4/rules/Board.h"

#include <stdexcept>

namespace game::game4 {

std::string_view kindName(PieceKind kind) {
    switch (kind) {
    case PieceKind::ball: return "ball";
    case PieceKind::coin: return "coin";
    case PieceKind::key: return "key";
    case PieceKind::powerup: return "powerup";
    case PieceKind::mine: return "mine";
    case PieceKind::chest: return "chest";
    case PieceKind::diamond: return "diamond";
    }
    return "";
}

// A piece's id is its index in pieces_, so the order of the add calls fixes the ids: balls take 0
// to 119, coins and mines alternate from 120 to 135, and the chest, key, power-up and diamond are
// 136 to 139.
Board::Board() {
    // Zero is a valid id, so cells left at their initial 0 would all seem to hold the first ball.
    for (auto& column : cells_)
        column.fill(-1);
    pieces_.reserve(kPoolSize);
    for (auto color : gameColors)
        for (int i = 0; i < 24; ++i)
            add(PieceKind::ball, color);
    for (int i = 0; i < 8; ++i) {
        add(PieceKind::coin, "coin");
        add(PieceKind::mine, "mine");
    }
    add(PieceKind::chest, "keychest");
    add(PieceKind::key, "keychest");
    add(PieceKind::powerup, "powerup");
    add(PieceKind::diamond, "diamond");
}

void Board::add(PieceKind kind, std::string_view color) {
    Piece piece;
    piece.id = int(pieces_.size());
    piece.kind = kind;
    piece.color = color;
    pieces_.push_back(piece);
}

// Cells beyond the edge read as empty, which lets neighbour searches step off the board without
// checks of their own.
int Board::at(int column, int row) const {
    if (column < 1 || column > numColumns || row < 1 || row > numRows)
        return -1;
    return cells_[std::size_t(column - 1)][std::size_t(row - 1)];
}

int Board::depth(int column) const {
    int count = 0;
    for (int row = 1; row <= numRows; ++row)
        count += at(column, row) >= 0;
    return count;
}

int Board::lowest(int column) const {
    for (int row = numRows; row >= 1; --row)
        if (at(column, row) >= 0)
            return at(column, row);
    return -1;
}

// Ids come out column by column, each from the top down. The held piece has no cell and is
// missing.
std::vector<int> Board::inCells() const {
    std::vector<int> ids;
    for (const auto& column : cells_)
        for (int id : column)
            if (id >= 0)
                ids.push_back(id);
    return ids;
}

void Board::place(int id, int column, int row) {
    if (at(column, row) != -1 || column < 1 || row < 1)
        throw std::logic_error("a piece can only be placed into an empty cell");
    // Empties the cell the piece may still occupy; without this its id would stand in two cells.
    lift(id);
    auto& p = piece(id);
    p.column = column;
    p.row = row;
    p.active = true;
    cells_[std::size_t(column - 1)][std::size_t(row - 1)] = id;
}

void Board::lift(int id) {
    auto& p = piece(id);
    // Row 0 means no cell, and row - 1 would then index outside the array. The column stays set,
    // so a held piece does not count as free.
    if (p.row > 0)
        cells_[std::size_t(p.column - 1)][std::size_t(p.row - 1)] = -1;
    p.row = 0;
}

void Board::insertInPool(int id) {
    lift(id);
    auto& p = piece(id);
    p.column = 0;
    p.count = 0;
    p.destroy = false;
    p.isHitten = false;
    p.active = false;
}

void Board::move(int id, int column, int row) {
    if (at(column, row) != -1 || column < 1 || row < 1)
        throw std::logic_error("a piece can only move into an empty cell");
    lift(id);
    auto& p = piece(id);
    p.column = column;
    p.row = row;
    cells_[std::size_t(column - 1)][std::size_t(row - 1)] = id;
}

// Colour is compared for balls alone; the key and the chest share a colour and are told apart by
// kind.
int Board::firstFree(PieceKind kind, std::string_view color) const {
    for (const auto& p : pieces_)
        if (p.column == 0 && p.kind == kind && (kind != PieceKind::ball || p.color == color))
            return p.id;
    return -1;
}

// Before the first push the chest and mine weights are 0 and the total is 150. A draw of 141
// passes the sums 120, 140 and 140 and stops at 145, the power-up. Place the piece before drawing
// again, or the same id may come back.
int Board::pickRandomObject(int pushCount, std::mt19937& random) const {
    const int rare = std::min(5 * pushCount, 20);
    const int mines = std::min(5 * pushCount, 30);
    struct Weight {
        PieceKind kind;
        int weight;
    };
    const std::array<Weight, 6> weights{{{PieceKind::ball, 120},
                                         {PieceKind::coin, 20},
                                         {PieceKind::chest, rare},
                                         {PieceKind::powerup, 5},
                                         {PieceKind::mine, mines},
                                         {PieceKind::diamond, 5}}};
    int total = 0;
    for (auto w : weights)
        total += w.weight;
    // Some colour always has a free ball: 56 cells can never hold all 120, so this ends.
    for (;;) {
        const int r = std::uniform_int_distribution<int>(1, total)(random);
        int sum = 0;
        PieceKind kind = PieceKind::ball;
        for (auto w : weights) {
            sum += w.weight;
            if (sum >= r) {
                kind = w.kind;
                break;
            }
        }
        std::string_view color;
        if (kind == PieceKind::chest && std::uniform_int_distribution<int>(0, 1)(random) == 1)
            kind = PieceKind::key;
        if (kind == PieceKind::ball)
            color = gameColors[std::size_t(std::uniform_int_distribution<int>(0, 4)(random))];
        // When no such piece is free, the kind and colour are both drawn anew.
        if (int id = firstFree(kind, color); id >= 0)
            return id;
    }
}

} // namespace game::game4
