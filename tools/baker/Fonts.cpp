#include "baker/Fonts.h"

#include "baker/Packer.h"
#include "baker/Svg.h"

#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

namespace baker {
namespace {

/// All measures are in font pixels.
struct Font {
    const char* name;
    const char* typeface;
    int size;
    int em; ///< Less than `size` makes all text smaller than it asks to be.
    int base;
    int lineHeight;
    int edge = 0; ///< How far the glyphs are widened all round. Their advances stay.
};

// With `base` equal to `size`, a bitmap text's baseline lies half its size below its position, which centres
// the buttons' labels. The bold edge is 1.5 points at size 20: the step by which labels shift that layer.
constexpr std::array kFonts{
    Font{"ZibuRegular", "Quicksand-Bold.ttf", 56, 48, 56, 70},
    Font{"ZibuBold", "Quicksand-Bold.ttf", 56, 48, 56, 70, 4},
    Font{"System", "Quicksand-Medium.ttf", 40, 40, 40, 50},
    Font{"SystemBold", "Quicksand-Bold.ttf", 40, 40, 40, 50},
};

struct Symbol {
    char32_t character;
    const char* file;
};

constexpr std::array kSymbols{
    Symbol{U'♥', "health.svg"},    Symbol{U'\uF8FF', "food.svg"}, Symbol{U'☇', "energy.svg"},
    Symbol{U'⌣', "happiness.svg"}, Symbol{U'❉', "social.svg"},
};

// Symbols are drawn on a grid of 20 to the em, with the baseline 17 down.
constexpr double kSymbolEm = 20;
constexpr double kSymbolBaseline = 17;

/// The characters that come from the typeface: Latin-1 but for the soft hyphen, and a few more.
const std::u32string& letters() {
    static const std::u32string all = [] {
        std::u32string characters;
        for (char32_t character = U' '; character <= U'ÿ'; ++character) {
            if (character <= U'~' || (character >= U'\u00A0' && character != U'\u00AD'))
                characters += character;
        }
        return characters + U"–—‘’“”•…€";
    }();
    return all;
}

struct Glyph {
    char32_t character;
    Image image;
    int left; ///< From the pen to the picture's left edge.
    int top;  ///< From the baseline up to the picture's top edge.
    int advance;
};

class Typeface {
public:
    Typeface(fs::path file, int em) : file_(std::move(file)) {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        library_.reset(library);
        if (FT_New_Face(library, file_.c_str(), 0, &face_) != 0 || FT_Set_Pixel_Sizes(face_, 0, em) != 0)
            throw FileError(file_, "is not a scalable typeface");
    }

    Glyph draw(char32_t character) {
        const auto index = FT_Get_Char_Index(face_, character);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
            throw FileError(file_, fmt::format("has no glyph U+{:04X}", std::uint32_t{character}));

        const auto& slot = *face_->glyph;
        Image image(static_cast<int>(slot.bitmap.width), static_cast<int>(slot.bitmap.rows));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setWhite(x, y, static_cast<float>(slot.bitmap.buffer[y * slot.bitmap.pitch + x]) / 255);
        }
        const auto advance = static_cast<int>((slot.advance.x + 32) / 64);
        return {character, std::move(image), slot.bitmap_left, slot.bitmap_top, advance};
    }

private:
    fs::path file_;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_{nullptr, FT_Done_FreeType};
    FT_Face face_ = nullptr; ///< Goes with the library.
};

Glyph drawSymbol(const Symbol& symbol, const fs::path& art, int em) {
    const double scale = em / kSymbolEm;
    auto image = renderSvg(art / "font" / symbol.file, art / "shared.svg", scale);
    const int advance = image.width();
    return {symbol.character, std::move(image), 0, static_cast<int>(std::lround(kSymbolBaseline * scale)),
            advance};
}

/// How much of a pixel the shape covers once it has grown by `edge` in every direction.
float grownCoverage(const Image& shape, int x, int y, int edge) {
    float coverage = 0;
    for (int dy = -edge; dy <= edge; ++dy) {
        for (int dx = -edge; dx <= edge; ++dx) {
            if (const float alpha = shape.alphaAt(x + dx, y + dy); alpha > 0)
                coverage = std::max(coverage, alpha + static_cast<float>(edge - std::hypot(dx, dy)));
        }
    }
    return coverage;
}

/// Widens the glyph and leaves a clear pixel around it, which keeps its outline smooth when it is scaled.
Image widened(const Image& shape, int edge) {
    if (shape.width() == 0)
        return {0, 0};
    const int margin = edge + 1;
    Image image(shape.width() + 2 * margin, shape.height() + 2 * margin);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setWhite(x, y, grownCoverage(shape, x - margin, y - margin, edge));
    }
    return image;
}

std::string describe(const Font& font, const std::vector<Glyph>& glyphs, const Sheet& page) {
    auto text = fmt::format("info face=\"{0}\" size={1} unicode=1\n"
                            "common lineHeight={2} base={3} scaleW={4} scaleH={5} pages=1\n"
                            "page id=0 file=\"{0}.png\"\n"
                            "chars count={6}\n",
                            font.name, font.size, font.lineHeight, font.base, page.image.width(),
                            page.image.height(), glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto& glyph = glyphs[i];
        const auto& frame = page.frames[i];
        const int margin = (frame.width - glyph.image.width()) / 2;
        text +=
            fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0\n",
                        std::uint32_t{glyph.character}, frame.x, frame.y, frame.width, frame.height,
                        glyph.left - margin, font.base - glyph.top - margin, glyph.advance);
    }
    return text;
}

std::vector<Glyph> drawGlyphs(const Font& font, const Folders& folders) {
    Typeface typeface(folders.typefaces / font.typeface, font.em);
    std::vector<Glyph> glyphs;
    for (const char32_t letter : letters())
        glyphs.push_back(typeface.draw(letter));
    for (const auto& symbol : kSymbols)
        glyphs.push_back(drawSymbol(symbol, folders.content / "art", font.em));
    return glyphs;
}

Job fontJob(const Font& font, const Folders& folders) {
    const auto fnt = (folders.out / "assets/atlas/font" / font.name).concat(".fnt");
    const auto png = fs::path(fnt).replace_extension(".png");
    std::vector inputs{folders.typefaces / font.typeface, folders.content / "art/shared.svg"};
    for (const auto& symbol : kSymbols)
        inputs.push_back(folders.content / "art/font" / symbol.file);

    return {inputs, {fnt, png}, [=] {
                const auto glyphs = drawGlyphs(font, folders);
                std::vector<Image> pictures;
                pictures.reserve(glyphs.size());
                for (const auto& glyph : glyphs)
                    pictures.push_back(widened(glyph.image, font.edge));
                const auto page = pack(pictures, fnt);
                page.image.savePng(png);
                writeFile(fnt, describe(font, glyphs, page));
            }};
}

} // namespace

bool fontsHave(char32_t character) {
    return letters().find(character) != std::u32string::npos ||
           std::ranges::count(kSymbols, character, &Symbol::character) > 0;
}

std::vector<Job> fontJobs(const Folders& folders) {
    std::vector<Job> jobs;
    jobs.reserve(kFonts.size());
    for (const auto& font : kFonts)
        jobs.push_back(fontJob(font, folders));
    return jobs;
}

} // namespace baker
