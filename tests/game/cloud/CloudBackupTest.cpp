/*
 * Takes a pet through backup, logout, restore and the choice to keep the current pet, mostly
 * between several games that share one test server. A helper builds a pet with known values,
 * another starts a restore and collects its outcome, and snapshots of the database tell whether
 * progress came over whole or stayed untouched. Tests start an operation, let time pass with wait,
 * and then read the result. Faults set on single request paths stand for lost, late or wrong
 * replies. The last test repeats the round trip over real HTTPS.
 */
#include "CloudFixture.h"
#include "game/core/BuildSettings.h"
#include "standins/social/SocialAccounts.h"

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

using Names = std::vector<std::string>;
using namespace std::chrono_literals;

/// A pet with some progress, its server user made and its account linked on this device.
void playAWhile(CloudTest& test, CloudGame& game, const std::string& account) {
    game.name("Kiki");
    game.cloud->createNewUserOnServer();
    test.wait(100ms);
    // ASSERT returns from the function it stands in, so it leaves only this helper and requires it
    // to return void.
    ASSERT_TRUE(game.data.userData.zibuUserID);
    game.link(account);
    auto& db = *game.database;
    db.updateValues({.table = "user", .columns = {"money", "exp", "expLevel"}, .values = {1234, 75, 7}});
    db.updateValues({.table = "stats", .columns = {"health", "lastLocation"}, .values = {77, 3}});
    db.updateValues({.table = "equiped", .columns = {"hat"}, .values = {"31"}});
    db.updateValues({.table = "minigames", .columns = {"minigame2"}, .values = {420}});
    db.insertValues({.table = "productsOwned", .values = {31}});
    // Mission 4 is finished and rewarded and mission 5 is neither, so only 4 belongs in a backup.
    db.insertValues({.table = "missions", .values = {4, 0, 1, "{}", 1}});
    db.insertValues({.table = "missions", .values = {5, 1, 0, "{}", 0}});
    // The rows above were written straight to the database; this brings the game's data in memory
    // into line with them.
    loadGlobalData(game.data, db);
    game.cloud->checkIfDeviceConflict();
    test.wait(100ms);
}

/// What a restore must bring over or leave alone: the pet itself, not the times it was looked at.
struct Progress {
    // The rows are copies, so a snapshot taken before a restore can be compared with one taken
    // after it.
    sql::Row stats, equiped, minigames;
    std::vector<sql::Row> products, consumibles, missions;
    std::optional<std::int64_t> money, exp, level;
    std::optional<std::string> name;

    explicit Progress(const CloudGame& game)
        : stats(game.first("stats")), equiped(game.first("equiped")), minigames(game.first("minigames")),
          products(game.rows("productsOwned")), consumibles(game.rows("consumiblesOwned")),
          missions(finished(game.rows("missions"))), money(game.first("user")["money"].integer()),
          exp(game.first("user")["exp"].integer()), level(game.first("user")["expLevel"].integer()),
          name(game.first("user")["zibuName"].text()) {
        // A restore sets this time anew on the receiving device, so keeping it would make two
        // equal pets differ.
        std::erase_if(stats.fields,
                      [](const sql::Field& field) { return field.column == "lastTimeAskedRate"; });
    }
    // Compares every member, so a field added to the snapshot takes part without further code.
    bool operator==(const Progress&) const = default;

    /// Only finished and rewarded missions go with the pet.
    static std::vector<sql::Row> finished(std::vector<sql::Row> missions) {
        // A mission whose flag is null is dropped too, since an empty optional is not equal to 1.
        std::erase_if(missions, [](const sql::Row& row) {
            return row["isFinished"].integer() != 1 || row["rewardRetrieved"].integer() != 1;
        });
        return missions;
    }
};

// Both optionals stay empty while the restore is pending. A set failed holds whether the player
// cancelled: true after giving up, false after an error. The count covers both callbacks, so a
// second report shows even if it has the same outcome.
struct RestoreReport {
    std::optional<CloudDelegate::Restored> done;
    std::optional<bool> failed;
    int reports = 0;
};

