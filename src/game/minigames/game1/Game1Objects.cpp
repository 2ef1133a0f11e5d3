/*
 * Builds the pooled objects that glide over the field and plays out what a ball's knock does to
 * each. A kind string picks the class in buildGame1Object(), and the constructor adds the pictures
 * and one kinematic body. From then on onHit() starts sounds, scores and tweens through the scene,
 * step() advances the motion frame by frame, and bricks and coins call deactivate() once their
 * effect has run out. Objects are placed again and again, so reset() and cancelEffects() put back
 * the parts a hit has changed.
 */
#include "game/minigames/game1/Game1Objects.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "game/minigames/game1/Game1Ball.h"
#include "game/minigames/game1/Game1Scene.h"

#include <cmath>
#include <numbers>

namespace game::game1 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

// A bit of its own beside the scene's walls (2), water (8), float (16) and poops (32). The poops'
// mask leaves 64 out, so a poop drops past bricks and birds.
constexpr std::uint16_t kObjectCategory = 64;
// Balls and the exit sensor.
constexpr std::uint16_t kObjectMask = 5;
constexpr float kHitScale = 1.2f;
constexpr auto kHitSettle = 50ms;
// Fragments fly apart and slow by this each frame.
constexpr float kFragmentDrag = 0.91f;
constexpr float kFragmentGone = 0.2f;
// Phases that grow by a step each frame and wrap past this.
constexpr float kPhaseWrap = 4.02f;
// Phases count quarter turns: 1 is 90 degrees, 4 a full circle.
constexpr float kQuarterTurn = float(std::numbers::pi) / 2;

const std::array<std::string, 5> kColours{"blue", "red", "green", "purple", "yellow"};

// Goes down into nested groups, such as a bird's wings. Tweens on the group itself are left
// running.
void cancelTweensBelow(engine::Group& group) {
    for (int i = 0; i < group.numChildren(); ++i) {
        auto& child = group.child(i);
        child.cancelTweens();
        if (auto* inner = dynamic_cast<engine::Group*>(&child))
            cancelTweensBelow(*inner);
    }
}

} // namespace

Game1Object::Game1Object(engine::Runtime& runtime, Game1Scene& scene, std::string kind,
                         std::string objectColor)
    : RunnerObject(runtime, std::move(kind), std::move(objectColor)), scene_(scene) {
    // A quarter turn, so that the art stands upright for the player on the sideways field.
    rotation = 90;
}

// The angle is taken before the step. With a step of 0.16 the phase climbs from 0 to 4.0 in 25
// frames, still under the wrap, and the next step makes 4.16 and sends it back to 0. A full circle
// and 0 have the same cosine, so the motion doesn't jump there.
float Game1Object::advancePhase(float& phase, float step) {
    const float angle = phase * kQuarterTurn;
    phase += step;
    if (phase > kPhaseWrap)
        phase = 0;
    return angle;
}

void Game1Object::parked() {
    // Tweens on the parts belong to the placement that started them.
    cancelTweensBelow(*this);
    // Comes after the cancelling above: the kinds put scale and alpha back here, and a tween still
    // running on a part would overwrite them.
    cancelEffects();
}

engine::Image& Game1Object::addImage(engine::Group& parent, std::string_view frame, float side) {
    return addImage(parent, frame, side, side);
}

engine::Image& Game1Object::addImage(engine::Group& parent, std::string_view frame, float width,
                                     float height) {
    return parent.add<engine::Image>(scene_.picture(frame), width, height);
}

engine::Image& Game1Object::addCommonImage(engine::Group& parent, std::string_view frame, float side) {
    return parent.add<engine::Image>(scene_.commonFrame(frame), side, side);
}

// Kinematic, so a ball bounces off without pushing the object away. A sensor reports the contact
// but lets the ball fly through.
void Game1Object::makeBody(engine::Shape shape, float bounce, bool sensor) {
    body = scene_.fieldWorld().addBody(*this, {.type = engine::BodyType::Kinematic,
                                               .shapes = {std::move(shape)},
                                               .density = 1,
                                               .friction = 0,
                                               .bounce = bounce,
                                               .isSensor = sensor,
                                               .category = kObjectCategory,
                                               .mask = kObjectMask});
}

// The colour matters to small bricks alone; the other kinds ignore it or draw their own. An
// unknown kind throws, so a misspelt name stops the build instead of leaving a gap in the field.
Game1Object& buildGame1Object(Game1Scene& scene, engine::Group& parking, const std::string& kind,
                              const std::string& color) {
    if (kind == "smallBrick")
        return parking.add<SmallBrick>(scene, color);
    if (kind == "bigBrick")
        return parking.add<BigBrick>(scene);
    if (kind == "bird")
        return parking.add<Bird>(scene);
    if (kind == "coin")
        return parking.add<Coin>(scene);
    if (kind == "diamond")
        return parking.add<Diamond>(scene);
    if (kind == "powerup")
        return parking.add<PowerUp>(scene);
    throw std::invalid_argument("minigame 1 has no object of the kind " + kind);
}

// Small brick: one knock pops it, and the last of its group is a combo.

