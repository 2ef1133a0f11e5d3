// Changes between named scenes and shows modal overlays over them.
//
// Going to a scene hides the old one (will, did), destroys its tree, then creates the new one (which is
// current from the start of its create) and shows it (will, did). An overlay is modal, rebuilt at each
// showing, never current, and ended by a scene change.
#pragma once

#include "engine/scenes/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>(Runtime&)>;

    SceneManager(Runtime& runtime, Group& stage);

    /// Makes a scene of that name known; it is built the first time it is entered.
    void add(std::string name, Factory make);
    bool has(std::string_view name) const;

    /// Leaves the current scene and enters `name`. Called from inside a show, it happens after that show.
    void gotoScene(std::string_view name, std::any params = {});
    void showOverlay(std::string_view name, std::any params = {});
    void hideOverlay();

    Scene* current() const { return current_; }
    const std::string& currentName() const { return currentName_; }
    Scene* overlay() const { return overlay_; }
    const std::string& overlayName() const { return overlayName_; }
    /// The scene of that name if it was ever built.
    Scene* find(std::string_view name) const;
    /// Drops the built scene, so that its next visit makes it afresh; the current scene and the overlay stay.
    void removeScene(std::string_view name);
    /// The group that holds every scene's tree, under the presenter's layers.
    Group& stage() const { return stage_; }

private:
    struct Entry {
        Factory make;
        std::unique_ptr<Scene> scene;
    };
    Scene& scene(std::string_view name);
    void enter(std::string_view name, std::any params);
    /// Hides the scene, ends what it ran while shown and removes its tree.
    void leave(Scene& scene);

    Runtime& runtime_;
    Group& stage_;
    std::map<std::string, Entry, std::less<>> scenes_;
    Scene* current_ = nullptr;
    std::string currentName_;
    Scene* overlay_ = nullptr;
    std::string overlayName_;
    /// The overlay's tree above the full-screen blocker that keeps input from the scene beneath.
    Handle<Group> overlayLayer_;
    bool changing_ = false;
    std::optional<std::pair<std::string, std::any>> pending_;
};

} // namespace engine
