// Whoever starts a timer, a frame listener, an event listener, a tween or a request is its owner, and the
// callback dies with it. Nodes, scenes and services are owners; the engine offers no ownerless form, so a
// lambda that captures `this` is safe exactly when `this` is the owner.
#pragma once

#include "engine/motion/Time.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Runtime;
struct Event;

/// Shared between an owner and everything it started; expires when the owner goes or cancels.
struct Life {};
using LifeToken = std::weak_ptr<const Life>;

/// A handle to something that may already have ended. Cancelling an ended thing does nothing.
class Cancellable {
public:
    virtual ~Cancellable() = default;
    virtual void cancel() = 0;
    virtual bool active() const = 0;
};

class TimerHandle;
class ListenerHandle;

class Owner {
public:
    explicit Owner(Runtime& runtime);
    virtual ~Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    Runtime& runtime() const { return *runtime_; }

    /// Runs `action` once, `delay` from now; never inside this call, even for a delay of 0.
    TimerHandle after(Duration delay, std::function<void()> action);
    /// Runs `action` every `interval`, `times` times, or until cancelled when `times` is 0.
    TimerHandle every(Duration interval, std::function<void()> action, int times = 0);
    /// Hears the event `name` on the run's bus, after the listeners that came before.
    ListenerHandle listen(std::string name, std::function<void(const Event&)> listener);

    /// Drops every timer, listener, frame listener, tween and request started on this owner.
    void cancelAll();
    LifeToken life() const { return life_; }

private:
    Runtime* runtime_;
    std::shared_ptr<const Life> life_ = std::make_shared<Life>();
};

} // namespace engine
