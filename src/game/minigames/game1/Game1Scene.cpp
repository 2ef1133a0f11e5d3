/*
 * Runs the field of minigame 1: it builds the float, walls, water and balls, steers the float
 * after the finger, and decides when the run is lost. The build steps fill handles that later
 * steps and the game loop use, so the backdrop step, which stores the screen's height and middle,
 * has to come before the play field. Each frame gameLoop() moves the backdrop, then the float,
 * then sinks balls pushed out of the field. Contacts with the water and the poops arrive through
 * callbacks. A run is lost in two stages: onBallSunk() sets gameOver when no ball is afloat, and
 * checkEnd() ends the run when the last ball has left its group.
 */
#include "game/minigames/game1/Game1Scene.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/minigames/game1/Game1Backdrop.h"
#include "game/minigames/game1/Game1Ball.h"
#include "game/minigames/game1/Game1Levels.h"
#include "game/minigames/game1/Game1Objects.h"
#include "game/minigames/runner/RunnerTables.h"
#include "game/pet/PlayerController.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::Ease;
using namespace game1;

// Categories are single bits and masks are sums of them: 33 is balls (1) and poops (32), 24 is
// water (8) and float (16). Walls and poops leave each other out, so a poop falls through a wall.
constexpr std::uint16_t kWallCategory = 2;
constexpr std::uint16_t kWaterCategory = 8;
constexpr std::uint16_t kFloatCategory = 16;
constexpr std::uint16_t kPoopCategory = 32;
// What meets the walls and the water, and what meets the float: balls, and poops on the float and water.
constexpr std::uint16_t kBallsOnly = 1;
constexpr std::uint16_t kBallsAndPoops = 33;
constexpr std::uint16_t kPoopMask = 24;

constexpr float kPetScale = 0.43f;
constexpr float kKidBelow = 20;
constexpr float kPetBelow = 6;
constexpr auto kPoopBodyDelay = 5ms;
constexpr float kPoopRadius = 4;
constexpr float kObjectsDriftAtEnd = -10;
// How far short of the field's ends the float's centre stops.
constexpr float kSteeringMargin = 10;

/// The float, in the field's frame around its centre: flat below, raised in the middle.
const std::vector<engine::Point> kFloatOutline{{2, -40}, {10, -10}, {10, 10}, {2, 40}, {-12, 40}, {-12, -40}};

/// The float's art is turned with everything else; its outline is given in the field's frame.
std::vector<engine::Point> turnedOutline() {
    // Turns each corner back by the 90 degrees that the float's node adds. (2, -40) becomes (-40,
    // -2) here, and the node's rotation brings it to (2, -40) again.
    std::vector<engine::Point> corners;
    corners.reserve(kFloatOutline.size());
    for (const auto& corner : kFloatOutline)
        corners.push_back({corner.y, -corner.x});
    return corners;
}

} // namespace

Game1Scene::Game1Scene(engine::Runtime& runtime, ClassManager& classes)
    : RunnerScene(runtime, classes, kGameNum, game1Rules(), game1Levels()) {}

// Defined here because the header only declares Game1Backdrop, and destroying the unique_ptr needs
// the full type.
Game1Scene::~Game1Scene() = default;

engine::Picture Game1Scene::picture(std::string_view frame) const {
    return classes().get<GUIKit>().sheets().frame(kSheet, frame);
}

// Building, once a visit.

void Game1Scene::buildBackdrop(engine::Group& view) {
    const auto& screen = classes().get<CustomFramework>();
    // Kept for later: the walls, the steering and the check for squeezed balls all measure from
    // these two values.
    height_ = screen.top;
    middleY_ = screen.middleY;
    // showCombo() puts its badges on this layer, outside the turned field.
    view_ = view;
    backdrop_ = std::make_unique<Game1Backdrop>(*this, view, screen.middleX, screen.middleY);
}

RunnerObject& Game1Scene::buildObject(engine::Group& parking, const std::string& kind,
                                      const std::string& color) {
    return buildGame1Object(*this, parking, kind, color);
}

