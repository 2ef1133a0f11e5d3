// The progress tables as the server keeps them: each table written out for an upload, and a backup read
// back, checked value by value against the columns this game knows, and written as one change.
#pragma once

#include "game/cloud/ValidUtf8.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// `table` as an upload carries it: a JSON array of its rows as objects (NULLs left out), or of ids for
/// `productsOwned` and for the finished and rewarded `missions`. Text that is not valid UTF-8 goes with its
/// bad bytes replaced.
std::string tableData(const DatabaseManager& database, std::string_view table);

using ColumnValues = std::vector<std::pair<std::string, sql::Value>>;

/// A backup that passed every check, ready to be written.
struct RestorePlan {
    /// The columns the backup carries; the others keep their local values.
    ColumnValues user;
    ColumnValues stats;
    ColumnValues minigames;
    /// Every slot; one the backup leaves out becomes empty.
    ColumnValues equiped;
    std::vector<std::pair<ProductId, std::int64_t>> consumiblesOwned;
    std::vector<ProductId> productsOwned;
    /// Absent when the backup has no missions: the local ones stay as they are.
    std::optional<std::vector<std::int64_t>> missions;
    /// The level it restores, or the local one.
    std::optional<int> expLevel;
};

/// What a reply to `retrieveDB` says.
struct RestoreReply {
    /// The device the account is bound to, when the reply names one.
    std::optional<std::string> deviceID;
    /// The reply holds a backup.
    bool hasBackup = false;
    /// The backup, when it passed every check.
    std::optional<RestorePlan> backup;
};

/// Reads a reply; none when it is not a JSON object or its parts have the wrong shape.
std::optional<RestoreReply> readRestoreReply(std::string_view body);

/// Writes `plan` as one change, with the pet's stage flags and `lastTimeAskedRate` = `now`; false, and
/// nothing written, when any write failed.
bool writeBackup(DatabaseManager& database, const RestorePlan& plan, std::int64_t now);

} // namespace game
