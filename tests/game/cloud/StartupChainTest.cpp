/*
 * Drives the cloud start-up chain against a simulated server and clock, and checks which requests
 * go out, in which order, and what their answers leave in the game's data and save. A test
 * typically names the pet, calls init on the server object, lets simulated time pass with wait and
 * then reads the request names with takeRequests, which also empties the list for the next check.
 * Other tests skip the chain and call one cloud step, or hand built requests straight to the
 * server to check field order and signatures.
 */
#include "CloudFixture.h"
#include "game/core/BuildSettings.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

TEST_F(CloudTest, APlayerWhoNeverLinksGetsServerUserClockAndRingsAndNoBackup) {
    // A positive lag puts the device ahead of the server: the offset learned below is about 100,
    // and server time is device time minus that offset.
    serverLag = 100;
    CloudGame& game = newGame();
    game.server->init();
    wait(std::chrono::seconds(3));
    EXPECT_TRUE(game.takeRequests().empty()) << "an unnamed pet asks the server nothing";
    // Before any answer the offset is zero, so the actual time is simply the device's.
    EXPECT_EQ(game.server->getActualTime(), static_cast<std::int64_t>(clock.unixNow()));

    game.name("Kiki");
    wait(std::chrono::seconds(10));
    EXPECT_EQ(game.takeRequests(), (Names{"zibu_create_user", "getTime", "get_user_rings"}));
    ASSERT_TRUE(game.data.userData.zibuUserID);
    EXPECT_EQ(game.first("user")["zibuUserID"].text(), game.data.userData.zibuUserID);
    EXPECT_EQ(game.data.userData.numRings, 0);
    EXPECT_TRUE(game.cloud->isRingsLoadedFromServer);
    EXPECT_NEAR(game.gameClock->offset(), 100, 1) << "whole seconds, a step apart";
    EXPECT_EQ(game.server->getActualTime(), game.gameClock->deviceTime() - game.gameClock->offset());
    EXPECT_FALSE(game.server->isEverythingLoaded);
    EXPECT_FALSE(game.cloud->isBackingUp());

    // Stopping keeps the clock; starting again loads the rings again and nothing else.
    game.server->stop();
    // The user id and the clock offset survive the stop, so neither zibu_create_user nor getTime
    // goes out a second time.
    game.server->startCheck();
    wait(std::chrono::seconds(3));
    EXPECT_EQ(game.takeRequests(), (Names{"get_user_rings"}));
    EXPECT_NEAR(game.gameClock->offset(), 100, 1) << "whole seconds, a step apart";
    EXPECT_EQ(game.server->getActualTime(), game.gameClock->deviceTime() - game.gameClock->offset());
}

TEST_F(CloudTest, OfflineTheChainWaitsAndCarriesOnOnceOnline) {
    CloudGame& game = newGame();
    game.name("Kiki");
    game.http.setOnline(false);
    game.server->init();
    wait(std::chrono::seconds(5));
    EXPECT_TRUE(game.takeRequests().empty());
    game.http.setOnline(true);
    wait(std::chrono::seconds(4));
    // The same three requests in the same order as online, each once: the five seconds offline
    // leave no extra copies behind to be sent later.
    EXPECT_EQ(game.takeRequests(), (Names{"zibu_create_user", "getTime", "get_user_rings"}));
}

/// The needs caught up as the home does when it is shown, on what the game has stored.
std::array<int, 5> caughtUp(CloudGame& game) {
    PlayerAction action(*game.database, game.data);
    // The last argument returns its lower bound each time, which keeps the caught-up needs the
    // same from run to run.
    ItemController items(*game.database, game.data, action, {}, [](int low, int) { return low; });
    StatsController stats(*game.database, game.data, *game.gameClock, items, action, {});
    stats.setupStats();
    return game.data.userStats.needs;
}

