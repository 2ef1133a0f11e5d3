/*
 * Reads a bitmap font from text, one tagged line at a time, into tables of glyphs, frames,
 * characters and kernings. A line is first split into a tag and its pairs; a short-lived reader
 * then converts the values and reports a bad one with the font's name and line number. Pages and
 * glyphs may come in either order, so the page check waits until the whole text is read. The
 * finished font answers lookups by glyph id or by UTF-8 character.
 */
#include "game/gui/BitmapFont.h"

#include "game/gui/AssetError.h"

#include <fmt/format.h>

#include <charconv>

namespace game {

namespace {

using Pairs = std::map<std::string, std::string, std::less<>>;

// The carriage return counts as blank, so text with Windows line ends reads the same.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool isKeyLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Moves `at` past the word. The result is empty, with `at` unmoved, when no key letter stands
// there; digits are not key letters.
std::string_view takeWord(std::string_view line, std::size_t& at) {
    const std::size_t start = at;
    while (at < line.size() && isKeyLetter(line[at]))
        ++at;
    return line.substr(start, at - start);
}

/// A line is a tag, then key=value pairs up to the first piece that is not one. A value is a quoted text
/// or a run of non-blank characters.
std::string_view readLine(std::string_view line, Pairs& pairs) {
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const std::string_view tag = takeWord(line, at);
    // For `char id=65 x=2` the tag is `char` and the pairs are id=65 and x=2. Each pass that goes
    // on consumes at least the equals sign, so the loop ends.
    while (true) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::string_view key = takeWord(line, at);
        if (key.empty() || at >= line.size() || line[at] != '=')
            break;
        ++at;
        std::string_view value;
        // A quoted value may hold blanks. Without a closing quote the text is taken as a plain
        // run, opening quote included.
        if (const auto close = line.find('"', at + 1);
            at < line.size() && line[at] == '"' && close != line.npos) {
            value = line.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const std::size_t start = at;
            while (at < line.size() && !isBlank(line[at]))
                ++at;
            value = line.substr(start, at - start);
        }
        // A key repeated on one line keeps its last value.
        pairs.insert_or_assign(std::string(key), std::string(value));
    }
    return tag;
}

// Converts one line's pairs. It holds references to the font name and the pairs, so it must not
// outlive either.
class Reader {
public:
    Reader(const std::string& font, int line, const Pairs& pairs) : font_(font), line_(line), pairs_(pairs) {}

    std::optional<double> optional(std::string_view key) const {
        const auto found = pairs_.find(key);
        if (found == pairs_.end())
            return std::nullopt;
        const std::string& text = found->second;
        double value = 0;
        // The whole text must be a number: `12` passes, `12px` and an empty value throw.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            fail(fmt::format("{}={} is not a number", key, text));
        return value;
    }
    double required(std::string_view key) const {
        const auto value = optional(key);
        if (!value)
            fail(fmt::format("it has no {}", key));
        return *value;
    }
    // A missing key gives 0, but a malformed value still throws.
    float number(std::string_view key) const { return float(optional(key).value_or(0)); }
    const std::string& text(std::string_view key) const {
        const auto found = pairs_.find(key);
        if (found == pairs_.end())
            fail(fmt::format("it has no {}", key));
        return found->second;
    }
    [[noreturn]] void fail(std::string_view what) const {
        throw AssetError(fmt::format("font {}, line {}: {}", font_, line_, what));
    }

private:
    const std::string& font_;
    int line_;
    const Pairs& pairs_;
};

} // namespace

