// zibu-drive: the game headless on virtual time, played by a script, for tests and for looking at screens.
#include "apps/drive/Driver.h"
#include "apps/launch/LocalWorld.h"
#include "desktop/DesktopServices.h"
#include "desktop/Settings.h"
#include "desktop/Window.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

namespace {

struct DriveSettings {
    desktop::DesktopSettings device;
    std::uint32_t seed = 1;
    std::optional<double> now;
    std::string script;
};

/// A fresh data folder for a run that names none, so that a script never touches a player's own game.
class ScratchFolder {
public:
    ScratchFolder() {
        auto pattern = (std::filesystem::temp_directory_path() / "zibu-drive-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch data folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

int runDrive(DriveSettings& settings) {
    // Headless: no window on the desktop and no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::optional<ScratchFolder> scratch;
    if (!settings.device.dataDir)
        settings.device.dataDir = scratch.emplace().path();

    std::ifstream file;
    std::istream* script = &std::cin;
    if (settings.script != "-") {
        file.open(settings.script);
        if (!file)
            throw std::runtime_error(fmt::format("cannot read the script {}", settings.script));
        script = &file;
    }

    desktop::DesktopServices services(settings.device);
    desktop::Window window({.screen = settings.device.screen, .headless = true});
    services.device.onTurn([&window](engine::Orientation turn) { window.setOrientation(turn); });
    engine::ManualClock clock(settings.now.value_or(double(std::time(nullptr))));

    launch::LocalWorld world(services, settings.device, clock, {.strict = true, .repliesWait = true});

    const engine::Platform platform{window.renderer(), services.audio,  world.http(),
                                    services.files,    services.device, clock};
    game::Game game(platform, world.outside(), settings.seed, world.gameOptions());
    world.watch(game.runtime());
    game.start();

    drive::Driver driver({.game = game,
                          .clock = clock,
                          .renderer = window.renderer(),
                          .pixels = engine::pixelSize(settings.device.screen),
                          .out = std::cout,
                          .waitForReplies = settings.device.server.has_value()},
                         settings.seed);
    driver.runScript(*script);
    game.exit();
    return EXIT_SUCCESS;
}

} // namespace

// A fault anywhere, the command line's too, ends the run with its message and a failure.
int main(int argc, char** argv) try {
    DriveSettings settings;
    CLI::App app("Plays Zibuville headless on virtual time, by a script.", "zibu-drive");
    desktop::addSettings(app, settings.device);
    app.add_option("--seed", settings.seed, "The seed of the game's chance")->capture_default_str();
    app.add_option("--now", settings.now, "The clock's start, in Unix seconds");
    app.add_option("script", settings.script, "The script, or - for standard input")->required();
    if (const auto exitCode = desktop::parseCommandLine(app, argc, argv, std::cout, std::cerr))
        return *exitCode;

    return runDrive(settings);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zibu-drive: %s\n", error.what());
    return EXIT_FAILURE;
}
