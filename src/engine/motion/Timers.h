// One-shot and repeating timers, and listeners called once a step. Each belongs to an owner.
#pragma once

#include "engine/motion/Owner.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Timers;

/// A checked handle to a timer; copies refer to the same timer.
class TimerHandle {
public:
    TimerHandle() = default;

    void cancel();
    /// A paused timer keeps its remaining time until it is resumed.
    void pause();
    void resume();
    bool active() const;
    bool paused() const;

private:
    friend class Timers;
    friend class Owner;
    TimerHandle(Timers* timers, std::uint64_t id) : timers_(timers), id_(id) {}
    Timers* timers_ = nullptr;
    std::uint64_t id_ = 0;
};

/// Called on every step while it is started. Starting it twice starts it once; it stops with its owner.
class FrameListener {
public:
    FrameListener(Owner& owner, std::function<void()> onStep);
    ~FrameListener();
    FrameListener(const FrameListener&) = delete;
    FrameListener& operator=(const FrameListener&) = delete;

    void start();
    void stop();
    bool running() const;

private:
    Owner& owner_;
    std::function<void()> onStep_;
    std::uint64_t id_ = 0;
};

/// The run's timers. Game code reaches them through an Owner or a FrameListener.
class Timers {
public:
    std::uint64_t add(LifeToken owner, Duration interval, std::function<void()> action, int times);
    std::uint64_t addFrameListener(LifeToken owner, std::function<void()>* onStep);

    /// Ends a timer or a frame listener.
    void cancel(std::uint64_t id);
    void pause(std::uint64_t id);
    void resume(std::uint64_t id);
    bool active(std::uint64_t id) const;
    bool paused(std::uint64_t id) const;
    bool listening(std::uint64_t id) const;

    /// A step begins at `now`: whatever starts from here on waits for the next step.
    void beginStep(RunTime now);
    /// Fires what is due at `now`, in the order the timers were started, then calls the frame listeners.
    void step(RunTime now);
    int count() const;
    int frameListenerCount() const;

private:
    struct Timer {
        std::uint64_t id;
        LifeToken owner;
        Duration interval;
        RunTime due;
        std::function<void()> action;
        int timesLeft; // 0 for ever
        std::uint64_t bornInStep;
        std::optional<Duration> pausedWithLeft;
        bool cancelled = false;
        bool alive() const { return !cancelled && !owner.expired(); }
    };
    struct Listener {
        std::uint64_t id;
        LifeToken owner;
        std::function<void()>* onStep;
        std::uint64_t bornInStep;
        bool cancelled = false;
        bool alive() const { return !cancelled && !owner.expired(); }
    };
    Timer* find(std::uint64_t id);
    const Timer* find(std::uint64_t id) const;
    void fire(Timer& timer);

    // Held by pointer, so that an action may start timers while it runs.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Listener> listeners_;
    std::uint64_t nextId_ = 1;
    std::uint64_t stepNumber_ = 0;
    RunTime now_{};
};

} // namespace engine
