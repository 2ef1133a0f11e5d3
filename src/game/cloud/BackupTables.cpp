/*
 * Writes local tables out as JSON, and turns a server reply into rows in two separate stages.
 * `readRestoreReply` first converts the entire backup into a `RestorePlan`, with the helpers
 * throwing `Unfit` at a value they cannot accept. `writeBackup` then works from that plan alone,
 * inside one `atomically` call, so no raw JSON reaches the database. The column lists decide which
 * keys of the single-row tables are read and in which range.
 */
#include "game/cloud/BackupTables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace game {

using nlohmann::json;

namespace {

// Far beyond any real amount or time, and far from overflowing what is added to it.
constexpr std::int64_t kHuge = 1'000'000'000'000'000;
constexpr std::int64_t kLatestTime = 100'000'000'000;
constexpr std::int64_t kMostId = 1'000'000'000;
// Inclusive: a table of exactly 10,000 rows still passes.
constexpr std::size_t kMostRows = 10'000;
// Counted in bytes, so a name with multi-byte UTF-8 letters reaches it with fewer than 200
// characters.
constexpr std::size_t kNameBytes = 200;

enum class Kind { Id, Text, Number, Flag };

// The range matters for `Number` and `Flag`; ids and text are measured in `textOf`, which never
// sees it.
struct Column {
    std::string_view name;
    Kind kind;
    std::int64_t low = 0;
    std::int64_t high = 0;
};

constexpr Column number(std::string_view name, std::int64_t low, std::int64_t high) {
    return {name, Kind::Number, low, high};
}
// The upper bound of 1 is also what lets `wholeNumber` accept a JSON true or false here.
constexpr Column flag(std::string_view name) {
    return {name, Kind::Flag, 0, 1};
}

// `firstRow` looks up these names and no others, so an unknown key in a backup is ignored rather
// than written. `readBackup` picks `expLevel` out of the result by name.
constexpr std::array kUserColumns{
    Column{"zibuUserID", Kind::Id},
    Column{"facebookID", Kind::Id},
    Column{"facebookName", Kind::Text},
    number("facebookNumFriends", 0, 100'000'000),
    Column{"zibuName", Kind::Text},
    number("version", 0, kMostId),
    number("created", 0, kLatestTime),
    number("timePlayed", 0, kLatestTime),
    number("lastSync", 0, kLatestTime),
    number("money", 0, kHuge),
    flag("isVIP"),
    number("exp", 0, kHuge),
    number("expLevel", 0, 50),
};

// `lastTimeAskedRate` is left out on purpose of this list's role: `writeBackup` appends it itself,
// and listing it here could put the column into the update twice.
constexpr std::array kStatsColumns{
    number("health", 0, 100),
    number("food", 0, 100),
    number("energy", 0, 100),
    number("happiness", 0, 100),
    number("social", 0, 100),
    number("lastLocation", 1, 4),
    number("lastStatChange", 0, kLatestTime),
    flag("dirty"),
    flag("lightPos"),
    flag("poo1"),
    flag("poo2"),
    flag("poo3"),
    flag("poo4"),
    number("lastVersionRated", 0, kMostId),
};

constexpr std::array kMinigamesColumns{number("minigame1", 0, kHuge), number("minigame2", 0, kHuge),
                                       number("minigame3", 0, kHuge), number("minigame4", 0, kHuge)};

/// Thrown at the first value that does not fit; the whole backup is then refused.
struct Unfit {};

// Accepts the several ways a whole number may arrive: 7, 7.0 and "7" all give 7, while 7.5, "7a"
// and null throw. Both bounds are inclusive, and `high` must not be negative, because it is cast
// to unsigned below.
std::int64_t wholeNumber(const json& value, std::int64_t low, std::int64_t high) {
    std::int64_t number = 0;
    // The JSON library also answers yes to `is_number_integer` for unsigned values, so those are
    // kept out here and get their own check.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        number = value.get<std::int64_t>();
    } else if (value.is_number_unsigned()) {
        const auto unsignedNumber = value.get<std::uint64_t>();
        // Compared before the cast: a value above the signed 64-bit range could otherwise turn
        // negative.
        if (unsignedNumber > static_cast<std::uint64_t>(high))
            throw Unfit{};
        number = static_cast<std::int64_t>(unsignedNumber);
    } else if (value.is_number_float()) {
        const double real = value.get<double>();
        // The size is checked before the cast too, since converting a double that does not fit the
        // integer is undefined behaviour.
        if (!std::isfinite(real) || real != std::floor(real) || std::abs(real) > double(kHuge))
            throw Unfit{};
        number = static_cast<std::int64_t>(real);
    } else if (value.is_boolean() && high == 1) {
        number = value.get<bool>() ? 1 : 0;
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        // `from_chars` stops at the first character it cannot use, so "12abc" yields 12 with
        // `stop` short of the end. Comparing the two refuses it; a leading space or plus sign
        // fails as well.
        if (text.empty() || error != std::errc{} || stop != end)
            throw Unfit{};
    } else {
        throw Unfit{};
    }
    // Every form ends up here, so a string such as "-5" parses and is then refused by a lower
    // bound of 0.
    if (number < low || number > high)
        throw Unfit{};
    return number;
}

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// An id may arrive as a JSON integer: 123 becomes "123". A fraction, a boolean or null is refused.
std::string textOf(const json& value, bool id) {
    std::string text;
    if (value.is_string())
        text = value.get<std::string>();
    else if (value.is_number_integer())
        text = value.dump();
    else
        throw Unfit{};
    if (text.size() > (id ? 64 : kNameBytes))
        throw Unfit{};
    // An id needs 1 to 64 characters from the permitted set; plain text may be empty and may hold
    // any characters.
    if (id && (text.empty() || !std::ranges::all_of(text, isIdCharacter)))
        throw Unfit{};
    return text;
}

