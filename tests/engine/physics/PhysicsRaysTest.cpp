/*
 * Casts rays through a world of static boxes and checks what they report: the closest body, the
 * sorted list of bodies, the hit point and the normal. The fixture lines its walls up along the x
 * axis, so expected distances follow from a wall's centre less half its width. Later tests move,
 * turn and scale nodes between casts, and the last one checks which shapes are refused when a body
 * is made.
 */
#include "PhysicsTest.h"

namespace engine::testing {
namespace {

// The fourth minigame asks its board questions with rays while the world stays paused.
struct PhysicsRaysTest : PhysicsTest {
    // Boxes are centred on their node, so this one covers x -20 to 20 and a ray from the origin
    // starts inside it. The others are made out of order of distance, so a sorted result cannot
    // come from creation order.
    Body holder = wall(0, 0, 40, 40);
    Body far = wall(300, 0, 20, 40);
    Body near = wall(100, 0, 20, 40);
    Body middle = wall(200, 0, 20, 40);
    Body parked = wall(150, 0, 20, 40);

    // Stands between near and middle, so it would show up in the lists if inactive bodies were
    // hit.
    PhysicsRaysTest() { parked.setActive(false); }

    static std::vector<float> distances(const std::vector<RayHit>& hits) {
        std::vector<float> found;
        for (const RayHit& hit : hits)
            found.push_back(hit.distance);
        return found;
    }
};

TEST_F(PhysicsRaysTest, AClosestRaySeesTheNearestActiveBodyButNotTheOneItStartsIn) {
    const auto hits = world.rayCast({0, 0}, {400, 0}, RayQuery::Closest);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].body, near);
    // The wall at 100 is 20 wide, so its left face is at 90; the normal points back against the
    // ray.
    EXPECT_NEAR(hits[0].distance, 90, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 90, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-5f);

    EXPECT_TRUE(world.rayCast({0, 0}, {60, 0}).empty()); // stops short of the nearest
    EXPECT_TRUE(world.rayCast({0, 0}, {0, 0}).empty());
}

TEST_F(PhysicsRaysTest, AnAllRayListsEveryActiveBodyNearestFirst) {
    auto hits = world.rayCast({0, 0}, {400, 0}, RayQuery::All);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].body, near);
    EXPECT_EQ(hits[1].body, middle);
    EXPECT_EQ(hits[2].body, far);
    EXPECT_EQ(distances(hits), (std::vector<float>{90, 190, 290}));

    parked.setActive(true);
    hits = world.rayCast({0, 0}, {400, 0}, RayQuery::All);
    EXPECT_EQ(distances(hits), (std::vector<float>{90, 140, 190, 290}));

    // Back the other way from inside the nearest: the holder is seen, the nearest is not.
    hits = world.rayCast({100, 0}, {-100, 0}, RayQuery::All);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].body, holder);
    // The ray runs left from 100 and enters the holder at its right face, x 20, after 80 units.
    EXPECT_NEAR(hits[0].distance, 80, 1e-3f);
}

TEST_F(PhysicsRaysTest, RaysSeeNodesWhereCodeAndTweensPutThemWhileThePhysicsIsPaused) {
    world.start();
    world.pause();
    near.node()->tween({.y = 100}, 50ms);
    steps(4);
    // The tween leaves the near wall covering y 80 to 120, out of this ray's way. The ray crosses
    // middle and far, yet one hit returns: without a query argument only the closest is given.
    auto hits = world.rayCast({0, 0}, {400, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].body, middle);

    hits = world.rayCast({100, 200}, {100, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].body, near);
    EXPECT_NEAR(hits[0].point.y, 120, 1e-3f);
}

TEST_F(PhysicsRaysTest, AShapeTurnsWithItsNodeButKeepsItsSizeWhateverTheScale) {
    struct Case {
        const char* what;
        float x, rotation, scale, hitAt;
    };
    // The plank is 100 by 20. Unturned, its left end is 50 before its centre, so moved to 30 it is
    // hit at -20; turned by 90 degrees, half its thickness of 10 counts.
    for (const Case c :
         {Case{"as made", 0, 0, 1, -50}, Case{"moved", 30, 0, 1, -20}, Case{"scaled", 0, 0, 2, -50},
          Case{"turned", 0, 90, 1, -10}, Case{"turned and scaled", 0, 90, 3, -10}}) {
        SCOPED_TRACE(c.what);
        Body plank = add(0, 500, {.type = BodyType::Static, .shapes = {Shape::box(100, 20)}});
        Node& node = *plank.node();
        node.x = c.x;
        node.rotation = c.rotation;
        node.setScale(c.scale);
        const auto hits = world.rayCast({-200, 500}, {0, 500});
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0].point.x, c.hitAt, 1e-3f);
        // A plank left behind would be hit at -50, ahead of the moved one at -20.
        node.removeSelf();
    }
}

TEST_F(PhysicsRaysTest, AShapeThatCannotBeABodyIsRefused) {
    const std::vector<Point> arrow = {{0, 0}, {20, 10}, {0, 20}, {10, 10}};
    const std::vector<Point> line = {{0, 0}, {10, 0}, {20, 0}};
    // This outline is convex, so its number of corners is what gets it refused.
    const std::vector<Point> nine = {{0, 0},  {4, -2},  {8, -3},  {12, -3}, {16, -2},
                                     {20, 0}, {20, 10}, {10, 15}, {0, 10}};
    for (const Shape& shape :
         {Shape::circle(0), Shape::box(10, 0), Shape::polygon(arrow), Shape::polygon(line),
          Shape::polygon(nine), Shape::polygon({{0, 0}, {1, 1}})}) {
        EXPECT_THROW(add(0, 0, {.shapes = {shape}}), std::invalid_argument);
    }
    EXPECT_THROW(add(0, 0, {}), std::invalid_argument);
    // Either winding is a body.
    add(0, 0, {.shapes = {Shape::polygon({{0, 0}, {20, 0}, {10, 20}})}});
    add(0, 0, {.shapes = {Shape::polygon({{0, 0}, {10, 20}, {20, 0}})}});
    // Five walls from the fixture and two triangles: a refused shape leaves no body behind.
    EXPECT_EQ(world.bodyCount(), 7);
}

} // namespace
} // namespace engine::testing
