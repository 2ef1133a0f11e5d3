/*
 * Opens missions, counts mission events into their records and stores the progress. The active set
 * shares its record objects with the map of all records, so a count made through one is seen
 * through the other. `init` loads and fills before it listens; from then on each event goes
 * through `onMissionEvent`, which counts, stores, refills the set, checks the player's states and
 * refreshes the icon. The icon is optional: without one, counting goes on the same.
 */
#include "game/services/MissionsManager.h"

#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

constexpr const char* kTable = "missions";
constexpr const char* kDefinitions = "missions_list";

// The conditions the service fills itself: they are states of the player, not actions.
constexpr std::string_view kFacebookConnected = "facebookConnected";
constexpr std::string_view kActualLevel = "actualLevel";
constexpr std::string_view kFacebookFriends = "facebookFriends";

// Turns a JSON object of numbers into a map, for conditions, rewards and progress alike. Parsing
// runs with exceptions off, so broken text gives a discarded value that is no object, and the
// result is empty. Entries that are not numbers are skipped.
std::map<std::string, std::int64_t> decodeCounts(const sql::Value& value) {
    std::map<std::string, std::int64_t> counts;
    const auto text = value.text();
    if (!text)
        return counts;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object())
        return counts;
    for (const auto& [key, number] : json.items())
        if (number.is_number())
            counts[key] = number.get<std::int64_t>();
    return counts;
}

std::string encodeCounts(const std::map<std::string, std::int64_t>& counts) {
    // Starting from an object makes an empty map come out as `{}`, not as `null`.
    auto json = nlohmann::json::object();
    for (const auto& [key, count] : counts)
        json[key] = count;
    return json.dump();
}

// Reduces a stored flag to exactly 0 or 1, the values the tests on records compare with; a missing
// or other value counts as 0.
int flag(const sql::Value& value) {
    return value.integer().value_or(0) == 1 ? 1 : 0;
}

std::optional<std::string> optionalText(const sql::Value& value) {
    auto text = value.text();
    if (text && text->empty())
        return std::nullopt;
    return text;
}

MissionInfo readDefinition(const sql::Row& row) {
    MissionInfo info;
    info.id = static_cast<int>(row["id"].integer().value_or(0));
    info.levelReq = static_cast<int>(row["levelReq"].integer().value_or(0));
    info.actionsReq = optionalText(row["actionsReq"]);
    info.conditions = decodeCounts(row["conditions"]);
    // The reward is an object too: `{"coins": 100}` gives 100 coins and leaves the spins at 0.
    const auto reward = decodeCounts(row["reward"]);
    if (const auto coins = reward.find("coins"); coins != reward.end())
        info.coins = coins->second;
    if (const auto spins = reward.find("spins"); spins != reward.end())
        info.spins = spins->second;
    info.description = row["description"].text().value_or("");
    info.helpDescription = row["helpDescription"].text().value_or("");
    info.goTo = optionalText(row["goto"]);
    return info;
}

} // namespace

MissionsManager::MissionsManager(engine::Runtime& runtime, DatabaseManager& database, GlobalData& data,
                                 std::function<int()> friendsCount)
    : Owner(runtime), database_(database), data_(data), friendsCount_(std::move(friendsCount)) {}

void MissionsManager::init() {
    loadDatabaseData();
    getActiveMissions();
    // Calling `init` again reloads the data but must not listen twice, or each event would be
    // counted double.
    if (listening_)
        return;
    listening_ = true;
    listen(std::string(events::MissionEvent),
           [this](const engine::Event& event) { onMissionEvent(event.get<MissionEventParams>()); });
}

void MissionsManager::loadDatabaseData() {
    // The definitions are read first because the records below are completed from them through
    // `getInfoByID`.
    missionDefinitions_.clear();
    for (const auto& row :
         database_.getValues({.database = Database::Resources, .table = kDefinitions, .order = "id"})) {
        auto info = readDefinition(row);
        // A mission without conditions is left out: with nothing to count, the first event would
        // find it reached and finish it.
        if (!info.conditions.empty())
            missionDefinitions_[info.id] = std::move(info);
    }
    missionRecords_.clear();
    for (const auto& row : database_.getValues({.table = kTable})) {
        auto record = std::make_shared<MissionRecord>();
        record->id = static_cast<int>(row["id"].integer().value_or(0));
        record->isActive = flag(row["isActive"]);
        record->isFinished = flag(row["isFinished"]);
        record->progress = decodeCounts(row["progress"]);
        record->rewardRetrieved = flag(row["rewardRetrieved"]);
        // An open record counts every condition of its mission, from 0 when its stored counts were lost.
        if (const auto* info = getInfoByID(record->id); info && record->isActive)
            for (const auto& [key, target] : info->conditions)
                record->progress.try_emplace(key, 0);
        missionRecords_[record->id] = std::move(record);
    }
}

