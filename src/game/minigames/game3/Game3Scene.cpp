/*
 * Brings the ship, the finger and the pooled objects together into a run. The build functions
 * create them and fill the handles that the later functions use unchecked. Touches only store
 * positions, which gameLoop turns into steering each frame; the gun calls back into fire, which
 * takes a bullet from the runner. Three contact handlers decide what a meeting means for the ship,
 * a bullet or the entry bar, and a crash goes through shipHit, whose effects resetPlay and
 * cleanPlayField undo before another run.
 */
#include "game/minigames/game3/Game3Scene.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/core/ClassManager.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/minigames/game3/Game3Bricks.h"
#include "game/minigames/game3/Game3Creatures.h"
#include "game/minigames/game3/Game3Levels.h"
#include "game/minigames/game3/Game3Pickups.h"
#include "game/minigames/runner/RunnerTables.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerStageView.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::Ease;
using namespace game3;

constexpr const char* kSheet = "minigame3atlas";
constexpr float kUpright = 90;

// The entry sensor: a thin bar just beyond the right edge.
constexpr float kEntryAcross = 384;
constexpr float kEntryAlong = 10;

constexpr engine::Size kHitCorner{183, 137};

constexpr float kBadgeSide = 75;
constexpr auto kBadgeGrow = 250ms;
constexpr auto kBadgeStays = 800ms;
constexpr auto kBadgeShrink = 250ms;

} // namespace

// An empty list counts as none given, so it brings the built-in levels and not a run without any.
Game3Scene::Game3Scene(engine::Runtime& runtime, ClassManager& classes, std::vector<Level> levels)
    : RunnerScene(runtime, classes, kNumber, game3Rules(),
                  levels.empty() ? game3Levels() : std::move(levels)) {}

// The ship's radius is taken off because the limit is for its centre. With middleX 160 and a strip
// 30 deep, the centre may rise to 160 - 30 - 24 = 106.
float Game3Scene::shipCeiling() const {
    // Across the field +x is up: the ship's body stops at the lower edge of the bar over the field.
    return classes().get<CustomFramework>().middleX - hud().stripDepth() - Ship::kRadius;
}

float Game3Scene::middleY() const {
    return classes().get<CustomFramework>().middleY;
}

void Game3Scene::playSound(std::string_view id) const {
    // The base class is named outright; a plain call here would be this function calling itself.
    // The same goes for commonFrame.
    MiniGameScene::playSound(id);
}

engine::Picture Game3Scene::gameFrame(std::string_view name) const {
    return classes().get<GUIKit>().sheets().frame(kSheet, name);
}

engine::Picture Game3Scene::commonFrame(std::string_view name) const {
    return MiniGameScene::commonFrame(name);
}

engine::Point Game3Scene::shipPosition() const {
    return {ship_->x, ship_->y};
}

int Game3Scene::randomInt(int low, int high) const {
    return runtime().randomInt(low, high);
}

// Building: the cave, the pools, the ship and its sensors, the finger's area and the crash flash.

void Game3Scene::buildBackdrop(engine::Group& view) {
    const auto& screen = classes().get<CustomFramework>();
    backdrop_.build(
        view, {screen.middleX, screen.middleY}, screen.middleX, screen.middleY,
        [this](std::string_view name) { return gameFrame(name); },
        [this](int low, int high) { return randomInt(low, high); });
}

// Makes one object of the given kind for the runner. Kinds are matched by the classes' kName
// strings, so a new class needs a branch here before a level can use it. Only small bricks take
// the color.
RunnerObject& Game3Scene::buildObject(engine::Group& parking, const std::string& kind,
                                      const std::string& color) {
    if (kind == SmallBrick::kName)
        return parking.add<SmallBrick>(*this, color);
    if (kind == SolidBrick::kName)
        return parking.add<SolidBrick>(*this);
    if (kind == BigBrick::kName)
        return parking.add<BigBrick>(*this);
    if (kind == Fly::kName)
        return parking.add<Fly>(*this);
    if (kind == Dragon::kName)
        return parking.add<Dragon>(*this);
    if (kind == Coin::kName)
        return parking.add<Coin>(*this);
    if (kind == Diamond::kName)
        return parking.add<Diamond>(*this);
    if (kind == PowerUp::kName)
        return parking.add<PowerUp>(*this);
    if (kind == kSmallBullet || kind == kBigBullet) {
        auto& bullet = parking.add<Bullet>(*this, kind == kBigBullet);
        // The callback holds a handle, not the reference, so a contact reported after the bullet
        // is gone is simply dropped.
        bullet.body.onCollision(
            [this, handle = engine::Handle<Bullet>(bullet)](const engine::Contact& contact) {
                if (auto* shot = handle.get())
                    onBulletContact(*shot, contact);
            });
        return bullet;
    }
    // A misspelt kind stops the build with its name instead of leaving a gap in the level.
    throw std::logic_error("the lava cave has no kind " + kind);
}