sql::Value valueOf(const Column& column, const json& value) {
    switch (column.kind) {
    case Kind::Id: return textOf(value, true);
    case Kind::Text: return textOf(value, false);
    case Kind::Number:
    case Kind::Flag: return wholeNumber(value, column.low, column.high);
    }
    throw Unfit{};
}

/// A table of the backup: JSON text, or the list itself.
json tableOf(const json& backup, std::string_view name) {
    const auto found = backup.find(name);
    if (found == backup.end())
        throw Unfit{};
    // Parsing runs with exceptions off: broken text gives a discarded value, which is not an array
    // and so fails the next check.
    json table =
        found->is_string() ? json::parse(found->get_ref<const std::string&>(), nullptr, false) : *found;
    if (!table.is_array() || table.size() > kMostRows)
        throw Unfit{};
    return table;
}

/// The first row of a table, its known columns checked; keys the table lacks are passed over.
template <std::size_t N>
ColumnValues firstRow(const json& backup, std::string_view name, const std::array<Column, N>& columns) {
    const json table = tableOf(backup, name);
    if (table.empty() || !table.front().is_object())
        throw Unfit{};
    const json& row = table.front();
    ColumnValues values;
    for (const Column& column : columns) {
        const auto found = row.find(column.name);
        // A missing or null key adds no column, so the local value survives. A key that is present
        // with a bad value refuses the backup instead.
        if (found != row.end() && !found->is_null())
            values.emplace_back(std::string(column.name), valueOf(column, *found));
    }
    return values;
}

// Every slot is written: one the backup lacks was empty on the pet that went up (uploads leave empty slots
// out), so it is emptied here rather than keeping this device's item, which the pet may not even own.
ColumnValues equipRow(const json& backup) {
    const json table = tableOf(backup, "equiped");
    if (table.empty() || !table.front().is_object())
        throw Unfit{};
    const json& row = table.front();
    ColumnValues values;
    for (int index = 0; index < kEquipSlotCount; ++index) {
        const std::string slot(slotName(static_cast<EquipSlot>(index)));
        const auto found = row.find(slot);
        sql::Value value;
        // Checked as a number but stored as text, which also evens out its form: 12, "12" and
        // "012" all become "12".
        if (found != row.end() && !found->is_null())
            value = std::to_string(wholeNumber(*found, 0, kMostId));
        values.emplace_back(slot, std::move(value));
    }
    return values;
}

