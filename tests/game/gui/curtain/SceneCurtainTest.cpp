// The curtain over a scene change: timing, the input it holds, its shapes and the turn for sideways games.
#include "game/gui/curtain/SceneCurtain.h"

#include "game/gui/popups/PresenterFixture.h"

#include <set>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// The curtain is built on the fixture's own run, metrics, data, kit and device, so a test can
// change `data` or `device` before a move and read the effect on the curtain. The lambdas passed
// to showCurtain and hideCurtain are the tests' only view of when a move reports its end.
struct SceneCurtainTest : PresenterTest {
    SceneCurtain curtain{run, metrics, data, kit, device};

    // Gives -1 when there is no shape, a value none of the expected turns (0 or 90) can match, so
    // a missing shape fails the comparison instead of crashing the test.
    float shapeRotation() const { return curtain.currentShape() ? curtain.currentShape()->rotation : -1; }
};

TEST_F(SceneCurtainTest, ASceneChangesUnderTheClosedCurtainAndInputWaitsForItToOpen) {
    auto window = open("notEnoughMoney");
    wait(300ms);
    // Starting at -1 lets the lower bound of 1000 further down also prove that the callback ran.
    int covered = -1;
    const auto began = run.time();
    curtain.showCurtain([&] { covered = int((run.time() - began) / 1ms); });
    tap({160, 240});
    EXPECT_TRUE(log.empty()); // the window beneath takes nothing
    ASSERT_NE(curtain.currentShape(), nullptr);
    EXPECT_EQ(curtain.currentShape()->xScale, 0.001f); // the shape waits 200 ms
    wait(180ms);
    EXPECT_EQ(curtain.currentShape()->xScale, 0.001f);
    wait(800ms);
    EXPECT_FLOAT_EQ(curtain.currentShape()->xScale, 1);
    EXPECT_GE(covered, 1000);
    EXPECT_LT(covered, 1020);
    EXPECT_FLOAT_EQ(curtain.picture().xScale, 1);
    // The window has to go first: while it is open it holds taps itself, and the check below would
    // say nothing about the curtain.
    window->popupEnded();
    wait(200ms);
    EXPECT_FALSE(gameTakesTaps()); // covered: the game beneath waits too

    bool uncovered = false;
    curtain.hideCurtain([&] { uncovered = true; });
    wait(980ms);
    EXPECT_FALSE(uncovered);
    EXPECT_FALSE(gameTakesTaps());
    wait(20ms);
    EXPECT_TRUE(uncovered);
    // An opening leaves the picture at half a turn, while a finished closing leaves it at 0, as
    // the sideways test checks.
    EXPECT_FLOAT_EQ(curtain.picture().rotation, 180);
    EXPECT_FALSE(curtain.picture().isVisible);
    EXPECT_EQ(curtain.currentShape(), nullptr);
    EXPECT_TRUE(gameTakesTaps());
}

TEST_F(SceneCurtainTest, TheScenesBeneathAreLeftUndrawnWhileCoveredAndShownForTheNextOne) {
    engine::Group& beneath = run.scenes().stage();
    bool shownWhenCovered = false;
    // The flag is read inside the callback because the order matters: the stage must be visible
    // again before the cover is reported. Reading it only after the wait could not tell which came
    // first.
    curtain.showCurtain([&] { shownWhenCovered = beneath.isVisible; });
    wait(780ms);
    EXPECT_TRUE(beneath.isVisible);
    wait(40ms);
    EXPECT_FALSE(beneath.isVisible);
    wait(200ms);
    EXPECT_TRUE(shownWhenCovered);
    EXPECT_TRUE(beneath.isVisible);

    // An opening that cuts a close short shows them at once.
    curtain.showCurtain();
    // 900 ms falls between the hiding at about 800 ms and the report at about 1000 ms, the only
    // stretch in which a cut-short close could leave the stage hidden.
    wait(900ms);
    EXPECT_FALSE(beneath.isVisible);
    curtain.hideCurtain();
    EXPECT_TRUE(beneath.isVisible);
}

