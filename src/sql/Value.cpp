/*
 * Converts a stored SQLite value to the type a caller asks for, or to an empty optional when it
 * has no such reading. integer() tries exact readings first and falls back on real(), so both
 * treat fractions and non-finite numbers alike.
 */
#include "sql/Value.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace sql {
namespace {

// The whole text must be used up: "12" parses, while "12x", " 12" and "" do not.
template <class Number>
std::optional<Number> parseWhole(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

// The largest int64, 2^63 - 1, becomes 2^63 as a double, and casting that back is undefined, hence
// >=. NaN would slip past both tests; real() keeps it out.
std::int64_t saturate(double number) {
    using Limits = std::numeric_limits<std::int64_t>;
    if (number >= static_cast<double>(Limits::max()))
        return Limits::max();
    return number <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<std::int64_t>(number);
}

} // namespace

std::optional<std::int64_t> Value::integer() const {
    if (const auto* number = std::get_if<std::int64_t>(&storage_))
        return *number;
    if (const auto* digits = std::get_if<std::string>(&storage_))
        if (const auto number = parseWhole<std::int64_t>(*digits))
            return number;
    // Text such as "12.7" fails the whole-number parse and gives 12 here; a text of twenty nines
    // overflows it and saturates.
    const auto number = real();
    return number ? std::optional(saturate(*number)) : std::nullopt;
}

std::optional<double> Value::real() const {
    std::optional<double> number;
    if (const auto* whole = std::get_if<std::int64_t>(&storage_))
        number = static_cast<double>(*whole);
    else if (const auto* fractional = std::get_if<double>(&storage_))
        number = *fractional;
    else if (const auto* digits = std::get_if<std::string>(&storage_))
        number = parseWhole<double>(*digits);
    // std::from_chars also reads "inf" and "nan", so texts need this check too.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<std::string> Value::text() const {
    if (const auto* text = std::get_if<std::string>(&storage_))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&storage_))
        return std::to_string(*whole);
    if (const auto* fractional = std::get_if<double>(&storage_))
        return fmt::format("{}", *fractional);
    return std::nullopt;
}

} // namespace sql
