/*
 * Assembles the boat around the pet and drives its shield, crash pose and propeller. buildView()
 * has to run first, because activateShield(), showCrash() and spinPropeller() use the picture
 * handles unchecked. Protection is the flag shieldActive, cleared by its own timer; the halo is
 * only its display and follows a separate chain of blinks. backToStart() undoes what showCrash()
 * changed.
 */
#include "game/minigames/game2/Submarine.h"

namespace game::game2 {
namespace {

using namespace std::chrono_literals;

constexpr float kUpright = 90;
/// Tilted 20 degrees from upright after a crash.
constexpr float kCrashed = 70;
constexpr float kCrashGravity = 0.5f;
constexpr float kPetScale = 0.34f;
constexpr float kKidDrop = 28;
constexpr float kPetDrop = 14;

constexpr auto kHaloGrow = 300ms;
/// The halo blinks from here on, in steps, and is gone for the last of the protection.
constexpr auto kBlinkStart = 5000ms;
constexpr auto kBlinkStep = 500ms;
constexpr int kBlinkSteps = 5;
constexpr auto kShieldTime = 8500ms;

} // namespace

Submarine::Submarine(engine::Runtime& runtime, FrameOf frame) : Group(runtime), frame_(std::move(frame)) {}

void Submarine::buildView(engine::Group& pet, Stage age) {
    if (auto* old = viewGroup_.get())
        old->removeSelf();
    auto& view = add<engine::Group>();
    view.rotation = kUpright;
    view.insert(pet);
    pet.setScale(kPetScale);
    pet.setPosition(0, age == Stage::Kid ? kKidDrop : kPetDrop);
    submarineImg_ = view.add<engine::Image>(frame_("submarine"), 75, 78);
    auto& glass = view.add<engine::Image>(frame_("glass"), 64, 43);
    glass.setPosition(4, -17);
    glass.isVisible = false;
    glassImg_ = glass;
    auto& helix = view.add<engine::Image>(frame_("fan"), 35, 10);
    helix.y = 35;
    helixImg_ = helix;
    auto& halo = view.add<engine::Image>(frame_("shield_halo"), 96, 96);
    // A view rebuilt while the shield is on shows the halo straight away.
    halo.alpha = shieldActive ? 1 : 0;
    shieldImg_ = halo;
    viewGroup_ = view;
}

void Submarine::activateShield() {
    shieldActive = true;
    auto& halo = *shieldImg_;
    halo.cancelTweens();
    halo.alpha = 1;
    halo.setScale(0.01f);
    halo.tween({.scale = 1}, kHaloGrow, engine::Ease::OutQuad);
    // Timers of an earlier pickup must go, or the old one would end the new protection too soon.
    shieldTimer1.cancel();
    shieldTimer2.cancel();
    // The first blink step fires 500 ms after this: the halo hides at 5500, shows at 6000, hides
    // at 6500, shows at 7000 and hides at 7500 ms. Protection lasts until 8500 ms, a second longer
    // than the halo.
    shieldTimer1 = after(kBlinkStart, [this] { blinkHalo(1); });
    shieldTimer2 = after(kShieldTime, [this] { shieldActive = false; });
}

void Submarine::blinkHalo(int step) {
    if (step > kBlinkSteps)
        return;
    // Each step stores its timer in the same handle, so pausing or cancelling shieldTimer1 stops
    // the chain wherever it stands.
    shieldTimer1 = after(kBlinkStep, [this, step] {
        // Odd steps hide the halo, even ones show it; the fifth hides it for good.
        if (auto* halo = shieldImg_.get())
            halo->alpha = step % 2 == 1 ? 0.f : 1.f;
        blinkHalo(step + 1);
    });
}

void Submarine::dropShield() {
    shieldTimer1.cancel();
    shieldTimer2.cancel();
    shieldActive = false;
    if (auto* halo = shieldImg_.get()) {
        halo->cancelTweens();
        halo->alpha = 0;
    }
}

void Submarine::pauseShield() {
    shieldTimer1.pause();
    shieldTimer2.pause();
}

void Submarine::resumeShield() {
    shieldTimer1.resume();
    shieldTimer2.resume();
}

void Submarine::showCrash() {
    glassImg_->isVisible = true;
    body.setGravityScale(kCrashGravity);
    viewGroup_->rotation = kCrashed;
    body.setLinearVelocity(0, 0);
}

void Submarine::backToStart() {
    x = 0;
    y = kPlaceY;
    body.setLinearVelocity(0, 0);
    body.setGravityScale(1);
    if (auto* view = viewGroup_.get())
        view->rotation = kUpright;
    if (auto* glass = glassImg_.get())
        glass->isVisible = false;
}

void Submarine::spinPropeller(bool lifting) {
    // The factor moves by 0.01 a frame, so going from the slowest spin, 0.05, to the fastest,
    // 0.25, takes about 20 frames.
    if (lifting && helixScaleFactor < kFastestSpin)
        helixScaleFactor += 0.01f;
    else if (!lifting && helixScaleFactor > kSlowestSpin)
        helixScaleFactor -= 0.01f;
    auto& helix = *helixImg_;
    // The width swings between about 1 and -1, which looks like blades turning seen from the side.
    // One sweep takes about 40 frames at 0.05 and 8 at 0.25.
    if (helix.xScale > 0.99f)
        helixDir = -1;
    else if (helix.xScale < -0.99f)
        helixDir = 1;
    helix.xScale += helixScaleFactor * float(helixDir);
    // A width of exactly 0 is stepped over, so the picture never collapses to nothing.
    if (helix.xScale == 0)
        helix.xScale = 0.02f;
}

} // namespace game::game2
