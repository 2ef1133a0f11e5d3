/*
 * Turns loosely typed rows into the game's structs, one reader per table. Each reader passes its
 * columns through the small helpers below, which supply a fallback for null and force numbers into
 * a range, so damaged values do not travel further. loadGlobalData runs four of the readers in
 * turn and then derives the current room from the stats.
 */
#include "game/data/ProgressRows.h"

#include <algorithm>

namespace game {
namespace {

// Far beyond any real amount, and far from overflowing what is added to it.
constexpr std::int64_t kHuge = 1'000'000'000'000'000;

// The fallback covers a value that does not read as an integer; the clamp comes after it, so a
// fallback outside the range would be pulled in too.
std::int64_t number(const sql::Value& value, std::int64_t fallback, std::int64_t low = -kHuge,
                    std::int64_t high = kHuge) {
    return std::clamp(value.integer().value_or(fallback), low, high);
}

// Both bounds are ints, so the clamped 64-bit value always fits the cast.
int small(const sql::Value& value, int fallback, int low, int high) {
    return static_cast<int>(number(value, fallback, low, high));
}

// Null or unreadable counts as false, and any number but 0 as true, 2 and -1 included.
bool flag(const sql::Value& value) {
    return value.integer().value_or(0) != 0;
}

std::optional<std::string> text(const sql::Value& value) {
    return value.isNull() ? std::nullopt : value.text();
}

} // namespace

std::optional<ProductId> productIdOf(const sql::Value& value) {
    if (value.isNull())
        return std::nullopt;
    return value.integer();
}

UserRow readUser(const sql::Row& row) {
    UserRow user;
    user.zibuUserID = text(row["zibuUserID"]);
    user.facebookID = text(row["facebookID"]);
    user.facebookName = text(row["facebookName"]);
    user.facebookNumFriends = number(row["facebookNumFriends"], 0, 0);
    user.zibuName = text(row["zibuName"]);
    user.version = small(row["version"], 0, 0, 1'000'000);
    user.created = number(row["created"], 0);
    user.timePlayed = text(row["timePlayed"]).value_or("0");
    user.lastSync = number(row["lastSync"], 0);
    user.money = number(row["money"], 0, 0);
    user.isVIP = flag(row["isVIP"]);
    user.exp = number(row["exp"], 0, 0);
    user.expLevel = small(row["expLevel"], 0, 0, 50);
    return user;
}

StatsRow readStats(const sql::Row& row) {
    StatsRow stats;
    // A stored need of 130 comes out as 100 and -5 as 0, while an unreadable one starts halfway,
    // at 50.
    for (const auto need : kNeeds)
        stats[need] = small(row[needName(need)], 50, 0, 100);
    stats.lastLocation = small(row["lastLocation"], 1, 1, 4);
    stats.lastStatChange = number(row["lastStatChange"], 0);
    stats.dirty = flag(row["dirty"]);
    stats.lightPos = flag(row["lightPos"]) ? 1 : 0;
    // The columns count from 1 and the array from 0: spot 0 is read from "poo1".
    for (std::size_t spot = 0; spot < stats.poo.size(); ++spot)
        stats.poo[spot] = flag(row["poo" + std::to_string(spot + 1)]);
    stats.lastVersionRated = small(row["lastVersionRated"], 0, 0, 1'000'000'000);
    stats.lastTimeAskedRate = number(row["lastTimeAskedRate"], 0);
    return stats;
}

EquipRow readEquip(const sql::Row& row) {
    EquipRow equip;
    for (int index = 0; index < kEquipSlotCount; ++index) {
        const auto slot = static_cast<EquipSlot>(index);
        equip[slot] = productIdOf(row[slotName(slot)]);
    }
    return equip;
}

TutorialRow readTutorial(const sql::Row& row) {
    return {
        .tutorial_step = small(row["tutorial_step"], 0, 0, 1'000'000),
        .zibu_baby_saw = flag(row["zibu_baby_saw"]),
        .zibu_toddler_saw = flag(row["zibu_toddler_saw"]),
        .zibu_kid_saw = flag(row["zibu_kid_saw"]),
        .social_tutorial_saw = flag(row["social_tutorial_saw"]),
    };
}

PrefsRow readPrefs(const sql::Row& row) {
    const auto language = text(row["language"]).value_or("en");
    // Null means on for these two switches, whereas flag alone would turn it into off. A language
    // other than "es" or "br" falls back to "en".
    return {
        .soundPref = row["soundPref"].isNull() || flag(row["soundPref"]),
        .notifPref = row["notifPref"].isNull() || flag(row["notifPref"]),
        .language = language == "es" || language == "br" ? language : "en",
    };
}

PrefsRow loadPrefs(const DatabaseManager& database) {
    const auto row = database.getFirst({.table = "prefs"});
    return row ? readPrefs(*row) : PrefsRow{};
}

void loadGlobalData(GlobalData& data, const DatabaseManager& database) {
    // The whole user record is replaced below and readUser does not fill numRings, so the balance
    // is taken out first and put back afterwards.
    const auto rings = data.userData.numRings;
    const auto first = [&](const char* table) {
        return database.getFirst({.table = table}).value_or(sql::Row{});
    };
    data.userData = readUser(first("user"));
    data.userData.numRings = rings;
    data.userStats = readStats(first("stats"));
    data.productsEquiped = readEquip(first("equiped"));
    data.tutorial = readTutorial(first("tutorial"));
    // Must follow readStats, which has already held lastLocation to 1 through 4.
    data.actualRoom = data.userStats.lastLocation;
}

} // namespace game
