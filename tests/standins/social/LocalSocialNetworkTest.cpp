#include "standins/social/LocalSocialNetwork.h"

#include "engine/EngineTest.h"
#include "standins/server/InProcessHttp.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>

namespace standins {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

/// A network whose replies are kept, on a run of the engine.
struct Player {
    Player(engine::Runtime& run, SocialDirectory& directory, std::string name,
           const std::filesystem::path& photos)
        : network(directory, posts, std::move(name), photos), owner(std::make_unique<engine::Owner>(run)) {}

    void login(std::vector<std::string> permissions = {LocalSocialNetwork::kFriendsPermission,
                                                       LocalSocialNetwork::kPublishPermission}) {
        network.login(*owner, "app", permissions,
                      [this](const std::string& phase) { phases.push_back(phase); });
    }
    void request(const std::string& path) { network.request(*owner, path, keep()); }
    // The callback keeps a pointer to this Player, which therefore must not be moved or destroyed
    // while a reply may still come.
    LocalSocialNetwork::OnReply keep() {
        return [this](const engine::HttpReply& reply) { replies.push_back(reply); };
    }
    // Needs at least one reply, and throws if its body is not JSON.
    json lastBody() const { return json::parse(replies.back().body); }

    // Declared before `network`, whose constructor is given it: members are built in the order of
    // their declaration.
    SocialPosts posts{":memory:"};
    LocalSocialNetwork network;
    // On the heap so that a test can destroy the owner before a reply comes while the Player and
    // its records live on.
    std::unique_ptr<engine::Owner> owner;
    std::vector<std::string> phases;
    std::vector<engine::HttpReply> replies;
};

// Given to both InProcessHttp and the directories, which have to agree on it for a request to
// reach the server.
inline constexpr const char* kServer = "https://server.test";

/// A run of the engine whose network reaches a game server in this process, which keeps the directory.
struct ServerRun {
    engine::testing::QuietAudio audio;
    engine::testing::BlankRenderer renderer;
    engine::testing::FolderFiles files{std::filesystem::temp_directory_path()};
    engine::testing::StillDevice device;
    engine::ManualClock clock{1'700'000'000};
    // The server tells the time by the engine's manual clock, so neither depends on when the test
    // is run.
    GameServer server{":memory:", {.now = [this] { return std::int64_t(clock.unixNow()); }}};
    InProcessHttp http{server, kServer};
    // Built from the members above it, and `run` is built from it, so the order of declaration has
    // to stay.
    engine::Platform platform{renderer, audio, http, files, device, clock};
    engine::Runtime run{platform, 7};
};

// ServerRun is a base and not a member, so the server and the engine are complete before the
// directory and the players are built, and outlive them.
struct SocialStandIn : ::testing::Test, ServerRun {
    SocialStandIn() {
        // Clears what an earlier process with the same number may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~SocialStandIn() override { std::filesystem::remove_all(folder); }

    void wait(engine::Duration time) {
        // Rounds up, so at least the given time passes: with a step of 30 ms, 200 ms would take 7
        // steps. It counts engine time and does not sleep itself.
        for (int step = 0; step < int(std::ceil(time / engine::kStep)); ++step)
            run.step();
    }

    // One folder for each test process, since tests run side by side.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zibu-social-standin-" + std::to_string(::getpid()));
    SocialDirectory directory{http, kServer};
    Player ana{run, directory, "Ana", folder / "photos"};
    Player bruno{run, directory, "Bruno", folder / "photos"};
};

/// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    // A file that cannot be opened leaves the header all zero, so the size comes out as 0 by 0 and
    // the comparison fails.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto number = [&](int at) {
        // PNG stores its numbers with the highest byte first. The width starts at byte 16 and the
        // height at byte 20, after the signature and the first chunk's length and name; the bytes
        // 0, 0, 0, 120 give 120.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {number(16), number(20)};
}

TEST_F(SocialStandIn, PlayersWhoLoggedInAreEachOthersFriendsAndNobodyElseIs) {
    ana.login();
    EXPECT_TRUE(ana.phases.empty()) << "never inside the call";
    wait(200ms);
    ASSERT_EQ(ana.phases, std::vector<std::string>{"login"});
    ana.request(LocalSocialNetwork::kFriends);
    wait(200ms);
    EXPECT_EQ(ana.lastBody(), json::parse(R"({"data":[]})")) << "no invented friends";

    bruno.login();
    wait(200ms);
    ana.request(LocalSocialNetwork::kFriends);
    wait(200ms);
    ana.request(LocalSocialNetwork::kMe);
    wait(200ms);
    // The second reply of three: the first is the empty list from before Bruno's login, and the
    // last is Ana's own record.
    const json friends = json::parse(ana.replies[1].body);
    ASSERT_EQ(friends["data"].size(), 1u);
    EXPECT_EQ(friends["data"][0]["id"], bruno.network.account().id);
    EXPECT_EQ(friends["data"][0]["name"], "Bruno");
    EXPECT_EQ(ana.lastBody(), (json{{"id", ana.network.account().id}, {"name", "Ana"}}));
    EXPECT_EQ(accountIdFor("Ana"), ana.network.account().id) << "the same name keeps its id";
}

TEST_F(SocialStandIn, TheAccountsLiveWithTheServerAndAFailingDirectoryFailsTheLogin) {
    // Another machine's game: its own posts, its own network, the same server.
    SocialDirectory elsewhere{http, kServer};
    Player carla{run, elsewhere, "Carla", folder / "carla"};
    carla.login();
    ana.login();
    wait(200ms);
    ana.request(LocalSocialNetwork::kFriends);
    wait(200ms);
    EXPECT_EQ(ana.lastBody()["data"][0]["name"], "Carla");
    // Asks the server directly, with an id that belongs to neither account, so both are listed.
    const auto stored = server.handle(std::string(directory::kAccounts), {{"id", "nobody"}});
    EXPECT_EQ(json::parse(stored.body)["data"].size(), 2u) << "the server holds both accounts";

    // Without the directory there is neither a login nor a friends list, and a reply that is not the
    // directory's is none.
    http.setFault(std::string(directory::kJoin), {.fail = true, .times = 1});
    bruno.login();
    // This reply is well formed, but its entry is not accepted as an account. The request still
    // succeeds with an empty list, whereas the "<html>" further down, which is no JSON at all,
    // makes it fail.
    http.setFault(std::string(directory::kAccounts), {.body = R"({"data":[{"id":"1","name":"Eve"}]})"});
    ana.request(LocalSocialNetwork::kFriends);
    wait(200ms);
    EXPECT_EQ(bruno.phases, std::vector<std::string>{"loginFailed"});
    EXPECT_FALSE(bruno.network.loggedIn());
    EXPECT_EQ(ana.lastBody(), json::parse(R"({"data":[]})")) << "no invented friends";
    http.setFault(std::string(directory::kAccounts), {.body = "<html>"});
    ana.request(LocalSocialNetwork::kFriends);
    wait(200ms);
    EXPECT_FALSE(ana.replies.back().ok);
}

TEST_F(SocialStandIn, WhatALoginHasNotAllowedFails) {
    // Four requests that must fail: one before any login, the friends list and a photo after a
    // login that granted no permissions, and one after logging out.
    ana.request(LocalSocialNetwork::kMe);
    ana.login({});
    wait(200ms);
    ana.request(LocalSocialNetwork::kFriends);
    ana.network.postPhoto(*ana.owner, folder / "none.jpg", ana.keep());
    ana.network.logout();
    ana.request(LocalSocialNetwork::kMe);
    wait(200ms);
    ASSERT_EQ(ana.replies.size(), 4u);
    for (const auto& reply : ana.replies)
        EXPECT_FALSE(reply.ok) << reply.body;
    SocialPosts posts{":memory:"};
    // A blank name or one with a control character is refused by the constructor, so no network
    // without a usable account comes to exist.
    EXPECT_THROW(LocalSocialNetwork(directory, posts, "  ", folder), std::invalid_argument);
    EXPECT_THROW(LocalSocialNetwork(directory, posts, "tab\there", folder), std::invalid_argument);
}

TEST_F(SocialStandIn, PicturesAreDrawnAndAFailedOneLeavesTheOldFile) {
    const auto file = folder / "documents" / (bruno.network.account().id + ".png");
    // Works without a login and creates the missing "documents" folder itself.
    ana.network.downloadPicture(*ana.owner, bruno.network.account().id, 120, file, ana.keep());
    wait(200ms);
    ASSERT_TRUE(ana.replies.back().ok);
    EXPECT_EQ(ana.replies.back().body, file.filename().string());
    EXPECT_EQ(pngSize(file), std::make_pair(120, 120));
    // Remembered before the failing downloads, so that a file rewritten with the same picture
    // would be noticed as well.
    const auto written = std::filesystem::last_write_time(file);

    ana.network.setFault(LocalSocialNetwork::kPicture, {.fail = true, .times = 1});
    // Asks for 60 pixels instead of 120, so a file that was replaced would also show in its size.
    // The fault is used up here, and the next download has to fail because of its id alone.
    ana.network.downloadPicture(*ana.owner, bruno.network.account().id, 60, file, ana.keep());
    ana.network.downloadPicture(*ana.owner, "../escape", 120, folder / "escape.png", ana.keep());
    wait(200ms);
    EXPECT_FALSE(ana.replies[1].ok);
    EXPECT_FALSE(ana.replies[2].ok);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(pngSize(file), std::make_pair(120, 120));
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.png"));
}

TEST_F(SocialStandIn, APictureStillBeingPaintedHoldsNoStepUpAndComesOnceItIsDone) {
    // The painting is about to be blocked on the pipe. Steps that waited for it would never
    // return.
    ana.network.setWaitForWork(false);
    const auto file = folder / "documents" / "slow.png";
    std::filesystem::create_directories(file.parent_path());
    auto partial = file;
    // The picture is first written under this name, so a pipe put there beforehand catches the
    // painting.
    partial += ".part";
    // The painting writes into a pipe, and so cannot end before the test reads it.
    ASSERT_EQ(::mkfifo(partial.c_str(), 0600), 0);
    std::ifstream drained;
    const auto drain = [&] {
        // Opening a pipe for reading waits until someone opens it for writing, and the read then
        // goes on until the writer closes it. The stream stays open, so a second call finds
        // nothing more and returns.
        if (!drained.is_open())
            drained.open(partial, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(drained), {});
    };
    // Empties the pipe on any way out of the test, including a failed ASSERT, so the painting is
    // not left blocked while the fixture is torn down.
    struct Always {
        std::function<void()> then;
        ~Always() { then(); }
    } drainedAtLast{[&] { drain(); }};

    ana.network.downloadPicture(*ana.owner, bruno.network.account().id, 60, file, ana.keep());
    wait(500ms); // the steps go on
    EXPECT_TRUE(ana.replies.empty());
    EXPECT_FALSE(drain().empty());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The painting ends in real time, not engine time, so the steps are repeated until the reply
    // is there or 10 s have passed.
    while (ana.replies.empty() && std::chrono::steady_clock::now() < deadline)
        run.step();
    ASSERT_EQ(ana.replies.size(), 1u);
    EXPECT_TRUE(ana.replies.front().ok) << ana.replies.front().body;
}

TEST_F(SocialStandIn, DialogsAndPhotosAreKeptOnThisMachine) {
    ana.login();
    wait(200ms);
    { std::ofstream(folder / "fbpost.jpg") << "jpeg"; }
    ana.network.postPhoto(*ana.owner, folder / "fbpost.jpg", ana.keep());
    ana.network.showDialog(*ana.owner, "feed", {{"name", "Zibuville"}}, ana.keep());
    ana.network.showDialog(*ana.owner, "apprequests", {{"filters", "app_non_users"}}, ana.keep());
    ana.network.showDialog(*ana.owner, "share", {}, ana.keep());
    wait(200ms);
    ASSERT_EQ(ana.replies.size(), 4u);
    EXPECT_TRUE(json::parse(ana.replies[0].body).contains("post_id"));
    EXPECT_TRUE(json::parse(ana.replies[1].body).contains("post_id"));
    EXPECT_TRUE(ana.replies[2].ok);
    EXPECT_FALSE(ana.replies[3].ok);

    const auto posts = ana.posts.posts(ana.network.account().id);
    // Four requests but three posts: the unknown "share" dialog fails and leaves nothing behind.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].kind, "photo");
    // The photo is stored in the player's photo folder under the number of its post.
    EXPECT_TRUE(std::filesystem::exists(folder / "photos" / (std::to_string(posts[0].id) + ".jpg")));
    EXPECT_EQ(json::parse(posts[1].details), (json{{"name", "Zibuville"}}));
    EXPECT_EQ(posts[2].kind, "apprequests");
}

TEST_F(SocialStandIn, FaultsSpoilRepliesAndGoneOwnersHearNothing) {
    ana.network.setFault(LocalSocialNetwork::kLogin, {.phase = "loginCancelled", .times = 1});
    ana.login();
    wait(200ms);
    EXPECT_EQ(ana.phases, std::vector<std::string>{"loginCancelled"});
    EXPECT_FALSE(ana.network.loggedIn());

    ana.login();
    // The delay and the two copies are both checked: nothing has come after 0.5 s, and after 1.5 s
    // the same reply is there twice. The silent friends request adds none, so the count is two.
    ana.network.setFault(LocalSocialNetwork::kMe, {.body = "<html>", .copies = 2, .delay = 1s, .times = 1});
    ana.network.setFault(LocalSocialNetwork::kFriends, {.silent = true});
    ana.request(LocalSocialNetwork::kMe);
    ana.request(LocalSocialNetwork::kFriends);
    wait(500ms);
    EXPECT_TRUE(ana.replies.empty()) << "late";
    wait(1s);
    ASSERT_EQ(ana.replies.size(), 2u);
    EXPECT_EQ(ana.replies[1].body, "<html>");

    bruno.login();
    // The owner goes after the request is made but before any step delivers its answer, so the
    // login's phase must be dropped.
    bruno.owner.reset();
    wait(200ms);
    EXPECT_TRUE(bruno.phases.empty());
}

} // namespace
} // namespace standins
