#include "CloudFixture.h"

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
          R"("dbresult":1,"securityPass":"true","dbResult":null})"}},
    {"huge", {.body = kHuge}},
    {"late", {.delayPolls = 20 * 60}},
    {"repeated", {.copies = 3}},
    {"none", {.loseReply = true}},
    {"failing", {.fail = true}},
};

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
                             std::string name = replies.param.label;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
} // namespace game::testing
