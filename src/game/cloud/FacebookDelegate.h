// The player's social-network account: the login in two stages (first with no permissions, then asking
// for the friends list and for posting), the player's own id and name, the server's answer on whether
// that account already owns an older pet (an account conflict, or 200 coins for a new link), the
// player's friends on the network, and three ways to share: the invitation dialog, the photo post and
// the minigame record post.
//
// Every login that is asked for ends, within a deadline, in success or failure: a cancel is a failure,
// and so is an account other than the linked one. Replies are matched to the request that asked for
// them; a late or repeated one is dropped.
#pragma once

#include "engine/Runtime.h"
#include "game/cloud/ReadBeside.h"
#include "game/cloud/ServerRequests.h"
#include "game/cloud/SocialNetwork.h"
#include "game/cloud/SocialTypes.h"
#include "game/core/App.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/core/Module.h"
#include "game/data/DatabaseManager.h"
#include "game/data/Log.h"
#include "game/services/GameHooks.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class PlayerAction;
class StatsController;
class UserText;

/// What the social services are built on.
struct SocialSetup {
    engine::Runtime& runtime;
    ServerRequests& requests;
    SocialNetwork& network;
    const App& app;
    GlobalData& data;
    GameClock& clock;
    DatabaseManager& database;
    GameHooks hooks;
    /// Where the game server answers, without the request folder; the record posts show its pictures.
    std::string serverUrl;
    /// The console: failures in every build, traces in a debug build only.
    LogLine log;
};

/// Writes failures always and traces only in a debug build.
class SocialLog {
public:
    SocialLog(LogLine log, bool isDebug) : log_(orConsole(std::move(log))), isDebug_(isDebug) {}
    void failure(const std::string& line) const { log_(line); }
    void trace(const std::string& line) const {
        if (isDebug_)
            log_(line);
    }

private:
    LogLine log_;
    bool isDebug_;
};

struct FacebookFriend {
    std::string facebookID;
    std::string facebookName;
};

class FacebookDelegate : public Module, public engine::Owner {
public:
    /// A login step that has not answered by then has failed.
    static constexpr engine::Duration kStepDeadline = std::chrono::seconds(30);
    /// Resends of the account check after a failure.
    static constexpr int kCheckResends = 5;
    static constexpr std::int64_t kNewLinkCoins = 200;
    static constexpr const char* kFriendsPermission = "user_friends";
    static constexpr const char* kPublishPermission = "publish_actions";

    FacebookDelegate(SocialSetup setup, StatsController& stats, PlayerAction& action, const UserText& texts);

    bool isLoggedInFacebook = false;
    bool isFriendsLoadedFromFacebook = false;
    bool hasAccountConflict = false;
    bool isAccountConflictChecked = false;
    /// Store the identity when it arrives; false while an account conflict waits for the player.
    bool saveFacebookUser = true;
    /// The account's id while a conflict waits, before it is stored.
    std::optional<std::string> tempFacebookID;
    /// The player's friends on the network, in its order.
    std::vector<FacebookFriend> friendsInFacebookList;

    /// Logs in, checks the account and loads the friends, as far as each is not yet done; then calls
    /// `onLoggedIn`, or `onFail` when the login fails. Callers that come while a login is under way hear
    /// its end too; none of them restarts it.
    void init(std::function<void()> onLoggedIn = {}, std::function<void()> onFail = {},
              bool skipAccountCheck = false);
    /// A login is under way: asked of the network or the server and not yet answered.
    bool loginOpen() const { return awaiting_ != Awaiting::Nothing; }
    /// Forgets the stored identity, as a recovery that failed or was given up must.
    void forgetIdentity();
    /// For a recovery that asks for the login itself: the identity the login finds waits in
    /// `tempFacebookID` instead of being stored, so that a recovery cut short, even by the end of the
    /// process, leaves no account behind.
    void holdIdentityApart() { holding_ = true; }
    /// The identity held apart, when the login has found it: its id and name.
    std::optional<std::pair<std::string, std::string>> heldIdentity() const;
    /// The recovery has reported: stores the identity held apart, unless the restored pet brought it.
    /// False when it could not be stored.
    bool keepHeldIdentity();
    /// The recovery did not happen: the identity held apart goes, unstored.
    void dropHeldIdentity();
    /// Gives up a login under way, as when the recovery that asked for it has ended; its callers hear a
    /// failure, and a late answer stores nothing.
    void cancelLogin();

    /// Invites the friends who do not play yet.
    void showInviteFriendsPopUp();
    /// Posts the photo that the camera left in the temporary folder.
    void postPhoto();
    /// Posts a minigame record.
    void sendHighScore(std::int64_t score, int gameNumber);

private:
    enum class Stage { None, First, Second };
    enum class Awaiting { Nothing, Login, Identity, AccountCheck, Friends };
    struct Waiter {
        std::function<void()> onLoggedIn;
        std::function<void()> onFail;
    };

    void advance();
    void logIn(Stage stage);
    void onLoginEvent(int attempt, Stage stage, std::optional<SocialLoginPhase> phase);
    void askIdentity();
    void onIdentity(int attempt, const engine::HttpReply& reply);
    void checkAccount(const std::string& id, const std::string& name, int failures);
    void onAccountCheck(int attempt, const std::string& id, const std::string& name, int failures,
                        const engine::HttpReply& reply);
    bool raiseConflict(const std::string& id, const std::string& name, const std::string& body);
    void payNewLink(const std::string& id, const std::string& name);
    void askFriends();
    void onFriends(int attempt, const engine::HttpReply& reply);
    /// The friends of a friends list, each with an id that can be used; none when it is no list. Runs
    /// beside the game.
    static std::optional<std::vector<FacebookFriend>> friendsIn(const std::string& body);
    void takeFriends(int attempt, std::optional<std::vector<FacebookFriend>> friends);
    bool storeIdentity(const std::string& id, const std::string& name);

    /// Begins waiting for `what`; any answer to an earlier wait is dropped from now on.
    int await(Awaiting what);
    bool current(int attempt) const { return attempt == attempt_ && awaiting_ != Awaiting::Nothing; }
    void succeed();
    void fail(const std::string& why);
    void trackEvent(const std::string& name, const std::string& detail) const;

    SocialSetup setup_;
    StatsController& stats_;
    PlayerAction& action_;
    const UserText& texts_;
    SocialLog log_;
    Stage stage_ = Stage::None;
    Awaiting awaiting_ = Awaiting::Nothing;
    int attempt_ = 0;
    bool identityStored_ = false;
    bool holding_ = false;
    /// The name that goes with the id held apart in `tempFacebookID`.
    std::optional<std::string> heldName_;
    std::vector<Waiter> waiters_;
    engine::TimerHandle deadline_;
    /// The reading of the friends list that came, and the taking of what it found.
    ReadBeside<std::optional<std::vector<FacebookFriend>>> friendsReading_;
    engine::TimerHandle friendsTaken_;
};

} // namespace game
