// One game: the registry with every service, the scene and popup tables, and the entry sequence that
// brings them up and opens the first scene. The desktop program and the headless driver both run a Game;
// they differ only in the platform they hand in and in who moves time.
#pragma once

#include "engine/Runtime.h"
#include "game/cloud/SocialNetwork.h"
#include "game/core/ClassManager.h"
#include "game/core/SystemEvent.h"
#include "game/services/AdNetwork.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/Reminders.h"
#include "game/services/StorePlatform.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// What the player's program says about how this game should run.
struct GameOptions {
    bool isDebug = false;
    bool offline = false;
    /// A shared game server; empty means the one built into the game.
    std::string serverUrl;
    /// Who the player is on the social network.
    std::string account = "player";
    /// A missing picture, sound or text stops the game instead of being logged: for tests and the driver.
    bool strictAssets = false;
};

/// What the game reaches beyond the device: the reminders' scheduler, and later the social network, the
/// store and the ads. The program hands in the real ones or their stand-ins.
struct Outside {
    Reminders& reminders;
    SocialNetwork& social;
    StorePlatform& store;
    AdNetwork& ads;
    AnalyticsLog& analytics;
};

class Game {
public:
    Game(const engine::Platform& platform, const Outside& outside, std::uint32_t seed, GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// The pictures of the first screens, under the game's resources. The game reads them as it is made; a
    /// program can start reading them before, while its window opens.
    static std::vector<std::filesystem::path> firstPictures();

    /// Runs the entry sequence and opens the first scene.
    void start();
    void step() { runtime_->step(); }
    const engine::DrawList& frame() { return runtime_->drawFrame(); }

    void suspend();
    void resume();
    /// Sends the exit event; the services close their files.
    void exit();

    engine::Runtime& runtime() const { return *runtime_; }
    ClassManager& classes() const { return *classes_; }
    const GameOptions& options() const { return options_; }

    /// The names of the popup requests whose windows are open, bottom first.
    std::vector<std::string> popupNames() const;

private:
    void fillRegistry(const Outside& outside);
    void fillScenes();
    void listenToTheDevice();
    void tellOfASetAsideSave();
    void openFirstScene();
    void sendSystemEvent(SystemEventType type);

    GameOptions options_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<ClassManager> classes_;
    std::unique_ptr<engine::Owner> owner_;
    bool started_ = false;
    bool exited_ = false;
};

} // namespace game
