/*
 * Ties a physics simulation to the frame clock: each frame of a running world takes one step, and
 * the other calls pass straight to the simulation. Pausing stops only the frames, while stopping
 * also empties the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Simulation.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Owner& owner)
    : simulation_(std::make_unique<Simulation>()), frames_(owner, [this] { simulation_->step(); }) {}

// Defined where Simulation is complete, as its unique_ptr requires. The listener is declared last
// and so goes first, before the simulation its callback uses.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::start() {
    frames_.start();
}

void PhysicsWorld::pause() {
    frames_.stop();
}

void PhysicsWorld::stop() {
    frames_.stop();
    simulation_->stop();
}

bool PhysicsWorld::running() const {
    return frames_.running();
}

void PhysicsWorld::setGravity(float x, float y) {
    simulation_->world().SetGravity({x, y});
}

Point PhysicsWorld::gravity() const {
    const b2Vec2 g = simulation_->world().GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setField(Group& field) {
    simulation_->setField(field);
}

Body PhysicsWorld::addBody(Node& node, const BodyDef& def) {
    return simulation_->add(node, def);
}

int PhysicsWorld::bodyCount() const {
    return simulation_->count();
}

std::vector<RayHit> PhysicsWorld::rayCast(Point from, Point to, RayQuery query) {
    return simulation_->rayCast(from, to, query);
}

void PhysicsWorld::step() {
    simulation_->step();
}

} // namespace engine
