#include "SocialFixture.h"

#include <fmt/format.h>

namespace game::testing {
namespace {

using standins::LocalSocialNetwork;

int countOf(const std::vector<std::string>& list, std::string_view item) {
    return int(std::count(list.begin(), list.end(), item));
}

/// A friend record as the server sends it.
json record(const std::string& pet, const std::string& account, bool linked) {
    return {{"friendZibuUserID", pet}, {"friendFacebookID", account},
            {"friendZibuName", pet},   {"friendName", account},
            {"friendNumFriends", "3"}, {"equiped", R"([{"hat":"12","ear":"x"}])"},
            {"isLinked", linked},      {"creation_date", 5},
            {"exp_level", 900},        {"minigames", R"([{"minigame3":"40"}])"}};
}

/// `count` friends as the server sends them: pets P0, P1… of the accounts f0, f1…, none linked.
json manyRecords(int count) {
    json records = json::array();
    for (int i = 0; i < count; ++i)
        records.push_back(record(fmt::format("P{}", i), fmt::format("f{}", i), false));
    return records;
}

/// How many friends the save has noted.
std::size_t notedFriends(const sql::Connection& progress) {
    return std::size_t(*progress.queryFirst("SELECT count(*) FROM friends")->at(0).integer());
}

std::vector<std::string> petsOf(const std::vector<FriendRef>& friends) {
    std::vector<std::string> pets;
    for (const auto& each : friends)
        pets.push_back(each->zibuUserID);
    return pets;
}

TEST_F(SocialTest, TwoAccountsOnOneServerAreFriendsWithTheirProfilesAndPictures) {
    auto ana = linkedPlayer("Ana");
    auto bruno = linkedPlayer("Bruno");
    bruno->friends->init();
    wait(3s);

    ASSERT_TRUE(bruno->friends->finishedFriendList);
    ASSERT_EQ(bruno->friends->friendsList.size(), 1u);
    const FriendInfo& friendAna = *bruno->friends->friendsList[0];
    EXPECT_EQ(friendAna.zibuUserID, *ana->data.userData.zibuUserID);
    EXPECT_EQ(friendAna.facebookName, "Ana");
    EXPECT_EQ(friendAna.expLevel, 7);
    EXPECT_EQ(friendAna.bestScores, (std::array<std::int64_t, 4>{70, 12, 0, 0}));
    EXPECT_EQ(friendAna.equiped[EquipSlot::Hat], 31);
    const auto row = bruno->database->getFirst({.table = "friends"});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["expLevel"].integer(), 0) << "a first-seen friend's row starts at level 0";

    // Both pictures, each once, drawn at the network's size.
    EXPECT_EQ(countOf(bruno->network.callLog(), LocalSocialNetwork::kPicture), 2);
    EXPECT_TRUE(bruno->friends->checkIfImageDownloaded(ana->network.account().id));
    EXPECT_TRUE(bruno->friends->checkIfImageDownloaded(bruno->network.account().id));
    EXPECT_EQ(bruno->friends->getFriendPicture(ana->network.account().id),
              world.files.documents() / (ana->network.account().id + ".png"));

    const auto top = bruno->friends->getHighScoresForMinigame(1, 50);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].facebookID, ana->network.account().id);
    EXPECT_EQ(top[1].score, 50);
}

