/*
 * Builds a web form's body by escaping each name and value byte by byte, then joining them with
 * "=" and "&".
 */
#include "engine/device/Http.h"

namespace engine {

std::string formEscape(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative, and its shifted value would then index before kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            // UTF-8 "é" is the bytes C3 A9 and becomes "%C3%A9".
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        }
    }
    return escaped;
}

std::string formBody(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty field adds "=", so only the first goes without "&".
        if (!body.empty())
            body += '&';
        body += formEscape(name) + '=' + formEscape(value);
    }
    return body;
}

} // namespace engine
