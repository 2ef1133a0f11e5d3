// The end of a run over a minigame, in a whole game with real taps: what it pays and records, the count of
// the pay, the ways out, and the friends' ranking before it.
#include "game/minigames/end/EndMiniGameOverlay.h"

#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LanguageManager.h"
#include "game/gui/BitmapText.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/kit/KitButton.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/hud/TestGameScene.h"

namespace game::testing {
namespace {

// Each test starts inside game 1 with a run under way, ends it through endRun with chosen results,
// and then taps its way out. The run is paid and recorded as the overlay shows; the next button of
// the ranking only starts the visible count of that pay, and the pay's own buttons do not answer
// before it.
class EndMiniGameOverlayTest : public MiniGameJourneyTest {
protected:
    void SetUp() override {
        enter(1);
        auto& all = classes();
        // Plain windows stand in for the energy and VIP offers. They open under the same popup
        // names, which is what the tests check.
        all.get<PopupTable>().setConstructor(popups::notEnoughEnergy, [&all] {
            return std::make_unique<GenericWindow>(all.runtime(), all.get<GUIKit>().sheets(), nullptr, 100.f,
                                                   WindowColor::Blue);
        });
        all.get<PopupTable>().setConstructor(popups::showVIP, [&all](const VipOptions&) {
            return std::make_unique<GenericWindow>(all.runtime(), all.get<GUIKit>().sheets(), nullptr, 100.f,
                                                   WindowColor::Blue);
        });
        startRun();
    }
    GlobalData& data() { return classes().get<GlobalData>(); }
    /// The run ends with these results, and the overlay shows over the game.
    void endRun(EndMiniGameParams params, int waitMs = 2500) {
        // The game is marked as over before the overlay appears, as at the end of a real run.
        game().gameOver = true;
        scenes().showOverlay(EndMiniGameOverlay::kName, params);
        journey->play(fmt::format("wait {}", waitMs));
    }
    // An overlay must be showing, as the pointer is followed unchecked; one of another type throws
    // from the cast. The result is good until the overlay is hidden, so tests that show it again
    // ask anew.
    EndMiniGameOverlay& overlay() { return dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay()); }
    // Reads the database itself, so a best that was only displayed would not pass. A null counts
    // as 0.
    std::int64_t storedBest() {
        return classes()
            .get<DatabaseManager>()
            .getValues({.table = "minigames"})
            .front()["minigame1"]
            .integer()
            .value_or(0);
    }
    // Has to be called before endRun, since the overlay compares the points with the stored best
    // as it opens.
    void setBest(std::int64_t best) {
        classes().get<DatabaseManager>().updateValues(
            {.table = "minigames", .columns = {"minigame1"}, .values = {best}});
    }
    /// Next, and the pay counted up to its end.
    void countThePay() {
        // Needed before a test taps home, play again or VIP. The 2800 ms cover the count of every
        // row.
        tapOn(overlay().ranking().nextButton());
        journey->play("wait 2800");
    }
};

TEST_F(EndMiniGameOverlayTest, ARunPaysItsTotalOnceWhateverIsTappedTwice) {
    const auto money = data().userData.money;
    const auto exp = data().userData.exp;
    endRun({.money = 12, .points = 300, .secondsPlaying = 20, .minigameNum = 1, .challengeReward = 20});
    // 12 coins and the challenge's 20 are in the purse before anything is tapped.
    EXPECT_EQ(data().userData.money, money + 32);
    EXPECT_FALSE(data().isPlayingMinigame);
    EXPECT_TRUE(overlay().vipButton().isVisible);
    tapOn(overlay().homeButton());
    journey->play("wait 2000");
    EXPECT_EQ(scenes().currentName(), TestGameScene::kName) << "the pay's buttons wait for next";

    // Both taps come before the wait, so the second finds the button just used.
    tapOn(overlay().ranking().nextButton());
    tapOn(overlay().ranking().nextButton());
    journey->play("wait 2800");
    EXPECT_EQ(data().userData.exp, exp + 2) << "next gives its experience once";
    // The label's text has a space on each side of the number.
    EXPECT_EQ(overlay().total().text(), " 32 ");

    // The first tap decides the way out; the second home and the play again change neither the
    // scene nor the money.
    tapOn(overlay().homeButton());
    tapOn(overlay().homeButton());
    tapOn(overlay().playAgainButton());
    journey->play("wait 3000");
    EXPECT_EQ(scenes().currentName(), "scripts.scenes.PlayScene");
    EXPECT_EQ(data().userData.money, money + 32);
    EXPECT_EQ(data().secondsPlayingMinigames, 20) << "the seconds are counted once";
}

TEST_F(EndMiniGameOverlayTest, AVipPlayerIsPaidTwiceTheRunChallengeIncluded) {
    // Set before the run ends, so the doubled pay is worked out at once: (10 + 50) * 2 = 120, with
    // no offer of VIP left to show.
    data().userData.isVIP = true;
    const auto money = data().userData.money;
    endRun({.money = 10, .points = 50, .minigameNum = 1, .challengeReward = 50});
    EXPECT_EQ(overlay().paidTotal(), 120);
    EXPECT_EQ(data().userData.money, money + 120);
    EXPECT_FALSE(overlay().vipButton().isVisible);
    EXPECT_FALSE(overlay().strikeLine().isVisible);
}

TEST_F(EndMiniGameOverlayTest, BuyingVipOverTheOverlayPaysTheRunsCoinsOnceMore) {
    const auto money = data().userData.money;
    endRun({.money = 10, .points = 50, .minigameNum = 1, .challengeReward = 20});
    countThePay();
    tapOn(overlay().vipButton());
    journey->play("wait 300");
    EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"showVIP"});
    // Becoming a VIP is played by setting the flag while the offer is open; the overlay notices it
    // in a later frame.
    data().userData.isVIP = true;
    journey->play("wait 500");
    // The run paid 10 + 20 = 30, and the purchase adds the 10 coins again but not the challenge's
    // 20. A player who was a VIP from the start would have had 60.
    EXPECT_EQ(data().userData.money, money + 30 + 10);
    EXPECT_EQ(overlay().total().text(), " 40 ");
    EXPECT_FALSE(overlay().vipButton().isVisible);
    // The flag stays set, so the extra pay must happen on the change and not in every frame that
    // finds a VIP.
    journey->play("wait 500");
    EXPECT_EQ(data().userData.money, money + 40) << "later frames pay nothing more";
}

