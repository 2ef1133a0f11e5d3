/*
 * Uploads a pet table by table, links it to an account and then checks what a restore, a device
 * change or a merge of two pets gives back. The path is check_device to bind the device, syncDB
 * for each table, syncProfile to tie the pet to the account, and retrieveDB to read it all again.
 * The later tests cover the limits on uploads and data written into the file behind the server's
 * back. Tables travel as JSON text inside form fields and come back as strings, so comparisons are
 * on the exact text.
 */
#include "ServerFixture.h"

namespace standins {
namespace {

// These seven tables make a whole backup. The user entry must stay first, because a test below
// uploads kBackup[0] as that table. Its zibuUserID is the literal PET and not the pet's real id,
// so a restore that rewrote the text would show.
const std::vector<std::pair<std::string, std::string>> kBackup = {
    {"user", R"([{"zibuUserID":"PET","zibuName":"Kiki","money":900,"expLevel":7,"created":"1600000000"}])"},
    {"stats",
     R"([{"health":80,"food":20,"energy":50,"happiness":60,"social":10,"lastStatChange":"1699990000"}])"},
    {"equiped", R"([{"hat":"31","body_color":"2"}])"},
    {"minigames", R"([{"minigame1":120,"minigame2":0,"minigame3":5,"minigame4":0}])"},
    {"consumiblesOwned", R"([{"product_id":4,"amount":2},{"product_id":9,"amount":1}])"},
    {"productsOwned", "[12,40]"},
    {"missions", "[3,5]"},
};

struct ServerBackups : ServerTest {
    /// A pet backed up whole from phone-1 under the account fb-1.
    std::string backedUpPet() {
        const std::string pet = createPet();
        // Binds fb-1 to phone-1 first; the restore tests count on that device being the one on
        // record.
        call("check_device", {{"facebookID", "fb-1"}, {"deviceID", "phone-1"}, {"deviceName", "P"}});
        for (const auto& [table, data] : kBackup) {
            const json reply = call("syncDB", syncDB(pet, table, data));
            EXPECT_EQ(reply["updateState"], true);
            EXPECT_EQ(reply["tableUpdated"], table);
            EXPECT_EQ(reply["timestamp"], clock);
        }
        // Until this call names fb-1, the uploaded tables are known only by the pet's id.
        EXPECT_EQ(call("syncProfile", syncProfile(pet, "fb-1"))["timestamp"], clock);
        return pet;
    }
};

TEST_F(ServerBackups, ARestoreGivesBackEveryTableAsItWasSent) {
    backedUpPet();
    const json reply = call("retrieveDB", retrieveDB("fb-1", "phone-1"));
    EXPECT_EQ(reply["devices"]["deviceID"], "phone-1");
    for (const auto& [table, data] : kBackup)
        EXPECT_EQ(reply["userbackup"][table], data) << table;
}

TEST_F(ServerBackups, ALaterUploadReplacesTheTable) {
    const std::string pet = backedUpPet();
    // Both when() and the signature read the clock, so the second upload is stamped and signed one
    // second later.
    ++clock;
    call("syncDB", syncDB(pet, "productsOwned", "[]"));
    // The list goes from [12,40] to [], so an upload replaces the old rows and does not merge with
    // them; an empty list is a valid table.
    EXPECT_EQ(call("retrieveDB", retrieveDB("fb-1", "phone-1"))["userbackup"]["productsOwned"], "[]");
}

TEST_F(ServerBackups, TakingThePetFromAnotherDeviceNeedsConsent) {
    backedUpPet();
    // Without consent the reply names the device that holds the pet but leaves out the backup.
    const json asked = call("retrieveDB", retrieveDB("fb-1", "phone-2"));
    EXPECT_EQ(asked["devices"]["deviceID"], "phone-1");
    EXPECT_FALSE(asked.contains("userbackup"));

    // The last argument sends bp as "true", which hands over the backup and moves the account to
    // phone-2 in one request.
    const json taken = call("retrieveDB", retrieveDB("fb-1", "phone-2", true));
    EXPECT_TRUE(taken.contains("userbackup"));
    // The pet now lives on phone-2, so phone-1 is told it lost it.
    const json old =
        call("check_device", {{"facebookID", "fb-1"}, {"deviceID", "phone-1"}, {"deviceName", "P"}});
    EXPECT_EQ(old["isSameDevice"], false);
    // A takeover is not a logout: phone-1 gets the plain conflict answer, with didLogOut false.
    EXPECT_EQ(old["didLogOut"], false);
}

TEST_F(ServerBackups, AfterALogoutAnotherDeviceRestoresWithoutAsking) {
    backedUpPet();
    call("reset_device", {{"facebookID", "fb-1"}});
    // The reset freed the account, so bp can stay "false" and the backup still comes.
    EXPECT_TRUE(call("retrieveDB", retrieveDB("fb-1", "phone-2")).contains("userbackup"));
}

TEST_F(ServerBackups, NoWholeBackupMeansNothingFound) {
    EXPECT_EQ(call("retrieveDB", retrieveDB("fb-unknown", "phone-1")), json::object());
    // A profile alone, or a backup missing a table, is no pet to restore.
    const std::string pet = createPet();
    call("syncProfile", syncProfile(pet, "fb-2"));
    // One table of the seven is stored here, and the restore must still answer with an empty
    // object.
    call("syncDB", syncDB(pet, "user", kBackup[0].second));
    EXPECT_EQ(call("retrieveDB", retrieveDB("fb-2", "phone-1")), json::object());
}

TEST_F(ServerBackups, AnAccountWithAPetIsFoundWithItsProfile) {
    EXPECT_EQ(call("check_if_fb_exists", {{"facebookID", "fb-1"}})["olderAccountFound"], false);
    const std::string pet = backedUpPet();
    const json found = call("check_if_fb_exists", {{"facebookID", "fb-1"}});
    EXPECT_EQ(found["olderAccountFound"], true);
    const json& profile = found["socialprofile"];
    EXPECT_EQ(profile["zibu_user_id"], pet);
    EXPECT_EQ(profile["zibu_name"], "Name of " + pet);
    EXPECT_EQ(profile["exp_level"], 7);
    // This is the 1700000000 sent when the pet was created, not the 1600000000 in the uploaded
    // user table.
    EXPECT_EQ(profile["creation_date"], clock);
    // equiped is a string holding JSON, so it has to be parsed a second time to reach the hat.
    EXPECT_EQ(json::parse(profile["equiped"].get<std::string>())[0]["hat"], "31");
}

TEST_F(ServerBackups, TheCurrentPetCanBeKeptUnderTheOlderId) {
    const std::string older = backedUpPet();
    const std::string current = createPet();
    call("add_rings", addRings(current));
    // Each pet gets one ring, so the 2 expected below can only be the sum; keeping either count
    // alone would give 1.
    call("add_rings", addRings(older));

    // Someone else's account cannot be taken over.
    const json refused = call("keep_actual_zibu", keepActual(current, older, "fb-1"));
    EXPECT_EQ(refused["securityPass"], false);

    const json kept = call("keep_actual_zibu", keepActual(older, current, "fb-1"));
    EXPECT_EQ(kept["securityPass"], true);
    EXPECT_EQ(kept["dbResult"], true);
    EXPECT_EQ(rings(older), 2) << "the current pet's rings come along";
    // The account now lives on the device that kept its pet.
    const json bound =
        call("check_device", {{"facebookID", "fb-1"}, {"deviceID", "device-2"}, {"deviceName", "P"}});
    // device-2 is the newDeviceID that keepActual() sends.
    EXPECT_EQ(bound["isSameDevice"], true);
}

/// A table as large as a game that has everything sends it: every product of the catalog, every
/// consumable, every mission, and names as long as the server takes.
std::string wholeList(int count, const char* row = nullptr) {
    // Without a row pattern, a count of 3 gives [1,2,3]; with one, each id fills its single {}
    // placeholder. A count of 0 gives [].
    std::string list = "[";
    for (int id = 1; id <= count; ++id) {
        if (id > 1)
            list += ',';
        // fmt::runtime is needed because the pattern is not known at compile time.
        list += row ? fmt::format(fmt::runtime(row), id) : std::to_string(id);
    }
    return list + ']';
}

TEST_F(ServerBackups, EachTableIsBoundByWhatAGameSends) {
    const std::string pet = createPet();
    const std::string longName(200, 'n');
    // Each score is 10^18, which still fits a signed 64-bit integer.
    const std::string bigScores = R"([{"minigame1":1000000000000000000,"minigame2":1000000000000000000,)"
                                  R"("minigame3":1000000000000000000,"minigame4":1000000000000000000}])";
    // Doubled braces come out as single ones; {0} is the pet's id and {1} the 200-letter name,
    // each used twice.
    const std::string fullUser = fmt::format(
        R"([{{"zibuUserID":"{0}","facebookID":"{0}","facebookName":"{1}","zibuName":"{1}","version":"12000",)"
        R"("created":"1600000000","timePlayed":"0","lastSync":1700000000,"money":1000000000000,"isVIP":1,)"
        R"("exp":1000000000,"expLevel":50,"facebookNumFriends":5000}}])",
        pet, longName);
    for (const auto& [table, data] : std::vector<std::pair<std::string, std::string>>{
             {"user", fullUser},
             {"minigames", bigScores},
             {"productsOwned", wholeList(700)},
             {"consumiblesOwned", wholeList(100, R"({{"product_id":{},"amount":1000000}})")},
             {"missions", wholeList(200)},
         })
        EXPECT_EQ(raw("syncDB", syncDB(pet, table, data)).status, 200) << table;

    // Sixteen kilobytes of scores, a second row, or a list past any catalog is more than a game sends.
    const std::string padded = R"([{"minigame1":1,"padding":")" + std::string(16000, 'x') + R"("}])";
    // Only 33 bytes long, so its size cannot be what gets it refused.
    const std::string twoRows = R"([{"minigame1":1},{"minigame1":2}])";
    // The user entry drops the closing bracket of one copy and the opening bracket of another and
    // joins them with a comma, giving two full rows. The list of 5000 ids is 23894 bytes, against
    // 2693 for the accepted 700.
    for (const auto& [table, data] : std::vector<std::pair<std::string, std::string>>{
             {"minigames", padded},
             {"minigames", twoRows},
             {"equiped", R"([{"hat":")" + std::string(2000, '1') + R"("}])"},
             {"user", fullUser.substr(0, fullUser.size() - 1) + "," + fullUser.substr(1)},
             {"productsOwned", wholeList(5000)},
         }) {
        const ServerReply refused = raw("syncDB", syncDB(pet, table, data));
        EXPECT_EQ(refused.status, 400) << table << " of " << data.size() << " bytes";
    }
    for (const auto& [field, data] : std::vector<std::pair<std::string, std::string>>{
             {"minigames", padded}, {"minigames", twoRows}, {"equiped", twoRows}}) {
        engine::FormFields profile = syncProfile(pet, "fb-1");
        // The signature covers the account, pet and time, so swapping this field leaves it valid
        // and the 400 comes from the data.
        for (auto& [name, value] : profile)
            if (name == field)
                value = data;
        EXPECT_EQ(raw("syncProfile", profile).status, 400) << field;
    }
}

TEST_F(ServerBackups, WhatAnOlderFileHoldsIsGivenBackEvenPastTheBoundsOrNotUtf8) {
    backedUpPet();
    const std::string scores = R"([{"minigame1":1,"padding":")" + std::string(16000, 'x') + R"("}])";
    {
        // Writes past the server's own checks through a second connection. The block closes it
        // before the server is asked again.
        sql::Connection damaged(file);
        damaged.execute("UPDATE backups SET data = ? WHERE tableName = 'minigames'", {scores});
        damaged.execute("UPDATE backups SET data = ? WHERE tableName = 'user'",
                        {"[{\"zibuName\":\"K\xFF\"}]"});
        damaged.execute("UPDATE pets SET minigames = ?", {scores});
    }
    const json backup = call("retrieveDB", retrieveDB("fb-1", "phone-1"))["userbackup"];
    EXPECT_EQ(backup["minigames"], scores);
    // The byte FF can never occur in UTF-8; it comes back as EF BF BD, the replacement character
    // U+FFFD, with the rest of the text untouched.
    EXPECT_EQ(backup["user"], "[{\"zibuName\":\"K\xEF\xBF\xBD\"}]");
    // Created after the update of pets, so the oversized scores belong to the friend alone.
    const std::string other = createPet();
    const json friends =
        call("get_social_profile", {{"friendsTableEncoded", R"(["fb-1"])"}, {"zibuUserID", other}});
    EXPECT_EQ(friends[0]["minigames"], scores);
}

} // namespace
} // namespace standins
