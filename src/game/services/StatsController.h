// What keeps the pet alive: its five needs falling while the game runs and caught up after an absence
// (with dirt and poo), the light, the coins, the experience with its fifty levels, and what a food or a
// potion does.
#pragma once

#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/services/GameHooks.h"
#include "game/services/ItemController.h"
#include "game/services/PlayerAction.h"

#include <array>
#include <cstdint>

namespace game {

class StatsController {
public:
    static constexpr int kTopLevel = 50;
    /// The experience each level needs: level L is reached at the L-th total.
    static constexpr std::array<std::int64_t, kTopLevel> expLevelThresholds{
        5,     10,    20,    40,    70,    110,   160,   220,   290,   370,   480,   590,   700,
        820,   940,   1100,  1300,  1500,  1800,  2200,  2700,  3300,  4000,  4800,  5700,  6700,
        7800,  9000,  10300, 11700, 13200, 14800, 16500, 18300, 20200, 22200, 24300, 26500, 28800,
        31200, 33700, 36300, 39000, 41800, 44700, 47700, 50800, 54000, 57300, 60700};
    /// Seconds away after which the pet is dirty; also the time it takes to make one poo.
    static constexpr std::int64_t kDirtyAfter = 7200;
    /// The floor has four places for poo.
    static constexpr int kMostPoo = 4;

    StatsController(DatabaseManager& database, GlobalData& data, const GameClock& clock,
                    ItemController& items, PlayerAction& action, GameHooks hooks);

    /// Once per run, when the shared record has been loaded at start-up: fixes the decay periods from the
    /// level the save holds, for the whole run. Later calls do nothing.
    void load();

    /// Ticks per point lost (seconds when away), for a level.
    static std::array<double, 5> decayPeriods(int level);
    const std::array<double, 5>& statDecayPeriods() const { return periods_; }

    /// The home was created: the tick counters start afresh.
    void init();
    /// The home is about to be shown: catches up, then puts the light where it was.
    void startGame();
    /// Catches the needs up with the time since they were last stored.
    void setupStats();
    /// One tick: every 5 s at home, every 2 s in a minigame.
    void updateLoop();
    void setLightPos(int lightPos, bool instant = false);

    void addDeltaToStat(Need need, int delta);
    /// Whether `delta` (negative for a cost) leaves the coins at 0 or more; otherwise says so on the bus.
    bool checkIfEnoughMoney(std::int64_t delta);
    bool addDeltaToMoney(std::int64_t delta);
    /// Pays `price` and runs `receive` as one action: the coins go only with the goods. False when short
    /// of coins (told on the bus) or when a write failed.
    bool payFor(std::int64_t price, const std::function<void()>& receive);
    /// Energy above 25; otherwise says so on the bus.
    bool checkIfEnoughEnergyToPlay();
    void addExperience(std::int64_t points);
    void checkExpLevel();
    /// How far to the next level, 0 to 100.
    int getExperiencePercent() const;

    void applyConsumible(const CatalogRow& product);
    /// One unit of the product leaves the stock and does its work, as one action.
    bool eatItem(const CatalogRow& product);

    /// Set by every catch-up after more than two hours away; the pet's controller reads and clears it.
    bool zibuShouldBeDirty = false;

private:
    void storeNeeds(const std::vector<Need>& needs);
    void tellScene(std::function<void(GameScene&)> call);
    void sendLater(std::string_view event, std::any params = {});

    DatabaseManager& database_;
    GlobalData& data_;
    const GameClock& clock_;
    ItemController& items_;
    PlayerAction& action_;
    GameHooks hooks_;
    std::array<double, 5> periods_;
    bool loaded_ = false;
    std::array<int, 5> updatingTable_{};
};

} // namespace game
