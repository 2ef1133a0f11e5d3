// Why the game cannot start on this desktop, told in a way that the player's own words can be found for.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace desktop {

class StartRefused : public std::runtime_error {
public:
    enum class Reason {
        /// Another game holds the data folder.
        FolderTaken,
        /// The data folder cannot be made or written; `detail` says why.
        FolderNotWritable,
        /// The game's own files are not beside its program.
        AssetsMissing,
    };

    StartRefused(Reason why, std::filesystem::path where, std::string more, const std::string& line)
        : std::runtime_error(line), reason(why), folder(std::move(where)), detail(std::move(more)) {}

    Reason reason;
    std::filesystem::path folder;
    std::string detail;
};

} // namespace desktop
