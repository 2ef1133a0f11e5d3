// A visit to minigame 1 from the home with the real bar and the real end of a run: what a finished run
// pays and records, and the ways through a visit: pause, the app coming back, restart, play again, home.
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/SystemEvent.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/kit/KitButton.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/game1/Game1Fixture.h"
#include "game/services/GameHooks.h"
#include "standins/social/SocialAccounts.h"

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

using namespace game1;

// Steps shared by the three tests below. They act on whatever game() and bar() give at the moment
// of the call, so a test enters the game first and can go on using them after a restart or a
// second visit.
class Game1Run : public Game1Test {
protected:
    // A node's x and y are in its parent's space, so the parent turns them into stage coordinates
    // for the tap. The place is read once, at the call: a node that is still sliding in has to
    // settle first, which is why the tests wait before they tap.
    void tapOn(const engine::Node& node) {
        const auto at = node.parent()->toStage({node.x, node.y});
        journey->play(fmt::format("tap {} {}\nwait 50", at.x, at.y));
    }
    /// Draws again until the run carries row `number` of game 1.
    void drawRow(int number) {
        // The draw is random, so it is repeated until the wanted row comes up. The limit of 1000
        // turns a row that never comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 1000 && bar().challengeNum != number; ++i)
            bar().pickRandomChallengeForGameNum(1);
        ASSERT_EQ(bar().challengeNum, number);
    }
    /// Knocks a big brick until it breaks.
    void breakBigBrick() {
        auto* brick = game().runner().getFreeObject("bigBrick");
        ASSERT_NE(brick, nullptr);
        brick->activateAndSetInPosition(60, -200);
        // Takes three knocks, 80 ms apart. The runner hands out its general object type, hence the
        // cast to reach onHit.
        for (int knock = 0; knock < 3; ++knock) {
            dynamic_cast<Game1Object*>(brick)->onHit();
            waitMs(80);
        }
    }
    /// Every ball sinks, and the end of the run comes.
    void sinkEveryBall() {
        // The cast skips whatever else the group holds. Only x changes, to -170; each ball keeps
        // its own y.
        for (const auto& handle : game().ballGroup().snapshot())
            if (auto* sinking = dynamic_cast<Game1Ball*>(handle.get()))
                sinking->setPosition(-170, sinking->y);
        waitMs(2600);
        ASSERT_TRUE(endShown());
    }
    // Valid only while the end is shown: the pointer is dereferenced unchecked, and an overlay of
    // another type makes the reference cast throw.
    EndMiniGameOverlay& overlay() { return dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay()); }
    // Reads the database rather than the bar, so a match shows that the best was really written. A
    // column without an integer counts as 0.
    std::int64_t storedBest() {
        return all()
            .get<DatabaseManager>()
            .getValues({.table = "minigames"})
            .front()["minigame1"]
            .integer()
            .value_or(0);
    }
    int dirty() {
        return int(all()
                       .get<DatabaseManager>()
                       .getValues({.table = "stats"})
                       .front()["dirty"]
                       .integer()
                       .value_or(0));
    }
};

