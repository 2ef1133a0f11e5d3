/*
 * Changes the pet's needs, light, coins and experience in both the shared record and the database.
 * Coins, experience, level and light are written to the database before the record follows; needs
 * change in the record and are then stored with the time. That time is where the next catch-up
 * starts, and catch-up and tick use the same `periods_`. Work with several writes runs inside
 * `action_`, and most news for the scene and the bus is queued there until it lands. `load` has to
 * run once the save is in the record, or the periods keep the level seen at construction.
 */
#include "game/services/StatsController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

// Indexed by the numeric value of `Need`, so the order must match that enum.
constexpr std::array<double, 5> kBasePeriods{540, 210, 270, 360, 680};
constexpr int kLightOffTicks = 60;
constexpr int kMinigameEnergyTicks = 4;
constexpr int kMinigameEnergyLoss = 2;
constexpr int kMinigameJoy = 3;
constexpr int kEnergyToPlay = 25;
// Amounts and totals are both held to this bound before they are added, so a sum stays near 2 *
// 10^15, far within 64 bits.
constexpr std::int64_t kMostCoins = 1'000'000'000'000'000;

// Takes 64 bits so that the caller's sum cannot overflow before it is cut to 0..100.
int clampNeed(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 100));
}

/// `elapsed / period` rounded toward minus infinity, kept far inside what a need can move.
std::int64_t wholePeriods(std::int64_t elapsed, double period) {
    // 1000 s at a period of 540 gives 1; a clock set back by 100 s gives -1. Clamping comes before
    // the cast, since converting a double too large for the integer is undefined. The bound of
    // 1000 is ten times a need's whole range, so it does not alter the result.
    return static_cast<std::int64_t>(
        std::clamp(std::floor(static_cast<double>(elapsed) / period), -1000.0, 1000.0));
}

} // namespace

StatsController::StatsController(DatabaseManager& database, GlobalData& data, const GameClock& clock,
                                 ItemController& items, PlayerAction& action, GameHooks hooks)
    : database_(database), data_(data), clock_(clock), items_(items), action_(action),
      hooks_(std::move(hooks)), periods_(decayPeriods(data.userData.expLevel)) {}

void StatsController::load() {
    if (std::exchange(loaded_, true))
        return;
    periods_ = decayPeriods(data_.userData.expLevel);
}

std::array<double, 5> StatsController::decayPeriods(int level) {
    // Higher levels decay faster: level 10 turns 540 into 486, and level 50 halves it to 270.
    // Levels outside 0..50 count as the nearest end.
    const double fraction = std::clamp(level, 0, kTopLevel) / 100.0;
    std::array<double, 5> periods{};
    for (std::size_t need = 0; need < periods.size(); ++need)
        periods[need] = kBasePeriods[need] - kBasePeriods[need] * fraction;
    return periods;
}

void StatsController::tellScene(std::function<void(GameScene&)> call) {
    // The call is owned by the queued lambda, because it may run after the caller has returned.
    action_.tell([this, call = std::move(call)] { hooks_.onScene(call); });
}

void StatsController::sendLater(std::string_view event, std::any params) {
    // `event` is kept as a view, so its text must outlive the action; the parameters are moved in.
    action_.tell([this, event, params = std::move(params)] { hooks_.sendEvent(event, params); });
}

void StatsController::storeNeeds(const std::vector<Need>& needs) {
    const auto now = clock_.getActualTime();
    DatabaseQuery update{.table = "stats"};
    for (const auto need : needs) {
        update.columns.emplace_back(needName(need));
        update.values.emplace_back(data_.userStats[need]);
    }
    update.columns.emplace_back("lastStatChange");
    update.values.emplace_back(std::to_string(now));
    // If the write fails the record keeps the old time, so the next catch-up still counts from the
    // last stored state.
    if (database_.updateValues(update))
        data_.userStats.lastStatChange = now;
}

void StatsController::init() {
    updatingTable_.fill(0);
}

void StatsController::startGame() {
    setupStats();
    setLightPos(data_.userStats.lightPos, true);
}