void MissionsManager::reload() {
    loadDatabaseData();
    getActiveMissions();
    refreshIcon();
}

const ActiveMissions& MissionsManager::getActiveMissions() {
    activeMissions_.clear();
    for (const auto& [id, record] : missionRecords_)
        if (record->isActive == 1 && getInfoByID(id))
            activeMissions_[id] = record;
    refillActiveMissions();
    return activeMissions_;
}

int MissionsManager::openCount() const {
    return static_cast<int>(
        std::ranges::count_if(activeMissions_, [](const auto& entry) { return entry.second->open(); }));
}

bool MissionsManager::eligible(const MissionInfo& info) const {
    // The first id, the level and the social link are checked before the records, so a mission
    // that fails here may still open later, once the player's data has changed.
    if (info.id < kFirstId || data_.userData.expLevel < info.levelReq)
        return false;
    if (info.actionsReq == "Facebook" && !data_.userData.facebookID)
        return false;
    // A mission without a record was never opened. One with a record can open only if it is
    // neither active, finished nor collected.
    const auto found = missionRecords_.find(info.id);
    if (found == missionRecords_.end())
        return true;
    const auto& record = *found->second;
    return record.isActive != 1 && record.isFinished != 1 && record.rewardRetrieved != 1;
}

MissionRecordPtr MissionsManager::activateNewMission() {
    MissionRecordPtr made;
    // A collected card waits in the set for its replacement, but only open missions take a place.
    if (openCount() < kMostOpen) {
        // The map runs in ascending id, so the first eligible mission is the one with the lowest
        // id, and the loop ends there. If none is eligible, `made` stays null.
        for (const auto& [id, info] : missionDefinitions_) {
            if (!eligible(info))
                continue;
            made = std::make_shared<MissionRecord>();
            made->id = id;
            made->isActive = 1;
            for (const auto& [key, target] : info.conditions)
                made->progress[key] = 0;
            // Both maps get the same pointer; separate copies would let the counts drift apart.
            missionRecords_[id] = made;
            activeMissions_[id] = made;
            database_.insertValues(
                {.table = kTable,
                 .columns = {"id", "isActive", "isFinished", "progress", "rewardRetrieved"},
                 .values = {id, 1, 0, encodeCounts(made->progress), 0}});
            break;
        }
    }
    // This runs even when nothing was opened, so a collected card leaves the set although no
    // mission replaces it.
    std::erase_if(activeMissions_, [](const auto& entry) { return entry.second->rewardRetrieved == 1; });
    return made;
}

MissionRecordPtr MissionsManager::missionForEmptySlot(const std::vector<int>& shownIds) {
    for (const auto& [id, record] : activeMissions_)
        if (record->open() && std::ranges::find(shownIds, id) == shownIds.end()) {
            // `record` refers into the map being erased from. That holds because an open record is
            // not collected, so its own entry stays, and the loop is left right after.
            std::erase_if(activeMissions_,
                          [](const auto& entry) { return entry.second->rewardRetrieved == 1; });
            return record;
        }
    return activateNewMission();
}

void MissionsManager::refillActiveMissions() {
    // Collected cards still in the set count as places here: two open and one collected give 0
    // missing, and the collected one waits for `missionForEmptySlot`. The number is fixed before
    // the loop, so it ends even when no mission can open.
    const int missing = kMostOpen - static_cast<int>(activeMissions_.size());
    for (int slot = 0; slot < missing; ++slot)
        activateNewMission();
}

const MissionInfo* MissionsManager::getInfoByID(int id) const {
    const auto found = missionDefinitions_.find(id);
    return found == missionDefinitions_.end() ? nullptr : &found->second;
}

