/*
 * Plays out what happens between players on the game server: finding friends by account, asking
 * for a link, answering it, and sending and deleting messages. The tests act through the server's
 * requests and mostly read the outcome back through other requests, such as a mailbox or a count
 * of rings. Time comes from the fixture's `clock`, which tests move forward to let a link request
 * expire. Other tests damage the file's text, lock the file from a second connection or send from
 * many threads, and check that requests are still answered.
 */
#include "ServerFixture.h"
#include "standins/social/SocialAccounts.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace standins {
namespace {

// Starts with two pets that have accounts but are not linked. Ann owns one ring, exactly the price
// of one link request, and Bob owns none.
struct ServerSocial : ServerTest {
    ServerSocial() {
        call("syncProfile", syncProfile(ann, "fb-ann", 3));
        call("syncProfile", syncProfile(bob, "fb-bob", 12));
        call("add_rings", addRings(ann));
    }

    /// The types in a pet's mailbox, with "-" marking those it does not list.
    std::vector<std::string> mailbox(const std::string& pet) {
        std::vector<std::string> types;
        // Reading is not passive: asking for the messages also lets a link request that is past
        // its time run out. The entries come out as "gift from <pet>", with "-" in front when
        // isVisible is not "1".
        const json reply = messages(pet);
        for (const json& message : reply["userMsgs"])
            types.push_back((message["isVisible"] == "1" ? "" : "-") + message["message"].get<std::string>() +
                            " from " + message["sender_zibu_id"].get<std::string>());
        return types;
    }
    json friendOf(const std::string& pet, const std::string& account) {
        // The braces turn the one account into a JSON array. The account must be known and not the
        // pet's own, or the list is empty and has no first record.
        return call("get_social_profile",
                    {{"friendsTableEncoded", json{account}.dump()}, {"zibuUserID", pet}})[0];
    }
    // Counts hidden messages as well and needs a mailbox that is not empty.
    std::int64_t firstMessageId(const std::string& pet) { return messages(pet)["userMsgs"][0]["id"]; }

