/*
 * Tests the tree of display nodes from joining the stage to the quads they draw. The first tests
 * follow a node's life: removal detaches it at once, empties its handles and ends its timers,
 * tweens and listeners, while its memory lasts until the step ends. The rest place, turn, clip and
 * tint nodes and read the outcome from their measurements, toStage or the draw list that drawFrame
 * builds, so no picture is rendered.
 */
#include "EngineTest.h"
#include "engine/display/Container.h"
#include "engine/display/Shapes.h"

namespace engine::testing {
namespace {

using NodeTest = EngineTest;

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(NodeTest, ARemovedNodeLeavesAtOnceAndIsFreedAfterTheStep) {
    // The run has nodes of its own, so later counts are compared with this base.
    const int before = run.counts().nodes;
    auto& group = stage().add<Group>();
    auto& child = group.add<Rectangle>(10, 10);
    Handle<Group> groupHandle = group;
    Handle<Node> childHandle = child;
    int fired = 0;
    child.after(10ms, [&] { ++fired; });
    child.tween({.x = 100}, 100ms);
    child.listen("ping", [&](const Event&) { ++fired; });
    EXPECT_EQ(run.counts().nodes, before + 2);

    group.removeSelf();
    EXPECT_EQ(stage().numChildren(), 1); // the scenes' stage alone
    EXPECT_FALSE(groupHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(run.counts().tweens + run.counts().timers + run.counts().listeners, 0);
    EXPECT_EQ(run.counts().nodes, before + 2); // still in memory until the step ends
    group.removeSelf();
    run.events().send("ping");
    steps(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(run.counts().nodes, before);
}

TEST_F(NodeTest, AHandleEmptiesHoweverItsNodeEnds) {
    auto& gone = stage().add<Rectangle>(10, 10);
    gone.removeSelf();
    EXPECT_FALSE(Handle<Rectangle>(gone)); // made after the removal

    // A node that never joined the stage, freed by whoever made it.
    auto loose = std::make_unique<Rectangle>(run, 10, 10);
    const Handle<Node> handle = *loose;
    // The copy follows the node on its own, so both empty when the node is destroyed without
    // removeSelf.
    const Handle<Node> copy = handle;
    EXPECT_EQ(copy.get(), loose.get());
    loose.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST_F(NodeTest, ATapHandlerMayRemoveItsOwnNode) {
    auto& button = stage().add<Rectangle>(40, 40);
    button.setPosition(50, 50);
    std::string seen;
    button.onTap([&button, &seen](const Tap&) {
        button.removeSelf();
        seen = button.name + "gone"; // the node is still there to read until the step ends
        return true;
    });
    button.name = "button ";
    tap({50, 50});
    EXPECT_EQ(seen, "button gone");
}

TEST_F(NodeTest, InsertingMovesANodeAndKeepsItsLocalPlace) {
    auto& from = stage().add<Group>();
    auto& to = stage().add<Group>();
    to.setPosition(100, 0);
    auto& first = to.add<Group>();
    auto& second = to.add<Group>();
    auto& moved = from.add<Rectangle>(10, 10);
    moved.setPosition(5, 5);
    Handle<Node> handle = moved;

    // Without an index the node goes last, after first and second. Its local (5, 5) is kept, so
    // under a parent at x 100 it lands at (105, 5).
    to.insert(moved);
    EXPECT_EQ(from.numChildren(), 0);
    EXPECT_EQ(to.indexOf(moved), 2);
    EXPECT_TRUE(handle);
    expectNear(moved.toStage({0, 0}), {105, 5});

    to.insert(moved, 0);
    EXPECT_EQ(to.indexOf(moved), 0);
    // The order is now moved, first, second; it becomes moved, second, first, and after toBack
    // second, moved, first.
    to.toFront(first);
    EXPECT_EQ(to.indexOf(first), 2);
    to.toBack(second);
    EXPECT_EQ(to.indexOf(second), 0);
    to.insert(to); // into itself: nothing happens
    // first is a child of to, so obeying would make a loop in the tree; the call is ignored.
    first.insert(to);
    EXPECT_EQ(to.parent(), &stage());
}

TEST_F(NodeTest, AlphaClampsAndIsInheritedApartFromFillOpacity) {
    auto& group = stage().add<Group>();
    group.alpha = 0.5f;
    auto& box = group.add<Rectangle>(10, 10);
    box.alpha = 3;
    EXPECT_EQ(float(box.alpha), 1);
    box.alpha = -1;
    EXPECT_EQ(float(box.alpha), 0);
    box.alpha = 0.8f;
    box.setFillColor(1, 0, 0, 0.5f);
    const Quad& quad = run.drawFrame().quads().at(0);
    // Parent alpha, own alpha and fill opacity multiply to 0.2, while the red stays 1: the tint is
    // not premultiplied.
    EXPECT_FLOAT_EQ(quad.tint.a, 0.5f * 0.8f * 0.5f);
    EXPECT_EQ(quad.tint.r, 1);
}

TEST_F(NodeTest, PlacementTurnsClockwiseMirrorsAndMeasuresTurnedChildren) {
    auto& group = stage().add<Group>();
    auto& bar = group.add<Rectangle>(40, 10);
    bar.setAnchor(0, 0);
    bar.rotation = 450; // not wrapped: a quarter turn more than a full one
    EXPECT_EQ(bar.rotation, 450);
    expectNear(bar.toStage({10, 0}), {0, 10}); // right of the anchor turns to below it
    // The 40 by 10 bar stands upright after the turn, so the group measures 10 by 40; 450 is 360 +
    // 90.
    EXPECT_NEAR(group.width(), 10, 1e-3);
    EXPECT_NEAR(group.height(), 40, 1e-3);

    bar.rotation = 0;
    bar.xScale = -1;
    expectNear(bar.toStage({10, 0}), {-10, 0});
    EXPECT_NEAR(group.bounds().x, -40, 1e-3);
    bar.xScale = 1;
    bar.setWidth(-40);
    const Quad quad = run.drawFrame().quads().at(0);
    EXPECT_GT(quad.corners[0].x, quad.corners[1].x); // drawn mirrored
    // A negative width shows in the order of the corners, while the size stays positive.
    EXPECT_EQ(quad.size.width, 40);
}

TEST_F(NodeTest, AnchorsMayLieOutsideTheBoxButMinusOneActsAsZero) {
    struct Case {
        float anchor;
        float left;
    };
    // The left edge is -anchor * 20: 2 gives -40 and -0.5 gives 10. Exactly -1 is the exception
    // and gives 0.
    for (const Case c :
         {Case{0, 0}, Case{0.5f, -10}, Case{1, -20}, Case{2, -40}, Case{-1, 0}, Case{-0.5f, 10}}) {
        auto& box = stage().add<Rectangle>(20, 20);
        box.setAnchor(c.anchor, c.anchor);
        EXPECT_EQ(box.localBox().x, c.left) << "anchor " << c.anchor;
        EXPECT_EQ(box.localBox().y, c.left) << "anchor " << c.anchor;
        box.removeSelf();
    }
}

TEST_F(NodeTest, AContainerClipsEvenWhenTurnedAndPlacesChildrenFromItsCentre) {
    auto& window = stage().add<Container>(100, 50);
    window.setAnchor(0, 0);
    window.setPosition(10, 20);
    window.rotation = 90;
    auto& inside = window.add<Rectangle>(10, 10);
    // The centre lies (50, 25) from the anchor; a quarter turn clockwise makes that (-25, 50),
    // added to (10, 20).
    expectNear(inside.toStage({0, 0}), {10 - 25, 20 + 50}); // the centre, turned
    window.setWidth(60);
    EXPECT_EQ(window.width(), 60);

    const DrawList& frame = run.drawFrame();
    ASSERT_EQ(frame.quads().size(), 1u);
    const Quad& quad = frame.quads()[0];
    ASSERT_EQ(quad.clip, 0);
    // With the width now 60, the far corner (60, 50) turns to (-50, 60) and lands at (-40, 80).
    // The clip keeps four corners rather than an upright rectangle, so it can follow the turn.
    const auto& box = frame.clips()[0].boxes.at(0);
    expectNear(box[0], {10, 20});
    expectNear(box[1], {10, 80});
    expectNear(box[2], {-40, 80});
    expectNear(box[3], {-40, 20});
}

TEST_F(NodeTest, GroupsAndContainersWhollyOutOfSightAreLeftOutOfTheFrame) {
    // A list clipped to the stage's band from 100 to 200, its rows 40 high and each drawn within its box.
    auto& list = stage().add<Container>(100, 100);
    list.setAnchor(0, 0);
    list.setPosition(0, 100);
    auto& rows = list.add<Group>();
    for (int i = 0; i < 10; ++i) {
        auto& row = rows.add<Group>();
        // Children are placed from the container's centre, stage y 150, so row i covers 100 + 40i
        // to 140 + 40i: rows 0 to 2 reach into the band, row 3 starts at 220.
        row.y = -30 + 40 * float(i);
        row.drawnWithin = Box{-50, -20, 100, 40};
        // The blue value carries the row number, so shownRows can tell the rows apart by tint.
        row.add<Rectangle>(100, 40).fill = Color::rgb(0, 0, float(i) / 10);
    }
    // Off the stage, a container is left out whole; a group that names no box is left to the renderer.
    auto& away = stage().add<Container>(50, 50);
    away.x = 1000;
    away.add<Rectangle>(10, 10);
    stage().add<Group>().add<Rectangle>(10, 10).x = 1000;

    const auto shownRows = [this] {
        std::vector<int> shown;
        for (const Quad& quad : run.drawFrame().quads())
            if (quad.size.height == 40)
                shown.push_back(int(std::lround(quad.tint.b * 10)));
        return shown;
    };
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.drawFrame().quads().size(), 4u); // the three rows and the loose one

    rows.y = -50; // scrolled: the first row leaves, the fourth comes in half
    // Moved up by 50, row 0 ends at 90 and row 4 starts at 210, both outside the band.
    EXPECT_EQ(shownRows(), (std::vector<int>{1, 2, 3}));
}

TEST_F(NodeTest, ADrawnQuadCarriesItsShapeFilterAndOutline) {
    auto& group = stage().add<Group>();
    group.setPosition(100, 100);
    group.alpha = 0.5f;
    auto& card = group.add<Rectangle>(40, 20, 6);
    card.stroke = Color::black();
    card.strokeWidth = 2;
    card.blend = Blend::Additive;
    auto& photo = group.add<Image>(Picture{.texture = 3, .uv = {0.5f, 0, 0.5f, 1}, .pixels = {64, 32}});
    photo.filter = ColorMatrix::monotone(Color::white());
    auto& coin = group.add<Circle>(8);
    coin.paint = Picture{.texture = 4};
    auto& hidden = group.add<Rectangle>(10, 10);
    hidden.isVisible = false;
    group.add<Rectangle>(10, 10).alpha = 0;

    const auto& quads = run.drawFrame().quads();
    // The hidden node and the one with alpha 0 make no quad, leaving card, photo and coin in the
    // order they were added.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].shape, QuadShape::Rectangle);
    EXPECT_EQ(quads[0].cornerRadius, 6);
    // The group's alpha reaches the outline too: opaque black comes out at 0.5.
    EXPECT_EQ(quads[0].stroke, Color::rgb(0, 0, 0, 0.5f));
    EXPECT_EQ(quads[0].strokeWidth, 2);
    EXPECT_EQ(quads[0].blend, Blend::Additive);
    expectNear(quads[0].corners[0], {80, 90});
    expectNear(quads[0].corners[2], {120, 110});

    EXPECT_EQ(quads[1].shape, QuadShape::Picture);
    EXPECT_EQ(quads[1].texture, 3u);
    EXPECT_EQ(quads[1].uv.x, 0.5f);
    EXPECT_EQ(quads[1].size, (Size{32, 16})); // half its pixels
    EXPECT_EQ(quads[1].matrix, ColorMatrix::monotone(Color::white()));

    EXPECT_EQ(quads[2].shape, QuadShape::Circle);
    EXPECT_EQ(quads[2].texture, 4u);
    EXPECT_EQ(quads[2].size, (Size{16, 16}));
}

} // namespace
} // namespace engine::testing
