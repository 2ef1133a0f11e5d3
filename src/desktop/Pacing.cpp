/*
 * Turns elapsed time into whole steps, carrying the remainder to the next frame, and spots jumps
 * of the wall clock.
 */
#include "desktop/Pacing.h"

#include <cmath>

namespace desktop {

int StepPacer::stepsFor(Clock::time_point now) {
    owed_ += std::chrono::duration_cast<engine::Duration>(now - last_);
    last_ = now;
    int steps = static_cast<int>(owed_ / engine::kStep);
    // After 210 ms twelve steps are owed; five run and the rest, fraction included, is dropped.
    if (steps > kMostStepsPerFrame) {
        steps = kMostStepsPerFrame;
        owed_ = engine::Duration{};
    } else {
        owed_ -= steps * engine::kStep;
    }
    return steps;
}

StepPacer::Clock::time_point StepPacer::nextStepAt() const {
    return last_ + std::chrono::duration_cast<Clock::duration>(engine::kStep - owed_);
}

void StepPacer::restart(Clock::time_point now) {
    last_ = now;
    owed_ = engine::Duration{};
}

bool SleepDetector::slept(double unixNow) {
    // The first reading after a reset has nothing to compare with.
    const bool jumped = last_ && std::abs(unixNow - *last_) > kLongestFrameSeconds;
    last_ = unixNow;
    return jumped;
}

} // namespace desktop
