/*
 * Pins down what one runtime step does and in which order, that random numbers repeat from run to
 * run, and that the live counts return to their baseline once a node is removed. The tests drive
 * the fixture's runtime by hand, so time moves only when a step is asked for.
 */
#include "EngineTest.h"
#include "engine/display/Shapes.h"

namespace engine::testing {
namespace {

using RuntimeTest = EngineTest;

TEST_F(RuntimeTest, AStepRunsInputRepliesTimersListenersTweensThenFreesNodes) {
    std::string order;
    auto& node = stage().add<Rectangle>(320, 480);
    node.setAnchor(0, 0);
    node.onTouch([&](const Touch&) {
        order += "input ";
        return true;
    });
    http.onPoll = [&] { order += "replies "; };
    node.after(0ms, [&] { order += "timer "; });
    FrameListener onStep(node, [&] { order += "frame "; });
    onStep.start();
    auto& gone = stage().add<Rectangle>(1, 1);
    // One step lasts 1000 / 60 ms, longer than this tween, so it completes in the same step as
    // everything else.
    gone.tween({.x = 1}, 1ms).then([&] {
        order += "tween ";
        gone.removeSelf();
    });
    // Counted with both rectangles in place; the one removed by its tween must be gone when the
    // step returns.
    const int nodes = run.counts().nodes;
    run.input().press({5, 5}, run.time());
    run.step();
    EXPECT_EQ(order, "input replies timer frame tween ");
    EXPECT_EQ(audio.polls, 1);
    EXPECT_EQ(run.counts().nodes, nodes - 1);
    EXPECT_DOUBLE_EQ(run.time().count(), 1000.0 / 60);
    steps(59);
    EXPECT_NEAR(run.time().count(), 1000, 1e-9);
}

TEST_F(RuntimeTest, TheSameSeedGivesTheSameRun) {
    TestRun other;
    std::vector<int> mine, theirs;
    // The draws alternate, so a generator shared between the two runs would split one sequence and
    // make the lists differ.
    for (int i = 0; i < 20; ++i) {
        mine.push_back(run.randomInt(1, 6));
        theirs.push_back(other.run.randomInt(1, 6));
    }
    EXPECT_EQ(mine, theirs);
    EXPECT_TRUE(std::all_of(mine.begin(), mine.end(), [](int n) { return n >= 1 && n <= 6; }));
}

TEST_F(RuntimeTest, TheLiveCountsShowWhatIsLeftBehind) {
    const LiveCounts empty = run.counts();
    {
        auto& node = stage().add<Group>();
        node.add<Rectangle>(1, 1).tween({.x = 5}, 1s);
        node.every(1s, [] {});
        node.listen("tick", [](const Event&) {});
        const LiveCounts busy = run.counts();
        EXPECT_EQ(busy.nodes, empty.nodes + 2);
        EXPECT_EQ(busy.tweens, 1);
        EXPECT_EQ(busy.timers, 1);
        EXPECT_EQ(busy.listeners, 1);
        node.removeSelf();
    }
    // Removed nodes are freed at the end of a step, so the counts are compared after one.
    steps(1);
    const LiveCounts after = run.counts();
    EXPECT_EQ(after.nodes, empty.nodes);
    EXPECT_EQ(after.tweens + after.timers + after.listeners, 0);
}

} // namespace
} // namespace engine::testing
