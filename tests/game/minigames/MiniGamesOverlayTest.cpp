// The chooser in a whole game: shown over the first scene as the home's pad shows it, swiped with real
// drags, and tapped.
#include "game/minigames/chooser/MiniGamesOverlay.h"

#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "journeys/Journey.h"

#include <fmt/format.h>

namespace game::testing {
namespace {

/// A game scene that has nothing in it yet.
class EmptyGameScene : public GameScene {
public:
    using GameScene::GameScene;
    bool isMiniGame() const override { return true; }
};

// Each test starts with the chooser already open over the first scene, resting on its first card.
// The tests then drive it by scripts of presses, moves and taps, and read the result from the
// overlay, the scene manager and the names of the open popups.
class ChooserTest : public journeys::JourneyTest {
protected:
    ChooserTest() : journey(start()) {
        auto& classes = journey->game().classes();
        // The bests are written before the overlay is shown, so it opens with them. Game 1 is
        // given a null, which the chooser shows as "0"; game 3 is not written here at all.
        classes.get<DatabaseManager>().updateValues({.table = "minigames",
                                                     .columns = {"minigame1", "minigame2", "minigame4"},
                                                     .values = {sql::Value(), 75, 321}});
        // The energy offer belongs to the market; a plain window stands in for it.
        classes.get<PopupTable>().setConstructor(popups::notEnoughEnergy, [&classes] {
            auto window = std::make_unique<GenericWindow>(classes.runtime(), classes.get<GUIKit>().sheets(),
                                                          nullptr, 100.f, WindowColor::Blue);
            window->size = 100;
            return window;
        });
        journey->play("wait 500");
        scenes().showOverlay(MiniGamesOverlay::kName);
        journey->play("wait 1200");
    }

    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    // The overlay is looked up on every call, since tests close it and show it again. With no
    // overlay, or another one, this throws and the test fails with a message; tests that expect it
    // gone ask scenes().overlay() instead.
    MiniGamesOverlay& chooser() {
        auto* shown = dynamic_cast<MiniGamesOverlay*>(scenes().overlay());
        if (!shown)
            throw std::runtime_error("the chooser is not shown");
        return *shown;
    }
    // The strip is at 160 with the first card centred and one kCardPitch further left for each
    // card after it.
    float stripX() { return chooser().selectorGroup().x; }
    /// A finger that goes down at x and moves through the given points, then lifts.
    void swipe(std::initializer_list<float> xs) {
        // The first point becomes a press and the others moves, 50 ms apart. swipe({250, 150,
        // 100}) presses at 250, moves to 150 and 100, lifts, and then waits 700 ms for the strip
        // to snap, so the caller can check its resting place.
        std::string script;
        bool first = true;
        for (const float x : xs) {
            script += fmt::format("{} {} 240\nwait 50\n", first ? "press" : "move", x);
            first = false;
        }
        journey->play(script + "release\nwait 700");
    }