TEST_F(SceneCurtainTest, AHandOverHappensOnceTheScenesBeneathAreHiddenAndIsReadAFrameAtATime) {
    Sheets& sheets = kit.sheets();
    sheets.keep("home", {.sheets = {"roomsatlas"}});
    // Puts the home sheet to use first, so that the handover has a loaded texture to let go of.
    sheets.sheet("roomsatlas");
    const auto gameLoads = [&] {
        return textures.loads["minigame2atlas.png"] + textures.loads["minigamecommonatlas.png"];
    };
    int loadsWhenCovered = -1;
    const auto began = run.time();
    // The second argument asks for no turn. The third names the set that leaves and the one that
    // comes, together with the sheets of the coming one.
    curtain.showCurtain(
        [&] { loadsWhenCovered = gameLoads(); }, false,
        SceneCurtain::Handover{.leaving = "home",
                               .coming = "game",
                               .set = SheetSet{.sheets = {"minigame2atlas", "minigamecommonatlas"}}});
    // They are read beside the run as the curtain starts to close.
    EXPECT_EQ(textures.prefetched,
              (std::vector<std::string>{"minigame2atlas.png", "minigamecommonatlas.png"}));
    const engine::Group& beneath = run.scenes().stage();
    // Stepping one frame at a time stops on the very frame that hides the stage. The counts that
    // follow depend on it: 0 loads on this frame, 1 after the next, 2 after the one after that.
    while (beneath.isVisible)
        steps(1);
    EXPECT_GE(run.time() - began, 800ms);
    EXPECT_EQ(textures.unloaded, std::vector<std::string>{"roomsatlas.png"});
    EXPECT_EQ(gameLoads(), 0);
    steps(1);
    EXPECT_EQ(gameLoads(), 1);
    steps(1);
    EXPECT_EQ(gameLoads(), 2);
    wait(200ms);
    // Both sheets were in before the cover was reported, and the count staying at 2 shows that
    // neither was read twice.
    EXPECT_EQ(loadsWhenCovered, 2);
    EXPECT_EQ(gameLoads(), 2);
}

TEST_F(SceneCurtainTest, OpeningAnOpenCurtainOnlyWaitsItsSecond) {
    bool uncovered = false;
    // Nothing was closed before this, so taps pass at once and the picture stays hidden, yet the
    // callback still comes after the full second.
    curtain.hideCurtain([&] { uncovered = true; });
    EXPECT_TRUE(gameTakesTaps());
    wait(1000ms);
    EXPECT_TRUE(uncovered);
    EXPECT_FALSE(curtain.picture().isVisible);
}

TEST_F(SceneCurtainTest, AMoveCutShortNeverReportsItsEnd) {
    bool covered = false, uncovered = false;
    curtain.showCurtain([&] { covered = true; });
    wait(500ms);
    curtain.hideCurtain([&] { uncovered = true; });
    // Long enough for the rest of the abandoned close and the whole opening, so a late report from
    // the close would have shown up.
    wait(2000ms);
    EXPECT_FALSE(covered);
    EXPECT_TRUE(uncovered);

    uncovered = false;
    curtain.showCurtain();
    wait(1000ms);
    curtain.hideCurtain([&] { uncovered = true; });
    wait(500ms);
    // Caught halfway through the opening, to show that the new close starts again from 0.001 and
    // does not carry on from the size it had reached.
    const float halfOpen = curtain.picture().xScale;
    curtain.showCurtain([&] { covered = true; });
    EXPECT_FLOAT_EQ(curtain.picture().xScale, 0.001f);
    EXPECT_GT(halfOpen, 0.001f);
    int shown = 0;
    for (int i = 0; i < 4; ++i)
        shown += curtain.shape(i).isVisible;
    EXPECT_EQ(shown, 1); // the cut-short shape does not linger
    wait(1020ms);
    EXPECT_TRUE(covered);
    EXPECT_FALSE(uncovered);
    EXPECT_FALSE(gameTakesTaps());
}

TEST_F(SceneCurtainTest, ShapesAndTintsAreDrawnApart) {
    std::set<int> shapes;
    std::set<std::tuple<float, float, float>> tints;
    // Nothing waits between the changes, as shape and tint are chosen as soon as showCurtain is
    // called. With even, independent draws, one given tint out of five would be missed 60 times
    // with a chance of 0.8^60, about 1.5 in a million.
    for (int change = 0; change < 60; ++change) {
        curtain.showCurtain();
        for (int i = 0; i < 4; ++i)
            if (curtain.currentShape() == &curtain.shape(i))
                shapes.insert(i);
        const auto fill = curtain.currentShape()->fill;
        tints.insert({fill.r, fill.g, fill.b});
    }
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_EQ(tints.size(), 5u);
    // The set compares floats exactly, so the fill must carry the tint's values unchanged.
    for (const auto& tint : SceneCurtain::kTints)
        EXPECT_TRUE(tints.contains({tint.r, tint.g, tint.b}));
}

