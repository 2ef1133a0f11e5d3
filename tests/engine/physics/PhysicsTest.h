// A physics world on a test run, owned by a stand-in scene, with bodies made in one line.
#pragma once

#include "../EngineTest.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace engine::testing {

/// One report as a body heard it.
struct Heard {
    Contact::Phase phase;
    Node* other;
    friend bool operator==(const Heard&, const Heard&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Heard& heard) {
        return out << (heard.phase == Contact::Phase::Began ? "began with " : "ended with ") << heard.other;
    }
};

inline Heard began(Node& other) {
    return {Contact::Phase::Began, &other};
}
inline Heard ended(Node& other) {
    return {Contact::Phase::Ended, &other};
}

struct PhysicsTest : EngineTest {
    Owner scene{run};
    PhysicsWorld world{scene};
    Group& field = stage().add<Group>();

    PhysicsTest() { world.setGravity(0, 0); }

    Group& nodeAt(float x, float y, Group* parent = nullptr) {
        Group& node = (parent ? *parent : field).add<Group>();
        node.setPosition(x, y);
        return node;
    }
    Body add(float x, float y, const BodyDef& def) { return world.addBody(nodeAt(x, y), def); }
    Body ball(float x, float y, float radius = 10) { return add(x, y, {.shapes = {Shape::circle(radius)}}); }
    Body wall(float x, float y, float width, float height, bool sensor = false) {
        return add(x, y,
                   {.type = BodyType::Static, .shapes = {Shape::box(width, height)}, .isSensor = sensor});
    }

    /// Keeps what `body` hears in `into`.
    static void record(Body body, std::vector<Heard>& into) {
        body.onCollision([&into](const Contact& contact) {
            into.push_back({contact.phase, contact.otherNode()});
        });
    }
};

} // namespace engine::testing