void Game1Scene::buildPlayField(engine::Group& /*view*/, engine::Group& field) {
    // From the back: poops, the float, the balls, then the runner's parked and playing objects.
    poopGroup_ = field.addAt<engine::Group>(0);
    auto& floater = field.addAt<engine::Group>(1);
    // The poops' contact handler recognises the float by this name.
    floater.name = "float";
    floater.rotation = 90;
    floater.x = kFloatX;
    float_ = floater;
    // Needs float_ set, as the art goes inside it. The body is added to the outer node, so the art
    // can be swapped between runs without touching it.
    createFloat();
    world().addBody(floater, {.type = engine::BodyType::Kinematic,
                              .shapes = {engine::Shape::polygon(turnedOutline())},
                              .density = 1,
                              .friction = 0,
                              .bounce = 0,
                              .category = kFloatCategory,
                              .mask = kBallsAndPoops});
    ballGroup_ = field.addAt<engine::Group>(2);

    buildWalls(field);
    // The visible water spans x from -194 to -146, so its surface lies 2 units above the top of
    // the sensor that sinks the balls.
    auto& darkWater = field.add<engine::Rectangle>(48.f, 568.f);
    darkWater.x = -170;
    darkWater.setFillColor(0.08f, 0.59f, 0.5f);
    darkWater.alpha = 0.4f;
    createBall();
}

// Closes three sides of the field with invisible walls and the fourth, the bottom, with the water
// sensor. Sizes are given as across (x) and along (y) in the turned frame.
void Game1Scene::buildWalls(engine::Group& field) {
    struct Wall {
        float across, along, x, y, bounce, friction;
    };
    const float half = height_ / 2;
    // Each wall is shifted outward by half its thickness so that its inner face lies on the
    // field's edge. For a height of 480 the end walls face inward at y = -240 and 240; the sky
    // wall, 10 thick at x = 197, faces inward at 192, which is kTopWallFace.
    for (const Wall& wall : {Wall{384, 40, 0, -half - 20, 0.7f, 1}, Wall{384, 10, 0, half + 5, 0.7f, 0},
                             Wall{10, 568, 197, 0, 0.5f, 0}}) {
        auto& node = field.add<engine::Rectangle>(wall.across, wall.along);
        node.name = "wall";
        node.isVisible = false;
        node.setPosition(wall.x, wall.y);
        world().addBody(node, {.type = engine::BodyType::Kinematic,
                               .shapes = {engine::Shape::box(wall.across, wall.along)},
                               .density = 2,
                               .friction = wall.friction,
                               .bounce = wall.bounce,
                               .category = kWallCategory,
                               .mask = kBallsOnly});
    }
    auto& water = field.add<engine::Rectangle>(48.f, 568.f);
    water.name = "floor";
    water.isVisible = false;
    water.x = -172;
    // The body is kept because startListening() and stopListening() set and clear its contact
    // handler.
    waterBody_ = world().addBody(water, {.type = engine::BodyType::Kinematic,
                                         .shapes = {engine::Shape::box(48, 568)},
                                         .density = 2,
                                         .friction = 0,
                                         .bounce = 0,
                                         .isSensor = true,
                                         .category = kWaterCategory,
                                         .mask = kBallsAndPoops});
    water_ = water;
}

void Game1Scene::buildAboveHud(engine::Group& view) {
    // Over the bar: touches anywhere steer, while taps still reach the bar's buttons.
    const auto& screen = classes().get<CustomFramework>();
    auto& area = view.add<engine::Rectangle>(screen.left, screen.top);
    area.setPosition(screen.middleX, screen.middleY);
    // Not drawn, yet still found by touches thanks to the flag on the next line.
    area.isVisible = false;
    area.isHitTestable = true;
    touchArea_ = area;
}

// Runs at the first build and again between runs. The old art goes first, or two pets would share
// the float; on the first call there is none. The pet sits between the back and front pictures of
// the float, so it seems to sit inside.
void Game1Scene::createFloat() {
    auto& floater = *float_;
    if (auto* old = floatArt_.get())
        old->removeSelf();
    auto& art = floater.add<engine::Group>();
    floatArt_ = art;
    art.add<engine::Image>(picture("floater1"), 90, 34);
    auto& pets = classes().get<PlayerController>();
    auto& pet = createPetView();
    art.insert(pet);
    pet.setScale(kPetScale);
    pet.setPosition(0, pets.age == Stage::Kid ? kKidBelow : kPetBelow);
    art.add<engine::Image>(picture("floater2"), 90, 34);
    auto& poop = art.add<engine::Image>(picture("mega_poop"), 78, 47);
    // Anchored near its lower edge, so the splat in onShitHit() stretches upward from the float
    // instead of around its middle.
    poop.setAnchor(0.5f, 0.9f);
    poop.y = -2;
    // Stays hidden until a poop lands. Rebuilding the art thus also clears a splat left from the
    // last run.
    poop.isVisible = false;
    poopImg_ = poop;
}

