/*
 * Builds the window that explains one minigame and lets a finger scroll its content. newWindow
 * lays a picture and a text into the window's display group and puts an InstructionsScroller
 * behind them; the scroller moves that group by its y alone. A drag runs through onTouch, and its
 * release ends in a tween back to an end, in a coast that coastStep drives frame by frame, or at
 * rest. Rest positions lie between 0 and the negative maxScroll_, which is measured anew when a
 * touch begins.
 */
#include "game/minigames/chooser/HowToPlayPopup.h"

#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kInnerHeight = 256;
constexpr float kTitleAboveCentre = 166;
// The visible area runs from 135 above the window's centre to 155 below it.
constexpr float kContainerHeight = 290;
constexpr float kContainerBelowCentre = 10;
constexpr float kTopShadowY = -130;
constexpr float kBottomShadowY = 150;
constexpr float kDetectorSize = 300;

constexpr engine::Size kPicture{256, 175};
constexpr float kPictureAboveOrigin = 50;
constexpr float kInfoBelowOrigin = 64;
constexpr float kTextWidth = 230;
// The panel's band is this much shorter than the text; its caps reach past both ends.
constexpr float kPanelShorter = 8;

// The content may rest as low as its height less this.
constexpr float kScrollSlack = 276;
constexpr float kPastEndFollow = 0.15f;
constexpr auto kReturnTime = 500ms;
constexpr float kReleaseKeep = 0.9f;
constexpr float kStillStep = 3;
constexpr float kFlickSpeed = 20;
constexpr auto kFlickSoonest = 30ms;
constexpr auto kFlickLatest = 100ms;
constexpr float kCoastFriction = 0.92f;
constexpr float kCoastStop = 0.01f;

} // namespace

InstructionsScroller::InstructionsScroller(engine::Runtime& runtime, engine::Group& content)
    : Rectangle(runtime, kDetectorSize, kDetectorSize), content_(content),
      coast_(*this, [this] { coastStep(); }) {
    isVisible = false;
    isHitTestable = true;
    Node::onTouch([this](const engine::Touch& touch) { return onTouch(touch); });
}

bool InstructionsScroller::onTouch(const engine::Touch& touch) {
    auto* content = content_.get();
    if (!content)
        return false;
    auto& input = runtime().input();
    // Measured in the parent's space, so that a turned or scaled window does not distort the
    // distance dragged.
    const float fingerY = parent() ? parent()->toLocal(touch.at).y : touch.at.y;
    if (touch.phase == engine::TouchPhase::Began) {
        input.setFocus(this, touch.id);
        prevPos_ = fingerY;
        posY_ = 0;
        timestart_ = touch.time;
        // Content 500 high gives -(500 - 276) = -224 as the furthest y at which it may rest.
        maxScroll_ = -(content->height() - kScrollSlack);
        itemsTweener_.cancel();
        dragDelta_ = 0;
        lessHeightThanContainer_ = content->height() < kDetectorSize;
        return true;
    }
    // A touch whose focus is not on the scroller is consumed but moves nothing.
    if (input.focus(touch.id) != this)
        return true;
    if (touch.phase == engine::TouchPhase::Moved) {
        itemsTweener_.cancel();
        dragDelta_ = fingerY - prevPos_;
        // The y before this step is kept, so that the release can tell how far the last step
        // carried the content.
        posY_ = content->y;
        timestart_ = touch.time;
        prevPos_ = fingerY;
        // Past an end a step of 20 moves the content only 3.
        const bool pastAnEnd = content->y > 0 || content->y < maxScroll_;
        content->y = std::round(content->y + (pastAnEnd ? kPastEndFollow * dragDelta_ : dragDelta_));
        return true;
    }

    // Ended or cancelled.
    if (content->y > 0 || lessHeightThanContainer_) {
        // Tested before the other end, because content less than 276 high has a positive
        // maxScroll_: at a height of 200 it is 76, and the next test would send the content down
        // there.
        returnTo(0);
    } else if (content->y < maxScroll_) {
        returnTo(maxScroll_);
    } else {
        // Without a flick the coast starts at nine tenths of the last step, so a step of 10 gives
        // 9.
        yspeed_ = (content->y - posY_) * kReleaseKeep;
        if (!coast_.running())
            coast_.start();
        const auto sinceLastMove = touch.time - timestart_;
        // A last step under 3 leaves the content at rest. Otherwise a release from 30 to just
        // under 100 ms after the last move gets the fixed speed of 20 in the drag's direction,
        // whatever the step's size; outside that span the speed computed above stands.
        if (std::abs(dragDelta_) < kStillStep) {
            yspeed_ = 0;
            coast_.stop();
        } else if (sinceLastMove >= kFlickSoonest && sinceLastMove < kFlickLatest) {
            yspeed_ = dragDelta_ > 0 ? kFlickSpeed : -kFlickSpeed;
        }
    }
    input.setFocus(nullptr, touch.id);
    return true;
}

