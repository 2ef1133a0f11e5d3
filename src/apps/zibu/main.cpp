// zibu: the game in a window on the desktop.
#include "apps/launch/LocalWorld.h"
#include "apps/launch/StartRefusal.h"
#include "desktop/DesktopServices.h"
#include "desktop/Locale.h"
#include "desktop/MainLoop.h"
#include "desktop/MessageBox.h"
#include "desktop/Settings.h"
#include "desktop/Window.h"
#include "game/entry/Game.h"

#include <fmt/core.h>

#include <ctime>

int main(int argc, char** argv) {
    const auto parsed = desktop::parseSettings(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const auto& settings = parsed.settings;

    bool started = false;
    try {
        desktop::DesktopServices services(settings);
        desktop::Window window({.screen = settings.screen,
                                .icon = services.folders.resources / "assets/graphics/icon.png",
                                .firstPictures = launch::firstPictures(services)});
        services.device.onTurn([&window](engine::Orientation turn) { window.setOrientation(turn); });

        launch::LocalWorld world(services, settings, services.clock);

        const engine::Platform platform{window.renderer(), services.audio,  world.http(),
                                        services.files,    services.device, services.clock};
        // The game's chance is seeded with the time in whole seconds.
        game::Game game(platform, world.outside(), std::uint32_t(std::time(nullptr)), world.gameOptions());
        world.watch(game.runtime());
        game.start();
        started = true;

        desktop::MainLoop loop(game.runtime(), window,
                               {.onSuspend = [&game] { game.suspend(); },
                                .onResume = [&game] { game.resume(); },
                                .onExit = [&game] { game.exit(); }});
        loop.run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // A player who started the game from the desktop's menu sees no console: the box says it too, as a
        // start refused or, once the game has started, as a game that stopped.
        desktop::SdlMessageBox box;
        if (started)
            return launch::tellStopped(error, box, stderr);
        return launch::refuseStart(
            error,
            {.resources = desktop::findAssets(),
             .documents = settings.dataDir ? std::filesystem::absolute(*settings.dataDir)
                                           : desktop::defaultDataFolder(),
             .deviceLanguage = settings.language ? desktop::primaryLanguage(*settings.language)
                                                 : desktop::environmentLanguage()},
            box, stderr);
    }
}