    std::string ann = createPet("Ann"), bob = createPet("Bob");
};

TEST_F(ServerSocial, FriendsAreFoundByTheirAccounts) {
    const json friends =
        call("get_social_profile",
             {{"friendsTableEncoded", json{"fb-bob", "fb-nobody", "fb-ann", "fb-bob"}.dump()},
              {"zibuUserID", ann}});
    // Of the four accounts asked for, fb-nobody is unknown, fb-ann is the asker's own and fb-bob
    // comes twice, which leaves one record.
    ASSERT_EQ(friends.size(), 1u) << "neither strangers, the pet itself nor repeats: " << friends.dump();
    const json& record = friends[0];
    EXPECT_EQ(record["friendZibuUserID"], bob);
    EXPECT_EQ(record["friendFacebookID"], "fb-bob");
    EXPECT_EQ(record["friendZibuName"], "Name of " + bob);
    EXPECT_EQ(record["friendName"], "Owner of " + bob);
    EXPECT_EQ(record["friendNumFriends"], 3);
    EXPECT_EQ(record["isLinked"], false);
    EXPECT_EQ(record["exp_level"], 12);
    // minigames and equiped arrive as strings that hold JSON themselves, so they have to be parsed
    // a second time.
    EXPECT_EQ(json::parse(record["minigames"].get<std::string>())[0]["minigame1"], 120);
    EXPECT_EQ(json::parse(record["equiped"].get<std::string>())[0]["hat"], "31");
}

TEST_F(ServerSocial, LongListsAreWrittenAsTheJsonLibraryWritesThem) {
    const std::string carl = createPet("Carl");
    engine::FormFields profile = syncProfile(carl, "fb-carl");
    // The quotes, the backslash and the tab must be escaped in the reply, and the ë takes more
    // than one byte. The name is changed after the fields were signed, and since it is taken over,
    // the digest does not cover it.
    for (auto& [name, value] : profile)
        if (name == "facebookName")
            value = "Zoë \"the\" \\ one\t";
    call("syncProfile", profile);
    // Links Ann with Bob but not with Carl, so the list holds one friend of each kind.
    ASSERT_TRUE(send(ann, bob, "askLink"));
    ASSERT_TRUE(send(bob, ann, "acceptLink"));

    const ServerReply friends =
        raw("get_social_profile",
            {{"friendsTableEncoded", json{"fb-carl", "fb-bob"}.dump()}, {"zibuUserID", ann}});
    ASSERT_EQ(friends.status, 200) << friends.body;
    const json list = json::parse(friends.body);
    // Parsing the reply and writing it again must give the same text, so the order of keys, the
    // escapes and the spacing all have to match the library's.
    EXPECT_EQ(friends.body, list.dump()) << "the same bytes, key for key";
    ASSERT_EQ(list.size(), 2u);
    // Bob's pet is older than Carl's, so a list in order of creation would put him first.
    EXPECT_EQ(list[0]["friendName"], "Zoë \"the\" \\ one\t") << "in the order the game listed them";
    EXPECT_EQ(list[0]["isLinked"], false);
    EXPECT_EQ(list[1]["isLinked"], true);

    for (const auto& name : {"Ann", "Zoë \"the\" one"})
        server->handle(directory::kJoin, {{"name", name}});
    const ServerReply joined = server->handle(directory::kAccounts, {{"id", accountIdFor("Ann")}});
    ASSERT_EQ(joined.status, 200) << joined.body;
    EXPECT_EQ(joined.body, json::parse(joined.body).dump());
    EXPECT_EQ(json::parse(joined.body)["data"][0]["name"], "Zoë \"the\" one");
}

// Follows one link from the request to its end. The request costs Ann her ring, lays askLink in
// Bob's mailbox and a hidden waitingLinkAnswer in her own, which the acceptance later replaces.
TEST_F(ServerSocial, TwoPetsLinkAndTalk) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    EXPECT_EQ(rings(ann), 0) << "a link request costs a ring";
    EXPECT_EQ(mailbox(bob), std::vector<std::string>{"askLink from " + ann});
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"-waitingLinkAnswer from " + bob});
    // Ann has no ring left by now, so a repeated request must be recognised before her rings are
    // looked at.
    EXPECT_TRUE(send(ann, bob, "askLink")) << "a resent request is taken once";
    EXPECT_EQ(mailbox(bob).size(), 1u);

    // Deleting the message does not withdraw the request: Bob can still accept it afterwards.
    call("delete_msgs", {{"msgID", std::to_string(firstMessageId(bob))}});
    ASSERT_TRUE(send(bob, ann, "acceptLink"));
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"acceptLink from " + bob}) << "no longer waiting";
    EXPECT_EQ(friendOf(ann, "fb-bob")["isLinked"], true);
    EXPECT_EQ(friendOf(bob, "fb-ann")["isLinked"], true);

    EXPECT_TRUE(send(bob, ann, "greeting"));
    EXPECT_TRUE(send(bob, ann, "gift"));
    // The acceptance, the greeting and the gift.
    EXPECT_EQ(mailbox(ann).size(), 3u);
    EXPECT_EQ(mailbox(bob), std::vector<std::string>{});

    EXPECT_TRUE(send(ann, bob, "unlink"));
    EXPECT_EQ(mailbox(bob), std::vector<std::string>{"unlink from " + ann});
    EXPECT_EQ(friendOf(ann, "fb-bob")["isLinked"], false);
    EXPECT_EQ(rings(ann), 0) << "only a time-out gives the ring back";
}

TEST_F(ServerSocial, ARejectedRequestKeepsItsRing) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    EXPECT_FALSE(send(ann, bob, "acceptLink")) << "only the asked pet accepts";
    // The rejection takes the place of Ann's hidden waiting entry and ends the request, so an
    // acceptance that comes later finds nothing. Her ring stays spent.
    EXPECT_TRUE(send(bob, ann, "rejectLink"));
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"rejectLink from " + bob});
    EXPECT_EQ(rings(ann), 0);
    EXPECT_FALSE(send(bob, ann, "acceptLink")) << "nothing is left to accept";
}

TEST_F(ServerSocial, WithoutARingThereIsNoLinkRequest) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    const std::string cat = createPet("Cat");
    // Ann's only ring went to the first request. The second must neither reach Cat nor take the
    // count below zero.
    EXPECT_FALSE(send(ann, cat, "askLink"));
    EXPECT_EQ(mailbox(cat), std::vector<std::string>{});
    EXPECT_EQ(rings(ann), 0);
}

