// The run flow every minigame shares, on a game of the test's own: entering, a run with its seconds and
// needs, pausing, game over and the end overlay, and leaving.
#include "game/core/SystemEvent.h"
#include "game/minigames/runner/MiniGameFixture.h"
#include "game/services/StatsController.h"

namespace game::testing {
namespace {

/// A game with nothing to play: it counts what the run flow asks of it.
class CountingGame : public MiniGameScene {
public:
    CountingGame(engine::Runtime& runtime, ClassManager& classes, int number)
        : MiniGameScene(runtime, classes, number) {}

    void buildGame(engine::Group& view) override {
        ++built;
        view.insert(createPetView());
    }
    void startRun() override { ++started; }
    // restartGame leads here and cleanGame(true) to cleanForNextRun; the two counters tell the
    // tests which cleaning took place.
    void cleanField() override { ++cleaned; }
    void cleanForNextRun() override { ++fullCleans; }
    void pauseRun() override { ++paused; }
    void resumeRun() override { ++resumed; }

    int built = 0;
    int started = 0;
    int cleaned = 0;
    int fullCleans = 0;
    int paused = 0;
    int resumed = 0;
};

class RunFlowTest : public MiniGameTest {
protected:
    // The number is captured by value, so the factory stays valid after this call has returned,
    // whenever it is run.
    CountingGame& enterGame(int number = 1) {
        return enter<CountingGame>([number](engine::Runtime& runtime, ClassManager& registry) {
            return std::make_unique<CountingGame>(runtime, registry, number);
        });
    }
};

TEST_F(RunFlowTest, EnteringBuildsTheFieldTheHudAndWaitsForTheTap) {
    // Games 1 and 3 are turned by 90 degrees; game 4 stands upright with 0.
    for (const auto& [number, rotation] : std::vector<std::pair<int, int>>{{1, 90}, {3, 90}, {4, 0}}) {
        auto& game = enterGame(number);
        EXPECT_EQ(game.built, 1);
        EXPECT_EQ(hud->builtFor, number);
        EXPECT_EQ(hud->builtRotated, rotation == 90);
        EXPECT_EQ(data(*journey).gameRotation, rotation);
        EXPECT_TRUE(data(*journey).isPlayingMinigame);
        EXPECT_EQ(hud->setups, 1);
        EXPECT_GE(hud->viewUpdates, 1);
        // Zeroed for the next pass, which again expects exactly one setup. The view updates are
        // not zeroed, so they are held only to a lower bound.
        hud->setups = 0;
        // Before the tap nothing runs: no seconds, no run.
        waitMs(3000);
        EXPECT_EQ(game.secondsPlaying, 0);
        EXPECT_EQ(game.started, 0);
        EXPECT_FALSE(game.playingTimer.active());
    }
}

TEST_F(RunFlowTest, PauseHoldsTheSecondsAndTheNeedsAndResumeGoesOn) {
    auto& game = enterGame();
    // Starts the run without the tap: the field gets one cleanField and no cleanForNextRun.
    game.restartGame();
    EXPECT_EQ(game.cleaned, 1);
    EXPECT_EQ(game.started, 1);
    EXPECT_EQ(game.fullCleans, 0);
    // 2500 ms hold two whole seconds and half of a third, and that half has to survive the pause.
    waitMs(2500);
    EXPECT_EQ(game.secondsPlaying, 2);
    const int updatesRunning = hud->viewUpdates;

    // pauseGame is a switch: this call pauses, and the same call further down resumes.
    game.pauseGame();
    EXPECT_TRUE(game.isGamePaused);
    EXPECT_EQ(game.paused, 1);
    waitMs(5000);
    EXPECT_EQ(game.secondsPlaying, 2);
    EXPECT_EQ(hud->viewUpdates, updatesRunning) << "the needs tick does nothing while paused";

    game.pauseGame();
    EXPECT_FALSE(game.isGamePaused);
    EXPECT_EQ(game.resumed, 1);
    // The paused second had half of it left.
    waitMs(600);
    // 500 ms were left of the third second, so 600 ms complete it. A timer that began a fresh
    // second on resuming would still show 2.
    EXPECT_EQ(game.secondsPlaying, 3);
    // Gives the needs tick time to come round again, which shows that the pause held it and did
    // not end it.
    waitMs(2000);
    EXPECT_GT(hud->viewUpdates, updatesRunning);
}

TEST_F(RunFlowTest, TheUprightGameCountsSecondsThroughAPauseAndPausesAtOnceWhenOver) {
    auto& game = enterGame(4);
    game.restartGame();
    game.pauseGame();
    // The clock of the upright game ignores the pause: 2100 ms spent paused still make two
    // seconds.
    waitMs(2100);
    EXPECT_EQ(game.secondsPlaying, 2);
    game.pauseGame();
    // With true as the second argument the pause comes at once, not with the overlay 3000 ms
    // later.
    game.endRun(std::chrono::milliseconds(3000), true);
    EXPECT_TRUE(game.isGamePaused);
    waitMs(3100);
    ASSERT_EQ(endShown.size(), 1u);
    EXPECT_TRUE(game.isGamePaused);
    EXPECT_EQ(endShown[0].minigameNum, 4);
    // 2100 ms before the end and 3100 ms of waiting for the overlay make 5200 ms, so five whole
    // seconds: the clock runs on through this pause too.
    EXPECT_EQ(endShown[0].secondsPlaying, 5);
}

TEST_F(RunFlowTest, TheAppComingBackAsksTheHudToPauseUnlessAlreadyPaused) {
    auto& game = enterGame();
    auto resume = [this] {
        journey->game().runtime().events().send(kSystemEvent,
                                                SystemEvent{SystemEventType::ApplicationResume});
    };
    // The game is not paused yet, so this event reaches the HUD as a request. The second one finds
    // the game paused and leaves the count at 1.
    resume();
    EXPECT_EQ(hud->pauseRequests, 1);
    game.restartGame();
    game.pauseGame();
    resume();
    EXPECT_EQ(hud->pauseRequests, 1);
}

TEST_F(RunFlowTest, GameOverFailsAnOpenChallengeAndShowsTheEndOnce) {
    auto& game = enterGame(2);
    game.restartGame();
    hud->addCoins(7);
    hud->addPoints(120);
    waitMs(3100);

    game.endRun(std::chrono::milliseconds(2000));
    // A second end of the same run, with a shorter delay, must add neither another failure nor
    // another overlay.
    game.endRun(std::chrono::milliseconds(10));
    EXPECT_TRUE(game.gameOver);
    EXPECT_TRUE(hud->failed);
    EXPECT_EQ(hud->shownFailed, 1);
    // A pause is refused once the game is over; the end still pauses.
    game.pauseGame();
    EXPECT_TRUE(game.isGamePaused);
    // During a run a second call would resume; after the end the flag has to stay set.
    game.pauseGame();
    EXPECT_TRUE(game.isGamePaused);
    waitMs(2100);

    ASSERT_EQ(endShown.size(), 1u);
    EXPECT_EQ(endShown[0].money, 7);
    EXPECT_EQ(endShown[0].points, 120);
    // Three whole seconds out of the 3100 ms before the end; the 2100 ms of waiting for the
    // overlay do not count.
    EXPECT_EQ(endShown[0].secondsPlaying, 3);
    EXPECT_EQ(endShown[0].minigameNum, 2);
    EXPECT_EQ(endShown[0].challengeReward, 0);
    EXPECT_TRUE(game.isGamePaused);
    waitMs(3000);
    EXPECT_EQ(endShown.size(), 1u);
    EXPECT_EQ(game.secondsPlaying, 3);
}

TEST_F(RunFlowTest, ACompleteChallengeStaysAndPlayAgainKeepsCountingSeconds) {
    auto& game = enterGame();
    game.restartGame();
    // Set before endRun, which is where an open challenge fails. A complete one is not shown as
    // failed and takes its reward to the overlay.
    hud->complete = true;
    waitMs(2100);
    game.endRun(std::chrono::milliseconds(100));
    waitMs(200);
    ASSERT_EQ(endShown.size(), 1u);
    EXPECT_EQ(hud->shownFailed, 0);
    EXPECT_EQ(endShown[0].challengeReward, 20);

    // Play again: the overlay goes, the field and the HUD are made ready, and the next run counts on.
    scenes().hideOverlay();
    game.cleanGame(true);
    EXPECT_EQ(game.fullCleans, 1);
    // One setup came from entering the game, the other from cleanGame.
    EXPECT_EQ(hud->setups, 2);
    game.restartGame();
    EXPECT_FALSE(game.gameOver);
    EXPECT_FALSE(game.isGamePaused);
    waitMs(1100);
    // Two seconds of the first run and one of the second: neither cleanGame nor restartGame sets
    // the count back.
    EXPECT_EQ(game.secondsPlaying, 3);
}

TEST_F(RunFlowTest, AnEndOnItsWayNeverReachesARestartedRun) {
    auto& game = enterGame();
    game.restartGame();
    game.endRun(std::chrono::milliseconds(500));
    game.cleanGame(true);
    game.restartGame();
    // Goes past the 500 ms after which the old end would have shown its overlay and paused the new
    // run.
    waitMs(800);
    EXPECT_TRUE(endShown.empty());
    EXPECT_FALSE(game.isGamePaused);
    EXPECT_FALSE(game.gameOver);
}

TEST_F(RunFlowTest, LeavingStopsEverythingAndClearsThePlayingFlag) {
    auto& game = enterGame();
    game.restartGame();
    waitMs(1100);
    scenes().gotoScene(EmptyScene::kName);
    waitMs(100);
    EXPECT_FALSE(data(*journey).isPlayingMinigame);
    EXPECT_FALSE(game.playingTimer.active());
    EXPECT_FALSE(game.updateStatsTimer.active());
    // buildGame put the pet's view into this scene, so the pet has to let go of it when the scene
    // is left.
    EXPECT_EQ(pet(*journey).stageView(), nullptr);
    EXPECT_EQ(game.secondsPlaying, 1);
}

} // namespace
} // namespace game::testing