// Encodes a code point as one to four bytes: 233 becomes C3 A9 and 8364 becomes E2 82 AC. The
// upper limit is the largest value that fits the 21 payload bits of four bytes; beyond it, or
// below zero, there is no text.
std::optional<std::string> utf8Text(long c) {
    auto byte = [](long bits) { return char(static_cast<unsigned char>(bits)); };
    if (c < 0 || c > 2097151)
        return std::nullopt;
    if (c < 128)
        return std::string(1, byte(c));
    if (c <= 2047)
        return std::string{byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
    if (c <= 65535)
        return std::string{byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
    return std::string{byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)),
                       byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
}

BitmapFont BitmapFont::read(std::string name, std::string_view contents) {
    BitmapFont font;
    font.name_ = std::move(name);
    int lineNumber = 0;
    while (!contents.empty()) {
        // Without a final newline the rest of the text is the last line; clamping keeps both cuts
        // inside the text. Empty lines are counted too, which keeps the reported numbers right.
        const std::size_t end = std::min(contents.find('\n'), contents.size());
        const std::string_view line = contents.substr(0, end);
        contents.remove_prefix(std::min(end + 1, contents.size()));
        ++lineNumber;

        Pairs pairs;
        const std::string_view tag = readLine(line, pairs);
        const Reader reader(font.name_, lineNumber, pairs);
        // Both tags share one table, and a key given again replaces the earlier value.
        if (tag == "info" || tag == "common") {
            for (auto& [key, value] : pairs)
                font.info_.insert_or_assign(key, value);
        } else if (tag == "page") {
            // A glyph may already have created this page, in which case only the file name is
            // filled in.
            font.pages_[int(reader.required("id"))].file = reader.text("file");
        } else if (tag == "char") {
            Glyph glyph{.id = int(reader.required("id")),
                        .x = reader.number("x"),
                        .y = reader.number("y"),
                        .width = reader.number("width"),
                        .height = reader.number("height"),
                        .xoffset = reader.number("xoffset"),
                        .yoffset = reader.number("yoffset"),
                        .xadvance = reader.number("xadvance"),
                        .page = int(reader.number("page"))};
            // An id with no UTF-8 form, such as -1, can still be found by number, though not by
            // character.
            if (auto text = utf8Text(glyph.id))
                font.characters_.insert_or_assign(std::move(*text), glyph.id);
            // A glyph without area, such as a space, gets no frame but is still stored below with
            // its advance.
            if (glyph.width > 0 && glyph.height > 0) {
                auto& frames = font.pages_[glyph.page].frames;
                frames.push_back({int(glyph.x), int(glyph.y), int(glyph.width), int(glyph.height)});
                // The list's size after the push is the frame's number, counted from 1 within its
                // page: the third visible glyph on page 0 gets page 0, number 3.
                font.frames_.insert_or_assign(glyph.id, GlyphFrame{glyph.page, int(frames.size())});
            }
            font.glyphs_.insert_or_assign(glyph.id, glyph);
        } else if (tag == "kerning") {
            font.kernings_.insert_or_assign({int(reader.required("first")), int(reader.required("second"))},
                                            float(reader.required("amount")));
        }
    }

    // Reads a leading number and ignores what follows it, so unlike the line reader it takes
    // `12px` as 12. A missing key or a text with no number throws.
    auto measure = [&font](std::string_view key) {
        const auto found = font.info_.find(key);
        float value = 0;
        if (found == font.info_.end() ||
            std::from_chars(found->second.data(), found->second.data() + found->second.size(), value).ec !=
                std::errc())
            throw AssetError(fmt::format("font {} gives no {}", font.name_, key));
        return value;
    };
    font.size_ = measure("size");
    font.base_ = measure("base");
    if (font.size_ <= 0)
        throw AssetError(fmt::format("font {} has a size of {}", font.name_, font.size_));
    // A page that only glyphs mentioned has no file name yet, and this is where it is caught.
    for (const auto& [number, page] : font.pages_)
        if (page.file.empty())
            throw AssetError(
                fmt::format("font {}: glyphs lie on page {}, which it does not list", font.name_, number));
    return font;
}

// The pointer leads into the font's own table, so it is valid only while the font lives; an
// unknown id gives null.
const Glyph* BitmapFont::glyph(int id) const {
    const auto found = glyphs_.find(id);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Empty both for an unknown id and for a glyph without area, so an empty answer does not mean that
// the glyph is missing.
std::optional<GlyphFrame> BitmapFont::glyphFrame(int id) const {
    const auto found = frames_.find(id);
    if (found == frames_.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> BitmapFont::idOf(std::string_view character) const {
    const auto found = characters_.find(character);
    if (found == characters_.end())
        return std::nullopt;
    return found->second;
}

// The order of the pair matters: an amount stored for (65, 86) is not found as (86, 65). A pair
// that is not listed adds 0.
float BitmapFont::kerning(int first, int second) const {
    const auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0 : found->second;
}

} // namespace game
