#include "apps/launch/StartRefusal.h"

#include "desktop/StartRefused.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LanguageManager.h"
#include "game/data/UserText.h"
#include "sql/Connection.h"
#include "sql/Error.h"

#include <fmt/core.h>

#include <cstdlib>

namespace launch {

namespace {

/// The language of the save when it can be read, as another game may hold it; else the device's.
std::string playerLanguage(const RefusalPlace& place) {
    try {
        const auto save = place.documents / game::DatabaseManager::kProgressFile;
        std::error_code error;
        if (std::filesystem::is_regular_file(save, error)) {
            const sql::Connection file(save, sql::Access::ReadOnly);
            if (const auto row = file.queryFirst("SELECT language FROM prefs"))
                if (const auto language = row->at(0).text();
                    language == "en" || language == "es" || language == "br")
                    return *language;
        }
    } catch (const sql::Error&) {
        // A save that cannot be read says nothing of the language.
    }
    return game::LanguageManager::fromDevice(place.deviceLanguage);
}

/// The wording of `key` in `language` from the game's texts, when they can be read.
std::optional<std::string> wording(const RefusalPlace& place, const std::string& key,
                                   const std::string& language) {
    if (!place.resources)
        return std::nullopt;
    try {
        const sql::Connection texts(*place.resources / game::DatabaseManager::kResourceFile,
                                    sql::Access::ReadOnly);
        // The language is one of the three columns, never outside input.
        const auto row = texts.queryFirst(
            fmt::format("SELECT {} FROM text WHERE text_id = ?", sql::quoteName(language)), {key});
        if (row && row->at(0).text())
            return row->at(0).text();
    } catch (const sql::Error&) {
        // Without the texts the console's English stands.
    }
    return std::nullopt;
}

} // namespace

RefusalWords refusalWords(const std::exception& refusal, const RefusalPlace& place) {
    RefusalWords words{"Zibuville cannot start", refusal.what()};
    const auto* known = dynamic_cast<const desktop::StartRefused*>(&refusal);
    if (!known || known->reason == desktop::StartRefused::Reason::AssetsMissing)
        return words;
    const std::string language = playerLanguage(place);
    const bool taken = known->reason == desktop::StartRefused::Reason::FolderTaken;
    const auto title = wording(place, "startRefusedTitle", language);
    const auto message = wording(place, taken ? "startFolderTaken" : "startFolderNotWritable", language);
    if (title && message) {
        words.title = *title;
        words.message = game::fillText(*message, {known->folder.string(), known->detail});
    }
    return words;
}

namespace {

int tell(const RefusalWords& words, desktop::MessageBox& box, std::FILE* errors) {
    fmt::print(errors, "zibu: {}\n", words.message);
    box.showError(words.title, words.message);
    return EXIT_FAILURE;
}

} // namespace

int refuseStart(const std::exception& refusal, const RefusalPlace& place, desktop::MessageBox& box,
                std::FILE* errors) {
    return tell(refusalWords(refusal, place), box, errors);
}

int tellStopped(const std::exception& failure, desktop::MessageBox& box, std::FILE* errors) {
    return tell({"Zibuville stopped", failure.what()}, box, errors);
}

} // namespace launch
