/*
 * Keeps an endless scroll supplied from a fixed stock of objects. `build` must run first: it fills
 * the parking group, and from then on a piece moves between that group and the one in play, its
 * placement number rising at each move. The marker closes the loop: its contact with the exit
 * sensor goes through `onExitContact` and `later` to `createNextLevel`, which sets the new speed,
 * lays the rows and places the marker again. Timers compare the placement number, or the shake
 * round, to tell whether what they were set for still stands.
 */
#include "game/minigames/runner/LevelRunner.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace game {
namespace {

constexpr auto kRevealSlide = std::chrono::milliseconds(400);

/// Levels speed up by this much each, from level 1 at kFirstSpeed.
constexpr float kSpeedStep = -3;
// Makes level 1 run at kFirstSpeed: -3 * (1 + 9) = -30. The three constants have to change
// together.
constexpr int kSpeedLevelBase = 9;

} // namespace

LevelRunner::LevelRunner(RunnerRules rules, std::vector<Level> levels)
    : rules_(std::move(rules)), levels_(std::move(levels)) {}

void LevelRunner::build(engine::Owner& owner, engine::PhysicsWorld& world, engine::Group& field, float height,
                        const Builder& builder) {
    owner_ = &owner;
    shakeRound_++;
    shouldMoveScreen = 0;
    shaken_.reset();
    world.setGravity(rules_.gravity.x, rules_.gravity.y);
    world.setField(field);
    bufferGroup_ = field.add<engine::Group>();
    objectGroup_ = field.add<engine::Group>();

    const auto& exit = rules_.exit;
    auto& sensor = field.add<engine::Rectangle>(exit.across, exit.along);
    sensor.name = exit.name;
    sensor.isVisible = false;
    sensor.setPosition(0, -height / 2 - exit.beyondEdge);
    engine::Body sensorBody = world.addBody(sensor, {.type = engine::BodyType::Dynamic,
                                                     .shapes = {engine::Shape::box(exit.across, exit.along)},
                                                     .density = 2,
                                                     .friction = 1,
                                                     .bounce = 0.5f,
                                                     .isSensor = true,
                                                     .category = exit.category,
                                                     .mask = exit.mask,
                                                     .gravityScale = 0});
    // The callback keeps a bare `this`, so the runner has to outlive the sensor's body.
    sensorBody.onCollision([this](const engine::Contact& contact) { onExitContact(contact); });
    exitSensor_ = sensor;

    auto& advisor = bufferGroup_->add<RunnerObject>(kLevelAdvisor);
    // Only its body counts: placing it shows the marker, so its square is never drawn.
    advisor.add<engine::Rectangle>(1.f, 1.f).isVisible = false;
    advisor.body = world.addBody(advisor, {.type = engine::BodyType::Dynamic,
                                           .shapes = {engine::Shape::box(1, 1)},
                                           .density = 1,
                                           .friction = 0,
                                           .bounce = 0.5f,
                                           .isSensor = true,
                                           .category = rules_.advisorCategory,
                                           .mask = rules_.advisorMask,
                                           .gravityScale = 0});
    advisor.runner_ = this;
    park(advisor);
    levelAdvisor_ = advisor;

    for (const auto& pool : rules_.pools) {
        // A pool without colours still needs one pass of the loop: a count of 5 gives 5 objects,
        // and with three colours 15.
        const std::vector<std::string> colors =
            pool.colors.empty() ? std::vector<std::string>{""} : pool.colors;
        for (const auto& color : colors)
            for (int i = 0; i < pool.count; ++i) {
                auto& object = builder(*bufferGroup_, pool.kind, color);
                object.runner_ = this;
                park(object);
            }
    }
}

// The marker parks in the same group as the pools; only the kind test keeps it from being handed
// out as a piece.
RunnerObject* LevelRunner::getFreeObject(const std::string& kind, const std::string& color) const {
    if (!bufferGroup_)
        return nullptr;
    for (int i = 0; i < bufferGroup_->numChildren(); ++i) {
        auto* object = dynamic_cast<RunnerObject*>(&bufferGroup_->child(i));
        if (object && object->kind() == kind && (color.empty() || object->color == color))
            return object;
    }
    return nullptr;
}

RunnerObject* LevelRunner::createObjectFromRow(const LevelRow& row) {
    std::string kind = row.kind;
    // The kind is settled before the pool is searched, so with no diamond free the row stays empty
    // even if a power-up is parked.
    if (kind == kSpecial)
        kind = randomInt(0, 1) == 0 ? "powerup" : "diamond";
    auto* object = getFreeObject(kind, row.color);
    if (object)
        object->activateAndSetInPosition(row.x, row.y, row.group);
    return object;
}

