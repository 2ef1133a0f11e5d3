// A real click, sent through the X server to the game's window, reaches the stage at the point the player
// aimed at: upright, and while the window is turned sideways. Runs only where there is an X display (the
// start-up check runs it under a virtual one); elsewhere it skips.
#include "desktop/MainLoop.h"
#include "desktop/Window.h"
#include "engine/EngineTest.h"
#include "engine/display/Shapes.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace desktop {
namespace {

/// Runs xdotool with these arguments, without a shell.
bool xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Case {
    const char* name;
    engine::Orientation orientation;
    /// Where the click lands, as a fraction of the window's width and height.
    float fx, fy;
    /// Where it must arrive on the 320 by 480 stage.
    engine::Point expected;
};

class RealClick : public ::testing::TestWithParam<Case> {};

TEST_P(RealClick, ReachesTheStageWhereThePlayerAimed) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto& c = GetParam();
    const std::string title = std::string("Zibuville click ") + c.name;

    engine::testing::TestRun run;
    Window window({.title = title});
    window.setOrientation(c.orientation);
    std::optional<engine::Point> tapped;
    std::atomic<bool> arrived = false;
    auto& pad = run.stage().add<engine::Rectangle>(320, 480);
    pad.setAnchor(0, 0);
    pad.onTap([&](const engine::Tap& tap) {
        tapped = tap.at;
        arrived = true;
        return true;
    });

    MainLoop loop(run.run, window, {});
    std::thread player([&] {
        // Give the window time to appear and settle before aiming at it.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.sdlWindow(), &width, &height);
        const auto x = std::to_string(int(c.fx * float(width)));
        const auto y = std::to_string(int(c.fy * float(height)));
        xdotool({"search", "--sync", "--onlyvisible", "--name", title, "mousemove", "--window", "%1", x, y,
                 "click", "1"});
        // The click comes through the X server, the quit straight into the window's queue: the window
        // closes once the tap has come, however long the click takes on a busy machine.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!arrived && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    loop.run();
    player.join();

    ASSERT_TRUE(tapped) << "the click never reached the stage";
    EXPECT_NEAR(tapped->x, c.expected.x, 4);
    EXPECT_NEAR(tapped->y, c.expected.y, 4);
}

INSTANTIATE_TEST_SUITE_P(Window, RealClick,
                         ::testing::Values(
                             // Upright: the window shows the stage as it is.
                             Case{"upright", engine::Orientation::Portrait, 0.25f, 0.75f, {80, 360}},
                             // Sideways the stage is turned a quarter counter-clockwise: its right edge
                             // lies along the top of the window, its top edge down the left side.
                             Case{"turned", engine::Orientation::Landscape, 0.25f, 0.75f, {80, 120}}),
                         [](const ::testing::TestParamInfo<Case>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace desktop
