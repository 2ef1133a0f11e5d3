// The run's bus of named events. Sending is synchronous, in the order the listeners came, and may happen
// again from inside a listener. Listeners may come and go while an event is being delivered.
#pragma once

#include "engine/motion/Owner.h"

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An event: its name, and params of whatever struct the sender chose, or none.
struct Event {
    std::string_view name;
    const std::any& params;

    bool hasParams() const { return params.has_value(); }
    /// The params as a T, or null when there are none or they are of another type.
    template <typename T>
    const T* get() const {
        return std::any_cast<T>(&params);
    }
};

class EventBus;

class ListenerHandle {
public:
    ListenerHandle() = default;
    void cancel();
    bool active() const;

private:
    friend class EventBus;
    ListenerHandle(EventBus* bus, std::uint64_t id) : bus_(bus), id_(id) {}
    EventBus* bus_ = nullptr;
    std::uint64_t id_ = 0;
};

class EventBus {
public:
    ListenerHandle listen(LifeToken owner, std::string name, std::function<void(const Event&)> listener);
    void send(std::string_view name, std::any params = {});

    void cancel(std::uint64_t id);
    bool active(std::uint64_t id) const;
    int count() const;

private:
    struct Listener {
        std::uint64_t id;
        LifeToken owner;
        std::string name;
        std::function<void(const Event&)> listener;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::uint64_t nextId_ = 1;
};

} // namespace engine
