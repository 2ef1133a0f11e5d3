#include "apps/bench/Runs.h"

#include "apps/drive/Driver.h"
#include "apps/launch/LocalWorld.h"
#include "desktop/DesktopServices.h"
#include "desktop/MainLoop.h"
#include "desktop/Window.h"
#include "desktop/render/GlRenderer.h"
#include "engine/display/DrawList.h"
#include "game/data/DatabaseManager.h"
#include "sql/Connection.h"
#include "standins/social/SocialAccounts.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using engine::ScreenShape;

/// The bench runs at 640x960: the phone's screen at twice its points.
constexpr ScreenShape kScreen = ScreenShape::Phone;
/// The floor's picture: a wallpaper, as large as the screen.
constexpr const char* kFloorPictures = "assets/graphics/shop/items/houseStuff/wallpapers";

/// Without a desktop, the window draws off screen; the figures then lack the copy to a display.
bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

desktop::WindowOptions windowOptions(std::vector<std::filesystem::path> firstPictures = {}) {
    return {.screen = kScreen, .headless = !hasDisplay(), .firstPictures = std::move(firstPictures)};
}

desktop::DesktopSettings settingsFor(const std::filesystem::path& dataDir) {
    desktop::DesktopSettings settings;
    settings.dataDir = dataDir;
    settings.screen = kScreen;
    settings.language = "en";
    return settings;
}

std::filesystem::path floorPicture(const std::filesystem::path& assets) {
    for (const auto& entry : std::filesystem::directory_iterator(assets / kFloorPictures))
        if (entry.path().extension() == ".png")
            return entry.path();
    throw std::runtime_error("no wallpaper to draw the floor with");
}

Millis since(Clock::time_point start) {
    return Clock::now() - start;
}

/// What this thread has had of the processors so far.
struct ThreadUse {
    Millis ran{0};
    long waits = 0;
    long preempted = 0;

    static ThreadUse now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        rusage use{};
        getrusage(RUSAGE_THREAD, &use);
        return {.ran = Millis(double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6),
                .waits = use.ru_nvcsw,
                .preempted = use.ru_nivcsw};
    }
};

/// A game in a window, with the bench's own clock: the same start that `zibu` makes, on virtual time.
class BenchGame {
public:
    BenchGame(const std::filesystem::path& dataDir, std::uint32_t seed)
        : settings_(settingsFor(dataDir)), services_(settings_),
          window_(windowOptions(launch::firstPictures(services_))), clock_(double(std::time(nullptr))),
          world_(services_, settings_, clock_, {.strict = true}),
          game_(engine::Platform{window_.renderer(), services_.audio, world_.http(), services_.files,
                                 services_.device, clock_},
                world_.outside(), seed, world_.gameOptions()) {
        services_.device.onTurn([this](engine::Orientation turn) { window_.setOrientation(turn); });
        world_.watch(game_.runtime());
        game_.start();
    }

    /// One step and its frame, as the main loop takes them.
    FrameSample frame() {
        const auto start = Clock::now();
        const ThreadUse before = ThreadUse::now();
        auto& platform = game_.runtime().platform();
        platform.http.poll();
        platform.audio.poll();
        game_.step();
        const Millis stepped = since(start);
        const ThreadUse after = ThreadUse::now();
        const auto& list = game_.frame();
        const Millis flattened = since(start);
        window_.present(list);
        const auto& gl = dynamic_cast<desktop::GlRenderer&>(window_.renderer());
        const auto shown = Clock::now();
        // What the game did between two steps, such as saving as it went away, kept the player waiting too.
        const Millis gap = lastShown_ ? shown - *lastShown_ : shown - start;
        lastShown_ = shown;
        return {.gameWork = flattened + gl.lastBatchingTime(),
                .whole = shown - start,
                .gap = gap,
                .step = stepped,
                .stepRan = after.ran - before.ran,
                .stepWaits = after.waits - before.waits,
                .stepPreempted = after.preempted - before.preempted,
                .drawCalls = gl.lastBatchCount()};
    }

    /// Plays a drive script, handing every frame to `taken`.
    void play(const std::string& script, const std::function<void(const FrameSample&)>& taken) {
        std::ostringstream ignored;
        drive::Driver driver({.game = game_,
                              .clock = clock_,
                              .renderer = window_.renderer(),
                              .pixels = engine::pixelSize(kScreen),
                              .out = ignored,
                              .stepGame = [this, &taken] { taken(frame()); }},
                             /*seed=*/1);
        std::istringstream lines(script);
        driver.runScript(lines);
    }

    game::Game& game() { return game_; }

private:
    desktop::DesktopSettings settings_;
    desktop::DesktopServices services_;
    desktop::Window window_;
    engine::ManualClock clock_;
    launch::LocalWorld world_;
    game::Game game_;
    std::optional<Clock::time_point> lastShown_;
};

