/*
 * Turns an URL-encoded body into name and value pairs, then reads single fields out of them under
 * strict checks. parseFormBody() reports a broken escape by returning nothing, whereas RequestForm
 * throws a RequestError with status 400 through badRequest(). The typed readers build on each
 * other: id(), integer() and boolean() go through text(), which goes through optionalText(), so
 * the length and UTF-8 checks come before any parsing.
 */
#include "standins/server/RequestForm.h"

#include <charconv>
#include <set>

namespace standins {

void badRequest(const std::string& reason) {
    throw RequestError(400, reason);
}

bool isWellFormedId(std::string_view id) {
    if (id.empty() || id.size() > 64)
        return false;
    // The ranges are spelled out so that only ASCII letters and digits pass, whatever the locale.
    for (const char letter : id) {
        const bool allowed = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
                             (letter >= '0' && letter <= '9') || letter == '_' || letter == '-';
        if (!allowed)
            return false;
    }
    return true;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Decodes each character to its code point and checks the value as well as the byte pattern. For
// C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9, which is allowed. An empty text passes.
bool isUtf8(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80)
            length = 1, code = lead;
        else if ((lead & 0xE0) == 0xC0)
            length = 2, code = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, code = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, code = lead & 0x07;
        else
            return false;
        // Checked before the following bytes are read, so a character cut off at the end is
        // refused, not read past.
        if (index + length > text.size())
            return false;
        for (int next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[index + next]);
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length, its entry 0 being filler. C0 80 decodes to 0, below the
        // 0x80 that two bytes must reach, so it is refused.
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        index += length;
    }
    return true;
}

namespace {

std::optional<std::string> formDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '+') {
            decoded += ' ';
        } else if (text[index] == '%') {
            // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1
            // = 65, an "A".
            if (index + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[index + 1]), low = hexValue(text[index + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            index += 2;
        } else {
            decoded += text[index];
        }
    }
    return decoded;
}

} // namespace

// Splits before decoding, so an escaped "&" or "=" stays part of its name or value. "a=1&&b" gives
// a = "1" and b = "", the empty pair being skipped, and "a=b=c" gives a = "b=c". One broken escape
// rejects the whole body.
std::optional<engine::FormFields> parseFormBody(std::string_view body) {
    engine::FormFields fields;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        auto key = formDecode(pair.substr(0, equals));
        auto value =
            formDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!key || !value)
            return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
    }
    return fields;
}

// Only a reference to the fields is kept, so they must outlive the form. Refusing repeats here
// lets find() stop at its first match.
RequestForm::RequestForm(const engine::FormFields& fields) : fields_(fields) {
    std::set<std::string_view> names;
    for (const auto& [name, value] : fields)
        if (!names.insert(name).second)
            badRequest("a field is repeated");
}

const std::string* RequestForm::find(std::string_view name) const {
    for (const auto& [key, value] : fields_)
        if (key == name)
            return &value;
    return nullptr;
}

// A field that is absent gives nothing, while one that is present but empty gives an empty string.
// The limit counts bytes, not characters.
std::optional<std::string> RequestForm::optionalText(std::string_view name, std::size_t maxBytes) const {
    const std::string* value = find(name);
    if (!value)
        return std::nullopt;
    if (value->size() > maxBytes)
        badRequest(std::string(name) + " is too long");
    if (!isUtf8(*value))
        badRequest(std::string(name) + " is not UTF-8");
    return *value;
}

std::string RequestForm::text(std::string_view name, std::size_t maxBytes) const {
    auto value = optionalText(name, maxBytes);
    if (!value || value->empty())
        badRequest(std::string(name) + " is missing");
    return *value;
}

std::string RequestForm::id(std::string_view name) const {
    std::string value = text(name, 64);
    if (!isWellFormedId(value))
        badRequest(std::string(name) + " is not an id");
    return value;
}

std::int64_t RequestForm::integer(std::string_view name, std::int64_t low, std::int64_t high) const {
    // 24 bytes are enough for any 64-bit number, the longest taking 20 with its sign.
    const std::string value = text(name, 24);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Parsing must use up the whole text: "12x" stops at the "x" and is refused, as are a leading
    // blank or "+" and a value too big for 64 bits.
    if (error != std::errc() || end != value.data() + value.size() || number < low || number > high)
        badRequest(std::string(name) + " is not a number in range");
    return number;
}

bool RequestForm::boolean(std::string_view name) const {
    const std::string value = text(name, 5);
    if (value != "true" && value != "false")
        badRequest(std::string(name) + " is not true or false");
    return value == "true";
}

} // namespace standins
