// The game's folders on a desktop: documents under the player's data folder, the baked assets beside the
// program, scratch space inside the documents folder and photos in the player's pictures folder.
#pragma once

#include "engine/device/Files.h"

#include <filesystem>
#include <optional>

namespace desktop {

struct Folders {
    std::filesystem::path documents;
    std::filesystem::path resources;
    std::filesystem::path temporary;
    std::filesystem::path pictures;
};

class DesktopFiles : public engine::Files {
public:
    /// The documents folder must exist already; the scratch folder is made when missing.
    explicit DesktopFiles(Folders folders);

    std::filesystem::path documents() const override { return folders_.documents; }
    std::filesystem::path resources() const override { return folders_.resources; }
    std::filesystem::path temporary() const override { return folders_.temporary; }
    std::filesystem::path pictures() const override { return folders_.pictures; }

private:
    Folders folders_;
};

/// The folders for a run, with `dataDir` as the documents folder when given. Throws std::runtime_error
/// with one line when the assets cannot be found.
Folders desktopFolders(const std::optional<std::filesystem::path>& dataDir);

/// $XDG_DATA_HOME/zibuville, or ~/.local/share/zibuville.
std::filesystem::path defaultDataFolder();
/// The baked assets, at ../share/zibu from the folder of the running program, wherever it was started.
std::optional<std::filesystem::path> findAssets();
/// The player's pictures folder as the desktop names it, with a folder of the game's own in it.
std::filesystem::path picturesFolder();

} // namespace desktop
