/*
 * Checks the numbers that the game's layout is built on, computed from a screen's size in pixels,
 * and then their use on a real stage. The first part compares every field for four screens; the
 * second runs setUpScreen() on the stage and checks the scale it leaves there. A phone keeps scale
 * 1, while a tablet's stage is shrunk so that the layout fits.
 */
#include "engine/EngineTest.h"
#include "game/gui/CustomFramework.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// One case: a screen's size in pixels and the metrics that must come from it.
struct Screen {
    engine::Size pixels;
    CustomFramework expected;
};

class MetricsTest : public testing::TestWithParam<Screen> {};

TEST_P(MetricsTest, LaysOutOnTheContentArea) {
    const auto& [pixels, expected] = GetParam();
    const CustomFramework metrics = computeCustomFramework(pixels);
    EXPECT_FLOAT_EQ(metrics.customScale, expected.customScale);
    EXPECT_FLOAT_EQ(metrics.S, expected.S);
    EXPECT_FLOAT_EQ(metrics.left, expected.left);
    EXPECT_FLOAT_EQ(metrics.top, expected.top);
    EXPECT_FLOAT_EQ(metrics.middleX, expected.middleX);
    EXPECT_FLOAT_EQ(metrics.middleY, expected.middleY);
    // What counts as a tablet is told by the scale alone: every expected scale other than 1 is
    // one.
    EXPECT_EQ(metrics.isTablet(), expected.customScale != 1);
}

// For 768 by 1024, S = 0.5 gives a stage of 384 by 512 units, and 360 / 384 = 0.9375 is the scale.
// The screen of 1536 by 2048 has twice the pixels each way, so only S is halved and the rest stays
// equal.
INSTANTIATE_TEST_SUITE_P(
    Screens, MetricsTest,
    testing::Values(
        // Exactly one and a half times as tall as wide is still a phone.
        Screen{{640, 960},
               {.customScale = 1, .left = 320, .top = 480, .middleX = 160, .middleY = 240, .S = 0.5f}},
        Screen{{640, 1136},
               {.customScale = 1, .left = 320, .top = 568, .middleX = 160, .middleY = 284, .S = 0.5f}},
        // The content scale 0.46875 rounds up to 0.5; the stage scale then shows 360 by 480 of it.
        Screen{{768, 1024},
               {.customScale = 0.9375f, .left = 384, .top = 512, .middleX = 192, .middleY = 256, .S = 0.5f}},
        Screen{
            {1536, 2048},
            {.customScale = 0.9375f, .left = 384, .top = 512, .middleX = 192, .middleY = 256, .S = 0.25f}}));

struct ScreenSetUpTest : testing::Test, engine::testing::TestRun {};

TEST_F(ScreenSetUpTest, OnlyATabletShrinksTheStage) {
    const std::pair<engine::ScreenShape, float> shapes[] = {{engine::ScreenShape::Phone, 1},
                                                            {engine::ScreenShape::TallPhone, 1},
                                                            {engine::ScreenShape::Tablet, 0.9375f}};
    for (const auto& [shape, scale] : shapes) {
        engine::Group& stage = run.scenes().stage();
        // The three shapes share one stage, so it is put back to 1 for each; a scale seen below
        // then comes from this call and not from an earlier one.
        stage.setScale(1);
        const CustomFramework metrics = setUpScreen(engine::pixelSize(shape), stage);
        EXPECT_EQ(metrics.customScale, scale);
        EXPECT_EQ(stage.xScale, scale);
        EXPECT_EQ(stage.yScale, scale);
    }
    // The visible corner of the shrunk stage is the corner of the layout.
    const CustomFramework tablet = computeCustomFramework(engine::pixelSize(engine::ScreenShape::Tablet));
    // The stage's scale is undone here: 360 / 0.9375 = 384 and 480 / 0.9375 = 512. Both are exact
    // in binary, so the points can be compared for equality.
    EXPECT_EQ(tablet.toStage({360, 480}), (engine::Point{384, 512}));
}

} // namespace
} // namespace game