Game1Ball& Game1Scene::createBall(float x, float y) {
    return ballGroup_->add<Game1Ball>(*this, world(), x, y);
}

int Game1Scene::ballCount() const {
    return ballGroup_ ? ballGroup_->numChildren() : 0;
}

// Leaves out balls already marked isHitten, which are still in the group while their splash plays.
// ballCount() includes them.
int Game1Scene::ballsAfloat() const {
    int afloat = 0;
    for (int i = 0; i < ballCount(); ++i)
        if (auto* ball = dynamic_cast<Game1Ball*>(&ballGroup_->child(i)); ball && !ball->isHitten)
            ++afloat;
    return afloat;
}

// Listening, from the show to the hide.

void Game1Scene::startListening() {
    waterBody_.onCollision([](const engine::Contact& contact) {
        if (contact.phase != engine::Contact::Phase::Began)
            return;
        // Poops touch the water too; the cast gives null for them, and their own handler removes
        // them.
        if (auto* ball = dynamic_cast<Game1Ball*>(contact.otherNode()))
            ball->onSink();
    });
}

void Game1Scene::stopListening() {
    waterBody_.onCollision({});
    listenToTouches(false);
}

void Game1Scene::listenToTouches(bool listening) {
    if (auto* area = touchArea_.get())
        area->onTouch(listening ? std::function<bool(const engine::Touch&)>(
                                      [this](const engine::Touch& touch) { return onTouch(touch); })
                                : nullptr);
    // Once the listener is gone, no end of the touch will arrive. Without this the float would go
    // on following a finger that may have lifted.
    if (!listening)
        isTouching = false;
}

bool Game1Scene::onTouch(const engine::Touch& touch) {
    switch (touch.phase) {
    case engine::TouchPhase::Began:
    case engine::TouchPhase::Moved:
        isTouching = true;
        lastPosY = touch.at.y;
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: isTouching = false; break;
    }
    // Reports every touch as handled.
    return true;
}

// A run.

void Game1Scene::resetPlay() {
    playerVelocity = 1;
    lastPosY = middleY_;
}

void Game1Scene::startPlay() {
    listenToTouches(true);
    // Aims at the middle of the screen, so no position from an earlier run is left as a target.
    lastPosY = middleY_;
}

void Game1Scene::gameLoop() {
    backdrop_->step();
    steer();
    sinkSqueezedBalls();
}

// The float moves while a finger is down and stays where it is when the finger lifts. Each frame
// closes 0.3 of the gap: 100 units away it moves 30, then 21, then 14.7. With a poop on it the
// share is 0.3 × 0.3 = 0.09, so the first move is 9.
void Game1Scene::steer() {
    if (!isTouching || gameOver || isGamePaused)
        return;
    auto& floater = *float_;
    // The field's y starts at the middle of the screen, so the finger's position is shifted to
    // match.
    const float target = lastPosY - middleY_;
    const float limit = height_ / 2 - kSteeringMargin;
    floater.y = std::clamp(floater.y + (target - floater.y) * kSteering * playerVelocity, -limit, limit);
}

// A ball the scrolling bricks pushed through a wall can never come back to the float: it sinks.
void Game1Scene::sinkSqueezedBalls() {
    const float half = height_ / 2;
    // Works on a snapshot because sinking a ball may change the group during the loop. A handle
    // whose ball is gone gives null and is skipped.
    for (const auto& handle : ballGroup_->snapshot()) {
        auto* ball = dynamic_cast<Game1Ball*>(handle.get());
        if (!ball || ball->isHitten)
            continue;
        // At the ends a ball is lost once its centre passes the wall's face. At the top the limit
        // is 192 + 16 = 208, a whole radius beyond the face.
        if (ball->y < -half || ball->y > half || ball->x > kTopWallFace + kBallRadius)
            ball->onSink();
    }
}