    std::unique_ptr<journeys::Journey> journey;
};

TEST_F(ChooserTest, OpensOnGameFourWithItsBestAndTheFirstDot) {
    // Two different numbers: actualMinigame is the place along the strip, counted from 1, and
    // centredGame is the game whose card lies there. The first place holds game 4.
    EXPECT_EQ(chooser().actualMinigame(), 1);
    EXPECT_EQ(chooser().centredGame(), 4);
    EXPECT_FLOAT_EQ(stripX(), 160);
    EXPECT_EQ(chooser().pointsLabel().text(), "321");
    // Four dots 20 apart around zero: -30, -10, 10 and 30.
    EXPECT_FLOAT_EQ(chooser().dot().x, -30);
}

TEST_F(ChooserTest, SwipesChangeOneCardAtATimeAndSnap) {
    struct Case {
        std::vector<float> finger;
        int centred; // along the strip, after the previous cases
        const char* best;
    };
    // The cases form one path, each starting from the card the previous one left, so they cannot
    // be reordered or removed alone. The strip holds games 4, 1, 2, 3, which is why the second
    // place shows "0" and the third 75. In the fourth case the finger ends 120 points left of its
    // start, yet the final move back to the right keeps the card.
    const std::vector<Case> cases{
        {{250, 200, 150, 100}, 2, "0"}, // leftwards past 50 points: on to game 1, which has no best
        {{250, 220, 205}, 2, "0"},      // 45 points: back to the same card
        {{250, 150, 50}, 3, "75"},      // one card only, however far
        {{250, 100, 130}, 3, "75"},     // turned back by 30 points before letting go
        {{100, 200, 250}, 2, "0"},      // rightwards
        {{250, 150, 100}, 3, "75"},     //
        {{250, 150, 100}, 4, "0"},      // game 3, the last card
        {{250, 150, 100}, 4, "0"},      // nothing beyond it
    };
    for (const auto& [finger, centred, best] : cases) {
        std::string script;
        for (std::size_t i = 0; i < finger.size(); ++i)
            script += fmt::format("{} {} 240\nwait 50\n", i == 0 ? "press" : "move", finger[i]);
        journey->play(script + "release\nwait 700");
        EXPECT_EQ(chooser().actualMinigame(), centred) << finger.front() << " to " << finger.back();
        // For the third place this is 160 minus two pitches.
        EXPECT_NEAR(stripX(), 160 - float(centred - 1) * MiniGamesOverlay::kCardPitch, 0.5f);
        EXPECT_FLOAT_EQ(chooser().dot().x, (float(centred) - 2.5f) * 20);
        EXPECT_EQ(chooser().pointsLabel().text(), best);
    }
}

TEST_F(ChooserTest, BeyondEitherEndTheStripFollowsTheFingerOnlyALittle) {
    // The first move starts at the first card's place and goes in full; the next is beyond it and damped.
    journey->play("press 100 240\nwait 50\nmove 150 240\nwait 50\nmove 200 240\nwait 50");
    // Of the second 50 points a twentieth is kept: 160 + 50 + 2.5 = 212.5.
    EXPECT_NEAR(stripX(), 160 + 50 + 0.05f * 50, 0.5f);
    journey->play("release\nwait 700");
    EXPECT_FLOAT_EQ(stripX(), 160);

    // Three cards on from the first is the last, which the check below confirms before its far end
    // is pulled.
    for (int i = 0; i < 3; ++i)
        swipe({250, 150, 100});
    ASSERT_EQ(chooser().actualMinigame(), 4);
    const float rest = 160 - 3 * MiniGamesOverlay::kCardPitch;
    journey->play("press 250 240\nwait 50\nmove 150 240\nwait 50\nmove 50 240\nwait 50");
    // The first move starts at the rest place and goes in full; the next is beyond it and damped.
    EXPECT_NEAR(stripX(), rest - 100 - 0.05f * 100, 0.5f);
    journey->play("release\nwait 700");
    EXPECT_NEAR(stripX(), rest, 0.5f);
}

TEST_F(ChooserTest, HowToPlayAsksForTheCentredGame) {
    engine::Owner listener(journey->game().runtime());
    int asked = 0;
    // The listener sees the same event that opens the popup. Parameters of another type leave
    // asked at 0, which fails the check below.
    listener.listen("howToPlay", [&asked](const engine::Event& event) {
        if (const auto* params = event.get<HowToPlayParams>())
            asked = params->game;
    });
    // Two swipes reach the third place, which holds game 2, so a button that sent the place
    // instead of the game would give 3.
    swipe({250, 150, 100});
    swipe({250, 150, 100});
    journey->play("tap 214 440\nwait 800");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"howToPlay"});
}

bool showsTextStarting(journeys::Journey& journey, std::string_view start) {
    // Matches the beginning only, so the rest of a long text may change without touching the
    // tests.
    for (const auto& [text, at] : journey.driver().visibleTexts())
        if (text.starts_with(start))
            return true;
    return false;
}

TEST_F(ChooserTest, TheInstructionsWindowOpensForEveryGameAndCloses) {
    auto& classes = journey->game().classes();
    const std::array<const char*, 4> openings{"Your pet floats", "Your pet dives", "Your pet flies",
                                              "Coloured balls"};
    for (int game = 1; game <= 4; ++game) {
        // The event is sent directly, so all four windows can be opened while the chooser stays on
        // its first card.
        classes.sendEvent(popups::howToPlay.row.name, HowToPlayParams{.game = game});
        journey->play("wait 800");
        EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"howToPlay"}) << game;
        EXPECT_TRUE(showsTextStarting(*journey, openings[std::size_t(game - 1)])) << game;
        EXPECT_TRUE(showsTextStarting(*journey, "How to play")) << game;
        auto& layer = classes.get<PopupManager>().popupGroup();
        // The layer may hold children that are not windows; the cast passes over them.
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto* window = dynamic_cast<PopupWindow*>(&layer.child(i)))
                window->popupEnded();
        journey->play("wait 800");
        EXPECT_TRUE(journey->game().popupNames().empty()) << game;
    }
    // The chooser is still there beneath.
    EXPECT_EQ(scenes().overlayName(), MiniGamesOverlay::kName);
}

TEST_F(ChooserTest, EnergyOfTwentyFiveOrLessOffersEnergyAndKeepsTheChooser) {
    auto& data = journey->game().classes().get<GlobalData>();
    // Exactly at the limit: 25 is still too little to play.
    data.userStats[Need::Energy] = 25;
    const auto scene = scenes().currentName();
    journey->play("tap 160 240\nwait 1500");
    EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"notEnoughEnergy"});
    EXPECT_EQ(scenes().overlayName(), MiniGamesOverlay::kName);
    EXPECT_EQ(scenes().currentName(), scene);
}

