#include "game/data/UserText.h"

#include <fmt/format.h>

namespace game {

std::string fillText(std::string wording, const TextParams& params) {
    for (auto at = wording.find("\\n"); at != std::string::npos; at = wording.find("\\n", at + 1))
        wording.replace(at, 2, "\n");
    // Each value goes where the first marker still left is, and the search goes on after it, so a value
    // is never read as markers of its own.
    std::size_t from = 0;
    for (const auto& value : params) {
        const auto at = wording.find("\\z", from);
        if (at == std::string::npos)
            break;
        wording.replace(at, 2, value);
        from = at + value.size();
    }
    return wording;
}

UserText::UserText(const DatabaseManager& database, const LanguageManager& language,
                   std::function<void(std::string_view)> onMissing)
    : database_(database), language_(language), onMissing_(std::move(onMissing)) {}

bool UserText::has(std::string_view key) const {
    return database_
        .getFirst({.database = Database::Resources,
                   .table = "text",
                   .conditionColumn = "text_id",
                   .conditionValue = key})
        .has_value();
}

const std::optional<std::string>& UserText::wording(std::string_view key) const {
    // While the resources are closed (at exit, or while the save is wiped) nothing is read, nor kept.
    static const std::optional<std::string> unread;
    if (!database_.resources())
        return unread;
    if (readLanguage_ != language_.userLang()) {
        read_.clear();
        readLanguage_ = language_.userLang();
    }
    if (const auto found = read_.find(key); found != read_.end())
        return found->second;
    const auto row = database_.getFirst({.database = Database::Resources,
                                         .table = "text",
                                         .conditionColumn = "text_id",
                                         .conditionValue = key});
    return read_.emplace(std::string(key), row ? (*row)[readLanguage_].text() : std::nullopt).first->second;
}

std::string UserText::translate(std::string_view key, const TextParams& params) const {
    const auto& wording = this->wording(key);
    if (!wording) {
        if (onMissing_)
            onMissing_(key);
        return fmt::format(" Not Found -{} ", key);
    }
    return fillText(*wording, params);
}

} // namespace game
