#include "engine/motion/Owner.h"

#include "engine/Runtime.h"

namespace engine {

Owner::Owner(Runtime& runtime) : runtime_(&runtime) {}

TimerHandle Owner::after(Duration delay, std::function<void()> action) {
    Timers& timers = runtime_->timers();
    return {&timers, timers.add(life_, delay, std::move(action), 1)};
}

TimerHandle Owner::every(Duration interval, std::function<void()> action, int times) {
    Timers& timers = runtime_->timers();
    return {&timers, timers.add(life_, interval, std::move(action), times)};
}

ListenerHandle Owner::listen(std::string name, std::function<void(const Event&)> listener) {
    return runtime_->events().listen(life_, std::move(name), std::move(listener));
}

void Owner::cancelAll() {
    // Everything started so far holds the old life; a fresh one leaves the owner usable.
    life_ = std::make_shared<Life>();
}

} // namespace engine
