// How a touch under the board moves the pet: a drag of more than half a column steps it one column that way,
// and a touch that never stepped is a tap.
#pragma once

#include "game/minigames/game4/rules/BoardRules.h"

namespace game::game4 {

class PetDrag {
public:
    explicit PetDrag(BoardRules& rules) : rules_(rules) {}

    void begin(double x);
    /// At most one column a move; at an edge the pet stays and the drag does not advance.
    void move(double x);
    /// Gives true when the touch was a tap; the caller taps the board if it is free to.
    bool end();
    bool hasFocus() const { return isFocus_; }

private:
    BoardRules& rules_;
    bool isFocus_ = false;
    bool isTap_ = false;
    double prevPosX_ = 0;
};

} // namespace game::game4