TEST_F(CloudTest, ADeviceClockDaysOutCountsOnlyTheTimeThatPassedBeforeAndAfterTheServerAnswers) {
    using Needs = std::array<int, 5>;
    constexpr std::int64_t kDays = 16 * 86'400;
    // Both signs are needed: uncorrected, a device ahead would count 16 days too many (1,382,400
    // seconds), and one behind would see its stored times lie in the future.
    for (const std::int64_t lag : {kDays, -kDays}) {
        SCOPED_TRACE(lag > 0 ? "the device ahead" : "the device behind");
        serverLag = lag;
        // Held by pointer because restart returns another game to go on with; the pointer has to
        // be set again after each restart. The lag in the device name gives each round a device of
        // its own.
        CloudGame* game = &newGame("device-" + std::to_string(lag));
        game->name("Kiki");
        game->server->init();
        // The first start's needs were stored on the device's clock: once the server has told its time they
        // are counted from the same moment on its clock.
        wait(std::chrono::seconds(5));
        ASSERT_TRUE(game->gameClock->isSynced());
        EXPECT_EQ(caughtUp(*game), (Needs{50, 50, 50, 50, 50}));
        // The offset is also written to the save, which is where the next start finds it before
        // the server has answered.
        EXPECT_EQ(game->first("prefs")["clockOffset"].integer(), game->gameClock->offset());

        // The next start catches up before the server answers: on the offset it gave last time.
        const std::int64_t learned = game->gameClock->offset();
        EXPECT_NEAR(double(learned), double(lag), 1) << "whole seconds, a step apart";
        wait(std::chrono::seconds(60));
        game = &restart(*game);
        game->server->init();
        // Not synced, yet the offset is already the learned one: the two are separate, and code
        // that needs a confirmed time has to ask isSynced.
        EXPECT_FALSE(game->gameClock->isSynced());
        EXPECT_EQ(game->gameClock->offset(), learned);
        EXPECT_EQ(caughtUp(*game), (Needs{50, 50, 50, 50, 50})) << "a minute away";

        // With the server gone, a start an hour later still counts an hour.
        game = &restart(*game);
        game->http.setOnline(false);
        clock.advance(3600);
        game->server->init();
        wait(std::chrono::seconds(3));
        // One hour takes 6, 17, 13, 10 and 5 points from needs that stood at 50. Had the 16 days
        // leaked in, 384 hours more or fewer would have been counted.
        EXPECT_EQ(caughtUp(*game), (Needs{44, 33, 37, 40, 45}));
        // Ends this round's games before the next lag is set; the pointer above is not used again
        // until it is given a new game.
        games.clear();
    }
}

TEST_F(CloudTest, ALinkedPlayerIsCheckedForItsDeviceBeforeTheSocialSteps) {
    CloudGame& game = newGame();
    game.name("Kiki");
    game.link("acct-1");
    game.server->init();
    wait(std::chrono::seconds(6));
    // With an account linked, the chain goes one step further than for an unlinked player:
    // check_device follows once the rings are asked for.
    EXPECT_EQ(game.takeRequests(), (Names{"zibu_create_user", "getTime", "get_user_rings", "check_device"}));
    EXPECT_TRUE(game.cloud->isDeviceConflictChecked);
}

TEST_F(CloudTest, ServerUserCreationGivesUpAfterFiveResendsForTheRun) {
    CloudGame& game = newGame();
    game.name("Kiki");
    game.http.setFault(CloudGame::path("zibu_create_user"), {.fail = true});
    game.server->init();
    wait(std::chrono::seconds(15));
    // One first send and five resends make six. No getTime follows, because the chain does not go
    // past the user step without an id.
    EXPECT_EQ(game.takeRequests(), Names(6, "zibu_create_user"));
    EXPECT_EQ(std::ranges::count(game.logged, "CloudDelegate: createNewUserOnServer Error"), 6);
    EXPECT_FALSE(game.data.userData.zibuUserID);
}

TEST_F(CloudTest, ARefusedOrLateServerUserChangesNoIdAlreadyThere) {
    CloudGame& game = newGame();
    game.name("Kiki");
    game.http.setFault(CloudGame::path("zibu_create_user"),
                       {.body = R"({"dbResultUser":true,"dbresultBackup":false,"zibuUserID":"abc"})"});
    game.cloud->createNewUserOnServer();
    wait(std::chrono::seconds(2));
    game.cloud->createNewUserOnServer();
    wait(std::chrono::seconds(2));
    EXPECT_EQ(game.takeRequests(), Names{"zibu_create_user"});
    EXPECT_FALSE(game.data.userData.zibuUserID);

    CloudGame& other = newGame("device-2");
    other.name("Momo");
    other.http.setFault(CloudGame::path("zibu_create_user"), {.delayPolls = 30});
    other.cloud->createNewUserOnServer();
    // Set while the reply is still held back by delayPolls, as a restore finishing first would do.
    // The late reply must then leave this id in place.
    other.data.userData.zibuUserID = "restored-id";
    wait(std::chrono::seconds(2));
    EXPECT_EQ(other.data.userData.zibuUserID, "restored-id");
}

