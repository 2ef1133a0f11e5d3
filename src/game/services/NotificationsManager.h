// Reminds an absent player to come back. At every start and every return to the foreground the pending
// reminders are replaced by eight new ones, after 8 hours and after 1, 2, 3, 7, 14, 21 and 28 days, each
// moved out of the night; so a player who keeps coming back never sees one.
#pragma once

#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/services/GameHooks.h"
#include "game/services/Reminders.h"

#include <array>
#include <chrono>
#include <functional>

namespace game {

class NotificationsManager {
public:
    struct Reminder {
        std::chrono::seconds delay;
        std::string_view key;
    };
    static constexpr std::array<Reminder, 8> kReminders{{
        {std::chrono::days(1), "comeBackNotification1"},
        {std::chrono::days(2), "comeBackNotification2"},
        {std::chrono::days(3), "comeBackNotification3"},
        {std::chrono::days(7), "comeBackNotification4"},
        {std::chrono::days(14), "comeBackNotification5"},
        {std::chrono::days(21), "comeBackNotification6"},
        {std::chrono::days(28), "comeBackNotification7"},
        {std::chrono::hours(8), "comeBackNotification8_"},
    }};

    /// `hourNow` gives the local hour of day, 0 to 23.
    NotificationsManager(Reminders& reminders, DatabaseManager& database, const UserText& texts,
                         std::function<int()> hourNow, RandomInt randomInt);

    /// Once: reads the switch.
    void init();
    /// On the start and on every resume: clears the badge and schedules the reminders afresh.
    void comeBack();
    /// Takes effect at the next start or resume.
    void toggleNotifications();
    bool notificationsPref() const { return notificationsPref_ != 0; }

    /// The delay of a reminder scheduled at local hour `hour`, moved out of the night; `extraHours` (2 to
    /// 4) is the draw of this reminder.
    static std::chrono::seconds awakeDelay(std::chrono::seconds delay, int hour, int extraHours);

    /// The local hour of the device clock.
    static std::function<int()> localHour(std::function<std::int64_t()> unixNow);

private:
    Reminders& reminders_;
    DatabaseManager& database_;
    const UserText& texts_;
    std::function<int()> hourNow_;
    RandomInt randomInt_;
    bool initialized_ = false;
    int notificationsPref_ = 1;
};

} // namespace game
