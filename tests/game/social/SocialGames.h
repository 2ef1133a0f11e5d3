// Players of the whole game, headless, on one game server in this process, which also keeps the social
// network's accounts: each with a data folder, a device and a network of their own, all on one clock, so
// that what one player sends the others find on the server. They are driven by taps, as the headless
// driver plays.
#pragma once

#include "apps/drive/Driver.h"
#include "desktop/DesktopServices.h"
#include "desktop/Window.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/entry/Game.h"
#include "game/gui/popups/PopupManager.h"
#include "game/services/StatsController.h"
#include "game/social/SocialScene.h"
#include "standins/ads/LocalAds.h"
#include "standins/analytics/LocalAnalytics.h"
#include "standins/reminders/DesktopReminders.h"
#include "standins/server/GameServer.h"
#include "standins/server/InProcessHttp.h"
#include "standins/social/LocalSocialNetwork.h"
#include "standins/social/SocialAccounts.h"
#include "standins/social/SocialDirectory.h"
#include "standins/social/SocialPosts.h"
#include "standins/store/LocalStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <list>
#include <memory>
#include <sstream>

namespace game::testing {

// Whole games are built in one process and meet through one game server. SocialPlayer assembles a
// player's services, network, store and game, and plays them through a script driver;
// SocialGamesTest owns the scratch folder, the clock, the server and the list of players. Requests
// go through InProcessHttp to the shared server object, which is how one game's data comes to
// another. A wait on one player runs that player's driver alone, while together() advances the
// clock and steps every player in the list.
inline constexpr const char* kSocialServer = "https://friends.zibuville.invalid";

/// One player's run of the game, on the shared server and network.
class SocialPlayer {
public:
    // Each piece takes references to pieces made before it, so the order of these lines matters.
    // The clock and the server are borrowed and must outlive the player. A second player built on
    // the same folder takes up the data that the first one left there.
    SocialPlayer(const std::filesystem::path& folder, const std::string& account, engine::ManualClock& clock,
                 standins::GameServer& server, engine::ScreenShape screen = engine::ScreenShape::Phone,
                 const std::string& language = "en") {
        std::filesystem::create_directories(folder);
        settings_.dataDir = folder;
        settings_.screen = screen;
        settings_.language = language;
        services_ = std::make_unique<desktop::DesktopServices>(settings_);
        window_ =
            std::make_unique<desktop::Window>(desktop::WindowOptions{.screen = screen, .headless = true});
        // The server's host name ends in .invalid, which is reserved never to resolve, so a
        // request for it that left the process could not reach a real host.
        http_ = std::make_unique<standins::InProcessHttp>(server, kSocialServer, &services_->http);
        // The network's accounts live with the game server, so the players who share it are friends.
        directory_ = std::make_unique<standins::SocialDirectory>(*http_, kSocialServer);
        // The posts stay in this player's own folder, unlike the accounts, which are asked for
        // over http_ at the shared server.
        posts_ = std::make_unique<standins::SocialPosts>(folder / "social.db");
        social_ =
            std::make_unique<standins::LocalSocialNetwork>(*directory_, *posts_, account, folder / "posts");
        socialAdapter_ = std::make_unique<SocialNetworkOf<standins::LocalSocialNetwork>>(*social_);
        store_ =
            std::make_unique<standins::LocalStore>(services_->device.facts().store, folder / "store.json");
        analytics_ = std::make_unique<standins::LocalAnalytics>(folder / "analytics.log");
        reminders_ = std::make_unique<standins::DesktopReminders>(services_->device, clock);
        remindersAdapter_ = std::make_unique<RemindersOf<standins::DesktopReminders>>(*reminders_);
        const engine::Platform platform{window_->renderer(), services_->audio,  *http_,
                                        services_->files,    services_->device, clock};
        game_ = std::make_unique<Game>(
            platform,
            Outside{.reminders = *remindersAdapter_,
                    .social = *socialAdapter_,
                    .store = *store_,
                    .ads = ads_,
                    .analytics = *analytics_},
            7, GameOptions{.serverUrl = kSocialServer, .account = account, .strictAssets = true});
        // The game is started before the driver exists, and the constructor runs no script. A test
        // therefore has to wait or step before it looks for anything that takes time to appear.
        game_->start();
        driver_ = std::make_unique<drive::Driver>(drive::DriverParts{.game = *game_,
                                                                     .clock = clock,
                                                                     .renderer = window_->renderer(),
                                                                     .pixels = engine::pixelSize(screen),
                                                                     .out = out_,
                                                                     .stepGame =
                                                                         [this] {
                                                                             // The lambda keeps `this`, so a player has to stay
                                                                             // at the address where it was built.
                                                                             game_->step();
                                                                             // Empty unless a test sets it, and calling an empty
                                                                             // std::function throws. A test can use it to step
                                                                             // another game during this player's waits. step()
                                                                             // goes straight to the game and does not come
                                                                             // through here, so together() never calls it.
                                                                             if (afterStep)
                                                                                 afterStep();
                                                                         }},
                                                  7);
    }
    // The game exits while all its services are still there. Then the driver goes before the game
    // it refers to, and the game before the services it was given.
    ~SocialPlayer() {
        game_->exit();
        driver_.reset();
        game_.reset();
    }

    /// Called after every step that the driver takes.
    std::function<void()> afterStep;

