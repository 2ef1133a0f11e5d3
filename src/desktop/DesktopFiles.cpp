/*
 * Works out where the game keeps its documents, assets, scratch files and photos, from the
 * environment, the account's record and the program's own location. desktopFolders() gathers the
 * four paths and refuses the start when the assets are missing, before anything is created. Only
 * the DesktopFiles constructor touches the disk, making the scratch folder.
 */
#include "desktop/DesktopFiles.h"

#include "desktop/StartRefused.h"
#include "engine/device/PlainFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// A variable set to an empty string counts as unset, so callers need only one null check.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path homeFolder() {
    if (const char* home = environment("HOME"))
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::current_path();
}

/// Where the desktop keeps a kind of folder, "$XDG_..." style, or `fallback` under the home folder.
fs::path xdgFolder(const char* variable, const char* fallback) {
    // A relative value is ignored, since it would change meaning with the working directory.
    if (const char* value = environment(variable); value && fs::path(value).is_absolute())
        return value;
    return homeFolder() / fallback;
}

/// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> userDir(const fs::path& file, std::string_view key) {
    // A file that cannot be read counts as empty text, so the caller falls back to its default.
    std::istringstream in(engine::readPlainFile(file).value_or(""));
    std::string line;
    const std::string prefix = std::string(key) + "=\"";
    while (std::getline(in, line)) {
        if (!line.starts_with(prefix) || !line.ends_with('"'))
            continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        constexpr std::string_view kHome = "$HOME";
        // relative_path() drops the leading slash: "$HOME/Pictures" leaves "/Pictures", and
        // appending that absolute path would replace the home folder instead of extending it.
        if (value.starts_with(kHome))
            return homeFolder() / fs::path(value.substr(kHome.size())).relative_path();
        if (fs::path(value).is_absolute())
            return value;
    }
    return std::nullopt;
}

} // namespace

DesktopFiles::DesktopFiles(Folders folders) : folders_(std::move(folders)) {
    std::error_code ignored;
    fs::create_directories(folders_.temporary, ignored);
}

fs::path defaultDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "zibuville";
}

std::optional<fs::path> findAssets() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    // The first parent is the program's folder, the second the one above: /opt/game/bin/run gives
    // /opt/game/share/zibu.
    fs::path assets = program.parent_path().parent_path() / "share" / "zibu";
    if (!fs::is_directory(assets, error))
        return std::nullopt;
    return assets;
}

fs::path picturesFolder() {
    const fs::path config = xdgFolder("XDG_CONFIG_HOME", ".config");
    return userDir(config / "user-dirs.dirs", "XDG_PICTURES_DIR").value_or(homeFolder() / "Pictures") /
           "Zibuville";
}

Folders desktopFolders(const std::optional<fs::path>& dataDir) {
    const std::optional<fs::path> assets = findAssets();
    if (!assets)
        throw StartRefused(StartRefused::Reason::AssetsMissing, {}, {},
                           "the game's assets are missing: they belong in ../share/zibu beside its program");
    // Made absolute so that a later change of working directory cannot move the documents or the
    // scratch folder.
    const fs::path documents = dataDir ? fs::absolute(*dataDir) : defaultDataFolder();
    return {documents, *assets, documents / "tmp", picturesFolder()};
}

} // namespace desktop