// Order and duplicates are kept; a single bad id refuses the list, and with it the backup.
std::vector<std::int64_t> idList(const json& table) {
    std::vector<std::int64_t> ids;
    for (const json& id : table)
        ids.push_back(wholeNumber(id, 0, kMostId));
    return ids;
}

// Each table except `missions` must be present, because `tableOf` throws on a missing key. The
// list tables may be empty, but the single-row ones need a first row.
RestorePlan readBackup(const json& backup) {
    if (!backup.is_object())
        throw Unfit{};
    RestorePlan plan;
    plan.user = firstRow(backup, "user", kUserColumns);
    plan.stats = firstRow(backup, "stats", kStatsColumns);
    plan.equiped = equipRow(backup);
    plan.minigames = firstRow(backup, "minigames", kMinigamesColumns);
    for (const json& owned : tableOf(backup, "consumiblesOwned")) {
        if (!owned.is_object() || !owned.contains("product_id"))
            throw Unfit{};
        // A missing amount counts as 0, while a null one is refused by `wholeNumber`.
        const auto amount = owned.find("amount");
        plan.consumiblesOwned.emplace_back(wholeNumber(owned["product_id"], 0, kMostId),
                                           amount == owned.end() ? 0 : wholeNumber(*amount, 0, kHuge));
    }
    plan.productsOwned = idList(tableOf(backup, "productsOwned"));
    if (backup.contains("missions") && !backup["missions"].is_null())
        plan.missions = idList(tableOf(backup, "missions"));
    for (const auto& [column, value] : plan.user) {
        // Stays unset when the backup has no level, which sends `writeBackup` to the local row.
        // The column's limit of 50 keeps the cast within an int.
        if (column == "expLevel")
            plan.expLevel = static_cast<int>(value.integer().value_or(0));
    }
    return plan;
}

json jsonOf(const sql::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value.storage()))
        return *number;
    if (const auto* real = std::get_if<double>(&value.storage()))
        return *real;
    // `dump` throws on invalid UTF-8, so text has to be repaired before it goes into the document.
    if (const auto* text = std::get_if<std::string>(&value.storage()))
        return validUtf8(*text);
    return nullptr;
}

bool update(DatabaseManager& database, const std::string& table, const ColumnValues& values) {
    // With no columns there is nothing to set, and that counts as success. Otherwise the query
    // names no condition, which suits the tables the game treats as a single row.
    if (values.empty())
        return true;
    DatabaseQuery query{.table = table};
    for (const auto& [column, value] : values) {
        query.columns.push_back(column);
        query.values.push_back(value);
    }
    return database.updateValues(query);
}

/// Takes out of `table` the rows whose product is not among `kept`. The rows that stay are left as they
/// are, with any column that a newer game keeps there.
void keepOnly(DatabaseManager& database, const std::string& table, const std::vector<ProductId>& kept) {
    const std::set<ProductId> wanted(kept.begin(), kept.end());
    for (const sql::Row& row : database.getValues({.table = table})) {
        const sql::Value& product = row["product_id"];
        const auto id = product.integer();
        // A row whose `product_id` is not an integer counts as unwanted too. The delete matches on
        // the stored value, not on the converted id.
        if (!id || !wanted.contains(*id))
            database.deleteValues(
                {.table = table, .conditionColumn = "product_id", .conditionValue = product});
    }
}

} // namespace

// The shapes match what the restore reads back: bare ids for `idList`, objects for the rest. An
// empty table gives "[]".
std::string tableData(const DatabaseManager& database, std::string_view table) {
    json data = json::array();
    for (const sql::Row& row : database.getValues({.table = std::string(table)})) {
        if (table == "productsOwned") {
            data.push_back(jsonOf(row["product_id"]));
        } else if (table == "missions") {
            // Both marks are needed: a mission with `isFinished` 1 and `rewardRetrieved` 0 is not
            // uploaded.
            if (row["isFinished"].integer() == 1 && row["rewardRetrieved"].integer() == 1)
                data.push_back(jsonOf(row["id"]));
        } else {
            json object = json::object();
            for (const sql::Field& field : row.fields) {
                // On the way back, a key left out makes `firstRow` keep the local value but makes
                // `equipRow` empty the slot.
                if (!field.value.isNull())
                    object[field.column] = jsonOf(field.value);
            }
            data.push_back(std::move(object));
        }
    }
    return data.dump();
}