TEST_F(ServerSocial, AnUnansweredRequestTimesOutAndGivesItsRingBack) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    // One short of the time-out the request still stands. The step below reaches it exactly, and
    // that is already enough for it to expire.
    clock += settings.linkTimeout.count() - 1;
    EXPECT_EQ(messages(ann)["hasLinkTimeOut"], false);
    ++clock;
    const json reply = messages(ann);
    EXPECT_EQ(reply["hasLinkTimeOut"], true);
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"timeOutLink from " + bob});
    EXPECT_EQ(mailbox(bob), std::vector<std::string>{}) << "the request is gone";
    EXPECT_EQ(rings(ann), 1);
    // Asked twice on purpose: since reading can itself expire a request, a second read must not
    // pay the ring out again.
    EXPECT_EQ(rings(ann), 1) << "given back once";

    // The first message is now the timeOutLink notice. Once it is deleted, hasLinkTimeOut is false
    // again.
    call("delete_msgs", {{"msgID", std::to_string(firstMessageId(ann))}});
    EXPECT_EQ(messages(ann)["hasLinkTimeOut"], false);
}

TEST_F(ServerSocial, DeletingIsConfirmedAlsoWhenRepeated) {
    send(bob, ann, "greeting");
    // Taken before the loop, because after the first deletion the mailbox has no first message to
    // ask for.
    const std::int64_t id = firstMessageId(ann);
    for (int time = 0; time < 2; ++time) {
        // The second round deletes a message that is already gone and must get the same reply, so
        // a client that missed the first one can simply ask again.
        const json reply = call("delete_msgs", {{"msgID", std::to_string(id)}});
        EXPECT_EQ(reply["queryState"], true);
        EXPECT_EQ(reply["msgID"], id);
    }
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{});
    EXPECT_EQ(call("send_msg", sendMsg(bob, ann, "greeting"))["serverTime"], clock);
}

