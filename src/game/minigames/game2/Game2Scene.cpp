/*
 * Runs the submarine game on a turned axis: x is height, with the surface on the plus side, and y
 * is the way ahead. Touches only set a flag and give one push; the frame loop reads that flag to
 * lift the submarine and to choose how often bubbles appear. Physics contacts go to one handler,
 * which picks between a crash, a shield and the object's own hit. Rockets come from a timer that
 * is set again at each new level, and every way of ending or leaving a run has to cancel it and
 * let go of the finger.
 */
#include "game/minigames/game2/Game2Scene.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/core/ClassManager.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/minigames/game2/Game2Levels.h"
#include "game/minigames/game2/SeaHazards.h"
#include "game/minigames/game2/SeaPickups.h"
#include "game/minigames/game2/Submarine.h"
#include "game/minigames/runner/RunnerTables.h"
#include "game/pet/PlayerController.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;
using namespace game2;

// Collision categories are separate bits. The entry sensor's mask names only the sea objects and
// the walls' mask only the submarine, so neither reacts to the other.
constexpr std::uint16_t kSensors = 1;
constexpr std::uint16_t kWalls = 2;

/// A finger put down gives the submarine one push, then it lifts a little every frame it stays down.
constexpr float kFirstPush = 300;
constexpr float kLift = 0.4f;
/// Small bubbles from the propeller, one frame in this many: often while lifting, now and then at rest.
constexpr int kBubblesLifting = 6;
constexpr int kBubblesResting = 40;
constexpr float kBelowPropeller = 46;

constexpr auto kShake = 500ms;
constexpr auto kBecomesWreck = 5ms;
constexpr auto kEndDelay = 2000ms;
/// Everything still in play crawls on after the crash.
constexpr float kCrawl = -10;

/// Rockets come every 15 s divided by the level, but never more often than every 2 s.
constexpr double kRocketSpacingMs = 15000;
constexpr double kFastestRocketsMs = 2000;
constexpr int kRocketEdge = 20;

constexpr auto kSmallBubbleLife = 1200ms;

} // namespace

Game2Scene::Game2Scene(engine::Runtime& runtime, ClassManager& classes)
    : RunnerScene(runtime, classes, kGameNum, game2Rules(), game2Levels()) {
    // The runner calls this on a new level, so the rocket interval is worked out again from the
    // level count at that moment.
    runner().onNewLevel = [this] { startRocketsForLevel(); };
}

engine::Picture Game2Scene::seaFrame(std::string_view name) const {
    return classes().get<GUIKit>().sheets().frame(kSheet, name);
}

// The group is moved to the screen's centre first because the backdrop places its layers around
// zero.
void Game2Scene::buildBackdrop(engine::Group& view) {
    const auto& screen = classes().get<CustomFramework>();
    auto& sea = view.add<engine::Group>();
    sea.setPosition(screen.middleX, screen.middleY);
    backdrop_.build(sea, [this](std::string_view name) { return seaFrame(name); });
}

// Maps the kind names to classes; colour matters only to bubbles. Rockets are absent because
// createRocket adds them straight to the moving objects. An unknown kind throws, so a new kind in
// the level tables needs a branch here.
RunnerObject& Game2Scene::buildObject(engine::Group& parking, const std::string& kind,
                                      const std::string& color) {
    if (kind == "bubble")
        return parking.add<SeaBubble>(*this, color);
    if (kind == "coin")
        return parking.add<SeaCoin>(*this);
    if (kind == "diamond")
        return parking.add<SeaDiamond>(*this);
    if (kind == "powerup")
        return parking.add<ShieldPickup>(*this);
    if (kind == "bomb")
        return parking.add<SeaBomb>(*this);
    if (kind == "fish")
        return parking.add<SeaFish>(*this);
    throw std::logic_error("the sea has no kind called " + kind);
}

void Game2Scene::buildPlayField(engine::Group& view, engine::Group& field) {
    const auto& screen = classes().get<CustomFramework>();
    // Index 0 puts the submarine at the back of the field, so bubbles, warning signs and sea
    // objects are drawn over it.
    auto& submarine = field.addAt<Submarine>(0, [this](std::string_view name) { return seaFrame(name); });
    submarine.y = Submarine::kPlaceY;
    submarine.body = world().addBody(submarine, {.type = engine::BodyType::Dynamic,
                                                 .shapes = {engine::Shape::circle(Submarine::kRadius)},
                                                 .density = 1,
                                                 .friction = 0,
                                                 .bounce = 0,
                                                 .category = Submarine::kCategory,
                                                 .mask = Submarine::kMask,
                                                 .fixedRotation = true});
    submarine.body.onCollision([this](const engine::Contact& contact) { onSubmarineContact(contact); });
    submarine_ = submarine;
    // Must follow the assignment of submarine_, which the rebuild goes through.
    rebuildSubmarineView();

    smallBubblesGroup_ = field.add<engine::Group>();
    warningGroup_ = field.add<engine::Group>();
    buildWalls(field);

    auto& touch = view.add<engine::Rectangle>(screen.left, screen.top);
    touch.setPosition(screen.middleX, screen.middleY);
    // Not drawn, yet still hit-testable, so the whole rectangle takes touches without covering the
    // picture.
    touch.isVisible = false;
    touch.isHitTestable = true;
    touch.onTouch([this](const engine::Touch& t) { return onTouch(t); });
    touchArea_ = touch;
}