std::optional<RestoreReply> readRestoreReply(std::string_view body) {
    const json reply = json::parse(body, nullptr, false);
    if (!reply.is_object())
        return std::nullopt;
    RestoreReply read;
    try {
        if (const auto devices = reply.find("devices"); devices != reply.end() && !devices->is_null()) {
            if (!devices->is_object())
                return std::nullopt;
            // Read as text rather than as an id, so up to 200 bytes of any characters are
            // accepted.
            if (const auto device = devices->find("deviceID"); device != devices->end() && !device->is_null())
                read.deviceID = textOf(*device, false);
        }
        if (const auto backup = reply.find("userbackup"); backup != reply.end() && !backup->is_null()) {
            // Set before the backup is read, because the handler below relies on it to tell which
            // part failed.
            read.hasBackup = true;
            read.backup = readBackup(*backup);
        }
    } catch (const Unfit&) {
        // A bad device name spoils the whole reply. A bad backup leaves `hasBackup` true and
        // `backup` empty, so the caller can tell a refused backup from none, and the device read
        // earlier is kept.
        if (!read.hasBackup)
            return std::nullopt;
    }
    return read;
}

bool writeBackup(DatabaseManager& database, const RestorePlan& plan, std::int64_t now) {
    return database.atomically([&] {
        update(database, "user", plan.user);
        ColumnValues stats = plan.stats;
        stats.emplace_back("lastTimeAskedRate", now);
        update(database, "stats", stats);
        update(database, "equiped", plan.equiped);
        update(database, "minigames", plan.minigames);

        std::vector<ProductId> stocked;
        for (const auto& [product, amount] : plan.consumiblesOwned)
            stocked.push_back(product);
        // Rows the backup lacks go first; the loop below then adds or adjusts the others.
        keepOnly(database, "consumiblesOwned", stocked);
        std::set<ProductId> counted;
        for (const auto& [product, amount] : plan.consumiblesOwned) {
            // The first entry of a product wins: with 7 listed at amount 3 and again at 9, 3 is
            // written.
            if (!counted.insert(product).second)
                continue;
            database.insertValues({.table = "consumiblesOwned",
                                   .columns = {"product_id", "amount"},
                                   .values = {product, amount}});
            // Sets the amount on a row that `keepOnly` left in place, where its old amount would
            // otherwise remain.
            database.updateValues({.table = "consumiblesOwned",
                                   .conditionColumn = "product_id",
                                   .conditionValue = product,
                                   .columns = {"amount"},
                                   .values = {amount}});
        }
        if (plan.missions) {
            // A mission the player had already stays, finished and rewarded like the others.
            for (const std::int64_t id : *plan.missions) {
                database.insertValues(
                    {.table = "missions",
                     .columns = {"id", "isActive", "isFinished", "progress", "rewardRetrieved"},
                     .values = {id, 0, 1, "{}", 1}});
                // `progress` is left out, so a mission already on this device keeps its own. Local
                // missions that the backup does not list are not touched.
                database.updateValues({.table = "missions",
                                       .conditionColumn = "id",
                                       .conditionValue = id,
                                       .columns = {"isActive", "isFinished", "rewardRetrieved"},
                                       .values = {0, 1, 1}});
            }
        }
        keepOnly(database, "productsOwned", plan.productsOwned);
        for (const ProductId product : plan.productsOwned)
            database.insertValues({.table = "productsOwned", .columns = {"product_id"}, .values = {product}});

        // Without a level in the plan the local row decides, and 0 stands in when there is none.
        const int level = plan.expLevel.value_or(static_cast<int>(
            database.getFirst({.table = "user"}).value_or(sql::Row{})["expLevel"].integer().value_or(0)));
        // Level 4 sets just the baby flag, 5 adds the toddler one and 10 the kid one. Flags not
        // reached are written as 0, so restoring a younger pet clears them.
        const bool toddler = level > 4;
        const bool kid = level > 9;
        update(database, "tutorial",
               {{"zibu_baby_saw", 1}, {"zibu_toddler_saw", toddler ? 1 : 0}, {"zibu_kid_saw", kid ? 1 : 0}});
    });
}

} // namespace game
