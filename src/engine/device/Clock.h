// The wall clock, as Unix seconds. The game's steps are counted apart from it; a headless run moves it by
// hand, together with the steps.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double unixNow() const = 0;
};

/// A clock that only moves when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start) : now_(start) {}
    double unixNow() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

} // namespace engine