TEST_F(SocialTest, TheFriendsListIsSortedByLinkStateAndBadRecordsAreSkippedOrMended) {
    auto bruno = linkedPlayer("Bruno");
    const std::int64_t now = bruno->clock.getActualTime();
    // Local notes: C is a favourite greeted 21599 s ago, B a favourite though linked, A greeted 21600 s ago.
    auto note = [&](const std::string& pet, int favourite, std::int64_t contact) {
        bruno->database->insertValues(
            {.table = "friends",
             .values = {pet, pet, "f" + pet, "", 0, 0, contact, now, 0, favourite, "", ""}});
    };
    note("C", 1, now - 21599);
    note("B", 1, 0);
    note("A", 0, now - 21600);
    json records =
        json::array({record("A", "fA", false), record("B", "fB", true), record("C", "fC", false),
                     record("D", "fD", true), record("E", "fE", false), record("../up", "x", false),
                     record("F", "../../etc/passwd", false), record("A", "fA", false), 17});
    world.http.setFault(path("get_social_profile"), {.copies = 2, .body = records.dump()});
    bruno->friends->init();
    wait(200ms);
    for (const auto& each : bruno->friends->friendsList)
        if (each->zibuUserID == "E")
            each->isWaitingLinkAnswer = true; // as a link request in the mailbox does
    wait(2s);

    const auto& friends = bruno->friends->friendsList;
    EXPECT_EQ(petsOf(friends), (std::vector<std::string>{"D", "B", "E", "C", "A", "F"}));
    const auto find = [&](const std::string& pet) {
        return *std::find_if(friends.begin(), friends.end(),
                             [&](const FriendRef& each) { return each->zibuUserID == pet; });
    };
    EXPECT_FALSE(find("B")->isFavorite);
    EXPECT_TRUE(find("C")->isRecentlyContacted);
    EXPECT_FALSE(find("A")->isRecentlyContacted);
    EXPECT_EQ(find("A")->expLevel, 0) << "900 is no level";
    EXPECT_EQ(find("A")->facebookNumFriends, 3);
    EXPECT_EQ(find("A")->equiped[EquipSlot::Hat], 12);
    EXPECT_FALSE(find("A")->equiped[EquipSlot::Ear]);
    EXPECT_EQ(find("A")->bestScores[2], 40);
    // An id that could not name a file gets no download and shows the default avatar.
    EXPECT_EQ(bruno->friends->getFriendPicture("../../etc/passwd"),
              world.files.resources() / FriendsDelegate::kDefaultAvatar);
    EXPECT_FALSE(fs::exists(world.files.documents() / "../../etc/passwd.png"));
    // D, E and the player's own: the noted friends' pictures are less than a day old.
    EXPECT_EQ(countOf(bruno->network.callLog(), LocalSocialNetwork::kPicture), 3);
}

TEST_F(SocialTest, ManyFriendsNotesAreWrittenASliceAStepWithAFewStatementsAndFoundByTheirIds) {
    auto bruno = linkedPlayer("Bruno");
    constexpr int kFriends = 600;
    json records = manyRecords(kFriends);
    const sql::Connection& progress = *bruno->database->progress();
    const auto notes = [&] { return notedFriends(progress); };
    const auto arrive = [&] {
        world.http.setFault(path("get_social_profile"), {.copies = 1, .body = records.dump()});
        bruno->friends->stop();
        const auto before = progress.statementsCompiled();
        bruno->friends->init();
        wait(2s);
        EXPECT_EQ(bruno->friends->friendsList.size(), std::size_t(kFriends));
        return progress.statementsCompiled() - before;
    };
    // The first arrival notes every friend, a slice a step, so that no frame carries them all, each with
    // a look for its note and a write: nothing that reads the table's layout again a friend.
    world.http.setFault(path("get_social_profile"), {.copies = 1, .body = records.dump()});
    const auto runBefore = progress.statementsRun();
    bruno->friends->init();
    std::size_t most = 0;
    int steps = 0;
    for (std::size_t noted = notes(); noted < std::size_t(kFriends) && steps < 600; ++steps) {
        wait(engine::kStep);
        most = std::max(most, notes() - noted);
        noted = notes();
        EXPECT_EQ(bruno->friends->friendsList.empty(), noted < std::size_t(kFriends))
            << "the list comes whole";
    }
    EXPECT_EQ(notes(), std::size_t(kFriends));
    EXPECT_LE(progress.statementsRun() - runBefore, 2 * kFriends + 100);
    EXPECT_LE(most, FriendsDelegate::kMostMergedAStep);
    EXPECT_LT(most, std::size_t(kFriends) / 2);
    // An arrival after the first brings each note up to date, neither compiling its statements once a friend.
    EXPECT_LT(arrive(), 20);
    records[7]["friendName"] = "Seven";
    EXPECT_LT(arrive(), 20);
    const auto seven = bruno->database->getFirst(
        {.table = "friends", .conditionColumn = "zibuUserID", .conditionValue = "P7"});
    EXPECT_EQ((*seven)["facebookName"], sql::Value("Seven"));
    EXPECT_EQ(bruno->database->getValues({.table = "friends"}).size(), std::size_t(kFriends));
    // A note is found by the friend's social-network id without reading the whole table through.
    const auto plan =
        progress.query("EXPLAIN QUERY PLAN UPDATE friends SET lastContact = 1 WHERE facebookID = ?", {"f7"});
    ASSERT_FALSE(plan.empty());
    EXPECT_NE(plan.back()["detail"].text().value_or("").find("USING INDEX"), std::string::npos);
}

