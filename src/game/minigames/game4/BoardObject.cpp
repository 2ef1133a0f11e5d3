/*
 * Builds one piece's pictures for its kind and runs its motion, while the piece moves between a
 * pool group and a game group. insertInGame resets it through insertInPool and pops it in, after
 * which onEnterScreen starts the idle motion of the kinds that have one. activate waits out its
 * delay and hands over to startEffect, which runs tweens or turns on the particle step in update.
 * Balls, mines, chests and diamonds return to the pool from that step, coins and keys at the end
 * of a tween, power-ups from fire.
 */
#include "game/minigames/game4/BoardObject.h"

#include "engine/Runtime.h"
#include "game/gui/GUIKit.h"
#include "game/minigames/game4/Game4Sheets.h"
#include "game/services/SoundManager.h"

#include <cmath>
#include <numbers>

namespace game::game4 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr const char* kSoundGroup = "minigames";
constexpr float kParked = -1000;
/// A ball's burst is over in 18 frames, a mine's or a chest's in 32, a diamond's shower in about 130.
constexpr auto kBallBurst = 300ms + 50ms;
// 540 ms covers 32 frames at 60 a second (533 ms). The further 50 ms is the chest's shrink before
// its burst; a mine bursts without that wait.
constexpr auto kBlastBurst = 540ms + 50ms;
constexpr auto kShower = 2200ms;
// A full cycle is 4, because the phase is the counter times pi / 2. From 0 in steps of 0.08 the
// counter gets to 4.00, a full turn, and the next step, 4.08, goes back to 0 without a jump in the
// sine or cosine.
constexpr float kWrap = 4.02f;

// Indexed by particle number in onReset, so a kind other than the diamond can have at most four
// particles.
constexpr std::array<std::pair<float, float>, 4> kBurstDirections{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

} // namespace

BoardObject::BoardObject(engine::Runtime& runtime, const Needs& needs, const Piece& piece)
    : Group(runtime), needs_(needs), id_(piece.id), kind_(piece.kind) {
    name = std::string(kindName(kind_));
    // The particles share one group, so a single flag shows or hides the whole burst.
    auto burst = [this](const char* frame, float size, int count) {
        auto& group = add<engine::Group>();
        particlesGroup_ = group;
        for (int i = 0; i < count; ++i)
            particles_.push_back({image(group, frame, size)});
    };
    switch (kind_) {
    case PieceKind::ball:
        // The colour doubles as the frame name, for the ball and its particles alike.
        burst(piece.color.data(), 16, 4);
        body_ = image(*this, piece.color.data(), 39);
        break;
    case PieceKind::coin:
        shineBig_ = image(*this, "shine", 44);
        shineSmall_ = image(*this, "shine", 36);
        body_ = image(*this, "coin", 33);
        break;
    case PieceKind::key: body_ = image(*this, "key", 33); break;
    case PieceKind::powerup:
        backing_ = image(*this, "powerup_bg", 48);
        body_ = image(*this, "laser", 39);
        frame_ = image(*this, "powerup_rot", 48);
        break;
    case PieceKind::mine:
    case PieceKind::chest:
        burst("explosion_star", 32, 4);
        body_ = image(*this, kind_ == PieceKind::mine ? "mine" : "chest", kind_ == PieceKind::mine ? 39 : 33);
        explosion_ = image(*this, "explosion", 64);
        break;
    case PieceKind::diamond:
        burst("coin", 16, 8);
        backing_ = image(*this, "powerup_bg", 48);
        body_ = image(*this, "powerup_diamond", 48);
        frame_ = image(*this, "powerup_rot", 48);
        break;
    }
    // Built straight into the pool by the factory.
    setPosition(kParked, kParked);
    // Has to come after the switch, since it sets up the pictures and particles made there.
    onReset();
}

engine::Image& BoardObject::image(engine::Group& parent, const char* frame, float size) {
    return parent.add<engine::Image>(needs_.kit.sheets().frame(sheetOf(frame), frame), size, size);
}

void BoardObject::play(const char* sound) {
    needs_.sound.playSound(sound, kSoundGroup);
}

void BoardObject::insertInPool() {
    // Whatever it was doing ends here: a piece drawn again mid-burst starts clean.
    cancelAll();
    cancelTweens();
    for (auto* part :
         {body_.get(), shineBig_.get(), shineSmall_.get(), backing_.get(), frame_.get(), explosion_.get()})
        if (part)
            part->cancelTweens();
    // Game4Factory::onBoard goes by the parent group, so this also takes the piece off the board.
    needs_.poolGroup.insert(*this);
    setPosition(kParked, kParked);
    rotation = 0;
    alpha = 1;
    setScale(1);
    isHitten = false;
    shouldUpdate = false;
    bursting_ = false;
    idle_ = false;
    onReset();
}

