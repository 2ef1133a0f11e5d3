/*
 * Checks what a social-network login does to the player's data, coins and save, for a first link,
 * an account that already has a pet, a wrong account and logins that fail or never answer. Players
 * share one simulated world with its server, clock and request log, so who links first decides
 * what the next login finds. Each test starts a login or a share, lets simulated time pass and
 * then compares the callback counts with the data in memory and in the save.
 */
#include "SocialFixture.h"

namespace game::testing {
namespace {

using standins::LocalSocialNetwork;
using standins::ServerFault;
using standins::SocialFault;

int countOf(const std::vector<std::string>& list, std::string_view item) {
    return int(std::count(list.begin(), list.end(), item));
}

TEST_F(SocialTest, AFirstLinkPaysOnceStoresTheIdentityAndThenLoadsTheFriends) {
    // Linked before Ana logs in, so that her friends list has someone to find.
    auto bruno = linkedPlayer("Bruno");
    auto ana = player("Ana");
    ana->registerPet();
    // The server's answer comes twice: the coins still come once.
    world.http.setFault(path("check_if_fb_exists"), {.copies = 2});
    ana->login();
    wait(2s);

    EXPECT_EQ(ana->loggedIn, 1);
    // 500 to start with and 200 for the link. Paying for both copies of the answer would give 900.
    EXPECT_EQ(ana->data.userData.money, 700);
    EXPECT_EQ(ana->storedUser().money, 700);
    EXPECT_EQ(ana->storedUser().facebookID, ana->network.account().id);
    EXPECT_EQ(ana->storedUser().facebookName, "Ana");
    EXPECT_EQ(countOf(ana->analytics, "NewFacebookUser"), 1);
    ASSERT_EQ(ana->facebook->friendsInFacebookList.size(), 1u);
    EXPECT_EQ(ana->facebook->friendsInFacebookList[0].facebookID, bruno->network.account().id);
    EXPECT_EQ(ana->storedUser().facebookNumFriends, 1);

    // Linked already: a later login checks nothing and pays nothing.
    const int checks = countOf(world.http.requestLog(), path("check_if_fb_exists"));
    auto again = player("Ana", "another device");
    again->registerPet();
    // Setting the id by hand makes this player already linked to the account that is about to log
    // in, so the login succeeds without a check_if_fb_exists request and the coins stay at 500.
    again->data.userData.facebookID = ana->network.account().id;
    again->login();
    wait(2s);
    EXPECT_EQ(again->loggedIn, 1);
    EXPECT_EQ(again->data.userData.money, 500);
    EXPECT_EQ(countOf(world.http.requestLog(), path("check_if_fb_exists")), checks);
}

TEST_F(SocialTest, AnAccountWithAnOlderPetRaisesOneConflictAndStoresNothing) {
    auto first = linkedPlayer("Ana");
    auto second = player("Ana", "another device");
    second->registerPet();
    second->login();
    wait(2s);
    // A second login while the conflict is still undecided must not add another record.
    second->login();
    wait(2s);

    ASSERT_EQ(second->conflicts.size(), 1u);
    const AccountConflictRecord& record = second->conflicts[0];
    EXPECT_EQ(record.oldZibuID, *first->data.userData.zibuUserID);
    EXPECT_EQ(record.oldZibuName, "Kiki");
    EXPECT_EQ(record.oldExpLevel, 7);
    EXPECT_EQ(record.oldEquipArray[EquipSlot::Hat], 31);
    // The account's id is kept aside here only; the save keeps no facebookID until the conflict is
    // settled.
    EXPECT_EQ(second->facebook->tempFacebookID, second->network.account().id);
    EXPECT_FALSE(second->facebook->saveFacebookUser);
    EXPECT_FALSE(second->storedUser().facebookID);
    EXPECT_EQ(second->data.userData.money, 500);
    EXPECT_EQ(second->loggedIn + second->failed, 0) << "the login waits for the player's choice";
}

TEST_F(SocialTest, AnotherAccountThanTheLinkedOneIsAFailedLogin) {
    auto ana = player("Ana");
    ana->registerPet();
    // An id other than the one the network will report for Ana. The login has to fail and leave
    // this link as it was.
    ana->data.userData.facebookID = "100000000000999";
    ana->login();
    wait(2s);
    EXPECT_EQ(ana->failed, 1);
    EXPECT_EQ(ana->loggedIn, 0);
    EXPECT_FALSE(ana->facebook->isLoggedInFacebook);
    EXPECT_EQ(ana->data.userData.facebookID, "100000000000999");
    EXPECT_FALSE(ana->network.loggedIn()) << "the wrong account is logged out";
}

TEST_F(SocialTest, EveryLoginEndsInSuccessOrFailureWithinTheDeadline) {
    const std::vector<std::pair<std::string, SocialFault>> outcomes = {
        {"cancelled", {.phase = "loginCancelled"}}, {"failed", {.fail = true}},
        {"logged out", {.phase = "logout"}},        {"no answer", {.silent = true}},
        {"nonsense", {.phase = "thinking"}},
    };
    for (const auto& [name, fault] : outcomes) {
        // The outcome's name in the player's name keeps the accounts of the rounds apart.
        auto ana = player("Ana" + name);
        ana->registerPet();
        ana->network.setFault(LocalSocialNetwork::kLogin, fault);
        ana->login();
        ana->facebook->init(); // the start-up chain's ticks neither restart it nor drop its callbacks
        wait(50ms);
        ana->facebook->init();
        // One login and two init calls have run by now; a third network login would mean that each
        // of them had started its own.
        EXPECT_LE(countOf(ana->network.callLog(), LocalSocialNetwork::kLogin), 2) << name;
        // The silent outcome has no answer to end it, so only the deadline can. The extra second
        // takes the wait safely past it, and a count of exactly one shows that no outcome is
        // reported twice.
        wait(FacebookDelegate::kStepDeadline + 1s);
        EXPECT_EQ(ana->failed, 1) << name;
        EXPECT_EQ(ana->loggedIn, 0) << name;
        EXPECT_FALSE(ana->facebook->loginOpen()) << name;
    }
}

TEST_F(SocialTest, SharingGoesToTheNetworkAndLeavesTheIdentityAlone) {
    auto ana = linkedPlayer("Ana");
    // The folder has to exist first, because an ofstream creates the file but not its directory.
    // The stream is a temporary that closes within its own statement, so the picture is fully
    // written before postPhoto runs.
    fs::create_directories(world.files.temporary());
    { std::ofstream(world.files.temporary() / "fbpost.jpg") << "jpeg"; }
    ana->facebook->postPhoto();
    ana->facebook->showInviteFriendsPopUp();
    ana->facebook->sendHighScore(120, 2);
    wait(1s);
    const auto posts = ana->posts.posts(ana->network.account().id);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].kind, "photo");
    EXPECT_EQ(json::parse(posts[1].details)["filters"], "app_non_users");
    const json feed = json::parse(posts[2].details);
    // The second argument of sendHighScore, 2, picks the picture, and the first, 120, is the score
    // quoted in the description.
    EXPECT_EQ(feed["picture"], std::string(kSocialServer) + "/zibu/social/game_fb_2.jpg");
    EXPECT_NE(feed["description"].get<std::string>().find("(120 pts.)"), std::string::npos);
    EXPECT_EQ(ana->data.userData.facebookID, ana->network.account().id);
}

} // namespace
} // namespace game::testing
