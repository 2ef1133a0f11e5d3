/*
 * Keeps scenes by name, builds a scene object when it is first needed, and takes it through
 * create, show, hide and destroy. The objects stay in the map while their display trees come and
 * go, and `current_` and `overlay_` are plain pointers to them. A change asked for during another
 * waits in `pending_` until the running one is done.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"

#include <stdexcept>

namespace engine {

SceneManager::SceneManager(Runtime& runtime, Group& stage) : runtime_(runtime), stage_(stage) {}

void SceneManager::add(std::string name, Factory make) {
    scenes_[std::move(name)] = {std::move(make), nullptr};
}

bool SceneManager::has(std::string_view name) const {
    return scenes_.contains(name);
}

Scene* SceneManager::find(std::string_view name) const {
    const auto found = scenes_.find(name);
    return found == scenes_.end() ? nullptr : found->second.scene.get();
}

void SceneManager::removeScene(std::string_view name) {
    const auto found = scenes_.find(name);
    if (found == scenes_.end() || !found->second.scene)
        return;
    Scene* built = found->second.scene.get();
    // Both pointers are used after this call, so dropping the object behind either would leave it
    // dangling.
    if (built != current_ && built != overlay_)
        found->second.scene.reset();
}

Scene& SceneManager::scene(std::string_view name) {
    const auto found = scenes_.find(name);
    if (found == scenes_.end())
        throw std::invalid_argument("there is no scene \"" + std::string(name) + "\"");
    Entry& entry = found->second;
    if (!entry.scene)
        entry.scene = entry.make(runtime_);
    return *entry.scene;
}

void SceneManager::gotoScene(std::string_view name, std::any params) {
    scene(name); // an unknown name fails here, in the caller's code
    if (changing_) {
        // One slot, not a queue: of two requests made during the same change, the later replaces
        // the earlier.
        pending_.emplace(std::string(name), std::move(params));
        return;
    }
    enter(name, std::move(params));
    while (pending_) {
        auto [next, nextParams] = std::move(*pending_);
        // Emptied before entering, so that a request made by the next scene's own calls is kept
        // for another round.
        pending_.reset();
        enter(next, std::move(nextParams));
    }
}

void SceneManager::enter(std::string_view name, std::any params) {
    changing_ = true;
    hideOverlay();
    if (current_)
        leave(*current_);
    Scene& next = scene(name);
    current_ = &next;
    currentName_ = std::string(name);
    Group& view = stage_.add<Group>();
    next.view_ = view;
    next.create(view, params);
    next.willShow();
    next.didShow();
    changing_ = false;
}

void SceneManager::leave(Scene& left) {
    left.willHide();
    left.didHide();
    left.whileShown().cancelAll();
    left.destroy();
    if (left.view_)
        left.view_->removeSelf();
    left.view_.reset();
}

void SceneManager::showOverlay(std::string_view name, std::any params) {
    // Looked up first: an unknown name throws while the overlay on screen is still untouched.
    Scene& shown = scene(name);
    hideOverlay();
    Group& layer = stage_.add<Group>();
    overlayLayer_ = layer;
    const Size stage = runtime_.stageSize();
    auto& blocker = layer.add<Rectangle>(stage.width, stage.height);
    blocker.setPosition(stage.width / 2, stage.height / 2);
    // Not drawn, yet still hit, so it can take the touches and taps meant for the scene below.
    blocker.isVisible = false;
    blocker.isHitTestable = true;
    blocker.onTouch([](const Touch&) { return true; });
    blocker.onTap([](const Tap&) { return true; });

    overlay_ = &shown;
    overlayName_ = std::string(name);
    Group& view = layer.add<Group>();
    shown.view_ = view;
    shown.create(view, params);
    shown.willShow();
    shown.didShow();
}

void SceneManager::hideOverlay() {
    if (!overlay_)
        return;
    Scene& shown = *overlay_;
    // Cleared before leaving, so that a `hideOverlay` from the scene's own hide calls returns at
    // once instead of leaving it twice.
    overlay_ = nullptr;
    overlayName_.clear();
    leave(shown);
    if (overlayLayer_)
        overlayLayer_->removeSelf();
    overlayLayer_.reset();
}

} // namespace engine