TEST_F(SceneCurtainTest, SidewaysGamesTurnTheShapeAndTheWindow) {
    // `from` and `to` are the shape's turn at the start and once closed; `window` is the
    // orientation seen by the callback. With {0, true} the window starts in portrait, the shape
    // goes from 0 to 90 and the window is landscape when covered; without `rotate` both stay as
    // they were.
    struct Case {
        int gameRotation;
        bool rotate;
        float from, to;
        engine::Orientation window;
    };
    for (const Case& c : {Case{0, true, 0, 90, engine::Orientation::Landscape},
                          Case{90, true, 90, 0, engine::Orientation::Portrait},
                          Case{90, false, 90, 90, engine::Orientation::Landscape},
                          Case{0, false, 0, 0, engine::Orientation::Portrait}}) {
        // The device must agree with gameRotation before the move, or a window left unturned could
        // not be told from one turned.
        device.setOrientation(c.gameRotation == 90 ? engine::Orientation::Landscape
                                                   : engine::Orientation::Portrait);
        data.gameRotation = c.gameRotation;
        engine::Orientation whenCovered{};
        curtain.showCurtain([&] { whenCovered = device.orientation(); }, c.rotate);
        EXPECT_EQ(shapeRotation(), c.from);
        wait(1020ms);
        EXPECT_FLOAT_EQ(shapeRotation(), c.to);
        EXPECT_EQ(whenCovered, c.window) << c.gameRotation << " " << c.rotate;
        EXPECT_FLOAT_EQ(curtain.picture().rotation, 0);
        curtain.hideCurtain();
        // Lets the opening finish, so that the next case starts from an open curtain.
        wait(1020ms);
    }
}

// The dimmer behind popups and the curtain's blocker hold every tap on the screen, whatever its shape:
// the game's three and a taller phone's.
class CoverTest : public GuiTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // Members are built in the order they are declared: the presenter and the curtain take
    // `metrics` and `data`, and the presenter takes `table` too, so these must stay above them.
    CustomFramework metrics = setUpScreen(GetParam(), run.scenes().stage());
    GlobalData data;
    PopupTable table;
    PopupManager presenter{run, metrics, data, kit, table, [](std::string_view) {}};
    SceneCurtain curtain{run, metrics, data, kit, device};
    int gameTaps = 0;

    /// The screen's corners and the middle of its edges, on the stage as the player sees it.
    std::vector<engine::Point> edges() const {
        // `left` and `top` times customScale serve as the full width and height here. Three values
        // each way, kept 1 inside the borders, give nine points, the middle of the screen among
        // them.
        const float width = metrics.left * metrics.customScale;
        const float height = metrics.top * metrics.customScale;
        std::vector<engine::Point> points;
        for (const float x : {1.0f, width / 2, width - 1})
            for (const float y : {1.0f, height / 2, height - 1})
                points.push_back({x, y});
        return points;
    }
    int tapsThatReachTheGame() {
        // Each call counts afresh: 9 means every tap got through, 0 that all were held.
        gameTaps = 0;
        for (const engine::Point at : edges())
            tap(at);
        return gameTaps;
    }
};

TEST_P(CoverTest, PopupsAndTheCurtainHoldTapsAllOverTheScreen) {
    auto& game = run.scenes().stage().add<engine::Rectangle>(4000, 4000);
    game.onTap([this](const engine::Tap&) { return ++gameTaps, true; });
    // Proves that the rectangle is hit at all nine points while nothing covers it; without this,
    // the zeros below could come from taps that miss.
    ASSERT_EQ(tapsThatReachTheGame(), 9);

    table.setConstructor(popups::notEnoughMoney, [this] {
        auto window = std::make_unique<PopupWindow>(run);
        window->size = 100;
        return window;
    });
    run.events().send("notEnoughMoney");
    wait(500ms);
    EXPECT_EQ(tapsThatReachTheGame(), 0);
    presenter.actualPopup()->popupEnded();
    wait(500ms);
    // The popup must have let go of the screen, so that the next zero is the curtain's doing
    // alone.
    ASSERT_EQ(tapsThatReachTheGame(), 9);

    curtain.showCurtain();
    // Checked straight after the call, then again once closed: the blocker may not wait for the
    // shape to grow.
    EXPECT_EQ(tapsThatReachTheGame(), 0);
    wait(1200ms);
    EXPECT_EQ(tapsThatReachTheGame(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoverTest,
                         ::testing::Values(engine::Size{640, 960}, engine::Size{640, 1136},
                                           engine::Size{768, 1024}, engine::Size{1080, 2340}),
                         [](const auto& test) {
                             // Test names allow no decimal point, hence the casts to int; the
                             // first screen becomes "640x960".
                             return std::to_string(int(test.param.width)) + "x" +
                                    std::to_string(int(test.param.height));
                         });

} // namespace
} // namespace game::testing
