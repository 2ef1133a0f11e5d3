// The bar over a minigame run, in a whole game with real taps: the tap-to-play screen, the pause menu, the
// challenge panel, the need bars and the two ways out of the pause menu.
#include "game/core/GlobalData.h"
#include "game/gui/BitmapText.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/kit/KitButton.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/minigames/hud/TestGameScene.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// Plays the bar through a whole game: a test enters the scene, taps the dark screen to begin a
// run, then reads positions, texts and flags back from the bar and the scene. Input goes in two
// ways, as taps on the stage and as direct calls on the bar in place of events on a field. Since
// enter creates the game that the other helpers look up, it has to come first, and startRun has to
// come before a pause can take effect. Challenges are drawn at random, so drawRow fixes the row
// before a test counts towards its target.
class MiniGameTopBarTest : public MiniGameJourneyTest {
protected:
    /// Draws again until the run carries row `number` of its game.
    void drawRow(int number) {
        // The draw is random, so it is repeated until the row turns up. The bound of 1000 turns a
        // row that never comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 1000 && bar().challengeNum != number; ++i)
            bar().pickRandomChallengeForGameNum(bar().gameNum());
        // A fatal assertion leaves only this helper. The calling test goes on, with whatever row
        // was drawn last.
        ASSERT_EQ(bar().challengeNum, number);
    }
    // Swaps the constructor behind the popup's name for a plain window, so the restart test
    // depends on which popup was asked for and not on its contents. Call it after enter, which
    // creates the registry it changes, and before the tap that opens the popup.
    void standInForTheEnergyOffer() {
        auto& all = classes();
        all.get<PopupTable>().setConstructor(popups::notEnoughEnergy, [&all] {
            return std::make_unique<GenericWindow>(all.runtime(), all.get<GUIKit>().sheets(), nullptr, 100.f,
                                                   WindowColor::Blue);
        });
    }
};

TEST_F(MiniGameTopBarTest, TheBarLiesAlongTheLongSideOfASidewaysGameAndUprightInGameFour) {
    struct Case {
        int game;
        engine::Point pause; // on the stage
        float hiddenPanel, shownPanel, pausedPanel;
    };
    for (const auto& [game, pause, hidden, shown, paused] : std::vector<Case>{
             {1, {160 + 136, 240 + 214}, -208, -96, 104},
             {4, {160 + 138, 21}, -288, -176, 120},
         }) {
        enter(game);
        // The button's x and y are in its parent's coordinates, and the bar may be turned, so the
        // point has to go through the parent to be compared on the stage. In game 1 it lands at
        // 296, 454.
        const auto at = bar().pauseButton().parent()->toStage({bar().pauseButton().x, bar().pauseButton().y});
        EXPECT_NEAR(at.x, pause.x, 0.5f) << game;
        EXPECT_NEAR(at.y, pause.y, 0.5f) << game;
        EXPECT_FLOAT_EQ(bar().onHidePosY(), hidden) << game;
        EXPECT_FLOAT_EQ(bar().onScreenPosY(), shown) << game;
        EXPECT_FLOAT_EQ(bar().pausePosY(), paused) << game;
        EXPECT_EQ(bar().points(), 0);
        EXPECT_EQ(bar().pointsText().text(), " 0 ");
        EXPECT_EQ(bar().coinsText().text(), " x 0 ");
        // The next enter assigns a new journey, and the assignment builds the new game before it
        // drops the old one. Resetting here keeps two whole games from being alive at once.
        journey.reset();
    }
}

TEST_F(MiniGameTopBarTest, TheDarkScreenStartsOneRunOnceThePanelHasArrived) {
    enter(1);
    EXPECT_TRUE(bar().blackScreen().isVisible);
    EXPECT_GE(bar().challengeNum, 1);
    EXPECT_FALSE(bar().challengeText().text().empty());
    EXPECT_FALSE(bar().instructions().isVisible);

    journey->play("tap 160 240\nwait 600");
    EXPECT_EQ(game().runs, 0) << "a tap before the panel has arrived is swallowed";

    journey->play("wait 900");
    EXPECT_TRUE(bar().instructions().isVisible);
    // Zero is the resting place of the panel before a run, and from here on the dark screen takes
    // the tap.
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, 0);
    // The app comes back meanwhile: a pause before the run is ignored.
    bar().pauseGame();
    EXPECT_FALSE(game().isGamePaused);

    // The second and third taps come 100 ms apart while the screen is still fading, and must not
    // begin further runs.
    journey->play("tap 160 240\nwait 100\ntap 160 240\nwait 100\ntap 100 100\nwait 600");
    EXPECT_EQ(game().runs, 1);
    EXPECT_TRUE(bar().runStarted());
    EXPECT_FALSE(bar().blackScreen().isVisible);
    // Hidden after the fade, the screen already has its working alpha back, so the pause menu can
    // show it again by visibility alone.
    EXPECT_FLOAT_EQ(bar().blackScreen().alpha, 0.65f);
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().onHidePosY());
}