// The callbacks keep a reference to the report, so it has to outlive any callback that can still
// arrive.
void restore(CloudGame& game, RestoreReport& report) {
    game.cloud->retrieveZibuFromCloud(
        [&report](CloudDelegate::Restored outcome) {
            report.done = outcome;
            ++report.reports;
        },
        [&report](bool cancelled) {
            report.failed = cancelled;
            ++report.reports;
        });
}

TEST_F(CloudTest, TheBackupSendsEveryTableAndTheProfileThenEachAgainAfterTenMinutes) {
    CloudGame& game = newGame();
    playAWhile(*this, game, "acct-1");
    game.takeRequests();

    // Not acknowledged: sent again at the next check, and the last sync is not written.
    game.http.setFault(CloudGame::path("syncDB"), {.body = R"({"updateState":false})", .times = 7});
    // Seven is the number of tables sent, so the whole first round goes unacknowledged while the
    // profile is accepted.
    game.cloud->startBackup();
    wait(1s);
    // Seven tables and the profile.
    EXPECT_EQ(game.takeRequests().size(), 8u);
    EXPECT_EQ(game.first("user")["lastSync"].integer(), 0);
    wait(10s);
    EXPECT_EQ(game.takeRequests(), Names(7, "syncDB")) << "the profile was taken";
    EXPECT_GT(game.data.userData.lastSync, 0);
    EXPECT_EQ(game.first("user")["lastSync"].integer(), game.data.userData.lastSync);

    // About 591 seconds have now passed since the backup started, so nothing sent is ten minutes
    // old yet. The next wait brings it to about 626, past the ten minutes for the profile and for
    // the tables acknowledged up to ten seconds after it.
    wait(580s);
    EXPECT_TRUE(game.takeRequests().empty()) << "nothing is younger than ten minutes";
    wait(35s);
    const Names again = game.takeRequests();
    // Counted instead of compared in order, because the profile was taken a round earlier than the
    // tables and so comes due on its own.
    EXPECT_EQ(std::ranges::count(again, "syncProfile"), 1);
    EXPECT_EQ(std::ranges::count(again, "syncDB"), 7);

    // Only finished and rewarded missions are kept on the server.
    EXPECT_EQ(tableData(*game.database, "missions"), "[4]");
    EXPECT_EQ(tableData(*game.database, "productsOwned").find("31") != std::string::npos, true);
}

