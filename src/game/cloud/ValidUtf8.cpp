/*
 * Walks text one character at a time, with characterLength deciding, for the repair and the check
 * alike, whether a well-formed UTF-8 character starts at the front. The repair copies good
 * characters and replaces bad bytes, while the check stops at the first bad one. The form
 * overloads apply the two to field values and leave the field names as they are.
 */
#include "game/cloud/ValidUtf8.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

/// How many bytes the well-formed character at the start of `text` takes; 0 when none starts there.
std::size_t characterLength(std::string_view text) {
    // Without the cast, a platform with signed char would compare bytes from 0x80 up as negative
    // numbers.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // Read without a size check, so callers must not pass empty text.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // The second byte's range also rules out overlong forms, surrogates and points beyond U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size is tested first, so a character cut off at the end of the text is refused before
    // byte(1) is read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t at = 2; at < length; ++at)
        if (byte(at) < 0x80 || byte(at) > 0xbf)
            return 0;
    return length;
}

} // namespace

std::string validUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            // Only one byte goes, so the bytes after a broken lead are tried again: E2 82 41 gives
            // two U+FFFD and then "A".
            text.remove_prefix(1);
        } else {
            valid.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return valid;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

engine::FormFields validUtf8(engine::FormFields fields) {
    for (auto& field : fields)
        if (!isValidUtf8(field.second))
            field.second = validUtf8(field.second);
    return fields;
}

bool areValidUtf8(const engine::FormFields& fields) {
    return std::ranges::all_of(fields, [](const auto& field) { return isValidUtf8(field.second); });
}

} // namespace game
