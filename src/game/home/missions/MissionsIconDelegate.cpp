/*
 * Shows one of three pictures for the state of the missions and, while a reward waits, turns two
 * shines behind it and runs a repeating call for attention. The state comes in through update(),
 * which either starts the animation or cleans it up. The cycle keeps itself going with two timers
 * and a swing that restarts itself, so their handles are cancelled before a new round begins.
 */
#include "game/home/missions/MissionsIconDelegate.h"

#include "game/gui/GUIKit.h"
#include "game/gui/popups/PopupTable.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kShineSize = 70;
constexpr float kShineAbove = 10;
constexpr float kPictureWidth = 58;
constexpr float kPictureHeight = 64;
constexpr float kPopScale = 1.2f;
constexpr float kSwing = 15;
constexpr engine::Duration kEase = 200ms;
constexpr engine::Duration kSwingTime = 100ms;

engine::Group& group(engine::Group& parent) {
    return parent.add<engine::Group>();
}

engine::Image& frame(engine::Group& parent, GUIKit& kit, std::string_view sheet, std::string_view name,
                     float width, float height) {
    return parent.add<engine::Image>(kit.sheets().frame(sheet, name), width, height);
}

} // namespace

// The helpers return references so the reference members can be bound here. The groups are
// declared before their pictures in the class, and must stay so, because members are built in
// declaration order.
MissionsIconDelegate::MissionsIconDelegate(engine::Runtime& runtime, ClassManager& classes)
    : KitButton(runtime, classes.get<GUIKit>().buttons()), shineGroup(group(*this)),
      shine1(frame(shineGroup, classes.get<GUIKit>(), "globalatlas", "shine", kShineSize, kShineSize)),
      shine2(frame(shineGroup, classes.get<GUIKit>(), "globalatlas", "shine", kShineSize, kShineSize)),
      icon(group(*this)), noMissions(frame(icon, classes.get<GUIKit>(), "playsceneatlas", "mission_3",
                                           kPictureWidth, kPictureHeight)),
      hasMissions(
          frame(icon, classes.get<GUIKit>(), "playsceneatlas", "mission_1", kPictureWidth, kPictureHeight)),
      completedMissions(
          frame(icon, classes.get<GUIKit>(), "playsceneatlas", "mission_2", kPictureWidth, kPictureHeight)),
      turning_(*this, [this] {
          shine1.rotation += 1;
          shine2.rotation -= 1;
      }) {
    shineGroup.y = -kShineAbove;
    shineGroup.isVisible = false;
    hasMissions.isVisible = false;
    completedMissions.isVisible = false;
    onTap = [&classes](KitButton&) { openPopup(classes, popups::missionsPopup); };
}

MissionsIconView& MissionsIconDelegate::newView(ClassManager& classes, engine::Group& parent) {
    return parent.add<MissionsIconDelegate>(classes);
}

// A finished mission wins over active ones: with both flags true the finished picture shows. Each
// such call also restarts the cycle, so the next pop is again a full rest away.
void MissionsIconDelegate::update(bool anyFinished, bool anyActive) {
    noMissions.isVisible = hasMissions.isVisible = completedMissions.isVisible = false;
    shineGroup.isVisible = false;
    if (anyFinished) {
        completedMissions.isVisible = true;
        shineGroup.isVisible = true;
        startAnimation();
        return;
    }
    (anyActive ? hasMissions : noMissions).isVisible = true;
    clean();
}

void MissionsIconDelegate::startAnimation() {
    stopAnimation();
    if (completedMissions.isVisible)
        turning_.start();
    attentionCycle();
}

// The pop comes at 19 s and the next cycle at 20 s, whose opening stopAnimation() ends the shaking
// after about one second.
void MissionsIconDelegate::attentionCycle() {
    stopAnimation();
    timer1 = after(kRest, [this] {
        scaleTweener = icon.tween({.scale = kPopScale}, kEase, engine::Ease::OutQuint);
        wiggleIcon();
    });
    timer2 = after(kCycle, [this] { attentionCycle(); });
}

// The side is chosen from the current rotation: from 0 it swings to 15, then to -15, then back,
// with no end of its own until rotTweener is cancelled.
void MissionsIconDelegate::wiggleIcon() {
    const float to = icon.rotation <= 0 ? kSwing : -kSwing;
    rotTweener = icon.tween({.rotation = to}, kSwingTime, engine::Ease::InOutQuad);
    rotTweener.then([this] { wiggleIcon(); });
}

void MissionsIconDelegate::cancelCycle() {
    scaleTweener.cancel();
    rotTweener.cancel();
    resetPosTweener.cancel();
    timer1.cancel();
    timer2.cancel();
}

// The easing home starts after the cancel, so no older tween still pulls at the icon. The shines
// keep turning; clean() stops those too.
void MissionsIconDelegate::stopAnimation() {
    cancelCycle();
    resetPosTweener = icon.tween({.rotation = 0, .scale = 1}, kEase, engine::Ease::OutQuint);
}

void MissionsIconDelegate::clean() {
    stopAnimation();
    turning_.stop();
}

} // namespace game
