// Small boards drawn as text for the column puzzle's tests: one string a row, top row first, one character
// a column: '.' empty, b g r p u a ball (blue, green, red, pink, purple), c coin, k key, C chest, P power-up,
// m mine, d diamond.
#pragma once

#include "game/minigames/game4/rules/BoardRules.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace game::game4 {

struct BoardFixture {
    std::mt19937 random{7};
    int points = 0;
    int coins = 0;
    std::map<ChallengeCounter, int> counters;
    BoardRules rules{random, ScoreHooks{[this](int p) { points += p; }, [this](int c) { coins += c; },
                                        [this](ChallengeCounter c) { ++counters[c]; }}};

    static std::pair<PieceKind, std::string_view> kindOf(char c) {
        switch (c) {
        case 'b': return {PieceKind::ball, "blue"};
        case 'g': return {PieceKind::ball, "green"};
        case 'r': return {PieceKind::ball, "red"};
        case 'p': return {PieceKind::ball, "pink"};
        case 'u': return {PieceKind::ball, "purple"};
        case 'c': return {PieceKind::coin, {}};
        case 'k': return {PieceKind::key, {}};
        case 'C': return {PieceKind::chest, {}};
        case 'P': return {PieceKind::powerup, {}};
        case 'm': return {PieceKind::mine, {}};
        default: return {PieceKind::diamond, {}};
        }
    }

    static char charOf(const Piece& p) {
        switch (p.kind) {
        case PieceKind::ball: return p.color == "purple" ? 'u' : p.color[0];
        case PieceKind::coin: return 'c';
        case PieceKind::key: return 'k';
        case PieceKind::chest: return 'C';
        case PieceKind::powerup: return 'P';
        case PieceKind::mine: return 'm';
        case PieceKind::diamond: return 'd';
        }
        return '?';
    }

    /// Puts a piece of the character's kind into a cell and gives its id.
    int put(char c, int column, int row) {
        auto [kind, color] = kindOf(c);
        const int id = rules.board().firstFree(kind, color);
        rules.board().place(id, column, row);
        return id;
    }

    void setup(const std::vector<std::string>& rows) {
        rules.clear();
        for (int row = 1; row <= int(rows.size()); ++row)
            for (int column = 1; column <= int(rows[std::size_t(row - 1)].size()); ++column)
                if (char c = rows[std::size_t(row - 1)][std::size_t(column - 1)]; c != '.')
                    put(c, column, row);
    }

    std::vector<std::string> picture() const {
        std::vector<std::string> rows(numRows, std::string(numColumns, '.'));
        for (int id : rules.board().inCells()) {
            const auto& p = rules.board().piece(id);
            rows[std::size_t(p.row - 1)][std::size_t(p.column - 1)] = charOf(p);
        }
        while (!rows.empty() && rows.back() == ".......")
            rows.pop_back();
        return rows;
    }

    void petTo(int column) {
        while (rules.actualColumn() != column)
            rules.movePet(column > rules.actualColumn() ? 1 : -1);
    }

    /// The pet takes a fresh piece of the character's kind and puts it down at the bottom of `column`.
    int drop(char c, int column) {
        const int id = put(c, column, rules.board().depth(column) + 1);
        petTo(column);
        rules.tap();
        rules.tap();
        return id;
    }
};

} // namespace game::game4
