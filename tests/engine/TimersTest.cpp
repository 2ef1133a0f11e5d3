/*
 * Exercises delays, intervals and frame listeners started through an Owner, and the handles that
 * pause or cancel them. Time advances in fixed steps of 1000 / 60 ms, so each expectation is a
 * count of callbacks after a known number of steps. Several tests also read the runtime's live
 * counts to show that finished or cancelled work is really dropped.
 */
#include "engine/motion/Timers.h"

#include "EngineTest.h"

namespace engine::testing {
namespace {

using TimersTest = EngineTest;

TEST_F(TimersTest, AZeroDelayFiresOnTheNextStepNeverInsideTheCall) {
    Owner owner(run);
    int fired = 0;
    owner.after(0ms, [&] {
        ++fired;
        owner.after(0ms, [&] { fired += 10; }); // started inside a step: waits for the next one
    });
    EXPECT_EQ(fired, 0);
    steps(1);
    EXPECT_EQ(fired, 1);
    steps(1);
    EXPECT_EQ(fired, 11);
}

TEST_F(TimersTest, IntervalsKeepTheirPaceWhenTheyAreNotWholeSteps) {
    struct Case {
        Duration interval;
        int stepsRun;
        int fired;
    };
    // The remainder carries over from one firing to the next. Sixty steps are 1000 ms, so 25 ms
    // fires 40 times; rounding each wait up to two whole steps would give 30. Thirty steps are 500
    // ms, and 14 * 33.4 = 467.6 fits while 15 * 33.4 = 501 does not.
    for (const Case c : {Case{25ms, 60, 40}, Case{kStep * 2.5, 60, 24}, Case{Duration(33.4), 30, 14},
                         Case{1000ms, 59, 0}, Case{1000ms, 60, 1}}) {
        Owner owner(run);
        int fired = 0;
        owner.every(c.interval, [&] { ++fired; });
        steps(c.stepsRun);
        EXPECT_EQ(fired, c.fired) << c.interval.count() << " ms over " << c.stepsRun << " steps";
        owner.cancelAll();
    }
}

TEST_F(TimersTest, ARepeatingTimerStopsAfterItsCount) {
    Owner owner(run);
    int fired = 0;
    TimerHandle handle = owner.every(
        50ms, [&] { ++fired; }, 3);
    wait(1s);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(run.counts().timers, 0);
}

TEST_F(TimersTest, APausedTimerKeepsWhatIsLeft) {
    Owner owner(run);
    bool fired = false;
    TimerHandle handle = owner.after(100ms, [&] { fired = true; });
    steps(3); // 50 ms
    handle.pause();
    steps(60);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(handle.paused());
    handle.resume();
    // 50 ms were left at the pause, so two steps reach 83.3 ms and the third reaches 100 ms.
    steps(2);
    EXPECT_FALSE(fired);
    steps(1);
    EXPECT_TRUE(fired);
}

TEST_F(TimersTest, EverythingStartedOnAnOwnerEndsWithIt) {
    int heard = 0;
    auto owner = std::make_unique<Owner>(run);
    owner->after(10ms, [&] { ++heard; });
    owner->every(10ms, [&] { ++heard; });
    owner->listen("ping", [&](const Event&) { ++heard; });
    FrameListener onStep(*owner, [&] { ++heard; });
    onStep.start();
    EXPECT_EQ(run.counts().timers, 2);
    // A running frame listener counts as a listener, next to the one for "ping".
    EXPECT_EQ(run.counts().listeners, 2);

    owner->cancelAll();
    run.events().send("ping");
    steps(3);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(onStep.running());
    EXPECT_EQ(run.counts().timers + run.counts().listeners, 0);

    // The owner is usable again after cancelling, and its end ends what it started since.
    owner->every(10ms, [&] { ++heard; });
    // The same FrameListener object can start again after cancelAll() has stopped it.
    onStep.start();
    steps(1);
    // One step of 16.7 ms passes the 10 ms mark once, which makes one call from the timer and one
    // from the frame listener.
    EXPECT_EQ(heard, 2);
    onStep.stop();
    // The listener was stopped by hand, so the repeating timer is what the owner's end has to
    // silence here.
    owner.reset();
    steps(3);
    EXPECT_EQ(heard, 2);
}

TEST_F(TimersTest, AFrameListenerStartedTwiceRunsOncePerStep) {
    Owner owner(run);
    int calls = 0;
    FrameListener onStep(owner, [&] { ++calls; });
    onStep.start();
    onStep.start();
    steps(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(run.counts().listeners, 1);
}

TEST_F(TimersTest, CancellingInsideAStepStopsALaterTimerOfTheSameStep) {
    Owner owner(run);
    std::vector<int> order;
    TimerHandle second;
    // All three timers fall due in the first step and run in start order. The handle is captured
    // by reference because it is assigned only after this callback is made. Cancelling twice must
    // do no harm.
    owner.after(10ms, [&] {
        order.push_back(1);
        second.cancel();
        second.cancel();
    });
    second = owner.after(10ms, [&] { order.push_back(2); });
    owner.after(10ms, [&] { order.push_back(3); });
    steps(2);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

} // namespace
} // namespace engine::testing