// The chain asks for the list on each of its ticks until it is made; the tick that makes it is the last,
// so a friend whose link request comes in afterwards keeps the place the screens show it in.
TEST_F(SocialTest, AListMadeOnTheChainsTickIsNotSortedAgain) {
    auto bruno = linkedPlayer("Bruno");
    world.http.setFault(path("get_social_profile"), {.body = manyRecords(3).dump()});
    bruno->friends->init();
    wait(500ms);
    ASSERT_FALSE(bruno->friends->finishedFriendList) << "merged, and made at the next tick";
    bruno->friends->init();
    ASSERT_TRUE(bruno->friends->finishedFriendList);
    bruno->friends->friendsList.back()->isWaitingLinkAnswer = true;
    wait(3s);
    EXPECT_EQ(petsOf(bruno->friends->friendsList), (std::vector<std::string>{"P0", "P1", "P2"}));
}

// On a device whose clock moves while a step works, a slice ends once a millisecond has gone by, however
// few friends it has merged; stopping in the middle of a merge drops it, and the next one starts afresh.
TEST_F(SocialTest, ASliceEndsAfterAMillisecondAndStopDropsAMergeHalfWay) {
    auto bruno = linkedPlayer("Bruno");
    constexpr int kFriends = 60;
    const json records = manyRecords(kFriends);
    const sql::Connection& progress = *bruno->database->progress();
    const auto notes = [&] { return notedFriends(progress); };
    world.http.setFault(path("get_social_profile"), {.body = records.dump()});
    world.clock.perReading = 0.0004;
    bruno->friends->init();
    std::size_t most = 0, noted = 0;
    for (int step = 0; step < 30 && noted < 20; ++step) {
        wait(engine::kStep);
        most = std::max(most, notes() - noted);
        noted = notes();
    }
    EXPECT_GE(noted, 20u);
    EXPECT_LE(most, 3u) << "a millisecond is three readings of the clock";
    EXPECT_TRUE(bruno->friends->friendsList.empty()) << "the list comes whole";

    bruno->friends->stop();
    wait(500ms);
    EXPECT_EQ(notes(), noted) << "nothing merged after stop";
    EXPECT_TRUE(bruno->friends->friendsList.empty());
    EXPECT_FALSE(bruno->friends->finishedFriendList);

    world.clock.perReading = 0;
    bruno->friends->init();
    wait(2s);
    EXPECT_EQ(notes(), std::size_t(kFriends));
    EXPECT_TRUE(bruno->friends->finishedFriendList);
    EXPECT_EQ(bruno->friends->friendsList.size(), std::size_t(kFriends));
}

TEST_F(SocialTest, AFriendsReplyAfterStopIsDroppedAndPollingGoesOnUntilOneComes) {
    auto ana = linkedPlayer("Ana");
    auto bruno = linkedPlayer("Bruno");
    world.http.setFault(path("get_social_profile"), {.fail = true, .times = 3});
    bruno->friends->init();
    wait(2500ms);
    EXPECT_EQ(countOf(world.http.requestLog(), path("get_social_profile")), 3) << "once a second";
    EXPECT_FALSE(bruno->friends->finishedFriendList);

    world.http.setFault(path("get_social_profile"), {.delayPolls = 30, .times = 1});
    wait(1s);
    bruno->friends->stop();
    wait(2s);
    EXPECT_TRUE(bruno->friends->friendsList.empty());
    EXPECT_FALSE(bruno->database->getFirst({.table = "friends"})) << "nothing written after stop";
}

TEST_F(SocialTest, MessagesTravelBetweenPlayersAndLeaveTheMailboxAtOnce) {
    auto ana = linkedPlayer("Ana");
    auto bruno = linkedPlayer("Bruno");
    int sent = 0;
    ana->messages->sendMessageToUser(MessageType::greeting, *bruno->data.userData.zibuUserID,
                                     [&] { ++sent; });
    wait(200ms);
    EXPECT_EQ(sent, 1);

    bruno->messages->init();
    bruno->messages->startUpdatingMessages();
    wait(200ms);
    ASSERT_EQ(bruno->messages->userMessages.size(), 1u);
    const UserMessage greeting = bruno->messages->userMessages[0];
    EXPECT_EQ(greeting.message, MessageType::greeting);
    EXPECT_EQ(greeting.sender_zibu_id, *ana->data.userData.zibuUserID);
    EXPECT_EQ(bruno->messages->getNumMessages(), 1);

    bruno->messages->stopUpdatingMessages();
    int deleted = 0;
    bruno->messages->deleteMessage(greeting, [&] { ++deleted; });
    EXPECT_EQ(bruno->messages->getNumMessages(), 0) << "before the server answers";
    wait(200ms);
    EXPECT_EQ(deleted, 1);
    bruno->messages->startUpdatingMessages();
    wait(200ms);
    EXPECT_TRUE(bruno->messages->userMessages.empty());
}

