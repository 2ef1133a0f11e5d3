// What every test of the pet and of the screens around it stands on: a run of the engine over a new
// player's progress file with the real item and stats services, the baked pictures behind textures that
// know each PNG's size (or the test's own, a real renderer's), an audio that hears every sound by its
// file, the real sound service, and the pet's controller with its poo layer. The fixtures of the stages,
// the market and the store add only what makes them different.
#pragma once

#include "../services/ServicesFixture.h"
#include "StandInDevice.h"
#include "engine/EngineTest.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PooClass.h"
#include "game/services/SoundManager.h"

#include <string>
#include <vector>

namespace game::testing {

struct PetRigOptions {
    /// The textures the pictures go to; stand-ins that know each PNG's size when null.
    engine::Textures* textures = nullptr;
    std::uint32_t seed = 7;
    CustomFramework screen = {};
    /// The services' events go out on the run's bus, so that the requests they send open windows;
    /// otherwise they are only recorded.
    bool eventsOnBus = false;
};

struct PetRig : ServicesFixture {
    explicit PetRig(const PetRigOptions& options = {})
        : world(options.seed), textures(options.textures ? *options.textures : pngs), screen(options.screen),
          eventsOnBus_(options.eventsOnBus) {}

    /// Makes `Scene` under `name` and enters it, as the game would.
    template <typename Scene>
    void enter(const std::string& name) {
        world.run.scenes().add(name,
                               [](engine::Runtime& runtime) { return std::make_unique<Scene>(runtime); });
        world.run.scenes().gotoScene(name);
        world.steps(1);
    }
    /// The services' hooks, which also reach the current scene and record the analytics.
    GameHooks petHooks() {
        GameHooks made = eventsOnBus_ ? GameHooks{.send =
                                                      [this](std::string_view name, std::any params) {
                                                          sent.emplace_back(name);
                                                          world.run.events().send(name, std::move(params));
                                                      }}
                                      : hooks();
        made.scene = [this] { return dynamic_cast<GameScene*>(world.run.scenes().current()); };
        made.analytics = [this](std::string_view name, const AnalyticsParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params)
                line += " " + key + "=" + value;
            analytics.push_back(line);
        };
        return made;
    }
    int count(std::string_view event) const { return int(std::ranges::count(sent, event)); }
    void wait(int ms) { world.wait(std::chrono::milliseconds(ms)); }

    engine::testing::TestRun world;
    HeardAudio audio;
    SizedPngs pngs;
    engine::Textures& textures;
    GUIKit kit{files, textures};
    SoundManager sounds{audio, bakedResources(), *database, [](const std::string&) {}};
    PetArt art{kit.sheets(), sounds};
    CustomFramework screen;
    std::vector<std::string> analytics;

private:
    /// With events on the bus, the item and stats services are made with those hooks before the pet
    /// takes them.
    bool makeServices() {
        if (eventsOnBus_) {
            items_ = std::make_unique<ItemController>(
                *database, data, *action, petHooks(),
                [this](int low, int high) { return draws.empty() ? low : std::clamp(next(), low, high); });
            stats_ =
                std::make_unique<StatsController>(*database, data, gameClock, *items_, *action, petHooks());
        }
        return true;
    }
    bool eventsOnBus_;
    bool servicesMade_ = makeServices();

public:
    PooClass poo{world.run, data, *database, art, screen, petHooks()};
    PlayerController controller{world.run, data, *database, items(), art, screen, poo, petHooks()};
};

} // namespace game::testing