void Game2Scene::buildWalls(engine::Group& field) {
    const auto& screen = classes().get<CustomFramework>();
    constexpr float kThick = 40;
    constexpr float kLong = 568;
    // Half the thickness is added outward so that the inner face lies on the screen's edge: with a
    // middleX of 160 the ceiling's centre is at 180 and it spans 160 to 200.
    for (const auto& [name, across] :
         {std::pair{"ceil", screen.middleX + kThick / 2}, std::pair{"floor", -screen.middleX - kThick / 2}}) {
        auto& wall = field.add<engine::Rectangle>(kThick, kLong);
        wall.name = name;
        wall.isVisible = false;
        wall.x = across;
        world().addBody(wall, {.type = engine::BodyType::Kinematic,
                               .shapes = {engine::Shape::box(kThick, kLong)},
                               .density = 2,
                               .friction = 0,
                               .bounce = 0,
                               .category = kWalls,
                               .mask = Submarine::kCategory});
    }
    // Objects start to move and sparkle as they come onto the screen.
    constexpr float kEntryAcross = 384;
    constexpr float kEntryAlong = 10;
    auto& entry = field.add<engine::Rectangle>(kEntryAcross, kEntryAlong);
    entry.name = "rightwall";
    entry.isVisible = false;
    entry.y = screen.middleY + kEntryAlong / 2;
    // The sensor reports contacts without blocking anything, and zero gravity keeps this dynamic
    // body from falling away from the edge.
    auto sensor = world().addBody(entry, {.type = engine::BodyType::Dynamic,
                                          .shapes = {engine::Shape::box(kEntryAcross, kEntryAlong)},
                                          .isSensor = true,
                                          .category = kSensors,
                                          .mask = SeaObject::kCategory,
                                          .gravityScale = 0});
    // Only the start of an overlap counts, and the level advisor is left out, so it never gets the
    // onScreen call.
    sensor.onCollision([](const engine::Contact& contact) {
        auto* object = dynamic_cast<RunnerObject*>(contact.otherNode());
        if (contact.phase == engine::Contact::Phase::Began && object &&
            object->kind() != LevelRunner::kLevelAdvisor)
            object->onScreen();
    });
}

void Game2Scene::rebuildSubmarineView() {
    auto& pets = classes().get<PlayerController>();
    auto& pet = createPetView();
    submarine_->buildView(pet, pets.age);
}

void Game2Scene::startListening() {
    listening_ = true;
}

// Letting go is part of this: once listening is off, onTouch ignores the finger's end, and a held
// finger would leave isTouching_ set and the submarine lifting.
void Game2Scene::stopListening() {
    listening_ = false;
    releaseTouch();
}

bool Game2Scene::onTouch(const engine::Touch& touch) {
    if (!listening_)
        return false;
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        isTouching_ = true;
        // Focus ties this finger to the touch area, so its end should arrive here even if it
        // slides elsewhere. After a crash the touch is still tracked but gives no push.
        runtime().input().setFocus(touchArea_.get(), touch.id);
        if (!gameOver)
            submarine_->body.applyForce(kFirstPush, 0);
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: releaseTouch(); break;
    case engine::TouchPhase::Moved: break;
    }
    return true;
}

void Game2Scene::releaseTouch() {
    isTouching_ = false;
    // Focus is cleared only when this area holds it; otherwise a touch that belongs to another
    // object would be cut off.
    if (auto* area = touchArea_.get(); area && runtime().input().focus() == area)
        runtime().input().setFocus(nullptr);
}

void Game2Scene::gameLoop() {
    auto& submarine = *submarine_;
    const bool lifting = isTouching_ && !gameOver;
    if (lifting)
        submarine.body.applyLinearImpulse(kLift, 0);
    // A draw of 1 makes a bubble: one chance in 6 per frame while lifting, one in 40 at rest.
    if (runtime().randomInt(1, lifting ? kBubblesLifting : kBubblesResting) == 1)
        createSmallBubble(submarine.x - kBelowPropeller, submarine.y, true);
    submarine.spinPropeller(lifting);
    backdrop_.step();
}

