#include "desktop/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace desktop {
namespace {

using engine::Orientation;
using engine::Point;

TEST(RenderWindow, WithoutADisplayTheGameSaysSo) {
    // SDL falls back to a driver that shows nothing; a window the player cannot see is a failure.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
        Window window({});
        ADD_FAILURE() << "a window opened on nothing";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("no display", 0), 0u) << error.what();
    }
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(RenderWindow, AHeadlessWindowTurnsItsStageInPlace) {
    Window window({.screen = engine::ScreenShape::TallPhone, .headless = true});
    EXPECT_EQ(window.stageSize(), (engine::Size{320, 568}));
    // 640x1136 window points, one to each pixel: two to the stage point.
    EXPECT_EQ(window.toStage({640, 1136}), (Point{320, 568}));

    window.setOrientation(Orientation::Landscape);
    // The turned stage, 568x320 points, fits the unchanged 640x1136 window with bars above and below.
    const float scale = 640.f / 568;
    const float top = (1136 - 320 * scale) / 2;
    EXPECT_EQ(window.toStage({320, 100}), std::nullopt);
    const std::optional<Point> corner = window.toStage({0, top});
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 320, 1e-3);
    EXPECT_NEAR(corner->y, 0, 1e-3);

    window.setOrientation(Orientation::Portrait);
    EXPECT_EQ(window.toStage({0, 0}), (Point{0, 0}));
}

} // namespace
} // namespace desktop