SmallBrick::SmallBrick(engine::Runtime& runtime, Game1Scene& scene, const std::string& brickColor)
    : Game1Object(runtime, scene, "smallBrick", brickColor) {
    // Added before the full picture, so the four fragments lie hidden behind it until it vanishes.
    for (int i = 0; i < 4; ++i)
        burst_.add(addImage(*this, "block_" + color, 16));
    image_ = addImage(*this, "block_" + color, 32);
    makeBody(engine::Shape::box(32, 32), 0.5f, false);
    SmallBrick::reset();
}

void SmallBrick::reset() {
    burst_.reset(1);
    image_->isVisible = true;
    isHitten = false;
}

void SmallBrick::cancelEffects() {
    reset();
}

void SmallBrick::onHit() {
    // The body stays solid through the 50 ms settle, so a second contact can arrive; without this
    // check it would score the same brick twice.
    if (isHitten)
        return;
    scene_.playSound("bubble");
    isHitten = true;
    setScale(kHitScale);
    auto& bar = scene_.bar();
    bar.addPoints(5);
    bar.addChallengeEvent(ChallengeCounter::smallBrick);
    // Zero means no piece of the group is left. The brick that clears it earns 5 + 25 = 30 points;
    // one without a group never makes a combo.
    if (group && scene_.runner().breakGroupPiece(level, *group) == 0) {
        scene_.playSound("combo");
        bar.addPoints(25);
        bar.addChallengeEvent(ChallengeCounter::combo);
        scene_.showCombo(*this);
    }
    tween({.scale = 1}, kHitSettle, Ease::OutBack).then([this] {
        image_->isVisible = false;
        body.setActive(false);
    });
}

// The burst starts with the first step after the hit, behind the picture that is still settling.
// The brick leaves play once the burst reports that it is over.
void SmallBrick::step() {
    if (isHitten && !burst_.step())
        deactivate();
}

// Big brick: three knocks, a layer lost at each, and the last one shakes the screen.

BigBrick::BigBrick(engine::Runtime& runtime, Game1Scene& scene) : Game1Object(runtime, scene, "bigBrick") {
    // Redraws until the three colours differ. With five to choose from, a free one is always left.
    colors[0] = kColours[std::size_t(runtime.randomInt(0, 4))];
    do
        colors[1] = kColours[std::size_t(runtime.randomInt(0, 4))];
    while (colors[1] == colors[0]);
    do
        colors[2] = kColours[std::size_t(runtime.randomInt(0, 4))];
    while (colors[2] == colors[0] || colors[2] == colors[1]);
    // The fragments wear the colour of the biggest layer, the one still showing when the brick
    // breaks.
    for (auto& fragment : fragments_)
        fragment.image = addImage(*this, "block_" + colors[0], 16);
    constexpr std::array<float, 3> kSides{50, 32, 22};
    for (std::size_t i = 0; i < layers_.size(); ++i)
        layers_[i] = addImage(*this, "block_" + colors[i], kSides[i]);
    makeBody(engine::Shape::box(50, 50), 0.6f, false);
    BigBrick::reset();
}

void BigBrick::reset() {
    // Eight ways out from the centre. 1.42 is about the length of the diagonal (1, 1), so straight
    // and slanting fragments fly equally far.
    constexpr std::array<std::pair<float, float>, 8> kDirections{
        {{-1, -1}, {-1.42f, 0}, {-1, 1}, {0, 1.42f}, {1, 1}, {1.42f, 0}, {1, -1}, {0, -1.42f}}};
    for (std::size_t i = 0; i < fragments_.size(); ++i) {
        auto& image = *fragments_[i].image;
        image.setPosition(0, 0);
        image.alpha = 1;
        image.setScale(1);
        fragments_[i].dx = kDirections[i].first;
        fragments_[i].dy = kDirections[i].second;
    }
    fragmentScale_ = 1;
    for (auto& layer : layers_)
        layer->isVisible = true;
}

void BigBrick::cancelEffects() {
    // The end of the settle counts a knock, so a pending one must not outlive the placement.
    tweener_.cancel();
    reset();
}

// The knock is counted when the settle ends, not on contact. Contacts at 0 and 30 ms therefore
// make one knock, counted at 80 ms.
void BigBrick::onHit() {
    setScale(kHitScale);
    // A knock within the settle of the last one counts with it.
    tweener_.cancel();
    tweener_ = tween({.scale = 1}, kHitSettle, Ease::OutBack);
    tweener_.then([this] { countHit(); });
}

// Starting from three, the first knock hides the smallest layer (index 2), the second the middle
// one (index 1), and the third breaks the brick. A broken brick ignores further knocks.
void BigBrick::countHit() {
    if (broken())
        return;
    --numHits;
    if (broken() && body.isActive()) {
        scene_.playSound("bigbrickbreak");
        // The body goes at once, while the object itself stays until step() has flown the
        // fragments out.
        body.setActive(false);
        scene_.runner().shakeScreen(200ms);
        scene_.bar().addChallengeEvent(ChallengeCounter::bigBrick);
        scene_.bar().addPoints(25);
        for (auto& layer : layers_)
            layer->isVisible = false;
        return;
    }
    scene_.playSound("bigbrickhit");
    layers_[numHits == 2 ? 2 : 1]->isVisible = false;
}

