// A physics body that moves a node: what it is made of, and the checked handle that steers it.
//
// A body lives in its node's parent coordinates and takes the node's position and rotation, never its
// scale. Lengths are in points, velocities in points per second; density, gravity, forces and impulses are
// in the world's own units (kilograms, metres and seconds), with kPointsPerMetre between the two. A mass
// goes with the square of that scale and a speed in points with the scale, so what an impulse does on
// screen goes with its cube: the minigames are tuned to 30 and nothing else.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;
class Simulation;
struct BodyState;

inline constexpr float kPointsPerMetre = 30;

enum class BodyType {
    /// Moved by gravity, forces and contacts; writes its place back to its node.
    Dynamic,
    /// Never moves by itself.
    Static,
    /// Moves only at the velocity it is given, and pushes dynamic bodies aside.
    Kinematic,
};

/// One piece of a body's outline, in the node's own coordinates.
struct Shape {
    enum class Kind { Circle, Box, Polygon };
    Kind kind = Kind::Circle;
    float radius = 0;
    Size size;
    /// Where a circle or box sits on the node; the node's position is the origin.
    Point centre;
    /// The corners of a convex polygon, 3 to 8 of them, in either winding.
    std::vector<Point> points;

    static Shape circle(float radius, Point centre = {});
    static Shape box(float width, float height, Point centre = {});
    static Shape polygon(std::vector<Point> points);
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<Shape> shapes;
    float density = 1;
    float friction = 0.2f;
    /// Restitution: 0 stops dead, 1 bounces back as fast as it came.
    float bounce = 0;
    /// A sensor reports its contacts but nothing bounces off it.
    bool isSensor = false;
    /// Two bodies meet only when each one's category is in the other's mask.
    std::uint16_t category = 1;
    std::uint16_t mask = 0xFFFF;
    float gravityScale = 1;
    /// Continuous collision, so that a fast body cannot pass through a thin one between steps.
    bool isBullet = false;
    bool fixedRotation = false;
};

struct Contact;

/// A checked handle to a body. It goes empty when its node is removed or the world stops; calls on an
/// empty handle do nothing and read zero.
class Body {
public:
    Body() = default;

    explicit operator bool() const;
    /// The node it moves; null once the body is gone.
    Node* node() const;
    BodyType type() const;

    /// In points per second, in the field's coordinates.
    void setLinearVelocity(float vx, float vy);
    Point getLinearVelocity() const;
    /// Both at the centre of mass, in the world's units. A force acts for the next step only.
    void applyLinearImpulse(float ix, float iy);
    void applyForce(float fx, float fy);
    void setGravityScale(float scale);
    float gravityScale() const;

    /// An inactive body is out of the world: it meets nothing and rays pass through it. Switching it off
    /// ends its contacts without any report; switching it on lets it meet what it overlaps afresh.
    void setActive(bool active);
    bool isActive() const;
    void setSensor(bool sensor);
    bool isSensor() const;

    /// Called when a contact of this body begins or ends. Inside a report that begins, a new velocity,
    /// impulse, gravity scale or sensor flag already acts on the step under way. Bodies added, removed
    /// or switched on or off there change when the step is over.
    void onCollision(std::function<void(const Contact&)> handler);

    friend bool operator==(const Body& a, const Body& b) { return a.state() == b.state(); }

private:
    friend class Simulation;
    explicit Body(std::weak_ptr<BodyState> state) : state_(std::move(state)) {}
    /// The state while the body is alive, else null.
    BodyState* state() const;

    std::weak_ptr<BodyState> state_;
};

/// What a contact report tells the body that receives it.
struct Contact {
    enum class Phase { Began, Ended };
    Phase phase;
    Body other;

    Node* otherNode() const { return other.node(); }
};

} // namespace engine
