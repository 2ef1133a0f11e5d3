// What the command line says about the device the game runs on: its screen, language and store, where its
// documents live and which server it talks to. `zibu` takes these alone; other programs add their own
// options beside them.
#pragma once

#include "engine/device/Device.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace desktop {

struct DesktopSettings {
    /// The documents folder itself; the desktop's data folder when absent.
    std::optional<std::filesystem::path> dataDir;
    engine::ScreenShape screen = engine::ScreenShape::Phone;
    /// A language tag such as "pt" or "pt-BR"; the locale's when absent.
    std::optional<std::string> language;
    engine::Store store = engine::Store::Apple;
    bool simulator = false;
    bool offline = false;
    std::optional<std::string> server;
    std::optional<std::string> account;
};

/// Adds the options above to `app`, writing into `settings` when it parses.
void addSettings(CLI::App& app, DesktopSettings& settings);

/// Parses the command line of `app`. Gives an exit code when the program should stop at once: 0 after
/// printing the help or the version to `out`, non-zero after one line on `err` naming what was wrong.
std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const argv[], std::ostream& out,
                                    std::ostream& err);

struct ParsedSettings {
    DesktopSettings settings;
    /// Set when the program should stop without starting the game.
    std::optional<int> exitCode;
};

/// The settings of `zibu`, printing to the standard streams.
ParsedSettings parseSettings(int argc, const char* const argv[]);

} // namespace desktop