TEST_F(ChooserTest, AGameThisBuildLacksLeavesTheChooserOpen) {
    // Well above the limit of 25, so energy is not what keeps the tap from starting a game.
    journey->game().classes().get<GlobalData>().userStats[Need::Energy] = 80;
    // The first card whose game this build does not have yet.
    int missing = 1;
    // Walks along the strip until the centred card's game has no registered scene, with missing
    // counting places and not games. If games 4 and 1 are there and game 2 is not, it swipes twice
    // and stops at 3. When all four are there it ends at 5 and the test is skipped.
    while (missing <= 4 && scenes().has(MiniGamesOverlay::sceneOfGame(chooser().centredGame()))) {
        swipe({250, 150, 100});
        ++missing;
    }
    if (missing > 4)
        GTEST_SKIP() << "this build has every game";
    ASSERT_EQ(chooser().actualMinigame(), missing);
    const auto scene = scenes().currentName();
    journey->play("tap 160 240\nwait 2500");
    EXPECT_EQ(scenes().overlayName(), MiniGamesOverlay::kName);
    EXPECT_EQ(scenes().currentName(), scene);
    EXPECT_TRUE(journey->game().popupNames().empty());
    // The chooser still answers.
    swipe({100, 170, 250});
    // The swipe to the right goes back one place, 3 to 2, but from the first place there is
    // nowhere to go and it stays 1.
    EXPECT_EQ(chooser().actualMinigame(), std::max(missing - 1, 1));
}

TEST_F(ChooserTest, ACardGoesToItsGameUnderTheCurtainTurnedForTheSidewaysGames) {
    auto& classes = journey->game().classes();
    classes.get<GlobalData>().userStats[Need::Energy] = 80;
    // Empty scenes under the two games' names let the tap carry through the whole change of scene
    // without needing the games themselves.
    for (int game : {1, 4})
        scenes().add(MiniGamesOverlay::sceneOfGame(game),
                     [](engine::Runtime& runtime) { return std::make_unique<EmptyGameScene>(runtime); });
    auto& curtain = classes.get<SceneCurtain>();

    // Game 4 is played upright.
    journey->play("tap 160 240\nwait 1300");
    EXPECT_EQ(scenes().currentName(), MiniGamesOverlay::sceneOfGame(4));
    EXPECT_EQ(scenes().overlay(), nullptr);
    // Stops the test before the shape is read through the pointer.
    ASSERT_NE(curtain.currentShape(), nullptr);
    EXPECT_FLOAT_EQ(curtain.currentShape()->rotation, 0);

    // The curtain is taken away before the chooser is shown again, so that the second tap begins
    // from an uncovered screen.
    curtain.hideCurtain();
    journey->play("wait 1500");
    scenes().showOverlay(MiniGamesOverlay::kName);
    journey->play("wait 1200");
    // The chooser shown anew rests on game 4 again, so one swipe reaches game 1, a sideways one.
    swipe({250, 150, 100});
    journey->play("tap 160 240\nwait 1300");
    EXPECT_EQ(scenes().currentName(), MiniGamesOverlay::sceneOfGame(1));
    EXPECT_FLOAT_EQ(curtain.currentShape()->rotation, 90);
}

TEST_F(ChooserTest, HomeShrinksTheBackdropAndLeavesTheSceneBeneath) {
    const auto scene = scenes().currentName();
    journey->play("tap 60 440\nwait 300");
    // Partway through closing the overlay must still be there, or chooser() would throw, but its
    // cards are already hidden.
    EXPECT_FALSE(chooser().selectorGroup().isVisible);
    journey->play("wait 800");
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_EQ(scenes().currentName(), scene);
}

TEST_F(ChooserTest, ClosedBeforeItsLastCardsItLeavesNoneBehindAndOpensWhole) {
    // Closes the chooser the fixture opened. The next show and hide follow with no wait between
    // them, so no frame runs in which the cards could be completed.
    scenes().hideOverlay();
    scenes().showOverlay(MiniGamesOverlay::kName);
    // Closed in its first step, before the cards beyond the edge are laid in.
    scenes().hideOverlay();
    // Gives anything left from the closed chooser time to run and show itself.
    journey->play("wait 500");
    EXPECT_EQ(scenes().overlay(), nullptr);

    scenes().showOverlay(MiniGamesOverlay::kName);
    journey->play("wait 500");
    const auto& strip = chooser().selectorGroup();
    // The count is settled first because the loop asks for each child by its place.
    ASSERT_EQ(strip.numChildren(), MiniGamesOverlay::kNumCards);
    for (int place = 0; place < MiniGamesOverlay::kNumCards; ++place) {
        const int game = MiniGamesOverlay::kCardOrder[std::size_t(place)];
        // Compares addresses: the child at each place must be the very card that is looked up by
        // its game, so drawing order and kCardOrder agree.
        EXPECT_EQ(&strip.child(place), &chooser().card(game)) << game;
        EXPECT_FLOAT_EQ(chooser().card(game).x, float(place) * MiniGamesOverlay::kCardPitch) << game;
    }
}

} // namespace
} // namespace game::testing
