// Where the column puzzle's pieces and pet come from: every piece is built once, when the scene is made,
// into a hidden pool, and moves between the pool and the board for as long as the scene lives.
#pragma once

#include "game/minigames/game4/BoardObject.h"

#include <vector>

namespace game {
class ClassManager;
} // namespace game

namespace game::game4 {

class Game4Factory {
public:
    Game4Factory(ClassManager& classes, engine::Group& poolGroup, engine::Group& gameGroup);

    /// One view for every piece of the board, all in the pool.
    void createPool(const Board& board);
    BoardObject& piece(int id) const { return *pieces_.at(std::size_t(id)); }
    /// The pieces now on the board, bursting ones included.
    std::vector<BoardObject*> onBoard() const;

    /// A new pet view in minigame mode, at the size the board wants.
    engine::Group& createPlayer();
    /// The pet view goes.
    void clean();

private:
    ClassManager& classes_;
    engine::Group& poolGroup_;
    engine::Group& gameGroup_;
    std::vector<engine::Handle<BoardObject>> pieces_;
};

} // namespace game::game4
