/*
 * Tests easing curves and the tweens that move node properties along them, from the delayed start
 * to completion, repeats, pausing and cancelling. Durations are mostly multiples of 50 ms, which
 * is three steps, so halfway and end values can be checked exactly. Completions append to a list
 * or set a flag, which shows both whether they ran and in what order.
 */
#include "EngineTest.h"
#include "engine/display/Shapes.h"

namespace engine::testing {
namespace {

struct TweensTest : EngineTest {
    Rectangle& box = stage().add<Rectangle>(10, 10);
};

TEST_F(TweensTest, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so a curve is covered only if its value lies between Linear and
    // InOutBounce.
    for (int curve = int(Ease::Linear); curve <= int(Ease::InOutBounce); ++curve) {
        EXPECT_NEAR(ease(Ease(curve), 0), 0, 1e-5) << curve;
        EXPECT_NEAR(ease(Ease(curve), 1), 1, 1e-5) << curve;
    }
    struct Case {
        Ease curve;
        float t, value;
    };
    // The values follow the usual formulas: InOutCubic at 0.25 is 4 * 0.25³ = 0.0625, and InExpo
    // at 0.5 is 2 to the power -5, or 0.03125.
    for (const Case c : {Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                         Case{Ease::InOutCubic, 0.25f, 0.0625f}, Case{Ease::OutCubic, 0.5f, 0.875f},
                         Case{Ease::InOutQuad, 0.5f, 0.5f}, Case{Ease::OutSine, 0.5f, 0.70711f},
                         Case{Ease::InExpo, 0.5f, 0.03125f}, Case{Ease::OutBounce, 0.5f, 0.765625f}})
        EXPECT_NEAR(ease(c.curve, c.t), c.value, 1e-4) << int(c.curve);
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0);     // draws back first
    EXPECT_GT(ease(Ease::OutElastic, 0.2f), 1); // overshoots
}

TEST_F(TweensTest, StartValuesAreReadWhenTheDelayEnds) {
    box.tween({.x = 100}, 100ms, TweenOptions{.delay = 50ms});
    box.x = 50; // moved before the tween begins: it starts from here
    steps(3);   // the delay ends
    EXPECT_FLOAT_EQ(box.x, 50);
    // Three of the six steps have passed, so x is halfway from 50 to 100. A start value read at
    // the call would have been the box's place before the move.
    steps(3);
    EXPECT_FLOAT_EQ(box.x, 75);
    steps(3);
    EXPECT_FLOAT_EQ(box.x, 100);
}

TEST_F(TweensTest, AOneMillisecondTweenEndsOnTheNextStep) {
    bool done = false;
    box.tween({.alpha = 0}, 1ms).then([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(box.alpha, 1);
    steps(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(box.alpha, 0);
}

TEST_F(TweensTest, TheLaterTweenWinsAndBothComplete) {
    std::vector<int> done;
    box.tween({.x = 100}, 100ms).then([&] { done.push_back(1); });
    box.tween({.x = -100, .y = 30}, 100ms).then([&] { done.push_back(2); });
    // Both tweens write x in each step and the later one writes last, so halfway shows its -50 and
    // not the first one's 50.
    steps(3);
    EXPECT_FLOAT_EQ(box.x, -50);
    steps(3);
    EXPECT_FLOAT_EQ(box.x, -100);
    EXPECT_FLOAT_EQ(box.y, 30);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

TEST_F(TweensTest, CancellingLeavesValuesAndSkipsTheCompletion) {
    struct Case {
        const char* how;
        std::function<void(TweenHandle&)> cancel;
    };
    // Four routes to the same end; the loop expects the same result from each.
    const std::vector<Case> cases{
        {"handle", [](TweenHandle& h) { h.cancel(); }},
        {"tag", [this](TweenHandle&) { run.tweens().cancelTag("slide"); }},
        {"target", [this](TweenHandle&) { box.cancelTweens(); }},
        {"owner", [this](TweenHandle&) { box.cancelAll(); }},
    };
    for (const Case& c : cases) {
        box.x = 0;
        bool done = false;
        TweenHandle handle = box.tween({.x = 60}, 100ms, TweenOptions{.tag = "slide"});
        handle.then([&] { done = true; });
        steps(3);
        c.cancel(handle);
        // By now the tween is already cancelled, so this checks that a spent handle can be
        // cancelled again.
        handle.cancel();
        steps(10);
        // Three of six steps took x half of the way to 60, and the ten steps after the cancel must
        // not move it.
        EXPECT_FLOAT_EQ(box.x, 30) << c.how;
        EXPECT_FALSE(done) << c.how;
        EXPECT_FALSE(handle.active()) << c.how;
        EXPECT_EQ(run.counts().tweens, 0) << c.how;
    }
}

TEST_F(TweensTest, CompletionsRunInStartOrderAndMayCancelSiblings) {
    auto& other = stage().add<Rectangle>(10, 10);
    std::vector<std::string> done;
    TweenHandle third;
    // All four tweens end in the same step. This completion drops the third by its handle and the
    // second by removing its node, so only the fourth is left to report.
    box.tween({.x = 10}, 50ms).then([&] {
        done.push_back("first");
        third.cancel();
        box.removeSelf();
    });
    box.tween({.y = 10}, 50ms).then([&] { done.push_back("second, node gone"); });
    third = other.tween({.x = 10}, 50ms);
    third.then([&] { done.push_back("third"); });
    other.tween({.y = 10}, 50ms).then([&] { done.push_back("fourth"); });
    steps(3);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "fourth"}));
    // Values are written before the completions run, so the cancel took away the report but not
    // the final position.
    EXPECT_FLOAT_EQ(other.x, 10); // cancelled after it arrived
}

TEST_F(TweensTest, HiddenNodesTweenAndRepeatsGoBackAndForth) {
    box.isVisible = false;
    bool done = false;
    // One repeat with yoyo makes two passes of 50 ms: width goes from 10 to 30 and back, and the
    // completion waits for the second pass.
    box.tween({.width = 30}, 50ms, TweenOptions{.yoyo = true, .repeat = 1}).then([&] { done = true; });
    steps(3);
    EXPECT_FLOAT_EQ(box.width(), 30);
    steps(2);
    EXPECT_FALSE(done);
    steps(1);
    EXPECT_FLOAT_EQ(box.width(), 10);
    EXPECT_TRUE(done);

    auto& spinner = stage().add<Rectangle>(10, 10);
    spinner.tween({.rotation = 360}, 100ms, TweenOptions{.forever = true});
    // 601 steps are 10016.7 ms. The last 16.7 ms of a 100 ms turn give 360 / 6 = 60 degrees.
    steps(601); // a hundred turns and a sixth
    EXPECT_EQ(run.counts().tweens, 1);
    EXPECT_NEAR(spinner.rotation, 60, 0.1);
}

TEST_F(TweensTest, APausedTweenHoldsItsPlace) {
    TweenHandle handle = box.tween({.x = 60}, 100ms, TweenOptions{.tag = "walk"});
    steps(3);
    handle.pause();
    steps(30);
    EXPECT_FLOAT_EQ(box.x, 30);
    // Paused through the handle but resumed through the tag: both work on the same paused state.
    run.tweens().resumeTag("walk");
    steps(3);
    EXPECT_FLOAT_EQ(box.x, 60);
}

} // namespace
} // namespace engine::testing