TEST_F(EndMiniGameOverlayTest, OnlyAScoreAboveTheBestIsARecord) {
    struct Case {
        std::int64_t best;
        int points;
        bool record;
        std::int64_t stored;
    };
    // Just above the best, equal to it, no points, and a first score over 0: equality is not a
    // record and leaves the stored value alone.
    for (const auto& [best, points, record, stored] : std::vector<Case>{
             {100, 101, true, 101}, {100, 100, false, 100}, {100, 0, false, 100}, {0, 5, true, 5}}) {
        setBest(best);
        // A short wait is enough, because the record is decided as the overlay opens and not
        // during the count.
        endRun({.money = 0, .points = points, .minigameNum = 1}, 300);
        EXPECT_EQ(overlay().newRecord(), record) << best << " " << points;
        EXPECT_EQ(overlay().recordGroup().isVisible, record) << best << " " << points;
        EXPECT_EQ(storedBest(), stored) << best << " " << points;
        // Each case needs a fresh overlay, since best and points are compared once per showing.
        scenes().hideOverlay();
        journey->play("wait 100");
    }
}

TEST_F(EndMiniGameOverlayTest, ThePayIsCountedRowByRowAndATapSkipsToTheEnd) {
    endRun({.money = 7, .points = 10, .minigameNum = 1, .challengeReward = 20});
    // A corner without buttons, so the tap can only mean skipping.
    journey->play("tap 20 20\nwait 50");
    EXPECT_FALSE(overlay().isShowingReward()) << "a tap before next does nothing";

    tapOn(overlay().ranking().nextButton());
    journey->play("wait 200");
    EXPECT_TRUE(overlay().isShowingReward());
    // About 900 ms after next the coins are counted and the challenge's row has not begun; 700 ms
    // later the total is 7 + 20 = 27 and the VIP row is still to come.
    journey->play("wait 700");
    EXPECT_EQ(overlay().total().text(), " 7 ");
    EXPECT_FLOAT_EQ(overlay().challengeRow().alpha, 0);
    journey->play("wait 700");
    EXPECT_EQ(overlay().total().text(), " 27 ");
    EXPECT_FLOAT_EQ(overlay().vipRow().alpha, 0);

    // The skip lands in the middle of the count and must leave what the full count would: the
    // final total, the last row opaque and the strike line at full length.
    journey->play("tap 20 20\nwait 50");
    EXPECT_FALSE(overlay().isShowingReward());
    EXPECT_EQ(overlay().total().text(), " 27 ");
    EXPECT_FLOAT_EQ(overlay().vipRow().alpha, 1);
    EXPECT_FLOAT_EQ(overlay().strikeLine().xScale, 1);
    journey->play("wait 1000");
    EXPECT_EQ(overlay().total().text(), " 27 ") << "the skipped steps stay cancelled";
}

TEST_F(EndMiniGameOverlayTest, HomeAfterAMinuteOfMinigamesBringsTheDirtyPetHome) {
    // 50 seconds from earlier runs and 11 from this one make 61, just past the minute.
    data().secondsPlayingMinigames = 50;
    endRun({.money = 1, .points = 1, .secondsPlaying = 11, .minigameNum = 1});
    countThePay();
    tapOn(overlay().homeButton());
    journey->play("wait 3000");
    EXPECT_EQ(data().secondsPlayingMinigames, 61);
    EXPECT_TRUE(data().userStats.dirty);
    // The dirt must reach the stored stats too, not only the pet in memory.
    EXPECT_EQ(classes().get<DatabaseManager>().getValues({.table = "stats"}).front()["dirty"].integer(), 1);
}