void Game1Scene::dropPoop(float x, float y) {
    auto& poop = poopGroup_->add<engine::Image>(picture("poop"), 20, 27);
    poop.name = "shit";
    poop.rotation = 90;
    poop.setPosition(x, y);
    // No body is added inside the contact that let it fall.
    poop.after(kPoopBodyDelay, [this, &poop] {
        auto body = world().addBody(poop, {.type = engine::BodyType::Dynamic,
                                           .shapes = {engine::Shape::circle(kPoopRadius)},
                                           .density = 0.4f,
                                           .friction = 0,
                                           .bounce = 0.5f,
                                           .category = kPoopCategory,
                                           .mask = kPoopMask});
        // The flag lives in the handler itself, so each poop counts its first contact and ignores
        // later ones, such as sliding off the float into the water.
        body.onCollision([this, &poop, landed = false](const engine::Contact& contact) mutable {
            if (contact.phase != engine::Contact::Phase::Began || landed)
                return;
            landed = true;
            if (auto* other = contact.otherNode(); other && other->name == "float")
                onShitHit();
            // Removal waits a moment, so the node and its body aren't destroyed inside their own
            // contact callback.
            poop.after(LevelRunner::kContactDelay, [&poop] { poop.removeSelf(); });
        });
    });
}

// Slows the steering and shows the splat. A second poop restarts the wait instead of adding to it:
// landings at 0 and 1.5 s keep the float slow until 3.5 s. The old timer has to be cancelled, or
// it would restore full speed at 2 s.
void Game1Scene::onShitHit() {
    playSound("birdgift");
    playerVelocity = kSlowedSteering;
    if (auto* poop = poopImg_.get()) {
        poop->isVisible = true;
        poop->yScale = 0.7f;
        poop->tween({.yScale = 1}, 400ms, Ease::OutElastic);
    }
    bar().addChallengeEvent(ChallengeCounter::enemy3);
    slowDownTimer_.cancel();
    slowDownTimer_ = whileShown().after(kSlowDown, [this] {
        playerVelocity = 1;
        if (auto* poop = poopImg_.get())
            poop->isVisible = false;
    });
}

void Game1Scene::showCombo(const engine::Node& at) {
    auto& layer = *view_;
    auto& badge = layer.add<engine::Image>(commonFrame("combo"), 75, 75);
    // The position is given in the parent's frame, so it goes through the stage into this layer's
    // frame, which need not be turned alike.
    const auto where = layer.toLocal(at.parent()->toStage({at.x, at.y}));
    badge.setPosition(where.x, where.y);
    badge.setScale(0.01f);
    badge.tween({.rotation = 90, .scale = 1}, 250ms, Ease::OutBack);
    // The badge is there for 1050 ms: it pops up in the first 250, holds until 800, then shrinks
    // away in 250 and removes itself.
    badge.after(800ms, [&badge] {
        badge.tween({.rotation = 180, .scale = 0.1f, .alpha = 0}, 250ms, Ease::InBack).then([&badge] {
            badge.removeSelf();
        });
    });
}

// The sinking ball must already be marked isHitten when this is called, or it would count as
// afloat and the run would go on. The gameOver check lets the loss happen once.
void Game1Scene::onBallSunk() {
    if (ballsAfloat() > 0 || gameOver)
        return;
    gameOver = true;
    runner().setVelocityOfAll(kObjectsDriftAtEnd);
    auto& hud = bar();
    // A challenge already won or lost keeps its result.
    if (!hud.challengeComplete() && !hud.challengeFailed()) {
        hud.setChallengeFailed(true);
        hud.showChallengeAnimated(true);
    }
}

// Call it after the ball has left the group, since a ball still in there holds the end back.
void Game1Scene::checkEnd() {
    if (ballCount() == 0)
        endRun(0ms);
}

// Between runs, and leaving.

void Game1Scene::removePoops() {
    if (auto* poops = poopGroup_.get())
        poops->removeChildren();
}

// Puts the field back to its opening state: touches off, old balls and poops gone, the float
// centred, and one new ball and fresh float art in place. The old balls must go before
// createBall(), or the new one would be removed with them.
void Game1Scene::cleanPlayField() {
    listenToTouches(false);
    ballGroup_->removeChildren();
    removePoops();
    slowDownTimer_.cancel();
    // Set by hand, because the timer that would have restored full speed has just been cancelled.
    playerVelocity = 1;
    float_->y = 0;
    createBall();
    createFloat();
}

void Game1Scene::cleanForNextRun() {
    backdrop_->reshuffle();
}

void Game1Scene::stopPlay() {
    // The timer would touch the float's art after play has stopped. Its cancelling leaves the
    // speed as it is; resetPlay() and cleanPlayField() set it back to 1.
    slowDownTimer_.cancel();
    removePoops();
}

} // namespace game
