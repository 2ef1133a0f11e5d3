// The server on the network against many clients and hostile ones: bodies as large as the game sends,
// bodies that grow once decoded or whose end is in doubt, and clients that open connections and say
// nothing.
#include "RawHttp.h"
#include "ServerFixture.h"
#include "standins/server/ServerFrontend.h"

#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace standins {
namespace {

using namespace std::chrono_literals;

struct LiveServerTest : ServerTest {
    void start(ConnectionLimits limits = {}) {
        frontend = std::make_unique<ServerFrontend>(
            *server, FrontendOptions{.log =
                                         [this](const std::string& line) {
                                             const std::lock_guard lock(logLock);
                                             log.push_back(line);
                                         },
                                     .limits = limits});
        listener = std::thread([this] { frontend->run(); });
    }
    ~LiveServerTest() override {
        if (frontend) {
            frontend->stop();
            listener.join();
            frontend.reset();
        }
    }
    int port() const { return frontend->port(); }
    /// The log lines that hold the text.
    std::vector<std::string> logged(std::string_view text) {
        const std::lock_guard lock(logLock);
        std::vector<std::string> lines;
        std::ranges::copy_if(log, std::back_inserter(lines),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return lines;
    }
    std::string lastLine() {
        const std::lock_guard lock(logLock);
        return log.empty() ? std::string() : log.back();
    }
    std::string post(const std::string& request, const std::string& body, const std::string& headers) {
        return raw::exchange(port(), raw::formPost(path(request), body, headers));
    }

    std::unique_ptr<ServerFrontend> frontend;
    std::thread listener;
    std::mutex logLock;
    std::vector<std::string> log;
};

constexpr std::string_view kForm = "Content-Type: application/x-www-form-urlencoded\r\n";

std::string gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string chunked(const std::string& text, std::size_t chunk) {
    std::string body;
    for (std::size_t start = 0; start < text.size(); start += chunk) {
        const std::string piece = text.substr(start, chunk);
        body += fmt::format("{:x}\r\n{}\r\n", piece.size(), piece);
    }
    return body + "0\r\n\r\n";
}

/// Whether the server has closed the connection, without waiting for it to.
bool closedByTheServer(int connection) {
    char byte = 0;
    const ssize_t got = recv(connection, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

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

TEST_F(LiveServerTest, IdleClientsLeaveARealRequestAnsweredWithinASecond) {
    start();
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
    std::this_thread::sleep_for(200ms);

    // A real request, from another address and from the hostile one's own.
    for (const char* from : {"127.0.0.1", "127.0.0.2"}) {
        const auto asked = std::chrono::steady_clock::now();
        const std::string answer = raw::exchange(port(), raw::formPost(path("getTime"), ""), from);
        const auto took = std::chrono::steady_clock::now() - asked;
        EXPECT_EQ(raw::status(answer), 200) << from << ": " << answer;
        EXPECT_LT(took, 1s) << from;
    }
    // Each connection past its bound let one of its longest-open go.
    const std::size_t letGo = 100 - ConnectionLimits{}.perClient + 1;
    EXPECT_EQ(logged("let go of the longest-open connection from 127.0.0.2").size(), letGo);
    const auto closedByServer = std::ranges::count_if(hostile, closedByTheServer);
    EXPECT_EQ(static_cast<std::size_t>(closedByServer), letGo);
    idle.insert(idle.end(), hostile.begin(), hostile.end());

    // Nor do they keep the server from stopping.
    const auto stopping = std::chrono::steady_clock::now();
    frontend->stop();
    listener.join();
    frontend.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2s);
    for (const int connection : idle)
        close(connection);
}

TEST_F(LiveServerTest, SlowAndIdleConnectionsAreClosedInTime) {
    start({.perClient = 3, .idle = 400ms, .request = 400ms});
    const auto closesWithin = [](int connection, std::chrono::milliseconds within) {
        const auto started = std::chrono::steady_clock::now();
        raw::readAll(connection, within + 2s);
        close(connection);
        return std::chrono::steady_clock::now() - started < within;
    };

    // One that drips its head a byte at a time, each in time for a read but the whole too late.
    int connection = connectOnLoopback(port());
    std::thread drip([&] {
        for (const char byte : fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n", path("getTime"))) {
            if (!raw::sendAll(connection, std::string(1, byte)))
                return;
            std::this_thread::sleep_for(50ms);
        }
    });
    EXPECT_TRUE(closesWithin(connection, 1500ms));
    drip.join();
    EXPECT_EQ(logged("closed a connection from 127.0.0.1: the request did not arrive in time").size(), 1u);

    // One whose head never ends.
    connection = connectOnLoopback(port());
    raw::sendAll(connection, fmt::format("POST {} HTTP/1.1\r\n", path("getTime")));
    for (int index = 0; index < 100; ++index)
        if (!raw::sendAll(connection, fmt::format("X-Filler: {:01000}\r\n", index)))
            break;
    EXPECT_TRUE(closesWithin(connection, 1500ms));
    EXPECT_EQ(logged("the request's head is over 64 KB").size(), 1u);

    // One kept open after its reply, until it has been idle too long.
    connection = connectOnLoopback(port());
    raw::sendAll(connection, fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n",
                                         path("getTime")));
    EXPECT_TRUE(closesWithin(connection, 1500ms));

    // One more from a client at its bound is answered, and one of the others let go at once.
    std::vector<int> open;
    for (int index = 0; index < 3; ++index)
        open.push_back(connectOnLoopback(port(), "127.0.0.3"));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(raw::status(raw::exchange(port(), raw::formPost(path("getTime"), ""), "127.0.0.3")), 200);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(std::ranges::count_if(open, closedByTheServer), 1);
    for (const int kept : open)
        closesWithin(kept, 1500ms);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms) << "the others once idle for too long";
    EXPECT_EQ(logged("let go of the longest-open connection from 127.0.0.3: it has 3 open").size(), 1u);
}

} // namespace
} // namespace standins
