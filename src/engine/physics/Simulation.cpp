/*
 * Keeps Box2D bodies and the nodes they move in agreement. A step settles the list of bodies,
 * pushes changed nodes into their bodies, lets Box2D run, writes moved bodies back and settles
 * again. Box2D allows no body to be made, destroyed or switched while it steps, so such changes
 * from contact handlers are only noted and wait for the second settling. Two flags silence contact
 * reports: one while bodies are taken out, the other once a stop has been asked for.
 */
#include "engine/physics/Simulation.h"

#include "engine/motion/Time.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

// Box2D's usual counts: enough for stacks of a few bodies, cheap for a hundred.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A fixed length, not the measured frame time, so every step advances the world equally.
constexpr float kStepSeconds = 1.0f / kStepsPerSecond;
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

b2Vec2 toMetres(Point p) {
    return {p.x / kPointsPerMetre, p.y / kPointsPerMetre};
}
Point toPoints(b2Vec2 v) {
    return {v.x * kPointsPerMetre, v.y * kPointsPerMetre};
}

BodyState* stateOf(b2Fixture* fixture) {
    // Box2D keeps a body's user data as an integer; it holds the pointer the body was made with.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<BodyState*>(fixture->GetBody()->GetUserData().pointer);
}

// The parent is part of the pose, so moving a node to another group counts as a change even if its
// numbers stay the same.
NodePose poseOf(const Node& node) {
    return {node.parent(), node.x, node.y, node.rotation};
}

/// The turn of a transform, in degrees clockwise.
float degreesOf(const Transform& transform) {
    // A quarter turn has a = 0 and b = 1, which gives 90. An even positive scale drops out, as it
    // stretches both alike.
    return std::atan2(transform.b, transform.a) * kDegreesPerRadian;
}

b2BodyType box2dType(BodyType type) {
    switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    }
    return b2_dynamicBody;
}

// Positive when the path o, a, b turns one way, negative for the other, zero when the three lie in
// line: (0,0), (1,0), (1,1) gives 1.
float cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Box2D quietly replaces a bad polygon with its hull or a stand-in box; we would rather hear of it.
void checkPolygon(const std::vector<Point>& points) {
    const auto count = int(points.size());
    if (count < 3 || count > b2_maxPolygonVertices)
        throw std::invalid_argument("a polygon body needs 3 to 8 corners");
    float area = 0;
    bool turnsLeft = false;
    bool turnsRight = false;
    // The indices wrap, so the last corners are tested against the first. For a square of side 10
    // every turn is 100 and the area sum is 200, twice the real area.
    for (int i = 0; i < count; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % count];
        const Point c = points[(i + 2) % count];
        const float turn = cross(a, b, c);
        turnsLeft |= turn > 0;
        turnsRight |= turn < 0;
        area += a.x * b.y - b.x * a.y;
    }
    // Turns of both signs mean a dent. Corners in line turn by 0 and are allowed.
    if (turnsLeft && turnsRight)
        throw std::invalid_argument("a polygon body must be convex, its corners in order");
    // The sum is negative for one of the two windings, hence the absolute value. The limit is in
    // square points.
    if (std::abs(area) / 2 < 0.01f)
        throw std::invalid_argument("a polygon body must have an area");
}

void checkShapes(const BodyDef& def) {
    if (def.shapes.empty())
        throw std::invalid_argument("a body needs at least one shape");
    for (const Shape& shape : def.shapes) {
        switch (shape.kind) {
        case Shape::Kind::Circle:
            // Written as a negation so that NaN is refused along with zero and negative sizes.
            if (!(shape.radius > 0))
                throw std::invalid_argument("a circle body needs a radius");
            break;
        case Shape::Kind::Box:
            if (!(shape.size.width > 0 && shape.size.height > 0))
                throw std::invalid_argument("a box body needs a width and a height");
            break;
        case Shape::Kind::Polygon: checkPolygon(shape.points); break;
        }
    }
}

void addFixture(b2Body& body, const Shape& shape, const BodyDef& def) {
    // Both shapes live outside the switch because the fixture definition points at one of them
    // until CreateFixture, which makes its own copy.
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef fixture;
    switch (shape.kind) {
    case Shape::Kind::Circle:
        circle.m_radius = shape.radius / kPointsPerMetre;
        circle.m_p = toMetres(shape.centre);
        fixture.shape = &circle;
        break;
    case Shape::Kind::Box:
        // Box2D takes half sizes: a box 60 points wide is passed as 1 metre.
        polygon.SetAsBox(shape.size.width / 2 / kPointsPerMetre, shape.size.height / 2 / kPointsPerMetre,
                         toMetres(shape.centre), 0);
        fixture.shape = &polygon;
        break;
    case Shape::Kind::Polygon: {
        std::vector<b2Vec2> corners;
        corners.reserve(shape.points.size());
        for (Point p : shape.points)
            corners.push_back(toMetres(p));
        polygon.Set(corners.data(), int32(corners.size()));
        fixture.shape = &polygon;
        break;
    }
    }
    fixture.density = def.density;
    fixture.friction = def.friction;
    fixture.restitution = def.bounce;
    fixture.isSensor = def.isSensor;
    fixture.filter.categoryBits = def.category;
    fixture.filter.maskBits = def.mask;
    body.CreateFixture(&fixture);
}

} // namespace