TEST_F(CloudTest, RingBalanceIsReadAsANumberOrItsText) {
    CloudGame& game = newGame();
    game.data.userData.zibuUserID = "pet-1";
    // The balance counts as loaded only when a number of zero or more can be read. Text holding a
    // number is as good as the number itself; other text, a negative number and an absent field
    // leave both the balance and the loaded flag unset.
    for (const auto& [body, rings] : std::vector<std::pair<std::string, std::optional<int>>>{
             {R"({"numRings":"3"})", 3},
             {R"({"numRings":4})", 4},
             {R"({"numRings":"x"})", std::nullopt},
             {R"({"numRings":-2})", std::nullopt},
             {R"({})", std::nullopt},
         }) {
        // Cleared each round, or the 4 read in the second row would still stand in the third,
        // where nothing is expected.
        game.data.userData.numRings.reset();
        game.cloud->isRingsLoadedFromServer = false;
        game.http.setFault(CloudGame::path("get_user_rings"), {.body = body});
        game.cloud->getRingsFromServer();
        wait(std::chrono::milliseconds(100));
        EXPECT_EQ(game.data.userData.numRings, rings) << body;
        EXPECT_EQ(game.cloud->isRingsLoadedFromServer, rings.has_value()) << body;
    }
}

/// The field names of a request, in order.
Names fieldNames(const Outgoing& request) {
    Names names;
    for (const auto& field : request.fields)
        names.push_back(field.first);
    return names;
}

TEST_F(CloudTest, EveryRequestCarriesItsFieldsInTheOrderTheServerReadsThem) {
    CloudGame& game = newGame();
    const ServerRequests& requests = game.server->requests();
    const std::vector<std::pair<Outgoing, Names>> table{
        {requests.getTime(), {}},
        {requests.createUser(1, "K", 2), {"last_version", "zibuName", "zibuCreationDate"}},
        {requests.getUserRings("p"), {"zibuUserID"}},
        {requests.checkDevice("a", "d", "n"), {"facebookID", "deviceID", "deviceName"}},
        {requests.resetDevice("a"), {"facebookID"}},
        {requests.addRings("p"), {"zibuUserID", "amount", "sec", "timeStamp"}},
        {requests.retrieveDB("a", "d", "n", false), {"facebookID", "timestamp", "sec", "dv", "dvname", "bp"}},
        {requests.syncDB("p", "user", "[]"), {"zibuUserID", "timestamp", "tableName", "sec", "data"}},
        {requests.syncProfile({}),
         {"zibuUserID", "lastVersion", "zibuName", "facebookID", "facebookName", "facebookNumFriends",
          "minigames", "equiped", "exp_level", "sec", "timestamp"}},
        {requests.keepActualZibu("o", "n", "a", "d", "m"),
         {"oldZibuID", "newZibuID", "facebookID", "newDeviceID", "newDeviceName", "timestamp", "sec"}},
        {requests.checkIfFbExists("a"), {"facebookID"}},
        {requests.getSocialProfile("[]", "p"), {"friendsTableEncoded", "zibuUserID"}},
        {requests.getMsgs("p"), {"zibuUserID"}},
        {requests.sendMsg("t", "greeting", "s"), {"toUser", "message", "sender", "sec", "timestamp"}},
        {requests.deleteMsgs("1"), {"msgID"}},
        {requests.saveTransaction({.transactionIdentifier = "t"}),
         {"zibuUserID", "productIdentifier", "platform", "state", "transactionIdentifier"}},
        {requests.saveTransaction({}),
         {"zibuUserID", "productIdentifier", "platform", "state", "errorType", "errorString"}},
    };
    std::set<std::string> files;
    for (const auto& [request, names] : table) {
        // Comparing the lists whole catches a field that is added, dropped, renamed or moved. The
        // two saveTransaction rows differ because a transaction with an identifier sends that, and
        // one without sends the error fields instead.
        EXPECT_EQ(fieldNames(request), names) << request.name;
        files.insert(request.name);
    }
    // Seventeen rows give sixteen names, since saveTransaction appears twice. A lower count would
    // mean that two requests share a name.
    EXPECT_EQ(files.size(), 16u);
    EXPECT_EQ(requests.url("syncDB"), std::string(kServerBase) + "/zibu/php_files/dev/syncDB.php");
}

