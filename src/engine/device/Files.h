// The device's folders: the documents folder the game writes, the resources it came with, and a scratch
// folder. Writes replace a file whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    virtual ~Files() = default;

    virtual std::filesystem::path documents() const = 0;
    virtual std::filesystem::path resources() const = 0;
    virtual std::filesystem::path temporary() const = 0;
    /// Where photos go.
    virtual std::filesystem::path pictures() const = 0;

    bool exists(const std::filesystem::path& file) const;
    std::optional<std::string> read(const std::filesystem::path& file) const;
    /// Writes through a temporary file and a rename, so that a crash leaves the old file or the new one.
    bool write(const std::filesystem::path& file, std::string_view bytes) const;
    bool remove(const std::filesystem::path& file) const;
};

} // namespace engine
