/*
 * Runs the curl client against a real web server on the loopback address, so that replies,
 * time-outs, size limits and downloads pass through actual sockets. The server answers on its own
 * threads, while the client delivers its replies on the test's thread and only from poll. Most
 * tests go through the fixture's send, which queues a request and polls until the reply is there;
 * those that need no wait, another client or another owner call the client directly. A request
 * with a form is a POST, one without is a GET.
 */
#include "desktop/CurlHttp.h"
#include "desktop/Environment.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace desktop {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryFolder;

/// A small web server on this machine that answers as the test needs.
class LocalServer {
public:
    LocalServer() {
        // Small replies go out at once instead of waiting for earlier packets to be acknowledged.
        server_.set_tcp_nodelay(true);
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string body;
            // The library has already decoded the form, so the echo shows the fields as a receiver
            // sees them.
            for (const auto& [name, value] : request.params)
                body += name + "=" + value + "|";
            response.set_content(body, "text/plain");
        });
        server_.Get("/picture", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("new picture", "image/png");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server_.Post("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("{\"isError\":true}", "application/json");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(10000, 'x'), "text/plain");
        });
        server_.Get("/big-stream", [](const httplib::Request&, httplib::Response& response) {
            // A chunked reply announces no length, so the client can notice the excess only while
            // the data arrives. Ten pieces of 1000 make the same 10000 bytes as /big.
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string piece(1000, 'x');
                for (int i = 0; i < 10; ++i)
                    sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Waits up to 300 times 10 ms, about three seconds, but gives up early when the server
            // closes, so that shutting down does not have to sit out the rest.
            for (int i = 0; i < 300 && !closing_; ++i)
                std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
        // The system picks a free port, so tests running at the same time do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            // Set when listening returns, for whatever reason. If it fails at the start, this ends
            // the constructor's wait, which would otherwise go on for ever.
            ended_ = true;
        });
        // A stop that comes before the server listens goes unheard, and the join after it would wait for
        // ever: the test begins once the server runs.
        while (!server_.is_running() && !ended_)
            std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // The order matters: the flag lets a slow handler return, stop makes the listening call
        // end, and only then can the join finish.
        closing_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    // These flags are written on one thread and read on another, hence the atomics.
    std::atomic<bool> closing_ = false;
    std::atomic<bool> ended_ = false;
    std::thread thread_;
};

class Http : public ::testing::Test {
protected:
    /// Sends a request and polls, as the game does between steps, until its reply comes.
    engine::HttpReply send(HttpRequest request) {
        std::optional<engine::HttpReply> reply;
        // Replies to an owner that is gone are dropped, so a request that names none gets the
        // fixture's, which lives as long as the test.
        if (!request.owner.lock())
            request.owner = life_;
        request.onReply = [&](const engine::HttpReply& got) { reply = got; };
        http_.send(std::move(request));
        // The callback may run only from poll, so a caller never has to expect it before send has
        // returned.
        EXPECT_FALSE(reply) << "a reply came inside the call";
        waitUntil([&] { return reply.has_value(); });
        EXPECT_TRUE(reply) << "no reply came";
        return reply.value_or(engine::HttpReply{});
    }

    /// Polls until `done`; a busy machine may take its time, so the limit is only there to end a test
    /// whose reply never comes.
    void waitUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
            http_.poll();
        }
    }

    // Members are destroyed in reverse order: the owner first, then the client, and the server
    // last, so the client never outlives the server it talks to.
    LocalServer server_;
    CurlHttp http_;
    std::shared_ptr<const engine::Life> life_ = std::make_shared<engine::Life>();
};

TEST_F(Http, APostSendsItsFieldsEscapedAndGetsTheBody) {
    // Unescaped, the & and = would break up the fields, and the + would be decoded as a space.
    const engine::HttpReply reply =
        send({.url = server_.url("/echo"),
              .form = engine::formBody({{"name", "Zibu & Ana"}, {"note", "a=b+c é"}})});
    EXPECT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "name=Zibu & Ana|note=a=b+c é|");
    EXPECT_EQ(http_.pending(), 0);
}

TEST_F(Http, AnErrorStatusIsAFailureThatKeepsTheBody) {
    // An empty form still makes a POST: /broken is registered for POST alone, so a GET would not
    // get this 500.
    const engine::HttpReply reply = send({.url = server_.url("/broken"), .form = ""});
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "{\"isError\":true}");
    EXPECT_FALSE(reply.error.empty());
}

