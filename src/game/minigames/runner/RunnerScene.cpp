#include "game/minigames/runner/RunnerScene.h"

#include "game/core/ClassManager.h"
#include "game/gui/CustomFramework.h"

namespace game {

RunnerScene::RunnerScene(engine::Runtime& runtime, ClassManager& classes, int minigameNum, RunnerRules rules,
                         std::vector<Level> levels)
    : MiniGameScene(runtime, classes, minigameNum), runner_(std::move(rules), std::move(levels)) {
    runner_.isOver = [this] { return gameOver; };
}

void RunnerScene::buildGame(engine::Group& view) {
    const auto& screen = classes().get<CustomFramework>();
    buildBackdrop(view);
    auto& field = view.add<engine::Group>();
    field.setPosition(screen.middleX, screen.middleY);
    // Nothing on the field answers a finger: the touch area over it steers. Every move of the finger is
    // tested against the screen, and the field's hundreds of objects are then left out of it.
    field.takesInput = false;
    gameGroup_ = field;
    runner_.build(
        whileShown(), world(), field, screen.top,
        [this](engine::Group& parking, const std::string& kind, const std::string& color) -> RunnerObject& {
            return buildObject(parking, kind, color);
        });
    buildPlayField(view, field);
}

void RunnerScene::resetRun() {
    runner_.restart();
    resetPlay();
}

void RunnerScene::startRun() {
    gameLoop_.start();
    startPlay();
    runner_.createNextLevel();
}

void RunnerScene::cleanField() {
    runner_.clean();
    cleanPlayField();
}

void RunnerScene::pauseRun() {
    gameLoop_.stop();
    runner_.pauseAll();
    pausePlay();
}

void RunnerScene::resumeRun() {
    gameLoop_.start();
    runner_.resumeAll();
    resumePlay();
}

void RunnerScene::stopRun() {
    gameLoop_.stop();
    stopPlay();
    // Nothing of this visit, a shaken stage included, is left for the next one or for the home.
    runner_.clean();
}

void RunnerScene::frame() {
    runner_.stepShake(view());
    gameLoop();
}

} // namespace game
