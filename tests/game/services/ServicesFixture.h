// A new player's progress file with the item and stats services over it, hearing what they send.
#pragma once

#include "../data/ProgressFixture.h"
#include "game/core/GameClock.h"
#include "game/data/ProgressRows.h"
#include "game/services/StatsController.h"

namespace game::testing {

struct ServicesFixture : ProgressFixture {
    // The order matters: the data is loaded from the opened database, and the action works on
    // both.
    ServicesFixture() {
        open();
        loadGlobalData(data, *database);
        action = std::make_unique<PlayerAction>(*database, data);
    }

    // Both services are built on first use, so a test can still change the data or the clock
    // before them. This one asks for items() while being built, so the two share one item service.
    StatsController& stats() {
        if (!stats_)
            stats_ = std::make_unique<StatsController>(*database, data, gameClock, items(), *action, hooks());
        return *stats_;
    }
    // Its random source takes the next queued number, clamped into the asked range: 9 for 1 to 3
    // gives 3. With an empty queue it gives the low end.
    ItemController& items() {
        if (!items_)
            items_ = std::make_unique<ItemController>(
                *database, data, *action, hooks(),
                [this](int low, int high) { return draws.empty() ? low : std::clamp(next(), low, high); });
        return *items_;
    }
    // Events are kept by name, with a mission's action appended, as in "MissionEvent:anyfood". The
    // pointer form of any_cast gives null for other parameters instead of throwing.
    GameHooks hooks() {
        return {.send = [this](std::string_view name, const std::any& params) {
            sent.emplace_back(name);
            if (const auto* mission = std::any_cast<MissionEventParams>(&params))
                sent.back() += ":" + mission->action;
        }};
    }
    // The queue must not be empty; the random source in items() checks that first.
    int next() {
        const int value = draws.front();
        draws.erase(draws.begin());
        return value;
    }
    /// Makes every later write of `table` fail, as a full disk would.
    void breakWritesOf(const std::string& table) {
        // Only inserts and updates are stopped, deletes still work. The trigger names are fixed,
        // so one table can be broken at a time until both are dropped.
        database->progress()->executeScript("CREATE TRIGGER broken_insert BEFORE INSERT ON " + table +
                                            " BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                                            "CREATE TRIGGER broken_update BEFORE UPDATE ON " +
                                            table + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    }
    // These two read the file, not `data`, so a test can tell a stored change from one made only
    // in memory.
    StatsRow storedStats() const { return readStats(first("stats")); }
    UserRow storedUser() const { return readUser(first("user")); }

    // Members are destroyed from the last to the first, so the services go before the action,
    // clock and data they were given.
    GlobalData data;
    GameClock gameClock{clock};
    std::unique_ptr<PlayerAction> action;
    std::vector<std::string> sent;
    std::vector<int> draws;
    std::unique_ptr<ItemController> items_;
    std::unique_ptr<StatsController> stats_;
};

} // namespace game::testing
