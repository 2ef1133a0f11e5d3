/*
 * Closes and opens a curtain over the scenes by tweening a picture and one random shape between
 * almost nothing and full size. `showCurtain` blocks input, hides the stage by timer once it is
 * covered, and calls back when the picture's tween ends; `hideCurtain` runs the way back and frees
 * input last. Both begin by cancelling the tweens, the timer and the frame reader they share, so
 * either may cut the other short.
 */
#include "game/gui/curtain/SceneCurtain.h"

#include "engine/Runtime.h"
#include "engine/scenes/SceneManager.h"

#include <string>

namespace game {

using namespace std::chrono_literals;
using engine::Ease;

namespace {
constexpr float kHiddenScale = 0.001f;
/// How long the picture takes to cover the whole screen, turned or not, on every screen shape.
constexpr auto kCovering = 800ms;
constexpr const char* kGlobalSheet = "globalatlas";
} // namespace

// The reader listens to frames: each one reads one more picture of the screen named in `reading_`,
// and the first call that finds none left stops it.
SceneCurtain::SceneCurtain(engine::Runtime& runtime, const CustomFramework& metrics, const GlobalData& data,
                           GUIKit& kit, engine::Device& device)
    : Owner(runtime), data_(data), device_(device), sheets_(kit.sheets()), reader_(*this, [this] {
          if (!sheets_.readNext(reading_))
              reader_.stop();
      }) {
    auto& layer = runtime.root().add<engine::Group>();
    layer.setScale(metrics.customScale);
    layer_ = layer;

    auto centred = [&](engine::Image& image) {
        image.setPosition(metrics.middleX, metrics.middleY);
        image.isVisible = false;
        image.setScale(kHiddenScale);
        return engine::Handle<engine::Image>(image);
    };
    picture_ = centred(layer.add<engine::Image>(kit.sheets().frame(kGlobalSheet, "transition"), 800, 800));
    auto& shapes = layer.add<engine::Group>();
    for (int i = 0; i < 4; ++i)
        shapes_[i] = centred(shapes.add<engine::Image>(
            kit.sheets().frame(kGlobalSheet, "shape" + std::to_string(i + 1)), 140, 140));

    auto& blocker = layer.add<engine::Rectangle>(metrics.coverSide(), metrics.coverSide());
    blocker.setPosition(metrics.middleX, metrics.middleY);
    blocker.isVisible = false;
    // Returning true takes the tap, so nothing beneath receives it. The rectangle stays invisible
    // throughout, so hit testing has to be switched on and off explicitly.
    blocker.onTap([](const engine::Tap&) { return true; });
    blocker.onTouch([](const engine::Touch&) { return true; });
    blocker_ = blocker;
}

SceneCurtain::~SceneCurtain() {
    // The handle is checked because the root may already have let go of the layer.
    if (layer_)
        layer_->removeSelf();
}

void SceneCurtain::showCurtain(std::function<void()> onCovered, bool rotate,
                               std::optional<Handover> handover) {
    blocker_->isHitTestable = true;
    // A shape left from an opening that is cut short goes, so that only the new one shows.
    if (shape_)
        shape_->isVisible = false;
    shape_.reset();
    shapeTween_.cancel();
    pictureTween_.cancel();

    engine::Image& shape = *shapes_[runtime().randomInt(0, 3)];
    shape_ = shape;
    shape.setScale(kHiddenScale);
    shape.isVisible = true;

    // Without `rotate` the shape holds the game's present angle. With it, a game at 0 turns the
    // shape from 0 to 90 and the window to landscape; any other value turns it from 90 to 0 and
    // the window to portrait.
    const float turned = float(data_.gameRotation);
    float from = turned, to = turned;
    if (rotate) {
        from = data_.gameRotation == 0 ? 0 : 90;
        to = data_.gameRotation == 0 ? 90 : 0;
    }
    const engine::Color tint = kTints[runtime().randomInt(0, int(kTints.size()) - 1)];
    shape.rotation = from;
    shape.setFillColor(tint.r, tint.g, tint.b);
    shapeTween_ = shape.tween({.rotation = to, .scale = 1}, 600ms, {.ease = Ease::OutExpo, .delay = 200ms});

    picture_->setScale(kHiddenScale);
    picture_->isVisible = true;
    auto& beneath = runtime().scenes().stage();
    // A timer or reader left from an earlier closing would hide the stage too early or go on
    // reading for the wrong screen.
    coveredTimer_.cancel();
    reader_.stop();
    // Reading starts now, while the curtain still moves, so that the pictures have 800 ms to
    // arrive before they are handed over.
    if (handover) {
        if (handover->set)
            sheets_.prefetch(*handover->set);
        else
            sheets_.prefetchKept(handover->coming);
    }
    // The timer fires 200 ms before the picture's tween ends, and that gap is the reader's time.
    // The handover comes before the reader starts, so the old screen's pictures go before the new
    // ones are made.
    coveredTimer_ = after(kCovering, [this, &beneath, handover = std::move(handover)] {
        beneath.isVisible = false;
        if (handover) {
            sheets_.handOver(handover->leaving, handover->coming, handover->set);
            reading_ = handover->coming;
            reader_.start();
        }
    });
    pictureTween_ =
        picture_->tween({.rotation = 0, .scale = 1}, 1000ms, Ease::OutExpo)
            .then([this, &beneath, rotate, onCovered = std::move(onCovered)] {
                // The stage is shown again before `onCovered`, so the scene the caller brings in
                // is drawn when the curtain opens.
                beneath.isVisible = true;
                reader_.stop();
                // The window turns while nobody can see it.
                if (rotate)
                    device_.setOrientation(data_.gameRotation == 0 ? engine::Orientation::Landscape
                                                                   : engine::Orientation::Portrait);
                if (onCovered)
                    onCovered();
            });
}

void SceneCurtain::hideCurtain(std::function<void()> onUncovered) {
    shapeTween_.cancel();
    pictureTween_.cancel();
    coveredTimer_.cancel();
    reader_.stop();
    // An opening that begins after the timer has fired but before the picture's tween has ended
    // would otherwise uncover a hidden stage.
    runtime().scenes().stage().isVisible = true;
    // The shape waits 300 ms and shrinks for 400, so it is gone at 700 ms, while the picture still
    // has 300 to go.
    if (shape_)
        shapeTween_ = shape_->tween({.scale = kHiddenScale}, 400ms, {.ease = Ease::InBack, .delay = 300ms});
    pictureTween_ = picture_->tween({.rotation = 180, .scale = kHiddenScale}, 1000ms, Ease::InOutQuint)
                        .then([this, onUncovered = std::move(onUncovered)] {
                            picture_->isVisible = false;
                            // Input comes free only here, before `onUncovered`, so the callback
                            // may already count on taps reaching the scene.
                            blocker_->isHitTestable = false;
                            if (shape_)
                                shape_->isVisible = false;
                            shape_.reset();
                            if (onUncovered)
                                onUncovered();
                        });
}

} // namespace game
