// Keeps the game at sixty steps a second whatever the monitor does. A slow frame is made up with a few
// extra steps, but a long stall is not replayed at once, and a machine that slept is noticed as an absence.
#pragma once

#include "engine/motion/Time.h"

#include <chrono>
#include <optional>

namespace desktop {

class StepPacer {
public:
    using Clock = std::chrono::steady_clock;
    /// The most steps one frame runs; the time beyond them is let go.
    static constexpr int kMostStepsPerFrame = 5;

    explicit StepPacer(Clock::time_point now) : last_(now) {}

    /// The steps owed at `now`.
    int stepsFor(Clock::time_point now);
    /// When the next step falls due, so that the loop can sleep until then.
    Clock::time_point nextStepAt() const;
    /// Owes nothing for the time before `now`, as after an absence.
    void restart(Clock::time_point now);

private:
    Clock::time_point last_;
    engine::Duration owed_{};
};

/// Notices, from the wall clock, that the machine slept between two frames.
class SleepDetector {
public:
    /// A jump of the wall clock larger than this between two frames is a sleep of the machine.
    static constexpr double kLongestFrameSeconds = 5;

    /// Whether the wall clock, read as `unixNow` at this frame, jumped since the last.
    bool slept(double unixNow);
    /// Starts again, as after the game itself was away.
    void reset() { last_.reset(); }

private:
    std::optional<double> last_;
};

} // namespace desktop