void LevelRunner::createNextLevel() {
    if ((isOver && isOver()) || levels_.empty() || !levelAdvisor_)
        return;
    const int count = int(levels_.size());
    int drawn = randomInt(1, count);
    // Draws again until the level differs from the last one. With a single level that could never
    // happen, hence the count test.
    while (count > 1 && drawn == lastLevel)
        drawn = randomInt(1, count);
    lastLevel = drawn;
    ++levelCount;
    // Speeds are negative, so `max` picks the slower one. With a limit of -80, level 17 runs at
    // -78 and level 18, which would be -81, stays at -80.
    gameVelocity = std::max(kSpeedStep * float(levelCount + kSpeedLevelBase), rules_.speedLimit);

    // Pieces left from earlier levels take the new speed too; otherwise the new rows, placed below
    // at `gameVelocity`, would catch up with them.
    for (const auto& handle : objectGroup_->snapshot()) {
        auto* object = dynamic_cast<RunnerObject*>(handle.get());
        if (object && std::find(rules_.ownSpeedKinds.begin(), rules_.ownSpeedKinds.end(), object->kind()) ==
                          rules_.ownSpeedKinds.end())
            object->body.setLinearVelocity(0, gameVelocity);
    }

    auto& groups = levelGroups[levelCount];
    for (const auto& row : levels_[std::size_t(drawn - 1)]) {
        if (row.kind == kAfterGroup) {
            // Its pieces scroll along out of reach until their group is cleared.
            for (const auto& piece : row.hidden) {
                auto* object = createObjectFromRow({.x = row.x, .y = piece.y, .kind = piece.kind});
                if (!object)
                    continue;
                // The level is kept with the group because group numbers start afresh in each
                // level, and pieces of two levels can be in play together. `posXAfterActivation`
                // is only the target: a piece with x 60 on a row at x 400 waits at 400.
                object->afterGroup = row.group;
                object->afterGroupLevel = levelCount;
                object->posXAfterActivation = piece.x;
            }
            continue;
        }
        createObjectFromRow(row);
        // Hidden pieces never get here, so they do not hold back the clearing of a group.
        if (row.group)
            ++groups[*row.group];
    }
    levelAdvisor_->activateAndSetInPosition(rules_.advisorRow.x, rules_.advisorRow.y);
    if (onNewLevel)
        onNewLevel();
}

// Unlike `place`, this adds no row offset, calls no `reset` and starts no stepper; the caller
// prepares those. The given speed lasts until the next level, unless the object's kind is in
// `ownSpeedKinds`.
void LevelRunner::launch(RunnerObject& object, float x, float y, float vy) {
    if (!objectGroup_)
        return;
    object.runner_ = this;
    ++object.placement_;
    object.inPlay_ = true;
    object.body.setActive(true);
    object.body.setLinearVelocity(0, vy);
    object.isVisible = true;
    object.setPosition(x, y);
    object.level = levelCount;
    objectGroup_->insert(object);
}

void LevelRunner::place(RunnerObject& object, float rowX, float rowY, std::optional<int> rowGroup) {
    ++object.placement_;
    object.inPlay_ = true;
    object.body.setActive(true);
    object.body.setLinearVelocity(0, gameVelocity);
    object.isVisible = true;
    object.group = rowGroup;
    // With an offset of 284, a row at y 100 starts at 384.
    object.setPosition(rowX, rowY + rules_.rowOffset);
    if (rules_.numHitsAtPlacement)
        object.numHits = *rules_.numHitsAtPlacement;
    if (rules_.clearsHitAtPlacement)
        object.isHitten = false;
    object.alpha = 1;
    object.setScale(1);
    object.level = levelCount;
    // Runs after the shared defaults above, so whatever a kind's own `reset` sets stands over
    // them.
    object.reset();
    if (rules_.stepsAtPlacement)
        object.stepper_.start();
    objectGroup_->insert(object);
}

// Undoes a placement. Raising the placement number makes every action still waiting in `later` for
// this object lapse.
void LevelRunner::park(RunnerObject& object) {
    ++object.placement_;
    object.inPlay_ = false;
    // Whatever the last placement left pending ends here.
    object.cancelAll();
    object.cancelTweens();
    object.y = kParkedY;
    object.isVisible = false;
    object.group.reset();
    object.body.setLinearVelocity(0, 0);
    object.body.setActive(false);
    object.stepper_.stop();
    object.isOnScreen = false;
    object.afterGroup.reset();
    object.afterGroupLevel = 0;
    object.parked();
    if (bufferGroup_)
        bufferGroup_->insert(object);
}

