// Games set up as the player's program sets them up, each on a data folder of its own as on two machines,
// against one shared game server on loopback: their players are friends on the social network.
#include "apps/launch/LocalWorld.h"

#include "engine/EngineTest.h"
#include "standins/server/GameServer.h"
#include "standins/server/ServerFrontend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace launch {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

/// One player's game as far as the social network goes: a data folder, the world around it, and a run
/// of the engine on that world's network.
struct Player {
    Player(const std::filesystem::path& folder, const std::string& server, const std::string& account)
        : settings{.dataDir = folder, .server = server, .account = account}, services(settings),
          world(services, settings, clock) {}

    /// Steps until `done`, or gives up after a few real seconds.
    template <typename Done>
    bool runUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            clock.advance(1.0 / engine::kStepsPerSecond);
            run.step();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    void login() {
        world.outside().social.login(
            owner, "app", {"user_friends"},
            [this](std::optional<game::SocialLoginPhase> phase) { loggedIn = phase; });
        ASSERT_TRUE(runUntil([this] { return loggedIn.has_value(); }));
        ASSERT_EQ(*loggedIn, game::SocialLoginPhase::Login);
    }
    json friends() {
        std::optional<engine::HttpReply> reply;
        world.outside().social.request(owner, "me/friends",
                                       [&reply](const engine::HttpReply& got) { reply = got; });
        EXPECT_TRUE(runUntil([&reply] { return reply.has_value(); }));
        return reply && reply->ok ? json::parse(reply->body, nullptr, false) : json();
    }

    desktop::DesktopSettings settings;
    desktop::DesktopServices services;
    engine::ManualClock clock{1'767'000'000};
    LocalWorld world;
    engine::testing::QuietAudio audio;
    engine::testing::BlankRenderer renderer;
    engine::Platform platform{renderer, audio, world.http(), services.files, services.device, clock};
    engine::Runtime run{platform, 7};
    engine::Owner owner{run};
    std::optional<game::SocialLoginPhase> loggedIn;
};

TEST(LocalWorldTest, PlayersOnTwoDataFoldersAgainstOneServerSeeEachOther) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto root = std::filesystem::temp_directory_path() / ("zibu-world-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    {
        standins::GameServer server(root / "server.db");
        standins::ServerFrontend frontend(server, {});
        // Serves until the players are done, however the test ends: a failed check leaves this block too.
        struct Serving {
            standins::ServerFrontend& frontend;
            std::thread thread{[this] { frontend.run(); }};
            ~Serving() {
                frontend.stop();
                thread.join();
            }
        } serving{frontend};
        const std::string url = "http://127.0.0.1:" + std::to_string(frontend.port());
        {
            Player alice(root / "alice", url, "alice");
            Player bob(root / "bob", url, "bob");
            alice.login();
            bob.login();
            const json seenByAlice = alice.friends();
            ASSERT_EQ(seenByAlice["data"].size(), 1u) << seenByAlice.dump();
            EXPECT_EQ(seenByAlice["data"][0]["name"], "bob");
            EXPECT_EQ(bob.friends()["data"][0]["name"], "alice");
            EXPECT_FALSE(std::filesystem::exists(root / "alice" / "server.db")) << "no server of its own";
        }
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace launch
