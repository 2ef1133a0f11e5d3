/*
 * Builds, repairs and migrates the tables of the progress file. prepare leads: a file without rows
 * is built and migrated, while any other is compared with a reference layout made in memory,
 * repaired, migrated and compared again. The build, each repair and each version step run in a
 * transaction of their own, so a failure leaves the state from before it. The starter products are
 * written here by catalog description and turned into ids through the resource database when the
 * rows are made.
 */
#include "game/data/DatabaseBuilder.h"

#include "game/core/GlobalData.h"
#include "sql/Transaction.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// Times and the language are the only parts that vary; both are checked before they stand in the text.
constexpr std::string_view kTables = R"(
CREATE TABLE IF NOT EXISTS user (
    zibuUserID TEXT DEFAULT NULL, facebookID TEXT DEFAULT NULL, facebookName TEXT DEFAULT NULL,
    facebookNumFriends INTEGER DEFAULT 0, zibuName TEXT DEFAULT NULL, version TEXT DEFAULT '{version}',
    created TEXT DEFAULT '{now}', timePlayed TEXT DEFAULT '0', lastSync INTEGER DEFAULT 0,
    money INTEGER DEFAULT 500, isVIP INTEGER DEFAULT 0, exp INTEGER DEFAULT 0, expLevel INTEGER DEFAULT 0,
    PRIMARY KEY (zibuUserID, facebookID));
