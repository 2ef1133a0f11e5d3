#include "game/entry/Game.h"

namespace game {

Game::Game(const engine::Platform& platform, std::uint32_t seed, GameOptions options)
    : options_(std::move(options)), runtime_(std::make_unique<engine::Runtime>(platform, seed)) {
    const auto& device = platform.device.facts();
    runtime_->setStageSize(engine::stagePoints(device.screen));
    classes_ = std::make_unique<ClassManager>(*runtime_, makeApp(device, options_.isDebug));
}

Game::~Game() {
    if (started_ && !exited_)
        exit();
    // The scenes' trees and the services' timers go before the registry's modules.
    classes_.reset();
    runtime_.reset();
}

void Game::start() {
    if (started_)
        return;
    started_ = true;
    classes_->initSingletons();
    classes_->installGuard();
    sendSystemEvent(SystemEventType::ApplicationStart);
}

void Game::suspend() {
    sendSystemEvent(SystemEventType::ApplicationSuspend);
}

void Game::resume() {
    sendSystemEvent(SystemEventType::ApplicationResume);
}

void Game::exit() {
    if (exited_)
        return;
    exited_ = true;
    sendSystemEvent(SystemEventType::ApplicationExit);
}

std::vector<std::string> Game::popupNames() const {
    return {};
}

void Game::sendSystemEvent(SystemEventType type) {
    runtime_->events().send(kSystemEvent, SystemEvent{type});
}

} // namespace game
