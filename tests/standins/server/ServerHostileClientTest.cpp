// The server on the network against clients that are hostile or merely broken: those that never finish
// their request, that send it without end, whose body inflates past the limit by any method, or whose
// head is odd. None may hold the server's workers, and each is answered or cut in its own time.
#include "LiveServer.h"
#include "RawTls.h"

#include <atomic>

namespace standins {
namespace {

using namespace std::chrono_literals;

/// The time a real request is given while the hostile ones stand: far under the 10 s they may take.
constexpr auto kPrompt = 3s;

// Holds the sockets that play the broken clients while a test sends a real request past them.
// Tests add to `held` through hold, and measure the real request with timed.
struct HostileClientTest : LiveServerTest {
    // This body runs before the base fixture is torn down, so the client ends close while the
    // base's members still exist. A test that closes a held connection itself must also take it
    // out of `held`, or the same number is closed twice.
    ~HostileClientTest() override {
        for (const int connection : held)
            close(connection);
    }
    /// Opens a connection from `from` and sends it `bytes`, keeping it open until the test ends.
    void hold(const std::string& from, const std::string& bytes) {
        const int connection = connectOnLoopback(port(), from);
        // A failed ASSERT returns from hold alone and not from the test, and it keeps a negative
        // number out of `held`.
        ASSERT_GE(connection, 0);
        // Empty `bytes` makes a client that connects and then says nothing.
        if (!bytes.empty()) {
            ASSERT_TRUE(raw::sendAll(connection, bytes));
        }
        held.push_back(connection);
    }
    /// A request answered, and how long it took.
    std::pair<int, std::chrono::steady_clock::duration> timed(const std::string& request,
                                                              const std::string& from = "127.0.0.1") {
        const auto asked = std::chrono::steady_clock::now();
        // The exchange is given 6 s, twice what the callers then demand, so an answer that comes
        // after 4 s is still read and fails on its time rather than on a missing status.
        const std::string answer = raw::exchange(port(), request, from, 2 * kPrompt);
        return {raw::status(answer), std::chrono::steady_clock::now() - asked};
    }