void InstructionsScroller::coastStep() {
    auto* content = content_.get();
    if (!content) {
        coast_.stop();
        return;
    }
    // From 20 the speed falls to 18.4, then 16.9, and is under 0.01 after 92 frames. As y is
    // rounded, the content already stands still once the speed is below 0.5.
    yspeed_ *= kCoastFriction;
    content->y = std::round(content->y + yspeed_);
    if (yspeed_ > -kCoastStop && yspeed_ < kCoastStop) {
        coast_.stop();
    } else if (content->y > 0) {
        // The coast stops before the return starts, or both would write the content's y.
        coast_.stop();
        returnTo(0);
    } else if (content->y < maxScroll_) {
        coast_.stop();
        returnTo(maxScroll_);
    }
}

void InstructionsScroller::returnTo(float restY) {
    if (auto* content = content_.get())
        itemsTweener_ = content->tween({.y = restY}, kReturnTime, engine::Ease::OutExpo);
}

void InstructionsScroller::stop() {
    coast_.stop();
    itemsTweener_.cancel();
}

std::unique_ptr<GenericWindow> HowToPlayPopup::newWindow(ClassManager& classes, int gameNumber) {
    auto& kit = classes.get<GUIKit>();
    const auto& builder = classes.get<GUIBuilder>();
    const auto& texts = classes.get<UserText>();
    auto window = builder.newGenericWindowWithSizeAndColor(kInnerHeight, WindowColor::Blue);

    auto& title = kit.newTwoLayerLabel(*window, {.text = texts.translate("HowToPlayTitle"),
                                                 .fontSize = 23,
                                                 .color = ColorList::boldBlueText,
                                                 .width = kTextWidth});
    title.y = -kTitleAboveCentre;

    builder.insertItemContainerInWindowWithSize(*window, 300);
    auto& container = *window->itemContainer;
    container.setHeight(kContainerHeight);
    container.y = kContainerBelowCentre;
    window->topShadow->y = kTopShadowY;
    window->bottomShadow->y = kBottomShadowY;

    auto& content = *window->itemDisplayGroup;
    content
        .add<engine::Image>(
            kit.sheets().picture(fmt::format("assets/graphics/minigames/inst{}.png", gameNumber)),
            kPicture.width, kPicture.height)
        .y = -kPictureAboveOrigin;

    auto& info = content.add<engine::Group>();
    info.y = kInfoBelowOrigin;
    auto& text =
        kit.newBitmapText(info, {.font = "ZibuRegular",
                                 .fontSize = 15,
                                 .width = kTextWidth,
                                 .lineHeight = 18,
                                 .align = TextAlign::Left,
                                 .text = texts.translate(fmt::format("HowToPlayTextGame{}", gameNumber))});
    const auto blue = ColorList::boldBlueText;
    text.setFillColor(blue.r, blue.g, blue.b);
    // The text's top lies on the info group's origin; the panel's band starts a little below it, and its
    // caps reach a little past both ends.
    const engine::Box glyphs = text.extent();
    text.y = -glyphs.y;
    // Glyphs 100 high give a band of 92 that starts at 4 and ends at 96. Text less than 8 high
    // gives 0 and not a negative height.
    auto& panel = info.addAt<EmbossedSquare>(0, kit.sheets(), std::max(0.f, glyphs.height - kPanelShorter));
    panel.y = kPanelShorter / 2;

    // Behind the content, so that the picture and the text take nothing from it.
    auto& scroller = container.addAt<InstructionsScroller>(0, content);
    // The scroller belongs to the window's own tree, so the reference is good while the window
    // stands.
    window->afterCloseTransition = [&scroller] { scroller.stop(); };
    return window;
}

} // namespace game
