// Timers are kept by due time, not by counting steps, so that fractional intervals keep their pace: a
// timer every 25 ms fires on the steps that pass 25, 50, 75 ms. A timer fires at most once a step.
#include "engine/motion/Timers.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace engine {

namespace {

// Steps are counted in thirds of 50 ms, which doubles do not hold exactly.
constexpr Duration kSlack{1e-6};

} // namespace

void TimerHandle::cancel() {
    if (timers_)
        timers_->cancel(id_);
}

void TimerHandle::pause() {
    if (timers_)
        timers_->pause(id_);
}

void TimerHandle::resume() {
    if (timers_)
        timers_->resume(id_);
}

bool TimerHandle::active() const {
    return timers_ && timers_->active(id_);
}

bool TimerHandle::paused() const {
    return timers_ && timers_->paused(id_);
}

FrameListener::FrameListener(Owner& owner, std::function<void()> onStep)
    : owner_(owner), onStep_(std::move(onStep)) {}

FrameListener::~FrameListener() {
    stop();
}

void FrameListener::start() {
    if (!running())
        id_ = owner_.runtime().timers().addFrameListener(owner_.life(), &onStep_);
}

void FrameListener::stop() {
    if (id_)
        owner_.runtime().timers().cancel(id_);
    id_ = 0;
}

bool FrameListener::running() const {
    return id_ && owner_.runtime().timers().listening(id_);
}

std::uint64_t Timers::add(LifeToken owner, Duration interval, std::function<void()> action, int times) {
    const std::uint64_t id = nextId_++;
    interval = std::max(interval, Duration{});
    timers_.push_back(std::make_unique<Timer>(Timer{id, std::move(owner), interval, now_ + interval,
                                                    std::move(action), std::max(times, 0), stepNumber_}));
    return id;
}

std::uint64_t Timers::addFrameListener(LifeToken owner, std::function<void()>* onStep) {
    const std::uint64_t id = nextId_++;
    listeners_.push_back({id, std::move(owner), onStep, stepNumber_});
    return id;
}

Timers::Timer* Timers::find(std::uint64_t id) {
    auto found =
        std::find_if(timers_.begin(), timers_.end(), [id](const auto& timer) { return timer->id == id; });
    return found == timers_.end() || !(*found)->alive() ? nullptr : found->get();
}

const Timers::Timer* Timers::find(std::uint64_t id) const {
    return const_cast<Timers*>(this)->find(id);
}

void Timers::cancel(std::uint64_t id) {
    if (Timer* timer = find(id))
        timer->cancelled = true;
    for (Listener& listener : listeners_)
        if (listener.id == id)
            listener.cancelled = true;
}

void Timers::pause(std::uint64_t id) {
    if (Timer* timer = find(id); timer && !timer->pausedWithLeft)
        timer->pausedWithLeft = timer->due - now_;
}

void Timers::resume(std::uint64_t id) {
    if (Timer* timer = find(id); timer && timer->pausedWithLeft) {
        timer->due = now_ + *timer->pausedWithLeft;
        timer->pausedWithLeft.reset();
        // Resumed with nothing left, it still waits for the next step.
        timer->bornInStep = stepNumber_;
    }
}

bool Timers::active(std::uint64_t id) const {
    return find(id) != nullptr;
}

bool Timers::paused(std::uint64_t id) const {
    const Timer* timer = find(id);
    return timer && timer->pausedWithLeft;
}

bool Timers::listening(std::uint64_t id) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [id](const Listener& listener) { return listener.id == id && listener.alive(); });
}

void Timers::beginStep(RunTime now) {
    now_ = now;
    ++stepNumber_;
}

void Timers::fire(Timer& timer) {
    if (timer.timesLeft > 0 && --timer.timesLeft == 0)
        timer.cancelled = true;
    else
        timer.due = std::max(timer.due + timer.interval, now_ + kSlack);
    // The action may start timers, which moves the list but not the timer itself.
    timer.action();
}

void Timers::step(RunTime now) {
    if (now != now_ || stepNumber_ == 0)
        beginStep(now);
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (timer.alive() && !timer.pausedWithLeft && timer.bornInStep < stepNumber_ &&
            timer.due <= now_ + kSlack)
            fire(timer);
    }
    std::erase_if(timers_, [](const auto& timer) { return !timer->alive(); });

    // Listeners are called by index: one may start another, which then waits for the next step.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].alive() && listeners_[i].bornInStep < stepNumber_) {
            const std::function<void()> onStep = *listeners_[i].onStep;
            onStep();
        }
    }
    std::erase_if(listeners_, [](const Listener& listener) { return !listener.alive(); });
}

int Timers::count() const {
    return int(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) { return timer->alive(); }));
}

int Timers::frameListenerCount() const {
    return int(std::count_if(listeners_.begin(), listeners_.end(),
                             [](const Listener& listener) { return listener.alive(); }));
}

} // namespace engine