CREATE TABLE IF NOT EXISTS minigames (
    minigame1 INTEGER DEFAULT 0, minigame2 INTEGER DEFAULT 0, minigame3 INTEGER DEFAULT 0,
    minigame4 INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS stats (
    health INTEGER DEFAULT 50, food INTEGER DEFAULT 50, energy INTEGER DEFAULT 50,
    happiness INTEGER DEFAULT 50, social INTEGER DEFAULT 50, lastLocation INTEGER DEFAULT 1,
    lastStatChange TEXT DEFAULT '{now}', dirty INTEGER DEFAULT 0, lightPos INTEGER DEFAULT 1,
    poo1 INTEGER DEFAULT 0, poo2 INTEGER DEFAULT 0, poo3 INTEGER DEFAULT 0, poo4 INTEGER DEFAULT 0,
    lastVersionRated INTEGER DEFAULT 0, lastTimeAskedRate INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS prefs (
    soundPref INTEGER DEFAULT 1, notifPref INTEGER DEFAULT 1, language TEXT DEFAULT '{language}');
CREATE TABLE IF NOT EXISTS msgsdeleted (
    zibuUserID TEXT DEFAULT NULL, message TEXT DEFAULT NULL, sender TEXT DEFAULT NULL,
    serverTime TEXT DEFAULT NULL, PRIMARY KEY (zibuUserID));
CREATE TABLE IF NOT EXISTS friends (
    zibuUserID TEXT DEFAULT NULL, zibuName TEXT DEFAULT NULL, facebookID TEXT DEFAULT NULL,
    facebookName TEXT DEFAULT NULL, facebookNumFriends INTEGER DEFAULT 0, created INTEGER DEFAULT 0,
    lastContact INTEGER DEFAULT 0, lastUpdatePicture INTEGER DEFAULT 0, expLevel INTEGER DEFAULT 0,
    isFavorite INTEGER DEFAULT 0, equiped TEXT DEFAULT NULL, minigames TEXT DEFAULT NULL,
    PRIMARY KEY (zibuUserID, facebookID));
CREATE TABLE IF NOT EXISTS equiped (
    sponge TEXT DEFAULT NULL, camera TEXT DEFAULT NULL, phone TEXT DEFAULT NULL, plush TEXT DEFAULT NULL,
    hall TEXT DEFAULT NULL, kitchen TEXT DEFAULT NULL, bathroom TEXT DEFAULT NULL, bedroom TEXT DEFAULT NULL,
    hat TEXT DEFAULT NULL, antenna TEXT DEFAULT NULL, belly TEXT DEFAULT NULL, glass TEXT DEFAULT NULL,
    sticker TEXT DEFAULT NULL, ear TEXT DEFAULT NULL, wing TEXT DEFAULT NULL, tale TEXT DEFAULT NULL,
    body_color TEXT DEFAULT NULL);
CREATE TABLE IF NOT EXISTS productsOwned (product_id INTEGER PRIMARY KEY DEFAULT NULL);
CREATE TABLE IF NOT EXISTS consumiblesOwned (product_id INTEGER PRIMARY KEY DEFAULT NULL, amount INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS tutorial (
    tutorial_step INTEGER DEFAULT 0, zibu_baby_saw INTEGER DEFAULT 0, zibu_toddler_saw INTEGER DEFAULT 0,
    zibu_kid_saw INTEGER DEFAULT 0, social_tutorial_saw INTEGER DEFAULT 0);
)";

// Kept apart from kTables because a new file is built at version 10100 and gains this table from
// the step to 12000, just as an old file does.
constexpr std::string_view kMissionsTable = "CREATE TABLE IF NOT EXISTS missions (id INTEGER PRIMARY KEY, "
                                            "isActive INTEGER, isFinished INTEGER, progress TEXT, "
                                            "rewardRetrieved INTEGER)";

// The description is the key looked up in the catalog; the product id is found at the time the row
// is written.
struct Starter {
    EquipSlot slot;
    std::string_view description;
};

constexpr std::array kStarterItems{
    Starter{EquipSlot::Sponge, "houseStuff_sponges_square_mustard"},
    Starter{EquipSlot::Camera, "houseStuff_cameras_zibucam_redcherry"},
    Starter{EquipSlot::Phone, "houseStuff_phones_zibuphone_snowwhite"},
    Starter{EquipSlot::Plush, "houseStuff_plush_teddy"},
    Starter{EquipSlot::Hall, "houseStuff_wallpaper_hall_malibu"},
    Starter{EquipSlot::Kitchen, "houseStuff_wallpaper_kitchen_malibu"},
    Starter{EquipSlot::Bathroom, "houseStuff_wallpaper_bathroom_malibu"},
    Starter{EquipSlot::Bedroom, "houseStuff_wallpaper_bedroom_malibu"},
    Starter{EquipSlot::BodyColor, "clothes_bodycolor_skyblue"},
};

struct StarterFood {
    std::string_view description;
    int amount;
};

constexpr std::array kStarterFoods{StarterFood{"food_fruits_1", 1}, StarterFood{"food_fruits_3", 3}};

// Anything but "es" and "br", an empty text included, becomes "en". The result may be a view of
// the argument, so it must not outlive it.
std::string_view knownLanguage(std::string_view language) {
    return language == "es" || language == "br" ? language : "en";
}

/// The tables that hold one row, as a new player has them.
constexpr std::array kSingleRowTables{"user", "stats", "minigames", "tutorial", "prefs", "equiped"};

// Leaves out the tables SQLite keeps for itself, such as sqlite_sequence, which cannot be dropped
// or made by hand.
std::vector<std::string> tableNames(const sql::Connection& connection) {
    std::vector<std::string> names;
    for (const auto& row :
         connection.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
        names.push_back(row.at(0).text().value_or(""));
    return names;
}

bool sameName(std::string_view a, std::string_view b) {
    // SQLite matches table and column names whatever their case.
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Goes through sameName, so a table written as "Friends" is not taken for a lost "friends" and
// made a second time.
bool hasTable(const sql::Connection& connection, std::string_view table) {
    return std::ranges::any_of(tableNames(connection),
                               [&](const std::string& name) { return sameName(name, table); });
}

/// A storage error goes on to the caller; any other failure of a repair means it cannot be done.
struct Unrepairable {};

/// One migration: what it does, and the version the file reaches with it.
struct Step {
    int version;
    std::function<void()> run;
};

} // namespace

DatabaseBuilder::DatabaseBuilder(sql::Connection& progress, const sql::Connection* resources, LogLine log)
    : progress_(progress), resources_(resources), log_(orConsole(std::move(log))) {}

// Asks for the table first, because selecting from a table that does not exist is an error and not
// an empty result.
bool DatabaseBuilder::hasPlayer() const {
    if (!progress_.queryFirst("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'user'"))
        return false;
    return progress_.queryFirst("SELECT 1 FROM user LIMIT 1").has_value();
}

bool DatabaseBuilder::holdsRows(std::string_view table) const {
    return progress_.queryFirst(fmt::format("SELECT 1 FROM {} LIMIT 1", sql::quoteName(table))).has_value();
}

// Looks at whatever tables the file has, known to this build or not, so rows in an unknown table
// also keep prepare from building over them.
bool DatabaseBuilder::holdsRows() const {
    return std::ranges::any_of(tableNames(progress_),
                               [this](const std::string& table) { return holdsRows(table); });
}

// The result matters only for a file with rows: the first-run path either returns true or throws.
bool DatabaseBuilder::prepare(std::int64_t now, std::string_view language) {
    if (!holdsRows()) {
        buildDataBaseOnFirstTime(now, language);
        migrate();
        return true;
    }
    // The layout a new file is built at, then as the migrations leave it: the first repair lets the
    // migrations find the rows and columns they read, the second adds what they would have added had the
    // file not lost it later.
    sql::Connection layout(":memory:");
    // The reference has no resources and a silent log. It needs neither, as it is used for its
    // layout and default values and never looks up a starter product.
    DatabaseBuilder reference(layout, nullptr, [](const std::string&) {});
    reference.createTables(now, language);
    if (!repairFrom(layout))
        return false;
    // The file's own steps run before the reference's, so the file is still compared with what a
    // complete run would have left. The reference holds no user row, so its version reads as 0 and
    // each step runs on it; that is how its missions table comes to be there for the second
    // repair.
    migrate();
    reference.migrate();
    return repairFrom(layout);
}

// Works in two passes inside one transaction: first the missing tables and columns, then the
// missing single rows, since a table made in the first pass is empty and needs its row from the
// second. Tables and columns that the file has beyond the layout are left alone. Leaving without
// the commit gives up the whole repair.
bool DatabaseBuilder::repairFrom(sql::Connection& layout) {
    try {
        sql::Transaction transaction(progress_);
        for (const std::string& table : tableNames(layout)) {
            const auto made =
                layout.queryFirst("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table});
            // The statement is read back from SQLite's own schema table, so a lost table is made
            // with the times, version and language already filled in.
            const std::string create = made ? made->at(0).text().value_or("") : "";
            if (!hasTable(progress_, table)) {
                log_(fmt::format("The progress file had lost its table {}; it is made again", table));
                progress_.execute(create);
                continue;
            }
            for (const auto& column :
                 layout.query(fmt::format("PRAGMA table_info({})", sql::quoteName(table)))) {
                const std::string name = column["name"].text().value_or("");
                if (hasColumn(table, name))
                    continue;
                // `pk` is the column's place in the primary key, counted from 1, and 0 for a
                // column outside it.
                if (column["pk"].integer().value_or(0) > 0) {
                    // A key cannot be added to a table; only an empty one may be made again.
                    if (holdsRows(table))
                        throw Unrepairable{};
                    progress_.execute(fmt::format("DROP TABLE {}", sql::quoteName(table)));
                    progress_.execute(create);
                    // The table made anew has the layout's columns already, so the rest need no
                    // look.
                    break;
                }
                log_(fmt::format("The progress file had lost the column {} of {}; it is made again", name,
                                 table));
                // SQLite gives the default as SQL text, quotes included: the language column
                // yields 'en' with its quotes and can stand in the statement as it is. A column
                // declared without a default, such as progress in missions, yields nothing and
                // gets NULL.
                const auto fallback = column["dflt_value"].text();
                progress_.execute(fmt::format("ALTER TABLE {} ADD COLUMN {} {} DEFAULT {}",
                                              sql::quoteName(table), sql::quoteName(name),
                                              column["type"].text().value_or(""), fallback.value_or("NULL")));
            }
        }
        for (const char* table : kSingleRowTables) {
            if (holdsRows(table))
                continue;
            log_(fmt::format("The progress file had lost its {} row; it starts as a new player's", table));
            // The row as a new player has it, from the layout's defaults rather than the file's.
            layout.execute(fmt::format("INSERT INTO {} DEFAULT VALUES", table));
            // The values are read out and written by name, because a file from an older build may
            // have its columns in another order or carry more of them; those the layout does not
            // know take the file's own defaults.
            const auto row = layout.queryFirst(fmt::format("SELECT * FROM {}", table));
            // Taken out again so the layout stays free of rows, and a later pass reads the one row
            // it has just inserted.
            layout.execute(fmt::format("DELETE FROM {}", table));
            std::string columns;
            std::string marks;
            sql::Values values;
            for (const auto& field : row->fields) {
                columns += (values.empty() ? "" : ", ") + sql::quoteName(field.column);
                marks += values.empty() ? "?" : ", ?";
                values.push_back(field.value);
            }
            progress_.execute(fmt::format("INSERT INTO {} ({}) VALUES ({})", table, columns, marks), values);
            // The default row has NULL in each slot, so the starter products are put in as at a
            // first run.
            if (std::string_view(table) == "equiped")
                equipStarters();
        }
        transaction.commit();
        return true;
    } catch (const Unrepairable&) {
        // The transaction has been left without a commit by now, so tables already made in this
        // pass are gone again.
        return false;
    } catch (const sql::Error& error) {
        // A full or unwritable disk says nothing about the layout. Were it reported as false, the
        // caller would set a good file aside and start afresh.
        if (error.isStorage())
            throw;
        log_(fmt::format("The progress file cannot be repaired: {}", error.what()));
        return false;
    }
}

// SQLite takes table changes into a transaction too, so an interrupted build leaves no half-made
// set of tables behind.
void DatabaseBuilder::buildDataBaseOnFirstTime(std::int64_t now, std::string_view language) {
    sql::Transaction transaction(progress_);
    dropEveryTable();
    createTables(now, language);
    insertDefaultValues();
    transaction.commit();
}

void DatabaseBuilder::dropEveryTable() {
    // Whatever a file without a player holds is the remains of a start that never finished.
    for (const auto& row : progress_.query(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        progress_.execute(fmt::format("DROP TABLE {}", sql::quoteName(*row.at(0).text())));
    }
}

void DatabaseBuilder::createTables(std::int64_t now, std::string_view language) {
    // The script holds no braces but the three named fields; a brace added to kTables for any
    // other use would have to be doubled.
    progress_.executeScript(fmt::format(fmt::runtime(kTables), fmt::arg("version", kBuiltVersion),
                                        fmt::arg("now", now), fmt::arg("language", knownLanguage(language))));
}

// The order counts: equipStarters updates the row of equiped, which the loop must have inserted
// before it.
void DatabaseBuilder::insertDefaultValues() {
    for (const char* table : kSingleRowTables)
        progress_.execute(fmt::format("INSERT INTO {} DEFAULT VALUES", table));
    equipStarters();
    for (const auto& [description, amount] : kStarterFoods) {
        // A food the catalog lacks is logged and left out, and does not stop the build.
        if (const auto id = productByDescription(description))
            progress_.execute("INSERT OR IGNORE INTO consumiblesOwned (product_id, amount) VALUES (?, ?)",
                              {*id, amount});
        else
            log_(fmt::format("The catalog lacks the starter food {}", description));
    }
}

// Needs the row of equiped to be there, since an UPDATE that finds no row changes nothing and
// reports no error. Without a resource database no product is found, and each slot stays as it
// was.
void DatabaseBuilder::equipStarters() {
    for (const auto& [slot, description] : kStarterItems) {
        const auto id = productByDescription(description);
        if (!id) {
            log_(fmt::format("The catalog lacks the starter item {}; the new player goes without it",
                             description));
            continue;
        }
        // In a repair the player may own the product already; OR IGNORE then keeps the row that is
        // there.
        progress_.execute("INSERT OR IGNORE INTO productsOwned (product_id) VALUES (?)", {*id});
        // The slot columns are TEXT, so the id is written as digits: product 12 is stored as "12".
        progress_.execute(fmt::format("UPDATE equiped SET {} = ?", sql::quoteName(slotName(slot))),
                          {std::to_string(*id)});
    }
}

// Gives nothing alike for a missing resource database, an unknown description and an id that is no
// integer.
std::optional<std::int64_t> DatabaseBuilder::productByDescription(std::string_view description) const {
    if (!resources_)
        return std::nullopt;
    const auto row =
        resources_->queryFirst("SELECT product_id FROM catalog WHERE description = ?", {description});
    return row ? row->at(0).integer() : std::nullopt;
}

// The clamp comes before the narrowing to int. A file from a newer build, say 13000, reads as
// 12000, so no step runs and its stored version is left as it is.
int DatabaseBuilder::storedVersion() const {
    const auto row = progress_.queryFirst("SELECT version FROM user LIMIT 1");
    const auto version = row ? row->at(0).integer() : std::nullopt;
    // Unreadable digits count as the oldest layout: every step checks what is already there.
    return static_cast<int>(std::clamp<std::int64_t>(version.value_or(0), 0, kCurrentVersion));
}

// SQLite answers table_info for an unknown table with no rows, so a missing table reads as a
// missing column and not as an error.
bool DatabaseBuilder::hasColumn(std::string_view table, std::string_view column) const {
    return std::ranges::any_of(
        progress_.query(fmt::format("PRAGMA table_info({})", sql::quoteName(table))),
        [&](const sql::Row& row) { return sameName(row["name"].text().value_or(""), column); });
}

// Runs after the tables exist, as it alters prefs and friends and reads user. The column and the
// index come first and may fail without stopping the version steps, which a failure does stop.
void DatabaseBuilder::migrate() {
    // The device's clock offset, kept for the next start until the server tells it again. It is no layout
    // step: a file of any version gains the column where it lacks it, and keeps its version.
    if (!hasColumn("prefs", "clockOffset")) {
        try {
            progress_.execute("ALTER TABLE prefs ADD COLUMN clockOffset INTEGER DEFAULT 0");
        } catch (const sql::Error& error) {
            log_(fmt::format("The progress file keeps no clock offset: {}", error.what()));
        }
    }
    // The friends' notes are found by the friend's social-network id, a thousand of them as the profiles
    // arrive: without an index each would read the whole table through. Nor is it a layout step.
    try {
        progress_.execute("CREATE INDEX IF NOT EXISTS friendsByFacebookID ON friends (facebookID)");
    } catch (const sql::Error& error) {
        log_(fmt::format("The friends' notes go without their index: {}", error.what()));
    }
    // Read once, before the loop. The steps stand in rising order, so comparing each with the
    // starting version is enough: a file at 9000 takes both, one at 10100 only the second, one at
    // 12000 none. A new step belongs at the end, with kCurrentVersion raised to match, or the
    // clamp in storedVersion would have it run at each start.
    const int version = storedVersion();
    const std::array steps{
        Step{10100,
             [this] {
                 // A file whose version was unreadable may have this column already, and adding it
                 // twice would be an error.
                 if (!hasColumn("minigames", "minigame4"))
                     progress_.execute("ALTER TABLE minigames ADD COLUMN minigame4 INTEGER DEFAULT 0");
             }},
        Step{12000, [this] { progress_.execute(kMissionsTable); }},
    };
    for (const auto& step : steps) {
        if (version >= step.version)
            continue;
        try {
            sql::Transaction transaction(progress_);
            step.run();
            // In the same transaction as the step, so the file never claims a version whose change
            // did not land.
            progress_.execute("UPDATE user SET version = ?", {std::to_string(step.version)});
            transaction.commit();
        } catch (const sql::Error& error) {
            log_(fmt::format("The progress file stays at version {}: the step to {} failed: {}",
                             storedVersion(), step.version, error.what()));
            // Later steps may build on this one, and running them would raise the version past the
            // step that failed.
            return;
        }
    }
}

// The view points at a literal in kStarterItems and stays valid for the whole run.
std::optional<std::string_view> starterItem(EquipSlot slot) {
    for (const auto& starter : kStarterItems)
        if (starter.slot == slot)
            return starter.description;
    return std::nullopt;
}

} // namespace game
