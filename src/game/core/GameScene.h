// The calls that services and widgets make on whichever scene is current. Every scene of the game derives
// from this; a scene that has nothing to show for a call keeps the default, which does nothing.
#pragma once

#include "engine/scenes/Scene.h"

namespace game {

class GameScene : public engine::Scene {
public:
    using Scene::Scene;

    /// The needs, money or level changed.
    virtual void refreshStats() {}
    /// The coins changed; looked up before it is called, so scenes without a money label may ignore it.
    virtual void updateMoney() {}
    /// What the pet wears or the room holds changed.
    virtual void updateEquip() {}
    /// The light was switched on or off.
    virtual void changedLightPos() {}
    /// The pet made a poo while this scene was shown.
    virtual void spawnPoo() {}
    virtual void updateLowerBar() {}
    virtual void updateRingsInLowerBar() {}
    /// The naming keyboard accepted a name.
    virtual void keyboardFinished(const std::string& /*name*/) {}
    /// Looked up before it is called: the scene may open what it waits to open.
    virtual void checkInitEvents() {}
    virtual bool isMiniGame() const { return false; }
};

} // namespace game
