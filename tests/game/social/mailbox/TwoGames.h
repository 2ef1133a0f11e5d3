// Whole games of two players on one game server and one social network, in this process, on one clock
// that moves only with their steps: each has its own progress file and device, starts at the home with a
// named pet, and is played by taps on the texts it shows. A player may leave and start again on the same
// files, or on a second device.
#pragma once

#include "../../data/ProgressFixture.h"
#include "apps/drive/Driver.h"
#include "engine/EngineTest.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/entry/Game.h"
#include "game/gui/popups/PopupManager.h"
#include "standins/ads/LocalAds.h"
#include "standins/server/InProcessHttp.h"
#include "standins/social/LocalSocialNetwork.h"
#include "standins/social/SocialPosts.h"
#include "standins/store/LocalStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <memory>
#include <sstream>

namespace game::testing::twogames {

using namespace std::chrono_literals;

inline constexpr const char* kTwoGamesServer = "https://server.two-games.test";

/// Reads each picture's size only, so that every screen can be built without a window.
class SizedRenderer : public engine::Renderer, public engine::Textures {
public:
    void present(const engine::DrawList&, engine::Size) override {}
    engine::RgbaImage capture(const engine::DrawList&, engine::Size, int, int) override { return {}; }
    engine::Textures& textures() override { return *this; }
    engine::Picture load(const std::filesystem::path& file) override {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P')
            return {};
        auto word = [&](int at) {
            return float(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
        };
        return {.texture = ++made_, .uv = {0, 0, 1, 1}, .pixels = {word(16), word(20)}};
    }
    engine::Picture upload(const engine::RgbaImage&) override { return {.texture = ++made_}; }

private:
    engine::TextureId made_ = 0;
};

/// A device with its own id, which keeps the mails it was asked to write.
class NamedDevice : public engine::Device {
public:
    explicit NamedDevice(const std::string& id) { facts_.deviceId = id, facts_.deviceName = "Phone " + id; }
    const engine::DeviceFacts& facts() const override { return facts_; }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool composeMail(const std::string& to, const std::string& subject, const std::string&) override {
        mails.push_back(to + " | " + subject);
        return true;
    }
    void setBadge(int) override {}
    void notify(const std::string&) override {}
    void setOrientation(engine::Orientation orientation) override { orientation_ = orientation; }
    engine::Orientation orientation() const override { return orientation_; }

    std::vector<std::string> opened;
    std::vector<std::string> mails;

private:
    engine::DeviceFacts facts_;
    engine::Orientation orientation_ = engine::Orientation::Portrait;
};

/// Sounds that load whenever their file is there, and play silently.
class SilentAudio : public engine::testing::QuietAudio {
public:
    std::optional<engine::SoundId> load(const std::filesystem::path& file) override {
        if (!fs::exists(file))
            return std::nullopt;
        return ++loaded_;
    }

private:
    engine::SoundId loaded_ = 0;
};

struct QuietReminders : Reminders {
    void schedule(std::chrono::seconds, const std::string&, int) override {}
    void cancelAll() override {}
    void setBadge(int) override {}
};

struct CountedAnalytics : AnalyticsLog {
    void init(const std::string&) override {}
    void logEvent(std::string_view name, const AnalyticsParams&) override { events.emplace_back(name); }
    int count(const std::string& name) const { return int(std::ranges::count(events, name)); }
    std::vector<std::string> events;
};

/// One player's game on one device.
struct Player {
    Player(standins::GameServer& server, engine::ManualClock& deviceClock, const fs::path& folder,
           const std::string& account, const std::string& deviceId)
        : root(folder), clock(deviceClock), device(deviceId), http(server, kTwoGamesServer),
          social(directory, posts, account, folder / "posts"),
          store(engine::Store::Apple, folder / "store.json") {
        fs::create_directories(root / "documents");
    }

    /// A pet named `petName` that has hatched, so that the game opens at the home.
    void prepareSave(const std::string& petName) {
        DatabaseManager database(files, clock, [] { return std::string("en"); });
        database.init();
        database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
        database.updateValues({.table = "user",
                               .columns = {"zibuName", "created"},
                               .values = {petName, std::int64_t(clock.unixNow())}});
        database.updateValues(
            {.table = "stats", .columns = {"lastStatChange"}, .values = {std::int64_t(clock.unixNow())}});
    }
    void start() {
        game = std::make_unique<Game>(platform, Outside{reminders, adapter, store, ads, analytics}, 3,
                                      GameOptions{.serverUrl = kTwoGamesServer,
                                                  .account = social.account().name,
                                                  .strictAssets = true});
        game->start();
        driver = std::make_unique<drive::Driver>(
            drive::DriverParts{
                .game = *game, .clock = clock, .renderer = renderer, .pixels = {640, 960}, .out = out},
            1);
    }
    /// The game ends as the window's close would end it.
    void stop() {
        if (!game)
            return;
        game->exit();
        driver.reset();
        game.reset();
    }

