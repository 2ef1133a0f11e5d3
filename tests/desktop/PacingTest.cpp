/*
 * Checks how elapsed time becomes game steps and how a sleep of the machine is noticed. Times are
 * made up and passed in, so nothing waits.
 */
#include "desktop/Pacing.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using namespace std::chrono_literals;
using Clock = StepPacer::Clock;

TEST(StepPacer, SixtyStepsASecondWhateverTheFrameRate) {
    for (const auto frame : {std::chrono::microseconds(6944), std::chrono::microseconds(16667),
                             std::chrono::microseconds(33333), std::chrono::microseconds(50000)}) {
        Clock::time_point now{};
        StepPacer pacer(now);
        int steps = 0;
        while (now < Clock::time_point{} + 10s) {
            // A 50 ms frame owes three steps, so 200 frames give 600; a 6.944 ms frame often owes
            // none.
            now += frame;
            steps += pacer.stepsFor(now);
        }
        EXPECT_NEAR(steps, 600, 1) << frame.count() << " us frames";
    }
}

TEST(StepPacer, ALongStallIsNotReplayed) {
    Clock::time_point now{};
    StepPacer pacer(now);
    now += 2s;
    // Two seconds would be 120 steps. The pacer hands out its maximum and drops the rest, so the
    // next 17 ms owe just one.
    EXPECT_EQ(pacer.stepsFor(now), StepPacer::kMostStepsPerFrame);
    now += 17ms;
    EXPECT_EQ(pacer.stepsFor(now), 1);
}

TEST(StepPacer, TheNextStepIsDueWhatIsOwedBeforeAStep) {
    Clock::time_point now{};
    StepPacer pacer(now);
    now += 10ms;
    EXPECT_EQ(pacer.stepsFor(now), 0);
    const auto wait = pacer.nextStepAt() - now;
    const double waitMs = std::chrono::duration<double, std::milli>(wait).count();
    // A step lasts 16.67 ms and 10 have passed, so about 6.67 remain.
    EXPECT_NEAR(waitMs, 1000.0 / 60 - 10, 0.01);

    now += 1h;
    pacer.restart(now);
    EXPECT_EQ(pacer.stepsFor(now + 1ms), 0);
}

TEST(SleepDetector, AWallClockJumpBetweenFramesIsASleep) {
    SleepDetector detector;
    EXPECT_FALSE(detector.slept(1000));
    EXPECT_FALSE(detector.slept(1000.016));
    EXPECT_FALSE(detector.slept(1004.9));
    // The gap of 4.884 seconds above is no sleep; this one of about 595 is.
    EXPECT_TRUE(detector.slept(1600));
    EXPECT_FALSE(detector.slept(1600.016));
    detector.reset();
    EXPECT_FALSE(detector.slept(9000));
}

} // namespace
} // namespace desktop
