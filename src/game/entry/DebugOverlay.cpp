/*
 * Measures the frame rate and memory use and shows them in a label. A frame listener adds up one
 * rate per frame, and a 500 ms timer averages them, clears the sums and rewrites the text, so each
 * figure covers only the time since the last refresh.
 */
#include "game/entry/DebugOverlay.h"

#include <fmt/core.h>
#include <malloc.h>

#include <cmath>

namespace game {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kHalf = 0.5f;

} // namespace

DebugOverlay::DebugOverlay(engine::Runtime& runtime, GUIKit& kit, engine::Group& layer, float middleX)
    : runtime_(runtime), owner_(runtime), counter_(owner_, [this] { countFrame(); }) {
    fmt::print("Debug Mode Active\n");
    std::fflush(stdout);
    setvbuf(stdout, nullptr, _IONBF, 0);

    auto& title = kit.newBitmapText(layer, {.font = "ZibuRegular", .fontSize = 12, .text = "Debug Mode"});
    auto& statistics = kit.newBitmapText(layer, {.font = "ZibuRegular", .fontSize = 12});
    for (auto* label : {&title, &statistics}) {
        label->setFillColor(kGrey.r, kGrey.g, kGrey.b);
        label->alpha = kHalf;
        label->x = middleX;
    }
    title.y = 70;
    statistics.y = 85;
    statistics_ = statistics;

    // Set before the listener starts, so the first frame is measured from here and not from 0.
    lastFrame_ = runtime.platform().clock.unixNow();
    counter_.start();
    owner_.every(engine::Duration(500), [this] { refresh(); });
}

void DebugOverlay::countFrame() {
    const double now = runtime_.platform().clock.unixNow();
    const double ms = (now - lastFrame_) * 1000;
    lastFrame_ = now;
    ++frames_;
    // Skips the division when the clock has not advanced. A frame of 16 ms adds 62, from 62.5
    // rounded down.
    if (ms > 0)
        rateSum_ += int(std::floor(1000 / ms));
}

void DebugOverlay::refresh() {
    // Two frames at 62 and 30 show 46; with no frames the rate is 0.
    const int rate = frames_ > 0 ? rateSum_ / frames_ : 0;
    frames_ = 0;
    rateSum_ = 0;
    const auto heapKilobytes = double(mallinfo2().uordblks) / 1000;
    const auto textureBytes = double(runtime_.platform().renderer.textures().bytesInUse());
    if (auto* statistics = statistics_.get())
        statistics->setText(fmt::format("{}MB - {}MB - {} FPS ", std::lround(heapKilobytes / 1000),
                                        std::lround(textureBytes / 1000000), rate));
}

} // namespace game
