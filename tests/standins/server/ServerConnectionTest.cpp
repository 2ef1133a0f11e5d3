// The server on the network against many clients and hostile ones: bodies as large as the game sends,
// bodies that grow once decoded or whose end is in doubt, and clients that open connections and say
// nothing.
#include "LiveServer.h"

namespace standins {
namespace {

using namespace std::chrono_literals;

TEST_F(LiveServerTest, AFormAsLargeAsTheServerTakesIsAnsweredAndEveryRefusalIsLoggedWithItsReason) {
    start();
    const std::string pet = createPet();
    // A player with 1,500 friends sends every one of their ids: far more than 8 KB of form.
    json friends = json::array();
    for (int index = 0; index < 1500; ++index)
        friends.push_back(std::to_string(100'000'000'000LL + index));
    const std::string form = engine::formBody({{"friendsTableEncoded", friends.dump()}, {"zibuUserID", pet}});
    ASSERT_GT(form.size(), 16'000u);
    const std::string answered = post("get_social_profile", form, std::string(kForm));
    EXPECT_EQ(raw::status(answered), 200) << answered.substr(0, 200);
    EXPECT_EQ(raw::body(answered), "[]");

    const std::string tooLarge = post("getTime", std::string((2 << 20) + 1, 'a'), std::string(kForm));
    EXPECT_EQ(raw::status(tooLarge), 413);
    const auto refusals = logged("refused from 127.0.0.1: the body is over 2 MB");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].starts_with("POST " + path("getTime") + " 413 ")) << refusals[0];
    EXPECT_EQ(logged("POST " + path("get_social_profile") + " 200").size(), 1u);
}

TEST_F(LiveServerTest, ABodyIsMeasuredAsItReadsOnceDecoded) {
    start();
    const std::string huge(3 << 20, 'a');
    const struct {
        std::string name, headers, body;
        int status;
    } cases[] = {
        {"gzip that inflates past 2 MB", "Content-Encoding: gzip\r\n", gzip(huge), 413},
        {"gzip form that inflates past 2 MB", std::string(kForm) + "Content-Encoding: gzip\r\n",
         gzip("zibuName=" + huge), 413},
        {"a small gzip form", std::string(kForm) + "Content-Encoding: gzip\r\n", gzip("zibuName=x"), 200},
    };
    for (const auto& test : cases) {
        const std::string answer = post("getTime", test.body, test.headers);
        EXPECT_EQ(raw::status(answer), test.status) << test.name << ": " << answer.substr(0, 200);
    }
    // Told in pieces, a body has no length to check in advance.
    const std::string request =
        fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                    "Connection: close\r\n\r\n{}",
                    path("getTime"), chunked(huge, 60'000));
    EXPECT_EQ(raw::status(raw::exchange(port(), request)), 413);
    EXPECT_EQ(logged("the body is over 2 MB once decoded").size(), 3u);
}

TEST_F(LiveServerTest, ARequestWhoseBodyLengthIsInDoubtIsRefused) {
    start();
    const struct {
        std::string name, headers, reason;
    } cases[] = {
        {"two equal lengths", "Content-Length: 0\r\nContent-Length: 0\r\n", "two Content-Length headers"},
        {"two lengths", "Content-Length: 0\r\ncontent-length: 30\r\n", "two Content-Length headers"},
        {"a length and pieces", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n",
         "both a Content-Length and a Transfer-Encoding"},
    };
    for (const auto& test : cases) {
        const std::string request =
            fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n0\r\n\r\n"
                        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n",
                        path("getTime"), test.headers, path("getTime"));
        const std::string answer = raw::exchange(port(), request);
        EXPECT_EQ(raw::status(answer), 400) << test.name << ": " << answer;
        EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos)
            << test.name << ": nothing after it is taken";
        const std::string line = lastLine();
        EXPECT_TRUE(line.starts_with("POST " + path("getTime") + " 400 ")) << test.name << ": " << line;
        EXPECT_NE(line.find("refused from 127.0.0.1: the request has " + test.reason), std::string::npos)
            << test.name << ": " << line;
    }
}

TEST_F(LiveServerTest, IdleClientsLeaveARealRequestAnsweredAndAClientPastItsBoundLetsItsOldestGo) {
    // Nothing here times out while the test looks, however slow the machine.
    start({.idle = 60s, .request = 60s});
    // A group of 256 that each send a request line and then nothing, from eight addresses, and one client
    // that does the same on more connections than any client may hold.
    const std::string line = fmt::format("POST {} HTTP/1.1\r\n", path("getTime"));
    std::vector<int> idle;
    std::vector<int> hostile;
    for (int index = 0; index < 356; ++index) {
        const int connection =
            connectOnLoopback(port(), index < 256 ? fmt::format("127.0.1.{}", 1 + index % 8) : "127.0.0.2");
        ASSERT_GE(connection, 0);
        ASSERT_TRUE(raw::sendAll(connection, line));
        (index < 256 ? idle : hostile).push_back(connection);
    }
    // Each connection past its bound let one of its longest-open go.
    const auto letGo = static_cast<std::ptrdiff_t>(100 - ConnectionLimits{}.perClient);
    const std::string madeRoom = "let go of the longest-open connection from 127.0.0.2";
    EXPECT_TRUE(eventually([&] { return logged(madeRoom).size() >= static_cast<std::size_t>(letGo); }));
    EXPECT_TRUE(eventually([&] { return std::ranges::count_if(hostile, closedByTheServer) >= letGo; }));
    EXPECT_EQ(std::ranges::count_if(hostile, closedByTheServer), letGo) << "none but the oldest";

    // A real request, from another address and from the hostile one's own.
    for (const char* from : {"127.0.0.1", "127.0.0.2"}) {
        const std::string answer = raw::exchange(port(), raw::formPost(path("getTime"), ""), from);
        EXPECT_EQ(raw::status(answer), 200) << from << ": " << answer;
    }
    EXPECT_EQ(logged(madeRoom).size(), static_cast<std::size_t>(letGo) + 1);
    idle.insert(idle.end(), hostile.begin(), hostile.end());

    // Nor do they keep the server from stopping.
    const auto stopping = std::chrono::steady_clock::now();
    frontend->stop();
    listener.join();
    frontend.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 5s);
    for (const int connection : idle)
        close(connection);
}

TEST_F(LiveServerTest, SlowAndIdleConnectionsAreClosedInTime) {
    // Short times for the server, long ones for the test: only a server that misses them fails.
    start({.perClient = 3, .idle = 300ms, .request = 300ms});
    const auto closesWithin = [](int connection, std::chrono::milliseconds within) {
        const auto started = std::chrono::steady_clock::now();
        raw::readAll(connection, within + 1s);
        close(connection);
        return std::chrono::steady_clock::now() - started < within;
    };

    // One that drips its head a byte at a time, each in time for a read, for as long as it is let.
    int connection = connectOnLoopback(port());
    std::atomic<bool> dripping = true;
    std::thread drip([&, connection] {
        const std::string head =
            fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Drip: ", path("getTime"));
        for (std::size_t index = 0; dripping; ++index) {
            if (!raw::sendAll(connection, std::string(1, index < head.size() ? head[index] : 'a')))
                return;
            std::this_thread::sleep_for(20ms);
        }
    });
    EXPECT_TRUE(closesWithin(connection, 5s));
    dripping = false;
    drip.join();
    EXPECT_EQ(logged("closed a connection from 127.0.0.1: the request did not arrive in time").size(), 1u);

    // One whose head never ends.
    connection = connectOnLoopback(port());
    raw::sendAll(connection, fmt::format("POST {} HTTP/1.1\r\n", path("getTime")));
    for (int index = 0; index < 100; ++index)
        if (!raw::sendAll(connection, fmt::format("X-Filler: {:01000}\r\n", index)))
            break;
    EXPECT_TRUE(closesWithin(connection, 5s));
    EXPECT_EQ(logged("the request's head is over 64 KB").size(), 1u);

    // One kept open after its reply, until it has been idle too long.
    connection = connectOnLoopback(port());
    raw::sendAll(connection, fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n",
                                         path("getTime")));
    EXPECT_TRUE(closesWithin(connection, 5s));
}

} // namespace
} // namespace standins