TEST_F(MiniGameTopBarTest, PauseAndPlayToggleTheGameAndTheMenu) {
    enter(1);
    startRun();
    tapOn(bar().pauseButton());
    EXPECT_TRUE(game().isGamePaused);
    EXPECT_TRUE(bar().pauseGroup().isVisible);
    EXPECT_TRUE(bar().blackScreen().isVisible);
    EXPECT_FALSE(bar().pauseButton().isVisible);
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().pausePosY());

    tapOn(bar().playButton());
    journey->play("wait 400");
    EXPECT_FALSE(game().isGamePaused);
    EXPECT_FALSE(bar().pauseGroup().isVisible);
    EXPECT_FALSE(bar().blackScreen().isVisible);
    EXPECT_TRUE(bar().pauseButton().isVisible);
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().onHidePosY());

    // Set straight on the scene, without an end of run, so the button is still there to be tapped
    // and the refusal comes from the flag.
    game().gameOver = true;
    tapOn(bar().pauseButton());
    EXPECT_FALSE(game().isGamePaused) << "a game that is over does not pause";
}

TEST_F(MiniGameTopBarTest, APauseStopsThePanelWhereverItWas) {
    enter(1);
    startRun();
    drawRow(9); // exactly twenty coins
    for (int i = 0; i < 20; ++i)
        bar().addChallengeEvent(ChallengeCounter::coin);
    ASSERT_TRUE(bar().challengeComplete());
    // Completing the challenge has just set the panel moving, so the pause falls in the middle of
    // its animation.
    journey->play("wait 200");
    tapOn(bar().pauseButton());
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().pausePosY());
    // Longer than the panel needs to show a completed challenge and leave again, so a slide-out
    // still pending would have moved it by now.
    journey->play("wait 3000");
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().pausePosY()) << "the delayed slide-out was cancelled";
    // The same call resumes a paused game. The position is read with no wait in between, so the
    // panel must jump to its hidden place and not slide there.
    bar().pauseGame();
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().onHidePosY());
}

TEST_F(MiniGameTopBarTest, TheChallengeCompletesOnItsExactTargetAndFailsOnAForbiddenEvent) {
    enter(1);
    startRun();

    drawRow(9); // exactly twenty coins, easy
    for (int i = 0; i < 17; ++i)
        bar().addChallengeEvent(ChallengeCounter::coin);
    // A diamond adds five to the coin counter: 17 + 5 = 22. The count passes 20 without ever being
    // equal to it, so the row neither completes nor fails.
    bar().addChallengeEvent(ChallengeCounter::diamond);
    EXPECT_EQ(bar().challengeProgress()[ChallengeCounter::coin], 22);
    EXPECT_FALSE(bar().challengeComplete());
    EXPECT_FALSE(bar().challengeFailed()) << "passed over, the challenge stays open until game over";
    EXPECT_EQ(bar().getChallengeReward(), 0);

    // The reset drops the drawn row and its progress, so the next part counts from zero even
    // though it draws the same row.
    bar().reset();
    drawRow(9);
    EXPECT_EQ(bar().rewardText().text(), " +20 ");
    for (int i = 0; i < 20; ++i)
        bar().addChallengeEvent(ChallengeCounter::coin);
    EXPECT_TRUE(bar().challengeComplete());
    EXPECT_EQ(bar().getChallengeReward(), 20);
    // Halfway through the showing: the medal is fully in and the panel stands at its shown
    // position. Another 1500 ms later it is hidden again.
    journey->play("wait 1500");
    EXPECT_FLOAT_EQ(bar().medal().alpha, 1);
    EXPECT_FLOAT_EQ(bar().medal().xScale, 1);
    EXPECT_FLOAT_EQ(bar().cross().alpha, 0);
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().onScreenPosY());
    journey->play("wait 1500");
    EXPECT_FLOAT_EQ(bar().challengeGroup().y, bar().onHidePosY());

    bar().reset();
    drawRow(10); // twenty coins, no birds, hard
    EXPECT_EQ(bar().rewardText().text(), " +50 ");
    bar().addChallengeEvent(ChallengeCounter::enemy1);
    EXPECT_TRUE(bar().challengeFailed());
    // Exactly the target of the row, which would complete it had the forbidden event not come
    // first.
    for (int i = 0; i < 20; ++i)
        bar().addChallengeEvent(ChallengeCounter::coin);
    EXPECT_FALSE(bar().challengeComplete()) << "a failed challenge stays failed";
    EXPECT_EQ(bar().getChallengeReward(), 0);
    journey->play("wait 1000");
    EXPECT_FLOAT_EQ(bar().cross().alpha, 1);
    EXPECT_FLOAT_EQ(bar().medal().alpha, 0);
}

// A third line would run into the reward label at the panel's foot.
TEST_F(MiniGameTopBarTest, EveryChallengeSentenceFitsThePanelInEveryLanguage) {
    for (const char* language : {"en", "es", "pt"})
        for (int game = 1; game <= Challenges::kGames; ++game) {
            // The language is an option of the game's start, so each pair of language and game
            // number gets a whole game of its own.
            enter(game, {.language = language});
            for (const auto& row : Challenges::forGame(game)) {
                drawRow(row.number);
                EXPECT_LE(bar().challengeText().numLines(), 2)
                    << language << " " << row.textKey << ": " << bar().challengeText().text();
            }
            journey.reset();
        }
}