    // In the order they were opened: back() is the connection just made by hold, front() the
    // oldest.
    std::vector<int> held;
};

TEST_F(HostileClientTest, UnfinishedHeadsAndSilentConnectionsHoldNoWorker) {
    start({.workers = 4});
    // Ten connections from each of four addresses, under their bound, each with a head begun and left, and
    // as many that say nothing at all: ten times the workers.
    for (int index = 0; index < 40; ++index) {
        const std::string from = fmt::format("127.0.1.{}", 1 + index % 4);
        // The head breaks off inside a header's name and has no blank line, so the server cannot
        // yet tell that a request is there to be handled.
        hold(from, fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Len", path("getTime")));
        hold(from, "");
    }
    const auto [status, took] = timed(raw::formPost(path("getTime"), ""));
    EXPECT_EQ(status, 200);
    EXPECT_LT(took, kPrompt);

    // A client past its bound of connections is held to it as they arrive, not once a worker is free.
    for (int index = 0; index < 100; ++index)
        hold("127.0.0.9", "");
    // With a bound of 30, say, 70 of the 100 connections would have to go. The subtraction is
    // unsigned, so a default above 100 would wrap to a huge number that the log never reaches.
    const std::size_t letGo = 100 - ConnectionLimits{}.perClient;
    EXPECT_TRUE(eventually(
        [&] { return logged("let go of the longest-open connection from 127.0.0.9").size() >= letGo; },
        kPrompt));
}

TEST_F(HostileClientTest, TheServerHoldsNoMoreThanItsTotalOfConnections) {
    // The 60 s limits keep the server from dropping a quiet connection during the test, which
    // would free a place and spoil the count of eight.
    start({.idle = 60s, .request = 60s, .total = 8});
    // Eight clients, each answered once on a connection it keeps: those are held, whatever their address.
    const std::string request =
        fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n", path("getTime"));
    // Each client waits for its whole reply before the next one connects, so all eight have
    // certainly been accepted and counted when the ninth arrives.
    for (int index = 0; index < 8; ++index) {
        hold(fmt::format("127.0.2.{}", 1 + index), request);
        std::string reply;
        EXPECT_TRUE(eventually([&] {
            char buffer[512];
            // MSG_DONTWAIT makes recv return at once when nothing has come yet. The reply may
            // arrive in pieces, so `reply` gathers them over the repeated tries.
            const ssize_t got = recv(held.back(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0)
                reply.append(buffer, static_cast<std::size_t>(got));
            return reply.ends_with("\r\n\r\n1700000000");
        }));
    }
    // The ninth client has an address of its own and sends nothing, so only the total can be the
    // reason for refusing it.
    hold("127.0.2.100", "");
    EXPECT_TRUE(eventually([&] { return closedByTheServer(held.back()); }));
    EXPECT_EQ(
        logged("refused a connection from 127.0.2.100: the server holds its most, 8 connections").size(), 1u);

    // One that goes makes room for the next.
    close(held.front());
    // Erased together with the close, since the destructor closes whatever is left in `held` and
    // the number may by then belong to another file.
    held.erase(held.begin());
    // The server notices the closed connection in its own time, so a first try may still be
    // refused and the request is repeated.
    EXPECT_TRUE(eventually([&] {
        return raw::status(raw::exchange(port(), raw::formPost(path("getTime"), ""), "127.0.2.101")) == 200;
    }));
}

TEST_F(HostileClientTest, SecureHandshakesBegunAndLeftHoldNoWorker) {
    // Both files have to be on disk before start is given their paths.
    writeLoopbackCertificate(folder / "certificate.pem", folder / "key.pem");
    start({.workers = 4}, folder / "certificate.pem", folder / "key.pem");
    // The first bytes of a client's hello, and then nothing; and connections that do not even begin.
    const std::string begun("\x16\x03\x01\x00\xc8\x01", 6);
    for (int index = 0; index < 40; ++index) {
        const std::string from = fmt::format("127.0.1.{}", 1 + index % 4);
        // `begun` was built with its length of 6 because it contains a zero byte, at which a plain
        // C string would end.
        hold(from, begun);
        hold(from, "");
    }
    const auto asked = std::chrono::steady_clock::now();
    // This client completes its handshake and gets an answer while 80 others have not finished
    // theirs, against four workers.
    const std::string answer = raw::secureExchange(port(), raw::formPost(path("getTime"), ""), 2 * kPrompt);
    EXPECT_EQ(raw::status(answer), 200) << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kPrompt);
}

TEST_F(HostileClientTest, ARequestThatKeepsArrivingIsCutOnceItPassesItsBound) {
    start();
    const std::string head = fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n", path("getTime"));
    // Each `start` leaves the request inside a part of the chunk framing that may lawfully go on,
    // and `filler` goes on with it. After "1", for instance, every '0' is one more digit of the
    // chunk's size, and the line end never comes. No body byte is delivered, so a limit on the
    // body alone would not stop it.
    const struct {
        std::string name, start;
        char filler;
    } cases[] = {
        {"a size line that never ends", head + "1", '0'},
        {"a chunk extension that never ends", head + "5;name=", 'a'},
        {"a trailer that never ends", head + "0\r\nX-Trailer: ", 'a'},
    };
    for (const auto& test : cases) {
        const int connection = connectOnLoopback(port());
        ASSERT_GE(connection, 0);
        // The client sends as fast as the server reads, so the socket never runs dry.
        std::atomic<bool> sending = true;
        // Nothing between here and the join may leave the test early: destroying a thread that was
        // not joined ends the whole process. That is why the ASSERT on the connection comes before
        // it and only EXPECTs come after it.
        std::thread flood([&] {
            if (!raw::sendAll(connection, test.start))
                return;
            const std::string block(64 * 1024, test.filler);
            while (sending && raw::sendAll(connection, block)) {
            }
        });
        const auto asked = std::chrono::steady_clock::now();
        const std::string answer = raw::readAll(connection, 2 * kPrompt);
        const auto took = std::chrono::steady_clock::now() - asked;
        // The order matters. The flag stops the loop, the shutdown wakes a send that is blocked on
        // a full socket, and only after the join is the descriptor closed, so the thread cannot
        // write to a number that has been given to another connection.
        sending = false;
        shutdown(connection, SHUT_RDWR);
        flood.join();
        close(connection);
        EXPECT_EQ(raw::status(answer), 400) << test.name << ": " << answer.substr(0, 200);
        EXPECT_LT(took, kPrompt) << test.name;
    }
    // One line for each of the three cases, which shows that each 400 came from the framing bound
    // and not from some other complaint about the request.
    EXPECT_EQ(logged("refused from 127.0.0.1: the body's chunk framing is over 64 KB").size(), 3u);
}

TEST_F(HostileClientTest, EveryMethodAndEncodingCountsAgainstTheBodyLimitAsItIsDecoded) {
    start();
    // 3 << 20 is 3,145,728 bytes, over the 2 MB limit. A single repeated letter packs down to a
    // few kilobytes, so the compressed bodies pass the limit only while they are being decoded.
    const std::string huge(3 << 20, 'a');
    const struct {
        std::string name, headers, body;
    } bodies[] = {
        {"gzip", "Content-Encoding: gzip\r\n", gzip(huge)},
        {"deflate", "Content-Encoding: deflate\r\n", packed(huge, 15)},
        {"gzip in pieces", "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n",
         chunked(gzip(huge), 1000)},
        {"in pieces", "Transfer-Encoding: chunked\r\n", chunked(huge, 60'000)},
    };
    for (const std::string method : {"POST", "PUT", "PATCH", "DELETE", "GET", "PURGE"})
        for (const auto& body : bodies) {
            // A chunked body carries no Content-Length. The others announce their packed size,
            // which is far below the limit and gives no reason to refuse them from the head.
            const bool sized = body.headers.find("chunked") == std::string::npos;
            const std::string request =
                fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}{}Connection: close\r\n\r\n{}", method,
                            path("getTime"), body.headers,
                            sized ? fmt::format("Content-Length: {}\r\n", body.body.size()) : "", body.body);
            const std::string answer = raw::exchange(port(), request);
            // The size is judged before the method: a PUT within the limit gets 404 below, but
            // here it must get 413.
            EXPECT_EQ(raw::status(answer), 413)
                << method << ", " << body.name << ": " << answer.substr(0, 200);
        }
    // Six methods times four bodies make 24 refusals, each logged once.
    EXPECT_EQ(logged("the body is over 2 MB once decoded").size(), 24u);

    // Within the limit, a request by any other method than the game's is still none of its.
    const std::string put = fmt::format("PUT {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Encoding: gzip\r\n"
                                        "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                                        path("getTime"), gzip("x").size(), gzip("x"));
    EXPECT_EQ(raw::status(raw::exchange(port(), put)), 404);
}

TEST_F(HostileClientTest, AnOddHeadIsRefusedAtOnceAndWhatFollowsItIsNotTaken) {
    start();
    // A complete and valid request, sent right behind each odd one. Should the server read on
    // after refusing, this would be answered with a 200.
    const std::string second =
        fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n", path("getTime"));
    // `query` is left out, and so empty, in all cases but the last. The chunk size is hexadecimal:
    // 400000 means 4,194,304 bytes, over 2 MB. Neither that chunk nor the body of 3,000,000 bytes
    // is really sent, so the server has to refuse them by the announced size instead of waiting.
    const struct {
        std::string name, headers, body;
        int status;
        std::string reason, query;
    } cases[] = {
        {"a negative length", "Content-Length: -5\r\n", "", 400,
         "the request's Content-Length is not a length"},
        {"a length past any number", "Content-Length: 99999999999999999999\r\n", "", 400,
         "the request's Content-Length is not a length"},
        {"a length that is no number", "Content-Length: abc\r\n", "", 400,
         "the request's Content-Length is not a length"},
        {"a negative chunk", "Transfer-Encoding: chunked\r\n", "-2\r\n", 400, "the request is malformed"},
        {"a chunk past the limit", "Transfer-Encoding: chunked\r\n", "400000\r\n", 413,
         "the body is over 2 MB"},
        {"pieces that are gzip too", "Transfer-Encoding: gzip, chunked\r\n", "0\r\n\r\n", 400,
         "the request's Transfer-Encoding is not chunked"},
        {"a coding without pieces", "Transfer-Encoding: gzip\r\n", "", 400,
         "the request's Transfer-Encoding is not chunked"},
        {"a length past the limit", "Content-Length: 3000000\r\n", "", 413, "the body is over 2 MB"},
        {"an unknown encoding", "Content-Encoding: br\r\nContent-Length: 5\r\n", "hello", 415,
         "the body's encoding is not known"},
        {"broken gzip", "Content-Encoding: gzip\r\nContent-Length: 5\r\n", "hello", 400,
         "the body did not arrive whole"},
        {"a path past any of the game's", "Content-Length: 0\r\n", "", 414, "the request line is too long",
         "?" + std::string(9000, 'q')},
    };
    for (const auto& test : cases) {
        const auto asked = std::chrono::steady_clock::now();
        // None of these requests asks for the connection to be closed, so it is the refusal itself
        // that keeps `second` from being answered.
        const std::string answer =
            raw::exchange(port(),
                          fmt::format("POST {}{} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n{}{}", path("getTime"),
                                      test.query, test.headers, test.body, second),
                          "127.0.0.1", 2 * kPrompt);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, kPrompt) << test.name;
        EXPECT_EQ(raw::status(answer), test.status) << test.name << ": " << answer;
        EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos)
            << test.name << ": nothing after it is taken";
        // The log must give the expected reason too, since several cases share the status 400 and
        // could otherwise pass for the wrong one.
        EXPECT_NE(lastLine().find("refused from 127.0.0.1: " + test.reason), std::string::npos)
            << test.name << ": " << lastLine();
    }
}

TEST_F(HostileClientTest, AClientThatAsksBeforeSendingItsBodyIsToldToGoOn) {
    start();
    const int connection = connectOnLoopback(port());
    ASSERT_GE(connection, 0);
    // 100,009 bytes, held back until the server has asked for them.
    const std::string body = "zibuName=" + std::string(100'000, 'a');
    ASSERT_TRUE(
        raw::sendAll(connection, fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Content-Length: {}\r\n"
                                             "Expect: 100-continue\r\nConnection: close\r\n\r\n",
                                             path("getTime"), kForm, body.size())));
    std::string told;
    EXPECT_TRUE(eventually([&] {
        char buffer[256];
        const ssize_t got = recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            told.append(buffer, static_cast<std::size_t>(got));
        // Reading stops at the first blank line, which ends the interim reply. The final reply
        // cannot be mixed in, because the body has not been sent yet.
        return told.find("\r\n\r\n") != std::string::npos;
    }));
    EXPECT_TRUE(told.starts_with("HTTP/1.1 100 Continue\r\n")) << told;
    ASSERT_TRUE(raw::sendAll(connection, body));
    const std::string answer = raw::readAll(connection);
    close(connection);
    EXPECT_EQ(raw::status(answer), 200) << answer;
}

TEST_F(HostileClientTest, AConnectionCarriesItsRequestsAndItsRepliesPromiseNoOtherNumber) {
    // The bound equals the number of requests sent, so the eighth reply is also the last that this
    // connection may carry.
    start({.requestsPerConnection = 8});
    const int connection = connectOnLoopback(port());
    ASSERT_GE(connection, 0);
    const std::string request =
        fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n", path("getTime"));
    std::string all;
    for (int index = 0; index < 8; ++index)
        all += request;
    // All eight requests go out at once, before any reply is read, so the server has to take them
    // one after another from what it has already received.
    ASSERT_TRUE(raw::sendAll(connection, all));
    const std::string answers = raw::readAll(connection, 10s);
    close(connection);
    std::size_t replies = 0;
    // Starting again one character further on counts each status line once.
    for (std::size_t at = answers.find("HTTP/1.1 200"); at != std::string::npos;
         at = answers.find("HTTP/1.1 200", at + 1))
        ++replies;
    EXPECT_EQ(replies, 8u) << answers;
    EXPECT_EQ(answers.find("Keep-Alive:"), std::string::npos) << answers;
    // No request asked for a close, so this header can only come from the server's own bound of
    // eight.
    EXPECT_NE(answers.rfind("Connection: close"), std::string::npos) << "the last says the connection ends";
}

} // namespace
} // namespace standins
