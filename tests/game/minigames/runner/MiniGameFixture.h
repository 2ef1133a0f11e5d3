// A whole game opened at the home, with a minigame scene of the test's own entered over it: a HUD that
// records what the scene asks of it, and an end overlay that keeps the records it is shown with.
#pragma once

#include "engine/scenes/SceneManager.h"
#include "game/home/HomeJourney.h"
#include "game/minigames/MiniGameScene.h"

#include <functional>
#include <memory>
#include <vector>

namespace game::testing {

class RecordingHud : public MiniGameHud {
public:
    engine::Group& newMiniGameTopBarWithRotationForGameNum(engine::Group& parent, bool rotated,
                                                           int gameNum) override {
        builtRotated = rotated;
        builtFor = gameNum;
        ++resets;
        return parent.add<engine::Group>();
    }
    void updateView() override { ++viewUpdates; }
    void reset() override {
        ++resets;
        coinCount = pointCount = 0;
        failed = complete = false;
    }
    void setupNewGame() override { ++setups; }
    void pauseGame() override { ++pauseRequests; }
    int coins() const override { return coinCount; }
    int points() const override { return pointCount; }
    void addPoints(int n) override { pointCount += n; }
    void addCoins(int n) override { coinCount += n; }
    void addChallengeEvent(ChallengeCounter) override {}
    bool challengeComplete() const override { return complete; }
    bool challengeFailed() const override { return failed; }
    void setChallengeFailed(bool value) override { failed = value; }
    void showChallengeAnimated(bool cross) override { shownFailed += cross; }
    int getChallengeReward() const override { return complete ? 20 : 0; }

    bool builtRotated = false;
    int builtFor = 0;
    int resets = 0;
    int viewUpdates = 0;
    int setups = 0;
    int pauseRequests = 0;
    int coinCount = 0;
    int pointCount = 0;
    bool complete = false;
    bool failed = false;
    int shownFailed = 0;
};

/// Stands in for the end overlay: keeps the records it was shown with.
class RecordingEndOverlay : public engine::Scene {
public:
    RecordingEndOverlay(engine::Runtime& runtime, std::vector<EndMiniGameParams>& shown)
        : Scene(runtime), shown_(shown) {}
    void create(engine::Group&, const std::any& params) override {
        shown_.push_back(std::any_cast<EndMiniGameParams>(params));
    }

private:
    std::vector<EndMiniGameParams>& shown_;
};

class MiniGameTest : public HomeTest {
protected:
    /// Opens the home the first time, then enters a new scene that `make` builds.
    template <typename Scene>
    Scene& enter(std::function<std::unique_ptr<Scene>(engine::Runtime&, ClassManager&)> make) {
        if (!journey) {
            journey = startHome(home);
            if (!withTheGamesOwnHud) {
                auto& bar = classes(*journey).make<RecordingHud>();
                classes(*journey).offerAs<MiniGameHud>(bar);
                hud = &bar;
            }
            scenes().add(MiniGameScene::kEndOverlay, [this](engine::Runtime& runtime) {
                return std::make_unique<RecordingEndOverlay>(runtime, endShown);
            });
        }
        const std::string name = fmt::format("test.minigame{}", ++entered);
        scenes().add(name, [make, &registry = classes(*journey)](engine::Runtime& runtime) {
            return make(runtime, registry);
        });
        scenes().gotoScene(name);
        wait(*journey, 100);
        auto* scene = dynamic_cast<Scene*>(scenes().current());
        if (!scene)
            throw std::runtime_error("the minigame did not open");
        return *scene;
    }

    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    void waitMs(int ms) { wait(*journey, ms); }

    std::unique_ptr<journeys::Journey> journey;
    /// The home the game is entered from, and whether its own bar is shown rather than a recording one.
    HomeSave home;
    bool withTheGamesOwnHud = false;
    RecordingHud* hud = nullptr;
    std::vector<EndMiniGameParams> endShown;
    int entered = 0;
};

} // namespace game::testing
