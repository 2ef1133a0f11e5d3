/*
 * Tests how presses, moves and releases become touches and taps on nodes. The tests place shapes
 * on the stage, feed input through the helpers and step the run, since input is delivered during a
 * step; a log, list or counter then shows who heard what. A handler's return value matters for
 * taps: true takes the tap, false lets it pass on to the next node.
 */
#include "EngineTest.h"
#include "engine/display/Container.h"
#include "engine/display/Shapes.h"

namespace engine::testing {
namespace {

struct InputTest : EngineTest {
    /// A square at the centre of the stage that writes what reaches it.
    Rectangle& square(Group& parent, std::string name, bool takesTaps = true) {
        // Centred on (160, 240), the square covers 110 to 210 across and 190 to 290 down.
        auto& made = parent.add<Rectangle>(100, 100);
        made.setPosition(160, 240);
        made.name = name;
        made.onTap([this, name, takesTaps](const Tap& tap) {
            log += name + " tap" + std::to_string(tap.numTaps) + "; ";
            return takesTaps;
        });
        return made;
    }
    void press(Point at) { run.input().press(at, run.time()); }
    void move(Point at) { run.input().move(at, run.time()); }
    void release(Point at) { run.input().release(at, run.time()); }

    std::string log;
};

TEST_F(InputTest, ATapGoesTopmostFirstAndUpThroughParentsUntilTaken) {
    auto& back = square(stage(), "back");
    auto& group = stage().add<Group>();
    group.onTap([this](const Tap&) {
        log += "group; ";
        return false;
    });
    square(group, "front", false);
    group.add<Rectangle>(300, 300).setPosition(160, 240); // no handler: blocks nothing
    tap({160, 240});
    // front refuses the tap, so it climbs to its parent group; that refuses as well, and back,
    // lying under the group, takes it.
    EXPECT_EQ(log, "front tap1; group; back tap1; ");

    log.clear();
    back.onTap({});
    // The point is outside every shape here: even the largest begins at y 90.
    tap({10, 10});
    EXPECT_EQ(log, "");
}

TEST_F(InputTest, HiddenAndClippedNodesAreNotHitUnlessHitTestable) {
    struct Case {
        const char* name;
        std::function<void(Rectangle&, Container&)> change;
        bool hit;
    };
    const std::vector<Case> cases{
        {"shown", [](Rectangle&, Container&) {}, true},
        {"invisible", [](Rectangle& r, Container&) { r.isVisible = false; }, false},
        {"transparent", [](Rectangle& r, Container&) { r.alpha = 0; }, false},
        {"in a transparent parent", [](Rectangle&, Container& c) { c.alpha = 0; }, false},
        {"clear fill", [](Rectangle& r, Container&) { r.fillAlpha = 0; }, true},
        {"clipped away", [](Rectangle&, Container& c) { c.setWidth(10); }, false},
        {"clipped, hit-testable",
         [](Rectangle& r, Container& c) {
             // Narrowed to 10, the container shows 155 to 165 across, while the target covers 170
             // to 210.
             c.setWidth(10);
             r.isHitTestable = true;
         },
         true},
        {"invisible, hit-testable",
         [](Rectangle& r, Container&) {
             r.isVisible = false;
             r.isHitTestable = true;
         },
         true},
        {"taking no input",
         [](Rectangle& r, Container&) {
             // isHitTestable overrides being hidden or clipped, but not takesInput.
             r.isHitTestable = true;
             r.takesInput = false;
         },
         false},
        {"in a parent taking no input", [](Rectangle&, Container& c) { c.takesInput = false; }, false},
    };
    for (const Case& c : cases) {
        auto& window = stage().add<Container>(200, 200);
        window.setPosition(160, 240);
        auto& target = window.add<Rectangle>(40, 40);
        target.setPosition(30, 0); // right of the centre
        bool hit = false;
        target.onTap([&hit](const Tap&) { return hit = true; });
        c.change(target, window);
        tap({190, 240});
        EXPECT_EQ(hit, c.hit) << c.name;
        // Removed so that the next case's tap meets only its own nodes.
        window.removeSelf();
    }
}

TEST_F(InputTest, TouchesAndTapsAreSeparateAndADragEndsInNoTap) {
    auto& button = square(stage(), "button");
    std::vector<TouchPhase> phases;
    button.onTouch([&](const Touch& touch) {
        phases.push_back(touch.phase);
        return true; // does not block the tap
    });
    tap({160, 240});
    EXPECT_EQ(log, "button tap1; ");
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));