void BoardObject::onReset() {
    // explosion_ is not in this list because it rests unseen and small, not at full alpha and
    // size.
    for (auto* part : {body_.get(), shineBig_.get(), shineSmall_.get(), backing_.get(), frame_.get()})
        if (part) {
            part->isVisible = true;
            part->alpha = 1;
            part->setScale(1);
            part->rotation = 0;
        }
    if (explosion_) {
        explosion_->setScale(0.7f);
        explosion_->alpha = 0;
    }
    // At 1 the phase is pi / 2, where the cosine is 0, so a mine starts to breathe from its plain
    // scale.
    radiusVel_ = 1;
    rotVel_ = kind_ == PieceKind::mine ? 0.06f : 0.08f;
    const bool blast = kind_ == PieceKind::mine || kind_ == PieceKind::chest;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        auto& p = particles_[i];
        auto& picture = *p.image;
        picture.setPosition(0, 0);
        picture.rotation = 0;
        picture.alpha = 1;
        if (kind_ == PieceKind::diamond) {
            picture.setScale(1);
            p.vx = float(runtime().randomInt(-20, 30)) / 10;
            p.vy = float(runtime().randomInt(-30, -10)) / 10;
            p.turn = float(runtime().randomInt(-1, 1));
            p.damping = float(runtime().randomInt(90, 99)) / 100;
            p.fade = 0.002f * float(runtime().randomInt(1, 3));
        } else {
            const auto [dx, dy] = kBurstDirections[i];
            // updateBurst takes the scale from the speed, so this sets size, reach and length
            // together: at 1 a particle travels about 9 along each axis in 18 frames, at 4 about
            // 42 in 32.
            const float power = blast ? 4.f : 1.f;
            p.vx = dx * power;
            p.vy = dy * power;
            picture.setScale(blast ? 0.1f : 1.f);
        }
    }
    if (particlesGroup_)
        particlesGroup_->isVisible = false;
}

// The position has to be set after this call, because the reset inside it parks the piece at
// kParked.
void BoardObject::insertInGame() {
    insertInPool();
    needs_.gameGroup.insert(*this);
    setScale(0.01f);
    tween({.scale = 1}, 150ms,
          {.ease = Ease::OutExpo, .delay = engine::Duration(runtime().randomInt(50, 100))})
        .then([this] { onEnterScreen(); });
}

// Waits for the end of the pop-in, as a mine's pulse writes the same scale as that tween. Balls,
// keys and chests stay still and need no per-frame step until a burst.
void BoardObject::onEnterScreen() {
    switch (kind_) {
    case PieceKind::coin:
    case PieceKind::powerup:
    case PieceKind::mine:
    case PieceKind::diamond:
        idle_ = true;
        shouldUpdate = true;
        break;
    default: break;
    }
}

void BoardObject::fall() {
    cancelTweens();
    const float toX = x + float(runtime().randomInt(-100, 100));
    // Each 42 further down takes 100 off the time: 2000 at y = 0, 1000 at y = 420. The random 1 to
    // 100 keeps a row from dropping as one.
    const auto time = engine::Duration(2000 - 100 * (y / 42) + runtime().randomInt(1, 100));
    tween({.x = toX, .y = 700, .rotation = toX * 0.1f}, time, Ease::InQuad);
}

void BoardObject::activate(engine::Duration delay) {
    if (isHitten)
        return;
    // Set before the wait, so a second call during the delay is ignored. insertInPool clears it.
    isHitten = true;
    if (kind_ == PieceKind::key) {
        tween({.alpha = 0}, 100ms, {.delay = delay}).then([this] { insertInPool(); });
        return;
    }
    // The pulse would overwrite the scale that startEffect sets and tweens.
    if (kind_ == PieceKind::mine)
        idle_ = false;
    if (kind_ == PieceKind::diamond) {
        // The shower starts at once; the rest follows the delay like every other piece.
        bursting_ = true;
        shouldUpdate = true;
        particlesGroup_->isVisible = true;
    }
    after(delay, [this, delay] { startEffect(delay); });
}

void BoardObject::startEffect(engine::Duration delay) {
    switch (kind_) {
    case PieceKind::ball:
        play("bubble");
        setScale(1.15f);
        // The burst waits for this short squeeze, so the ball is seen whole until it ends.
        tween({.scale = 1}, 50ms, Ease::OutBack).then([this] {
            body_->isVisible = false;
            startBurst();
        });
        break;
    case PieceKind::coin:
        play("minigamecoin");
        body_->isVisible = false;
        shineBig_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
        tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint).then([this] { insertInPool(); });
        break;
    case PieceKind::mine:
        play("mine_explode");
        setScale(1.2f);
        flash();
        body_->isVisible = false;
        startBurst();
        // It swells as it goes off and settles back as late again.
        after(delay, [this] { tween({.scale = 1}, 50ms, Ease::OutBack); });
        break;
    case PieceKind::chest:
        setScale(1.2f);
        flash();
        play("chest");
        // Unlike the mine, the chest stays visible while it shrinks and only then gives way to its
        // particles.
        tween({.scale = 1}, 50ms, Ease::OutBack).then([this] {
            startBurst();
            body_->isVisible = false;
        });
        break;
    // The shower is already falling, so only the pictures swell and fade here; updateShower ends
    // the effect.
    case PieceKind::diamond:
        play("diamond");
        frame_->tween({.scale = 3, .alpha = 0}, 600ms, Ease::OutQuint);
        backing_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
        body_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
        break;
    // A key is dealt with in activate, and a power-up has no timed effect: swallow and fire take
    // its place.
    case PieceKind::key:
    case PieceKind::powerup: break;
    }
}

