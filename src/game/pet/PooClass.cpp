/*
 * Keeps a layer of tappable one-eyed creatures and mirrors their spots in the in-memory stats and
 * the `stats` table. `PooClass` builds each `Poo`, starts it and hands it to the layer, whose
 * children are the only list of poos. From there a poo lives on timers that re-arm themselves, and
 * turns to the layer for its neighbours, its payment and its flag. A tap pays at once, but the
 * flag is cleared only when the dust has faded. `createView` must come first, since without a
 * layer no poo is made.
 */
#include "game/pet/PooClass.h"

#include "engine/Runtime.h"
#include "game/data/DatabaseManager.h"
#include "game/pet/PetArt.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr std::string_view kSheet = "playsceneatlas";
/// The eye's rest height above the foot point.
constexpr float kEyeY = -24;

engine::Duration ms(double value) {
    return engine::Duration(value);
}

} // namespace

Poo::Poo(engine::Runtime& runtime, PooClass& layer, PetArt& art, int spot)
    : Group(runtime), pos(spot), shitGroup(add<Group>()),
      shit(art.frameImage(shitGroup, kSheet, "poo", 50, 48, 0, kEyeY)), eyeGroup(add<Group>()),
      socket(art.frameImage(eyeGroup, kSheet, "poo_eye", 27, 23)),
      eye(art.frameImage(eyeGroup, kSheet, "poo_pupil", 6, 6)),
      dust(art.frameImage(*this, kSheet, "dust", 50, 50, 0, -22)), layer_(layer) {
    // The eye is lifted as a group, so (0, 0) is the pupil's centred gaze and looking about moves
    // the pupil alone.
    eyeGroup.y = kEyeY;
    dust.alpha = 0;
}

void Poo::init() {
    idleTimer_ = after(ms(runtime().randomInt(3000, 8000)), [this] { update(); });
    blinkTimer_ = after(ms(runtime().randomInt(2000, 5000)), [this] { blink(); });
    onTap([this](const engine::Tap&) { return onTapped(); });
    // Nothing under a poo hears a touch on it: neither the pet nor the room swipe.
    onTouch([](const engine::Touch&) { return true; });
}

// Takes the idle timer down as well, so a caller that wants further steps must arm it again, as
// `update` and `awake` do. Blinking goes on.
void Poo::cancelSteps() {
    for (auto& step : stepTweens_)
        step.cancel();
    lookTween_.cancel();
    danceTimer_.cancel();
    danceTimerEnd_.cancel();
    idleTimer_.cancel();
}

// Below 30 the poo looks at another one, up to 59 at the middle, up to 69 it calls all to dance,
// up to 89 it dances alone, and from 90 it centres its pupil. A draw of 65 thus sends 81, a dance,
// to the whole layer, and 81 cannot call the others again.
void Poo::update(std::optional<int> forced) {
    if (isDestroyed || isSleeping)
        return;
    const int r = forced.value_or(runtime().randomInt(1, 100));
    cancelSteps();
    if (r < 30) {
        const auto all = layer_.poos();
        // On its own the poo would search the loop below forever, so it skips the look and waits
        // for its next step.
        if (all.size() > 1) {
            Poo* other = this;
            while (other == this)
                other = all[runtime().randomInt(0, int(all.size()) - 1)];
            lookAt(other->x, other->y);
        }
    } else if (r < 60) {
        lookAtMiddle();
    } else if (r < 70) {
        for (Poo* poo : layer_.poos())
            poo->update(81);
        // Every poo, this one too, has armed its next step by now.
        return;
    } else if (r < 90) {
        dance();
    } else {
        lookTween_ = eye.tween({.x = 0, .y = 0}, ms(150), engine::Ease::OutExpo);
    }
    // The wait of at least 5 s outlasts a dance, which takes 2650 ms and about 840 ms of settling.
    idleTimer_ = after(ms(runtime().randomInt(5000, 8000)), [this] { update(); });
}

void Poo::lookAtMiddle() {
    const engine::Point middle = layer_.middle();
    lookAt(middle.x, middle.y);
}

void Poo::lookAt(float targetX, float targetY) {
    if (isDestroyed || isSleeping)
        return;
    // The divisor is the sum of both points' coordinates, as the poos have always looked.
    const auto towards = [](float from, float to) {
        // From 300 to 500 the pupil shifts by 200 / 800 * 20 = 5; from 100 to 300 the result is 10
        // and is held at 6. A sum of 0 cannot divide and gives no shift.
        const float sum = std::abs(from + to);
        return sum == 0 ? 0.f : std::clamp((to - from) / sum * 20, -6.f, 6.f);
    };
    lookTween_.cancel();
    lookTween_ =
        eye.tween({.x = towards(x, targetX), .y = towards(y, targetY)}, ms(200), engine::Ease::OutExpo);
}

