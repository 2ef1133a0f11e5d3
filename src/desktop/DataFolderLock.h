// Keeps a second game away from a data folder that one game already uses, since both would write the same
// progress. The lock goes with the process, so a crash never leaves the folder locked.
#pragma once

#include <filesystem>

namespace desktop {

class DataFolderLock {
public:
    /// Makes the folder when it is missing and locks it. Throws std::runtime_error with one line, having
    /// changed nothing, when the folder cannot be written or another game holds it.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};

} // namespace desktop
