/*
 * Checks which contact reports physics bodies receive and what code may do from inside such a
 * report. Most tests run a table of cases, each with its own world and its own group of nodes,
 * which is removed at the end so that cases do not meet. Bodies are placed or sent into each
 * other, the reports are recorded for each side, and the lists are compared with the expected
 * begins and ends. Later tests change, remove or add bodies while the step that reports the
 * contact is still under way.
 */
#include "PhysicsTest.h"

namespace engine::testing {
namespace {

using PhysicsContactsTest = PhysicsTest;

TEST_F(PhysicsContactsTest, BothBodiesHearTheContactBeginAndASensorLetsThrough) {
    for (const bool sensor : {true, false}) {
        SCOPED_TRACE(sensor ? "sensor" : "solid");
        PhysicsWorld pass{scene};
        Group& lane = stage().add<Group>();
        Group& runner = lane.add<Group>();
        Group& post = lane.add<Group>();
        post.setPosition(100, 0);
        Body moving = pass.addBody(runner, {.shapes = {Shape::circle(16)}, .bounce = 0});
        Body standing = pass.addBody(
            post, {.type = BodyType::Static, .shapes = {Shape::box(20, 200)}, .isSensor = sensor});
        std::vector<Heard> byRunner, byPost;
        record(moving, byRunner);
        record(standing, byPost);
        pass.setGravity(0, 0);
        // 300 points a second for 60 steps carries the runner to x = 300 if nothing stops it. It
        // touches the post at 74, which is 100 less the half width 10 and the radius 16, and is
        // clear of it at 126.
        moving.setLinearVelocity(300, 0);
        pass.start();
        steps(60);

        if (sensor) {
            EXPECT_NEAR(runner.x, 300, 0.01f);
            EXPECT_NEAR(moving.getLinearVelocity().x, 300, 1e-3f);
            EXPECT_EQ(byRunner, (std::vector{began(post), ended(post)}));
            EXPECT_EQ(byPost, (std::vector{began(runner), ended(runner)}));
        } else {
            EXPECT_NEAR(runner.x, 100 - 10 - 16, 0.5f);
            EXPECT_NEAR(moving.getLinearVelocity().x, 0, 1);
            // The solid post holds the runner against it, so the contact goes on and no end is
            // reported.
            EXPECT_EQ(byRunner, (std::vector{began(post)}));
            EXPECT_EQ(byPost, (std::vector{began(runner)}));
        }
        lane.removeSelf();
    }
}

// Parking an object, taking a ball off the field and leaving the scene never look like a contact ending.
TEST_F(PhysicsContactsTest, LeavingPlayDeliversNoEndContact) {
    // The InReport cases act from inside the begin callback, while the world is stepping; the
    // others act after the step has returned. Both moments must give the same result.
    enum class Leave {
        SwitchOff,
        SwitchOffInReport,
        Remove,
        RemoveInReport,
        RemoveTheOther,
        Stop,
        StopInReport
    };
    for (const Leave leave :
         {Leave::SwitchOff, Leave::SwitchOffInReport, Leave::Remove, Leave::RemoveInReport,
          Leave::RemoveTheOther, Leave::Stop, Leave::StopInReport}) {
        SCOPED_TRACE(int(leave));
        PhysicsWorld pond{scene};
        pond.setGravity(0, 0);
        Group& lane = stage().add<Group>();
        Group& puck = lane.add<Group>();
        Group& zone = lane.add<Group>();
        Body moving = pond.addBody(puck, {.shapes = {Shape::circle(10)}});
        Body sensor = pond.addBody(
            zone, {.type = BodyType::Static, .shapes = {Shape::box(100, 100)}, .isSensor = true});
        std::vector<Heard> byPuck, byZone;
        record(sensor, byZone);
        moving.onCollision([&](const Contact& contact) {
            // Recorded before the phase is checked, so an unwanted end report would land in the
            // list and fail the test below.
            byPuck.push_back({contact.phase, contact.otherNode()});
            if (contact.phase != Contact::Phase::Began)
                return;
            if (leave == Leave::SwitchOffInReport)
                moving.setActive(false);
            if (leave == Leave::RemoveInReport)
                puck.removeSelf();
            if (leave == Leave::StopInReport)
                pond.stop();
        });
        pond.start();
        // The puck starts at the middle of the zone, so the first step already reports the
        // contact.
        steps(1);
        ASSERT_EQ(byPuck.at(0), began(zone));

        if (leave == Leave::SwitchOff)
            moving.setActive(false);
        if (leave == Leave::Remove)
            puck.removeSelf();
        if (leave == Leave::RemoveTheOther)
            zone.removeSelf();
        if (leave == Leave::Stop)
            pond.stop();
        // Ten steps at 600 points a second cover 100 points, and the puck is clear of the zone
        // after 50 + 10 = 60. Any end report still pending would therefore show. After a removal
        // or a stop the handle is already empty, so the call must also be harmless on it.
        moving.setLinearVelocity(600, 0); // on its way out, if it is still about
        pond.start();
        steps(10);
        for (const auto& heard : {byPuck, byZone})
            for (const Heard& each : heard)
                EXPECT_EQ(each.phase, Contact::Phase::Began);

        switch (leave) {
        case Leave::SwitchOff:
        case Leave::SwitchOffInReport:
            // Parked and reused: back in the zone, it meets it afresh.
            EXPECT_FALSE(moving.isActive());
            // The ray runs through the middle of the zone and finds one body, so the parked puck
            // does not count as a hit.
            EXPECT_TRUE(pond.rayCast({-200, 0}, {200, 0}, RayQuery::All).size() == 1);
            // Position and speed are put back before switching on; with the 600 still set, the
            // puck would be on its way out again.
            puck.x = 0;
            moving.setLinearVelocity(0, 0);
            moving.setActive(true);
            // The old begin is dropped, so the one expected here can come only from switching the
            // body back on.
            byPuck.clear();
            steps(2);
            EXPECT_EQ(byPuck, (std::vector{began(zone)}));
            break;
        case Leave::Remove:
        case Leave::RemoveInReport:
            // Removing the node ends its body: the handle turns false, its node is null, and the
            // sensor alone remains in the world.
            EXPECT_FALSE(moving);
            EXPECT_EQ(moving.node(), nullptr);
            EXPECT_EQ(pond.bodyCount(), 1);
            break;
        case Leave::RemoveTheOther: EXPECT_EQ(pond.bodyCount(), 1); break;
        case Leave::Stop:
        case Leave::StopInReport:
            // Unlike a pause, a stop empties the world, so both handles are dead although their
            // nodes are still in the lane. The later start does not bring them back.
            EXPECT_FALSE(moving);
            EXPECT_FALSE(sensor);
            EXPECT_EQ(pond.bodyCount(), 0);
            EXPECT_TRUE(pond.rayCast({-200, 0}, {200, 0}).empty());
            break;
        }
        lane.removeSelf();
    }
}

TEST_F(PhysicsContactsTest, TwoBodiesMeetOnlyWhenEachOnesCategoryIsInTheOthersMask) {
    struct Case {
        const char* pair;
        // Both tests must pass: category1 & mask2 and category2 & mask1. Mask 94 is 64 + 16 + 8 +
        // 4 + 2, so a ball (1) accepts a wall (2), and the wall's mask 1 accepts the ball. Two
        // balls fail because 94 lacks the 1. In the last case the first body accepts the second,
        // but a mask of 0 accepts nothing.
        std::uint16_t category1, mask1, category2, mask2;
        bool meet;
    };
    // The first minigame's pairs.
    for (const Case c :
         {Case{"ball and wall", 1, 94, 2, 1, true}, Case{"ball and ball", 1, 94, 1, 94, false},
          Case{"poop and float", 32, 24, 16, 33, true}, Case{"poop and ball", 32, 24, 1, 94, false},
          Case{"seen from one side only", 1, 94, 2, 0, false}}) {
        SCOPED_TRACE(c.pair);
        PhysicsWorld pond{scene};
        pond.setGravity(0, 0);
        Group& lane = stage().add<Group>();
        // Neither node is moved from the lane's origin, so the shapes overlap from the start and
        // the filter alone decides whether they meet.
        Body one = pond.addBody(lane.add<Group>(),
                                {.shapes = {Shape::circle(10)}, .category = c.category1, .mask = c.mask1});
        Body two = pond.addBody(lane.add<Group>(), {.type = BodyType::Kinematic,
                                                    .shapes = {Shape::box(30, 30)},
                                                    .category = c.category2,
                                                    .mask = c.mask2});
        std::vector<Heard> byOne, byTwo;
        record(one, byOne);
        record(two, byTwo);
        pond.start();
        steps(2);
        EXPECT_EQ(byOne.size(), c.meet ? 1u : 0u);
        EXPECT_EQ(byTwo.size(), c.meet ? 1u : 0u);
        lane.removeSelf();
    }
}

// A ball that reaches the water turns into a sensor, slows and stops falling, all from the report.
TEST_F(PhysicsContactsTest, ChangesMadeInABeginReportActOnThatStep) {
    enum class Change { Nothing, Sensor, SensorSlowAndFloating };
    for (const Change change : {Change::Nothing, Change::Sensor, Change::SensorSlowAndFloating}) {
        SCOPED_TRACE(int(change));
        PhysicsWorld pond{scene};
        pond.setGravity(0, 10);
        Group& lane = stage().add<Group>();
        Group& drop = lane.add<Group>();
        Group& floor = lane.add<Group>();
        floor.y = 100;
        Body falling = pond.addBody(drop, {.shapes = {Shape::circle(10)}, .bounce = 0});
        Body ground = pond.addBody(floor, {.type = BodyType::Static, .shapes = {Shape::box(200, 20)}});
        falling.setLinearVelocity(0, 300);
        float incoming = 0;
        bool reported = false;
        falling.onCollision([&](const Contact& contact) {
            if (contact.phase != Contact::Phase::Began || contact.other != ground)
                return;
            reported = true;
            // Read before any change, so the expectations below compare with the speed at which
            // the ball arrived.
            incoming = falling.getLinearVelocity().y;
            if (change != Change::Nothing)
                falling.setSensor(true);
            if (change == Change::SensorSlowAndFloating) {
                // The slowed speed must survive the rest of the step exactly. That also needs the
                // gravity scale of 0, or the step's gravity could be added to it.
                falling.setLinearVelocity(0, incoming * 0.1f);
                falling.setGravityScale(0);
            }
        });
        pond.start();
        // Contact comes at y = 80, about 16 steps away at 5 points or more a step. The limit turns
        // a missed contact into a failed assertion instead of an endless loop.
        for (int i = 0; i < 60 && !reported; ++i)
            steps(1);
        ASSERT_TRUE(reported);
        const float v = falling.getLinearVelocity().y;
        switch (change) {
        case Change::Nothing: EXPECT_NEAR(v, 0, 1); break;
        case Change::Sensor:
            // Not stopped; the report may come before or after this step's gravity (5 points a second).
            EXPECT_GE(v, incoming - 1e-3f);
            EXPECT_LE(v, incoming + 5 + 1e-3f);
            break;
        case Change::SensorSlowAndFloating: EXPECT_FLOAT_EQ(v, incoming * 0.1f); break;
        }
        // Measured from here, half a second at 300 points a second or more takes the sensor at
        // least 150 points further. At a tenth of that speed it is at least 15, so the limits of
        // 100 and 10 leave room. The solid ball rests on the floor instead.
        const float y = drop.y;
        steps(30);
        if (change == Change::Nothing)
            EXPECT_NEAR(drop.y, 100 - 10 - 10, 0.5f);
        else
            EXPECT_GT(drop.y, y + (change == Change::Sensor ? 100 : 10));
        lane.removeSelf();
    }
}

TEST_F(PhysicsContactsTest, ABodyAddedInAReportJoinsWhenTheStepEnds) {
    Body target = wall(0, 0, 100, 100, true);
    Body probe = ball(0, 0);
    Body added;
    probe.onCollision([&](const Contact& contact) {
        // The test on added limits this to one new body, however many begin reports arrive.
        if (contact.phase == Contact::Phase::Began && !added)
            added = world.addBody(nodeAt(300, 0), {.shapes = {Shape::circle(10)}});
    });
    world.start();
    steps(1);
    ASSERT_TRUE(added);
    // The wall, the probe and the new body: the addition made during the step is complete once the
    // step returns.
    EXPECT_EQ(world.bodyCount(), 3);
    added.setLinearVelocity(60, 0);
    steps(1);
    // 60 points a second is one point a step, so moving from 300 to 301 shows that the new body
    // takes part in the very next step.
    EXPECT_NEAR(added.node()->x, 301, 1e-3f);
    EXPECT_TRUE(target);
}

} // namespace
} // namespace engine::testing
