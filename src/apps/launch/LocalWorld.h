// What a game on this machine talks to beside the device: the built-in game server (unless a shared one
// is named), the social network whose accounts that server keeps, the store, ads, analytics and
// reminders' stand-ins, and the HTTP that reaches whichever server is in use. Both the
// player's program and the headless driver set a game up through it.
#pragma once

#include "desktop/DesktopServices.h"
#include "game/cloud/SocialNetwork.h"
#include "game/entry/Game.h"
#include "standins/ads/LocalAds.h"
#include "standins/analytics/LocalAnalytics.h"
#include "standins/reminders/DesktopReminders.h"
#include "standins/server/GameServer.h"
#include "standins/server/InProcessHttp.h"
#include "standins/social/LocalSocialNetwork.h"
#include "standins/social/SocialDirectory.h"
#include "standins/social/SocialPosts.h"
#include "standins/store/LocalStore.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace launch {

/// Where the game finds the built-in server; requests to it never leave the process.
inline constexpr const char* kBuiltInServer = "https://builtin.zibuville.invalid";

/// The files of the game's first pictures on this machine, for its window to read while it opens.
std::vector<std::filesystem::path> firstPictures(const desktop::DesktopServices& services);

/// What the program that runs the world wants of it.
struct WorldMode {
    /// A missing asset stops the game.
    bool strict = false;
    /// The social network's replies wait for work still going on beside the run, so that a run on virtual
    /// time gets each at the same step every time, as the driver's screenshots want.
    bool repliesWait = false;
};

class LocalWorld {
public:
    LocalWorld(desktop::DesktopServices& services, const desktop::DesktopSettings& settings,
               const engine::Clock& clock, WorldMode mode = {});

    engine::Http& http();
    game::Outside outside() {
        return {.reminders = reminderAdapter_,
                .social = *socialAdapter_,
                .store = *store_,
                .ads = ads_,
                .analytics = *analytics_};
    }
    game::GameOptions gameOptions() const { return options_; }
    standins::LocalStore& store() { return *store_; }
    /// The built-in server's wire, which a test may cut or make misbehave; none with a shared server.
    standins::InProcessHttp* builtInServer() { return builtIn_.get(); }
    /// Shows due reminders while the run lasts.
    void watch(engine::Runtime& runtime) { reminders_.watch(runtime); }

private:
    game::GameOptions options_;
    std::unique_ptr<standins::GameServer> server_;
    std::unique_ptr<standins::InProcessHttp> builtIn_;
    engine::Http& network_;
    std::unique_ptr<standins::SocialDirectory> directory_;
    std::unique_ptr<standins::SocialPosts> posts_;
    std::unique_ptr<standins::LocalSocialNetwork> social_;
    std::unique_ptr<game::SocialNetworkOf<standins::LocalSocialNetwork>> socialAdapter_;
    std::unique_ptr<standins::LocalStore> store_;
    standins::LocalAds ads_;
    std::unique_ptr<standins::LocalAnalytics> analytics_;
    standins::DesktopReminders reminders_;
    game::RemindersOf<standins::DesktopReminders> reminderAdapter_{reminders_};
};

} // namespace launch
