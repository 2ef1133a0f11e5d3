/*
 * Decodes a request body that arrives in pieces, plain or compressed, and caps its decoded size.
 * codingNamed() picks the coding, feed() takes the pieces in order and appends to decoded_, and
 * finish() tells whether a compressed stream reached its end. The zlib state lives in inflater_
 * between calls; a null inflater_ means the body is plain.
 */
#include "standins/server/BodyDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace standins {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Only text is lowered, so word must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool sameWord(std::string_view text, std::string_view word) {
    return std::ranges::equal(text, word, [](char left, char right) {
        return std::tolower(static_cast<unsigned char>(left)) == right;
    });
}

} // namespace

struct BodyDecoder::Inflater {
    // Zeroed, so zlib finds null allocator hooks and uses its own.
    z_stream stream{};
    bool ended = false;

    Inflater() {
        // Looks at the first bytes to tell a gzip body from a zlib one: senders of "deflate" use both.
        inflateInit2(&stream, MAX_WBITS + 32);
    }
    ~Inflater() { inflateEnd(&stream); }
};

// An absent coding counts as identity. The header is matched as a whole, so a list such as "gzip,
// br" gives nullopt.
std::optional<BodyDecoder::Coding> BodyDecoder::codingNamed(std::string_view header) {
    header = trimmed(header);
    if (header.empty() || sameWord(header, "identity"))
        return Coding::Identity;
    if (sameWord(header, "gzip") || sameWord(header, "x-gzip"))
        return Coding::Gzip;
    if (sameWord(header, "deflate"))
        return Coding::Deflate;
    return std::nullopt;
}

BodyDecoder::BodyDecoder(Coding coding, std::size_t limit)
    : limit_(limit), inflater_(coding == Coding::Identity ? nullptr : std::make_unique<Inflater>()) {}

// Defined here, where Inflater is complete, as unique_ptr needs in order to delete it.
BodyDecoder::~BodyDecoder() = default;

BodyDecoder::Outcome BodyDecoder::feed(std::string_view piece) {
    if (!inflater_) {
        // decoded_ never outgrows limit_, so the subtraction cannot wrap, whereas adding sizes
        // might. With a limit of 100 and 90 held, 11 more bytes are refused whole.
        if (piece.size() > limit_ - decoded_.size())
            return Outcome::TooLarge;
        decoded_.append(piece);
        return Outcome::Fine;
    }
    // Without this, an empty piece after the stream's end would enter the loop and be called
    // broken.
    if (piece.empty())
        return Outcome::Fine;
    z_stream& stream = inflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream.avail_in = static_cast<uInt>(piece.size());
    std::array<char, 16 * 1024> out{};
    // Until the piece is used up and zlib holds back no output for want of room.
    do {
        // Bytes after the end of the stream are an error, whether in the same piece or a later
        // one.
        if (inflater_->ended)
            return Outcome::Broken;
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        // No progress with no input left is no fault: the rest of the body is still to come.
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
        if (result != Z_OK && result != Z_STREAM_END)
            return Outcome::Broken;
        inflater_->ended = result == Z_STREAM_END;
        const std::size_t made = out.size() - stream.avail_out;
        // Checked for each output block, so a small body that expands enormously is stopped with
        // at most 16 KiB inflated beyond the limit.
        if (made > limit_ - decoded_.size())
            return Outcome::TooLarge;
        decoded_.append(out.data(), made);
    } while (stream.avail_in > 0 || (stream.avail_out == 0 && !inflater_->ended));
    return Outcome::Fine;
}

BodyDecoder::Outcome BodyDecoder::finish() {
    // A stream cut short is broken, but a compressed body with no bytes at all passes as empty.
    if (inflater_ && !inflater_->ended && !(decoded_.empty() && inflater_->stream.total_in == 0))
        return Outcome::Broken;
    return Outcome::Fine;
}

} // namespace standins