// Bytes that are not UTF-8 (a name written by another tool, a damaged file) go up with each bad byte as
// U+FFFD; the rest of the text, and every other table, goes as it stands.
TEST_F(CloudTest, TextThatIsNotUtf8IsBackedUpWithItsBadBytesReplaced) {
    EXPECT_EQ(validUtf8("Kiki"), "Kiki");
    EXPECT_EQ(validUtf8("ñandú € 🐣"), "ñandú € 🐣");
    // The marks are counted per byte, not per broken sequence: the cut-off pair e2 82 gives two,
    // and the three bytes of a surrogate give three.
    for (const auto& [bad, replaced] : std::vector<std::pair<std::string, std::string>>{
             {"Ki\xffki", "Ki\uFFFDki"},
             {"\xc3", "\uFFFD"},                               // cut short at the end
             {"\xc0\xaf", "\uFFFD\uFFFD"},                     // an overlong '/'
             {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},           // a surrogate
             {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
             {"\xe2\x82", "\uFFFD\uFFFD"}})
        EXPECT_EQ(validUtf8(bad), replaced) << replaced;

    CloudGame& game = newGame();
    playAWhile(*this, game, "acct-1");
    game.name("Ki\xffki");
    // The bad bytes also go into the level and the hat, so the replacement has to work on whatever
    // text a column holds, not just on the name.
    game.database->updateValues(
        {.table = "user", .columns = {"expLevel", "facebookName"}, .values = {"7\xfe", "\x80"}});
    game.database->updateValues({.table = "equiped", .columns = {"hat"}, .values = {"3\xc3"}});
    loadGlobalData(game.data, *game.database);
    game.takeRequests();

    game.cloud->startBackup();
    wait(1s);
    EXPECT_EQ(game.takeRequests().size(), 8u);
    EXPECT_GT(game.first("user")["lastSync"].integer().value_or(0), 0)
        << "every table and the profile went up";
    // The parser throws on text that is not UTF-8, so getting a row at all already shows that the
    // table data is well-formed. The bytes ef bf bd expected below are U+FFFD in UTF-8.
    const auto user = nlohmann::json::parse(tableData(*game.database, "user")).at(0);
    EXPECT_EQ(user["zibuName"], "Ki\xef\xbf\xbdki");
    EXPECT_EQ(user["expLevel"], "7\xef\xbf\xbd");
    EXPECT_EQ(nlohmann::json::parse(tableData(*game.database, "equiped")).at(0)["hat"], "3\xef\xbf\xbd");
    EXPECT_EQ(game.first("user")["zibuName"].text(), "Ki\xffki") << "the save itself is left as it is";
}

// Every request goes as the backup does: a name the server would refuse for its bad bytes reaches it with
// them replaced, so the pet gets its server user and its backup, and another device finds it. A signed
// request is signed as its fields go.
TEST_F(CloudTest, APetWhoseNameIsNotUtf8GetsItsServerUserAndIsFoundOnAnotherDevice) {
    CloudGame& first = newGame("device-1");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the c
    // of "ch" would be read as part of \xff.
    first.name("Mo\xff"
               "ch\xc3");
    first.server->init();
    wait(5s);
    ASSERT_TRUE(first.data.userData.zibuUserID) << "the server took the pet";
    first.link("acct-1");
    bool uploaded = false;
    first.cloud->uploadBackup([&] { uploaded = true; }, [] { FAIL() << "the upload failed"; }, true);
    wait(5s);
    ASSERT_TRUE(uploaded);

    CloudGame& second = newGame("device-2");
    second.name("Momo");
    second.link("acct-1");
    RestoreReport report;
    restore(second, report);
    wait(3s);
    ASSERT_EQ(report.done, CloudDelegate::Restored::Written);
    EXPECT_EQ(second.data.userData.zibuUserID, first.data.userData.zibuUserID);
    EXPECT_EQ(second.data.userData.zibuName, "Mo\uFFFDch\uFFFD");
    EXPECT_EQ(first.first("user")["zibuName"].text(), "Mo\xff"
                                                      "ch\xc3")
        << "the save itself is left as it is";

    const ServerRequests& requests = first.server->requests();
    // Built directly, without sending, to look at the fields themselves; the bad bytes are in the
    // id and in the table data.
    const Outgoing signedRequest = requests.syncDB("pet\xfe", "user", "[\"\xff\"]");
    // Finds a field by its name through the projection to the pair's first member. The name must
    // be one the request has, since the result is dereferenced at once.
    const auto field = [&](std::string_view name) {
        return std::ranges::find(signedRequest.fields, name, &std::pair<std::string, std::string>::first)
            ->second;
    };
    for (const auto& [name, value] : signedRequest.fields)
        EXPECT_TRUE(isValidUtf8(value)) << name;
    EXPECT_EQ(field("zibuUserID"), "pet\uFFFD");
    // The digest is worked out again from the fields as they go out. Had the request been signed
    // over the raw id, with its fe byte still in place, the two would differ.
    EXPECT_EQ(field("sec"),
              ServerRequests::digest({settings::kSigningString, "user", field("zibuUserID"),
                                      requests.transformedTime(std::stoll(field("timestamp")))}));
}

TEST_F(CloudTest, APetBackedUpOnOneDeviceIsRestoredOnAnotherAfterTheFirstLogsOut) {
    CloudGame& first = newGame("device-1");
    playAWhile(*this, first, "acct-1");
    bool loggedOut = false;
    first.cloud->uploadBackup([&] { loggedOut = true; }, [] { FAIL() << "the logout's upload failed"; },
                              true);
    wait(5s);
    ASSERT_TRUE(loggedOut);
    // The finished upload has let go of the device, which is why the restore below needs no choice
    // from the player.
    EXPECT_TRUE(first.cloud->deviceReleased());
    EXPECT_TRUE(first.cloud->isBackingUp()) << "a full upload hands back to the periodic backup";

    CloudGame& second = newGame("device-2");
    second.name("Momo");
    second.link("acct-1");
    // A balance from before the restore, there to show that it is cleared and not carried over to
    // the restored pet.
    second.data.userData.numRings = 9;
    RestoreReport report;
    restore(second, report);
    wait(3s);
    ASSERT_EQ(report.done, CloudDelegate::Restored::Written);
    EXPECT_EQ(report.reports, 1);
    EXPECT_EQ(second.count("didNotTransfer"), 0) << "the first device let the pet go";
    EXPECT_EQ(Progress(second), Progress(first));
    EXPECT_EQ(second.data.userData.zibuUserID, first.data.userData.zibuUserID);
    // These values come from playAWhile and are checked in memory, since the snapshots above
    // compare only the database: the hat stored as the text "31" is the number 31 here, and
    // lastLocation 3 is the room.
    EXPECT_EQ(second.data.userData.money, 1234);
    EXPECT_EQ(second.data.userStats[Need::Health], 77);
    EXPECT_EQ(second.data.actualRoom, 3);
    EXPECT_EQ(second.data.productsEquiped[EquipSlot::Hat], 31);
    EXPECT_FALSE(second.data.userData.numRings) << "the restored pet's rings come from the server";
    EXPECT_EQ(second.missionReloads, 1);
    // The tutorial is not part of the snapshot, so it is checked by itself.
    EXPECT_EQ(second.data.tutorial, (TutorialRow{.zibu_baby_saw = true, .zibu_toddler_saw = true}));
    EXPECT_EQ(second.first("tutorial")["zibu_kid_saw"].integer(), 0);
    EXPECT_NEAR(double(second.first("stats")["lastTimeAskedRate"].integer().value_or(0)),
                double(second.server->getActualTime()), 3)
        << "the rating ask waits its full period";
}

TEST_F(CloudTest, TakingThePetFromADeviceThatStillHoldsItNeedsTheChoiceAndCanBeGivenUp) {
    CloudGame& first = newGame("device-1");
    playAWhile(*this, first, "acct-1");
    // The periodic backup runs and nobody logs out, so the server still counts this device as the
    // pet's holder.
    first.cloud->startBackup();
    wait(2s);

    CloudGame& second = newGame("device-2");
    second.link("acct-1");
    const Progress before(second);
    RestoreReport cancelled;
    restore(second, cancelled);
    // Far longer than the ten seconds or so after which an unanswered restore fails, so this would
    // report a failure if the time limit ran on during the choice.
    wait(30s);
    ASSERT_EQ(second.count("didNotTransfer"), 1);
    EXPECT_EQ(cancelled.reports, 0) << "no time runs out while the player chooses";
    // The notification carries the player's two answers as callbacks; calling one is how the
    // choice is made.
    std::any_cast<DidNotTransferParams>(second.sentParams.back()).cancel();
    wait(1s);
    // True marks a restore the player gave up, unlike the false of one that failed.
    EXPECT_EQ(cancelled.failed, true);
    EXPECT_EQ(Progress(second), before);

    RestoreReport taken;
    restore(second, taken);
    wait(2s);
    ASSERT_EQ(second.count("didNotTransfer"), 2) << "each restore starts clean";
    std::any_cast<DidNotTransferParams>(second.sentParams.back()).continueRestore();
    // Drops the requests made up to the choice, so the single retrieveDB expected below is the one
    // that follows it.
    second.takeRequests();
    wait(3s);
    EXPECT_EQ(taken.done, CloudDelegate::Restored::Written);
    EXPECT_EQ(Progress(second), Progress(first));
    EXPECT_EQ(second.takeRequests(), Names{"retrieveDB"}) << "asked again with the player's consent";
}

TEST_F(CloudTest, ABackupThatDoesNotFitIsRefusedWholeAndASlotItLacksBecomesEmpty) {
    CloudGame& first = newGame("device-1");
    playAWhile(*this, first, "acct-1");
    first.cloud->startBackup();
    wait(2s);
    const std::string pet = *first.data.userData.zibuUserID;
    // Hands a properly built syncDB request straight to the server, so a table can be swapped
    // without the first game's backup taking part. The status check shows that the server stores
    // even the unfit data; refusing it is left to the restoring game.
    const auto replaceOnServer = [&](const std::string& table, const std::string& data) {
        const Outgoing request = first.server->requests().syncDB(pet, table, data);
        ASSERT_EQ(gameServer->handle(CloudGame::path("syncDB"), request.fields).status, 200) << data;
    };
    const std::string goodStats = tableData(*first.database, "stats");
    const std::string goodUser = tableData(*first.database, "user");
    const std::string goodEquip = tableData(*first.database, "equiped");

    // Each entry spoils a single table. The other tables are good, so a restore that wrote table
    // by table before checking them all would change the snapshot and fail.
    const std::vector<std::pair<std::string, std::string>> unfit{
        {"stats", R"([{"health":500}])"},
        {"stats", R"([{"lastLocation":9}])"},
        {"user", R"([{"money":-5}])"},
        {"user", R"([{"zibuUserID":"../../etc/passwd"}])"},
        {"user", R"([{"expLevel":"seven"}])"},
        {"equiped", R"([{"hat":"abc"}])"},
        {"consumiblesOwned", R"([{"product_id":3,"amount":"lots"}])"},
        {"minigames", R"([])"},
        {"productsOwned", R"(["1000000000000"])"},
    };
    CloudGame& second = newGame("device-1b");
    // With the first device's id this game counts as the holder itself, so no restore here stops
    // to ask the player.
    second.app.deviceID = "device-1";
    second.link("acct-1");
    const Progress before(second);
    for (const auto& [table, data] : unfit) {
        replaceOnServer(table, data);
        RestoreReport report;
        restore(second, report);
        wait(2s);
        EXPECT_EQ(report.failed, false) << table << " " << data;
        EXPECT_EQ(Progress(second), before) << table << " " << data;
        // All replaced tables are put back, whichever one was spoiled, so that the next case again
        // meets exactly one bad table.
        replaceOnServer("stats", goodStats);
        replaceOnServer("user", goodUser);
        replaceOnServer("equiped", goodEquip);
        replaceOnServer("consumiblesOwned", tableData(*first.database, "consumiblesOwned"));
        replaceOnServer("minigames", tableData(*first.database, "minigames"));
        replaceOnServer("productsOwned", tableData(*first.database, "productsOwned"));
    }

    // A slot the backup does not name is empty afterwards; the missions of the device stay when the
    // backup has none.
    replaceOnServer("equiped", R"([{"phone":"12"}])");
    // Mission 9 exists only on this device and hat 40 only in its own row: the mission has to
    // survive the restore, while the hat has to go because the new backup names only a phone.
    second.database->insertValues({.table = "missions", .values = {9, 1, 0, "{}", 0}});
    second.database->updateValues({.table = "equiped", .columns = {"hat"}, .values = {"40"}});
    RestoreReport report;
    restore(second, report);
    wait(2s);
    ASSERT_EQ(report.done, CloudDelegate::Restored::Written);
    EXPECT_TRUE(second.first("equiped")["hat"].isNull());
    EXPECT_EQ(second.first("equiped")["phone"].text(), "12");
    EXPECT_FALSE(second.data.productsEquiped[EquipSlot::Sponge]);
    const auto missions = second.rows("missions");
    // The backup holds just the id of mission 4, so the restore has to fill in that it is finished
    // and rewarded.
    EXPECT_TRUE(std::ranges::any_of(missions, [](const sql::Row& row) {
        return row["id"].integer() == 4 && row["isFinished"].integer() == 1 &&
               row["rewardRetrieved"].integer() == 1;
    }));
    EXPECT_TRUE(std::ranges::any_of(missions, [](const sql::Row& row) { return row["id"].integer() == 9; }));
}

TEST_F(CloudTest, ARestoreThatGetsNoAnswerFailsAndItsLateReplyWritesNothing) {
    CloudGame& first = newGame("device-1");
    playAWhile(*this, first, "acct-1");
    first.cloud->startBackup();
    wait(2s);

    CloudGame& second = newGame("device-1b");
    second.app.deviceID = "device-1";
    second.link("acct-1");
    const Progress before(second);
    // At sixty polls a second the reply takes 11 seconds: after the restore has given up, which is
    // checked at 10.5, and before the five further seconds end. Outside that span the test would
    // not show that a late reply is ignored.
    second.http.setFault(CloudGame::path("retrieveDB"), {.delayPolls = 11 * 60, .times = 1});
    RestoreReport report;
    restore(second, report);
    wait(10500ms);
    EXPECT_EQ(report.failed, false);
    wait(5s);
    EXPECT_EQ(report.reports, 1);
    EXPECT_EQ(Progress(second), before);

    // This fault has no limit on its uses, so every resend fails as well.
    second.http.setFault(CloudGame::path("retrieveDB"), {.fail = true});
    second.takeRequests();
    RestoreReport failing;
    restore(second, failing);
    wait(11s);
    EXPECT_EQ(second.takeRequests(), Names(5, "retrieveDB")) << "one send and four resends";
    EXPECT_EQ(failing.failed, false);
}

TEST_F(CloudTest, ARecoveryThatEndsBeforeTheSocialNetworkAnswersLeavesNoAccountAndNoSkippedCheck) {
    CloudGame& phone = newGame("device-1");
    SocialSide& side = phone.joinSocialNetwork("ana");
    // The restoring game has no account yet, so it first asks the social network who the player
    // is. The answer comes after 12 seconds, when the recovery has already failed, and still falls
    // within the 20 seconds waited.
    side.network.setFault(standins::LocalSocialNetwork::kMe, {.delay = 12s, .times = 1});
    RestoreReport report;
    restore(phone, report);
    wait(20s);
    EXPECT_EQ(report.failed, false);
    EXPECT_EQ(report.reports, 1);
    EXPECT_FALSE(phone.data.userData.facebookID) << "the identity that came after the end is not kept";
    EXPECT_FALSE(phone.first("user")["facebookID"].text());
    EXPECT_FALSE(side.facebook->loginOpen());
    EXPECT_FALSE(side.facebook->isAccountConflictChecked) << "a later link is checked, and paid, as new";
}

TEST_F(CloudTest, ARecoveryKeepsTheAccountApartUntilItReportsSoThatOneCutShortLeavesNone) {
    // The first device is linked to the very id the social network gives for this name, so that
    // the recovery on the phone finds this pet.
    const std::string ana = standins::accountIdFor("ana");
    CloudGame& first = newGame("device-1");
    playAWhile(*this, first, ana);
    first.cloud->startBackup();
    wait(2s);

    // Ana's pet is still held by the first device: the recovery waits for her choice, then the process ends.
    CloudGame* phone = &newGame("device-2");
    // A pointer, because the restart below returns another game object and the name has to follow
    // it.
    phone->joinSocialNetwork("ana");
    RestoreReport cut;
    restore(*phone, cut);
    wait(5s);
    ASSERT_EQ(phone->count("didNotTransfer"), 1);
    EXPECT_FALSE(phone->data.userData.facebookID);
    EXPECT_FALSE(phone->first("user")["facebookID"].text()) << "nothing stored while she chooses";
    // The new game starts from what was saved, so an account written too early would show up here.
    // The interrupted restore never reports.
    phone = &restart(*phone);
    EXPECT_FALSE(phone->first("user")["facebookID"].text());

    // In the next run she takes the pet: it comes with her account.
    phone->joinSocialNetwork("ana");
    RestoreReport taken;
    restore(*phone, taken);
    wait(5s);
    // One again, not two: the restarted game counts its notifications from zero.
    ASSERT_EQ(phone->count("didNotTransfer"), 1);
    std::any_cast<DidNotTransferParams>(phone->sentParams.back()).continueRestore();
    wait(3s);
    ASSERT_EQ(taken.done, CloudDelegate::Restored::Written);
    EXPECT_EQ(phone->data.userData.facebookID, ana);
    EXPECT_EQ(phone->first("user")["facebookID"].text(), ana);
    // The account waits here during a recovery and is cleared once it has been stored with the
    // pet.
    EXPECT_FALSE(phone->social->facebook->tempFacebookID);

    // An account with no pet on the server is stored when the recovery reports that it found none.
    CloudGame& other = newGame("device-3");
    other.joinSocialNetwork("bea");
    RestoreReport none;
    restore(other, none);
    wait(5s);
    ASSERT_EQ(none.done, CloudDelegate::Restored::NotFound);
    EXPECT_EQ(other.first("user")["facebookID"].text(), standins::accountIdFor("bea"));
    EXPECT_EQ(other.data.userData.facebookName, "bea");
}

TEST_F(CloudTest, AFullUploadThatTheServerNeverTakesFailsInTimeAndTheBackupGoesOn) {
    CloudGame& game = newGame();
    playAWhile(*this, game, "acct-1");
    game.cloud->startBackup();
    wait(1s);
    // Only the profile is refused and the tables still go up, yet the upload as a whole has to
    // count as failed.
    game.http.setFault(CloudGame::path("syncProfile"), {.fail = true});
    int failed = 0;
    game.cloud->uploadBackup([] { FAIL() << "nothing was taken"; }, [&] { ++failed; }, true);
    // One second past the deadline, so a failure has to come from the deadline at the latest.
    wait(CloudDelegate::kFullUploadDeadline + 1s);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(game.cloud->isBackingUp());
}

// The request to spoil and how; the label also makes up the device id and marks the failing case.
struct KeepCase {
    const char* label;
    const char* path;
    standins::ServerFault fault;
};

TEST_F(CloudTest, KeepingTheCurrentPetThatFailsPutsTheIdsBackAndBacksNothingUpUnderTheOldOne) {
    CloudGame& first = newGame("device-1");
    playAWhile(*this, first, "acct-1");
    first.cloud->startBackup();
    wait(2s);
    const std::string oldPet = *first.data.userData.zibuUserID;

    // Four cases fail at the request that swaps the pets, the last one already at the upload that
    // goes before it.
    const std::vector<KeepCase> cases{
        {"no reply", "keep_actual_zibu", {.fail = true}},
        {"an error", "keep_actual_zibu", {.body = R"({"isError":true})"}},
        {"refused", "keep_actual_zibu", {.body = R"({"securityPass":true,"dbResult":false})"}},
        {"nonsense", "keep_actual_zibu", {.body = "<html>oops</html>"}},
        {"the upload fails", "syncProfile", {.fail = true}},
    };
    for (const KeepCase& keep : cases) {
        CloudGame& second = newGame(std::string("device-") + keep.label);
        second.name("Momo");
        second.cloud->createNewUserOnServer();
        wait(100ms);
        const std::string newPet = second.data.userData.zibuUserID.value_or("");
        second.http.setFault(CloudGame::path(keep.path), keep.fault);
        int failed = 0;
        second.cloud->deleteOldZibu(
            {.oldZibuID = oldPet,
             .newZibuID = newPet,
             .facebookID = "acct-1",
             .facebookName = "Owner",
             .newDeviceID = second.app.deviceID,
             .newDeviceName = second.app.deviceName},
            [] { FAIL() << "kept"; }, [&] { ++failed; });
        wait(CloudDelegate::kFullUploadDeadline + 2s);
        EXPECT_EQ(failed, 1) << keep.label;
        // The id is checked in memory and in the stored row, since a mismatch would come back at
        // the next start.
        EXPECT_EQ(second.data.userData.zibuUserID, newPet) << keep.label;
        EXPECT_EQ(second.first("user")["zibuUserID"].text(), newPet) << keep.label;
        EXPECT_FALSE(second.data.userData.facebookID) << keep.label;
        EXPECT_FALSE(second.cloud->isBackingUp()) << keep.label;
        // An upload in these 20 seconds would write this device's pet over the older pet's backup,
        // so after a failure there must be none at all.
        second.takeRequests();
        wait(20s);
        EXPECT_TRUE(second.takeRequests().empty()) << keep.label;
    }

    // The same choice against a server that takes it moves the current pet under the older id.
    CloudGame& third = newGame("device-3");
    third.name("Popo");
    third.cloud->createNewUserOnServer();
    wait(100ms);
    bool kept = false;
    // The older pet is still there to be replaced, as none of the failed attempts above took its
    // place.
    third.cloud->deleteOldZibu(
        {.oldZibuID = oldPet,
         .newZibuID = *third.data.userData.zibuUserID,
         .facebookID = "acct-1",
         .newDeviceID = "device-3",
         .newDeviceName = "Phone 3"},
        [&] { kept = true; }, [] { FAIL() << "refused"; });
    wait(5s);
    EXPECT_TRUE(kept);
    EXPECT_EQ(third.first("user")["zibuUserID"].text(), oldPet);
    const auto order = third.takeRequests();
    // The swap has to come last: made before the upload was complete, it would leave the older id
    // with only part of the current pet.
    EXPECT_EQ(order.back(), "keep_actual_zibu") << "after the upload";
}

} // namespace
} // namespace game::testing

