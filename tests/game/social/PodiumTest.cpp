// Two players on one server meet again at the end of a minigame run: each one's best of that game stands
// on the other's podium, beside their own.
#include "SocialGames.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/end/RankingWindow.h"

namespace game::testing {
namespace {

class PodiumTest : public SocialGamesTest {
protected:
    /// A linked player at the home whose best run of the float game is `best`.
    SocialPlayer& playerWithBest(const std::string& account, const std::string& petName, std::int64_t best) {
        const auto dir = folder / account;
        {
            SocialPlayer first(dir, account, clock, *server);
            auto& database = first.classes().get<DatabaseManager>();
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            database.updateValues({.table = "user",
                                   .columns = {"zibuName", "facebookID", "facebookName"},
                                   .values = {petName, standins::accountIdFor(account), account}});
            database.updateValues({.table = "minigames", .columns = {"minigame1"}, .values = {best}});
            database.updateValues({.table = "stats", .columns = {"energy"}, .values = {100}});
        }
        auto& player = players.emplace_back(dir, account, clock, *server);
        player.wait(3000);
        return player;
    }
};

TEST_F(PodiumTest, EachPlayersBestStandsOnTheOthersPodium) {
    // Alice's start-up chain runs to its end: her profile, with her best score, reaches the server. Then
    // Bob's finds her among his friends.
    auto& alice = playerWithBest("alice", "Lulu", 120);
    together(30000);
    ASSERT_TRUE(alice.server().isEverythingLoaded);
    auto& bob = playerWithBest("bob", "Bolo", 30);
    together(30000);
    ASSERT_TRUE(bob.server().isEverythingLoaded);

    // Bob plays the float game from the chooser and lets the ball sink.
    bob.play("tap 160 440\nwait 2500\ndrag 260 220 60 220 300\nwait 800\ntap 160 220\nwait 3000\n"
             "tap 160 240\nwait 1500\ntap 160 240\nwait 40000");
    auto* overlay = dynamic_cast<EndMiniGameOverlay*>(bob.game().runtime().scenes().overlay());
    ASSERT_NE(overlay, nullptr) << "the run ended";
    EXPECT_EQ(overlay->ranking().state(), RankingWindow::State::podium);
    EXPECT_EQ(overlay->ranking().podiumSize(), 2) << "Alice's best beside Bob's own";
    const auto entries = bob.server().FriendsDelegate->getHighScoresForMinigame(1, 30);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().score, 120) << "the best stands first";
    EXPECT_EQ(entries.front().facebookID, standins::accountIdFor("alice"));

    // Alice, at her next start, finds Bob and his best.
    players.pop_front();
    auto& again = players.emplace_back(folder / "alice", "alice", clock, *server);
    together(30000);
    ASSERT_TRUE(again.server().isEverythingLoaded);
    const auto hers = again.server().FriendsDelegate->getHighScoresForMinigame(1, 120);
    ASSERT_EQ(hers.size(), 2u);
    EXPECT_EQ(hers.back().facebookID, standins::accountIdFor("bob"));
    EXPECT_GE(hers.back().score, 30);
}

} // namespace
} // namespace game::testing
