#include "desktop/DataFolderLock.h"

#include "desktop/StartRefused.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace desktop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockFile = ".lock";

[[noreturn]] void cannotWrite(const fs::path& folder, const std::string& why) {
    throw StartRefused(StartRefused::Reason::FolderNotWritable, folder, why,
                       "cannot write the data folder " + folder.string() + ": " + why);
}

/// Checks, before anything is made, that the folder or the nearest folder above it that exists can take
/// new files, so that a refusal leaves no half-made folders behind.
void checkWritable(const fs::path& folder) {
    fs::path existing = folder;
    std::error_code error;
    while (!fs::exists(existing, error) && existing.has_relative_path())
        existing = existing.parent_path();
    if (!fs::is_directory(existing, error))
        cannotWrite(folder, existing.string() + " is not a folder");
    if (access(existing.c_str(), W_OK | X_OK) != 0)
        cannotWrite(folder, std::strerror(errno));
}

} // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
    const fs::path absolute = fs::absolute(folder);
    checkWritable(absolute);
    std::error_code error;
    fs::create_directories(absolute, error);
    if (error)
        cannotWrite(absolute, error.message());
    const fs::path lockFile = absolute / kLockFile;
    // Without waiting, so that a FIFO put in its place is refused rather than waited on.
    descriptor_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (descriptor_ < 0)
        cannotWrite(absolute, std::strerror(errno));
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor_);
        descriptor_ = -1;
        cannotWrite(absolute, lockFile.string() + " is not a plain file");
    }
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(descriptor_);
        if (why == EWOULDBLOCK)
            throw StartRefused(StartRefused::Reason::FolderTaken, absolute, {},
                               "another game is already running on the data folder " + absolute.string());
        cannotWrite(absolute, std::strerror(why));
    }
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

} // namespace desktop
