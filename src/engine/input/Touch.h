// What a finger does, in stage points. Touches and taps are dispatched apart: a touch handler does not
// block taps, and a drag ends in no tap.
#pragma once

#include "engine/Geometry.h"
#include "engine/motion/Time.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Point at;
    /// Where the touch began.
    Point start;
    RunTime time{};
    /// Which finger, for several at once.
    int id = 0;
};

struct Tap {
    Point at;
    /// 2 for the second tap of a double tap.
    int numTaps = 1;
    RunTime time{};
};

} // namespace engine