    log.clear();
    press({160, 240});
    // One point beyond the slop, enough to rule out a tap for the rest of this press.
    move({160 + Input::kTapSlop + 1, 240});
    move({160, 240}); // back where it began: still a drag
    release({160, 240});
    steps(1);
    EXPECT_EQ(log, "");
}

TEST_F(InputTest, OnlyTheLastMoveOfAStepIsDelivered) {
    auto& pad = stage().add<Rectangle>(320, 480);
    pad.setAnchor(0, 0);
    std::vector<Point> moves;
    pad.onTouch([&](const Touch& touch) {
        if (touch.phase == TouchPhase::Moved)
            moves.push_back(touch.at);
        return true;
    });
    press({10, 10});
    // Replaced by the move to 30 before the step runs, so no handler sees it.
    move({20, 10});
    move({30, 10});
    steps(1);
    move({40, 10});
    steps(1);
    EXPECT_EQ(moves, (std::vector<Point>{{30, 10}, {40, 10}}));
}

TEST_F(InputTest, FocusTakesTheRestOfATouchUntilItsHolderGoes) {
    auto& slider = stage().add<Rectangle>(20, 20);
    slider.setPosition(20, 20);
    Handle<Node> holder = slider;
    int heard = 0;
    slider.onTouch([&](const Touch& touch) {
        // Focus is set from the touch that begins on the slider; later phases then go to it
        // wherever the finger is.
        if (touch.phase == TouchPhase::Began)
            run.input().setFocus(holder.get());
        ++heard;
        return true;
    });
    auto& other = stage().add<Rectangle>(320, 480);
    other.setAnchor(0, 0);
    // Unseen but hit-testable across the whole stage, it would catch any touch that focus did not
    // hold.
    other.isVisible = false;
    other.isHitTestable = true;
    int otherHeard = 0;
    other.onTouch([&](const Touch&) { return ++otherHeard > 0; });
    // Added later, the other node would lie on top and receive the press first.
    stage().toFront(slider);

    press({20, 20});
    steps(1);
    move({200, 300}); // far off the slider: still its own
    steps(1);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(otherHeard, 0);

    slider.removeSelf();
    EXPECT_EQ(run.input().focus(), nullptr);
    move({210, 300});
    release({210, 300});
    steps(1);
    EXPECT_EQ(heard, 2);
    // The move and the release, now without a holder, go to the node under them.
    EXPECT_EQ(otherHeard, 2);
}

TEST_F(InputTest, TwoQuickTapsMakeADoubleTap) {
    square(stage(), "pet");
    tap({160, 240});
    steps(5);
    tap({162, 240});
    // Long enough for the count to start again at 1; the earlier pause of 5 steps, with a shift of
    // 2 points, still made a double tap.
    steps(60);
    tap({160, 240});
    EXPECT_EQ(log, "pet tap1; pet tap2; pet tap1; ");
}

TEST_F(InputTest, TheHitListIsFixedBeforeTheFirstHandler) {
    auto& under = square(stage(), "under");
    auto& over = stage().add<Rectangle>(100, 100);
    over.setPosition(160, 240);
    over.onTap([&](const Tap&) {
        square(stage(), "new"); // lands on top, but after the list was made
        under.removeSelf();     // no longer there to hear it
        log += "over; ";
        return false;
    });
    tap({160, 240});
    // Returning false passes the tap on, yet neither square logs: one was not in the list, the
    // other is gone.
    EXPECT_EQ(log, "over; ");
}

} // namespace
} // namespace engine::testing