// Plays the whole visit twice, first as an ordinary player and then as a VIP, whose coins are
// doubled. The same 27 coins thus fall on either side of the 50 coin mission.
TEST_F(Game1Run, AFinishedRunPaysRecordsAndCountsForTheMissionsOnce) {
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip);
        auto& field = enterGame();
        auto& data = all().get<GlobalData>();
        data.userData.isVIP = vip ? 1 : 0;
        // Starting from 55, a run of more than five seconds takes the total past sixty, which the
        // dirty check at the end of the pass relies on.
        data.secondsPlayingMinigames = 55;
        std::vector<MissionEventParams> missions;
        // Declared after the vector its handler fills, so it is destroyed before it.
        engine::Owner listening(runtime());
        listening.listen(std::string(events::MissionEvent), [&missions](const engine::Event& event) {
            if (const auto* params = event.get<MissionEventParams>())
                missions.push_back(*params);
        });
        tapToPlay();
        drawRow(6); // two big bricks, 20 coins more
        // The row has to be drawn first, so that both bricks count towards it.
        breakBigBrick();
        breakBigBrick();
        ASSERT_TRUE(bar().challengeComplete());
        // Each coin is created from a row and hit at once, without waiting for a ball to reach it.
        // These are the 7 coins in the sum below.
        for (int i = 0; i < 7; ++i)
            dynamic_cast<Game1Object&>(
                *field.runner().createObjectFromRow({.x = 0, .y = -200, .kind = "coin"}))
                .onHit();
        // Tops the score up to exactly 600 whatever the bricks gave: with 40 points so far it adds
        // 560. Points may still come in before the balls sink, so the later check is for at least
        // 600.
        bar().addPoints(600 - bar().points());
        waitMs(9000);
        // Money and experience are read just before the balls sink, so the differences below come
        // from the end of the run alone.
        const auto money = data.userData.money;
        const auto exp = data.userData.exp;
        sinkEveryBall();
        waitMs(2500);
        // Seven collected coins and 20 for the challenge: 27 for an ordinary player, 54 for a VIP.
        const int paid = (7 + 20) * (vip ? 2 : 1);
        EXPECT_EQ(data.userData.money, money + paid);
        EXPECT_GE(bar().points(), 600);
        EXPECT_EQ(storedBest(), bar().points()) << "a record";

        // Adds up the amounts by action, so an event sent twice shows as 2 where 1 is expected. An
        // action that never came reads as 0, since looking it up in the map creates it.
        auto actions = [&missions] {
            std::map<std::string, int> seen;
            for (const auto& mission : missions)
                seen[mission.action] += mission.amount;
            return seen;
        }();
        EXPECT_EQ(actions["playminigame"], 1);
        EXPECT_EQ(actions["500pointsminigame"], 1);
        EXPECT_EQ(actions["challengeMinigame"], 1);
        EXPECT_EQ(actions["challengeMinigame1"], 1);
        EXPECT_EQ(actions["20coinsminigame"], 1);
        EXPECT_EQ(actions["50coinsminigame"], vip ? 1 : 0);
        EXPECT_EQ(actions["coinsMinigame1"], paid);

        // The second tap lands 50 ms after the first. The home button gets the same treatment, and
        // the money must still show a single payment afterwards.
        tapOn(overlay().ranking().nextButton());
        tapOn(overlay().ranking().nextButton());
        waitMs(2800);
        EXPECT_EQ(data.userData.exp, exp + 2);
        // Read while the end is up; the total below matches only if the visit's seconds stand
        // still from here until the scene is left.
        const int seconds = field.secondsPlaying;
        tapOn(overlay().homeButton());
        tapOn(overlay().homeButton());
        waitMs(2500);
        EXPECT_EQ(scenes().currentName(), "scripts.scenes.PlayScene");
        EXPECT_EQ(data.userData.money, money + paid) << "paid once";
        EXPECT_EQ(data.secondsPlayingMinigames, 55 + seconds);
        EXPECT_FALSE(data.isPlayingMinigame);
        EXPECT_EQ(dirty(), 1) << "a minute of minigames leaves the pet dirty";
        // Drops this pass's journey so that the VIP pass enters the game anew.
        journey.reset();
    }
}