void Game3Scene::buildPlayField(engine::Group& view, engine::Group& field) {
    const auto& screen = classes().get<CustomFramework>();
    auto& ship = field.add<Ship>(*this, [this](bool big) { fire(big); });
    // Asked anew on every step, so the gun falls silent as soon as gameOver is set, with no call
    // to the ship.
    ship.isOver = [this] { return gameOver; };
    ship.body.onCollision([this](const engine::Contact& contact) { onShipContact(contact); });
    ship_ = ship;
    // Needs ship_ to be set already, since it builds the pictures through that handle.
    buildShipView();

    auto& walls = field.add<engine::Group>();
    auto& entry = walls.add<engine::Rectangle>(kEntryAcross, kEntryAlong);
    entry.name = "rightwall";
    entry.isVisible = false;
    // Half the bar's thickness is added so that its near side lies on the screen's edge: with
    // middleY 240 the centre is at 245 and the bar covers 240 to 250.
    entry.setPosition(0, screen.middleY + kEntryAlong / 2);
    using namespace game3bits;
    // As a sensor it reports touches but pushes nothing, and without gravity it stays where it is.
    // The mask leaves out the ship, so onEntryContact deals only with bullets, obstacles and
    // pickups.
    auto sensor = world().addBody(entry, {.type = engine::BodyType::Dynamic,
                                          .shapes = {engine::Shape::box(kEntryAcross, kEntryAlong)},
                                          .density = 2,
                                          .friction = 0,
                                          .bounce = 0,
                                          .isSensor = true,
                                          .category = kEntry,
                                          .mask = kBullets | kObstacles | kPickups,
                                          .gravityScale = 0});
    sensor.onCollision([this](const engine::Contact& contact) { onEntryContact(contact); });
    entrySensor_ = entry;

    // The whole screen steers, under the flash and the top bar.
    auto& area = view.add<engine::Rectangle>(screen.left, screen.top);
    area.setPosition(screen.middleX, screen.middleY);
    area.isVisible = false;
    // Lets the rectangle take touches although it is not drawn.
    area.isHitTestable = true;
    area.onTouch([this](const engine::Touch& touch) { return onTouch(touch); });
    touchArea_ = area;

    // A red glow reaching in from each corner of the landscape view.
    auto& flash = view.add<engine::Group>();
    flash.setPosition(screen.middleX, screen.middleY);
    flash.rotation = kUpright;
    // The group is turned a quarter, so its own width runs along the screen's height; that is why
    // the two halves are swapped.
    const float halfWide = screen.middleY;
    const float halfHigh = screen.middleX;
    // One picture serves all four corners. For sx = 1 it is pinned at -halfWide and reaches right;
    // for sx = -1 it is pinned at +halfWide and the negative scale mirrors it to reach left. sy
    // does the same up and down.
    for (const auto& [sx, sy] : {std::pair{1.f, 1.f}, {-1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}}) {
        auto& corner = flash.add<engine::Image>(gameFrame("hit"), kHitCorner.width, kHitCorner.height);
        corner.setAnchor(0, 0);
        corner.setPosition(-sx * halfWide, -sy * halfHigh);
        corner.xScale = sx;
        corner.yScale = sy;
    }
    flash.alpha = 0;
    hitGroup_ = flash;
}

void Game3Scene::buildAboveHud(engine::Group& view) {
    badges_ = view.add<engine::Group>();
}

// Runs at building and again in cleanPlayField, each time with a newly created pet view; the ship
// removes its former pictures itself.
void Game3Scene::buildShipView() {
    auto& pet = createPetView();
    ship_->buildView(pet, classes().get<PlayerController>().age);
}

// The finger.