TEST_F(MiniGameTopBarTest, ScoreAndCoinsAddUpAndResetClearsThem) {
    enter(4);
    startRun();
    bar().addPoints(120);
    bar().addPoints(5);
    bar().addCoins(1);
    bar().addCoins(5);
    EXPECT_EQ(bar().pointsText().text(), " 125 ");
    EXPECT_EQ(bar().coinsText().text(), " x 6 ");
    bar().reset();
    EXPECT_EQ(bar().points(), 0);
    EXPECT_EQ(bar().coins(), 0);
    // After a reset no row is drawn: the number is 0 and the requirements are null until the next
    // draw, so code that reads them must allow for null.
    EXPECT_EQ(bar().challengeNum, 0);
    EXPECT_EQ(bar().challengeRequirements(), nullptr);
    EXPECT_EQ(bar().coinsText().text(), " x 0 ");
}

TEST_F(MiniGameTopBarTest, TheNeedBarsFillAndColourByTheirValue) {
    enter(1);
    struct Case {
        int value;
        float scale;
        engine::Color colour;
    };
    // The scale is (value + 1) / 100, held at 1, so an empty need still shows a sliver of 0.01 and
    // both 99 and 100 fill the bar. The colour turns from red to yellow at 21 and to green at 46,
    // and the values sit on both sides of each step.
    const std::vector<Case> cases{
        {0, 0.01f, engine::Color::rgb(1, 0, 0)},         {20, 0.21f, engine::Color::rgb(1, 0, 0)},
        {21, 0.22f, engine::Color::rgb(1, 0.9f, 0)},     {45, 0.46f, engine::Color::rgb(1, 0.9f, 0)},
        {46, 0.47f, engine::Color::rgb(0.5f, 0.82f, 0)}, {99, 1, engine::Color::rgb(0.5f, 0.82f, 0)},
        {100, 1, engine::Color::rgb(0.5f, 0.82f, 0)},
    };
    auto& stats = classes().get<GlobalData>().userStats;
    for (const auto& [value, scale, colour] : cases) {
        for (const auto need : kNeeds)
            stats[need] = value;
        bar().updateView();
        for (int i = 0; i < 5; ++i) {
            auto& fill = bar().barFill(i);
            // The parent of the fill is what gets stretched; the colour is on the fill itself.
            EXPECT_NEAR(fill.parent()->xScale, scale, 1e-5f) << value;
            EXPECT_NEAR(fill.fill.r, colour.r, 1e-5f) << value;
            EXPECT_NEAR(fill.fill.g, colour.g, 1e-5f) << value;
        }
    }
}

TEST_F(MiniGameTopBarTest, RestartNeedsEnergyAndBeginsAFreshRunUnderTheCurtain) {
    enter(1);
    standInForTheEnergyOffer();
    startRun();
    bar().addCoins(7);
    auto& stats = classes().get<GlobalData>().userStats;
    // An energy of 25 is too little for a restart, while the 80 set further down is enough.
    stats[Need::Energy] = 25;
    tapOn(bar().pauseButton());
    tapOn(bar().restartButton());
    journey->play("wait 1000");
    EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"notEnoughEnergy"});
    EXPECT_EQ(game().cleans, 0);
    EXPECT_TRUE(bar().pauseGroup().isVisible) << "the pause menu stays";

    auto& popups = classes().get<PopupManager>();
    popups.close(*popups.actualPopup());
    journey->play("wait 800");
    stats[Need::Energy] = 80;
    tapOn(bar().restartButton());
    journey->play("wait 1500");
    EXPECT_EQ(game().cleans, 1);
    EXPECT_EQ(bar().coins(), 0);
    EXPECT_GE(bar().challengeNum, 1);
    EXPECT_FALSE(bar().pauseGroup().isVisible);
    EXPECT_TRUE(bar().pauseButton().isVisible);
    EXPECT_TRUE(bar().blackScreen().isVisible);
    // A restart only prepares the run: the dark screen is up again and waits for its tap.
    EXPECT_FALSE(bar().runStarted());
    startRun();
    // The counter lives in the scene, so a count of two also shows that the restart kept the same
    // scene.
    EXPECT_EQ(game().runs, 2);
}

TEST_F(MiniGameTopBarTest, HomeFromThePauseMenuGoesHomeAndPaysNothing) {
    enter(1);
    startRun();
    bar().addCoins(30);
    // Taken before leaving, to show that the 30 coins of the abandoned run never reach the
    // player's money.
    const auto coins = classes().get<GlobalData>().userData.money;
    tapOn(bar().pauseButton());
    tapOn(bar().homeButton());
    journey->play("wait 3000");
    EXPECT_EQ(scenes().currentName(), "scripts.scenes.PlayScene");
    EXPECT_EQ(classes().get<GlobalData>().userData.money, coins);
    EXPECT_EQ(classes().get<GlobalData>().secondsPlayingMinigames, 0);
}

} // namespace
} // namespace game::testing
