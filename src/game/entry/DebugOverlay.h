// What a debug build shows over the game: a line saying so, and once every half second the memory in use,
// the textures' memory and the frames a second.
#pragma once

#include "engine/Runtime.h"
#include "engine/motion/Timers.h"
#include "game/gui/GUIKit.h"

#include <functional>

namespace game {

class BitmapText;

class DebugOverlay {
public:
    /// Puts the two labels on top of `layer`, centred at `middleX`.
    DebugOverlay(engine::Runtime& runtime, GUIKit& kit, engine::Group& layer, float middleX);

private:
    void countFrame();
    void refresh();

    engine::Runtime& runtime_;
    engine::Owner owner_;
    engine::Handle<BitmapText> statistics_;
    engine::FrameListener counter_;
    double lastFrame_ = 0;
    int frames_ = 0;
    int rateSum_ = 0;
};

} // namespace game
