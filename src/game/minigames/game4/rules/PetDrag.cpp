/*
 * Turns a touch's x positions into pet steps: `begin` arms the tap, a step in `move` disarms it,
 * and `end` reports it.
 */
#include "game/minigames/game4/rules/PetDrag.h"

namespace game::game4 {

void PetDrag::begin(double x) {
    isFocus_ = true;
    isTap_ = true;
    prevPosX_ = x;
}

void PetDrag::move(double x) {
    if (!isFocus_)
        return;
    const double dragDelta = x - prevPosX_;
    const int step = dragDelta > columnWidth / 2.0 ? 1 : dragDelta < -columnWidth / 2.0 ? -1 : 0;
    if (step == 0)
        return;
    isTap_ = false;
    const int before = rules_.actualColumn();
    rules_.movePet(step);
    // Advancing by one column, not to `x`, leaves the drag's remainder for the next move.
    if (rules_.actualColumn() != before)
        prevPosX_ += columnWidth * step;
}

bool PetDrag::end() {
    const bool tap = isFocus_ && isTap_;
    isFocus_ = false;
    return tap;
}

} // namespace game::game4