bool Game3Scene::onTouch(const engine::Touch& touch) {
    if (!touch_.listening)
        return false;
    auto& input = runtime().input();
    // Moves and releases count only for a finger whose focus is on this area, so one that went
    // down on something else cannot drag or let go of the ship.
    const bool focused = input.focus(touch.id) == touchArea_.get();
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        // The offset keeps the ship from jumping under the finger. With the ship at (0, -170) and
        // the finger down at (20, -100), it is (20, 70); a move to (50, -100) then makes gameLoop
        // steer for (30, -170).
        touch_.deltaX = touch.at.x - ship_->x;
        touch_.deltaY = touch.at.y - ship_->y;
        touch_.touchPosX = touch.at.x;
        touch_.touchPosY = touch.at.y;
        touch_.isTouching = true;
        input.setFocus(touchArea_.get(), touch.id);
        break;
    case engine::TouchPhase::Moved:
        if (focused) {
            touch_.touchPosX = touch.at.x;
            touch_.touchPosY = touch.at.y;
        }
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        if (focused) {
            touch_.isTouching = false;
            input.setFocus(nullptr, touch.id);
        }
        break;
    }
    return true;
}

void Game3Scene::releaseTouch() {
    touch_.listening = false;
    touch_.isTouching = false;
    auto& input = runtime().input();
    // Focus is given up only when this area holds it, so another object's focus is left alone.
    if (touchArea_ && input.focus() == touchArea_.get())
        input.setFocus(nullptr);
}

// Every frame of a run.

void Game3Scene::gameLoop() {
    // Works from the stored position, so the ship goes on easing towards a finger that is held
    // still and sends no moves.
    if (touch_.isTouching && !gameOver)
        ship_->steerTowards({touch_.touchPosX - touch_.deltaX, touch_.touchPosY - touch_.deltaY}, middleY(),
                            shipCeiling());
    backdrop_.scroll();
    parkBulletsBeyondTheEntry();
}

void Game3Scene::parkBulletsBeyondTheEntry() {
    // The far side of the bar. With middleY 240 it is 250, and a small bullet of radius 10 is
    // parked once its centre is past 260, when all of it is beyond. The loop walks a snapshot, so
    // deactivating a bullet cannot upset it.
    const float beyond = entrySensor_->y + kEntryAlong / 2;
    for (const auto& handle : runner().objectGroup().snapshot())
        if (auto* bullet = dynamic_cast<Bullet*>(handle.get());
            bullet && bullet->y - bullet->radius() > beyond)
            bullet->deactivate();
}

void Game3Scene::fire(bool big) {
    auto* bullet = runner().createObjectFromRow(
        {.x = ship_->x, .y = ship_->y - middleY(), .kind = std::string(big ? kBigBullet : kSmallBullet)});
    if (!bullet)
        return;
    // Reached only when a bullet was given, so a missed shot is silent too. The speed is along +y,
    // the player's right.
    bullet->body.setLinearVelocity(0, Bullet::kSpeed);
    // The bullet's kind doubles as the name of its sound.
    playSound(big ? kBigBullet : kSmallBullet);
}

// Contacts.

void Game3Scene::onShipContact(const engine::Contact& contact) {
    auto* other = dynamic_cast<Game3Object*>(contact.otherNode());
    // The cast gives null for anything that is not a field object. Objects out of play are
    // skipped, and only the start of a touch counts, so one touch acts once.
    if (contact.phase != engine::Contact::Phase::Began || !other || !other->inPlay())
        return;
    const auto& kind = other->kind();
    if (kind == Coin::kName || kind == Diamond::kName) {
        other->onHit({});
    } else if (kind == PowerUp::kName) {
        other->onHit({});
        ship_->activatePowerup();
    } else if (other->isObstacle()) {
        shipHit();
        // The obstacle takes the crash as a hit by a big bullet. This happens even when the ship
        // is already wrecked and shipHit returns early.
        other->onHit(kBigBullet);
    }
}

void Game3Scene::onBulletContact(Bullet& bullet, const engine::Contact& contact) {
    auto* other = dynamic_cast<Game3Object*>(contact.otherNode());
    if (contact.phase != engine::Contact::Phase::Began || !other || !other->isObstacle() || !bullet.inPlay())
        return;
    // A spent bullet still hits what it touches in its last moment, except a dragon.
    if (other->kind() == Dragon::kName && bullet.isHitten)
        return;
    // A big bullet ignores this for everything but "bigBrick" and flies on, so it can strike
    // several targets. The target gets the bullet's kind, by which it can tell the two sizes
    // apart.
    bullet.onHit(other->kind());
    other->onHit(bullet.kind());
}

