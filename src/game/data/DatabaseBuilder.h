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

    /// Builds the tables afresh and writes the first-run rows, all or nothing. `now` (device Unix seconds)
    /// stamps the pet's creation and the needs; `language` is "es", "br" or "en".
    void buildDataBaseOnFirstTime(std::int64_t now, std::string_view language);

    /// Runs every step the file's version still lacks, each with its own version rise. A failed step
    /// leaves the file at the version before it, and the next start tries it again.
    void migrate();

private:
    void dropEveryTable();
    void createTables(std::int64_t now, std::string_view language);
    void insertDefaultValues();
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
