// The whole game started at the home from a save of our choosing: a first run makes the save, the test
// writes the pet's level, room and light into it, and a second run opens the home on it.
#pragma once

#include "game/core/App.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/home/PlayScene.h"
#include "game/pet/PlayerController.h"
#include "game/services/StatsController.h"
#include "journeys/Journey.h"

#include <fmt/format.h>

#include <ctime>

namespace game::testing {

/// What the save holds when the home opens.
struct HomeSave {
    int level = 0;
    bool toddlerSaw = false;
    bool kidSaw = false;
    int lastLocation = 1;
    int lightPos = 1;
    /// Stored in the hall's slot in place of the starter wallpaper.
    std::optional<ProductId> hallWallpaper;
    /// In place of the first run's coins and needs.
    std::optional<std::int64_t> money;
    std::optional<int> food;
    std::optional<int> energy;
    /// This version was rated already, so no rating letter comes at the home.
    bool rated = false;
    engine::ScreenShape screen = engine::ScreenShape::Phone;
};

/// A scene with nothing in it, to leave the home for.
class EmptyScene : public GameScene {
public:
    static constexpr const char* kName = "test.empty";
    using GameScene::GameScene;
};

class HomeTest : public journeys::JourneyTest {
protected:
    /// The game server's stand-in answers with the machine's time, so the device clock starts there too.
    const double firstRun = double(std::time(nullptr));

    std::unique_ptr<journeys::Journey> startHome(const HomeSave& save = {}) {
        {
            auto first = start({.screen = save.screen, .now = firstRun});
            auto& database = first->game().classes().get<DatabaseManager>();
            const auto exp =
                save.level > 0 ? StatsController::expLevelThresholds[std::size_t(save.level - 1)] : 0;
            database.updateValues({.table = "tutorial",
                                   .columns = {"zibu_baby_saw", "zibu_toddler_saw", "zibu_kid_saw"},
                                   .values = {1, int(save.toddlerSaw), int(save.kidSaw)}});
            database.updateValues({.table = "user",
                                   .columns = {"zibuName", "exp", "expLevel", "created"},
                                   .values = {"Pip", exp, save.level, std::int64_t(firstRun)}});
            database.updateValues({.table = "stats",
                                   .columns = {"lastLocation", "lightPos", "lastStatChange"},
                                   .values = {save.lastLocation, save.lightPos, std::int64_t(firstRun)}});
            if (save.money)
                database.updateValues({.table = "user", .columns = {"money"}, .values = {*save.money}});
            for (const auto& [column, value] :
                 {std::pair{"food", save.food}, std::pair{"energy", save.energy}})
                if (value)
                    database.updateValues({.table = "stats", .columns = {column}, .values = {*value}});
            if (save.rated)
                database.updateValues(
                    {.table = "stats", .columns = {"lastVersionRated"}, .values = {App{}.version}});
            if (save.hallWallpaper)
                database.updateValues(
                    {.table = "equiped", .columns = {"hall"}, .values = {*save.hallWallpaper}});
        }
        auto journey = start({.screen = save.screen, .now = firstRun + 1});
        journey->game().runtime().scenes().add(EmptyScene::kName, [](engine::Runtime& runtime) {
            return std::make_unique<EmptyScene>(runtime);
        });
        // The curtain takes every touch until it has opened.
        journey->play("wait 1100");
        return journey;
    }

    static ClassManager& classes(journeys::Journey& journey) { return journey.game().classes(); }
    static GlobalData& data(journeys::Journey& journey) { return classes(journey).get<GlobalData>(); }
    static PlayerController& pet(journeys::Journey& journey) {
        return classes(journey).get<PlayerController>();
    }
    static PlayScene* home(journeys::Journey& journey) {
        return dynamic_cast<PlayScene*>(journey.game().runtime().scenes().current());
    }
    static void wait(journeys::Journey& journey, int ms) { journey.play(fmt::format("wait {}", ms)); }
    /// A row of the progress file, read back from the file itself.
    static std::optional<std::int64_t> stored(journeys::Journey& journey, const std::string& table,
                                              const std::string& column) {
        return classes(journey).get<DatabaseManager>().getValues({.table = table}).at(0)[column].integer();
    }
};

} // namespace game::testing
