// The progress file's single-row tables read into the game's own types. Whatever the file holds, a value
// comes out in range: digits written as text count as numbers, and a need is always 0 to 100.
#pragma once

#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"

namespace game {

UserRow readUser(const sql::Row& row);
StatsRow readStats(const sql::Row& row);
EquipRow readEquip(const sql::Row& row);
TutorialRow readTutorial(const sql::Row& row);

struct PrefsRow {
    bool soundPref = true;
    bool notifPref = true;
    std::string language = "en";
};
PrefsRow readPrefs(const sql::Row& row);
/// The first `prefs` row, or the defaults when there is none.
PrefsRow loadPrefs(const DatabaseManager& database);

/// Fills the four stored rows of `data` and the room from the progress file; the ring balance is kept.
void loadGlobalData(GlobalData& data, const DatabaseManager& database);

/// An id read leniently: a number, or digits as text.
std::optional<ProductId> productIdOf(const sql::Value& value);

} // namespace game
