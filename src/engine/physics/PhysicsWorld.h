// The 2D physics of a play field. A scene owns its world, starts it, pauses it while the game is paused
// and stops it when it leaves; while running it takes one step of 1/60 s each frame.
//
//     world_.setGravity(-12, 0);
//     Body ball = world_.addBody(ballGroup, {.shapes = {Shape::circle(16)}, .density = 0.1f});
//     ball.onCollision([this](const Contact& contact) { ... });
//
// The bodies of one world share a field: the group their nodes sit in. Before each step, whatever code or
// tweens did to a node's position or rotation is pushed into its body; after it, the bodies that moved
// write their places back. Bodies never sleep.
#pragma once

#include "engine/motion/Timers.h"
#include "engine/physics/Body.h"

#include <memory>
#include <vector>

namespace engine {

class Group;

/// Whether a ray stops at the first body it meets or goes on through all of them.
enum class RayQuery { Closest, All };

struct RayHit {
    Body body;
    /// Where the ray enters the body, in the field's coordinates.
    Point point;
    /// The outward normal of the surface there.
    Point normal;
    /// From the ray's start, in points.
    float distance = 0;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Owner& owner);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Steps the world every frame from now on.
    void start();
    /// Holds every body where it is; rays still see nodes wherever code and tweens put them.
    void pause();
    /// Ends the world: every body is gone, without end-contact reports. A later start begins empty.
    void stop();
    bool running() const;

    /// In metres per second squared, in the field's coordinates: (0, 9.8) falls down the screen.
    void setGravity(float x, float y);
    Point gravity() const;

    /// The group whose coordinates the world uses. Until one is set, or for a node that sits right in
    /// it, a body takes its node's coordinates as they are; a node elsewhere is converted through the
    /// stage.
    void setField(Group& field);

    /// Gives `node` a body. The body dies with the node, without an end-contact report.
    Body addBody(Node& node, const BodyDef& def);
    int bodyCount() const;

    /// The bodies along the segment, nearest first: only active ones, never one that holds `from`.
    /// Points are in the field's coordinates.
    std::vector<RayHit> rayCast(Point from, Point to, RayQuery query = RayQuery::Closest);

    /// One step of 1/60 s now; a running world does this itself once a frame.
    void step();

private:
    std::unique_ptr<Simulation> simulation_;
    FrameListener frames_;
};

} // namespace engine
