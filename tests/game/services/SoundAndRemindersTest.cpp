#include "ServicesFixture.h"
#include "game/services/NotificationsManager.h"
#include "game/services/SoundManager.h"
#include "standins/reminders/DesktopReminders.h"

#include <map>

namespace game::testing {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

/// Sound that only counts: every file loads but those named missing.
struct CountingAudio : engine::Audio {
    // Ids count from 1 in load order. A missing file gets no id and is not listed.
    std::optional<engine::SoundId> load(const fs::path& file) override {
        if (file.filename() == missing)
            return std::nullopt;
        files.push_back(file);
        return static_cast<engine::SoundId>(files.size());
    }
    void prefetch(const std::vector<fs::path>& asked) override { prefetched.push_back(asked); }
    void unload(engine::SoundId) override { ++unloaded; }
    // The channel number is the count of plays so far, so the second play is channel 2. Tests read
    // `stopped` by that rule.
    engine::Channel play(engine::SoundId sound, engine::PlayOptions options) override {
        played.push_back({sound, options.loops});
        return {.number = static_cast<int>(played.size()), .generation = 1};
    }
    void stop(engine::Channel channel) override { stopped.push_back(channel.number); }
    void pause(engine::Channel) override {}
    void resume(engine::Channel) override {}
    bool playing(engine::Channel) const override { return false; }
    void setVolume(engine::Channel, float) override {}
    void setMasterVolume(float) override {}
    float masterVolume() const override { return 1; }

    std::string missing;
    std::vector<fs::path> files;
    std::vector<std::vector<fs::path>> prefetched;
    std::vector<std::pair<engine::SoundId, int>> played;
    std::vector<int> stopped;
    int unloaded = 0;
};

using Sounds = ServicesFixture;

// The counts pin the catalog, so a sound added or removed has to change them. The 30 of the
// minigames is used again below for unloading and reading ahead.
TEST_F(Sounds, TheCatalogHasEveryGroup) {
    EXPECT_EQ(SoundManager::catalog(SoundManager::kGlobal).size(), 23u);
    EXPECT_EQ(SoundManager::catalog("tutorial").size(), 2u);
    EXPECT_EQ(SoundManager::catalog("zibu").size(), 22u);
    EXPECT_EQ(SoundManager::catalog("minigames").size(), 30u);
    EXPECT_EQ(SoundManager::catalog("zibu")[0].file, "assets/sound/zibu/breath.wav");
}

TEST_F(Sounds, TheSwitchStopsOnlyWhatWouldStart) {
    CountingAudio audio;
    audio.missing = "page.wav";
    std::vector<std::string> missing;
    SoundManager sound(audio, "/res", *database, [&](const std::string& line) { missing.push_back(line); });
    sound.init();
    // One missing file is reported with its full path and does not keep the others from loading.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("/res/assets/sound/page.wav"), std::string::npos);

    sound.playSound("button");
    sound.playSound("button");
    sound.stopSound("button");
    EXPECT_EQ(audio.stopped, std::vector<int>{2}) << "only the latest play of an id is remembered";

    sound.playSound("zibu_purr", "zibu");
    EXPECT_EQ(audio.played.size(), 2u) << "a group plays only once it is prepared";
    sound.prepareScene("minigames");
    // The plays so far are two of the button and this one, so the loop is on channel 3. Its loop
    // count of -1 is what sets it apart from a single play.
    sound.playContinuous("minigameloop", "minigames");
    EXPECT_EQ(audio.played.back().second, -1);

    // The switch is stored at once as 0. While it is off, playSound and stopSound both do nothing,
    // which is why the counts stay at 3 plays and 1 stop.
    sound.toggleSound();
    EXPECT_EQ(first("prefs")["soundPref"], sql::Value(0));
    sound.playSound("button");
    sound.stopSound("minigameloop");
    EXPECT_EQ(audio.played.size(), 3u);
    EXPECT_EQ(audio.stopped.size(), 1u);
    // stopScene works even with the switch off, and so reaches the loop on channel 3.
    sound.stopScene("minigames");
    EXPECT_EQ(audio.stopped, (std::vector<int>{2, 3}));

    sound.disposeScene("minigames");
    EXPECT_EQ(audio.unloaded, 30);
    sound.toggleSound();
    EXPECT_EQ(first("prefs")["soundPref"], sql::Value(1));
}

TEST_F(Sounds, AGroupIsReadAheadOnlyForWhatItHasNotLoaded) {
    CountingAudio audio;
    SoundManager sound(audio, "/res", *database);
    sound.init();
    sound.prefetchScene(SoundManager::kGlobal);
    sound.prefetchScene("market");
    EXPECT_TRUE(audio.prefetched.empty()) << "only the groups of scenes are read ahead";

    sound.prefetchScene("minigames");
    ASSERT_EQ(audio.prefetched.size(), 1u);
    ASSERT_EQ(audio.prefetched[0].size(), 30u);
    EXPECT_EQ(audio.prefetched[0].back(), "/res/assets/sound/minigames/minigameloop.mp3");
    sound.prepareScene("minigames");
    sound.prefetchScene("minigames");
    // The second call still reaches the audio, with an empty list. Had it been skipped, back()
    // would still hold the 30 files of the first.
    EXPECT_TRUE(audio.prefetched.back().empty()) << "a prepared group has nothing left to read";
}

// In these cases 24 and 48 hours leave the hour of the day as it is, while 8 hours are added
// without wrapping at midnight. From 3 the delay grows by 6 plus `extra`: 2 gives 8, 4 gives 10.
// From 23 on it grows by 12 plus `extra`: 16 + 8 = 24 with 2 gives 14. An hour of 22, as in the
// last case, is not moved.
TEST(ReminderTimes, StayOutOfTheNight) {
    struct Case {
        int hour;
        seconds delay;
        int extra;
        seconds moved;
    };
    for (const auto& [hour, delay, extra, moved] : {
             Case{10, hours(24), 3, hours(24)},     // 10:30 stays 10:30
             Case{10, hours(8), 3, hours(8)},       // and the eight-hour one at 18:30
             Case{3, hours(24), 2, hours(24 + 8)},  // 03:20 moves to 11:20
             Case{3, hours(24), 4, hours(24 + 10)}, // or 13:20
             Case{3, hours(8), 2, hours(8)},        // 11:20
             Case{23, hours(48), 2, hours(48 + 14)},
             Case{23, hours(8), 4, hours(8 + 16)}, // "31 o'clock": the next day at 23:05
             Case{16, hours(8), 2, hours(8 + 14)},
             Case{14, hours(8), 2, hours(8)},
         })
        EXPECT_EQ(NotificationsManager::awakeDelay(delay, hour, extra), moved)
            << hour << " " << delay.count();
}

// The badge starts at -1, so a badge set to 0 can be told from one never set.
struct TestDevice : engine::Device {
    const engine::DeviceFacts& facts() const override { return deviceFacts; }
    bool openUrl(const std::string&) override { return false; }
    bool composeMail(const std::string&, const std::string&, const std::string&) override { return false; }
    void setBadge(int number) override { badge = number; }
    void notify(const std::string& text) override { shown.push_back(text); }
    void setOrientation(engine::Orientation) override {}
    engine::Orientation orientation() const override { return engine::Orientation::Portrait; }