Simulation::Simulation() {
    world_.SetAllowSleeping(false);
    world_.SetContactListener(this);
}

Simulation::~Simulation() {
    // The world is a member and is destroyed only after this body has run; by then it must no
    // longer call back here.
    world_.SetContactListener(nullptr);
}

Body Simulation::add(Node& node, const BodyDef& def) {
    // Checked first, so a bad definition throws before anything is stored.
    checkShapes(def);
    auto state = std::make_shared<BodyState>();
    state->simulation = this;
    state->node = node;
    state->def = def;
    states_.push_back(state);
    // During a step the state only joins the list, and settle() makes its body. The handle works
    // at once either way.
    if (!locked())
        make(*state);
    return Body(state);
}

// Bodies still waiting to be made are counted; those whose node was removed are not, even before
// settle() drops them.
int Simulation::count() const {
    return int(std::count_if(states_.begin(), states_.end(),
                             [](const auto& state) { return state->node && !state->node->removed(); }));
}

void Simulation::make(BodyState& state) {
    b2BodyDef made;
    made.type = box2dType(state.def.type);
    made.fixedRotation = state.def.fixedRotation;
    made.bullet = state.def.isBullet;
    made.gravityScale = state.def.gravityScale;
    made.allowSleep = false;
    made.enabled = state.active;
    made.linearVelocity = toMetres(state.pendingVelocity);
    // The shared_ptr keeps the state at one address, and destroy() takes the body out before the
    // state leaves the list, so contacts can rely on this pointer.
    made.userData.pointer = reinterpret_cast<uintptr_t>(&state);
    state.body = world_.CreateBody(&made);
    for (const Shape& shape : state.def.shapes)
        addFixture(*state.body, shape, state.def);
    // The definition gives no position; this sets it from the node and records the pose as synced.
    place(state);
}

void Simulation::destroy(BodyState& state) {
    if (state.body) {
        // Destroying a body makes Box2D end its contacts, and those ends must not reach the
        // handlers.
        quiet_ = true;
        world_.DestroyBody(state.body);
        quiet_ = false;
        state.body = nullptr;
    }
    // An empty node marks the state for erasing in settle(). Dropping the handler frees whatever
    // it captured.
    state.node.reset();
    state.handler = nullptr;
}

void Simulation::applyActive(BodyState& state) {
    // Nothing to do for a body not yet made, since make() reads the flag itself. During a step the
    // change waits for settle().
    if (!state.body || locked() || state.body->IsEnabled() == state.active)
        return;
    quiet_ = true;
    state.body->SetEnabled(state.active);
    quiet_ = false;
}

void Simulation::stop() {
    // A handler may stop the world from inside a step. The flag then mutes further reports, and
    // settle() finishes the job.
    if (locked()) {
        stopping_ = true;
        return;
    }
    for (auto& state : states_)
        destroy(*state);
    states_.clear();
    stopping_ = false;
}

// Brings the list up to date outside a step: drops bodies whose node is gone, makes those added
// meanwhile and applies late switches. Erasing comes last, so the loop walks an unchanging list.
void Simulation::settle() {
    if (stopping_) {
        stop();
        return;
    }
    for (auto& state : states_) {
        if (!state->node || state->node->removed())
            destroy(*state);
        else if (!state->body)
            make(*state);
        else
            applyActive(*state);
    }
    std::erase_if(states_, [](const auto& state) { return !state->node; });
}

Transform Simulation::parentToField(const Node& node) const {
    const Group* parent = node.parent();
    const Group* field = field_.get();
    if (!field || !parent || parent == field)
        return {};
    // Read from right to left: from the parent's coordinates to the stage, then from the stage
    // into the field.
    return field->localToStage().inverse() * parent->localToStage();
}

void Simulation::place(BodyState& state) {
    const Node& node = *state.node;
    const Transform toField = parentToField(node);
    const Point where = toField.apply({node.x, node.y});
    // Turns add up: a node at 10 degrees in a parent turned by 30 against the field gives a body
    // at 40.
    const float degrees = node.rotation + degreesOf(toField);
    state.body->SetTransform(toMetres(where), degrees / kDegreesPerRadian);
    state.synced = poseOf(node);
}

void Simulation::pushNodes() {
    for (auto& state : states_) {
        if (!state->body || !state->live())
            continue;
        // Only a node that changed since the last sync is placed. Placing all of them would
        // replace Box2D's exact values with ones rounded on the way through the node.
        if (poseOf(*state->node) != state->synced)
            place(*state);
        // Taken after any placing, so that pullNodes() sees only what the step itself moved.
        state->placeBefore = state->body->GetPosition();
        state->angleBefore = state->body->GetAngle();
    }
}

