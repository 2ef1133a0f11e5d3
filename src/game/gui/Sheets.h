// The interface's pictures: the image sheets, each loaded once for the run, and the loose pictures under
// "assets/graphics/". Whatever a screen asks for and the resources lack stops the run with an AssetError
// that names it, so that a test meeting a missing picture or frame fails.
#pragma once

#include "engine/device/Files.h"
#include "engine/device/Renderer.h"
#include "engine/display/ImageSheet.h"
#include "game/gui/AtlasDescriptor.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Sheets {
public:
    Sheets(const engine::Files& files, engine::Textures& textures) : files_(files), textures_(textures) {}
    Sheets(const Sheets&) = delete;
    Sheets& operator=(const Sheets&) = delete;

    /// Starts reading these sheets and loose pictures beside the run, for the screens that will want them
    /// soon.
    void prefetch(const std::vector<std::string_view>& names,
                  const std::vector<std::filesystem::path>& pictures = {});
    /// The sheet of that name, such as "globalatlas", read at its first use.
    const engine::ImageSheet& sheet(std::string_view name);
    const AtlasDescriptor& descriptor(std::string_view name);
    /// A frame by name: `sheets.frame("globalatlas", "button_green")`.
    engine::Picture frame(std::string_view sheetName, std::string_view frameName);

    /// A loose picture by its path in the resources, such as "assets/graphics/shop/pizza.png".
    engine::Picture picture(const std::filesystem::path& file);

private:
    struct Loaded {
        AtlasDescriptor descriptor;
        engine::ImageSheet sheet;
    };
    const Loaded& load(std::string_view name);

    const engine::Files& files_;
    engine::Textures& textures_;
    std::map<std::string, Loaded, std::less<>> loaded_;
};

} // namespace game
