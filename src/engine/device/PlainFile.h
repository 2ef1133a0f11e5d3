// Reading a file that someone else may have put in the game's folders. Anything but a plain file at the
// path (a FIFO, a device, a folder) is refused without waiting on it: opening a FIFO for reading would
// wait for a writer for ever.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// A descriptor open for reading on `file`, or -1 when it is not a plain file or cannot be opened (errno
/// then says why; EINVAL for something that is not a plain file). The caller closes it.
int openPlainFile(const std::filesystem::path& file);

/// The whole of a plain file; none when `file` is anything else or cannot be read.
std::optional<std::string> readPlainFile(const std::filesystem::path& file);

} // namespace engine