// Only mines and chests have an explosion picture. Two tweens run side by side because the fade
// and the growth from 0.7 to 2 ease differently.
void BoardObject::flash() {
    explosion_->alpha = 1;
    explosion_->tween({.alpha = 0}, 400ms, Ease::InOutQuad);
    explosion_->tween({.scale = 2}, 400ms, Ease::OutQuint);
}

void BoardObject::startBurst() {
    particlesGroup_->isVisible = true;
    bursting_ = true;
    // Balls and chests have no idle motion, so the per-frame step is still off at this point.
    shouldUpdate = true;
}

// Leaves the piece in the game group, faded out, until fire returns it to the pool. Setting
// isHitten stops updatePulse from resetting the frame's scale during its swell.
void BoardObject::swallow() {
    isHitten = true;
    frame_->tween({.scale = 3, .alpha = 0}, 600ms, Ease::OutQuint);
    backing_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
    body_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
}

void BoardObject::fire() {
    play("laser");
    insertInPool();
}

// These times repeat the tweens in activate and startEffect and the decay in updateBurst; a change
// there needs the same change here.
engine::Duration BoardObject::effectLength() const {
    switch (kind_) {
    case PieceKind::ball: return kBallBurst;
    case PieceKind::coin: return 300ms;
    case PieceKind::key: return 100ms;
    case PieceKind::mine:
    case PieceKind::chest: return kBlastBurst;
    case PieceKind::diamond: return kShower;
    case PieceKind::powerup: return 0ms;
    }
    return 0ms;
}

// Idle motion and burst are separate flags and can run in the same frame, as they do for a diamond
// that has been hit.
void BoardObject::update() {
    if (kind_ == PieceKind::coin && idle_) {
        shineBig_->rotation += 1;
        shineSmall_->rotation -= 0.6f;
    }
    if ((kind_ == PieceKind::powerup || kind_ == PieceKind::diamond || kind_ == PieceKind::mine) && idle_)
        updatePulse();
    if (kind_ == PieceKind::diamond && bursting_)
        updateShower();
    else if (bursting_)
        updateBurst();
}

void BoardObject::updatePulse() {
    const float phase = radiusVel_ * std::numbers::pi_v<float> / 2;
    radiusVel_ += rotVel_;
    if (radiusVel_ > kWrap)
        radiusVel_ = 0;
    if (kind_ == PieceKind::mine) {
        // The mine breathes.
        xScale = 1 + 0.03f * std::cos(phase);
        // The two scales add up to 2, so a mine 1.03 wide is 0.97 high.
        yScale = 2 - xScale;
        return;
    }
    backing_->setScale(1 + 0.04f * std::sin(phase));
    // Once hit, the frame's own swell takes over.
    if (!isHitten)
        frame_->setScale(1 + 0.04f * std::cos(phase));
    frame_->rotation += 0.5f;
}

void BoardObject::updateBurst() {
    for (auto& p : particles_) {
        p.image->x += p.vx;
        p.image->y += p.vy;
        p.vx *= 0.91f;
        p.vy *= 0.91f;
        // The speeds along both axes are equal in size, so vx alone can give the scale: a ball's
        // particle goes 0.91, 0.83 and so on down.
        p.image->setScale(std::abs(p.vx));
    }
    // All four particles slow down alike, so the first one speaks for the rest.
    if (particles_.front().image->xScale < 0.2f)
        insertInPool();
}

void BoardObject::updateShower() {
    for (auto& p : particles_) {
        auto& picture = *p.image;
        picture.x += p.vx;
        picture.y += p.vy;
        p.vy += 0.09f;
        p.vx *= p.damping;
        picture.rotation += p.turn;
        picture.alpha = picture.alpha - p.fade;
        picture.setScale(picture.xScale - p.fade);
    }
    // The first particle ends the shower for all eight. Starting at a vy of -1 it passes 600 in
    // 128 frames, at -3 in 155. The fastest fade, 0.006 a frame, takes off 0.93 by then, so scale
    // and alpha stay above zero.
    if (particles_.front().image->y > 600)
        insertInPool();
}

} // namespace game::game4