TEST_F(Http, ASlowServerRunsIntoTheTimeOut) {
    const auto started = std::chrono::steady_clock::now();
    // The limit of 200 ms is far below the three seconds that /slow takes.
    const engine::HttpReply reply = send({.url = server_.url("/slow"), .limits = {.timeout = 200ms}});
    const auto waited = std::chrono::steady_clock::now() - started;
    // The server's late answer would be a success: the reply is the time-out's, however long it took.
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.status, 0) << "no answer came, so there is no status";
    // Ten milliseconds under the limit leave room for timer rounding.
    EXPECT_GE(waited, 190ms);
}

TEST_F(Http, AReplyPastTheSizeLimitIsAbortedWhetherItsLengthIsKnownOrNot) {
    for (const char* path : {"/big", "/big-stream"}) {
        const engine::HttpReply reply = send({.url = server_.url(path), .limits = {.maxBytes = 1000}});
        EXPECT_FALSE(reply.ok) << path;
        EXPECT_NE(reply.error.find("larger"), std::string::npos) << path << ": " << reply.error;
        // The limit is inclusive: exactly 10000 bytes pass when 10000 are allowed.
        EXPECT_TRUE(send({.url = server_.url(path), .limits = {.maxBytes = 10000}}).ok) << path;
    }
}

TEST_F(Http, PlainHttpToAnotherMachineFailsWithoutBeingSent) {
    std::optional<engine::HttpReply> reply;
    http_.send({.owner = life_,
                .url = "http://zibu.example.com/zibu/syncDB.php",
                .form = "a=1",
                .onReply = [&](auto& got) { reply = got; }});
    EXPECT_FALSE(reply) << "a reply came inside the call";
    // Refused before any lookup or connection: the reply is there at the very next poll.
    http_.poll();
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(reply->status, 0);
    EXPECT_NE(reply->error.find("https"), std::string::npos) << reply->error;
}

TEST_F(Http, OfflineNothingIsSent) {
    // The server is up and reachable, so a failure can come only from the offline mode. The
    // fixture's wait polls its own client, so this one needs a loop of its own, which gives up
    // after about a second.
    CurlHttp offline(true);
    EXPECT_FALSE(offline.online());
    std::optional<engine::HttpReply> reply;
    offline.send(
        {.owner = life_, .url = server_.url("/echo"), .form = "", .onReply = [&](auto& r) { reply = r; }});
    for (int tries = 0; tries < 100 && !reply; ++tries) {
        std::this_thread::sleep_for(10ms);
        offline.poll();
    }
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
}

TEST_F(Http, AGoneOwnerHearsNothing) {
    auto owner = std::make_shared<engine::Life>();
    bool called = false;
    http_.send(
        {.owner = owner, .url = server_.url("/echo"), .form = "", .onReply = [&](auto&) { called = true; }});
    // One quick and one slow request, so the owner is gone both for a reply about to arrive and
    // for one far off.
    http_.send({.owner = owner, .url = server_.url("/slow"), .onReply = [&](auto&) { called = true; }});
    EXPECT_EQ(http_.pending(), 2);
    // Requests hold their owner weakly, so this drops the last reference. Both must still leave
    // the pending count, though neither callback may run.
    owner.reset();
    waitUntil([&] { return http_.pending() == 0; });
    EXPECT_EQ(http_.pending(), 0);
    EXPECT_FALSE(called);
}

TEST_F(Http, ADownloadReplacesTheFileOnlyWhenItSucceeds) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "friend.png";
    std::ofstream(file) << "old picture";
    const auto contents = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // Two ways to fail: an error status that carries a body, and a body cut off at the size limit.
    // Neither the error text nor the partial data may reach the file.
    EXPECT_FALSE(send({.url = server_.url("/missing"), .file = file}).ok);
    EXPECT_EQ(contents(), "old picture");
    EXPECT_FALSE(send({.url = server_.url("/big"), .file = file, .limits = {.maxBytes = 100}}).ok);
    EXPECT_EQ(contents(), "old picture");

    EXPECT_TRUE(send({.url = server_.url("/picture"), .file = file}).ok);
    EXPECT_EQ(contents(), "new picture");
    // Counted after two failures and a success, so a leftover from any of the three would show.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

} // namespace
} // namespace desktop