void StatsController::setupStats() {
    // Read before the action, because `storeNeeds` moves `lastStatChange` to now.
    const std::int64_t elapsed = clock_.getActualTime() - data_.userStats.lastStatChange;
    const bool lightOff = data_.userStats.lightPos == 0;
    action_.run([&] {
        for (const auto need : kNeeds) {
            const auto index = static_cast<std::size_t>(need);
            // An hour away with the light off gives energy 3600 / 60 = 60 points, while a need
            // with a period of 540 loses 6. With the light on, energy falls like the others.
            const auto delta = need == Need::Energy && lightOff ? wholePeriods(elapsed, kLightOffTicks)
                                                                : -wholePeriods(elapsed, periods_[index]);
            data_.userStats[need] = clampNeed(data_.userStats[need] + delta);
        }
        // The needs and the time they were caught up to go together, or a kill would count the absence twice.
        storeNeeds({kNeeds.begin(), kNeeds.end()});
    });
    // At exactly 7200 s the pet is not yet dirty but one poo is due; 30000 s gives four. A
    // negative absence gives none.
    zibuShouldBeDirty = elapsed > kDirtyAfter;
    hooks_.onScene([](GameScene& scene) { scene.refreshStats(); });
    const auto poos = std::clamp<std::int64_t>(elapsed / kDirtyAfter, 0, kMostPoo);
    for (std::int64_t poo = 0; poo < poos; ++poo)
        hooks_.onScene([](GameScene& scene) { scene.spawnPoo(); });
}

void StatsController::updateLoop() {
    bool fired = false;
    auto& needs = data_.userStats;
    for (const auto need : kNeeds) {
        const auto index = static_cast<std::size_t>(need);
        int& counter = updatingTable_[index];
        ++counter;
        const auto step = [&](int mark, int delta) {
            // Tests for "reached or passed", since the mark can drop below the counter: energy at
            // 50 ticks at home meets a mark of 4 when a minigame starts, and fires at once.
            if (counter < mark)
                return;
            counter = 0;
            needs[need] = clampNeed(needs[need] + delta);
            fired = true;
        };
        const auto periods = [&](double times) {
            // Rounded up to whole ticks: 210 at level 1 is 207.9, so 208 ticks, or 416 at double
            // length.
            return static_cast<int>(std::ceil(periods_[index] * times));
        };
        // Comes before the minigame case, so with the light off energy rises even during a
        // minigame.
        if (need == Need::Energy && needs.lightPos == 0) {
            step(kLightOffTicks, 1);
        } else if (data_.isPlayingMinigame) {
            switch (need) {
            case Need::Energy: step(kMinigameEnergyTicks, -kMinigameEnergyLoss); break;
            case Need::Happiness: step(1, kMinigameJoy); break;
            case Need::Health:
            case Need::Food: step(periods(2), -1); break;
            // Nothing is lost here, yet the counter has already advanced, so these ticks count
            // toward the next loss at home.
            case Need::Social: break;
            }
        } else {
            step(periods(1), -1);
        }
    }
    // However many needs moved, a tick makes one write at most.
    if (fired)
        storeNeeds({kNeeds.begin(), kNeeds.end()});
}

void StatsController::setLightPos(int lightPos, bool instant) {
    // Any non-zero value becomes 1; the energy rules test for 0.
    lightPos = lightPos == 0 ? 0 : 1;
    if (database_.updateValues({.table = "stats", .columns = {"lightPos"}, .values = {lightPos}}))
        data_.userStats.lightPos = lightPos;
    tellScene([lightPos, instant](GameScene& scene) { scene.changedLightPos(lightPos, instant); });
}

void StatsController::addDeltaToStat(Need need, int delta) {
    if (delta == 0)
        return;
    // Widened before adding, so a huge delta cannot overflow: 90 plus 25 ends at 100.
    data_.userStats[need] = clampNeed(std::int64_t{data_.userStats[need]} + delta);
    storeNeeds({need});
}

bool StatsController::checkIfEnoughMoney(std::int64_t delta) {
    if (data_.userData.money + delta >= 0)
        return true;
    // Sent at once and not queued, so it is heard even if an enclosing action fails.
    hooks_.sendEvent(events::notEnoughMoney);
    return false;
}

