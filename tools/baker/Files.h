// Reading sources and writing what is baked from them.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

namespace fs = std::filesystem;

/// A fault in a file, worded like a compiler's so that editors can jump to it.
class FileError : public std::runtime_error {
public:
    FileError(const fs::path& file, std::string_view problem);
    FileError(const fs::path& file, int line, std::string_view problem);
};

struct Line {
    int number;
    std::string text;
};

std::string readFile(const fs::path& file);
void writeFile(const fs::path& file, std::string_view bytes);

/// The lines of a file that are neither blank nor start with '#'.
std::vector<Line> readLines(const fs::path& file);

/// Every file with that extension in the folder or below, sorted; none when there is no such folder.
std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view extension);

} // namespace baker