TEST_F(EndMiniGameOverlayTest, PlayAgainNeedsEnergyThenCleansTheGameForTheNextRun) {
    endRun({.money = 3, .points = 1, .minigameNum = 1});
    countThePay();
    data().userStats[Need::Energy] = 10;
    tapOn(overlay().playAgainButton());
    journey->play("wait 500");
    EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"notEnoughEnergy"});
    ASSERT_NE(scenes().overlay(), nullptr) << "the overlay stays";
    auto& popups = classes().get<PopupManager>();
    // The offer is closed and given time to leave, so that the next tap reaches the overlay's
    // button.
    popups.close(*popups.actualPopup());
    journey->play("wait 800");

    data().userStats[Need::Energy] = 80;
    tapOn(overlay().playAgainButton());
    journey->play("wait 1500");
    EXPECT_EQ(scenes().overlay(), nullptr);
    // One clean, although play again was tapped twice: the tap refused for lack of energy did not
    // touch the game.
    EXPECT_EQ(game().cleans, 1);
    EXPECT_TRUE(data().isPlayingMinigame);
    // The game is ready but waits; the run begins with startRun below, the second after the one
    // from the set-up.
    EXPECT_FALSE(bar().runStarted());
    startRun();
    EXPECT_EQ(game().runs, 2);
}

TEST_F(EndMiniGameOverlayTest, TheRankingAsksToConnectUntilTheFriendsAreLoaded) {
    endRun({.money = 3, .points = 40, .minigameNum = 1});
    EXPECT_EQ(overlay().ranking().state(), RankingWindow::State::connect);
    EXPECT_EQ(overlay().ranking().label().text(), "Connect") << "the button speaks the player's language";
    EXPECT_EQ(overlay().ranking().podiumSize(), 0);
    scenes().hideOverlay();
    // Switched while no overlay is up, so the next one is built in the new language.
    classes().get<LanguageManager>().switchLanguage();
    endRun({.money = 3, .points = 40, .minigameNum = 1});
    EXPECT_EQ(overlay().ranking().label().text(), "Conectar");
    scenes().hideOverlay();

    // Stands for a finished loading of the friends. The overlay is shown again afterwards, and
    // this time it opens straight on the podium.
    classes().get<ServerManager>().isEverythingLoaded = true;
    endRun({.money = 3, .points = 40, .minigameNum = 1});
    EXPECT_EQ(overlay().ranking().state(), RankingWindow::State::podium);
    EXPECT_EQ(overlay().ranking().podiumSize(), 1) << "a player without friends stands alone";
    EXPECT_NE(overlay().ranking().label().text(), "Conectar");
}

TEST_F(EndMiniGameOverlayTest, ConnectLogsInWithTheButtonsAwayThenShowsThePodiumAndShares) {
    endRun({.money = 3, .points = 40, .minigameNum = 1});
    // One reference serves the whole test because the same window passes from connect through
    // login to podium.
    auto& ranking = overlay().ranking();
    tapOn(ranking.button());
    // 200 ms falls inside the login; the 3000 ms further down let it finish.
    journey->play("wait 200");
    EXPECT_EQ(ranking.state(), RankingWindow::State::loggingIn);
    EXPECT_FALSE(ranking.button().isVisible);
    EXPECT_FALSE(ranking.nextButton().isVisible) << "no way on while the login runs";

    journey->play("wait 3000");
    EXPECT_TRUE(classes().get<FacebookDelegate>().isLoggedInFacebook);
    EXPECT_EQ(ranking.state(), RankingWindow::State::podium);
    EXPECT_EQ(ranking.podiumSize(), 1);
    EXPECT_TRUE(ranking.button().isVisible);
    EXPECT_TRUE(ranking.nextButton().isVisible);

    // The same button that connected now shares, so its work depends on the window's state.
    tapOn(ranking.button());
    journey->play("wait 500");
    EXPECT_EQ(ranking.state(), RankingWindow::State::podium) << "sharing leaves the window as it is";
    EXPECT_TRUE(ranking.button().isVisible);
}

// The buckets are static functions, so no game is started. One value serves in turn as seconds,
// points and coins.
TEST(EndMiniGameBuckets, RunsFallIntoTheirAnalyticsBuckets) {
    struct Case {
        int value;
        const char* time;
        const char* points;
        const char* coins;
    };
    // A lower edge belongs to the bucket above it: 10 coins are "10-20" and 100 points "100-200",
    // while 99 points are still "0-100". The last bucket of each kind is open, as 1000 shows.
    for (const auto& [value, time, points, coins] : std::vector<Case>{{0, "0-10s", "0-100", "0-10"},
                                                                      {10, "10-30s", "0-100", "10-20"},
                                                                      {29, "10-30s", "0-100", "20-30"},
                                                                      {99, "1-2m", "0-100", "50-100"},
                                                                      {100, "1-2m", "100-200", "+100"},
                                                                      {499, "+5m", "200-500", "+100"},
                                                                      {1000, "+5m", "+1000", "+100"}}) {
        EXPECT_EQ(EndMiniGameOverlay::timeBucket(value), time) << value;
        EXPECT_EQ(EndMiniGameOverlay::pointsBucket(value), points) << value;
        EXPECT_EQ(EndMiniGameOverlay::coinsBucket(value), coins) << value;
    }
}

} // namespace
} // namespace game::testing