/// From the home to a minigame's run: the pad, the chooser's card after `swipes` swipes, tap to play.
std::string intoMinigame(int swipes) {
    std::string script = "wait 3000\ntap 160 440\nwait 2500\n";
    for (int i = 0; i < swipes; ++i)
        script += "drag 260 220 60 220 300\nwait 800\n";
    return script + "tap 160 220\nwait 3000\ntap 160 240\nwait 1500\ntap 160 240\nwait 2000\n";
}

/// A player's finger steering to and fro for a while.
std::string steering() {
    std::string script;
    for (int i = 0; i < 6; ++i)
        script += "drag 60 300 260 300 900\nwait 300\ndrag 260 300 60 300 900\nwait 300\n";
    return script;
}

} // namespace

std::vector<Scenario> scenarios() {
    // Points are the phone's content points (320 by 480). The home: the pet idles, the rooms slide both
    // ways, and the game goes away and back, which saves.
    std::vector<Scenario> all{
        {.name = "home",
         .setup = "wait 3000",
         .measured = "wait 4000\ndrag 280 250 40 250 400\nwait 1500\ndrag 40 250 280 250 400\nwait 1500\n"
                     "away 60\nwait 2000"},
        // The market opens over the home, shows a category's rows, and closes.
        {.name = "market",
         .setup = "wait 3000",
         .measured = "tap 277 440\nwait 2500\ntap 160 160\nwait 2500\ndrag 160 380 160 160 500\nwait 1500"},
        // The friends scene with a thousand friends, its list dragged up and down.
        {.name = "friends",
         .setup = "wait 8000",
         .measured = "tap 45 440\nwait 8000\ndrag 160 400 160 120 400\nwait 1000\ndrag 160 400 160 120 400\n"
                     "wait 1000\ndrag 160 120 160 400 400\nwait 1500"},
    };
    // The chooser's first card is the column puzzle; each swipe brings the next game, from the first.
    for (int game = 1; game <= 4; ++game)
        all.push_back(
            {.name = fmt::format("game{}", game), .setup = intoMinigame(game % 4), .measured = steering()});
    return all;
}

namespace {

/// The friends of the bench's player: a thousand accounts on the built-in server, each with a pet whose
/// profile the server has.
void addFriends(const std::filesystem::path& dataDir, const std::string& player) {
    constexpr int kFriends = 1000;
    sql::Connection server(dataDir / "server.db");
    server.execute("INSERT OR IGNORE INTO socialAccounts (id, name, joined) VALUES (?, 'player', 0)",
                   {player});
    for (int i = 1; i <= kFriends; ++i) {
        const std::string name = fmt::format("friend{:03}", i);
        const std::string account = standins::accountIdFor(name);
        const std::string pet = fmt::format("{:024x}", i);
        server.execute("INSERT OR IGNORE INTO socialAccounts (id, name, joined) VALUES (?, ?, ?)",
                       {account, name, i});
        server.execute("INSERT OR IGNORE INTO accounts (facebookID, petId) VALUES (?, ?)", {account, pet});
        server.execute(
            "INSERT OR IGNORE INTO pets (id, name, created, version, expLevel, minigames, equiped, "
            "profileTime) VALUES (?, ?, 1700000000, 12200, ?, '[]', '[]', 1700000000)",
            {pet, fmt::format("Zibu {}", i), i % 30});
    }
}

} // namespace

RunFigures runFloor(int frames) {
    desktop::Window window(windowOptions());
    const auto assets = desktop::findAssets();
    if (!assets)
        throw std::runtime_error("the game's assets are missing");
    const engine::Picture picture = window.renderer().textures().load(floorPicture(*assets));
    const engine::Size stage = window.stageSize();
    engine::DrawList list;
    list.add(
        {.corners = {engine::Point{0, 0}, {stage.width, 0}, {stage.width, stage.height}, {0, stage.height}},
         .texture = picture.texture,
         .uv = picture.uv,
         .tint = {1, 1, 1, 1},
         .size = stage});
    window.present(list);
    const auto firstFrameAt = monotonicNs();

    std::vector<FrameSample> samples;
    const auto& gl = dynamic_cast<desktop::GlRenderer&>(window.renderer());
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        window.present(list);
        const Millis whole = since(start);
        samples.push_back({.gameWork = gl.lastBatchingTime(),
                           .whole = whole,
                           .gap = whole,
                           .drawCalls = gl.lastBatchCount()});
    }
    auto figures = summarise("floor", samples);
    figures.firstFrameAtNs = firstFrameAt;
    return figures;
}

