// Games that talk to one game server in this process, on a clock that moves only with their steps: each
// game has its own progress file, device and network, and the server-side services over them.
#pragma once

#include "../../engine/EngineTest.h"
#include "../data/ProgressFixture.h"
#include "game/cloud/BackupTables.h"
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/LanguageManager.h"
#include "game/data/ProgressRows.h"
#include "game/data/UserText.h"
#include "game/services/ItemController.h"
#include "game/services/PlayerAction.h"
#include "game/services/StatsController.h"
#include "standins/server/InProcessHttp.h"
#include "standins/social/LocalSocialNetwork.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <list>
#include <memory>
#include <thread>

namespace game::testing {

inline constexpr const char* kServerBase = "zibu-local://server";

/// A game's social side, made as the game makes it: the player's account on the social network, whose
/// directory is the game server's, and the three social services in the game's ServerManager.
struct SocialSide {
    SocialSide(ServerManager& server, const ServerSetup& game, const fs::path& folder,
               const std::string& account)
        : directory(game.runtime.platform().http, game.serverUrl),
          network(directory, posts, account, folder / "posts") {
        languages.init(game.database);
        action = std::make_unique<PlayerAction>(game.database, game.data);
        items = std::make_unique<ItemController>(game.database, game.data, *action, game.hooks,
                                                 [](int low, int) { return low; });
        stats = std::make_unique<StatsController>(game.database, game.data, game.clock, *items, *action,
                                                  game.hooks);
        texts = std::make_unique<UserText>(game.database, languages);
        const SocialSetup setup{.runtime = game.runtime,
                                .requests = server.requests(),
                                .network = adapter,
                                .app = game.app,
                                .data = game.data,
                                .clock = game.clock,
                                .database = game.database,
                                .hooks = game.hooks,
                                .serverUrl = game.serverUrl,
                                .log = game.log};
        facebook = std::make_unique<FacebookDelegate>(setup, *stats, *action, *texts);
        friends = std::make_unique<FriendsDelegate>(setup, *facebook);
        messages = std::make_unique<MessagesDelegate>(
            setup, *friends, [&server] { server.CloudDelegate->getRingsFromServer(); });
        server.FacebookDelegate = facebook.get();
        server.FriendsDelegate = friends.get();
        server.MessagesDelegate = messages.get();
    }

    standins::SocialDirectory directory;
    standins::SocialPosts posts{":memory:"};
    standins::LocalSocialNetwork network;
    SocialNetworkOf<standins::LocalSocialNetwork> adapter{network};
    LanguageManager languages{"en"};
    std::unique_ptr<PlayerAction> action;
    std::unique_ptr<ItemController> items;
    std::unique_ptr<StatsController> stats;
    std::unique_ptr<UserText> texts;
    std::unique_ptr<FacebookDelegate> facebook;
    std::unique_ptr<FriendsDelegate> friends;
    std::unique_ptr<MessagesDelegate> messages;
};

/// One game on its own device.
struct CloudGame {
    /// With `realNetwork` the game reaches the server at `serverUrl` through it, over a real connection.
    CloudGame(standins::GameServer& gameServer, engine::ManualClock& deviceClock, const fs::path& folder,
              const std::string& device, std::string serverUrl = kServerBase,
              engine::Http* realNetwork = nullptr)
        : root(folder), clock(deviceClock), http(gameServer, kServerBase),
          network(realNetwork), platform{renderer,
                                         audio,
                                         realNetwork ? *realNetwork : static_cast<engine::Http&>(http),
                                         files,
                                         stillDevice,
                                         deviceClock},
          run(platform, 7) {
        fs::create_directories(root / "documents");
        app.deviceID = device;
        app.deviceName = "Phone " + device;
        app.isDebug = true;
        database = std::make_unique<DatabaseManager>(
            files, deviceClock, [] { return std::string("en"); },
            [this](const std::string& line) { logged.push_back(line); });
        database->init();
        gameClock = std::make_unique<GameClock>(deviceClock);
        const GameHooks hooks{.send = [this](std::string_view name, std::any params) {
            sent.emplace_back(name);
            sentParams.push_back(std::move(params));
        }};
        setup = std::make_unique<ServerSetup>(ServerSetup{
            .runtime = run,
            .app = app,
            .data = data,
            .clock = *gameClock,
            .database = *database,
            .hooks = hooks,
            .serverUrl = serverUrl,
            .log = [this](const std::string& line) { logged.push_back(line); },
            .reloadMissions = [this] { ++missionReloads; },
        });
        server = std::make_unique<ServerManager>(*setup);
        cloud = std::make_unique<CloudDelegate>(*server);
        server->CloudDelegate = cloud.get();
    }
    ~CloudGame() {
        social.reset();
        cloud.reset();
        server.reset();
        database.reset();
    }