bool MissionsManager::checkIfRemainingMissions() const {
    // A definition without a record counts as remaining. With no definitions at all, 0 equals 0
    // and nothing remains.
    const auto closed = std::ranges::count_if(missionDefinitions_, [this](const auto& entry) {
        const auto record = missionRecords_.find(entry.first);
        return record != missionRecords_.end() && record->second->rewardRetrieved == 1;
    });
    return closed != static_cast<std::ptrdiff_t>(missionDefinitions_.size());
}

void MissionsManager::updateMissionInDB(const MissionRecord& record) {
    database_.updateValues({.table = kTable,
                            .conditionColumn = "id",
                            .conditionValue = record.id,
                            .columns = {"progress", "isFinished", "isActive", "rewardRetrieved"},
                            .values = {encodeCounts(record.progress), record.isFinished, record.isActive,
                                       record.rewardRetrieved}});
}

void MissionsManager::onMissionEvent(const MissionEventParams* params) {
    if (params) {
        // A negative amount counts as 0, so an event never lowers a count.
        const auto amount = std::max<std::int64_t>(params->amount, 0);
        for (const auto& [id, record] : activeMissions_) {
            const auto* info = getInfoByID(id);
            if (!info)
                continue;
            // The mission is reached only when each counted condition has its target: at 3 of 5,
            // an amount of 2 gives 5 and finishes it, unless another condition still lags. Counts
            // are not capped at the target.
            bool reached = true;
            for (auto& [key, count] : record->progress) {
                if (key == params->action)
                    count += amount;
                const auto target = info->conditions.find(key);
                if (target != info->conditions.end() && count < target->second)
                    reached = false;
            }
            // The flag is only ever set here, never cleared, so a mission finished by
            // `checkSpecialKeys` stays finished even if its count is below the target.
            if (reached)
                record->isFinished = 1;
            updateMissionInDB(*record);
        }
    }
    // Refilling changes the active set, so it has to wait until the loop over it is done. Missions
    // opened now start at 0 and do not count this event. The icon comes last, to show what the two
    // steps before it changed.
    refillActiveMissions();
    checkSpecialKeys();
    refreshIcon();
}

void MissionsManager::checkSpecialKeys() {
    const auto& user = data_.userData;
    for (const auto& [id, record] : activeMissions_) {
        const auto* info = getInfoByID(id);
        if (!info || record->rewardRetrieved == 1)
            continue;
        for (auto& [key, count] : record->progress) {
            // Progress may hold a key the definition lacks; the check keeps `at` from throwing and
            // takes 0 as the target.
            const auto target = info->conditions.contains(key) ? info->conditions.at(key) : 0;
            bool met = false;
            if (key == kFacebookConnected) {
                met = user.facebookID.has_value();
                if (met)
                    count = 1;
            } else if (key == kActualLevel) {
                // The count becomes 1 as a mark, not the level: a target of 5 at level 7 is met
                // with a count of 1.
                met = target <= user.expLevel;
                if (met)
                    count = 1;
            } else if (key == kFacebookFriends) {
                // The count is replaced by the present number of friends, not added to; without a
                // source it is 0.
                count = friendsCount_ ? friendsCount_() : 0;
                met = count >= target;
            }
            if (met)
                record->isFinished = 1;
        }
    }
}

void MissionsManager::refreshIcon() {
    auto* icon = view();
    if (!icon)
        return;
    const bool anyFinished =
        std::ranges::any_of(activeMissions_, [](const auto& entry) { return entry.second->isFinished == 1; });
    icon->update(anyFinished, !activeMissions_.empty());
}

MissionsIconView& MissionsManager::createIcon(engine::Group& parent) {
    cleanIcon();
    // The delegate must be set by now, as calling an empty function throws
    // `std::bad_function_call`.
    auto& icon = MissionsIconDelegate(parent);
    view_ = &icon;
    viewNode_ = engine::Handle<engine::Node>(icon.node());
    // A bare event brings the new icon up to date, so it must follow the two lines that make
    // `view` return it.
    onMissionEvent(nullptr);
    return icon;
}

void MissionsManager::cleanIcon() {
    // Going through `view` keeps a stale pointer from being used when the icon's node went away
    // before this call.
    if (auto* icon = view()) {
        icon->clean();
        icon->node().removeSelf();
    }
    view_ = nullptr;
    viewNode_.reset();
}

MissionsIconView* MissionsManager::view() const {
    return viewNode_ ? view_ : nullptr;
}

} // namespace game
