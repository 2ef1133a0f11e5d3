// A simple player of the column puzzle for the tests: it collects what can be collected, makes or builds
// the best line it sees, and otherwise thins the deepest column.
#pragma once

#include "game/minigames/game4/rules/Board.h"

namespace game::testing {

struct Move {
    int from = 0;
    int to = 0;
};

/// How good it is to put a piece of `color` under column `to`: lines of its colour it would join, and room.
inline int worth(const game4::Board& board, std::string_view color, int to, int from) {
    const int depth = board.depth(to) - (to == from ? 1 : 0);
    if (depth >= game4::numRows)
        return -1000;
    int score = -depth;
    for (int r = depth; r >= 1 && board.piece(board.at(to, r)).color == color; --r)
        score += 10;
    for (int side : {to - 1, to + 1}) {
        const int row = depth + 1;
        const int id = side == from && board.lowest(from) == board.at(side, row) ? -1 : board.at(side, row);
        if (id >= 0 && board.piece(id).color == color)
            score += 8;
    }
    return score;
}

/// The simple bot: collect what can be collected, else the move that makes or builds the best line, else
/// thin the deepest column into the shallowest.
inline Move bestMove(const game4::Board& board) {
    Move best;
    int bestScore = -1000;
    for (int from = 1; from <= game4::numColumns; ++from) {
        const int lowest = board.lowest(from);
        if (lowest < 0)
            continue;
        const auto& piece = board.piece(lowest);
        if (piece.kind == game4::PieceKind::mine || piece.isHitten)
            continue;
        if (piece.kind == game4::PieceKind::coin || piece.kind == game4::PieceKind::diamond)
            return {from, from};
        for (int to = 1; to <= game4::numColumns; ++to) {
            if (to == from && piece.kind != game4::PieceKind::powerup)
                continue;
            int score = piece.kind == game4::PieceKind::powerup ? 30 + board.depth(to)
                                                                : worth(board, piece.color, to, from);
            // Taking from a deep column helps too.
            score += board.depth(from);
            if (score > bestScore) {
                bestScore = score;
                best = {from, to};
            }
        }
    }
    return best;
}

} // namespace game::testing
