#include "PhysicsTest.h"

#include <numbers>

namespace engine::testing {
namespace {

using PhysicsMotionTest = PhysicsTest;

TEST_F(PhysicsMotionTest, BodiesFallByTheirGravityScaleAtThirtyPointsAMetre) {
    world.setGravity(0, 10);
    // Each step adds g/60 to the speed, then moves by it: 60 steps fall g * 60 * 61 / 2 / 60² metres.
    const float fallen = 10.f * 60 * 61 / 2 / 3600 * 30;
    ASSERT_NEAR(fallen, 152.5f, 1e-3f);
    struct Case {
        BodyType type;
        float gravityScale;
        float fallen;
    };
    const Case cases[] = {{BodyType::Dynamic, 1, fallen},
                          {BodyType::Dynamic, 0.5f, fallen / 2},
                          {BodyType::Dynamic, 0, 0},
                          {BodyType::Kinematic, 1, 0},
                          {BodyType::Static, 1, 0}};
    std::vector<Body> bodies;
    for (int i = 0; i < std::ssize(cases); ++i)
        bodies.push_back(add(float(100 * i), 0,
                             {.type = cases[i].type,
                              .shapes = {Shape::circle(10)},
                              .mask = 0,
                              .gravityScale = cases[i].gravityScale}));

    world.start();
    steps(60);
    for (int i = 0; i < std::ssize(cases); ++i) {
        EXPECT_NEAR(bodies[i].node()->y, cases[i].fallen, 0.01f) << i;
        EXPECT_FLOAT_EQ(bodies[i].node()->x, float(100 * i)) << i;
    }
    EXPECT_NEAR(bodies[0].getLinearVelocity().y, 300, 0.01f); // 10 m/s after a second
}

TEST_F(PhysicsMotionTest, APausedWorldHoldsStillUntilItStartsAgain) {
    world.setGravity(0, 10);
    Body body = ball(0, 0);
    world.start();
    steps(10);
    const float y = body.node()->y;
    ASSERT_GT(y, 0);

    world.pause();
    steps(10);
    EXPECT_FLOAT_EQ(body.node()->y, y);
    EXPECT_FALSE(world.running());

    world.start();
    steps(1);
    EXPECT_GT(body.node()->y, y);
}

// The float of the first minigame throws the ball back with an impulse from its begin-contact report,
// harder the faster the ball came in. How high it goes pins the world's scale: a mass goes with its
// square and a speed in points with the scale itself.
TEST_F(PhysicsMotionTest, AnImpulseInTheBeginReportIsTheWholeRebound) {
    world.setGravity(-12, 0);
    Body paddle =
        add(-138, 0,
            {.type = BodyType::Kinematic,
             .shapes = {Shape::polygon({{2, -40}, {10, -10}, {10, 10}, {2, 40}, {-12, 40}, {-12, -40}})},
             .friction = 0,
             .category = 16,
             .mask = 33});
    Body ceiling = add(197, 0,
                       {.type = BodyType::Kinematic,
                        .shapes = {Shape::box(10, 568)},
                        .friction = 0,
                        .bounce = 0.5f,
                        .category = 2,
                        .mask = 1});
    Body thrown = add(0, 0,
                      {.shapes = {Shape::circle(16)},
                       .density = 0.1f,
                       .friction = 0,
                       .category = 1,
                       .mask = 94,
                       .fixedRotation = true});
    float incoming = 0;
    int throws = 0;
    bool hitCeiling = false;
    thrown.onCollision([&](const Contact& contact) {
        if (contact.phase != Contact::Phase::Began)
            return;
        if (contact.other == ceiling)
            hitCeiling = true;
        if (contact.other != paddle)
            return;
        ++throws;
        incoming = thrown.getLinearVelocity().x;
        thrown.applyLinearImpulse(1.05f * (1 - incoming / 300),
                                  0.007f * (thrown.node()->y - paddle.node()->y));
    });

    world.start();
    for (int i = 0; i < 120 && throws == 0; ++i)
        steps(1);
    ASSERT_EQ(throws, 1);
    // The report saw the speed of the fall: 112 points at 12 m/s² is about 284 points a second.
    EXPECT_NEAR(incoming, -284, 8);
    // ... and the impulse already acted on that step, added to the incoming speed. The report may come
    // before or after this step's gravity, 6 points a second.
    const float mass = 0.1f * std::numbers::pi_v<float> * (16.f / 30) * (16.f / 30);
    const float kick = 1.05f * (1 - incoming / 300) / mass * 30;
    ASSERT_NEAR(kick, 686, 8);
    EXPECT_GE(thrown.getLinearVelocity().x, incoming + kick - 6.01f);
    EXPECT_LE(thrown.getLinearVelocity().x, incoming + kick + 0.01f);
    EXPECT_NEAR(thrown.getLinearVelocity().y, 0, 1e-3f); // it landed on the float's centre

    float highest = thrown.node()->x;
    while (thrown.getLinearVelocity().x > 0) {
        steps(1);
        highest = std::max(highest, thrown.node()->x);
    }
    // About 112 points above the centre: among the top bricks. At 29 points a metre it would turn near
    // 50; at 31 it would strike the ceiling, whose lower face stops its centre at 176.
    EXPECT_NEAR(highest, 112, 10);
    EXPECT_FALSE(hitCeiling);
    EXPECT_EQ(throws, 1);
}

TEST_F(PhysicsMotionTest, WhatCodeAndTweensDoToANodeIsPushedBeforeTheStep) {
    Body slider = add(0, 0, {.type = BodyType::Kinematic, .shapes = {Shape::box(10, 10)}});
    slider.setLinearVelocity(60, 0); // a point a step
    Body glider = ball(0, 100);
    glider.setLinearVelocity(60, 0);
    world.start();
    steps(1);
    EXPECT_NEAR(slider.node()->x, 1, 1e-4f);

    slider.node()->x = 100;
    slider.node()->rotation = 30;
    steps(1);
    EXPECT_NEAR(slider.node()->x, 101, 1e-4f);
    EXPECT_FLOAT_EQ(slider.node()->rotation, 30);

    // The tween moves the node each step and the body goes on from there, instead of dragging the
    // node back to where the body alone would be (x = 10).
    glider.node()->tween({.x = 200}, 100ms);
    steps(9);
    EXPECT_GT(glider.node()->x, 200);
    EXPECT_LT(glider.node()->x, 206);
    EXPECT_NEAR(glider.getLinearVelocity().x, 60, 1e-3f);
}

TEST_F(PhysicsMotionTest, ANodeOutsideTheFieldIsConvertedThroughTheStage) {
    field.setPosition(100, 50);
    Group& walls = stage().add<Group>();
    walls.setPosition(130, 50);
    world.setField(field);
    Group& post = nodeAt(0, 0, &walls);
    world.addBody(post, {.type = BodyType::Static, .shapes = {Shape::box(20, 20)}});

    // In the field's coordinates the post stands at (30, 0).
    const auto hits = world.rayCast({-100, 0}, {100, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 20, 1e-3f);

    // A moving body in that group writes its place back in its own parent's coordinates.
    Body puck = world.addBody(nodeAt(0, 100, &walls), {.shapes = {Shape::circle(5)}});
    puck.setLinearVelocity(60, 0);
    world.start();
    steps(1);
    EXPECT_NEAR(puck.node()->x, 1, 1e-3f);
    EXPECT_NEAR(puck.node()->y, 100, 1e-3f);
}

} // namespace
} // namespace engine::testing
