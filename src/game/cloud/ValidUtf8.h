// Text as it may leave the game: a save written by another tool or damaged on disk can hold bytes that
// are not UTF-8, which the server, the social network and any JSON reader refuse outright.
#pragma once

#include "engine/device/Http.h"

#include <string>
#include <string_view>

namespace game {

/// `text` as valid UTF-8: every byte that starts no well-formed character becomes U+FFFD, the rest is kept.
std::string validUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

/// A form's fields with every value valid UTF-8.
engine::FormFields validUtf8(engine::FormFields fields);
bool areValidUtf8(const engine::FormFields& fields);

} // namespace game