    /// Gives the game its social side, with the player's account named `account`.
    SocialSide& joinSocialNetwork(const std::string& account) {
        app.facebookAppID = "zibu-app";
        social = std::make_unique<SocialSide>(*server, *setup, root, account);
        return *social;
    }
    /// Names the pet, as the story does, in the shared record and the file.
    void name(const std::string& petName) {
        data.userData.zibuName = petName;
        database->updateValues({.table = "user", .columns = {"zibuName"}, .values = {petName}});
    }
    /// Links an account as a finished login would have stored it.
    void link(const std::string& account) {
        data.userData.facebookID = account;
        data.userData.facebookName = "Owner of " + account;
        database->updateValues({.table = "user",
                                .columns = {"facebookID", "facebookName"},
                                .values = {account, "Owner of " + account}});
    }
    sql::Row first(const std::string& table) const {
        return database->getFirst({.table = table}).value_or(sql::Row{});
    }
    std::vector<sql::Row> rows(const std::string& table) const {
        return database->getValues({.table = table});
    }
    /// The requests sent since the last look, by name.
    std::vector<std::string> takeRequests() {
        std::vector<std::string> names;
        const auto& log = http.requestLog();
        for (; seen < log.size(); ++seen) {
            std::string name = log[seen].substr(log[seen].rfind('/') + 1);
            names.push_back(name.substr(0, name.size() - 4));
        }
        return names;
    }
    int count(const std::string& event) const { return static_cast<int>(std::ranges::count(sent, event)); }
    static std::string path(std::string_view request) {
        return fmt::format("{}{}.php", ServerRequests::kRequestFolder, request);
    }

    fs::path root;
    TestFiles files{root};
    engine::ManualClock& clock;
    engine::testing::QuietAudio audio;
    engine::testing::BlankRenderer renderer;
    engine::testing::StillDevice stillDevice;
    standins::InProcessHttp http;
    engine::Http* network;
    engine::Platform platform;
    engine::Runtime run;
    App app;
    GlobalData data;
    std::unique_ptr<DatabaseManager> database;
    std::unique_ptr<GameClock> gameClock;
    std::unique_ptr<ServerSetup> setup;
    std::unique_ptr<ServerManager> server;
    std::unique_ptr<CloudDelegate> cloud;
    std::unique_ptr<SocialSide> social;
    std::vector<std::string> sent;
    std::vector<std::any> sentParams;
    std::vector<std::string> logged;
    int missionReloads = 0;
    std::size_t seen = 0;
};

/// The server, its clock and the games that play against it.
struct CloudTest : ::testing::Test {
    CloudTest() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 fmt::format("zibu-cloud-{}-{}-{}", test->test_suite_name(), test->name(), ::getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        gameServer = std::make_unique<standins::GameServer>(folder / "server.db", settings);
    }
    ~CloudTest() override {
        games.clear();
        gameServer.reset();
        fs::remove_all(folder);
    }

    CloudGame& newGame(const std::string& device = "device-1") {
        return games.emplace_back(*gameServer, clock, folder / device, device);
    }
    /// Ends the game's run and starts it again on the same device, with what it had stored.
    CloudGame& restart(CloudGame& game) {
        const std::string device = game.app.deviceID;
        games.remove_if([&game](const CloudGame& each) { return &each == &game; });
        return games.emplace_back(*gameServer, clock, folder / device, device);
    }
    /// Moves every game and the clock on by `time`, a step at a time. A game on a real connection gets
    /// its replies before each step, as the headless driver waits for a real server.
    void wait(engine::Duration time) {
        const int count = static_cast<int>(std::ceil(time / engine::kStep));
        for (int step = 0; step < count; ++step) {
            clock.advance(1.0 / engine::kStepsPerSecond);
            for (CloudGame& game : games) {
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (game.network && game.network->pending() > 0 &&
                       std::chrono::steady_clock::now() < giveUp) {
                    game.network->poll();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                game.run.step();
            }
        }
    }

    fs::path folder;
    engine::ManualClock clock{1'700'000'000};
    /// The server's clock runs this many seconds behind the devices'.
    std::int64_t serverLag = 0;
    standins::GameServerSettings settings{
        .now = [this] { return static_cast<std::int64_t>(clock.unixNow()) - serverLag; }};
    std::unique_ptr<standins::GameServer> gameServer;
    std::list<CloudGame> games;
};

} // namespace game::testing
