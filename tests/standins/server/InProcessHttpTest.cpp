/*
 * Drives the in-process HTTP client against the test server without a network. A post is handed to
 * the server at once, but its reply waits in the client until poll delivers it, and only if the
 * life that asked still exists. The tests step poll by hand, which makes order, delay and
 * time-outs exact. They also set faults and the offline state to see how each failure reaches the
 * caller.
 */
#include "standins/server/InProcessHttp.h"

#include "ServerFixture.h"

namespace standins {
namespace {

constexpr std::string_view kBase = "zibu-local://server";

/// Posts for a life of its own, as an owner of the engine would.
struct TestHttp : InProcessHttp {
    using InProcessHttp::InProcessHttp;
    using InProcessHttp::submit;
};

// The callbacks keep `this` and add to `replies`, so replies are gathered in the order they are
// delivered, whoever asked.
struct ServerInProcess : ServerTest {
    /// Posts one request for the life `requester` and keeps the replies it gets.
    void post(const std::shared_ptr<const engine::Life>& requester, std::string_view request,
              const engine::FormFields& fields = {}, engine::HttpLimits limits = {}) {
        http.submit(
            requester, std::string(kBase) + path(request), fields,
            [this](const engine::HttpReply& reply) { replies.push_back(reply); }, limits);
    }
    std::shared_ptr<const engine::Life> newOwner() const { return std::make_shared<const engine::Life>(); }

    TestHttp http{*server, std::string(kBase)};
    // Lives as long as the fixture, for the requests whose replies must arrive.
    std::shared_ptr<const engine::Life> owner = newOwner();
    std::vector<engine::HttpReply> replies;
};

TEST_F(ServerInProcess, RepliesArriveAtTheNextPollAndOnlyToLiveOwners) {
    post(owner, "getTime");
    auto leaving = newOwner();
    post(leaving, "zibu_create_user",
         {{"last_version", "1"}, {"zibuName", "Kiki"}, {"zibuCreationDate", "5"}});
    EXPECT_TRUE(replies.empty()) << "never inside the post";
    EXPECT_EQ(http.pending(), 2);

    // Dropping the last reference ends this life. Its reply is no longer counted as pending and
    // the next poll leaves it out, yet the request log still has both requests.
    leaving.reset();
    EXPECT_EQ(http.pending(), 1);
    http.poll();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].ok);
    EXPECT_EQ(replies[0].body, "1700000000");
    EXPECT_EQ(http.pending(), 0);
    EXPECT_EQ(http.requestLog().size(), 2u) << "the dead owner's request still reached the server";
}

// The second post is made from inside the first poll. Its reply must wait for the next one, or a
// callback that always posts again would keep a single poll from ending.
TEST_F(ServerInProcess, AReplyThatPostsAgainIsAnsweredAtTheFollowingPoll) {
    http.submit(owner, std::string(kBase) + path("getTime"), {},
                [this](const engine::HttpReply&) { post(owner, "getTime"); }, {});
    http.poll();
    EXPECT_TRUE(replies.empty());
    http.poll();
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(ServerInProcess, RefusalsAndUnknownPathsAreFailures) {
    post(owner, "get_user_rings", {{"zibuUserID", "not an id"}});
    http.submit(owner, std::string(kBase) + "/zibu/php_files/dev/nothing.php", {},
                [this](const engine::HttpReply& reply) { replies.push_back(reply); }, {});
    // Set after two posts and before the poll. Those two still come back as 400 and 404, so going
    // offline affects only what is posted later.
    http.setOnline(false);
    post(owner, "getTime");
    http.poll();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_FALSE(replies[0].ok);
    EXPECT_EQ(replies[0].status, 400);
    EXPECT_EQ(replies[1].status, 404);
    EXPECT_FALSE(replies[2].ok) << "offline";
    EXPECT_FALSE(http.online());
}

TEST_F(ServerInProcess, FaultsSpoilRequestsAsAsked) {
    const std::string pet = createPet();
    // This local hides the fixture's method of the same name, which is why the count below is
    // asked through `this`.
    const std::string rings = path("add_rings");

    // Each fault is good for one request, so the second post meets only the lost reply. Both look
    // like failures to the caller, but the second one has added its ring.
    http.setFault(rings, {.fail = true, .times = 1});
    post(owner, "add_rings", addRings(pet));
    http.setFault(rings, {.loseReply = true, .times = 1});
    post(owner, "add_rings", addRings(pet));
    http.poll();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_FALSE(replies[0].ok);
    EXPECT_FALSE(replies[1].ok);
    EXPECT_EQ(this->rings(pet), 1) << "a failed request never arrived; a lost reply's request did";

    replies.clear();
    // With a delay of 2, two polls bring nothing and the third brings both copies at once, each
    // with the replaced body.
    http.setFault(path("getTime"), {.delayPolls = 2, .copies = 2, .body = "<html>busy</html>"});
    post(owner, "getTime");
    http.poll();
    http.poll();
    EXPECT_TRUE(replies.empty());
    http.poll();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].body, "<html>busy</html>");

    // A reply later than the request's time-out, or larger than it accepts, is a failure.
    replies.clear();
    // The delay is far longer than the time-out. One second is kStepsPerSecond polls, and the loop
    // makes one more, so the time-out must come within it and be reported once.
    http.setFault(path("getTime"), {.delayPolls = 1000});
    post(owner, "getTime", {}, {.timeout = std::chrono::seconds(1)});
    for (int step = 0; step <= engine::kStepsPerSecond; ++step)
        http.poll();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].error, "timed out");
    http.clearFaults();
    // The time is ten digits long, more than the four bytes accepted. The fault is cleared first
    // so that only the size can make this fail.
    post(owner, "getTime", {}, {.maxBytes = 4});
    http.poll();
    EXPECT_FALSE(replies.back().ok);
}

} // namespace
} // namespace standins