TEST_F(CloudTest, SignedRequestsPassTheServersCheckAndAWrongKeyDoesNot) {
    CloudGame& game = newGame();
    const ServerRequests& requests = game.server->requests();
    const auto pet = [&] {
        const auto reply = gameServer->handle(CloudGame::path("zibu_create_user"),
                                              requests.createUser(12200, "Kiki", 5).fields);
        // Cuts the id out of the raw reply: 10 characters of field name and 3 for the quote, colon
        // and quote make 13, and the id is the next 24. A space after the colon would shift the
        // cut.
        return reply.body.substr(reply.body.find("zibuUserID") + 13, 24);
    };
    const std::string first = pet();
    // A second pet is needed because keepActualZibu takes an old and a new id, and sendMsg a
    // receiver and a sender.
    const std::string second = pet();
    const std::string profile = R"([{"minigame1":1}])";
    const std::vector<Outgoing> signedRequests{
        requests.addRings(first),
        requests.syncDB(first, "productsOwned", "[1,2]"),
        requests.syncProfile({.zibuUserID = first,
                              .zibuName = "Kiki",
                              .facebookID = "acct-1",
                              .minigames = profile,
                              .equiped = "[{}]"}),
        requests.retrieveDB("acct-1", "d", "n", false),
        requests.keepActualZibu(first, second, "acct-1", "d", "n"),
        requests.sendMsg(second, "greeting", first),
    };
    // Handled in list order, so the profile that ties acct-1 to the first pet reaches the server
    // before the two requests that name this account.
    for (const Outgoing& request : signedRequests) {
        const auto reply = gameServer->handle(CloudGame::path(request.name), request.fields);
        EXPECT_EQ(reply.status, 200) << request.name << ": " << reply.body;
    }

    const ServerRequests wrongKey(game.http, kServerBase, *game.gameClock,
                                  {.key = "not-the-key", .timeFactor = 3});
    // Here the key is the right one and only the time numbers differ, so the 403 below shows that
    // the key alone does not make a signature valid.
    const ServerRequests wrongRule(game.http, kServerBase, *game.gameClock,
                                   {.key = settings::kSigningString, .timeOffset = 1, .timeFactor = 3});
    for (const ServerRequests* wrong : {&wrongKey, &wrongRule}) {
        const Outgoing request = wrong->syncDB(first, "productsOwned", "[1]");
        EXPECT_EQ(gameServer->handle(CloudGame::path(request.name), request.fields).status, 403);
    }
}

TEST_F(CloudTest, NoRequestFieldNorTheSigningStringReachesTheConsole) {
    CloudGame& game = newGame();
    game.name("Kiki");
    game.link("acct-secret-1");
    // check_device carries the account id, so making it fail puts whatever is logged about a
    // failed request under the check as well.
    game.http.setFault(CloudGame::path("check_device"), {.fail = true});
    game.server->init();
    wait(std::chrono::seconds(6));
    game.cloud->startBackup();
    wait(std::chrono::seconds(2));
    // With an empty log the loop below would pass without having checked a line.
    ASSERT_FALSE(game.logged.empty());
    for (const std::string& line : game.logged) {
        EXPECT_EQ(line.find(settings::kSigningString), std::string::npos) << line;
        EXPECT_EQ(line.find("acct-secret-1"), std::string::npos) << line;
        EXPECT_EQ(line.find(game.data.userData.zibuUserID.value_or("?")), std::string::npos) << line;
    }
}

} // namespace
} // namespace game::testing
