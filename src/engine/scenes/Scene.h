// A screen of the game. The scene object lives for the whole run, so its fields persist; its display tree
// is built by `create` each time the scene is entered and dies when it is left.
#pragma once

#include "engine/display/Group.h"

#include <any>

namespace engine {

class Scene : public Owner {
public:
    explicit Scene(Runtime& runtime) : Owner(runtime) {}

    /// Builds the tree into `view`. The scene is current from the start of this call.
    virtual void create(Group& /*view*/, const std::any& /*params*/) {}
    virtual void willShow() {}
    /// Starts what runs while the scene is on screen; it may change the scene again.
    virtual void didShow() {}
    virtual void willHide() {}
    virtual void didHide() {}
    /// The tree is about to go.
    virtual void destroy() {}

    /// The scene's tree; only while the scene is entered.
    Group& view() const { return *view_; }
    bool hasView() const { return bool(view_); }
    /// Owns what runs while the scene is shown; its timers, listeners and requests end after didHide.
    Owner& whileShown() { return whileShown_; }

private:
    friend class SceneManager;
    Handle<Group> view_;
    Owner whileShown_{runtime()};
};

} // namespace engine
