// Where the data and service layers report what went wrong: one line a problem. The default writes to the
// console's error stream.
#pragma once

#include <functional>
#include <string>

namespace game {

using LogLine = std::function<void(const std::string& line)>;

/// Gives `log` itself, or the console when it is empty.
LogLine orConsole(LogLine log);

} // namespace game
