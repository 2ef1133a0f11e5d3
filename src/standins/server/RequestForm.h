// The fields of one request to the game server, read with the checks every handler needs: a field that
// is missing, repeated, too long, not UTF-8 or not a number in range makes the request fail as a whole.
#pragma once

#include "engine/device/Http.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace standins {

/// Why a request was refused: the HTTP status and a short reason that names no field value.
class RequestError : public std::runtime_error {
public:
    RequestError(int status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

/// Refuses a request that is malformed.
[[noreturn]] void badRequest(const std::string& reason);

/// Pet and social-network ids: 1 to 64 letters, digits, "_" or "-".
bool isWellFormedId(std::string_view id);
bool isUtf8(std::string_view text);
/// The value of one hexadecimal digit, either case; -1 for any other character.
int hexValue(char digit);

/// Splits an URL-encoded form body into its fields, in order ("+" is a blank, "%XX" a byte).
std::optional<engine::FormFields> parseFormBody(std::string_view body);

class RequestForm {
public:
    /// Refuses a form that names a field twice.
    explicit RequestForm(const engine::FormFields& fields);

    /// A field that must be there and not be empty.
    std::string text(std::string_view name, std::size_t maxBytes) const;
    std::optional<std::string> optionalText(std::string_view name, std::size_t maxBytes) const;
    /// A well-formed id.
    std::string id(std::string_view name) const;
    /// A whole number written in decimal, from `low` to `high`.
    std::int64_t integer(std::string_view name, std::int64_t low, std::int64_t high) const;
    /// "true" or "false".
    bool boolean(std::string_view name) const;

private:
    const std::string* find(std::string_view name) const;

    const engine::FormFields& fields_;
};

} // namespace standins