#include "desktop/CurlHttp.h"
#include "standins/server/LoopbackCertificate.h"
#include "standins/server/ServerFrontend.h"

namespace game::testing {
namespace {

TEST_F(CloudTest, APetGoesUpAndComesBackOverRealHttpsAndAnUntrustedServerIsRefused) {
    standins::writeLoopbackCertificate(folder / "certificate.pem", folder / "key.pem");
    // Puts HTTPS in front of the same server object that the other tests reach without a network.
    standins::ServerFrontend frontend(*gameServer,
                                      {.certificate = folder / "certificate.pem", .key = folder / "key.pem"});
    // Serves until the test ends, however it ends.
    struct Serving {
        // Declared before the thread, which uses it as soon as it starts; members are initialised
        // in this order.
        standins::ServerFrontend& frontend;
        std::thread thread{[this] { frontend.run(); }};
        ~Serving() {
            // Ends run first; a join without it would wait for a thread that is still serving.
            frontend.stop();
            thread.join();
        }
    } serving{frontend};
    const auto url = fmt::format("https://127.0.0.1:{}", frontend.port());

    // The system's authorities do not know this server's certificate: nothing is sent to it.
    desktop::CurlHttp untrusting;
    std::optional<engine::HttpReply> refused;
    // Gives the request an owner of its own, so it depends on no game.
    engine::testing::TestRun bystander;
    untrusting.post(bystander.run.root(), url + std::string(ServerRequests::kRequestFolder) + "getTime.php",
                    {}, [&refused](const engine::HttpReply& reply) { refused = reply; }, {.timeout = 5s});
    // Real time, not the test's clock, because a real connection is being made. The ten seconds
    // are twice the request's own time-out, so the loop ends even if no reply is reported.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!refused && std::chrono::steady_clock::now() < giveUp) {
        untrusting.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    // The error text is checked too, so that a refusal for another reason, such as a closed port,
    // does not pass.
    EXPECT_NE(refused->error.find("certificate"), std::string::npos) << refused->error;

    // These two clients are given the server's certificate file, so the connection refused above
    // is accepted here.
    desktop::CurlHttp firstNetwork(false, folder / "certificate.pem");
    desktop::CurlHttp secondNetwork(false, folder / "certificate.pem");
    // Made in place because this game needs a server address and a network of its own. The
    // reference is still used after the second game is added, so the container must not move its
    // elements as it grows.
    CloudGame& first =
        games.emplace_back(*gameServer, clock, folder / "device-1", "device-1", url, &firstNetwork);
    playAWhile(*this, first, "acct-1");
    bool loggedOut = false;
    first.cloud->uploadBackup([&] { loggedOut = true; }, [] { FAIL() << "the upload failed"; }, true);
    wait(5s);
    ASSERT_TRUE(loggedOut);

    CloudGame& second =
        games.emplace_back(*gameServer, clock, folder / "device-2", "device-2", url, &secondNetwork);
    second.name("Momo");
    second.link("acct-1");
    RestoreReport report;
    restore(second, report);
    wait(3s);
    ASSERT_EQ(report.done, CloudDelegate::Restored::Written);
    EXPECT_EQ(Progress(second), Progress(first));
    EXPECT_EQ(second.data.userData.money, 1234);
    // The games hold pointers to the two local networks, which are destroyed when this function
    // returns, before the fixture's members, so the games have to go first.
    games.clear();
}

} // namespace
} // namespace game::testing
