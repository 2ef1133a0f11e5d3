/*
 * Turns bytes into Base64 text and back, six bits at a time, and carries JSON over the same text.
 * kAlphabet gives the character for a value, and kValues, worked out from it at compile time,
 * gives the value for a character. The JSON functions wrap this pair around nlohmann's dump and
 * parse.
 */
#include "game/data/Coder.h"

#include <array>
#include <cstdint>

namespace game::Coder {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The six bits a character stands for, or -1 for one outside the alphabet.
constexpr std::array<int, 256> kValues = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (std::size_t index = 0; index < kAlphabet.size(); ++index)
        values[static_cast<unsigned char>(kAlphabet[index])] = static_cast<int>(index);
    return values;
}();

} // namespace

std::string encode(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const std::size_t left = text.size() - at;
        std::uint32_t group = static_cast<unsigned char>(text[at]) << 16;
        if (left > 1)
            group |= static_cast<unsigned char>(text[at + 1]) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(text[at + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        // A short last group is padded: "M" is 77, whose bits give 19 and then 16, so it becomes
        // "TQ==".
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::string decode(std::string_view text) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        // Padding stands for no bits, and anything else outside the alphabet is passed over.
        const int value = kValues[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        // Bits already written out drift off the top of the 32; just the lowest `count` bits still
        // matter.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return out;
}

std::string jsonEncode(const nlohmann::json& value) {
    return encode(value.dump());
}

// Parsing reports a broken text as discarded instead of throwing, so it and an encoded null give
// the same result.
nlohmann::json jsonDecode(std::string_view text) {
    nlohmann::json value = nlohmann::json::parse(decode(text), nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

} // namespace game::Coder
