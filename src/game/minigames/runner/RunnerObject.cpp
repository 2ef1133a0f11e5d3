/*
 * Hands placing and parking of a pooled object to its runner, and keeps the per-frame step in line
 * with pauses and with entry to the screen.
 */
#include "game/minigames/runner/RunnerObject.h"

#include "game/minigames/runner/LevelRunner.h"

namespace game {

RunnerObject::RunnerObject(engine::Runtime& runtime, std::string kind, std::string objectColor)
    : Group(runtime), color(std::move(objectColor)), stepper_(*this, [this] { step(); }) {
    name = std::move(kind);
}

void RunnerObject::activateAndSetInPosition(float rowX, float rowY, std::optional<int> rowGroup) {
    if (runner_)
        runner_->place(*this, rowX, rowY, rowGroup);
}

void RunnerObject::deactivate() {
    if (runner_)
        runner_->park(*this);
}

void RunnerObject::pauseOn() {
    stepper_.stop();
}

void RunnerObject::pauseOff() {
    // Where steps wait for the screen, an object that has not entered it yet stays still after a
    // pause; `onScreen` starts it later.
    if (runner_ && (runner_->rules().stepsAtPlacement || isOnScreen))
        stepper_.start();
}

void RunnerObject::onScreen() {
    if (isOnScreen || !inPlay_)
        return;
    isOnScreen = true;
    stepper_.start();
}

} // namespace game
