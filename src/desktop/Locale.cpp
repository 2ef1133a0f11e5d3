/*
 * Reduces a locale name to a lower-case language code, with English for whatever does not read as
 * one. environmentLanguage() picks the variable, and primaryLanguage() checks its value through
 * isLanguageTag() before lowering the primary part.
 */
#include "desktop/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace desktop {

namespace {

constexpr std::string_view kFallback = "en";

bool isLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

bool isTagCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '@';
}

std::string_view primarySubtag(std::string_view tag) {
    // With no separator the search gives npos, and the whole tag is the primary part.
    return tag.substr(0, tag.find_first_of("_-.@"));
}

} // namespace

bool isLanguageTag(std::string_view tag) {
    const std::string_view primary = primarySubtag(tag);
    // The length rules out "C.UTF-8", whose primary part is one letter, and "POSIX", with five.
    return primary.size() >= 2 && primary.size() <= 3 && isLetters(primary) &&
           std::all_of(tag.begin(), tag.end(), isTagCharacter);
}

std::string primaryLanguage(std::string_view locale) {
    if (!isLanguageTag(locale))
        return std::string(kFallback); // C, POSIX, C.UTF-8 and the empty locale are English
    std::string primary(primarySubtag(locale));
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return primary;
}

std::string environmentLanguage() {
    // The order in which the C library itself picks the locale for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides, even if unusable: LC_ALL=C gives "en" whatever
        // LANG says.
        if (value && *value)
            return primaryLanguage(value);
    }
    return std::string(kFallback);
}

} // namespace desktop
