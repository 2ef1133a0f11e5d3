/*
 * Keeps reminders in memory with their due times and, once watch() has started the one-second
 * check, shows those whose time has come.
 */
#include "standins/reminders/DesktopReminders.h"

#include <algorithm>

namespace standins {

void DesktopReminders::schedule(std::chrono::seconds delay, const std::string& text, int badge) {
    pending_.push_back({clock_.unixNow() + static_cast<double>(delay.count()), text, badge});
}

void DesktopReminders::watch(engine::Runtime& runtime) {
    watcher_ = std::make_unique<engine::Owner>(runtime);
    watcher_->every(std::chrono::seconds(1), [this] { showDue(); });
}

void DesktopReminders::showDue() {
    const double now = clock_.unixNow();
    std::vector<Pending> due;
    // Due reminders leave pending_ before any is shown, so the next check cannot repeat them.
    std::erase_if(pending_, [&](const Pending& reminder) {
        if (reminder.due > now)
            return false;
        due.push_back(reminder);
        return true;
    });
    // pending_ is in order of scheduling; sorting by due time makes the latest reminder's badge
    // the one that stays.
    std::ranges::sort(due, {}, &Pending::due);
    for (const auto& reminder : due) {
        device_.notify(reminder.text);
        device_.setBadge(reminder.badge);
    }
}

} // namespace standins