void Game2Scene::createSmallBubble(float x, float y, bool drifting) {
    auto* group = smallBubblesGroup_.get();
    if (!group)
        return;
    auto& run = runtime();
    const float size = float(run.randomInt(4, 8));
    auto& bubble = group->add<engine::Image>(seaFrame("bubble"), size, size);
    bubble.rotation = 90;
    // Whole draws divided by 10 give tenths of a point: up to 5 either way in height and 3 along
    // the run.
    bubble.setPosition(x + float(run.randomInt(-50, 50)) / 10, y + float(run.randomInt(-30, 30)) / 10);
    engine::TweenTo rise{.x = bubble.x + float(run.randomInt(10, 25)), .scale = 1.2f, .alpha = 0};
    if (drifting)
        rise.y = bubble.y - 100;
    // The capture refers to the image itself, not to a local copy, so it still holds when the
    // tween ends after this function has returned.
    bubble.tween(rise, kSmallBubbleLife).then([&bubble] { bubble.removeSelf(); });
}

void Game2Scene::onSubmarineContact(const engine::Contact& contact) {
    // Once the run is over nothing more is popped, collected or hit. The crash contact itself is
    // past this check, so its hazard still gets its onHit.
    if (contact.phase != engine::Contact::Phase::Began || gameOver)
        return;
    auto* object = dynamic_cast<SeaObject*>(contact.otherNode());
    if (!object)
        return;
    const auto& kind = object->kind();
    if (kind == "bomb" || kind == "fish" || kind == "rocket") {
        // The hazard blows up in any case, and counts after the crash has settled the challenge.
        if (!submarine_->shieldActive && !object->isHitten)
            crash();
        object->onHit();
    } else if (kind == "powerup") {
        // A pickup already taken must not start the shield a second time on a repeated contact.
        if (object->isHitten)
            return;
        submarine_->activateShield();
        object->onHit();
    } else {
        object->onHit();
    }
}

void Game2Scene::crash() {
    auto& submarine = *submarine_;
    // Two hazards touched together cause one crash: the second finds isHitten set and leaves the
    // sound, the shake and the end delay alone.
    if (submarine.isHitten)
        return;
    playSound("playerhit");
    submarine.isHitten = true;
    runner().shakeScreen(kShake);
    submarine.glass().isVisible = true;
    // Marks the run over, fails an open challenge and brings the end overlay after the wait.
    endRun(kEndDelay);
    // Bodies are not changed inside a contact report.
    submarine.after(kBecomesWreck, [this] { submarine_->body.setSensor(true); });
    submarine.showCrash();
    runner().setVelocityOfAll(kCrawl);
}

// Level 1 has no rockets. Level 2 gives one every 7500 ms, level 3 every 5000 ms, and from level 8
// on the 2000 ms floor holds, since 15000 / 8 is 1875. The old timer is cancelled first so that
// two never run side by side.
void Game2Scene::startRocketsForLevel() {
    const int level = runner().levelCount;
    if (level < 2)
        return;
    rocketTimer.cancel();
    const auto interval = engine::Duration(std::max(kRocketSpacingMs / level, kFastestRocketsMs));
    rocketTimer = whileShown().every(interval, [this] { createRocket(); });
}

void Game2Scene::createRocket() {
    const auto& screen = classes().get<CustomFramework>();
    auto& rocket = runner().objectGroup().add<SeaRocket>(*this);
    // Keeps rockets 20 points inside the surface and the sea bed: a middleX of 160 gives heights
    // from -140 to 140.
    const int edge = int(screen.middleX) - kRocketEdge;
    rocket.launch(float(runtime().randomInt(-edge, edge)));
}

void Game2Scene::removeWarnings() {
    if (auto* signs = warningGroup_.get())
        while (signs->numChildren() > 0)
            signs->child(0).removeSelf();
}

void Game2Scene::resetPlay() {
    auto& submarine = *submarine_;
    submarine.dropShield();
    submarine.isHitten = false;
    // Undoes the crash, which turned the body into a sensor; without this the walls would no
    // longer hold the submarine.
    submarine.body.setSensor(false);
    // A new run starts still, whatever the last one left the submarine doing.
    submarine.body.setLinearVelocity(0, 0);
}

void Game2Scene::startPlay() {
    listening_ = true;
}

void Game2Scene::cleanPlayField() {
    listening_ = false;
    releaseTouch();
    // Set here so that contacts and touches between runs have no effect on play.
    gameOver = true;
    rocketTimer.cancel();
    removeWarnings();
    auto& submarine = *submarine_;
    submarine.dropShield();
    rebuildSubmarineView();
    submarine.backToStart();
}

void Game2Scene::pausePlay() {
    // The rocket timer and the shield stop and resume as a pair, so a pause neither uses up
    // protection nor brings a rocket closer.
    rocketTimer.pause();
    submarine_->pauseShield();
}

void Game2Scene::resumePlay() {
    rocketTimer.resume();
    submarine_->resumeShield();
}

// Unlike cleanPlayField, this leaves gameOver, the pet's view and the submarine's place as they
// are.
void Game2Scene::stopPlay() {
    listening_ = false;
    releaseTouch();
    rocketTimer.cancel();
    submarine_->dropShield();
    removeWarnings();
}

} // namespace game
