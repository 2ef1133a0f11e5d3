// The machine's own wall clock, for a game played in real time.
#pragma once

#include "engine/device/Clock.h"

#include <chrono>

namespace desktop {

class SystemClock : public engine::Clock {
public:
    double unixNow() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

} // namespace desktop