// Bricks and flies come alive only when they leave the bar, which means they have come through it;
// pickups and dragons do so at first touch. The latter get onScreen a second time on leaving, so
// it must bear being called twice.
void Game3Scene::onEntryContact(const engine::Contact& contact) {
    auto* object = dynamic_cast<Game3Object*>(contact.otherNode());
    if (!object || !object->inPlay())
        return;
    const auto& kind = object->kind();
    if (contact.phase == engine::Contact::Phase::Began) {
        // Pickups and dragons come alive as soon as they touch the edge.
        if (kind == PowerUp::kName || kind == Diamond::kName || kind == Coin::kName || kind == Dragon::kName)
            object->onScreen();
        return;
    }
    if (object->genre == Bullet::kGenre)
        runner().later(*object, LevelRunner::kContactDelay,
                       [](RunnerObject& bullet) { bullet.deactivate(); });
    else
        object->onScreen();
}

// The crash.

void Game3Scene::shipHit() {
    auto& ship = *ship_;
    // The wreck may touch more obstacles; only the first crash may end the run. resetPlay clears
    // the flag.
    if (ship.isHitten)
        return;
    ship.isHitten = true;
    playSound("playerhit");
    runner().shakeScreen(kHitFlash);
    hitTweener_.cancel();
    // Marks the run over, fails an open challenge, and brings the end overlay after the wait.
    endRun(kEndDelay);
    hitGroup_->alpha = 1;
    hitTweener_ = hitGroup_->tween({.alpha = 0}, kHitFlash, Ease::Linear);
    ship.wreck();
    runner().setVelocityOfAll(kSinkingField);
}

void Game3Scene::showCombo(engine::Point stagePoint) {
    auto& badge = badges_->add<engine::Image>(commonFrame("combo"), kBadgeSide, kBadgeSide);
    const auto at = badges_->toLocal(stagePoint);
    badge.setPosition(at.x, at.y);
    badge.setScale(0.01f);
    badge.tween({.rotation = 90, .scale = 1}, kBadgeGrow, Ease::OutBack);
    // Both tweens start now, the second held back by its delay: the badge grows for 250 ms, rests
    // until 800 ms and is gone at 1050 ms.
    badge
        .tween({.rotation = 180, .scale = 0.1f, .alpha = 0}, kBadgeShrink,
               {.ease = Ease::InBack, .delay = kBadgeStays})
        .then([handle = engine::Handle<engine::Image>(badge)] {
            // cleanPlayField may have emptied the group already, so the badge is looked up through
            // its handle.
            if (auto* gone = handle.get())
                gone->removeSelf();
        });
}

// Both steps are needed: cancelling alone would leave the glow at whatever alpha it had reached.
void Game3Scene::clearHitFlash() {
    hitTweener_.cancel();
    hitGroup_->alpha = 0;
}

// The run's life.

void Game3Scene::resetPlay() {
    runner().shouldMoveScreen = 0;
    ship_->isHitten = false;
    ship_->putBack();
    // There may be no pet view on the stage, hence the check.
    if (auto* pet = classes().get<PlayerController>().stageView())
        pet->minigameResumed();
    clearHitFlash();
}

void Game3Scene::startPlay() {
    releaseTouch();
    // Must follow releaseTouch, which turns listening off. A finger still down from before has to
    // be lifted and put down again to steer.
    touch_.listening = true;
    ship_->startStep();
}

void Game3Scene::cleanPlayField() {
    // Set first: it stops the steering in gameLoop and makes the ship hold its fire.
    gameOver = true;
    ship_->stopStep();
    releaseTouch();
    ship_->putBack();
    buildShipView();
    ship_->stopPowerup();
    // Nothing of the last run's crash or combos is left on the screen.
    clearHitFlash();
    badges_->removeChildren();
}

void Game3Scene::pausePlay() {
    ship_->stopStep();
    // The timer is paused along with the step, so a power-up keeps its remaining time: paused
    // after 2 of its 6 seconds, it has 4 left on resuming.
    ship_->pausePowerup();
}

void Game3Scene::resumePlay() {
    ship_->startStep();
    ship_->resumePowerup();
}

// Ends everything that runs by itself but, unlike cleanPlayField, leaves the ship and the pictures
// as they stand.
void Game3Scene::stopPlay() {
    ship_->stopStep();
    ship_->stopPowerup();
    hitTweener_.cancel();
    releaseTouch();
}

} // namespace game
