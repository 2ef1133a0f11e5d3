// Backups of a pet's tables, its public profile, restoring a pet on a device, and keeping the current pet
// under an account's older server id.
#include "standins/server/Requests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace standins::requests {

using nlohmann::json;

namespace {

constexpr std::size_t kNameBytes = 200;
constexpr std::size_t kDeviceBytes = 200;

/// How much of a table a game ever sends. The tables of one row hold a pet's account, needs, equipment
/// and best scores; the lists hold one entry a product or mission, of which the catalog has some hundreds.
/// The bounds leave room for names written with escapes and for the catalog to grow, and keep what one
/// account stores, and what a friends reply carries of each friend, to a few kilobytes.
struct TableBound {
    std::string_view name;
    bool idList;
    std::size_t mostRows;
    std::size_t mostBytes;
};

constexpr std::array kTables = {
    TableBound{"user", false, 1, 4096},
    TableBound{"stats", false, 1, 1024},
    TableBound{"equiped", false, 1, 1024},
    TableBound{"minigames", false, 1, 512},
    TableBound{"consumiblesOwned", false, 1000, 64 * 1024},
    TableBound{"productsOwned", true, 2000, 24 * 1024},
    TableBound{"missions", true, 1000, 12 * 1024},
};

const TableBound* boundOf(std::string_view table) {
    const auto found = std::ranges::find(kTables, table, &TableBound::name);
    return found == kTables.end() ? nullptr : &*found;
}

/// A list of row objects whose values are plain: what the game makes of one of its tables.
bool isRowList(const json& rows, std::size_t mostRows) {
    return rows.is_array() && rows.size() <= mostRows && std::ranges::all_of(rows, [](const json& row) {
               return row.is_object() &&
                      std::ranges::all_of(row, [](const json& value) { return value.is_primitive(); });
           });
}

bool isNumberList(const json& ids, std::size_t mostRows) {
    return ids.is_array() && ids.size() <= mostRows && std::ranges::all_of(ids, [](const json& id) {
               return id.is_number_integer() ||
                      (id.is_string() && !id.get_ref<const std::string&>().empty() &&
                       std::ranges::all_of(id.get_ref<const std::string&>(),
                                           [](char c) { return c >= '0' && c <= '9'; }));
           });
}

/// The profile's copy of a table of one row, bound as the table is.
std::string rowListField(const Context& context, std::string_view name) {
    const TableBound& bound = *boundOf(name);
    std::string text = context.form.text(name, bound.mostBytes);
    if (!isRowList(json::parse(text, nullptr, false), bound.mostRows))
        badRequest(std::string(name) + " is not a list of rows");
    return text;
}

std::string textOf(const sql::Row& row, std::string_view column) {
    return row[column].text().value_or("");
}

} // namespace

std::string syncTable(Context& context) {
    const std::string pet = context.form.id("zibuUserID");
    const std::int64_t time = timestamp(context, "timestamp");
    const std::string table = context.form.text("tableName", 32);
    const TableBound* bound = boundOf(table);
    if (!bound)
        badRequest("tableName names no backed-up table");
    const std::string data = context.form.text("data", bound->mostBytes);
    const json rows = json::parse(data, nullptr, false);
    if (bound->idList ? !isNumberList(rows, bound->mostRows) : !isRowList(rows, bound->mostRows))
        badRequest("data does not fit its table");
    requireDigest(context, {context.settings.signing.signingString, table, pet,
                            transformedTime(context.settings.signing, time)});
    ensurePet(context, pet);
    context.database.execute("INSERT INTO backups (petId, tableName, data, uploaded) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (petId, tableName) DO UPDATE SET data = excluded.data, "
                             "uploaded = excluded.uploaded",
                             {pet, table, data, context.now});
    return replyText(json{{"updateState", true}, {"tableUpdated", table}, {"timestamp", context.now}});
}