    Game& game() { return *game_; }
    ClassManager& classes() { return game_->classes(); }
    GlobalData& data() { return classes().get<GlobalData>(); }
    ServerManager& server() { return classes().get<ServerManager>(); }
    standins::InProcessHttp& http() { return *http_; }
    standins::LocalStore& store() { return *store_; }
    drive::Driver& driver() { return *driver_; }
    /// Runs script lines, as the headless driver would.
    void play(const std::string& script) {
        std::istringstream lines(script);
        driver_->runScript(lines);
    }
    void tap(float x, float y) { play(fmt::format("tap {} {}", x, y)); }
    void wait(int ms) { play(fmt::format("wait {}", ms)); }
    void step() { game_->step(); }
    // Null while any other scene is current, so callers check it before use.
    SocialScene* friendsScene() { return dynamic_cast<SocialScene*>(game_->runtime().scenes().current()); }
    std::vector<std::string> popups() const { return game_->popupNames(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        for (const auto& [text, at] : driver_->visibleTexts())
            shown.push_back(text);
        return shown;
    }
    /// Taps the centre of the topmost visible text that reads `text`.
    void tapText(const std::string& text) { play("tap-text " + text); }

private:
    // Members are destroyed in reverse order of declaration, so whatever holds a reference must
    // stand below the member it refers to. Keep to that order when adding one.
    desktop::DesktopSettings settings_;
    std::unique_ptr<desktop::DesktopServices> services_;
    std::unique_ptr<desktop::Window> window_;
    std::unique_ptr<standins::InProcessHttp> http_;
    std::unique_ptr<standins::SocialDirectory> directory_;
    std::unique_ptr<standins::SocialPosts> posts_;
    std::unique_ptr<standins::LocalSocialNetwork> social_;
    std::unique_ptr<SocialNetworkOf<standins::LocalSocialNetwork>> socialAdapter_;
    std::unique_ptr<standins::LocalStore> store_;
    standins::LocalAds ads_;
    std::unique_ptr<standins::LocalAnalytics> analytics_;
    std::unique_ptr<standins::DesktopReminders> reminders_;
    std::unique_ptr<RemindersOf<standins::DesktopReminders>> remindersAdapter_;
    std::unique_ptr<Game> game_;
    // Takes the driver's output. It stands above driver_ so that it outlives it.
    std::ostringstream out_;
    std::unique_ptr<drive::Driver> driver_;
};

/// A scratch folder, the shared server, and the players on it.
class SocialGamesTest : public ::testing::Test {
protected:
    SocialGamesTest() {
        // The last argument, 0, keeps a value that is already set, so the environment can still
        // choose other drivers. The defaults need neither a display nor a sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // mkdtemp writes the unique ending over the X's in place, hence a string of our own and
        // data(). Each test gets a fresh folder, so tests running side by side do not share data.
        auto pattern = (std::filesystem::temp_directory_path() / "zibu-friends-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a data folder");
        folder = pattern;
        server = std::make_unique<standins::GameServer>(folder / "server.db",
                                                        standins::GameServerSettings{.now = [this] {
                                                            // The server reads the same manual clock as the
                                                            // games, cut to whole seconds, so moving the clock
                                                            // on also moves the server's idea of now.
                                                            return static_cast<std::int64_t>(clock.unixNow());
                                                        }});
    }
    ~SocialGamesTest() override {
        // The players go first, because their games refer to the server and the clock and still
        // run exit() on the way out. The server goes next, before the folder that holds its
        // database is removed.
        players.clear();
        server.reset();
        // This form of remove_all reports a failure in the error code. Leftover files then cannot
        // throw out of the destructor, which would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// A player at the home with a hatched pet of that name and level, linked to the account, a moment
    /// after the game has started.
    SocialPlayer& newPlayer(const std::string& account, const std::string& petName, int level = 5,
                            engine::ScreenShape screen = engine::ScreenShape::Phone,
                            const std::string& language = "en") {
        const auto dir = folder / account;
        {
            // This first run only creates the player's database, so that there are rows to update.
            // Its game is started but never stepped, and the closing brace ends it before the
            // second run opens the same folder and starts from the edited rows.
            SocialPlayer first(dir, account, clock, *server, screen, language);
            auto& database = first.classes().get<DatabaseManager>();
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            // Level 5 reads index 4, the experience at which that level begins. Level 0 has no
            // entry, so it gets 0 instead of an index below the table. The level must not go
            // beyond the table's last entry.
            const auto exp = level > 0 ? StatsController::expLevelThresholds[std::size_t(level - 1)] : 0;
            database.updateValues(
                {.table = "user",
                 .columns = {"zibuName", "facebookID", "facebookName", "exp", "expLevel"},
                 .values = {petName, standins::accountIdFor(account), account, exp, level}});
        }
        auto& player = players.emplace_back(dir, account, clock, *server, screen, language);
        // Steps this player's game alone; players who joined earlier stand still meanwhile.
        player.wait(3000);
        return player;
    }

    /// Both players' games go on together for `ms`.
    void together(int ms) {
        // Whole steps, rounded down but at least one: at 60 steps a second, 30000 ms would give
        // 1800 steps, and 10 ms would give 0, raised to 1.
        const int steps = std::max(1, ms * engine::kStepsPerSecond / 1000);
        for (int i = 0; i < steps; ++i) {
            // The clock moves once per round, outside the loop over the players, so all of them
            // see the same time. Inside that loop, time would run faster with each player added.
            clock.advance(1.0 / engine::kStepsPerSecond);
            for (auto& player : players)
                player.step();
        }
    }

    std::filesystem::path folder;
    // Starts at the real time, so that dates look current, and from then on moves only when told
    // to. It is declared before the server and the players, which refer to it, and so outlives
    // them.
    engine::ManualClock clock{double(std::time(nullptr))};
    std::unique_ptr<standins::GameServer> server;
    // A list, because its elements never move: the references that newPlayer returns stay good as
    // players are added, and SocialPlayer can be neither copied nor moved.
    std::list<SocialPlayer> players;
};

} // namespace game::testing
