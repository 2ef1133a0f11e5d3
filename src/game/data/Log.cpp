/*
 * Replaces an empty log with stderr, so the result can be called unchecked.
 */
#include "game/data/Log.h"

#include <fmt/core.h>

#include <cstdio>

namespace game {

LogLine orConsole(LogLine log) {
    if (log)
        return log;
    return [](const std::string& line) { fmt::print(stderr, "{}\n", line); };
}

} // namespace game
