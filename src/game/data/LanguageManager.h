// The language the game speaks: picked from the device on the very first start, then the player's own
// choice, kept in the progress file and cycled by the language setting.
#pragma once

#include "game/data/DatabaseManager.h"

#include <string>
#include <string_view>

namespace game {

class LanguageManager {
public:
    /// The three languages, in the order the setting cycles through them.
    static constexpr std::array<std::string_view, 3> kCycle{"es", "br", "en"};

    /// Picks the first language from the device's, such as "pt" or "es-ES".
    explicit LanguageManager(std::string_view deviceLanguage);

    /// Once the progress file is open: the stored choice wins over the device from then on.
    void init(DatabaseManager& database);
    /// The next language of the cycle, stored.
    void switchLanguage();

    /// "es", "br" or "en": the column of the texts.
    const std::string& userLang() const { return userLang_; }

    static std::string fromDevice(std::string_view deviceLanguage);

private:
    DatabaseManager* database_ = nullptr;
    std::string userLang_;
};

} // namespace game