void BigBrick::step() {
    if (!broken())
        return;
    for (auto& fragment : fragments_) {
        auto& image = *fragment.image;
        // A fragment starts at 3 units a frame along its direction. The drag shortens each move by
        // 9 percent, so over 19 steps a direction of 1 carries it about 28 units.
        image.x += 3 * fragment.dx;
        image.y += 3 * fragment.dy;
        fragment.dx *= kFragmentDrag;
        fragment.dy *= kFragmentDrag;
        image.setScale(fragmentScale_);
    }
    fragmentScale_ *= kFragmentDrag;
    if (fragments_[0].image->xScale < kFragmentGone)
        deactivate();
}

// Bird: flaps; knocked, it gets angry and lets a poop fall on whatever is below.

Bird::Bird(engine::Runtime& runtime, Game1Scene& scene) : Game1Object(runtime, scene, "bird") {
    // Each wing picture sits off-centre in a group of its own, so turning the group swings the
    // wing about its joint. The order of adding puts one wing behind the body and one before it.
    auto& back = add<engine::Group>();
    back.setPosition(4, -6);
    addImage(back, "wing1", 30, 28).setPosition(-24, -18);
    backWing_ = back;
    body_ = addImage(*this, "bird2", 64, 82);
    body_->setPosition(4, -6);
    auto& front = add<engine::Group>();
    front.setPosition(16, -11);
    addImage(front, "wing2", 29, 29).setPosition(14, -8);
    frontWing_ = front;
    angry_ = addImage(*this, "bird_angry", 87, 92);
    angry_->setPosition(4, -6);
    angry_->isVisible = false;
    // A random start keeps birds on screen from all flapping in step.
    wingPhase_ = float(runtime.randomInt(1, 3));
    makeBody(engine::Shape::circle(22), 1, false);
}

void Bird::reset() {
    isHitten = false;
}

// Also undoes a squash cut short halfway, so the next placement starts calm and in proportion.
void Bird::cancelEffects() {
    calmDown();
    setScale(1);
}

void Bird::step() {
    // c swings between -10 and 10, so the front wing turns from -2 to 18 degrees and the back wing
    // mirrors it.
    const float c = 10 * std::cos(advancePhase(wingPhase_, 0.16f));
    frontWing_->rotation = 8 + c;
    backWing_->rotation = -8 - c;
    // While the bird is angry the hit's tweens drive its scale, and breathing would fight them.
    if (!isAngry) {
        xScale = 1 + c * 0.001f;
        yScale = 1 - c * 0.001f;
    }
}

void Bird::onHit() {
    if (isAngry)
        return;
    scene_.playSound("bird");
    // A calmed bird can be knocked again and drops another poop, but counts for the challenge once
    // until reset() clears the flag.
    if (!isHitten) {
        isHitten = true;
        scene_.bar().addChallengeEvent(ChallengeCounter::enemy1);
    }
    isAngry = true;
    // Lower x is lower on the player's screen, so the poop appears 30 units beneath the bird.
    scene_.dropPoop(x - 30, y);
    body_->isVisible = false;
    backWing_->isVisible = false;
    frontWing_->isVisible = false;
    angry_->isVisible = true;
    xScale = 0.5f;
    yScale = 1.5f;
    tween({.xScale = 1}, 500ms, Ease::OutElastic);
    tween({.yScale = 1}, 500ms, {.ease = Ease::OutElastic, .delay = 50ms});
    after(400ms, [this] { calmDown(); });
}

void Bird::calmDown() {
    isAngry = false;
    body_->isVisible = true;
    backWing_->isVisible = true;
    frontWing_->isVisible = true;
    angry_->isVisible = false;
}

// Coin: one coin, and a second ball through its fading shine takes it again.

Coin::Coin(engine::Runtime& runtime, Game1Scene& scene) : Game1Object(runtime, scene, "coin") {
    shine_ = addCommonImage(*this, "shine", 40);
    shine2_ = addCommonImage(*this, "shine", 30);
    coin_ = addCommonImage(*this, "coin", 25);
    // A sensor: the ball takes the coin without bouncing.
    makeBody(engine::Shape::circle(12), 0, true);
}

void Coin::reset() {
    shine_->setScale(1);
    shine_->alpha = 1;
    coin_->setScale(1);
    coin_->alpha = 1;
    coin_->isVisible = true;
}

void Coin::cancelEffects() {
    reset();
}

void Coin::step() {
    // The two shines turn against each other at different speeds, which makes the glow shimmer.
    shine_->rotation += 1;
    shine2_->rotation -= 0.6f;
}

void Coin::onHit() {
    scene_.playSound("minigamecoin");
    setScale(1);
    scene_.bar().addCoins(1);
    coin_->isVisible = false;
    scene_.bar().addChallengeEvent(ChallengeCounter::coin);
    // The shine grows inside a coin that grows as well, so it ends at 1.3 × 1.3 = 1.69 times its
    // size.
    shine_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
    tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint).then([this] { deactivate(); });
}

} // namespace game::game1
