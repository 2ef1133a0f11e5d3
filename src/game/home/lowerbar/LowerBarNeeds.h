// What the lower bar, its selector and its tools reach in the run: the services they call and the kit
// they draw with. The home hands in its registry; a test can hand in the pieces it built itself.
#pragma once

#include "engine/Runtime.h"
#include "game/core/GlobalData.h"
#include "game/services/GameHooks.h"

#include <functional>

namespace game {

class ClassManager;
struct CustomFramework;
class GUIKit;
class ItemController;
class PlayerController;
class SceneCurtain;
class SoundManager;
class StatsController;

struct LowerBarNeeds {
    engine::Runtime& runtime;
    GlobalData& data;
    GUIKit& kit;
    const CustomFramework& screen;
    ItemController& items;
    StatsController& stats;
    PlayerController& pet;
    SoundManager& sounds;
    SceneCurtain& curtain;
    /// The event bus (popup requests) and the current scene.
    GameHooks hooks;
    /// Whether the game server and the internet can be reached now.
    std::function<bool()> isOnline;

    /// Everything from the run's registry.
    static LowerBarNeeds from(ClassManager& classes);
};

} // namespace game