void Poo::dance() {
    lookTween_ = eye.tween({.x = 0, .y = 0}, ms(150), engine::Ease::OutExpo);
    danceTimer_ = every(
        ms(530),
        [this] {
            stepTweens_[0] = shitGroup.tween({.xScale = 0.9f, .yScale = 1.1f}, ms(250));
            stepTweens_[1] = shitGroup.tween({.xScale = 1.1f, .yScale = 0.9f}, ms(250), {.delay = ms(250)});
            stepTweens_[2] = eyeGroup.tween({.y = kEyeY - 2.5f}, ms(250), {.delay = ms(40)});
            stepTweens_[3] = eyeGroup.tween({.y = kEyeY + 3.5f}, ms(250), {.delay = ms(290)});
        },
        4);
    // 2650 ms is five beats of 530, room for all four rounds. Whatever still runs is cancelled
    // first, so that it cannot pull against the springing back.
    danceTimerEnd_ = after(ms(2650), [this] {
        for (auto& step : stepTweens_)
            step.cancel();
        shitGroup.tween({.xScale = 1, .yScale = 1}, ms(800), engine::Ease::OutElastic);
        eyeGroup.tween({.y = kEyeY + 0.5f}, ms(800), {.ease = engine::Ease::OutElastic, .delay = ms(40)});
        lookAtMiddle();
    });
}

void Poo::blink() {
    blinkTimer_.cancel();
    // The pupil is not part of the socket and would not shrink with it, so it is hidden until the
    // socket is open again.
    eye.alpha = 0.01f;
    blinkTransition1_ = socket.tween({.yScale = 0.01f}, ms(150), engine::Ease::OutExpo).then([this] {
        blinkTransition2_ = socket.tween({.yScale = 1}, ms(50)).then([this] { eye.alpha = 1; });
    });
    blinkTimer_ = after(ms(runtime().randomInt(2000, 5000)), [this] { blink(); });
}

// Cancelled tweens leave the parts where they stood, so each is put back at rest before the eye
// shuts. `awake` restores only the eye group's alpha and yScale; a blink cut short would otherwise
// leave the pupil faint after waking.
void Poo::sleep() {
    isSleeping = true;
    cancelSteps();
    blinkTimer_.cancel();
    blinkTransition1_.cancel();
    blinkTransition2_.cancel();
    setScale(1);
    shitGroup.setScale(1);
    eyeGroup.setScale(1);
    eyeGroup.y = kEyeY;
    socket.yScale = 1;
    eye.setPosition(0, 0);
    eye.alpha = 1;
    eyeGroup.tween({.yScale = 0.001f, .alpha = 0}, ms(200), engine::Ease::OutExpo);
}

void Poo::awake() {
    isSleeping = false;
    // The light may return within the 200 ms of closing, and that tween would go on fading the
    // eye.
    eyeGroup.cancelTweens();
    eyeGroup.alpha = 1;
    eyeGroup.tween({.yScale = 1}, ms(200), engine::Ease::OutExpo);
    idleTimer_.cancel();
    idleTimer_ = after(ms(runtime().randomInt(5000, 8000)), [this] { update(); });
    blinkTimer_.cancel();
    blinkTimer_ = after(ms(runtime().randomInt(2000, 5000)), [this] { blink(); });
}

bool Poo::onTapped() {
    // Without its handler the poo cannot be tapped and paid for a second time while the dust
    // plays.
    onTap({});
    isDestroyed = true;
    layer_.art_.sounds().playSound("zibu_pootap", kZibuSounds);
    dust.rotation = float(runtime().randomInt(0, 360));
    dust.setScale(1.2f);
    dust.alpha = 1;
    // Only the body and the eye are hidden, because the dust is a child of the poo and must stay
    // visible.
    shitGroup.isVisible = false;
    eyeGroup.isVisible = false;
    dust.tween({.rotation = dust.rotation + 200, .scale = 0.1f, .alpha = 0}, ms(350), engine::Ease::InOutQuad)
        .then([this] { destroy(); });
    layer_.pay(*this);
    return true;
}

void Poo::destroy() {
    // `clean` takes the poo off the layer, so what is needed afterwards is copied out first.
    const int spot = pos;
    PooClass& layer = layer_;
    clean();
    layer.storeFlag(spot, false);
    layer.cleanedPoo();
}

