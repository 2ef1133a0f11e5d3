/*
 * Keeps listeners in the order they registered and calls the ones whose name matches, inside
 * send() itself. Cancelling only sets a flag; the entry stays in the list until the end of a
 * send(), whatever that event's name.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

namespace engine {

void ListenerHandle::cancel() {
    if (bus_)
        bus_->cancel(id_);
}

bool ListenerHandle::active() const {
    return bus_ && bus_->active(id_);
}

ListenerHandle EventBus::listen(LifeToken owner, std::string name,
                                std::function<void(const Event&)> listener) {
    const std::uint64_t id = nextId_++;
    listeners_.push_back(
        std::make_shared<Listener>(Listener{id, std::move(owner), std::move(name), std::move(listener)}));
    return {this, id};
}

void EventBus::send(std::string_view name, std::any params) {
    // The listeners of this moment hear it; one that comes during the delivery hears the next event.
    std::vector<std::shared_ptr<Listener>> hearing;
    for (const auto& listener : listeners_)
        if (listener->name == name)
            hearing.push_back(listener);
    // The event only refers to the name and params, so a listener that needs them after it returns
    // must copy them.
    const Event event{name, params};
    for (const auto& listener : hearing)
        if (!listener->cancelled && !listener->owner.expired())
            listener->listener(event);
    // A nested send() may erase entries the outer one has yet to reach; the shared pointers in
    // `hearing` keep those alive.
    std::erase_if(listeners_,
                  [](const auto& listener) { return listener->cancelled || listener->owner.expired(); });
}

void EventBus::cancel(std::uint64_t id) {
    for (const auto& listener : listeners_)
        if (listener->id == id)
            listener->cancelled = true;
}

bool EventBus::active(std::uint64_t id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const auto& listener) {
        return listener->id == id && !listener->cancelled && !listener->owner.expired();
    });
}

int EventBus::count() const {
    return int(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& listener) {
        return !listener->cancelled && !listener->owner.expired();
    }));
}

} // namespace engine