void Simulation::pullNodes() {
    for (auto& state : states_) {
        if (!state->body || !state->live() || state->def.type == BodyType::Static)
            continue;
        const b2Vec2 place = state->body->GetPosition();
        const float angle = state->body->GetAngle();
        // The exact comparison is intended: a body the step didn't touch leaves its node's numbers
        // as they were.
        if (place == state->placeBefore && angle == state->angleBefore)
            continue;
        Node& node = *state->node;
        const Transform toField = parentToField(node);
        const Point local = toField.inverse().apply(toPoints(place));
        node.setPosition(local.x, local.y);
        // Only a turn that happened is written, so that a node's own rotation survives untouched.
        if (angle != state->angleBefore)
            node.rotation = angle * kDegreesPerRadian - degreesOf(toField);
        // Records what was just written; otherwise the next push would take the body's own
        // movement for a change made by game code.
        state->synced = poseOf(node);
    }
}

void Simulation::step() {
    // A handler that asks for a step during a step gets none.
    if (locked())
        return;
    // Nodes removed since the last step lose their bodies here, before they could touch anything.
    settle();
    pushNodes();
    world_.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    pullNodes();
    settle();
}

void Simulation::BeginContact(b2Contact* contact) {
    report(contact, Contact::Phase::Began);
}

void Simulation::EndContact(b2Contact* contact) {
    report(contact, Contact::Phase::Ended);
}

// Reports are given inside the step, before Box2D solves the contact, so that a handler reads the
// velocity the body came in with and what it sets acts on this very step.
void Simulation::report(b2Contact* contact, Contact::Phase phase) {
    if (quiet_ || stopping_)
        return;
    // Box2D has one contact per pair of fixtures, so a body of several shapes can get several
    // reports about the same neighbour.
    BodyState* a = stateOf(contact->GetFixtureA());
    BodyState* b = stateOf(contact->GetFixtureB());
    const auto deliver = [&](BodyState& self, BodyState& other) {
        // Tested for each delivery, because the first handler may have removed either node or
        // stopped the world before the second one's turn.
        if (stopping_ || !self.live() || !other.live() || !self.handler)
            return;
        const auto handler = self.handler; // the handler may replace itself
        handler(Contact{phase, Body(other.weak_from_this())});
    };
    deliver(*a, *b);
    deliver(*b, *a);
}

// A body that went out of play during this step, or turned into a sensor in a report, no longer pushes.
void Simulation::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    // Disabling lasts for the current step only, as Box2D enables the contact again at its next
    // update, so this is decided anew each time.
    if (stopping_ || fixtureA->IsSensor() || fixtureB->IsSensor() || !stateOf(fixtureA)->live() ||
        !stateOf(fixtureB)->live())
        contact->SetEnabled(false);
}

std::vector<RayHit> Simulation::rayCast(Point from, Point to, RayQuery query) {
    // Lets the ray see nodes where code has put them since the last step. From inside a report the
    // world can't be changed and is searched as it stands.
    if (!locked()) {
        settle();
        pushNodes();
    }
    // Box2D requires a ray with some length.
    if (from == to)
        return {};

    struct Collector : b2RayCastCallback {
        b2Vec2 start;
        RayQuery query;
        std::vector<std::pair<BodyState*, bool>> holdsStart;
        std::vector<std::pair<BodyState*, RayHit>> hits;

        // True if any of the body's fixtures contains the start, which rules out the whole body
        // and not just that fixture. The answer is remembered, since the ray may meet several
        // fixtures of one body.
        bool holds(BodyState& state) {
            for (auto& [seen, holding] : holdsStart)
                if (seen == &state)
                    return holding;
            bool holding = false;
            for (const b2Fixture* f = state.body->GetFixtureList(); f; f = f->GetNext())
                holding |= f->TestPoint(start);
            holdsStart.emplace_back(&state, holding);
            return holding;
        }

        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            BodyState* state = stateOf(fixture);
            if (!state->live() || holds(*state))
                return -1; // as if the fixture were not there
            // `distance` holds the fraction of the ray, 0 to 1, until the end of rayCast().
            RayHit hit{Body(state->weak_from_this()), toPoints(point), {normal.x, normal.y}, fraction};
            // One entry per body: of several fixtures hit, the nearest stays.
            auto same =
                std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == state; });
            if (same == hits.end())
                hits.emplace_back(state, hit);
            else if (fraction < same->second.distance)
                same->second = hit;
            // Returning the fraction cuts the ray there, so only nearer fixtures still matter; 1
            // keeps its full length.
            return query == RayQuery::Closest ? fraction : 1;
        }
    } collector;
    collector.start = toMetres(from);
    collector.query = query;
    world_.RayCast(&collector, toMetres(from), toMetres(to));

    std::vector<RayHit> hits;
    hits.reserve(collector.hits.size());
    for (auto& [state, hit] : collector.hits)
        hits.push_back(hit);
    // Box2D reports fixtures in no set order. A closest query may collect 0.8 and then 0.3;
    // sorting puts 0.3 first and the cut keeps it alone.
    std::sort(hits.begin(), hits.end(),
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    if (query == RayQuery::Closest && hits.size() > 1)
        hits.resize(1);
    // Fractions have no unit, so the length in points gives distances in points: 0.3 of a 200
    // point ray is 60.
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    for (RayHit& hit : hits)
        hit.distance *= length;
    return hits;
}

} // namespace engine
