// Reads what the asset build baked, as the game will: the fonts and the image sheets' descriptors.
#include "game/gui/AtlasDescriptor.h"
#include "game/gui/BitmapFont.h"
#include "game/gui/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

// The path is built from the running program, found through Linux's /proc, so the tests do not
// depend on the folder they are started from. canonical() throws if the program's path cannot be
// resolved.
std::filesystem::path resources() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / ".." / "share" / "zibu";
}

// Reads the bytes as they are. A file that does not open is recorded as a failure, but the
// function still returns, with an empty string, and the caller goes on to parse that.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// One name serves as the file's name and as the name the font gives in its errors.
BitmapFont bakedFont(const std::string& name) {
    return BitmapFont::read(name, slurp(resources() / "assets/atlas/font" / (name + ".fnt")));
}

TEST(GuiAssetsTest, ZibuvilleSitsOnOneLineOfSensibleWidth) {
    const BitmapFont font = bakedFont("ZibuRegular");
    const TextLayout layout = layOutText(font, "Zibuville", {.fontSize = 16, .lineHeight = 26});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].glyphs.size(), 9u);
    const engine::Box box = layout.glyphBox();
    EXPECT_GT(box.width, 40);
    EXPECT_LT(box.width, 100);
    EXPECT_NEAR(box.x, -box.width / 2, 0.01); // centred on the position
    // The height is that of the glyphs' box and not of the line, so it stays below the line height
    // of 26.
    EXPECT_GT(box.height, 8);
    EXPECT_LT(box.height, 24);
    // A page names only its picture's file, which must lie in the same folder as the .fnt file.
    for (const auto& page : font.pages())
        EXPECT_TRUE(std::filesystem::exists(resources() / "assets/atlas/font" / page.second.file));
}

TEST(GuiAssetsTest, TheBoldFaceEdgesTheRegularOneGlyphForGlyph) {
    const BitmapFont regular = bakedFont("ZibuRegular");
    const BitmapFont bold = bakedFont("ZibuBold");
    EXPECT_EQ(regular.size(), bold.size());
    EXPECT_EQ(regular.base(), bold.base());
    // Latin-1 (but the soft hyphen, which is never drawn), the euro sign and the needs' five symbols.
    std::vector<long> codePoints = {0x20AC, 0x2665, 0xF8FF, 0x2607, 0x2323, 0x2749};
    // The condition below also leaves out 0x7F to 0x9F, which are control characters and have no
    // shape.
    for (long c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || (c >= 0xA0 && c != 0xAD))
            codePoints.push_back(c);
    for (const long c : codePoints) {
        const Glyph* mine = regular.glyph(int(c));
        const Glyph* edge = bold.glyph(int(c));
        // This has to be an ASSERT, since the next line reads through both pointers.
        ASSERT_TRUE(mine && edge) << "U+" << std::hex << c;
        // The two faces are laid over each other as separate texts, so each character must advance
        // both by the same amount. A difference of one pixel would add up along the line and pull
        // the edge away from the text.
        EXPECT_EQ(mine->xadvance, edge->xadvance) << "U+" << std::hex << c;
    }
    // A space still has a glyph, whose advance was compared above, but no frame to draw.
    EXPECT_EQ(regular.glyphFrame(' '), std::nullopt);
}

TEST(GuiAssetsTest, EveryBakedSheetDescribesItsPicture) {
    // Counted because a folder without descriptors would otherwise let the loop pass without
    // checking anything.
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resources() / "assets/atlas/gui")) {
        if (entry.path().extension() != ".json")
            continue;
        ++sheets;
        const std::string name = entry.path().stem().string();
        const AtlasDescriptor atlas = AtlasDescriptor::read(name, slurp(entry.path()));
        // Frames are looked up by name, so there must be as many names as frames.
        EXPECT_EQ(atlas.getSheet().frames.size(), atlas.getSheet().frameIndex.size()) << name;
        EXPECT_TRUE(std::filesystem::exists(resources() / AtlasDescriptor::picturePath(name))) << name;
    }
    EXPECT_GT(sheets, 0);
    const AtlasDescriptor global = AtlasDescriptor::read(
        "globalatlas", slurp(resources() / AtlasDescriptor::descriptorPath("globalatlas")));
    for (const char* frame :
         {"button_green", "button_red", "button_blue", "popup_top", "popup_mid", "transition"})
        EXPECT_TRUE(global.getFrameIndex(frame)) << frame;
}

} // namespace
} // namespace game