// Touches counters only; the pieces on the field are `clean`'s work. The group counts must go
// because level numbers begin again at 1 and old counts would be added to.
void LevelRunner::restart() {
    levelCount = 0;
    levelGroups.clear();
    gameVelocity = kFirstSpeed;
}

void LevelRunner::clean() {
    // The first child is read afresh each time, so the loop ends only if every object's
    // `deactivate` takes it out of this group. A child that is no runner object stops it.
    if (objectGroup_)
        while (objectGroup_->numChildren() > 0) {
            auto* object = dynamic_cast<RunnerObject*>(&objectGroup_->child(0));
            if (!object)
                break;
            object->deactivate();
        }
    ++shakeRound_;
    shouldMoveScreen = 0;
    if (auto* stage = shaken_.get())
        stage->x = 0;
}

void LevelRunner::pauseAll() {
    for (const auto& handle : objectGroup_->snapshot())
        if (auto* object = dynamic_cast<RunnerObject*>(handle.get()))
            object->pauseOn();
}

void LevelRunner::resumeAll() {
    for (const auto& handle : objectGroup_->snapshot())
        if (auto* object = dynamic_cast<RunnerObject*>(handle.get()))
            object->pauseOff();
}

// `gameVelocity` stays as it was, so anything placed afterwards moves at the normal scroll speed
// again.
void LevelRunner::setVelocityOfAll(float vy) {
    for (const auto& handle : objectGroup_->snapshot())
        if (auto* object = dynamic_cast<RunnerObject*>(handle.get()))
            object->body.setLinearVelocity(0, vy);
}

void LevelRunner::later(RunnerObject& object, engine::Duration delay,
                        std::function<void(RunnerObject&)> action) {
    if (!owner_)
        return;
    // The handle covers an object that is gone, the placement number one that has been parked and
    // reused for another row in the meantime.
    owner_->after(delay, [handle = engine::Handle<RunnerObject>(object), placement = object.placement(),
                          action = std::move(action)] {
        auto* still = handle.get();
        if (still && still->placement() == placement)
            action(*still);
    });
}

void LevelRunner::onExitContact(const engine::Contact& contact) {
    const auto wanted =
        rules_.exit.parksOnBegin ? engine::Contact::Phase::Began : engine::Contact::Phase::Ended;
    auto* object = dynamic_cast<RunnerObject*>(contact.otherNode());
    // A parked object's contacts are ignored. Two reports for one object within the delay do no
    // harm once the first has parked it, since the second then finds another placement number.
    if (contact.phase != wanted || !object || !object->inPlay())
        return;
    // Bodies are not changed inside a contact report.
    later(*object, kContactDelay, [this](RunnerObject& leaving) {
        leaving.deactivate();
        if (leaving.kind() == kLevelAdvisor)
            createNextLevel();
    });
}

void LevelRunner::shakeScreen(engine::Duration time) {
    if (!owner_)
        return;
    // A count rather than a flag: shakes of 300 and 500 ms started together leave 1 after the
    // first ends, and the stage stops at 500.
    ++shouldMoveScreen;
    owner_->after(time, [this, round = shakeRound_] {
        if (round == shakeRound_ && shouldMoveScreen > 0)
            --shouldMoveScreen;
    });
}

void LevelRunner::stepShake(engine::Node& stage) {
    // Remembered so that `clean` can put the stage back even when no further frame comes.
    shaken_ = stage;
    if (shouldMoveScreen > 0) {
        stage.x = float(randomInt(-rules_.shake, rules_.shake));
    } else {
        stage.x = 0;
        shouldMoveScreen = 0;
    }
}

int LevelRunner::breakGroupPiece(int level, int group) {
    // A group never counted is created here at zero, and the result stays at 0 rather than going
    // negative.
    auto& left = levelGroups[level][group];
    left = std::max(0, left - 1);
    return left;
}

void LevelRunner::activateAfterGroup(int group, int level) {
    for (const auto& handle : objectGroup_->snapshot()) {
        auto* object = dynamic_cast<RunnerObject*>(handle.get());
        // An object hung on no group has an empty `afterGroup`, which differs from every number
        // and is passed over.
        if (!object || object->afterGroup != group || object->afterGroupLevel != level)
            continue;
        object->onScreen();
        object->tween({.x = object->posXAfterActivation}, kRevealSlide, engine::Ease::OutBack);
    }
}

int LevelRunner::randomInt(int low, int high) const {
    // Before `build` there is no source of chance, and the lowest value is returned.
    return owner_ ? owner_->runtime().randomInt(low, high) : low;
}

} // namespace game
