// Every bad reply in one place. One table of bad replies (empty, an error page, nonsense, wrong types, huge,
// late, repeated, lost, failed) is met by every request the game sends to its server, to the social
// network's directory there and to the social network itself: each case is a request, a bad reply, and
// what must or must not change. After it, the replies that are well-formed but say the wrong thing.
#include "../store/StoreFixture.h"
#include "social/SocialFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct BadReply {
    const char* label;
    standins::ServerFault fault;
};

const std::string kHuge = "{\"numRings\":\"" + std::string(1 << 20, '9') + "\"}";

const std::vector<BadReply> kBadReplies{
    {"empty", {.body = ""}},
    {"html", {.body = "<html><head><title>500</title></head><body>Internal error</body></html>"}},
    {"empty object", {.body = "{}"}},
    {"wrong types",
     {.body =
          R"({"dbResultUser":"true","dbresultBackup":1,"zibuUserID":["x"],"numRings":{},"isSameDevice":"no",)"
          R"("updateState":"yes","tableUpdated":7,"timestamp":"soon","userbackup":"nope","devices":[],)"
          R"("dbresult":1,"securityPass":"true","dbResult":null,"olderAccountFound":"yes","socialprofile":7,)"
          R"("userMsgs":{"id":1},"hasLinkTimeOut":"maybe","msgresult":[],"queryState":"x","msgID":{},)"
          R"("data":"friends","id":{"n":12},"name":false})"}},
    {"huge", {.body = kHuge}},
    {"late", {.delayPolls = 20 * 60}},
    {"repeated", {.copies = 3}},
    {"none", {.loseReply = true}},
    {"failing", {.fail = true}},
};

void PrintTo(const BadReply& reply, std::ostream* out) {
    *out << reply.label;
}

/// Whether the reply that arrives is the server's own, only late or repeated.
bool isGenuine(const BadReply& reply) {
    return !reply.fault.body && !reply.fault.fail && !reply.fault.loseReply && reply.fault.delayPolls == 0;
}

std::string nameOf(std::string label) {
    std::erase_if(label, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)); });
    return label;
}

class BadRepliesTest : public CloudTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadRepliesTest, EveryRequestSurvivesItAndThePetKeepsItsProgress) {
    CloudGame& game = newGame();
    game.name("Kiki");
    game.link("acct-1");
    game.database->updateValues({.table = "user", .columns = {"money", "expLevel"}, .values = {777, 3}});
    game.database->updateValues({.table = "stats", .columns = {"food"}, .values = {64}});
    loadGlobalData(game.data, *game.database);
    for (const std::string request :
         {"getTime", "zibu_create_user", "get_user_rings", "check_device", "reset_device", "add_rings",
          "retrieveDB", "syncDB", "syncProfile", "keep_actual_zibu"})
        game.http.setFault(CloudGame::path(request), GetParam().fault);

    game.server->init();
    wait(8s);
    game.cloud->startBackup();
    int reports = 0;
    game.cloud->addRingInServerWithOnComplete([&](std::string_view, const std::any&) { ++reports; }, {},
                                              [&] { ++reports; });
    std::optional<CloudDelegate::Restored> restored;
    game.cloud->retrieveZibuFromCloud([&](CloudDelegate::Restored outcome) { restored = outcome; },
                                      [&](bool) { ++reports; });
    bool uploaded = false;
    game.cloud->uploadBackup([&] { uploaded = true; }, [&] { ++reports; }, true);
    wait(40s);

