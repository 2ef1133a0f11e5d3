/*
 * Holds the steps that the request handlers share, from checking a signed request to writing its
 * reply. In sendMessage they run in a fixed order: the digest is checked before anything is
 * written, then both pets are made known and old link requests expired. ensurePet and
 * expireLinkRequests look at context.reading and throw WriteNeeded rather than write on a reader;
 * deliver makes no such check and writes at once. JSON leaves through appendJsonString for lists
 * written by hand and replyText for whole documents.
 */
#include "standins/server/Requests.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cstring>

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

/// Whether every byte is below 0x80, looked at eight at a time: most of what a reply carries is.
bool isAscii(std::string_view text) {
    std::uint64_t seen = 0;
    std::size_t index = 0;
    for (; index + 8 <= text.size(); index += 8) {
        std::uint64_t word = 0;
        // memcpy reads the eight bytes at any alignment. The order they land in does not matter,
        // since the mask tests the top bit of each one.
        std::memcpy(&word, text.data() + index, 8);
        seen |= word;
    }
    for (; index < text.size(); ++index)
        seen |= static_cast<unsigned char>(text[index]);
    return (seen & 0x8080808080808080u) == 0;
}

/// The text with every byte that starts no UTF-8 character replaced by U+FFFD.
std::string withoutBadBytes(std::string_view text) {
    std::string valid;
    valid.reserve(text.size() + 8);
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The length is only a guess from the lead byte, which isUtf8 must confirm. On failure
        // just one byte is given up, so in C3 41 the C3 becomes U+FFFD and the 41 survives as "A".
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (index + length <= text.size() && isUtf8(text.substr(index, length))) {
            valid.append(text.substr(index, length));
            index += length;
        } else {
            valid += "\xEF\xBF\xBD";
            ++index;
        }
    }
    return valid;
}

} // namespace

std::int64_t timestamp(const Context& context, std::string_view field) {
    return context.form.integer(field, 0, kLatestTimestamp);
}

std::string transformedTime(const SigningSettings& signing, std::int64_t timestamp) {
    return std::to_string((timestamp - signing.timeOffset) * signing.timeFactor);
}

// The parts are joined with no separator, so their order and exact text must match what the sender
// hashed; sendMessage therefore passes the timestamp as it was received besides its transformed
// form.
void requireDigest(const Context& context, std::initializer_list<std::string_view> parts) {
    std::string signedText;
    for (const std::string_view part : parts)
        signedText += part;
    const std::string expected = md5Hex(signedText);
    std::string given = context.form.text("sec", 64);
    for (char& letter : given)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // The sizes are compared first because CRYPTO_memcmp reads expected.size() bytes from both.
    // Its running time does not depend on where the digests differ.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
        throw RequestError(403, "the digest does not match");
}

void ensurePet(Context& context, const std::string& petId) {
    if (!context.reading)
        context.database.execute("INSERT OR IGNORE INTO pets (id) VALUES (?)", {petId});
    else if (!context.database.queryFirst("SELECT 1 FROM pets WHERE id = ?", {petId}))
        throw WriteNeeded();
}

void deliver(Context& context, const std::string& recipient, const std::string& sender, std::string_view type,
             bool visible) {
    context.database.execute(
        "INSERT INTO messages (recipient, sender, type, visible, sent) VALUES (?, ?, ?, ?, ?)",
        {recipient, sender, type, visible ? 1 : 0, context.now});
}

void expireLinkRequests(Context& context) {
    // With a timeout of 259200 seconds and now at 1000000, requests from 740800 or earlier expire,
    // the limit itself included.
    const std::int64_t askedBefore = context.now - context.settings.linkTimeout.count();
    if (context.reading) {
        // The sweep covers the links of every pet, so one expired request anywhere sends a
        // reader's request to the writer.
        if (context.database.queryFirst("SELECT 1 FROM links WHERE linked = 0 AND since <= ? LIMIT 1",
                                        {askedBefore}))
            throw WriteNeeded();
        return;
    }
    for (const sql::Row& link : context.database.query(
             "SELECT first, second, asker FROM links WHERE linked = 0 AND since <= ?", {askedBefore})) {
        const std::string asker = link["asker"].text().value_or("");
        const std::string first = link["first"].text().value_or("");
        // The row holds the pair in id order, so the asker can be on either side: for first "a",
        // second "b" and asker "b", the pet that was asked is "a".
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
    if (!isAscii(text) && !isUtf8(text)) {
        // This recurses once at most, since the repaired text is valid UTF-8.
        appendJsonString(out, withoutBadBytes(text));
        return;
    }
    out += '"';
    // Runs of plain bytes go in whole: a friends reply is a thousand profiles of such text.
    std::size_t plain = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char byte = text[index];
        const bool escaped = byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < 0x20;
        if (!escaped)
            continue;
        // For a"b the run a is appended, plain moves past the quote to 2, and b follows after the
        // loop.
        out.append(text.substr(plain, index - plain));
        plain = index + 1;
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned char>(byte));
        }
    }
    out.append(text.substr(plain));
    out += '"';
}

std::string replyText(const nlohmann::json& reply) {
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string refusalBody(const std::string& reason) {
    return replyText(nlohmann::json{{"isError", true}, {"error", reason}});
}

} // namespace standins::requests
