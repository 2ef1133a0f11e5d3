/*
 * Runs the egg from its first breath to the hatched baby. The egg with its three hidden cracks and
 * the hidden baby share characterGroup, so squashes, hops and breaths act on whichever one shows.
 * Breathing and the tremble tweens write the same scales, and breathing_ decides which of them has
 * the group. nextCrack_ links the steps: tremble reads it, crack raises it 200 ms later, and once
 * it passes 3 the egg leaps and birth swaps the pictures.
 */
#include "game/pet/PlayerEggView.h"

#include "engine/Runtime.h"
#include "game/gui/ColorList.h"
#include "game/pet/PlayerController.h"
#include "game/services/SoundManager.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr std::string_view kSheet = "tutorialatlas";
constexpr std::string_view kStorySounds = "tutorial";

engine::TweenHandle eggTween(engine::Node& node, const engine::TweenTo& to, double ms,
                             engine::Ease ease = engine::Ease::Linear, double delayMs = 0) {
    return petTween(node, to, engine::Duration(ms), ease, engine::Duration(delayMs));
}

} // namespace

// Members initialise in the order the header declares them, and each picture needs its parent
// group to exist already, so a field must not move above its parent there. For the same reason the
// list draws through the parameter art: art_ is set only after the pictures.
PlayerEggView::PlayerEggView(engine::Runtime& runtime, PetArt& art, PlayerController& controller)
    : Group(runtime), shadowGroup(add<Group>()),
      shadowImage(art.frameImage(shadowGroup, kSheet, "shadow", 161, 8)), characterGroup(add<Group>()),
      eggGroup(characterGroup.add<Group>()), base(art.frameImage(eggGroup, kSheet, "egg", 105, 128, 0, -64)),
      frame(art.frameImage(eggGroup, kSheet, "egg_color", 105, 128, 0, -64)),
      babyGroup(characterGroup.add<Group>()), bodyGroup(babyGroup.add<Group>()),
      bodyImage(art.frameImage(bodyGroup, kSheet, "baby_body", 89, 72, 0, -36)),
      eyesGroup(bodyGroup.add<Group>()), openEyesGroup(eyesGroup.add<Group>()), art_(art),
      controller_(controller), colorName_(kEggColors[runtime.randomInt(0, int(kEggColors.size()) - 1)]),
      frames_(*this, [this] { enterFrame(); }) {
    shadowImage.setFillColor(0.44f, 0.75f, 0.82f);
    applyItemColor(frame, ColorList::itemColor(colorName_));
    constexpr std::array<std::string_view, 3> kCrackFrames{"crack1", "crack2", "crack3"};
    constexpr std::array<engine::Size, 3> kCrackSizes{{{27, 8}, {60, 52}, {95, 90}}};
    constexpr std::array<engine::Point, 3> kCrackPlaces{{{-34, -39}, {-18, -28}, {0, -47}}};
    for (int i = 0; i < 3; ++i) {
        cracks[i] = &art.frameImage(eggGroup, kSheet, kCrackFrames[i], kCrackSizes[i].width,
                                    kCrackSizes[i].height, kCrackPlaces[i].x, kCrackPlaces[i].y);
        cracks[i]->isVisible = false;
    }
    babyGroup.isVisible = false;
    eyesGroup.y = -36;
    eye(openEyesGroup, -17, -5, -2);
    eye(openEyesGroup, 17, 5, 2);
}

engine::Group& PlayerEggView::eye(engine::Group& parent, float sideX, float ballX, float pupilX) {
    auto& side = parent.add<Group>();
    side.x = sideX;
    art_.frameImage(side, kSheet, "eye", 30, 36, ballX);
    auto& pupil = side.add<Group>();
    pupil.x = pupilX;
    art_.frameImage(pupil, kSheet, "pupil", 9, 12);
    art_.frameImage(pupil, kSheet, "shine", 6, 6);
    return side;
}

void PlayerEggView::startAnimations() {
    breathing_ = true;
    frames_.start();
}

void PlayerEggView::enterFrame() {
    // Returning before the phase advances lets a paused breath resume where it stopped.
    if (!breathing_)
        return;
    // Width and height swing in opposite directions by 1.5 percent: at phase 0 the group is 1.015
    // wide and 0.985 high. A full turn is 4, so at 0.06 a frame a breath takes about 67 frames and
    // the wrap causes no visible jump.
    const double phase = radiusVel * std::numbers::pi / 2;
    radiusVel += breathVel;
    if (radiusVel > 4.02)
        radiusVel = 0;
    const float swing = 1 + float(std::cos(phase)) * 0.015f;
    characterGroup.xScale = swing;
    characterGroup.yScale = 2 - swing;
    shadowGroup.xScale = swing;
}

void PlayerEggView::tremble() {
    if (nextCrack_ > 3) {
        lastTremble();
        return;
    }
    // The squash ends at 200 ms, when the crack and its sound come; two tilted hops follow until
    // 400 ms, and the wobble dies out at 1200 ms, before the next tremble at 3000.
    const auto [first, second] = kTilts[nextCrack_ - 1];
    after(engine::Duration(200), [this] { art_.sounds().playSound("eggcrack", kStorySounds); });
    breathing_ = false;
    eggTween(characterGroup, {.xScale = 1.3f, .yScale = 0.5f}, 200).then([this] { crack(); });
    eggTween(characterGroup, {.y = -50, .rotation = first}, 100, engine::Ease::Linear, 200);
    eggTween(characterGroup, {.y = -65, .rotation = second}, 100, engine::Ease::Linear, 300);
    eggTween(characterGroup, {.y = 0}, 100, engine::Ease::Linear, 400);
    eggTween(characterGroup, {.rotation = 0}, 800, engine::Ease::OutElastic, 400);
    trembleTimer_ = after(kTrembleGap, [this] { tremble(); });
}

void PlayerEggView::crack() {
    if (nextCrack_ <= 3)
        cracks[nextCrack_ - 1]->isVisible = true;
    ++nextCrack_;
    // Breathing picks up from the squash, which its scale takes over.
    breathing_ = true;
}

// Breathing stays off through the leap; birth turns it on again at the top, 400 ms after the
// start.
void PlayerEggView::lastTremble() {
    breathing_ = false;
    eggTween(shadowGroup, {.xScale = 0.5f, .alpha = 0.5f}, 200);
    eggTween(characterGroup, {.xScale = 1.3f, .yScale = 0.5f}, 200);
    eggTween(characterGroup, {.y = -100, .scale = 1}, 100, engine::Ease::Linear, 300).then([this] {
        birth();
    });
}

// The swap happens in mid-air at y -100, with the smoke started first. The scene hears of it at
// once, before the baby has fallen and settled.
void PlayerEggView::birth() {
    controller_.showSmokeAndChangeSize();
    eggGroup.isVisible = false;
    babyGroup.isVisible = true;
    breathing_ = true;
    art_.sounds().playSound("zibu_show_hit");
    after(engine::Duration(500), [this] { art_.sounds().playSound("zibu_show"); });
    eggTween(characterGroup, {.y = 0, .xScale = 0.5f, .yScale = 1.5f}, 300, engine::Ease::InQuad, 100);
    eggTween(characterGroup, {.scale = 1}, 1000, engine::Ease::OutElastic, 400);
    if (GameScene* scene = controller_.currentScene())
        scene->afterEggBroken();
}

void PlayerEggView::cleanAndDestroy() {
    frames_.stop();
    trembleTimer_.cancel();
    cancelAll();
}

} // namespace game