RunFigures runScenario(const Scenario& scenario, const std::filesystem::path& dataDir, std::uint32_t seed,
                       bool tellStalls) {
    BenchGame bench(dataDir, seed);
    bench.frame();
    const auto firstFrameAt = monotonicNs();

    // Each long wait can be told as it happens, with its time on the monotonic clock, which a profiler's
    // record of the run can be cut at.
    const auto keep = [&scenario, tellStalls](std::vector<FrameSample>& into) {
        return [&scenario, &into, tellStalls](const FrameSample& sample) {
            if (tellStalls && sample.gap.count() > kLongestStallMs)
                std::cerr << fmt::format(
                    "{}: a stall of {:.1f} ms, {:.1f} of them the step, which ran {:.1f} ms, waited {} times "
                    "and was put aside {} times, ending at {:.6f} s\n",
                    scenario.name, sample.gap.count(), sample.step.count(), sample.stepRan.count(),
                    sample.stepWaits, sample.stepPreempted, double(monotonicNs()) / 1e9);
            into.push_back(sample);
        };
    };
    // The way there (into a minigame, say, through the chooser and its how-to-play) counts for the stalls.
    std::vector<FrameSample> setup;
    bench.play(scenario.setup, keep(setup));
    std::vector<FrameSample> samples;
    bench.play(scenario.measured, keep(samples));
    bench.game().exit();

    auto figures = summarise(scenario.name, samples, setup);
    figures.firstFrameAtNs = firstFrameAt;
    return figures;
}

void prepareSave(const std::filesystem::path& dataDir) {
    {
        BenchGame bench(dataDir, 1);
        bench.play("wait 2000", [](const FrameSample&) {});
        bench.game().exit();
    }
    // The story is the player's to read once; the bench starts where it ends, with the pet hatched, rested
    // and linked to the social network, where its friends are.
    const std::string player = standins::accountIdFor("player");
    sql::Connection progress(dataDir / game::DatabaseManager::kProgressFile);
    progress.execute("UPDATE tutorial SET zibu_baby_saw = 1, social_tutorial_saw = 1");
    progress.execute("UPDATE user SET zibuName = 'Mochi', facebookID = ?, facebookName = 'player'", {player});
    progress.execute(
        "UPDATE stats SET health = 100, food = 100, energy = 100, happiness = 100, social = 100, "
        "lastStatChange = ?",
        {std::int64_t(std::time(nullptr))});
    addFriends(dataDir, player);
}

namespace {

/// What the minimised run records as the game leaves, and from SDL's timer thread as it is brought back.
struct Absence {
    std::uint32_t windowId = 0;
    std::atomic<std::int64_t> leftAtNs{0};
    std::atomic<double> leftAtCpu{0};
    std::atomic<std::int64_t> backAtNs{0};
    std::atomic<double> backAtCpu{0};
};

Uint32 minimise(Uint32 /*interval*/, void* param) {
    auto& absence = *static_cast<Absence*>(param);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    event.window.windowID = absence.windowId;
    SDL_PushEvent(&event);
    return 0;
}

Uint32 quit(Uint32 /*interval*/, void* param) {
    auto& absence = *static_cast<Absence*>(param);
    absence.backAtNs = monotonicNs();
    absence.backAtCpu = processorTime().count();
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    return 0;
}

} // namespace

RunFigures runMinimised(const std::filesystem::path& dataDir, double seconds) {
    const auto settings = settingsFor(dataDir);
    desktop::DesktopServices services(settings);
    desktop::Window window(windowOptions());
    launch::LocalWorld world(services, settings, services.clock);
    game::Game game(engine::Platform{window.renderer(), services.audio, world.http(), services.files,
                                     services.device, services.clock},
                    world.outside(), 1, world.gameOptions());
    game.start();

    // The game plays for a while, then the window is minimised, as the desktop reports it.
    constexpr Uint32 kPlayingMs = 2000;
    Absence absence;
    absence.windowId = window.windowId();
    SDL_InitSubSystem(SDL_INIT_TIMER);
    SDL_AddTimer(kPlayingMs, minimise, &absence);
    SDL_AddTimer(kPlayingMs + Uint32(seconds * 1000), quit, &absence);
    // The time away starts once the game has gone: what it does on its way out (its save) is a stall of
    // the frame, not a cost of being away.
    desktop::MainLoop loop(game.runtime(), window,
                           {.onSuspend =
                                [&game, &absence] {
                                    game.suspend();
                                    absence.leftAtNs = monotonicNs();
                                    absence.leftAtCpu = processorTime().count();
                                },
                            .onResume = [&game] { game.resume(); },
                            .onExit = [&game] { game.exit(); }});
    loop.run();
    game.exit();

    RunFigures figures{.name = "minimised"};
    const double away = double(absence.backAtNs - absence.leftAtNs) / 1e9;
    if (away > 0)
        figures.cpuShare = (absence.backAtCpu - absence.leftAtCpu) / away;
    return figures;
}

} // namespace bench
