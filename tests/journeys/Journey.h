// A whole game on this machine, headless on virtual time, played as the driver plays it: the same pieces
// as zibu-drive, in a scratch data folder that outlives the game so that a test can start it again.
#pragma once

#include "apps/drive/Driver.h"
#include "apps/launch/LocalWorld.h"
#include "desktop/DesktopServices.h"
#include "desktop/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

namespace journeys {

struct JourneyOptions {
    engine::ScreenShape screen = engine::ScreenShape::Phone;
    std::string language = "en";
    std::uint32_t seed = 1;
    /// The social-network account the player plays as.
    std::string account = "player";
    double now = 1'767'000'000; // a winter morning
    /// As `--offline`: the device has no network, so no game server either, not even the built-in one.
    bool offline = false;
};

/// One run of the game. Destroying it ends the run as closing the window would.
class Journey {
public:
    Journey(const std::filesystem::path& dataDir, const JourneyOptions& options);
    ~Journey();

    game::Game& game() { return *game_; }
    drive::Driver& driver() { return *driver_; }
    engine::ManualClock& clock() { return clock_; }
    launch::LocalWorld& world() { return *world_; }
    /// Runs script lines, as zibu-drive would.
    void play(const std::string& script);
    /// The last `state` line printed.
    std::string state();
    /// The screen as it is drawn now, at the screen's own pixels.
    engine::RgbaImage capture();
    engine::Size pixels() const { return pixels_; }

private:
    desktop::DesktopSettings settings_;
    engine::Size pixels_;
    std::unique_ptr<desktop::DesktopServices> services_;
    std::unique_ptr<desktop::Window> window_;
    engine::ManualClock clock_;
    std::unique_ptr<launch::LocalWorld> world_;
    std::unique_ptr<game::Game> game_;
    std::ostringstream out_;
    std::unique_ptr<drive::Driver> driver_;
};

/// A fresh data folder for a test, removed at its end.
class JourneyTest : public ::testing::Test {
protected:
    JourneyTest();
    ~JourneyTest() override;
    std::unique_ptr<Journey> start(const JourneyOptions& options = {});
    std::filesystem::path dataDir;

private:
    /// Photos go to a pictures folder inside the data folder, not the machine's own, until the test ends.
    void keepPicturesInDataFolder();

    std::filesystem::path configDir_;
    std::optional<std::string> oldConfig_;
};

} // namespace journeys
