#include "apps/launch/LocalWorld.h"

#include "game/core/BuildSettings.h"

namespace launch {

LocalWorld::LocalWorld(desktop::DesktopServices& services, const desktop::DesktopSettings& settings,
                       const engine::Clock& clock, bool strict)
    : network_(services.http), reminders_(services.device, clock) {
    options_.strictAssets = strict;
    options_.isDebug = game::settings::kIsDebug;
    options_.offline = settings.offline;
    options_.account = settings.account.value_or("player");
    // The players of one data folder are one another's friends on the social network's stand-in.
    const auto& documents = services.folders.documents;
    directory_ = std::make_unique<standins::SocialDirectory>(documents / "social.db");
    social_ =
        std::make_unique<standins::LocalSocialNetwork>(*directory_, options_.account, documents / "posts");
    socialAdapter_ = std::make_unique<game::SocialNetworkOf<standins::LocalSocialNetwork>>(*social_);
    // Purchases that the game has not finished wait in the store's file for the next start.
    store_ = std::make_unique<standins::LocalStore>(services.device.facts().store, documents / "store.json");
    analytics_ = std::make_unique<standins::LocalAnalytics>(documents / "analytics.log");
    if (settings.server) {
        options_.serverUrl = *settings.server;
        return;
    }
    // The built-in server keeps its own file beside the player's progress, and opens no port.
    options_.serverUrl = kBuiltInServer;
    // Its clock is the game's, so that a headless run's virtual time holds on the server too.
    standins::GameServerSettings serverSettings;
    serverSettings.now = [&clock] { return static_cast<std::int64_t>(clock.unixNow()); };
    server_ =
        std::make_unique<standins::GameServer>(services.folders.documents / "server.db", serverSettings);
    builtIn_ = std::make_unique<standins::InProcessHttp>(*server_, kBuiltInServer, &services.http);
}

engine::Http& LocalWorld::http() {
    if (builtIn_)
        return *builtIn_;
    return network_;
}

} // namespace launch