    EXPECT_EQ(game.count("deviceConflict"), 0);
    if (GetParam().fault.body) {
        EXPECT_NE(restored, CloudDelegate::Restored::Written);
    }
    EXPECT_EQ(reports + (restored ? 1 : 0) + (uploaded ? 1 : 0), 3) << "each operation reports once";
    EXPECT_EQ(game.first("user")["money"].integer(), 777);
    EXPECT_EQ(game.first("user")["zibuName"].text(), "Kiki");
    EXPECT_EQ(game.first("stats")["food"].integer(), 64);
    EXPECT_EQ(game.data.userData.money, 777);
    EXPECT_EQ(game.data.userData.facebookID, "acct-1");
    if (const auto& pet = game.data.userData.zibuUserID) {
        EXPECT_EQ(pet->size(), 24u) << "an id only from a real reply";
    }
    if (GetParam().fault.body) {
        EXPECT_FALSE(game.data.userData.numRings) << "no balance was ever told";
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, BadRepliesTest, ::testing::ValuesIn(kBadReplies),
                         [](const ::testing::TestParamInfo<BadReply>& replies) {
                             return nameOf(replies.param.label);
                         });

/// The social network's calls are named after this mark; the rest are paths on the game server.
constexpr std::string_view kNetwork = "network:";

// The social and store requests, one spoiled at a time, so that an early failure hides no later one.
const std::vector<std::string> kSocialRequests{
    "/zibu/php_files/dev/check_if_fb_exists.php",
    "/zibu/php_files/dev/get_social_profile.php",
    "/zibu/php_files/dev/get_msgs.php",
    "/zibu/php_files/dev/send_msg.php",
    "/zibu/php_files/dev/delete_msgs.php",
    "/zibu/php_files/dev/save_transaction.php",
    std::string(standins::directory::kJoin),
    std::string(standins::directory::kAccounts),
    std::string(kNetwork) + standins::LocalSocialNetwork::kMe,
    std::string(kNetwork) + standins::LocalSocialNetwork::kFriends,
};

/// The same bad reply from the social network, which has no time-out of its own.
standins::SocialFault socialFaultOf(const standins::ServerFault& fault) {
    return {.fail = fault.fail,
            .silent = fault.loseReply,
            .phase = {},
            .body = fault.body,
            .copies = fault.copies,
            .delay = fault.delayPolls * engine::kStep,
            .times = fault.times};
}

class SocialBadReplies : public StoreTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, BadReply>> {
protected:
    const std::string& request() const { return std::get<0>(GetParam()); }
    const BadReply& reply() const { return std::get<1>(GetParam()); }
    bool spoils(std::string_view name) const { return request().ends_with(name); }
    bool onNetwork() const { return request().starts_with(kNetwork); }
    /// The real answer arrives: a late one too, from the social network, which waits for it.
    bool answered() const { return isGenuine(reply()) || (onNetwork() && reply().fault.delayPolls > 0); }
};

TEST_P(SocialBadReplies, TheLinkFriendsMailAndPurchasesEndOnceAndNothingIsPaidOrLostForNonsense) {
    // Bruno plays already, and has greeted Ana's pet.
    CloudGame& ana = newPlayer(engine::Store::Apple);
    CloudGame& bruno = newGame("device-2");
    bruno.name("Bolo");
    SocialSide& anaSide = ana.joinSocialNetwork("ana");
    SocialSide& brunoSide = bruno.joinSocialNetwork("bruno");
    bruno.server->init();
    wait(3s);
    brunoSide.facebook->init();
    wait(10s);
    ASSERT_TRUE(bruno.server->isEverythingLoaded);
    brunoSide.messages->sendMessageToUser(MessageType::greeting, *ana.data.userData.zibuUserID);
    wait(1s);
    ana.database->updateValues({.table = "stats", .columns = {"food"}, .values = {64}});
    loadGlobalData(ana.data, *ana.database);
    const auto money = ana.data.userData.money;
    const auto pet = ana.data.userData.zibuUserID;

    if (onNetwork())
        anaSide.network.setFault(request().substr(kNetwork.size()), socialFaultOf(reply().fault));
    else
        ana.http.setFault(request(), reply().fault);
    Shop& shop =
        open(ana, engine::Store::Apple, [](standins::LocalStore& store) { store.autoConfirm = true; });
    int loggedIn = 0, loginFailed = 0;
    anaSide.facebook->init([&] { ++loggedIn; }, [&] { ++loginFailed; });
    ana.server->init();
    wait(60s);
    int sent = 0, notSent = 0, deleted = 0, notDeleted = 0;
    anaSide.messages->sendMessageToUser(
        MessageType::greeting, *bruno.data.userData.zibuUserID, [&] { ++sent; }, [&] { ++notSent; });
    anaSide.messages->deleteMessage(
        UserMessage{.id = "1"}, [&] { ++deleted; }, [&] { ++notDeleted; });
    shop.buy("zibu.inapps.coins.basic");
    wait(2s);
    shop.buy("zibu.inapps.rings.pack1");
    wait(60s);

    EXPECT_EQ(loggedIn + loginFailed, 1) << "the link ends once";
    EXPECT_EQ(sent + notSent, 1) << "the send ends once";
    EXPECT_EQ(deleted + notDeleted, 1) << "the delete ends once";
    EXPECT_EQ(shop.completed, 2) << "the purchases do not wait for their log";
    EXPECT_EQ(shop.failed, 0);
    EXPECT_EQ(ana.count("accountConflict"), 0);
    EXPECT_EQ(ana.count("deviceConflict"), 0);

    // The 200 coins of a new link come only from a real answer that the account is new.
    const bool linkAnswered =
        !(spoils("check_if_fb_exists.php") || spoils("join") || request() == "network:me") || answered();
    EXPECT_EQ(ana.data.userData.money, money + 2000 + (linkAnswered ? 200 : 0));
    EXPECT_EQ(storedMoney(ana), ana.data.userData.money);
    EXPECT_EQ(serverRings(ana), 1) << "one ring bought, credited once";
    EXPECT_EQ(ana.first("stats")["food"].integer(), 64);
    EXPECT_EQ(ana.data.userData.zibuUserID, pet);
    // The account is stored exactly when the server said it was new, also if the friends list failed after.
    EXPECT_EQ(ana.first("user")["facebookID"].text().has_value(), linkAnswered);
    if (linkAnswered) {
        EXPECT_EQ(ana.data.userData.facebookID, anaSide.network.account().id);
    }
    // Nobody made up: a friend is Bruno or nobody, and a message one that was sent.
    for (const FriendRef& each : anaSide.friends->friendsList)
        EXPECT_EQ(each->zibuUserID, bruno.data.userData.zibuUserID);
    for (const UserMessage& message : anaSide.messages->userMessages)
        EXPECT_EQ(message.sender_zibu_id, bruno.data.userData.zibuUserID);
    if (answered()) {
        EXPECT_EQ(loggedIn, 1);
        EXPECT_EQ(anaSide.friends->friendsList.size(), 1u);
        EXPECT_EQ(sent, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SocialBadReplies,
    ::testing::Combine(::testing::ValuesIn(kSocialRequests), ::testing::ValuesIn(kBadReplies)),
    [](const auto& cases) {
        const std::string& path = std::get<0>(cases.param);
        const auto file = path.starts_with(kNetwork) ? path : path.substr(path.rfind('/') + 1);
        return nameOf(file.substr(0, file.find('.'))) + "_" + nameOf(std::get<1>(cases.param).label);
    });

// Value by value: replies that are JSON but say the wrong thing, for the login and the mailbox.

TEST_F(SocialTest, BadRepliesFailTheLoginAndPayNothing) {
    struct Case {
        std::string call;
        std::string body;
        bool onServer;
    };
    const std::vector<Case> cases = {
        {"me", "", false},
        {"me", "<html>", false},
        {"me", "{}", false},
        {"me", R"({"id":"../../x","name":"Ana"})", false},
        {"me", R"({"id":[1]})", false},
        {"me/friends", R"({"data":"many"})", false},
        {"me/friends", "[]", false},
        {"check_if_fb_exists", "", true},
        {"check_if_fb_exists", "<html>error</html>", true},
        {"check_if_fb_exists", "{}", true},
        {"check_if_fb_exists", R"({"olderAccountFound":"false"})", true},
        {"check_if_fb_exists", R"({"olderAccountFound":true,"socialprofile":{}})", true},
        {"check_if_fb_exists", std::string(1 << 16, '['), true},
    };
    int index = 0;
    for (const Case& each : cases) {
        auto ana = player("Ana" + std::to_string(index++));
        ana->registerPet();
        if (each.onServer)
            world.http.setFault(path(each.call), {.body = each.body});
        else
            ana->network.setFault(each.call, {.body = each.body});
        ana->login();
        wait(10s);
        world.http.clearFaults();
        const std::string label = each.call + " " + each.body.substr(0, 40);
        EXPECT_EQ(ana->failed, 1) << label;
        EXPECT_EQ(ana->loggedIn, 0) << label;
        // Past the account check the link is made and paid, though the friends list is bad.
        EXPECT_EQ(ana->data.userData.money, each.call == "me/friends" ? 700 : 500) << label;
        EXPECT_TRUE(ana->conflicts.empty()) << label;
        EXPECT_EQ(ana->storedUser().facebookID.has_value(), each.call == "me/friends") << label;
    }
}

TEST_F(SocialTest, BadMailboxRepliesChangeNothingAndCountOnlyVisibleOnes) {
    auto ana = linkedPlayer("Ana");
    const std::vector<std::pair<std::string, int>> replies = {
        {"", -1},
        {"<html>500</html>", -1},
        {"[]", -1},
        {R"({"userMsgs":5})", -1},
        {"{}", 0},
        {R"({"userMsgs":[{"id":1,"message":"gift","sender_zibu_id":"p1","isVisible":"1"},
                         {"id":"2","message":"gift","sender_zibu_id":"p1","isVisible":"0"},
                         {"id":3,"message":"gift","sender_zibu_id":"p1","isVisible":1},
                         {"id":4,"message":"dance","sender_zibu_id":"p1","isVisible":"1"},
                         {"id":5,"message":"gift","sender_zibu_id":"../p","isVisible":"1"},
                         {"message":"gift","sender_zibu_id":"p1","isVisible":"1"}, 7],
             "hasLinkTimeOut":"yes"})",
         1},
    };
    for (const auto& [body, visible] : replies) {
        ana->messages->userMessages = {{.id = "old", .isVisible = true}};
        world.http.setFault(path("get_msgs"), {.body = body});
        ana->messages->startUpdatingMessages();
        wait(200ms);
        ana->messages->stopUpdatingMessages();
        EXPECT_EQ(ana->messages->getNumMessages(), visible < 0 ? 1 : visible) << body;
        EXPECT_EQ(ana->ringReloads, 0) << body;
    }
    EXPECT_EQ(ana->messages->userMessages.size(), 3u);
}

} // namespace
} // namespace game::testing
