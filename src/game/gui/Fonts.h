// The bitmap fonts of the run, each read once at its first use with one image sheet per glyph page, and
// kept until the run ends. A font the resources lack, or one of its pages, stops the run with an AssetError.
#pragma once

#include "engine/device/Files.h"
#include "engine/device/Renderer.h"
#include "engine/display/ImageSheet.h"
#include "game/gui/BitmapFont.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// The two faces the game's texts are drawn in. The bold one is the regular one stroked wider, with the
/// same advances, so that it can lie under it as its edge.
inline constexpr std::string_view regularFont = "ZibuRegular";
inline constexpr std::string_view boldFont = "ZibuBold";

/// A font with its glyph pages ready to draw from.
struct LoadedFont {
    BitmapFont font;
    std::map<int, engine::ImageSheet> pages;

    engine::Picture glyph(GlyphFrame frame) const { return pages.at(frame.page).frame(frame.frame); }
};

class Fonts {
public:
    Fonts(const engine::Files& files, engine::Textures& textures) : files_(files), textures_(textures) {}
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The font of that name, such as "ZibuRegular", read from "assets/atlas/font/" at its first use.
    const LoadedFont& get(std::string_view name);

private:
    const engine::Files& files_;
    engine::Textures& textures_;
    std::map<std::string, std::unique_ptr<LoadedFont>, std::less<>> loaded_;
};

} // namespace game
