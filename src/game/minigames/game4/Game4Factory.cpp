/*
 * Makes one view per board piece in the pool group, finds the ones in play by their parent, and
 * has PlayerController make and clear the pet's view.
 */
#include "game/minigames/game4/Game4Factory.h"

#include "game/core/ClassManager.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/services/SoundManager.h"

namespace game::game4 {
namespace {
constexpr float kPetScale = 0.4f;
} // namespace

Game4Factory::Game4Factory(ClassManager& classes, engine::Group& poolGroup, engine::Group& gameGroup)
    : classes_(classes), poolGroup_(poolGroup), gameGroup_(gameGroup) {}

void Game4Factory::createPool(const Board& board) {
    const BoardObject::Needs needs{classes_.get<GUIKit>(), classes_.get<SoundManager>(), poolGroup_,
                                   gameGroup_};
    pieces_.clear();
    // piece(id) uses the id as an index into this list, so the board has to list its pieces in id
    // order from 0.
    for (const auto& piece : board.pieces())
        pieces_.push_back(poolGroup_.add<BoardObject>(needs, piece));
}

std::vector<BoardObject*> Game4Factory::onBoard() const {
    std::vector<BoardObject*> found;
    // An empty handle is skipped before its parent is read.
    for (const auto& piece : pieces_)
        if (piece && piece->parent() == &gameGroup_)
            found.push_back(piece.get());
    return found;
}

engine::Group& Game4Factory::createPlayer() {
    auto& view = classes_.get<PlayerController>().createView(true);
    view.setScale(kPetScale);
    return view;
}

void Game4Factory::clean() {
    classes_.get<PlayerController>().cleanView();
}

} // namespace game::game4
