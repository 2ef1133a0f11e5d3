// Players on one game server and one social network, each with a progress file of their own and the
// social services over it, on a run of the engine whose network is the server in this process.
#pragma once

#include "../../data/ProgressFixture.h"
#include "engine/EngineTest.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/data/LanguageManager.h"
#include "game/data/ProgressRows.h"
#include "game/data/UserText.h"
#include "game/services/ItemController.h"
#include "game/services/PlayerAction.h"
#include "game/services/StatsController.h"
#include "standins/server/InProcessHttp.h"
#include "standins/social/LocalSocialNetwork.h"

#include <nlohmann/json.hpp>

#include <any>
#include <fstream>
#include <memory>

namespace game::testing {

using namespace std::chrono_literals;
using nlohmann::json;

inline constexpr const char* kSocialServer = "https://server.test";

/// The device's clock: it moves with the steps, and when asked a little at each reading as well, as a real
/// one does while a step works, by the same amount whatever the speed of this machine.
class ReadingClock : public engine::ManualClock {
public:
    using engine::ManualClock::ManualClock;
    double unixNow() const override {
        drift_ += perReading;
        return engine::ManualClock::unixNow() + drift_;
    }
    double perReading = 0;

private:
    mutable double drift_ = 0;
};

struct World {
    explicit World(const fs::path& root) : root_(root), files(root) {
        fs::create_directories(root / "documents");
    }

    fs::path root_;
    engine::testing::QuietAudio audio;
    engine::testing::BlankRenderer renderer;
    engine::testing::FolderFiles files;
    engine::testing::StillDevice device;
    ReadingClock clock{ProgressFixture::kStart};
    standins::GameServer server{":memory:", {.now = [this] { return std::int64_t(clock.unixNow()); }}};
    standins::InProcessHttp http{server, kSocialServer};
    engine::Platform platform{renderer, audio, http, files, device, clock};
    engine::Runtime run{platform, 7};
    standins::SocialDirectory directory{http, kSocialServer};
};

/// One player's game: a progress file, the services the social ones need, and the social ones.
struct Player {
    Player(World& onWorld, const fs::path& folder, const std::string& account)
        : world(onWorld), root(folder), files(root), clock(onWorld.clock),
          network(onWorld.directory, posts, account, folder / "posts") {
        fs::create_directories(folder / "documents");
        database = std::make_unique<DatabaseManager>(
            files, world.clock, [] { return std::string("en"); },
            [this](const std::string& line) { logged.push_back(line); });
        database->init();
        languages.init(*database);
        loadGlobalData(data, *database);
        data.userData.zibuName = "Kiki";
        action = std::make_unique<PlayerAction>(*database, data);
        items = std::make_unique<ItemController>(*database, data, *action, hooks(),
                                                 [](int low, int) { return low; });
        stats = std::make_unique<StatsController>(*database, data, clock, *items, *action, hooks());
        texts = std::make_unique<UserText>(*database, languages);
        const SocialSetup setup{.runtime = world.run,
                                .requests = requests,
                                .network = adapter,
                                .app = app,
                                .data = data,
                                .clock = clock,
                                .database = *database,
                                .hooks = hooks(),
                                .serverUrl = kSocialServer,
                                .log = [this](const std::string& line) { logged.push_back(line); }};
        facebook = std::make_unique<FacebookDelegate>(setup, *stats, *action, *texts);
        friends = std::make_unique<FriendsDelegate>(setup, *facebook);
        messages = std::make_unique<MessagesDelegate>(setup, *friends, [this] { ++ringReloads; });
    }

    GameHooks hooks() {
        return {.send =
                    [this](std::string_view name, const std::any& params) {
                        sent.emplace_back(name);
                        if (const auto* record = std::any_cast<AccountConflictRecord>(&params))
                            conflicts.push_back(*record);
                    },
                .scene = {},
                .analytics = [this](std::string_view name,
                                    const AnalyticsParams&) { analytics.emplace_back(name); }};
    }

    /// The pet gets its server id, as the start-up chain does first.
    void registerPet() {
        const auto created =
            world.server.handle(std::string(ServerRequests::kRequestFolder) + "zibu_create_user.php",
                                {{"last_version", "12200"}, {"zibuName", "Kiki"}, {"zibuCreationDate", "5"}});
        data.userData.zibuUserID = json::parse(created.body)["zibuUserID"].get<std::string>();
        database->updateValues(
            {.table = "user", .columns = {"zibuUserID"}, .values = {*data.userData.zibuUserID}});
    }
    /// Tells the server the pet belongs to the linked account, as the backup does.
    void uploadProfile() {
        requests.send(*owner,
                      requests.syncProfile({.zibuUserID = *data.userData.zibuUserID,
                                            .lastVersion = 12200,
                                            .zibuName = "Kiki",
                                            .facebookID = *data.userData.facebookID,
                                            .facebookName = data.userData.facebookName.value_or(""),
                                            .minigames = R"([{"minigame1":70,"minigame2":"12"}])",
                                            .equiped = R"([{"hat":"31"}])",
                                            .expLevel = 7}),
                      [](const engine::HttpReply&) {});
    }
    void login() {
        facebook->init([this] { ++loggedIn; }, [this] { ++failed; });
    }
    UserRow storedUser() const {
        return readUser(database->getFirst({.table = "user"}).value_or(sql::Row{}));
    }

    World& world;
    fs::path root;
    TestFiles files;
    App app{.facebookAppID = "zibu-app"};
    GameClock clock;
    LanguageManager languages{"en"};
    std::unique_ptr<DatabaseManager> database;
    GlobalData data;
    std::unique_ptr<PlayerAction> action;
    std::unique_ptr<ItemController> items;
    std::unique_ptr<StatsController> stats;
    std::unique_ptr<UserText> texts;
    ServerRequests requests{world.http, kSocialServer, clock, buildSigning(GlobalData{}.secString)};
    standins::SocialPosts posts{":memory:"};
    standins::LocalSocialNetwork network;
    SocialNetworkOf<standins::LocalSocialNetwork> adapter{network};
    std::unique_ptr<engine::Owner> owner = std::make_unique<engine::Owner>(world.run);
    std::unique_ptr<FacebookDelegate> facebook;
    std::unique_ptr<FriendsDelegate> friends;
    std::unique_ptr<MessagesDelegate> messages;

    int loggedIn = 0;
    int failed = 0;
    int ringReloads = 0;
    std::vector<std::string> sent;
    std::vector<std::string> analytics;
    std::vector<AccountConflictRecord> conflicts;
    std::vector<std::string> logged;
};

struct SocialTest : ProgressFixture {
    void wait(engine::Duration time) {
        for (int i = 0; i < int(std::ceil(time / engine::kStep)); ++i)
            world.run.step();
    }
    /// A player with a progress file of their own, in `folder` (the account's name when none).
    std::unique_ptr<Player> player(const std::string& account, std::string folder = {}) {
        return std::make_unique<Player>(world, root / (folder.empty() ? account : folder), account);
    }
    /// A player whose pet is on the server and linked to their account, with the profile uploaded.
    std::unique_ptr<Player> linkedPlayer(const std::string& account) {
        auto made = player(account);
        made->registerPet();
        made->login();
        wait(2s);
        made->uploadProfile();
        wait(200ms);
        return made;
    }
    std::string path(std::string_view request) const {
        return std::string(ServerRequests::kRequestFolder) + std::string(request) + ".php";
    }

    World world{root / "world"};
};

} // namespace game::testing
