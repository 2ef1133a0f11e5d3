// The interface's pictures: the image sheets, each loaded at its first use, and the loose pictures under
// "assets/graphics/". A screen that draws with big pictures of its own (the home's rooms, a minigame's
// sheet) keeps them while it is shown; once the game moves to a screen that does not keep them too, their
// textures go, and they are read again when asked for. Whatever a screen asks for and the resources lack
// stops the run with an AssetError that names it, so that a test meeting a missing picture or frame fails.
#pragma once

#include "engine/device/Files.h"
#include "engine/device/Renderer.h"
#include "engine/display/ImageSheet.h"
#include "game/gui/AtlasDescriptor.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The sheets and loose pictures that a screen draws with and no other screen needs to keep loaded.
struct SheetSet {
    std::vector<std::string> sheets;
    std::vector<std::filesystem::path> pictures;
};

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

    /// The screen about to be built keeps its set while it is shown; what the screens before it kept and no
    /// screen keeps now goes at once, before the screen reads its own.
    void keep(std::string_view screen, SheetSet set);
    /// The screen is gone; what it kept goes at the next screen's `keep`, unless that screen keeps it too.
    void drop(std::string_view screen);
    void prefetch(const SheetSet& set);
    /// Starts reading again what the screen kept and has lost, while the curtain before it closes.
    void prefetchKept(std::string_view screen);
    /// The screen `leaving` is no longer drawn and `coming` is next: `coming` keeps `set`, or what it kept
    /// on its last visit, and what only `leaving` kept goes now, before `coming` is built.
    void handOver(std::string_view leaving, std::string_view coming, std::optional<SheetSet> set = {});
    /// Makes a texture of the next sheet the screen keeps that has none (lost, or never read), or of the next
    /// loose picture it lost; false once there is none left. Called once a frame, it spreads a screen's
    /// pictures over the frames before the one that builds it.
    bool readNext(std::string_view screen);

private:
    struct Loaded {
        AtlasDescriptor descriptor;
        engine::ImageSheet sheet;
        /// False once its texture has gone; its frames, held or not, show again when it is read again.
        bool resident = true;
    };
    struct Keeper {
        SheetSet set;
        bool shown = false;
    };
    const Loaded& load(std::string_view name);
    bool keepsSheet(std::string_view name) const;
    bool keepsPicture(const std::filesystem::path& file) const;
    /// Lets go of the textures of the set that no shown screen keeps.
    void letGo(const SheetSet& set);

    const engine::Files& files_;
    engine::Textures& textures_;
    std::map<std::string, Loaded, std::less<>> loaded_;
    std::map<std::string, Keeper, std::less<>> keepers_;
    /// The loose pictures whose textures went, until they are read again.
    std::set<std::filesystem::path> lostPictures_;
};

} // namespace game
