// The come-back reminders on a desktop, which has no scheduler of its own: the pending ones are kept in
// memory, and one that falls due while the game runs is shown as a desktop notification.
#pragma once

#include "engine/Runtime.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace standins {

class DesktopReminders {
public:
    struct Pending {
        double due; ///< Unix seconds.
        std::string text;
        int badge;
    };

    DesktopReminders(engine::Device& device, const engine::Clock& clock) : device_(device), clock_(clock) {}

    void schedule(std::chrono::seconds delay, const std::string& text, int badge);
    void cancelAll() { pending_.clear(); }
    void setBadge(int number) { device_.setBadge(number); }

    /// Shows every reminder that has fallen due, once.
    void showDue();
    /// Looks for reminders that fall due every second while the run lasts.
    void watch(engine::Runtime& runtime);
    const std::vector<Pending>& pending() const { return pending_; }

private:
    engine::Device& device_;
    const engine::Clock& clock_;
    std::vector<Pending> pending_;
    std::unique_ptr<engine::Owner> watcher_;
};

} // namespace standins