TEST_F(ServerSocial, TextThatIsNotUtf8InTheFileIsWrittenWithItsBadBytesReplaced) {
    ASSERT_TRUE(send(ann, bob, "greeting"));
    call("syncDB", syncDB(bob, "minigames", "[]"));
    const std::string bad = "Bo\xC3\x28 \xFF\xE2\x82";
    {
        // As an older server, or a hand at the file, might have left it.
        sql::Connection damaged(file);
        damaged.execute("UPDATE pets SET name = ?, facebookName = ?, equiped = ? WHERE id = ?",
                        {bad, bad, "[{\"hat\":\"" + bad + "\"}]", bob});
        // Without a WHERE this changes each message in the file, so get_msgs is sure to meet the
        // bad text in Bob's mailbox.
        damaged.execute("UPDATE messages SET type = ?", {bad});
        damaged.execute("INSERT INTO socialAccounts (id, name, joined) VALUES ('bad', ?, 0)", {bad});
    }
    const std::pair<std::string, engine::FormFields> asks[] = {
        {"get_social_profile", {{"friendsTableEncoded", R"(["fb-bob"])"}, {"zibuUserID", ann}}},
        {"check_if_fb_exists", {{"facebookID", "fb-bob"}}},
        {"get_msgs", {{"zibuUserID", bob}}},
    };
    for (const auto& [request, fields] : asks) {
        const ServerReply reply = raw(request, fields);
        ASSERT_EQ(reply.status, 200) << request << ": " << reply.body;
        const json read = json::parse(reply.body, nullptr, false);
        EXPECT_FALSE(read.is_discarded()) << request << " is not JSON";
        // These three bytes are the replacement character, U+FFFD, in UTF-8.
        EXPECT_NE(reply.body.find("\xEF\xBF\xBD"), std::string::npos) << request;
    }
    // Each bad byte becomes one replacement character and the valid ones stay. The first stray
    // byte gives one before the "(", and the three bytes after the space give three, also where
    // two of them begin a character that is cut short.
    EXPECT_EQ(friendOf(ann, "fb-bob")["friendZibuName"],
              "Bo\xEF\xBF\xBD( \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    const ServerReply listed = server->handle(directory::kAccounts, {{"id", accountIdFor("Ann")}});
    EXPECT_FALSE(json::parse(listed.body, nullptr, false).is_discarded());
}

TEST_F(ServerSocial, ReadsAreAnsweredWhileAWriteWaitsForTheFile) {
    // Another process holds the file in the middle of a write: the server's own write waits for it, and
    // the players who only read are answered meanwhile.
    sql::Connection other(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the file
    // is held before the writer thread starts.
    other.executeScript("BEGIN IMMEDIATE; INSERT INTO pets (id) VALUES ('held')");
    ServerReply written;
    std::thread writer([&] { written = raw("add_rings", addRings(bob)); });
    // This and the next three checks run before the COMMIT, while the file is still held.
    EXPECT_EQ(friendOf(ann, "fb-bob")["friendZibuUserID"], bob);
    EXPECT_EQ(rings(ann), 1);
    EXPECT_EQ(messages(ann)["userMsgs"], json::array());
    EXPECT_EQ(call("check_if_fb_exists", {{"facebookID", "fb-bob"}})["olderAccountFound"], true);
    // Must come before the join: this thread holds the lock that the writer waits for, so joining
    // first would leave both waiting. `written` is read only after the join, when the thread is
    // done with it.
    other.executeScript("COMMIT");
    writer.join();
    EXPECT_EQ(written.status, 200) << "a write waits for the file rather than failing: " << written.body;
    EXPECT_EQ(rings(bob), 1);
}

TEST_F(ServerSocial, ARequestThatReadsButMustWriteStillWrites) {
    // An unknown pet is made known, and an expired link request is given back, by requests that mostly read.
    const std::string stranger = "never-seen";
    ASSERT_TRUE(send(ann, bob, "askLink"));
    // 73 hours, or 262,800 seconds, which is past the time allowed for a link request.
    clock += 73 * 3600;
    EXPECT_EQ(call("get_social_profile", {{"friendsTableEncoded", R"(["fb-bob"])"}, {"zibuUserID", stranger}})
                  .size(),
              1u);
    // The refund happens while rings are merely being read, so that request has to be able to
    // write as well.
    EXPECT_EQ(rings(ann), 1) << "the ring of the expired request is back";
    EXPECT_EQ(rings(stranger), 0);
}

TEST_F(ServerSocial, ManyPlayersAtOnceAreAllAnswered) {
    std::vector<std::thread> players;
    // Atomic, as all eight threads add to it. They only count failures, and the check is made once
    // they have been joined.
    std::atomic<int> failed = 0;
    for (int player = 0; player < 8; ++player)
        players.emplace_back([&, player] {
            const std::string account = fmt::format("fb-{}", player);
            const std::string pet = fmt::format("pet-{}", player);
            for (int round = 0; round < 25; ++round) {
                // The calls in a braced list run in their written order, so each pet has its
                // profile before it asks for friends or sends a greeting.
                const ServerReply replies[] = {
                    raw("syncProfile", syncProfile(pet, account)),
                    raw("get_social_profile",
                        {{"friendsTableEncoded", R"(["fb-ann","fb-bob","fb-0","fb-7"])"},
                         {"zibuUserID", pet}}),
                    raw("get_msgs", {{"zibuUserID", pet}}),
                    raw("send_msg", sendMsg(pet, ann, "greeting")),
                };
                for (const ServerReply& reply : replies)
                    failed += reply.status != 200;
            }
        });
    for (std::thread& player : players)
        player.join();
    EXPECT_EQ(failed, 0);
    // Eight players send one greeting in each of 25 rounds, 200 in all. Unlike a repeated askLink,
    // equal greetings are all kept, and none may be lost between threads.
    EXPECT_EQ(messages(ann)["userMsgs"].size(), 8u * 25);
}

TEST(ServerInMemory, AnswersEveryRequestOnItsOneConnection) {
    // In SQLite a ":memory:" database belongs to the connection that opened it. A second
    // connection would see an empty one, so the pet created here can only be found again on the
    // same connection.
    GameServer server(":memory:");
    const std::string path = std::string(GameServer::kRequestFolder);
    const ServerReply created =
        server.handle(path + "zibu_create_user.php",
                      {{"last_version", "1"}, {"zibuName", "Kiki"}, {"zibuCreationDate", "1"}});
    ASSERT_EQ(created.status, 200) << created.body;
    const std::string pet = json::parse(created.body)["zibuUserID"];
    // Compared as text, so the reply's spacing counts too.
    EXPECT_EQ(server.handle(path + "get_user_rings.php", {{"zibuUserID", pet}}).body, R"({"numRings":0})");
    EXPECT_EQ(
        server.handle(path + "get_social_profile.php", {{"friendsTableEncoded", "[]"}, {"zibuUserID", pet}})
            .body,
        "[]");
}

} // namespace
} // namespace standins