    engine::DeviceFacts deviceFacts;
    int badge = -1;
    std::vector<std::string> shown;
};

using Reminding = ServicesFixture;

TEST_F(Reminding, EightRemindersReplaceThePendingOnes) {
    TestDevice device;
    standins::DesktopReminders desktop(device, clock);
    RemindersOf reminders(desktop);
    LanguageManager languages("en");
    languages.init(*database);
    // A text key that cannot be found fails the test by name instead of passing unseen.
    UserText texts(*database, languages, [](std::string_view key) { ADD_FAILURE() << key; });
    NotificationsManager notifications(
        reminders, *database, texts, [] { return 12; }, [](int low, int) { return low; });
    notifications.init();

    desktop.setBadge(5);
    // The second call must replace the reminders of the first: 8 are pending, not 16. The badge of
    // 5 is cleared as well.
    notifications.comeBack();
    notifications.comeBack();
    EXPECT_EQ(device.badge, 0);
    ASSERT_EQ(desktop.pending().size(), 8u);

    // The hour is fixed at 12, so the eight-hour reminder falls at 20 o'clock and is not moved.
    // The draw always gives its low end, which keeps the chosen text the same on each run.
    clock.advance(8 * 3600);
    desktop.showDue();
    ASSERT_EQ(device.shown.size(), 1u);
    EXPECT_EQ(device.shown[0], texts.translate("comeBackNotification8_1"));
    EXPECT_EQ(device.badge, 1);
    // A shown reminder leaves the pending list, so asking again at the same time shows nothing
    // new. That also leaves 7 of the 8 below.
    desktop.showDue();
    EXPECT_EQ(device.shown.size(), 1u);

    notifications.toggleNotifications();
    EXPECT_EQ(desktop.pending().size(), 7u) << "the switch waits for the next start or resume";
    notifications.comeBack();
    EXPECT_TRUE(desktop.pending().empty());
    EXPECT_EQ(first("prefs")["notifPref"], sql::Value(0));
}

} // namespace
} // namespace game::testing
