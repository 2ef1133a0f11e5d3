#include "ServerFixture.h"
#include "standins/social/SocialAccounts.h"

#include <algorithm>

namespace standins {
namespace {

struct ServerSocial : ServerTest {
    ServerSocial() {
        call("syncProfile", syncProfile(ann, "fb-ann", 3));
        call("syncProfile", syncProfile(bob, "fb-bob", 12));
        call("add_rings", addRings(ann));
    }

    /// The types in a pet's mailbox, with "-" marking those it does not list.
    std::vector<std::string> mailbox(const std::string& pet) {
        std::vector<std::string> types;
        const json reply = messages(pet);
        for (const json& message : reply["userMsgs"])
            types.push_back((message["isVisible"] == "1" ? "" : "-") + message["message"].get<std::string>() +
                            " from " + message["sender_zibu_id"].get<std::string>());
        return types;
    }
    json friendOf(const std::string& pet, const std::string& account) {
        return call("get_social_profile",
                    {{"friendsTableEncoded", json{account}.dump()}, {"zibuUserID", pet}})[0];
    }
    std::int64_t firstMessageId(const std::string& pet) { return messages(pet)["userMsgs"][0]["id"]; }

    std::string ann = createPet("Ann"), bob = createPet("Bob");
};

TEST_F(ServerSocial, FriendsAreFoundByTheirAccounts) {
    const json friends =
        call("get_social_profile",
             {{"friendsTableEncoded", json{"fb-bob", "fb-nobody", "fb-ann", "fb-bob"}.dump()},
              {"zibuUserID", ann}});
    ASSERT_EQ(friends.size(), 1u) << "neither strangers, the pet itself nor repeats: " << friends.dump();
    const json& record = friends[0];
    EXPECT_EQ(record["friendZibuUserID"], bob);
    EXPECT_EQ(record["friendFacebookID"], "fb-bob");
    EXPECT_EQ(record["friendZibuName"], "Name of " + bob);
    EXPECT_EQ(record["friendName"], "Owner of " + bob);
    EXPECT_EQ(record["friendNumFriends"], 3);
    EXPECT_EQ(record["isLinked"], false);
    EXPECT_EQ(record["exp_level"], 12);
    EXPECT_EQ(json::parse(record["minigames"].get<std::string>())[0]["minigame1"], 120);
    EXPECT_EQ(json::parse(record["equiped"].get<std::string>())[0]["hat"], "31");
}

TEST_F(ServerSocial, LongListsAreWrittenAsTheJsonLibraryWritesThem) {
    const std::string carl = createPet("Carl");
    engine::FormFields profile = syncProfile(carl, "fb-carl");
    for (auto& [name, value] : profile)
        if (name == "facebookName")
            value = "Zoë \"the\" \\ one\t";
    call("syncProfile", profile);
    ASSERT_TRUE(send(ann, bob, "askLink"));
    ASSERT_TRUE(send(bob, ann, "acceptLink"));

    const ServerReply friends =
        raw("get_social_profile",
            {{"friendsTableEncoded", json{"fb-carl", "fb-bob"}.dump()}, {"zibuUserID", ann}});
    ASSERT_EQ(friends.status, 200) << friends.body;
    const json list = json::parse(friends.body);
    EXPECT_EQ(friends.body, list.dump()) << "the same bytes, key for key";
    ASSERT_EQ(list.size(), 2u);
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

TEST_F(ServerSocial, TwoPetsLinkAndTalk) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    EXPECT_EQ(rings(ann), 0) << "a link request costs a ring";
    EXPECT_EQ(mailbox(bob), std::vector<std::string>{"askLink from " + ann});
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"-waitingLinkAnswer from " + bob});
    EXPECT_TRUE(send(ann, bob, "askLink")) << "a resent request is taken once";
    EXPECT_EQ(mailbox(bob).size(), 1u);

    call("delete_msgs", {{"msgID", std::to_string(firstMessageId(bob))}});
    ASSERT_TRUE(send(bob, ann, "acceptLink"));
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"acceptLink from " + bob}) << "no longer waiting";
    EXPECT_EQ(friendOf(ann, "fb-bob")["isLinked"], true);
    EXPECT_EQ(friendOf(bob, "fb-ann")["isLinked"], true);

    EXPECT_TRUE(send(bob, ann, "greeting"));
    EXPECT_TRUE(send(bob, ann, "gift"));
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
    EXPECT_TRUE(send(bob, ann, "rejectLink"));
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"rejectLink from " + bob});
    EXPECT_EQ(rings(ann), 0);
    EXPECT_FALSE(send(bob, ann, "acceptLink")) << "nothing is left to accept";
}

TEST_F(ServerSocial, WithoutARingThereIsNoLinkRequest) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    const std::string cat = createPet("Cat");
    EXPECT_FALSE(send(ann, cat, "askLink"));
    EXPECT_EQ(mailbox(cat), std::vector<std::string>{});
    EXPECT_EQ(rings(ann), 0);
}

TEST_F(ServerSocial, AnUnansweredRequestTimesOutAndGivesItsRingBack) {
    ASSERT_TRUE(send(ann, bob, "askLink"));
    clock += settings.linkTimeout.count() - 1;
    EXPECT_EQ(messages(ann)["hasLinkTimeOut"], false);
    ++clock;
    const json reply = messages(ann);
    EXPECT_EQ(reply["hasLinkTimeOut"], true);
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{"timeOutLink from " + bob});
    EXPECT_EQ(mailbox(bob), std::vector<std::string>{}) << "the request is gone";
    EXPECT_EQ(rings(ann), 1);
    EXPECT_EQ(rings(ann), 1) << "given back once";

    call("delete_msgs", {{"msgID", std::to_string(firstMessageId(ann))}});
    EXPECT_EQ(messages(ann)["hasLinkTimeOut"], false);
}

TEST_F(ServerSocial, DeletingIsConfirmedAlsoWhenRepeated) {
    send(bob, ann, "greeting");
    const std::int64_t id = firstMessageId(ann);
    for (int time = 0; time < 2; ++time) {
        const json reply = call("delete_msgs", {{"msgID", std::to_string(id)}});
        EXPECT_EQ(reply["queryState"], true);
        EXPECT_EQ(reply["msgID"], id);
    }
    EXPECT_EQ(mailbox(ann), std::vector<std::string>{});
    EXPECT_EQ(call("send_msg", sendMsg(bob, ann, "greeting"))["serverTime"], clock);
}

} // namespace
} // namespace standins
