/*
 * Builds a headless game on a manual clock and hands it to a driver that runs script text against
 * it. Services, window, world, game and driver are made in that order, because later parts take
 * references to earlier ones. The fixture, not the run, owns the data folder, so several runs can
 * follow each other on the same files. For its lifetime it also points XDG_CONFIG_HOME at a folder
 * of its own.
 */
#include "journeys/Journey.h"

#include <cstdlib>
#include <fstream>

namespace journeys {

Journey::Journey(const std::filesystem::path& dataDir, const JourneyOptions& options)
    : pixels_(engine::pixelSize(options.screen)), clock_(options.now) {
    settings_.dataDir = dataDir;
    settings_.screen = options.screen;
    settings_.language = options.language;
    settings_.account = options.account;
    settings_.offline = options.offline;
    services_ = std::make_unique<desktop::DesktopServices>(settings_);
    window_ =
        std::make_unique<desktop::Window>(desktop::WindowOptions{.screen = options.screen, .headless = true});
    world_ = std::make_unique<launch::LocalWorld>(*services_, settings_, clock_,
                                                  launch::WorldMode{.strict = true, .repliesWait = true});
    const engine::Platform platform{window_->renderer(), services_->audio,  world_->http(),
                                    services_->files,    services_->device, clock_};
    game_ = std::make_unique<game::Game>(platform, world_->outside(), options.seed, world_->gameOptions());
    world_->watch(game_->runtime());
    game_->start();
    driver_ = std::make_unique<drive::Driver>(
        drive::DriverParts{
            .game = *game_, .clock = clock_, .renderer = window_->renderer(), .pixels = pixels_, .out = out_},
        options.seed);
}

Journey::~Journey() {
    // The game exits while all it refers to still stands. The driver goes before the game it
    // holds, and the remaining members fall in reverse order of declaration.
    game_->exit();
    driver_.reset();
    game_.reset();
}

void Journey::play(const std::string& script) {
    std::istringstream lines(script);
    driver_->runScript(lines);
}

std::string Journey::state() {
    return driver_->stateLine();
}

engine::RgbaImage Journey::capture() {
    return window_->renderer().capture(game_->frame(), game_->runtime().stageSize(), int(pixels_.width),
                                       int(pixels_.height));
}

JourneyTest::JourneyTest() {
    // The 0 keeps a value already in the environment, so these are only defaults. They must be set
    // before a Journey starts SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp writes the final name over the X's in place, so the string must be writable and
    // holds the real path afterwards.
    auto pattern = (std::filesystem::temp_directory_path() / "zibu-journey-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a data folder");
    dataDir = pattern;
    keepPicturesInDataFolder();
}

JourneyTest::~JourneyTest() {
    if (oldConfig_)
        setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // The overloads with an error code do not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(configDir_, ignored);
    std::filesystem::remove_all(dataDir, ignored);
}

void JourneyTest::keepPicturesInDataFolder() {
    // The settings live beside the data folder, so that a test may empty the folder and start afresh.
    configDir_ = dataDir.string() + "-config";
    std::filesystem::create_directories(configDir_);
    std::ofstream(configDir_ / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (dataDir / "pictures").string() << "\"\n";
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv("XDG_CONFIG_HOME"))
        oldConfig_ = old;
    setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
}

std::unique_ptr<Journey> JourneyTest::start(const JourneyOptions& options) {
    return std::make_unique<Journey>(dataDir, options);
}

} // namespace journeys
