#include "apps/launch/LocalWorld.h"

#include "game/core/BuildSettings.h"
#include "sql/Error.h"

#include <fmt/core.h>

#include <cstdio>

namespace launch {

namespace {

/// A stand-in's own file, or, where the disk is full or the folder cannot be written, one in memory for
/// this run: the game plays on and tells the player that its progress is not kept.
template <typename Service, typename... Settings>
std::unique_ptr<Service> keptOrInMemory(const std::filesystem::path& file, Settings&&... settings) {
    try {
        return std::make_unique<Service>(file, settings...);
    } catch (const sql::Error& failure) {
        if (!failure.isStorage())
            throw;
        fmt::print(stderr, "{} cannot be written ({}); it is kept in memory for this run\n", file.string(),
                   failure.what());
        return std::make_unique<Service>(":memory:", std::forward<Settings>(settings)...);
    }
}

} // namespace

std::vector<std::filesystem::path> firstPictures(const desktop::DesktopServices& services) {
    std::vector<std::filesystem::path> files;
    for (const auto& picture : game::Game::firstPictures())
        files.push_back(services.folders.resources / picture);
    return files;
}

LocalWorld::LocalWorld(desktop::DesktopServices& services, const desktop::DesktopSettings& settings,
                       const engine::Clock& clock, WorldMode mode)
    : network_(services.http), reminders_(services.device, clock) {
    options_.strictAssets = mode.strict;
    options_.isDebug = game::settings::kIsDebug;
    options_.offline = settings.offline;
    options_.account = settings.account.value_or("player");
    const auto& documents = services.folders.documents;
    // Purchases that the game has not finished wait in the store's file for the next start.
    store_ = std::make_unique<standins::LocalStore>(services.device.facts().store, documents / "store.json");
    analytics_ = std::make_unique<standins::LocalAnalytics>(documents / "analytics.log");
    if (settings.server) {
        options_.serverUrl = *settings.server;
    } else {
        // The built-in server keeps its own file beside the player's progress, and opens no port.
        options_.serverUrl = kBuiltInServer;
        // Its clock is the game's, so that a headless run's virtual time holds on the server too.
        standins::GameServerSettings serverSettings;
        serverSettings.now = [&clock] { return static_cast<std::int64_t>(clock.unixNow()); };
        server_ = keptOrInMemory<standins::GameServer>(documents / "server.db", serverSettings);
        builtIn_ = std::make_unique<standins::InProcessHttp>(*server_, kBuiltInServer, &services.http);
        // A device without a network reaches no game server, not even the one inside the game.
        builtIn_->setOnline(!settings.offline);
    }
    // The social network's accounts live with the game server, so the players who share a server are one
    // another's friends; what a player posts stays in this data folder.
    directory_ = std::make_unique<standins::SocialDirectory>(http(), options_.serverUrl);
    posts_ = keptOrInMemory<standins::SocialPosts>(documents / "social.db");
    social_ = std::make_unique<standins::LocalSocialNetwork>(*directory_, *posts_, options_.account,
                                                             documents / "posts");
    social_->setWaitForWork(mode.repliesWait);
    socialAdapter_ = std::make_unique<game::SocialNetworkOf<standins::LocalSocialNetwork>>(*social_);
}

engine::Http& LocalWorld::http() {
    if (builtIn_)
        return *builtIn_;
    return network_;
}

} // namespace launch
