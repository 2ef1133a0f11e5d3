// How the game counts time: fixed steps of 1/60 s, and durations in milliseconds that may be fractional.
#pragma once

#include <chrono>

namespace engine {

using namespace std::chrono_literals;

/// Milliseconds, fractional where needed; `300ms` converts to it implicitly.
using Duration = std::chrono::duration<double, std::milli>;

inline constexpr int kStepsPerSecond = 60;
inline constexpr Duration kStep = Duration(1000.0 / kStepsPerSecond);

/// Time since the run began, advanced only by steps.
using RunTime = Duration;

} // namespace engine