bool StatsController::addDeltaToMoney(std::int64_t delta) {
    delta = std::clamp(delta, -kMostCoins, kMostCoins);
    if (!checkIfEnoughMoney(delta))
        return false;
    const auto money = std::clamp<std::int64_t>(data_.userData.money + delta, 0, kMostCoins);
    if (!database_.updateValues({.table = "user", .columns = {"money"}, .values = {money}}))
        return false;
    data_.userData.money = money;
    tellScene([gained = delta > 0](GameScene& scene) { scene.updateMoney(gained); });
    return true;
}

bool StatsController::payFor(std::int64_t price, const std::function<void()>& receive) {
    // Checked before the action opens, so a shortage costs no transaction and `receive` does not
    // run.
    if (!checkIfEnoughMoney(-price))
        return false;
    return action_.run([&] {
        // The result is not needed here: a failed write makes `run` return false and puts the
        // record back.
        addDeltaToMoney(-price);
        receive();
    });
}

bool StatsController::checkIfEnoughEnergyToPlay() {
    // Exactly 25 is not enough; 26 is.
    if (data_.userStats[Need::Energy] > kEnergyToPlay)
        return true;
    hooks_.sendEvent(events::notEnoughEnergy);
    return false;
}

void StatsController::addExperience(std::int64_t points) {
    // Negative points can lower the total down to 0, but not the level, which `checkExpLevel` only
    // raises.
    const auto exp = std::clamp<std::int64_t>(
        data_.userData.exp + std::clamp(points, -kMostCoins, kMostCoins), 0, kMostCoins);
    if (database_.updateValues({.table = "user", .columns = {"exp"}, .values = {exp}}))
        data_.userData.exp = exp;
    checkExpLevel();
}

void StatsController::checkExpLevel() {
    auto& user = data_.userData;
    // Climbs one level at a time, with a write and an event for each. From level 0 with 45 points
    // the thresholds 5, 10, 20 and 40 are met, so four events go out. A failed write stops the
    // climb; the next gain tries the rest again, as the total still passes those thresholds.
    for (int level = 1; level <= kTopLevel; ++level) {
        if (user.expLevel >= kTopLevel || user.exp < expLevelThresholds[level - 1] || user.expLevel >= level)
            continue;
        if (!database_.updateValues({.table = "user", .columns = {"expLevel"}, .values = {level}}))
            return;
        user.expLevel = level;
        sendLater(events::newExperienceLevel);
    }
}

int StatsController::getExperiencePercent() const {
    const auto& user = data_.userData;
    // The top level has no next threshold, so reading on would run past the end of the table.
    if (user.expLevel >= kTopLevel)
        return 100;
    const auto low = user.expLevel == 0 ? 0 : expLevelThresholds[user.expLevel - 1];
    const auto high = expLevelThresholds[user.expLevel];
    // At level 4 with 55 points the span is 40 to 70, so (55 - 40) * 100 / 30 gives 50.
    return static_cast<int>(std::clamp<std::int64_t>((user.exp - low) * 100 / (high - low), 0, 100));
}

void StatsController::applyConsumible(const CatalogRow& product) {
    action_.run([&] {
        hooks_.logEvent("EatConsumible", {{"ConsumibleId", std::to_string(product.product_id)}});
        // An effect without a need is experience.
        for (const auto& effect : product.effects_ifconsum) {
            if (effect.need)
                addDeltaToStat(*effect.need, effect.amount);
            else
                addExperience(effect.amount);
        }
        const auto mission = [this](std::string action) {
            sendLater(events::MissionEvent, MissionEventParams{std::move(action), 1});
        };
        if (product.store_id == StoreId::Food)
            mission("anyfood");
        if (product.store_id == StoreId::Potions) {
            mission("anypotion");
            // These come on top of "anypotion": product 48 sends that and "healthPotion".
            if (product.product_id == 51)
                mission("socialPotion");
            if (product.product_id == 48 || product.product_id == 49)
                mission("healthPotion");
        }
        addExperience(product.experience);
        tellScene([](GameScene& scene) { scene.refreshStats(); });
    });
}

bool StatsController::eatItem(const CatalogRow& product) {
    return action_.run([&] {
        // Both steps share one action, and the one inside `applyConsumible` joins it. The scene
        // and the missions hear nothing until stock and effects have all landed.
        items_.removeProductConsumibleByID(product.product_id);
        applyConsumible(product);
    });
}

} // namespace game
