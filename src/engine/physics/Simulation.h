// Inside a physics world: the Box2D world, what each body knows of its node, and the relay that turns
// Box2D's contact callbacks into the bodies' reports. Only the physics sources include this.
#pragma once

#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace engine {

/// Where a node stood when its body last took its place or gave it back.
struct NodePose {
    const Group* parent = nullptr;
    float x = 0;
    float y = 0;
    float rotation = 0;
    friend bool operator==(const NodePose&, const NodePose&) = default;
};

struct BodyState : std::enable_shared_from_this<BodyState> {
    Simulation* simulation = nullptr;
    Handle<Node> node;
    BodyDef def;
    /// Null until the world is unlocked, for a body added inside a report.
    b2Body* body = nullptr;
    bool active = true;
    NodePose synced;
    /// Where Box2D had the body before the step, to tell which bodies moved.
    b2Vec2 placeBefore{0, 0};
    float angleBefore = 0;
    /// For a body added inside a report, until Box2D makes it.
    Point pendingVelocity;
    std::function<void(const Contact&)> handler;

    /// In the world and on the stage: it may report and be seen.
    bool live() const { return active && node && !node->removed(); }
};

class Simulation : public b2ContactListener {
public:
    Simulation();
    ~Simulation() override;

    b2World& world() { return world_; }
    bool locked() const { return world_.IsLocked(); }
    void setField(Group& field) { field_ = field; }

    Body add(Node& node, const BodyDef& def);
    int count() const;
    /// Switches a body on or off in Box2D now, or after the step when the world is locked.
    void applyActive(BodyState& state);
    void stop();

    void step();
    std::vector<RayHit> rayCast(Point from, Point to, RayQuery query);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    /// Everything that had to wait for the step to end: new bodies, switching, dead nodes, a stop.
    void settle();
    void make(BodyState& state);
    /// Takes a body out of Box2D without reports.
    void destroy(BodyState& state);
    /// Code and tweens moved the node: the body follows it.
    void place(BodyState& state);
    void pushNodes();
    /// The body moved: its node follows it.
    void pullNodes();
    void report(b2Contact* contact, Contact::Phase phase);

    /// From the node's parent to the field, and back.
    Transform parentToField(const Node& node) const;

    b2World world_{b2Vec2(0, 9.8f)};
    Handle<Group> field_;
    std::vector<std::shared_ptr<BodyState>> states_;
    /// Set while Box2D ends contacts because we switched or destroyed a body.
    bool quiet_ = false;
    bool stopping_ = false;
};

} // namespace engine
