// The layout of the player's progress file: its tables, the rows a new player starts with, and the steps
// that bring a file written by an older build up to date.
#pragma once

#include "game/core/GlobalData.h"
#include "game/data/Log.h"
#include "sql/Connection.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class DatabaseBuilder {
public:
    /// The layout version a new file is built at; the migrations take it on from there.
    static constexpr int kBuiltVersion = 10100;
    static constexpr int kCurrentVersion = 12000;

    DatabaseBuilder(sql::Connection& progress, const sql::Connection* resources, LogLine log);

    /// Whether the file holds a player: a file without a `user` row is a first run.
    bool hasPlayer() const;
    /// Whether any table of the file holds a row.
    bool holdsRows() const;

    /// Makes the file ready to play on: a file that holds no row gets the first-run rows, any other is
    /// repaired in place (its missing tables and columns made with their defaults, a missing single row
    /// written as at a first run) and migrated. False, with nothing changed, when the repair would lose
    /// rows. A file that cannot be written throws the storage error.
    bool prepare(std::int64_t now, std::string_view language);

    /// Builds the tables afresh and writes the first-run rows, all or nothing. `now` (device Unix seconds)
    /// stamps the pet's creation and the needs; `language` is "es", "br" or "en". Only for a file that holds
    /// no row: its tables are dropped.
    void buildDataBaseOnFirstTime(std::int64_t now, std::string_view language);

    /// Runs every step the file's version still lacks, each with its own version rise. A failed step
    /// leaves the file at the version before it, and the next start tries it again.
    void migrate();

private:
    void dropEveryTable();
    void createTables(std::int64_t now, std::string_view language);
    void insertDefaultValues();
    void equipStarters();
    /// Brings the file's layout up to `layout`'s, as one change; false, with nothing changed, when that
    /// would drop a table that holds rows.
    bool repairFrom(sql::Connection& layout);
    bool holdsRows(std::string_view table) const;
    std::optional<std::int64_t> productByDescription(std::string_view description) const;
    int storedVersion() const;
    bool hasColumn(std::string_view table, std::string_view column) const;

    sql::Connection& progress_;
    const sql::Connection* resources_;
    LogLine log_;
};

/// The catalog description of what a new player has in a house or body slot; none for clothes.
std::optional<std::string_view> starterItem(EquipSlot slot);

} // namespace game