    template <typename T>
    T& get() const {
        return game->classes().get<T>();
    }
    GlobalData& data() const { return get<GlobalData>(); }
    std::string scene() const { return game->runtime().scenes().currentName(); }
    std::vector<std::string> popups() const { return game->popupNames(); }
    PopupWindow* topWindow() const { return get<PopupManager>().actualPopup(); }
    bool shows(const std::string& text) const {
        for (const auto& [shown, at] : driver->visibleTexts())
            if (shown == text)
                return true;
        return false;
    }

    fs::path root;
    TestFiles files{root};
    engine::ManualClock& clock;
    SizedRenderer renderer;
    SilentAudio audio;
    NamedDevice device;
    standins::InProcessHttp http;
    engine::Platform platform{renderer, audio, http, files, device, clock};
    /// The social network's accounts are kept by the game server.
    standins::SocialDirectory directory{http, kTwoGamesServer};
    standins::SocialPosts posts{":memory:"};
    standins::LocalSocialNetwork social;
    SocialNetworkOf<standins::LocalSocialNetwork> adapter{social};
    QuietReminders reminders;
    standins::LocalStore store;
    standins::LocalAds ads;
    CountedAnalytics analytics;
    std::ostringstream out;
    std::unique_ptr<Game> game;
    std::unique_ptr<drive::Driver> driver;
};

struct TwoGamesTest : ProgressFixture {
    TwoGamesTest() {
        gameServer = std::make_unique<standins::GameServer>(root / "server.db", serverSettings);
    }
    ~TwoGamesTest() override {
        for (Player& player : players)
            player.stop();
        players.clear();
    }

    /// A player at the home with a pet of that name, on a device of their own.
    Player& newPlayer(const std::string& account, const std::string& petName, std::string device = {}) {
        if (device.empty())
            device = "device-" + account;
        Player& player =
            players.emplace_back(*gameServer, clock, root / (account + "-" + device), account, device);
        player.prepareSave(petName);
        player.start();
        wait(1500ms);
        return player;
    }
    /// Moves every running game on by `time`, a step at a time.
    void wait(engine::Duration time) {
        const int count = int(std::ceil(time / engine::kStep));
        for (int step = 0; step < count; ++step) {
            clock.advance(1.0 / engine::kStepsPerSecond);
            for (Player& player : players)
                if (player.game)
                    player.game->step();
        }
    }
    /// Taps the topmost visible `text` of that player's screen; fails the test when there is none.
    void tapText(Player& player, const std::string& text) {
        const auto texts = player.driver->visibleTexts();
        const auto found = std::find_if(texts.rbegin(), texts.rend(),
                                        [&](const auto& shown) { return shown.first == text; });
        ASSERT_NE(found, texts.rend()) << "no visible text '" << text << "' in " << player.out.str();
        tapAt(player, found->second);
    }
    void tapAt(Player& player, engine::Point at) {
        auto& runtime = player.game->runtime();
        runtime.input().press(at, runtime.time());
        wait(50ms);
        runtime.input().release(at, runtime.time());
        wait(20ms);
    }
    /// Connects the player's account from the options window of the home's top bar, as a player does,
    /// and waits until the reloaded home has every friend and message.
    void connect(Player& player) {
        openPopup(player.get<GameHooks>(), popups::showTopBarOptions);
        wait(600ms);
        tapText(player, "Connect");
        waitUntil(
            player, [&] { return player.get<ServerManager>().isEverythingLoaded; }, 30s);
    }
    /// Waits, a tenth of a second at a time, until `done` or `limit`; false when it never came.
    bool waitUntil(Player&, const std::function<bool()>& done, engine::Duration limit) {
        for (engine::Duration waited{}; waited < limit; waited += 100ms) {
            if (done())
                return true;
            wait(100ms);
        }
        return done();
    }
    /// Starts the player's game again on the same files, as the next run of the app.
    void restart(Player& player) {
        player.stop();
        player.start();
        wait(1500ms);
    }

    standins::GameServerSettings serverSettings{.now = [this] { return std::int64_t(clock.unixNow()); }};
    std::unique_ptr<standins::GameServer> gameServer;
    std::list<Player> players;
};

} // namespace game::testing::twogames
