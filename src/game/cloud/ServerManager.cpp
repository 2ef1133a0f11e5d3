#include "game/cloud/ServerManager.h"

#include "game/data/ProgressRows.h"

#include <charconv>

namespace game {

ServerManager::ServerManager(ServerSetup setup)
    : engine::Owner(setup.runtime), setup_(std::move(setup)),
      requests_(setup_.runtime.platform().http, setup_.serverUrl, setup_.clock,
                buildSigning(setup_.data.secString)) {
    setup_.log = orConsole(std::move(setup_.log));
}

ServerManager::~ServerManager() = default;

void ServerManager::init() {
    if (initialized_)
        return;
    initialized_ = true;
    loadGlobalData(setup_.data, setup_.database);
    startCheck();
}

void ServerManager::getServerTime() {
    requests_.send(*this, requests_.getTime(), [this](const engine::HttpReply& reply) {
        std::int64_t serverTime = 0;
        const auto* end = reply.body.data() + reply.body.size();
        const auto [stop, error] = std::from_chars(reply.body.data(), end, serverTime);
        if (!reply.ok || reply.body.empty() || error != std::errc{} || stop != end || serverTime <= 0) {
            trace(std::string("ServerManager: Error in getServerTime ") +
                  (getConnectionStatus() ? "true" : "false"));
            return;
        }
        setup_.clock.setServerTime(serverTime);
    });
}

bool ServerManager::getConnectionStatus() const {
    return http().online();
}

void ServerManager::log(const std::string& line) const {
    setup_.log(line);
}

void ServerManager::trace(const std::string& line) const {
    if (setup_.app.isDebug)
        setup_.log(line);
}

} // namespace game
