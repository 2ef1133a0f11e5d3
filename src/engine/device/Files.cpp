/*
 * File operations that report failure through their results, using error codes for the filesystem
 * calls; write builds the new contents beside the target, then renames them over it.
 */
#include "engine/device/Files.h"

#include "engine/device/PlainFile.h"

#include <fstream>
#include <system_error>

namespace engine {

bool Files::exists(const std::filesystem::path& file) const {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> Files::read(const std::filesystem::path& file) const {
    return readPlainFile(file);
}

bool Files::write(const std::filesystem::path& file, std::string_view bytes) const {
    std::error_code error;
    // A failure here is not checked, since opening the temporary file then fails and is caught
    // below.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // Staying in the target's folder keeps the rename within one filesystem.
    std::filesystem::path temporaryFile = file;
    temporaryFile += ".partial";
    {
        std::ofstream out(temporaryFile, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk shows in the test that follows.
        out.close();
        if (!out) {
            std::filesystem::remove(temporaryFile, error);
            return false;
        }
    }
    std::filesystem::rename(temporaryFile, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporaryFile, ignored);
        return false;
    }
    return true;
}

bool Files::remove(const std::filesystem::path& file) const {
    std::error_code error;
    // A missing file sets no error, so removing it still returns true.
    std::filesystem::remove(file, error);
    return !error;
}

} // namespace engine
