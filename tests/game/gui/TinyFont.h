// A small font written out here, so that layouts can be checked to the point: every glyph is 10 pixels wide
// and advances 10, the blank advances 5, and "A" then "V" kerns by -3.
#pragma once

#include "game/gui/BitmapFont.h"

namespace game::testing {

inline constexpr std::string_view tinyFontFile =
    "info face=\"Tiny Test\" size=20 bold=0 base=3 padding=0,0,0,0\n"
    "common lineHeight=99 base=16 scaleW=64 scaleH=64 pages=2\n"
    "page id=0 file=\"tiny_0.png\"\n"
    "page id=1 file=\"tiny 1.png\"\r\n"
    "chars count=6\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=16 xadvance=5 page=0\n"
    "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=10 page=0\n"
    "  char  id=86 x=10 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=10 page=0 -- x=50\n"
    "char id=233 x=0 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=10 page=1\n"
    "char id=9829 x=20 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=10 page=0\n"
    "char id=128578 x=30 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=10 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-3\n";

inline const BitmapFont& tinyFont() {
    static const BitmapFont font = BitmapFont::read("Tiny", tinyFontFile);
    return font;
}

} // namespace game::testing
