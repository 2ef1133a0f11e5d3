#include "game/gui/CustomFramework.h"

#include "engine/display/Group.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float contentWidth = 320;
constexpr float contentHeight = 480;
/// A screen less than this many times as tall as it is wide is a tablet.
constexpr float phoneRatio = 1.5f;
} // namespace

float contentScale(engine::Size pixels) {
    // Letter-boxing fits the whole area on screen, so the tighter of the two sides decides.
    return std::max(contentWidth / pixels.width, contentHeight / pixels.height);
}

CustomFramework computeCustomFramework(engine::Size pixels) {
    CustomFramework metrics;
    const float ratio = pixels.height / pixels.width;
    metrics.S = contentScale(pixels);
    metrics.customScale = 1;
    if (ratio < phoneRatio) {
        // Tablets lay out on a quarter-step scale, then the stage scale brings that back into view.
        metrics.S = std::ceil(metrics.S * 4) / 4;
        metrics.customScale = tabletStageScale;
    }
    metrics.top = pixels.height * metrics.S;
    metrics.left = pixels.width * metrics.S;
    metrics.middleX = metrics.left * 0.5f;
    metrics.middleY = metrics.top * 0.5f;
    return metrics;
}

CustomFramework setUpScreen(engine::Size pixels, engine::Group& sceneStage) {
    const CustomFramework metrics = computeCustomFramework(pixels);
    if (metrics.isTablet())
        sceneStage.setScale(metrics.customScale);
    return metrics;
}

} // namespace game
