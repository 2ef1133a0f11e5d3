// A whole game: from the home's minigame pad into the column puzzle, a run played by real touches until the
// board is full, and the end of the run paying its coins, its challenge and its record.
#include "Game4Bot.h"
#include "game/data/DatabaseManager.h"
#include "game/home/HomeJourney.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/end/RankingWindow.h"
#include "game/minigames/game4/Game4Scene.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"

namespace game::testing {
namespace {

using game4::Game4Scene;

// Drives the game through touch scripts and reads its state directly to decide the next touch and
// check the outcome. The accessors look things up through `journey` on each call, so startHome()
// must have filled it first, and game() throws if another scene is current.
class Game4JourneyTest : public HomeTest {
protected:
    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    ClassManager& classes() { return journey->game().classes(); }
    GlobalData& data() { return classes().get<GlobalData>(); }
    Game4Scene& game() { return dynamic_cast<Game4Scene&>(*scenes().current()); }
    void play(const std::string& script) { journey->play(script); }

    /// The finger walks the pet to `column` under the board, a column per half column dragged.
    void walkTo(int column) {
        // Without a drag, the press and release below would amount to a tap, which acts on the
        // column instead of walking.
        if (game().rules().actualColumn() == column)
            return;
        float x = 160;
        std::string script = fmt::format("press {} 400\nwait 20\n", x);
        // From column 4 to 6 the finger goes from 160 to 206 and then 252, one move per column,
        // with a short wait after each.
        for (int at = game().rules().actualColumn(); at != column; at += column > at ? 1 : -1) {
            x += column > at ? 46.f : -46.f;
            script += fmt::format("move {} 400\nwait 20\n", x);
        }
        play(script + "release\nwait 20");
    }

    std::unique_ptr<journeys::Journey> journey;
};

TEST_F(Game4JourneyTest, ARunPlayedByTouchEndsOnTheOverlayThatPaysIt) {
    journey = startHome();
    data().userStats[Need::Energy] = 90;
    // Read before the run, so the check at the end covers all that was paid in between.
    const auto money = data().userData.money;
    play("wait 1000\ntap 160 440\nwait 1500\ntap 160 220\nwait 3500");
    ASSERT_EQ(scenes().currentName(), Game4Scene::kName);
    EXPECT_EQ(data().gameRotation, 0);
    play("tap 160 240\nwait 800");
    ASSERT_TRUE(game().runStarted());

    auto& bar = classes().get<MiniGameTopBarClass>();
    // Kept across loop turns: it is made while the hand is empty and its `from` is used to take a
    // piece; once a piece is held, the same plan's `to` says where it goes.
    Move plan;
    for (int step = 0; step < 4000 && !game().gameOver; ++step) {
        // After 120 seconds the bot only waits, so the board fills up and ends the run. The limit
        // of 4000 steps keeps a run that never ends from hanging the test.
        if (game().isProcessing() || game().secondsPlaying > 120) {
            play("wait 100");
            continue;
        }
        const auto& rules = game().rules();
        if (rules.held() < 0)
            plan = bestMove(rules.board());
        const int column = rules.held() < 0 ? plan.from : plan.to;
        // Columns count from 1, so 0 is the untouched default of a Move: bestMove found nothing to
        // take.
        if (column == 0) {
            play("wait 100");
            continue;
        }
        walkTo(column);
        play("tap 100 400\nwait 30");
    }
    ASSERT_TRUE(game().gameOver);
    EXPECT_GT(game().secondsPlaying, 120) << "the bot kept the board going";
    // Taken before the overlay and the replay, since a new run sets the bar's points back to 0.
    const int coins = bar.coins();
    const int points = bar.points();
    const int reward = bar.getChallengeReward();
    EXPECT_GT(points, 0);

    play("wait 3200");
    ASSERT_EQ(scenes().overlayName(), EndMiniGameOverlay::kName);
    auto& overlay = dynamic_cast<EndMiniGameOverlay&>(*scenes().overlay());
    play("wait 2500");
    EXPECT_EQ(data().userData.money, money + coins + reward);
    const auto best = classes().get<DatabaseManager>().getValues({.table = "minigames"}).front()["minigame4"];
    // A missing record reads as 0 and fails, because points was checked to be above 0.
    EXPECT_EQ(best.integer().value_or(0), points);

    // Play again: a new board, a new pet under column 4 and the plain aim.
    const auto next = overlay.ranking().nextButton().parent()->toStage(
        {overlay.ranking().nextButton().x, overlay.ranking().nextButton().y});
    // A button's position is relative to its parent, while the script taps in stage coordinates,
    // hence the conversion.
    play(fmt::format("tap {} {}\nwait 3000", next.x, next.y));
    const auto again = overlay.playAgainButton().parent()->toStage(
        {overlay.playAgainButton().x, overlay.playAgainButton().y});
    play(fmt::format("tap {} {}\nwait 4000", again.x, again.y));
    ASSERT_EQ(scenes().currentName(), Game4Scene::kName);
    EXPECT_EQ(scenes().overlay(), nullptr);
    // The new board stays empty until the tap that starts the run; after it, 21 pieces are in
    // their cells.
    EXPECT_EQ(game().boardGroup().numChildren(), 0);
    EXPECT_EQ(game().rules().actualColumn(), 4);
    EXPECT_FALSE(game().decor().arrowLaser().isVisible);
    EXPECT_EQ(bar.points(), 0);
    play("wait 1500\ntap 160 240\nwait 800");
    EXPECT_FALSE(game().gameOver);
    EXPECT_EQ(game().rules().board().inCells().size(), 21u);
}

} // namespace
} // namespace game::testing