// One long visit in which each part starts from the state the part before left. The reference to
// the field stays good throughout because the scene object is reused.
TEST_F(Game1Run, PauseTheAppComingBackRestartPlayAgainAndHome) {
    auto& field = enterGame();
    tapToPlay();
    // The app comes back: the run pauses, and the menu shows.
    runtime().events().send(kSystemEvent, SystemEvent{SystemEventType::ApplicationResume});
    EXPECT_TRUE(field.isGamePaused);
    EXPECT_TRUE(bar().pauseGroup().isVisible);
    const float ballAt = ball()->x;
    const int seconds = field.secondsPlaying;
    waitMs(2000);
    EXPECT_FLOAT_EQ(ball()->x, ballAt) << "the field holds still";
    EXPECT_EQ(field.secondsPlaying, seconds);
    // A second resume tells pausing apart from toggling: a toggle would set the run going again
    // here.
    runtime().events().send(kSystemEvent, SystemEvent{SystemEventType::ApplicationResume});
    EXPECT_TRUE(field.isGamePaused) << "already paused: nothing changes";
    tapOn(bar().playButton());
    waitMs(300);
    EXPECT_FALSE(field.isGamePaused);
    EXPECT_TRUE(field.gameLoopRunning());

    // Restart from the pause menu: a fresh ball and pet, and the tap-to-play screen again.
    bar().addCoins(4);
    // Four coins are in hand at this point, so the zero after the restart means they were dropped.
    tapOn(bar().pauseButton());
    tapOn(bar().restartButton());
    waitMs(2500);
    EXPECT_EQ(bar().coins(), 0) << "the replaced run pays nothing";
    EXPECT_EQ(field.ballCount(), 1);
    EXPECT_FLOAT_EQ(ball()->x, 0);
    EXPECT_FLOAT_EQ(field.floatGroup().y, 0);
    EXPECT_EQ(field.runner().objectGroup().numChildren(), 0);
    EXPECT_TRUE(bar().blackScreen().isVisible);
    tapToPlay();
    EXPECT_EQ(field.runner().levelCount, 1);

    // Play again after the end: the same, and the visit's seconds go on.
    waitMs(3000);
    for (const auto& handle : field.ballGroup().snapshot())
        if (auto* sinking = dynamic_cast<Game1Ball*>(handle.get()))
            sinking->setPosition(-170, sinking->y);
    waitMs(5000);
    ASSERT_TRUE(endShown());
    // Clouds and seconds are noted before playing again: the clouds must move, while the seconds
    // must carry on rather than start from zero.
    const float clouds = field.backdrop().clouds().y;
    const int before = field.secondsPlaying;
    tapOn(overlay().ranking().nextButton());
    waitMs(1000);
    tapOn(overlay().playAgainButton());
    waitMs(3000);
    EXPECT_FALSE(endShown());
    EXPECT_EQ(&game(), &field);
    EXPECT_EQ(field.ballCount(), 1);
    EXPECT_NE(field.backdrop().clouds().y, clouds) << "the backdrop is shuffled for the next run";
    EXPECT_NE(field.floatGroup().numChildren(), 0);
    tapToPlay();
    // The seconds are whole numbers, so the wait is a little over one second to let at least one
    // be counted.
    waitMs(1100);
    EXPECT_GT(field.secondsPlaying, before);

    // Home from the pause menu: nothing paid, no seconds counted.
    auto& data = all().get<GlobalData>();
    const auto money = data.userData.money;
    const int counted = data.secondsPlayingMinigames;
    tapOn(bar().pauseButton());
    tapOn(bar().homeButton());
    waitMs(2500);
    EXPECT_EQ(scenes().currentName(), "scripts.scenes.PlayScene");
    EXPECT_EQ(data.userData.money, money);
    EXPECT_EQ(data.secondsPlayingMinigames, counted);
    EXPECT_FALSE(data.isPlayingMinigame);
    EXPECT_EQ(runtime().scenes().stage().x, 0);

    // A second visit builds the field afresh and never opens on the level the last one ended on.
    const int lastLevel = field.runner().lastLevel;
    // The last level was copied out beforehand because this call returns the same scene object,
    // whose runner would no longer give the old value.
    auto& again = enterFromHome();
    EXPECT_EQ(&again, &field) << "the scene is the same, its field new";
    EXPECT_EQ(again.ballCount(), 1);
    EXPECT_EQ(again.secondsPlaying, 0);
    tapToPlay();
    EXPECT_NE(again.runner().lastLevel, lastLevel);
    // Pieces move between the two groups during play, so only their sum is fixed: 138 pooled
    // pieces and the marker, 139. Pools built a second time on top of the old ones would push it
    // higher.
    EXPECT_EQ(again.runner().objectGroup().numChildren() + again.runner().bufferGroup().numChildren(),
              138 + 1)
        << "every pool and the level marker, once";
}

