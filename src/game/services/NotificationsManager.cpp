/*
 * Replaces the pending reminders with new ones whose delays are moved out of the night. `init`
 * must run before `comeBack` and `toggleNotifications`, since until then the switch holds its
 * default of on, whatever is stored.
 */
#include "game/services/NotificationsManager.h"

#include "game/data/ProgressRows.h"

#include <ctime>

namespace game {

using std::chrono::hours;
using std::chrono::seconds;

NotificationsManager::NotificationsManager(Reminders& reminders, DatabaseManager& database,
                                           const UserText& texts, std::function<int()> hourNow,
                                           RandomInt randomInt)
    : reminders_(reminders), database_(database), texts_(texts), hourNow_(std::move(hourNow)),
      randomInt_(std::move(randomInt)) {}

void NotificationsManager::init() {
    if (initialized_)
        return;
    initialized_ = true;
    notificationsPref_ = loadPrefs(database_).notifPref ? 1 : 0;
}

// Hours 9 to 22 pass unchanged. Scheduled at 3 with a day's delay and 2 extra hours, 8 hours are
// added and it comes at 11. The eight-hour one scheduled at 20 falls due at 28, gets 14 more and
// comes at 18.
seconds NotificationsManager::awakeDelay(seconds delay, int hour, int extraHours) {
    // The hour it falls due, not wrapped past midnight: the eight-hour one may land at "31 o'clock".
    const int due = hour + static_cast<int>(std::chrono::duration_cast<hours>(delay).count() % 24);
    if (due < 9)
        return delay + hours(extraHours + 9 - due);
    if (due > 22)
        return delay + hours(extraHours + 12);
    return delay;
}

void NotificationsManager::comeBack() {
    // Cancelling comes before the switch is tested, so turning reminders off also removes those
    // already pending.
    reminders_.cancelAll();
    reminders_.setBadge(0);
    if (notificationsPref_ == 0)
        return;
    const int hour = std::clamp(hourNow_(), 0, 23);
    for (const auto& [delay, key] : kReminders) {
        std::string textKey(key);
        // The last reminder says one of four things, drawn each time.
        if (textKey.back() == '_')
            textKey += std::to_string(randomInt_(1, 4));
        reminders_.schedule(awakeDelay(delay, hour, randomInt_(2, 4)), texts_.translate(textKey), 1);
    }
}

void NotificationsManager::toggleNotifications() {
    notificationsPref_ = notificationsPref_ == 0 ? 1 : 0;
    database_.updateValues({.table = "prefs", .columns = {"notifPref"}, .values = {notificationsPref_}});
}

std::function<int()> NotificationsManager::localHour(std::function<std::int64_t()> unixNow) {
    return [unixNow = std::move(unixNow)] {
        const std::time_t now = unixNow();
        std::tm local{};
        // If the conversion fails, noon stands in; from there no reminder in the list needs
        // moving.
        return localtime_r(&now, &local) ? local.tm_hour : 12;
    };
}

} // namespace game
