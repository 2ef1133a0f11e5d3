// The game's link to its own server: the request layer every server feature shares, the game clock
// corrected by the server's time, and the start-up chain that brings the pet's server account, the
// clock, the rings and, for a linked player, the device binding, messages, login, friends and backup up
// one step a second, in a fixed order, and then stops.
//
// The four server services are reached only as fields of this one: `CloudDelegate`, `FacebookDelegate`,
// `FriendsDelegate` and `MessagesDelegate`. Each is a module of the registry, made after this one and
// handed a reference to it, through which it finds the requests, the clock, the shared record, the
// database, the bus and the console. What the chain asks of each:
//
//     FacebookDelegate: bool isLoggedInFacebook, isAccountConflictChecked, isFriendsLoadedFromFacebook,
//         hasAccountConflict, saveFacebookUser; std::optional<std::string> tempFacebookID;
//         bool loginOpen() const (a login is under way: the chain neither restarts it nor drops its
//         callbacks); void init(std::function<void()> onLoggedIn = {}, std::function<void()> onFail = {},
//         bool skipAccountCheck = false).
//     FriendsDelegate: bool finishedFriendList; void init(); void stop().
//     MessagesDelegate: bool isMessagesUpdated, isMessagesUpdatedAfterFriendsList; void init();
//         void startUpdatingMessages(); void stopUpdatingMessages().
#pragma once

#include "engine/Runtime.h"
#include "game/cloud/ServerRequests.h"
#include "game/core/App.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/core/Module.h"
#include "game/data/DatabaseManager.h"
#include "game/data/Log.h"
#include "game/services/GameHooks.h"

#include <functional>
#include <string>

namespace game {

class CloudDelegate;
class FacebookDelegate;
class FriendsDelegate;
class MessagesDelegate;

/// What the server services are built on.
struct ServerSetup {
    engine::Runtime& runtime;
    const App& app;
    GlobalData& data;
    GameClock& clock;
    DatabaseManager& database;
    GameHooks hooks;
    /// Where the game server answers, without the request folder: "https://host" or the built-in one.
    std::string serverUrl;
    /// The console; failures of the network are written here in every build, traces only in debug.
    LogLine log;
    /// Reloads the missions after a restore wrote them; none until the game has missions.
    std::function<void()> reloadMissions;
};

class ServerManager : public Module, public engine::Owner {
public:
    static constexpr engine::Duration kChainInterval = std::chrono::seconds(1);

    explicit ServerManager(ServerSetup setup);
    ~ServerManager() override;

    /// Once per run, with the database open and the delegates in their fields: loads the shared record and
    /// starts the chain. Later calls do nothing.
    void init();

    /// The game clock: the device's Unix time less what the server said.
    std::int64_t getActualTime() const { return setup_.clock.getActualTime(); }
    /// Asks the server for its time; the first answer of the run sets the clock.
    void getServerTime();
    /// Whether the game server can be reached now.
    bool getConnectionStatus() const;

    /// One step of the chain.
    void update();
    /// Runs a step now, then one a second until the chain reaches its end.
    void startCheck();
    /// Ends the chain and what it started (backup, friends, message poll); the clock stays.
    void stop();

    /// The chain has reached its end since it last started.
    bool isEverythingLoaded = false;

    game::CloudDelegate* CloudDelegate = nullptr;
    game::FacebookDelegate* FacebookDelegate = nullptr;
    game::FriendsDelegate* FriendsDelegate = nullptr;
    game::MessagesDelegate* MessagesDelegate = nullptr;

    // What the delegates are built on.
    ServerRequests& requests() { return requests_; }
    const App& app() const { return setup_.app; }
    GlobalData& data() const { return setup_.data; }
    GameClock& clock() const { return setup_.clock; }
    DatabaseManager& database() const { return setup_.database; }
    const GameHooks& hooks() const { return setup_.hooks; }
    engine::Http& http() const { return setup_.runtime.platform().http; }
    const engine::Files& files() const { return setup_.runtime.platform().files; }
    const std::function<void()>& reloadMissions() const { return setup_.reloadMissions; }
    /// A line for the console in every build.
    void log(const std::string& line) const;
    /// A line for the console in a debug build only.
    void trace(const std::string& line) const;

private:
    void finishChain();
    /// Keeps the offset the server's answer gave, `before` being the one the run went by until then.
    void keepClockOffset(std::int64_t before);

    ServerSetup setup_;
    ServerRequests requests_;
    engine::TimerHandle chain_;
    bool initialized_ = false;
};

} // namespace game