// The player connects from the end of a run with an account that already has an older pet on the server,
// and leaves the conflict window: the end gets its buttons back and the conflict is forgotten.
TEST_F(Game1Run, LeavingAnAccountConflictGivesTheEndItsButtonsBack) {
    enterGame();
    auto& requests = all().get<ServerManager>().requests();
    engine::Owner asking(runtime());
    std::string olderPet;
    // The reply arrives later and fills in the id of the older pet, hence the wait and the check
    // before the id is used.
    requests.send(asking, requests.createUser(12200, "Old", 5), [&olderPet](const engine::HttpReply& reply) {
        olderPet = nlohmann::json::parse(reply.body)["zibuUserID"].get<std::string>();
    });
    waitMs(200);
    ASSERT_FALSE(olderPet.empty());
    // Ties the older pet to the account that the player will log in with. Without this the login
    // would meet no other pet and raise no conflict.
    requests.send(asking,
                  requests.syncProfile({.zibuUserID = olderPet,
                                        .lastVersion = 12200,
                                        .zibuName = "Old",
                                        .facebookID = standins::accountIdFor("player"),
                                        .facebookName = "player",
                                        .minigames = "[]",
                                        .equiped = "[]",
                                        .expLevel = 3}),
                  [](const engine::HttpReply&) {});
    waitMs(200);
    // A plain window takes the place of the usual one, as the test needs only a popup that can
    // open and end.
    all().get<PopupTable>().setConstructor(popups::accountConflict, [this](const AccountConflictRecord&) {
        return std::make_unique<GenericWindow>(runtime(), all().get<GUIKit>().sheets(), nullptr, 100.f,
                                               WindowColor::Blue);
    });

    tapToPlay();
    for (const auto& handle : game().ballGroup().snapshot())
        if (auto* sinking = dynamic_cast<Game1Ball*>(handle.get()))
            sinking->setPosition(-170, sinking->y);
    waitMs(5000);
    ASSERT_TRUE(endShown());
    auto& ranking = overlay().ranking();
    // In this state the button logs in, which is what leads to the conflict.
    ASSERT_EQ(ranking.state(), RankingWindow::State::connect);
    tapOn(ranking.button());
    waitMs(4000);
    auto& facebook = all().get<FacebookDelegate>();
    ASSERT_TRUE(facebook.hasAccountConflict);
    auto& windows = all().get<PopupManager>();
    ASSERT_NE(windows.actualPopup(), nullptr) << "the conflict window is up";
    EXPECT_FALSE(ranking.button().isVisible);
    EXPECT_FALSE(ranking.nextButton().isVisible) << "no way on while the conflict is open";

    // Ends the window directly instead of through one of its buttons.
    windows.actualPopup()->popupEnded();
    waitMs(600);
    EXPECT_EQ(windows.actualPopup(), nullptr);
    EXPECT_FALSE(facebook.hasAccountConflict);
    EXPECT_FALSE(facebook.tempFacebookID);
    EXPECT_TRUE(ranking.button().isVisible);
    EXPECT_TRUE(ranking.nextButton().isVisible);
    EXPECT_EQ(ranking.state(), RankingWindow::State::connect);
    EXPECT_FALSE(facebook.isLoggedInFacebook) << "the next tap logs in again rather than sharing";

    // The way on works again, and a second try raises the conflict window once more.
    tapOn(ranking.button());
    // Leaving the window changed nothing on the server: the account still belongs to the older
    // pet, so the same login meets the same conflict.
    waitMs(4000);
    EXPECT_TRUE(facebook.hasAccountConflict);
    EXPECT_NE(windows.actualPopup(), nullptr);
}

} // namespace
} // namespace game::testing