void Poo::clean() {
    isDestroyed = true;
    cancelSteps();
    blinkTimer_.cancel();
    blinkTransition1_.cancel();
    blinkTransition2_.cancel();
    removeSelf();
}

PooClass::PooClass(engine::Runtime& runtime, GlobalData& data, DatabaseManager& database, PetArt& art,
                   const CustomFramework& screen, GameHooks hooks)
    : runtime_(runtime), data_(data), database_(database), art_(art), screen_(screen),
      hooks_(std::move(hooks)) {}

engine::Group& PooClass::createView(engine::Group& parent) {
    if (view_)
        view_->removeSelf();
    auto& layer = parent.add<engine::Group>();
    layer.name = "pooLayer";
    view_ = layer;
    return layer;
}

// The list is a fresh copy, so a caller may remove poos while it walks through it.
std::vector<Poo*> PooClass::poos() const {
    std::vector<Poo*> found;
    if (!view_)
        return found;
    for (int i = 0; i < view_->numChildren(); ++i)
        if (auto* poo = dynamic_cast<Poo*>(&view_->child(i)))
            found.push_back(poo);
    return found;
}

Poo* PooClass::newPoo(std::optional<int> spot, bool fromLoad) {
    if (!view_ || spot == 0 || int(poos().size()) >= kSpots)
        return nullptr;
    if (spot && (*spot < 1 || *spot > kSpots))
        return nullptr;
    const int place = spot ? *spot : findFreePositionNum();
    auto owned = std::make_unique<Poo>(runtime_, *this, art_, place);
    Poo& poo = *owned;
    poo.init();
    // Only a spot chosen here is written to the database; for a given spot just the flag in memory
    // is set below.
    if (!spot)
        storeFlag(place, true);
    data_.userStats.poo[place - 1] = true;
    // Spots count from 1 and the arrays from 0: spot 2 reads entry 1, 14 left of the middle and
    // 140 below it.
    const engine::Point offset = kSpotOffsets[place - 1];
    poo.setPosition(screen_.middleX + offset.x, screen_.middleY + offset.y);
    view_->adopt(std::move(owned), std::nullopt);
    poo.alpha = 1;
    if (!fromLoad) {
        art_.sounds().playSound("zibu_poo", kZibuSounds);
        poo.xScale = 1.7f;
        poo.yScale = 0.1f;
        poo.tween({.xScale = 1, .yScale = 1}, ms(500), engine::Ease::OutElastic);
    }
    return &poo;
}

void PooClass::loadPoos() {
    for (int spot = 1; spot <= kSpots; ++spot)
        if (data_.userStats.poo[spot - 1])
            newPoo(spot, true);
}

void PooClass::awakeInstances() {
    for (Poo* poo : poos())
        poo->awake();
}

void PooClass::sleepInstances() {
    for (Poo* poo : poos())
        poo->sleep();
}

// With spots 1 and 3 taken it returns 2. The last return needs all four taken, which `newPoo` has
// already turned down.
int PooClass::findFreePositionNum() {
    const auto all = poos();
    if (all.empty())
        return runtime_.randomInt(1, kSpots);
    for (int spot = 1; spot <= kSpots; ++spot)
        if (std::ranges::none_of(all, [spot](const Poo* poo) { return poo->pos == spot; }))
            return spot;
    return kSpots;
}

void PooClass::cleanView() {
    // A poo whose dust still plays was tapped and paid for: it is gone for good.
    for (Poo* poo : poos()) {
        if (poo->isDestroyed)
            poo->destroy();
        else
            poo->clean();
    }
}

void PooClass::storeFlag(int spot, bool set) {
    const std::string column = "poo" + std::to_string(spot);
    database_.updateValues({.table = "stats", .columns = {column}, .values = {std::string(set ? "1" : "0")}});
    data_.userStats.poo[spot - 1] = set;
}

void PooClass::pay(Poo& poo) {
    // The foot point is turned from stage into scene units and raised by 50: at scale 2, stage
    // (300, 800) becomes (150, 350).
    const engine::Point at = poo.toStage({0, 0});
    const float scale = screen_.customScale;
    hooks_.onScene([&](GameScene& scene) {
        scene.addMoneyWithFloatingCoinsFromPosition(kCoins, at.x / scale, at.y / scale - 50);
    });
}

void PooClass::cleanedPoo() {
    hooks_.sendEvent(events::MissionEvent, MissionEventParams{.action = "cleanPoo", .amount = 1});
}

} // namespace game
