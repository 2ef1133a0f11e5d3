// The account windows one at a time: the friends scene's gate and its talking pet, moving the pet while
// offline, and how the older pet of a conflict is described.
#include "../mailbox/TwoGames.h"
#include "game/social/accounts/AccountConflictPopups.h"
#include "game/social/accounts/AccountLinkPopups.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game::testing::twogames {
namespace {

// Each account window is opened by itself and checked for what it shows, what lies beneath it and
// what is left once it closes. gate() casts the top window, so it gives null whenever something
// else, such as an error, lies over the gate; the tests assert it again after each such change.
// The last test needs no game at all, as it calls plain functions with numbers.
struct AccountWindows : TwoGamesTest {
    RequireFacebookPopup* gate(Player& player) {
        return dynamic_cast<RequireFacebookPopup*>(player.topWindow());
    }
};

TEST_F(AccountWindows, TheGatesPetTalksFromAnotherSpotEachTimeAndAFailedConnectLeavesItReady) {
    Player& ana = newPlayer("Ana", "Kiki");
    openPopup(ana.get<GameHooks>(), popups::requireFacebook);
    wait(500ms);
    ASSERT_NE(gate(ana), nullptr);
    std::vector<int> spots;
    // 120 looks at 50 ms each make the six seconds. A number is stored only when it differs from
    // the last one, so each entry stands for a new bubble.
    for (int i = 0; i < 120; ++i) {
        wait(50ms);
        if (spots.empty() || spots.back() != gate(ana)->lastTalkingBubbleNum)
            spots.push_back(gate(ana)->lastTalkingBubbleNum);
    }
    // Six seconds hold between six and fifteen bubbles, none on the spot of the one before.
    EXPECT_GE(spots.size(), 6u);
    // One more than fifteen leaves room for the bubble already out when the looking starts.
    EXPECT_LE(spots.size(), 16u);
    for (const int spot : spots) {
        EXPECT_GE(spot, 1);
        EXPECT_LE(spot, 4);
    }

    // The fault is good for two logins and then runs out, so nothing has to be cleared before the
    // connect that succeeds.
    ana.social.setFault(standins::LocalSocialNetwork::kLogin, {.fail = true, .times = 2});
    tapText(ana, "Connect");
    EXPECT_FALSE(gate(ana)->showTalkingBubbleTimer.active()) << "the pet is quiet while the login runs";
    ASSERT_TRUE(waitUntil(
        ana, [&] { return ana.popups().back() == "genericError"; }, 40s));
    wait(600ms);
    ana.topWindow()->popupEnded();
    wait(800ms);
    ASSERT_NE(gate(ana), nullptr);
    EXPECT_TRUE(gate(ana)->showTalkingBubbleTimer.active());
    EXPECT_TRUE(ana.shows("Connect"));
    EXPECT_FALSE(gate(ana)->loading.isVisible);

    // A connect that goes through closes the gate alone.
    tapText(ana, "Connect");
    ASSERT_TRUE(waitUntil(
        ana, [&] { return ana.popups().empty(); }, 20s));
    EXPECT_EQ(ana.scene(), "scripts.scenes.PlayScene");
    EXPECT_TRUE(ana.data().userData.facebookID);
}

TEST_F(AccountWindows, MovingThePetOfflineOnlySaysThereIsNoConnection) {
    Player& ana = newPlayer("Ana", "Kiki");
    connect(ana);
    openPopup(ana.get<GameHooks>(), popups::showTopBarOptions);
    wait(600ms);
    tapText(ana, "Move my Zibu");
    wait(600ms);
    // Cut only after the confirmation is open, so the missing connection is met at the tap on
    // "Move".
    ana.http.setOnline(false);
    tapText(ana, "Move");
    wait(800ms);
    // The list runs from the bottom window to the top one. Nothing was closed, so the player can
    // go online and try again.
    EXPECT_EQ(ana.popups(),
              (std::vector<std::string>{"showTopBarOptions", "logoutForTransfer", "noInternet"}));
    ana.topWindow()->popupEnded();
    wait(800ms);
    EXPECT_EQ(ana.popups(), (std::vector<std::string>{"showTopBarOptions", "logoutForTransfer"}));
    tapText(ana, "Stay");
    wait(800ms);
    EXPECT_EQ(ana.popups(), std::vector<std::string>{"showTopBarOptions"});
}

TEST(AccountConflictLooks, TheOlderPetsStageAndAge) {
    // Pairs on both sides of each border: 4 and 5 part baby from toddler, 9 and 10 part toddler
    // from kid.
    const std::vector<std::pair<int, Stage>> stages{{0, Stage::Baby},    {4, Stage::Baby},
                                                    {5, Stage::Toddler}, {9, Stage::Toddler},
                                                    {10, Stage::Kid},    {50, Stage::Kid}};
    for (const auto& [level, stage] : stages)
        EXPECT_EQ(social::stageOfLevel(level), stage) << level;
    const std::int64_t now = 1'700'000'000;
    // Only full days count: 86399 seconds is one short of a day and gives 0, and 86400 gives 1.
    EXPECT_EQ(AccountConflictPopup::ageInDays(now, now - 86399), 0);
    EXPECT_EQ(AccountConflictPopup::ageInDays(now, now - 86400), 1);
    EXPECT_EQ(AccountConflictPopup::ageInDays(now, now + 500), 0) << "a creation ahead of the clock";
}

} // namespace
} // namespace game::testing::twogames
