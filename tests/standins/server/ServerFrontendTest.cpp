/*
 * Puts the fixture's server behind a ServerFrontend and checks the HTTP side: replies, escaped
 * form values, the log, stopping and certificates. run() blocks, so it gets a thread of its own
 * while the test talks to frontend.port(); stop() ends it and a join or future waits for it.
 */
#include "standins/server/ServerFrontend.h"

#include "RawHttp.h"
#include "ServerFixture.h"

#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace standins {
namespace {

using raw::exchange;
using raw::formPost;

TEST_F(ServerTest, TheServerAnswersOverLoopbackHttp) {
    std::vector<std::string> log;
    std::mutex logLock;
    // Log lines arrive from other threads, hence the lock. The log and its mutex are declared
    // before the frontend, so they outlive it.
    ServerFrontend frontend(*server, {.log = [&](const std::string& line) {
        const std::lock_guard lock(logLock);
        log.push_back(line);
    }});
    std::thread listener([&] { frontend.run(); });

    const std::string time = exchange(frontend.port(), formPost(path("getTime"), ""));
    EXPECT_TRUE(time.starts_with("HTTP/1.1 200")) << time;
    EXPECT_TRUE(time.ends_with("\r\n\r\n1700000000")) << time;

    // Escaped values arrive whole: the name holds the form's own separators.
    const std::string created = exchange(
        frontend.port(), formPost(path("zibu_create_user"),
                                  "last_version=12200&zibuName=A%26B%3DC+D&zibuCreationDate=1700000000"));
    // The 4 skips the blank line, \r\n\r\n, that ends the headers.
    const json reply = json::parse(created.substr(created.find("\r\n\r\n") + 4), nullptr, false);
    ASSERT_TRUE(reply.contains("zibuUserID")) << created;
    // call() goes straight to the server, so these two requests add nothing to the frontend's log.
    call("syncProfile", syncProfile(reply["zibuUserID"], "fb-1"));
    EXPECT_EQ(call("check_if_fb_exists", {{"facebookID", "fb-1"}})["socialprofile"]["zibu_user_id"],
              reply["zibuUserID"]);

    // %ZZ is not a valid escape, since Z is no hex digit.
    const std::string refused = exchange(frontend.port(), formPost(path("get_user_rings"), "zibuUserID=%ZZ"));
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 400")) << refused;

    frontend.stop();
    listener.join();
    // One line for each HTTP request, in order: getTime, zibu_create_user, get_user_rings.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[1].starts_with("POST " + path("zibu_create_user") + " 200")) << log[1];
    EXPECT_TRUE(log[2].ends_with(" refused from 127.0.0.1: bad form")) << "with the reason given: " << log[2];
    for (const std::string& line : log)
        EXPECT_EQ(line.find("A&B"), std::string::npos) << "field values stay out of the log";
}

TEST_F(ServerTest, AServerStoppedBeforeItListensDoesNotListen) {
    ServerFrontend frontend(*server, {});
    frontend.stop();
    auto listening = std::async(std::launch::async, [&] { frontend.run(); });
    const bool returned = listening.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the stop was lost";
    // A future from std::async waits in its destructor, so without this second stop a failure
    // would hang the test.
    if (!returned)
        frontend.stop();
}

TEST_F(ServerTest, AnUnusableCertificateIsSaidAtStart) {
    std::ofstream(folder / "cert.pem") << "not a certificate";
    EXPECT_THROW(ServerFrontend(*server, {.certificate = folder / "cert.pem", .key = folder / "cert.pem"}),
                 std::runtime_error);
    // A certificate without a key is refused too.
    EXPECT_THROW(ServerFrontend(*server, {.certificate = folder / "cert.pem"}), std::runtime_error);
}

} // namespace
} // namespace standins
