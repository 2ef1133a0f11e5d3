// The device's local notifications, as the come-back reminders use them. A reminder, once scheduled, is
// the device's business: nothing about it is stored.
#pragma once

#include <chrono>
#include <string>

namespace game {

class Reminders {
public:
    virtual ~Reminders() = default;
    virtual void schedule(std::chrono::seconds delay, const std::string& text, int badge) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadge(int number) = 0;
};

/// Any object with the same three calls, seen as Reminders; so a device layer need not know the game.
template <typename Device>
class RemindersOf : public Reminders {
public:
    explicit RemindersOf(Device& device) : device_(device) {}
    void schedule(std::chrono::seconds delay, const std::string& text, int badge) override {
        device_.schedule(delay, text, badge);
    }
    void cancelAll() override { device_.cancelAll(); }
    void setBadge(int number) override { device_.setBadge(number); }

private:
    Device& device_;
};

} // namespace game
