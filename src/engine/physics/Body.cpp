/*
 * Carries calls on a body handle through to Box2D, turning velocities between points and metres on
 * the way. Each call first asks state() whether the body is still there, and otherwise does
 * nothing or returns a default. A body added during a step has no Box2D body yet, so its velocity,
 * gravity scale and flags wait in the state until the simulation makes it.
 */
#include "engine/physics/Simulation.h"

namespace engine {

namespace {

b2Vec2 toMetres(float x, float y) {
    return {x / kPointsPerMetre, y / kPointsPerMetre};
}

} // namespace

Shape Shape::circle(float radius, Point centre) {
    Shape shape;
    shape.kind = Kind::Circle;
    shape.radius = radius;
    shape.centre = centre;
    return shape;
}

Shape Shape::box(float width, float height, Point centre) {
    Shape shape;
    shape.kind = Kind::Box;
    shape.size = {width, height};
    shape.centre = centre;
    return shape;
}

// Nothing is checked here; the corners are tested when the body is added.
Shape Shape::polygon(std::vector<Point> points) {
    Shape shape;
    shape.kind = Kind::Polygon;
    shape.points = std::move(points);
    return shape;
}

// The pointer stays good after the local lock is gone because the simulation's list owns the
// state. Use it within the call and don't keep it.
BodyState* Body::state() const {
    const auto state = state_.lock();
    return state && state->node && !state->node->removed() ? state.get() : nullptr;
}

Body::operator bool() const {
    return state() != nullptr;
}

Node* Body::node() const {
    const BodyState* s = state();
    return s ? s->node.get() : nullptr;
}

BodyType Body::type() const {
    const BodyState* s = state();
    return s ? s->def.type : BodyType::Static;
}

void Body::setLinearVelocity(float vx, float vy) {
    BodyState* s = state();
    if (!s)
        return;
    // 60 points per second become 2 metres per second. The pending value stays in points and is
    // converted when the body is made.
    if (s->body)
        s->body->SetLinearVelocity(toMetres(vx, vy));
    else
        s->pendingVelocity = {vx, vy};
}

Point Body::getLinearVelocity() const {
    const BodyState* s = state();
    if (!s)
        return {};
    if (!s->body)
        return s->pendingVelocity;
    const b2Vec2 v = s->body->GetLinearVelocity();
    return {v.x * kPointsPerMetre, v.y * kPointsPerMetre};
}

// Needs the Box2D body, so unlike a velocity it isn't kept for one that is still to be made.
void Body::applyLinearImpulse(float ix, float iy) {
    if (BodyState* s = state(); s && s->body)
        s->body->ApplyLinearImpulseToCenter({ix, iy}, true);
}

void Body::applyForce(float fx, float fy) {
    if (BodyState* s = state(); s && s->body)
        s->body->ApplyForceToCenter({fx, fy}, true);
}

void Body::setGravityScale(float scale) {
    BodyState* s = state();
    if (!s)
        return;
    // Kept in the definition as well, which gravityScale() reads and a body made later starts
    // from.
    s->def.gravityScale = scale;
    if (s->body)
        s->body->SetGravityScale(scale);
}

float Body::gravityScale() const {
    const BodyState* s = state();
    return s ? s->def.gravityScale : 0;
}

void Body::setActive(bool active) {
    BodyState* s = state();
    if (!s)
        return;
    s->active = active;
    // During a step only the flag changes; the simulation applies it afterwards.
    s->simulation->applyActive(*s);
}

bool Body::isActive() const {
    const BodyState* s = state();
    return s && s->active;
}

void Body::setSensor(bool sensor) {
    BodyState* s = state();
    if (!s)
        return;
    s->def.isSensor = sensor;
    if (s->body)
        for (b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext())
            f->SetSensor(sensor);
}

bool Body::isSensor() const {
    const BodyState* s = state();
    return s && s->def.isSensor;
}

void Body::onCollision(std::function<void(const Contact&)> handler) {
    if (BodyState* s = state())
        s->handler = std::move(handler);
}

} // namespace engine
