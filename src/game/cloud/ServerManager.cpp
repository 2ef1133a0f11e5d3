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
    // The times stored last run were on the server's clock: until it answers again, the device's clock is
    // corrected as it was then, or a start would count days the device's clock is out as time away.
    const auto prefs = setup_.database.getFirst({.table = "prefs"});
    setup_.clock.assumeOffset(prefs ? (*prefs)["clockOffset"].integer().value_or(0) : 0);
    startCheck();
}

void ServerManager::keepClockOffset(std::int64_t before) {
    const std::int64_t offset = setup_.clock.offset();
    if (offset == before)
        return;
    auto& database = setup_.database;
    database.updateValues({.table = "prefs", .columns = {"clockOffset"}, .values = {offset}});
    // The needs were last stored on the old correction: moved onto the new one, the next catch-up counts
    // only the time that passed.
    auto& stats = setup_.data.userStats;
    const std::int64_t moved = stats.lastStatChange + before - offset;
    if (database.updateValues(
            {.table = "stats", .columns = {"lastStatChange"}, .values = {std::to_string(moved)}}))
        stats.lastStatChange = moved;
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
        const std::int64_t before = setup_.clock.offset();
        setup_.clock.setServerTime(serverTime);
        keepClockOffset(before);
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
