/*
 * Maps the device's language to one of three codes, which serves until a database is attached. The
 * first call to init then takes the stored language instead, and from there each switch is written
 * back to the prefs table.
 */
#include "game/data/LanguageManager.h"

#include "game/data/ProgressRows.h"

#include <algorithm>
#include <cctype>

namespace game {

std::string LanguageManager::fromDevice(std::string_view deviceLanguage) {
    // Only the language itself counts, whatever region comes after it.
    std::string primary(deviceLanguage.substr(0, deviceLanguage.find_first_of("-_")));
    // Lowering goes byte by byte, so in the plain C locale a UTF-8 "Ñ" keeps its case: "ESPAÑOL"
    // becomes "espaÑol", which is why that spelling is matched below.
    std::ranges::transform(primary, primary.begin(),
                           [](unsigned char letter) { return std::tolower(letter); });
    if (primary == "es" || primary == "español" || primary == "espaÑol")
        return "es";
    if (primary == "pt" || primary == "português" || primary == "portuguÊs")
        return "br";
    return "en";
}

LanguageManager::LanguageManager(std::string_view deviceLanguage) : userLang_(fromDevice(deviceLanguage)) {}

void LanguageManager::init(DatabaseManager& database) {
    if (database_)
        return;
    database_ = &database;
    userLang_ = loadPrefs(database).language;
}

void LanguageManager::switchLanguage() {
    const auto current = std::ranges::find(kCycle, userLang_);
    // After "en", the last entry, the cycle wraps to "es".
    const auto next = current == kCycle.end() || current + 1 == kCycle.end() ? kCycle.begin() : current + 1;
    userLang_ = std::string(*next);
    if (database_)
        database_->updateValues({.table = "prefs", .columns = {"language"}, .values = {userLang_}});
}

} // namespace game