std::string syncProfile(Context& context) {
    const std::string pet = context.form.id("zibuUserID");
    const std::int64_t version = context.form.integer("lastVersion", 0, 1'000'000'000);
    const std::string name = context.form.text("zibuName", kNameBytes);
    const std::string account = context.form.id("facebookID");
    const std::string accountName = context.form.optionalText("facebookName", kNameBytes).value_or("");
    const std::int64_t friends = context.form.integer("facebookNumFriends", 0, 100'000'000);
    const std::string minigames = rowListField(context, "minigames");
    const std::string equipment = rowListField(context, "equiped");
    const std::int64_t level = context.form.integer("exp_level", 0, 1000);
    const std::int64_t time = timestamp(context, "timestamp");
    requireDigest(context, {context.settings.signing.signingString, account, pet,
                            transformedTime(context.settings.signing, time)});
    ensurePet(context, pet);
    context.database.execute(
        "UPDATE pets SET name = ?, version = ?, facebookName = ?, facebookNumFriends = ?, "
        "minigames = ?, equiped = ?, expLevel = ?, profileTime = ? WHERE id = ?",
        {name, version, accountName, friends, minigames, equipment, level, context.now, pet});
    context.database.execute("INSERT INTO accounts (facebookID, petId) VALUES (?, ?) "
                             "ON CONFLICT (facebookID) DO UPDATE SET petId = excluded.petId",
                             {account, pet});
    return replyText(json{{"timestamp", context.now}});
}

std::string retrieveBackup(Context& context) {
    const std::string account = context.form.id("facebookID");
    const std::string timeText = context.form.text("timestamp", 24);
    const std::int64_t time = timestamp(context, "timestamp");
    const std::string device = context.form.text("dv", kDeviceBytes);
    const std::string deviceName = context.form.text("dvname", kDeviceBytes);
    const bool takeFromOtherDevice = context.form.boolean("bp");
    requireDigest(context, {context.settings.signing.signingString, account, timeText,
                            transformedTime(context.settings.signing, time)});

    const auto owner = context.database.queryFirst(
        "SELECT petId, deviceID, released FROM accounts WHERE facebookID = ? AND petId IS NOT NULL",
        {account});
    if (!owner)
        return replyText(json::object());
    json backup = json::object();
    for (const sql::Row& table :
         context.database.query("SELECT tableName, data FROM backups WHERE petId = ?", {(*owner)["petId"]}))
        backup[textOf(table, "tableName")] = textOf(table, "data");
    // A backup without missions is whole: a game that has finished none sends that table empty or not at all.
    const bool complete = std::ranges::all_of(kTables, [&](const TableBound& table) {
        return table.name == "missions" || backup.contains(table.name);
    });
    if (!complete)
        return replyText(json::object());

    // The pet lives on one device at a time: taking it from a device that still holds it needs consent.
    const std::string boundDevice = textOf(*owner, "deviceID");
    const bool heldElsewhere =
        !boundDevice.empty() && boundDevice != device && (*owner)["released"].integer() != 1;
    if (heldElsewhere && !takeFromOtherDevice)
        return replyText(json{{"devices", {{"deviceID", boundDevice}}}});
    context.database.execute(
        "UPDATE accounts SET deviceID = ?, deviceName = ?, released = 0 WHERE facebookID = ?",
        {device, deviceName, account});
    return replyText(json{{"devices", {{"deviceID", device}}}, {"userbackup", backup}});
}

std::string keepCurrentPet(Context& context) {
    const std::string oldPet = context.form.id("oldZibuID");
    const std::string newPet = context.form.id("newZibuID");
    const std::string account = context.form.id("facebookID");
    const std::string device = context.form.text("newDeviceID", kDeviceBytes);
    const std::string deviceName = context.form.text("newDeviceName", kDeviceBytes);
    const std::int64_t time = timestamp(context, "timestamp");
    requireDigest(context, {oldPet, newPet, context.settings.signing.signingString,
                            transformedTime(context.settings.signing, time)});

    // Only the pet that owns the account can be kept under it.
    const auto owner =
        context.database.queryFirst("SELECT petId FROM accounts WHERE facebookID = ?", {account});
    if (!owner || textOf(*owner, "petId") != oldPet)
        return replyText(json{{"securityPass", false}, {"dbResult", false}});

    // The current pet has moved under the older id; its own id is left behind, with its rings carried over.
    const bool newPetHasAccount =
        context.database.queryFirst("SELECT 1 FROM accounts WHERE petId = ?", {newPet}).has_value();
    if (newPet != oldPet && !newPetHasAccount) {
        context.database.execute(
            "UPDATE pets SET rings = rings + coalesce((SELECT rings FROM pets WHERE id = ?), 0) "
            "WHERE id = ?",
            {newPet, oldPet});
        context.database.execute("DELETE FROM pets WHERE id = ?", {newPet});
        context.database.execute("DELETE FROM backups WHERE petId = ?", {newPet});
        context.database.execute("DELETE FROM links WHERE first = ? OR second = ?", {newPet, newPet});
        context.database.execute("DELETE FROM messages WHERE recipient = ? OR sender = ?", {newPet, newPet});
    }
    context.database.execute(
        "UPDATE accounts SET deviceID = ?, deviceName = ?, released = 0 WHERE facebookID = ?",
        {device, deviceName, account});
    return replyText(json{{"securityPass", true}, {"dbResult", true}});
}

std::string checkAccount(Context& context) {
    const std::string account = context.form.id("facebookID");
    const auto pet = context.database.queryFirst(
        "SELECT pets.* FROM accounts JOIN pets ON pets.id = accounts.petId WHERE accounts.facebookID = ?",
        {account});
    if (!pet)
        return replyText(json{{"olderAccountFound", false}});
    const std::string equipment = textOf(*pet, "equiped");
    return replyText(json{{"olderAccountFound", true},
                          {"socialprofile",
                           {{"zibu_user_id", textOf(*pet, "id")},
                            {"zibu_name", textOf(*pet, "name")},
                            {"exp_level", (*pet)["expLevel"].integer().value_or(0)},
                            {"creation_date", (*pet)["created"].integer().value_or(0)},
                            {"equiped", equipment.empty() ? "[]" : equipment}}}});
}

} // namespace standins::requests
