/*
 * Drives a hatching egg through simulated time and checks what it shows at set moments. The
 * controller must have built the view before the egg can be reached, and the game is started
 * before the first tremble. From there the view's own timers carry it through the cracks to the
 * birth, which reaches the tests as counts in the fixture's scene and audio.
 */
#include "PetFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct EggTest : PetFixture {
    // Cleared before createView runs; the tests then expect the controller to hold an egg view.
    EggTest() { data.tutorial.zibu_baby_saw = false; }
    // Dereferences the controller's pointer, so call it only between createView and cleanView.
    PlayerEggView& egg() { return *controller.eggView(); }
    int cracksShown() {
        return int(
            std::ranges::count_if(egg().cracks, [](const engine::Image* crack) { return crack->isVisible; }));
    }
};

TEST_F(EggTest, ThreeCracksThreeSecondsApartThenTheBirth) {
    controller.createView();
    ASSERT_NE(controller.eggView(), nullptr);
    EXPECT_NE(std::ranges::find(PlayerEggView::kEggColors, egg().colorName()),
              PlayerEggView::kEggColors.end());
    controller.gameStarted();
    world.wait(500ms);
    EXPECT_NE(egg().characterGroup.xScale, 1.f) << "the egg breathes";

    egg().tremble();
    const engine::RunTime start = world.run.time();
    // Steps to a moment measured from the first tremble, not from the last check, so overshooting
    // by part of a step does not add up. A moment already past returns at once.
    const auto at = [&](double ms) {
        while (world.run.time() < start + engine::Duration(ms))
            world.steps(1);
    };
    // Tremble 1, for example, begins at 3000 ms: one crack still shows at 3180, two at 3220, and
    // the egg is level again by 5990.
    for (int tremble = 0; tremble < 3; ++tremble) {
        const double begin = tremble * 3000.0;
        at(begin + 180);
        EXPECT_EQ(cracksShown(), tremble) << tremble;
        EXPECT_FALSE(egg().breathing()) << "no breath while it squashes";
        at(begin + 220);
        EXPECT_EQ(cracksShown(), tremble + 1) << tremble;
        EXPECT_TRUE(egg().cracks[tremble]->isVisible);
        EXPECT_TRUE(egg().breathing());
        at(begin + 300);
        EXPECT_NEAR(egg().characterGroup.rotation, PlayerEggView::kTilts[tremble].first, 6) << tremble;
        at(begin + 400);
        EXPECT_NEAR(egg().characterGroup.rotation, PlayerEggView::kTilts[tremble].second, 6) << tremble;
        at(begin + 2990);
        EXPECT_NEAR(egg().characterGroup.rotation, 0, 0.5) << tremble;
        EXPECT_EQ(egg().characterGroup.y, 0) << tremble;
    }
    EXPECT_EQ(audio.times("eggcrack"), 3);
    EXPECT_EQ(scene().eggsBroken, 0);
    // The fourth tremble began 9000 ms after the first; the egg bursts 400 ms into it.
    at(9380);
    EXPECT_EQ(scene().eggsBroken, 0);
    EXPECT_TRUE(egg().eggGroup.isVisible);
    at(9420);
    EXPECT_EQ(scene().eggsBroken, 1);
    EXPECT_FALSE(egg().eggGroup.isVisible);
    EXPECT_TRUE(egg().babyGroup.isVisible);
    EXPECT_TRUE(egg().smokeGroup->isVisible);
    EXPECT_EQ(cracksShown(), 3);
    world.wait(8s);
    EXPECT_EQ(scene().eggsBroken, 1) << "no tremble follows the birth";
    EXPECT_EQ(audio.times("eggcrack"), 3);
    EXPECT_EQ(audio.times("zibu_show_hit"), 1);
    EXPECT_EQ(audio.times("zibu_show"), 1);
    EXPECT_FALSE(egg().smokeGroup->isVisible);
    EXPECT_NEAR(egg().characterGroup.yScale, 1, 0.02);
}

TEST_F(EggTest, AReleasedEggStopsTrembling) {
    world.steps(2);
    // Counted before the view exists, so equal counts later mean that all it made is gone.
    const auto before = world.run.counts();
    controller.createView();
    controller.gameStarted();
    egg().tremble();
    // Stops 100 ms into the second tremble, with the third and the birth still to come.
    world.wait(3100ms);
    controller.cleanView();
    world.steps(1);
    EXPECT_EQ(world.run.counts().timers, before.timers);
    EXPECT_EQ(world.run.counts().tweens, before.tweens);
    EXPECT_EQ(world.run.counts().nodes, before.nodes);
    // Runs well past 9400 ms, when an egg left alive would have burst.
    world.wait(10s);
    EXPECT_EQ(scene().eggsBroken, 0);
}

} // namespace
} // namespace game::testing
