/*
 * Reads and writes whole files as raw bytes, splits text into numbered lines and lists folders.
 * Failures to open or write become a FileError that names the file, and readLines gets its text
 * through readFile, so it fails in the same way.
 */
#include "baker/Files.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace baker {

FileError::FileError(const fs::path& file, std::string_view problem)
    : std::runtime_error(fmt::format("{}: error: {}", file.string(), problem)) {}

FileError::FileError(const fs::path& file, int line, std::string_view problem)
    : std::runtime_error(fmt::format("{}:{}: error: {}", file.string(), line, problem)) {}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError(file, "cannot be read");
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes` here, but the result is still the empty string.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    // The flush pushes buffered bytes out now, so that a failed write shows in this condition and
    // not unnoticed in the destructor.
    if (!(out << bytes << std::flush))
        throw FileError(file, "cannot be written");
}

std::vector<Line> readLines(const fs::path& file) {
    std::istringstream in(readFile(file));
    std::vector<Line> lines;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Skipped lines count too, so the numbers match what an editor shows.
        ++number;
        // Binary reading keeps the '\r' of CRLF line ends.
        if (text.ends_with('\r'))
            text.pop_back();
        const auto first = text.find_first_not_of(" \t");
        if (first != std::string::npos && text[first] != '#')
            lines.push_back({number, text});
    }
    return lines;
}

std::vector<fs::path> filesUnder(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == extension)
                files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

} // namespace baker
