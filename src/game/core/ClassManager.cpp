/*
 * Ends the modules, starts the named services, passes events to the bus and guards the
 * process-wide names. Services are first named with addSingleton and then started together by
 * initSingletons; one added after that call is not started. Names can be read and written freely
 * until installGuard. From then on read and write throw UndeclaredName for a name that is not in
 * the map, while declare can still add one.
 */
#include "game/core/ClassManager.h"

#include <algorithm>

namespace game {
namespace {

// The names every run has from the start; the guard lets them be read and written freely.
constexpr const char* kProgramNames[] = {"ClassManager", "GUIKit",      "SendEvent",
                                         "ListenEvent",  "IgnoreEvent", "declare"};

} // namespace

ClassManager::ClassManager(engine::Runtime& runtime, App app) : runtime_(runtime), app_(std::move(app)) {
    // An empty value is enough, since the guard asks only whether the name is in the map.
    for (const auto* name : kProgramNames)
        names_.emplace(name, std::any{});
}

ClassManager::~ClassManager() {
    // Later modules may lean on earlier ones while they end.
    while (!modules_.empty())
        modules_.pop_back();
}

void ClassManager::addSingleton(std::string name, std::function<void()> init) {
    singletons_.push_back({std::move(name), std::move(init)});
}

bool ClassManager::getInstance(std::string_view name) const {
    return std::ranges::any_of(singletons_,
                               [name](const Singleton& singleton) { return singleton.name == name; });
}

void ClassManager::initSingletons() {
    if (initialised_)
        return;
    // Set before the loop, so an init that calls initSingletons again returns at once instead of
    // starting services twice.
    initialised_ = true;
    for (const auto& singleton : singletons_)
        singleton.init();
}

GameScene* ClassManager::currentScene() const {
    // Also null when the current scene does not derive from GameScene.
    return dynamic_cast<GameScene*>(runtime_.scenes().current());
}

void ClassManager::sendEvent(std::string_view name, std::any params) const {
    runtime_.events().send(name, std::move(params));
}

engine::ListenerHandle ClassManager::listenEvent(engine::Owner& owner, std::string name,
                                                 std::function<void(const engine::Event&)> listener) const {
    return owner.listen(std::move(name), std::move(listener));
}

void ClassManager::declare(std::string name, std::any value) {
    // Replaces the value of a name that already exists, and does not ask the guard.
    names_[std::move(name)] = std::move(value);
}

const std::any& ClassManager::read(std::string_view name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) {
        if (guarded_)
            throw UndeclaredName("attempt to read undeclared var. " + std::string(name));
        // Static because the function returns a reference, which must outlive the call.
        static const std::any nothing;
        return nothing;
    }
    return found->second;
}

void ClassManager::write(std::string_view name, std::any value) {
    const auto found = names_.find(name);
    if (found != names_.end()) {
        found->second = std::move(value);
        return;
    }
    if (guarded_)
        throw UndeclaredName("attempt to write to undeclared var. " + std::string(name));
    names_.emplace(std::string(name), std::move(value));
}

void ClassManager::installGuard() {
    guarded_ = true;
}

} // namespace game
