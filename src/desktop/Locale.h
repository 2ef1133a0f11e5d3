// The device's language as the desktop tells it: the primary tag of the locale the player chose for
// messages ("pt_BR.UTF-8" is "pt").
#pragma once

#include <string>
#include <string_view>

namespace desktop {

/// The lower-case primary tag of a POSIX locale or a language tag; "en" for C, POSIX, empty or garbage.
std::string primaryLanguage(std::string_view locale);

/// Whether `tag` reads as a language tag: two or three letters, then any region, script or variant.
bool isLanguageTag(std::string_view tag);

/// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string environmentLanguage();

} // namespace desktop
