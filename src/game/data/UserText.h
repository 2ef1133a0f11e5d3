// Every text the player reads, looked up by key in the player's language. "\n" in a text breaks the line
// and each "\z" takes the next value given. The texts come with the game and never change while it runs,
// so each wording is read from the resources once for the language in use; a long list asks for the same
// few words on every row.
#pragma once

#include "game/data/DatabaseManager.h"
#include "game/data/LanguageManager.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

using TextParams = std::vector<std::string>;

class UserText {
public:
    /// `onMissing` hears every key the table lacks, so that a test can fail on it.
    UserText(const DatabaseManager& database, const LanguageManager& language,
             std::function<void(std::string_view key)> onMissing = {});

    /// A missing key shows " Not Found -" with the key, so the gap is seen on screen.
    std::string translate(std::string_view key, const TextParams& params = {}) const;
    bool has(std::string_view key) const;

private:
    /// The wording of a key in the language in use, none when the table lacks it.
    const std::optional<std::string>& wording(std::string_view key) const;

    const DatabaseManager& database_;
    const LanguageManager& language_;
    std::function<void(std::string_view)> onMissing_;
    /// The wordings read so far, all in `readLanguage_`.
    mutable std::map<std::string, std::optional<std::string>, std::less<>> read_;
    mutable std::string readLanguage_;
};

/// The wording with its line breaks made and the values put in, each literally.
std::string fillText(std::string wording, const TextParams& params);

} // namespace game
