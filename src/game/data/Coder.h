// A small codec the game carries for its data: standard Base64 (the alphabet with "+" and "/", padded
// with "="), and JSON wrapped in Base64.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game::Coder {

std::string encode(std::string_view text);
/// Passes over "=" and every character outside the alphabet, and drops an incomplete last group of bits.
std::string decode(std::string_view text);
std::string jsonEncode(const nlohmann::json& value);
/// Nothing (a JSON null) for a text that does not decode.
nlohmann::json jsonDecode(std::string_view text);

} // namespace game::Coder
