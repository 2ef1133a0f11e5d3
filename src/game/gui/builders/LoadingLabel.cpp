/*
 * A text with a picture beside it that is hidden and still until `startWaiting`, and again after
 * `stopWaiting`.
 */
#include "game/gui/builders/LoadingLabel.h"

namespace game {

namespace {
using namespace std::chrono_literals;
constexpr engine::Duration kTurnTime = 1500ms;
} // namespace

LoadingLabel::LoadingLabel(engine::Runtime& runtime, Fonts& fonts, Sheets& sheets, const std::string& text)
    : Group(runtime),
      textLabel(add<BitmapText>(
          fonts.get(regularFont),
          BitmapTextOptions{.font = std::string(regularFont), .fontSize = 18, .text = text, .x = 20})),
      image(add<engine::Image>(sheets.frame("globalatlas", "loading"), 16.f, 16.f)) {
    image.setPosition(-36, 2);
    isVisible = false;
}

void LoadingLabel::startWaiting() {
    isVisible = true;
    spin_.cancel();
    // The target counts from the present angle: stopped at 90, the picture turns to 450, which
    // looks the same as 90, so a repeat shows no jump.
    spin_ = image.tween({.rotation = image.rotation + 360}, kTurnTime, {.forever = true});
}

void LoadingLabel::stopWaiting() {
    isVisible = false;
    spin_.cancel();
}

} // namespace game
