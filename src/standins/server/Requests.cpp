#include "standins/server/Requests.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>

namespace standins::requests {

namespace {

// Far enough ahead for any clock, small enough that the transformed time cannot overflow.
constexpr std::int64_t kLatestTimestamp = 100'000'000'000;

std::string md5Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int index = 0; index < size; ++index)
        hex += fmt::format("{:02x}", digest[index]);
    return hex;
}

} // namespace

std::int64_t timestamp(const Context& context, std::string_view field) {
    return context.form.integer(field, 0, kLatestTimestamp);
}

std::string transformedTime(const SigningSettings& signing, std::int64_t timestamp) {
    return std::to_string((timestamp - signing.timeOffset) * signing.timeFactor);
}

void requireDigest(const Context& context, std::initializer_list<std::string_view> parts) {
    std::string signedText;
    for (const std::string_view part : parts)
        signedText += part;
    const std::string expected = md5Hex(signedText);
    std::string given = context.form.text("sec", 64);
    for (char& letter : given)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
        throw RequestError(403, "the digest does not match");
}

void ensurePet(Context& context, const std::string& petId) {
    context.database.execute("INSERT OR IGNORE INTO pets (id) VALUES (?)", {petId});
}

void deliver(Context& context, const std::string& recipient, const std::string& sender, std::string_view type,
             bool visible) {
    context.database.execute(
        "INSERT INTO messages (recipient, sender, type, visible, sent) VALUES (?, ?, ?, ?, ?)",
        {recipient, sender, type, visible ? 1 : 0, context.now});
}

void expireLinkRequests(Context& context) {
    const std::int64_t askedBefore = context.now - context.settings.linkTimeout.count();
    for (const sql::Row& link : context.database.query(
             "SELECT first, second, asker FROM links WHERE linked = 0 AND since <= ?", {askedBefore})) {
        const std::string asker = link["asker"].text().value_or("");
        const std::string first = link["first"].text().value_or("");
        const std::string other = asker == first ? link["second"].text().value_or("") : first;
        context.database.execute("DELETE FROM links WHERE first = ? AND second = ?", {first, link["second"]});
        context.database.execute("UPDATE pets SET rings = rings + 1 WHERE id = ?", {asker});
        context.database.execute(
            "DELETE FROM messages WHERE (recipient = ? AND sender = ? AND type = 'askLink') OR "
            "(recipient = ? AND sender = ? AND type = 'waitingLinkAnswer')",
            {other, asker, asker, other});
        deliver(context, asker, other, "timeOutLink");
    }
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char byte : text) {
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(byte) < 0x20)
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned char>(byte));
            else
                out += byte;
        }
    }
    out += '"';
}

} // namespace standins::requests