TEST_F(SocialTest, ALinkRequestMarksTheFriendAndItsTimeOutReloadsTheRingsOnce) {
    auto ana = linkedPlayer("Ana");
    auto bruno = linkedPlayer("Bruno");
    world.server.handle(path("get_user_rings"), {});
    // Ana needs a ring to ask; the server's own file gives her one.
    ana->requests.send(*ana->owner, ana->requests.addRings(*ana->data.userData.zibuUserID),
                       [](const auto&) {});
    wait(200ms);
    ana->messages->sendMessageToUser(MessageType::askLink, *bruno->data.userData.zibuUserID);
    wait(200ms);

    bruno->friends->init();
    wait(3s);
    ASSERT_TRUE(bruno->friends->finishedFriendList);
    bruno->messages->startUpdatingMessages();
    wait(200ms);
    EXPECT_TRUE(bruno->friends->friendsList[0]->isWaitingLinkAnswer);
    EXPECT_TRUE(bruno->messages->isMessagesUpdatedAfterFriendsList);
    EXPECT_EQ(bruno->messages->pollInterval(), MessagesDelegate::kLaterInterval);

    world.clock.advance(73 * 3600);
    world.http.setFault(path("get_msgs"), {.copies = 2});
    ana->messages->startUpdatingMessages();
    wait(200ms);
    EXPECT_EQ(ana->ringReloads, 1);
    ASSERT_EQ(ana->messages->userMessages.size(), 1u);
    EXPECT_EQ(ana->messages->userMessages[0].message, MessageType::timeOutLink);
}

TEST_F(SocialTest, SendsAndDeletesShareOneBudgetOfFiveResendsAndEachEnds) {
    auto ana = linkedPlayer("Ana");
    world.http.setFault(path("send_msg"), {.body = R"({"msgresult":false})"});
    int failed = 0;
    ana->messages->sendMessageToUser(MessageType::gift, "somebody", {}, [&] { ++failed; });
    wait(3s);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(countOf(world.http.requestLog(), path("send_msg")), 6);

    // Both at once draw on the same five resends; the one that spends them fails and leaves the budget
    // full again for the other.
    world.http.setFault(path("send_msg"), {.fail = true});
    world.http.setFault(path("delete_msgs"), {.fail = true});
    int ended = 0;
    ana->messages->sendMessageToUser(
        MessageType::gift, "somebody", [&] { ended += 100; }, [&] { ++ended; });
    ana->messages->deleteMessage(
        {.id = "4"}, [&] { ended += 100; }, [&] { ++ended; });
    wait(5s);
    EXPECT_EQ(countOf(world.http.requestLog(), path("send_msg")) +
                  countOf(world.http.requestLog(), path("delete_msgs")),
              6 + 2 + 5 + 5);
    EXPECT_EQ(ended, 2);

    // A delete the server answers without confirming is not sent again and leaves the budget whole.
    world.http.setFault(path("delete_msgs"), {.body = R"({"queryState":false,"msgID":"6"})"});
    const auto deletesBefore = countOf(world.http.requestLog(), path("delete_msgs"));
    int refused = 0;
    ana->messages->deleteMessage(
        {.id = "6"}, [&] { refused += 100; }, [&] { ++refused; });
    wait(3s);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(countOf(world.http.requestLog(), path("delete_msgs")), deletesBefore + 1);

    // A delete whose reply never comes fails within the deadline.
    world.http.setFault(path("delete_msgs"), {.loseReply = true});
    int lost = 0;
    ana->messages->deleteMessage({.id = "5"}, {}, [&] { ++lost; });
    wait(MessagesDelegate::kAnswerDeadline + 1s);
    EXPECT_EQ(lost, 1);
}

} // namespace
} // namespace game::testing
