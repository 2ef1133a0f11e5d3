// The instructions' scroll, driven by a finger on the engine's input: the rubber-band ends, the flick and
// its coasting, and what a close leaves behind.
#include "engine/EngineTest.h"
#include "engine/display/Shapes.h"
#include "game/minigames/chooser/HowToPlayPopup.h"

#include <cmath>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct HowToPlayScroll : engine::testing::EngineTest {
    /// Content of that height over a scroller at the stage's centre; the content's y is the scroll.
    void build(float height) {
        auto& scrolled = stage().add<engine::Group>();
        scrolled.add<engine::Rectangle>(200, height);
        content = &scrolled;
        scroller = &stage().add<InstructionsScroller>(scrolled);
        scroller->setPosition(160, 240);
    }
    /// A finger down at y, through the given steps one frame apart.
    void press(float y) {
        fingerY = y;
        run.input().press({160, y}, run.time());
        run.step();
    }
    void move(float by) {
        fingerY += by;
        run.input().move({160, fingerY}, run.time());
        run.step();
    }
    void release() {
        run.input().release({160, fingerY}, run.time());
        run.step();
    }

    engine::Group* content = nullptr;
    InstructionsScroller* scroller = nullptr;
    float fingerY = 0;
};

TEST_F(HowToPlayScroll, ContentShorterThanTheAreaAlwaysReturnsToTheTop) {
    build(120);
    press(300);
    for (int i = 0; i < 4; ++i)
        move(-20);
    EXPECT_LT(content->y, 0);
    release();
    wait(600ms);
    EXPECT_FLOAT_EQ(content->y, 0);
}

TEST_F(HowToPlayScroll, BeyondAnEndTheContentGivesALittleAndSpringsBack) {
    build(600);
    press(200);
    move(20); // from the top itself the step goes in full
    move(20);
    move(20);
    EXPECT_FLOAT_EQ(content->y, 20 + 3 + 3);
    release();
    wait(600ms);
    EXPECT_FLOAT_EQ(content->y, 0);

    // Pulled past the lowest place, -(600 - 276), and let go.
    press(380);
    for (int i = 0; i < 20; ++i)
        move(-20);
    EXPECT_GT(content->y, -400);
    EXPECT_LT(content->y, -324);
    release();
    wait(600ms);
    EXPECT_FLOAT_EQ(content->y, -324);
    EXPECT_FALSE(scroller->coasting());
}

TEST_F(HowToPlayScroll, AReleaseAfterASmallLastStepLeavesTheContentWhereItIs) {
    build(600);
    press(300);
    for (int i = 0; i < 5; ++i)
        move(-20);
    move(-2);
    const float rested = content->y;
    release();
    wait(1000ms);
    EXPECT_FLOAT_EQ(content->y, rested);
    EXPECT_FALSE(scroller->coasting());
}

TEST_F(HowToPlayScroll, AQuickFlickCoastsFromTwentyAndSlowsDown) {
    build(2000);
    press(380);
    for (int i = 0; i < 5; ++i)
        move(-10);
    steps(1); // let go 33 ms after the last move
    const float released = content->y;
    release();
    ASSERT_TRUE(scroller->coasting());
    // The coast's first frame runs in the step of the release, or the next one.
    steps(1);
    const float first = content->y;
    steps(1);
    const float second = content->y;
    EXPECT_NEAR(second - first, -20 * 0.92f * 0.92f, 1);
    EXPECT_LT(first, released);
    wait(3000ms);
    EXPECT_FALSE(scroller->coasting());
    EXPECT_NEAR(content->y, released - 20 * 0.92f / (1 - 0.92f), 30);
}

TEST_F(HowToPlayScroll, AReleaseInTheSameFrameKeepsNineTenthsOfTheLastStep) {
    build(2000);
    press(380);
    for (int i = 0; i < 5; ++i)
        move(-10);
    release();
    ASSERT_TRUE(scroller->coasting());
    EXPECT_FLOAT_EQ(scroller->yspeed(), -9);
}

TEST_F(HowToPlayScroll, AFlickPastTheEndSpringsBack) {
    build(400); // the lowest place is -124
    press(380);
    for (int i = 0; i < 5; ++i)
        move(-10);
    steps(1);
    release();
    wait(2000ms);
    EXPECT_FALSE(scroller->coasting());
    EXPECT_FLOAT_EQ(content->y, -124);
}

TEST_F(HowToPlayScroll, NoCoastingOutlivesTheScroller) {
    build(2000);
    press(380);
    for (int i = 0; i < 5; ++i)
        move(-10);
    steps(1);
    release();
    ASSERT_TRUE(scroller->coasting());
    scroller->stop();
    EXPECT_FALSE(scroller->coasting());

    press(380);
    for (int i = 0; i < 5; ++i)
        move(-10);
    steps(1);
    release();
    ASSERT_TRUE(scroller->coasting());
    scroller->removeSelf();
    steps(1);
    const float left = content->y;
    wait(500ms);
    EXPECT_FLOAT_EQ(content->y, left);
}

} // namespace
} // namespace game::testing
