/*
 * Loads a font when it is first asked for: the `.fnt` text is parsed, each page it names is loaded
 * from the same folder and cut into glyph frames, and the result is cached by name.
 */
#include "game/gui/Fonts.h"

#include "game/gui/AssetError.h"

#include <fmt/format.h>

namespace game {

namespace {
constexpr std::string_view fontFolder = "assets/atlas/font";
}

const LoadedFont& Fonts::get(std::string_view name) {
    if (const auto found = loaded_.find(name); found != loaded_.end())
        return *found->second;

    const std::filesystem::path folder = files_.resources() / fontFolder;
    const std::string fileName = std::string(name) + ".fnt";
    const auto contents = files_.read(folder / fileName);
    if (!contents)
        throw AssetError(fmt::format("missing font {}/{}", fontFolder, fileName));

    auto loaded =
        std::make_unique<LoadedFont>(LoadedFont{BitmapFont::read(std::string(name), *contents), {}});
    for (const auto& [number, page] : loaded->font.pages()) {
        const engine::Picture whole = textures_.load(folder / page.file);
        if (!whole.valid())
            throw AssetError(fmt::format("missing page {}/{} of font {}", fontFolder, page.file, name));
        const engine::SheetDescriptor frames{
            .name = fmt::format("{} page {}", name, number), .frames = page.frames, .frameIndex = {}};
        loaded->pages.emplace(number, engine::ImageSheet(frames, whole));
    }
    // Stored only after every page has loaded, so a throw above leaves no half-built font behind
    // and the next call starts afresh. References returned earlier stay valid as more fonts are
    // added.
    return *loaded_.emplace(std::string(name), std::move(loaded)).first->second;
}

} // namespace game
