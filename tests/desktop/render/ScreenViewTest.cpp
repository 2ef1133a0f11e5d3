/*
 * Checks the arithmetic that places the portrait stage in a window of another size: scale, centred
 * bars and the quarter turn, in both directions, and then the choice of the window's own size. The
 * placement cases go through a ScreenView built from stage size, orientation and window size; the
 * sizing cases call fittingWindow alone. No window is opened, so the tests need no display.
 */
#include "desktop/render/ScreenView.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using engine::Orientation;
using engine::Point;
using engine::Size;

constexpr Size phone{320, 480};

TEST(RenderScreenView, WindowPointsReachTheStageThroughBarsScaleAndTurn) {
    struct Case {
        const char* what;
        Orientation orientation;
        Size window;
        Point windowPoint;
        std::optional<Point> stagePoint;
    };
    // In the wide window the scale is the smaller of 1000/320 and 960/480, which is 2, so the
    // stage is 640 wide and each bar is (1000 - 640) / 2 = 180. The far corner at 820 is 180 +
    // 640: a point exactly on the edge still belongs to the stage.
    const Case cases[] = {
        {"native corner", Orientation::Portrait, {640, 960}, {0, 0}, Point{0, 0}},
        {"native centre", Orientation::Portrait, {640, 960}, {320, 480}, Point{160, 240}},
        {"wide window: left bar", Orientation::Portrait, {1000, 960}, {100, 480}, std::nullopt},
        {"wide window: stage's left edge", Orientation::Portrait, {1000, 960}, {180, 0}, Point{0, 0}},
        {"wide window: stage's far corner", Orientation::Portrait, {1000, 960}, {820, 960}, Point{320, 480}},
        {"tall window: bottom bar", Orientation::Portrait, {320, 960}, {160, 900}, std::nullopt},
        // Sideways the stage's right edge lies along the top of the window.
        {"sideways top left", Orientation::Landscape, {960, 640}, {0, 0}, Point{320, 0}},
        {"sideways bottom left", Orientation::Landscape, {960, 640}, {0, 640}, Point{0, 0}},
        {"sideways top right", Orientation::Landscape, {960, 640}, {960, 0}, Point{320, 480}},
        {"sideways centre", Orientation::Landscape, {960, 640}, {480, 320}, Point{160, 240}},
        {"sideways in a square window: top bar",
         Orientation::Landscape,
         {960, 960},
         {480, 100},
         std::nullopt},
        {"sideways in a square window", Orientation::Landscape, {960, 960}, {0, 160}, Point{320, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenView view{phone, c.orientation, c.window};
        const std::optional<Point> found = view.toStage(c.windowPoint);
        // Stops here on a mismatch, so that neither optional is read below while empty.
        ASSERT_EQ(found.has_value(), c.stagePoint.has_value());
        if (!found)
            continue;
        EXPECT_NEAR(found->x, c.stagePoint->x, 1e-3);
        EXPECT_NEAR(found->y, c.stagePoint->y, 1e-3);
        const Point back = view.fromStage(*found);
        EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3);
    }
}

TEST(RenderScreenView, ContentTurnedClockwiseStandsUprightWhenSideways) {
    // A sideways minigame turns its content a quarter clockwise on the portrait stage.
    const engine::Transform content = engine::Transform::placement(160, 240, 90, 1, 1);
    const ScreenView view{phone, Orientation::Landscape, {960, 640}};
    const Point foot = view.fromStage(content.apply({0, 0}));
    // The quarter turn sends (0, -10) to (10, 0), which is stage point (170, 240); sideways, the
    // stage's right is the window's up.
    const Point head = view.fromStage(content.apply({0, -10}));
    const Point hand = view.fromStage(content.apply({10, 0}));
    EXPECT_NEAR(head.x, foot.x, 1e-3);
    EXPECT_LT(head.y, foot.y); // up is up
    EXPECT_GT(hand.x, foot.x); // and right is right, not mirrored
    EXPECT_NEAR(hand.y, foot.y, 1e-3);
}

TEST(RenderScreenView, TheWindowOpensAsLargeAsTheDesktopAllows) {
    struct Case {
        Size pixels;
        Size room;
        Size window;
    };
    // A whole multiple is taken when at least one fits: 2000/960 allows 2. Otherwise the smaller
    // ratio is used and the result rounded down: 700/960 of 640 is 466.67, giving 466.
    const Case cases[] = {
        {{640, 960}, {1920, 1016}, {640, 960}},    // fits once: no blur from a fractional scale
        {{640, 960}, {2560, 2000}, {1280, 1920}},  // twice
        {{640, 960}, {1366, 700}, {466, 700}},     // too big: the fraction that fits
        {{768, 1024}, {1920, 1016}, {762, 1016}},  // the tablet, just too tall
        {{640, 1136}, {3840, 2400}, {1280, 2272}}, // a tall phone fits twice, not three times
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingWindow(c.pixels, c.room), c.window) << c.room.width << "x" << c.room.height;
}

} // namespace
} // namespace desktop
