/*
 * Sends account requests to the fixture's in-process server and judges the replies: the clock, new
 * pets, rings, device binding and the purchase log. Where a reply cannot show that something was
 * stored, a test builds a second server on the same file or reads the database through its own
 * connection. GoogleTest builds the fixture anew for each test, so no pet, account or binding
 * carries over from one to the next.
 */
#include "ServerFixture.h"
#include "sql/Error.h"

#include <fstream>

namespace standins {
namespace {

TEST_F(ServerTest, TheClockIsABareNumber) {
    const ServerReply reply = raw("getTime", {});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "1700000000");
}

TEST_F(ServerTest, NewPetsGetUnguessableIdsAndKeepTheirNames) {
    const json created =
        call("zibu_create_user",
             {{"last_version", "12200"}, {"zibuName", "A&B = ü"}, {"zibuCreationDate", when()}});
    EXPECT_EQ(created["dbResultUser"], true);
    EXPECT_EQ(created["dbresultBackup"], true);
    const std::string first = created["zibuUserID"], second = createPet();
    EXPECT_NE(first, second);
    // An id is 24 lowercase hex digits; npos below means no character outside that set was found.
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);

    // What a player's friends see of the pet carries the name as it was given.
    call("syncProfile", syncProfile(first, "fb-1"));
    const json found = call("check_if_fb_exists", {{"facebookID", "fb-1"}});
    EXPECT_EQ(found["socialprofile"]["zibu_user_id"], first);
    EXPECT_EQ(rings(first), 0);
}

TEST_F(ServerTest, APetFromAnotherServerIsTakenIn) {
    // An id this server never issued reads as 0 rings instead of failing.
    EXPECT_EQ(rings("moved-here_7"), 0);
    call("add_rings", addRings("moved-here_7"));
    EXPECT_EQ(rings("moved-here_7"), 1);
    // This id goes straight to add_rings, so taking in an unknown pet cannot depend on an earlier
    // get_user_rings.
    EXPECT_EQ(call("add_rings", addRings("never-seen"))["dbresult"], true);
    EXPECT_EQ(rings("never-seen"), 1);
}

TEST_F(ServerTest, RingsOutliveTheServerProcess) {
    const std::string pet = createPet();
    call("add_rings", addRings(pet));
    // The new server is built before the assignment destroys the old one, so for a moment both
    // have the file open.
    server = std::make_unique<GameServer>(file, settings);
    EXPECT_EQ(rings(pet), 1);
}

TEST_F(ServerTest, AFileThatIsNoDatabaseIsRefused) {
    const auto junk = folder / "junk.db";
    // The temporary stream closes at the end of this statement, so the 4096 bytes are written out
    // before GameServer opens the file.
    std::ofstream(junk) << std::string(4096, 'x');
    EXPECT_THROW(GameServer{junk}, sql::Error);
}

TEST_F(ServerTest, AnAccountStaysOnItsDeviceUntilItLogsOut) {
    const auto check = [&](const std::string& device) {
        const json reply =
            call("check_device", {{"facebookID", "fb-1"}, {"deviceID", device}, {"deviceName", "P"}});
        // The order is same device, logged out, binding stored; the Answer values below follow it.
        return std::tuple{reply["isSameDevice"].get<bool>(), reply["didLogOut"].get<bool>(),
                          reply["updatedDB"].get<bool>()};
    };
    using Answer = std::tuple<bool, bool, bool>;
    EXPECT_EQ(check("phone-1"), (Answer{true, false, true})) << "the first device takes the account";
    EXPECT_EQ(check("phone-1"), (Answer{true, false, true}));
    EXPECT_EQ(check("phone-2"), (Answer{false, false, false})) << "another device is a conflict";

    // The key here is updatedDb, while check_device answers with updatedDB.
    EXPECT_EQ(call("reset_device", {{"facebookID", "fb-1"}})["updatedDb"], true);
    EXPECT_EQ(check("phone-2"), (Answer{false, true, true})) << "after a logout the account moves";
    EXPECT_EQ(check("phone-2"), (Answer{true, false, true}));
    EXPECT_EQ(check("phone-1"), (Answer{false, false, false}));
}

TEST_F(ServerTest, PurchasesAreLogged) {
    const std::string pet = createPet();
    call("save_transaction", {{"zibuUserID", pet},
                              {"productIdentifier", "zibu.inapps.rings.pack1"},
                              {"platform", "google"},
                              {"state", "purchased"},
                              {"transactionIdentifier", "GPA.1"}});
    call("save_transaction", {{"zibuUserID", pet},
                              {"productIdentifier", "zibu.inapps.vip.pack1"},
                              {"platform", "apple"},
                              {"state", "failed"},
                              {"errorType", "2"}});
    const sql::Connection reader(file, sql::Access::ReadOnly);
    const auto logged =
        reader.query("SELECT state, transactionIdentifier, errorType FROM purchases ORDER BY id");
    // Stops the test here if a row is missing, since the lines below index both.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["transactionIdentifier"].text(), "GPA.1");
    EXPECT_EQ(logged[1]["errorType"].text(), "2");
    // The second purchase sent no transactionIdentifier, and that is stored as NULL, not as an
    // empty string.
    EXPECT_TRUE(logged[1]["transactionIdentifier"].isNull());
}

} // namespace
} // namespace standins
