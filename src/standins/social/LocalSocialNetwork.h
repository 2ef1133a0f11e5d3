// The social network, run by ourselves: the player is one account of the game server's directory, the
// friends are the other accounts there, profile pictures are drawn on the spot, and dialogs and photo
// posts are kept on this machine instead of going anywhere. It answers as a real network would: a login with
// the permissions asked for, JSON replies to "me" and "me/friends", a result for each dialog, and a failure
// for whatever a login has not allowed. Tests can make any call fail, answer late, answer twice, answer
// nonsense or not answer at all.
#pragma once

#include "engine/device/Http.h"
#include "engine/motion/Owner.h"
#include "standins/social/SocialDirectory.h"
#include "standins/social/SocialPosts.h"

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standins {

/// What goes wrong with one kind of call, until cleared or until its count runs out.
struct SocialFault {
    /// A failure reply; for a login, the phase "loginFailed".
    bool fail = false;
    /// No reply at all.
    bool silent = false;
    /// A login ends in this phase instead, such as "loginCancelled".
    std::optional<std::string> phase;
    /// Replaces the reply's body, as a success.
    std::optional<std::string> body;
    /// How many times the reply comes.
    int copies = 1;
    /// Waits this much more before the reply.
    engine::Duration delay{};
    /// How many calls it spoils; all of them when empty.
    std::optional<int> times;
};

class LocalSocialNetwork {
public:
    using OnPhase = std::function<void(const std::string& phase)>;
    using OnReply = std::function<void(const engine::HttpReply&)>;

    /// The names of the calls, for faults and the log.
    static constexpr const char* kLogin = "login";
    static constexpr const char* kMe = "me";
    static constexpr const char* kFriends = "me/friends";
    static constexpr const char* kPhoto = "me/photos";
    static constexpr const char* kPicture = "picture";
    static constexpr const char* kFriendsPermission = "user_friends";
    static constexpr const char* kPublishPermission = "publish_actions";

    /// Replies come this long after the call.
    static constexpr engine::Duration kLatency = std::chrono::milliseconds(100);

    /// `account` is the player's name on the network, joined to `directory` at the first login; dialogs and
    /// photos go to `posts`, and photos posted are copied into `photos`. Throws std::invalid_argument for a
    /// name that cannot be an account.
    LocalSocialNetwork(SocialDirectory& directory, SocialPosts& posts, std::string account,
                       std::filesystem::path photos);

    void login(engine::Owner& owner, const std::string& appId, const std::vector<std::string>& permissions,
               OnPhase onPhase);
    void logout();
    void request(engine::Owner& owner, const std::string& path, OnReply onReply);
    void postPhoto(engine::Owner& owner, const std::filesystem::path& photo, OnReply onReply);
    void showDialog(engine::Owner& owner, const std::string& action, const engine::FormFields& fields,
                    OnReply onReply);
    void downloadPicture(engine::Owner& owner, const std::string& id, int size,
                         const std::filesystem::path& file, OnReply onReply);

    /// A reply whose work still goes on off the game's thread, such as a picture being painted, comes at the
    /// first step after the work is done, so that the game's frames never wait for it. Runs on virtual time
    /// (tests, the driver) can have it wait for the work instead, at its step, to get it at the same step
    /// on every run.
    void setWaitForWork(bool wait) { waitForWork_ = wait; }

    /// Spoils the calls named `call`: one of the names above, or a dialog's action.
    void setFault(const std::string& call, SocialFault fault) { faults_[call] = std::move(fault); }
    void clearFaults() { faults_.clear(); }

    const SocialAccount& account() const { return account_; }
    bool loggedIn() const { return loggedIn_; }
    /// Every call made, by name, in order.
    const std::vector<std::string>& callLog() const { return callLog_; }

private:
    /// Hands a call's reply on, done or with its work still going on.
    using Send = std::function<void(std::shared_future<engine::HttpReply>)>;
    /// Does a call's work and sends its reply, at once or when the directory has answered.
    using Work = std::function<void(Send)>;

    std::optional<SocialFault> takeFault(const std::string& call);
    /// Logs the call and takes its fault: the sender of its reply, or nothing when the fault has already
    /// answered it (a failure) or leaves it unanswered (silence).
    std::optional<Send> open(engine::Owner& owner, const std::string& call, OnReply onReply);
    /// Does `work` and sends its reply to `onReply` after the latency, unless a fault for `call` changes it.
    void answer(engine::Owner& owner, const std::string& call, const Work& work, OnReply onReply);
    /// The same for work that takes a while, such as painting a picture: it runs off the game's thread, as a
    /// download would, and its reply is sent after the latency, or once the work is done if it is slower.
    void answerInTheBackground(engine::Owner& owner, const std::string& call,
                               std::function<engine::HttpReply()> work, OnReply onReply);
    void read(engine::Owner& owner, const std::string& path, Send send);
    bool allows(const std::string& permission) const;
    std::int64_t now(const engine::Owner& owner) const;

    SocialDirectory& directory_;
    SocialPosts& posts_;
    std::string name_;
    SocialAccount account_;
    std::filesystem::path photos_;
    bool waitForWork_ = true;
    bool loggedIn_ = false;
    std::set<std::string> permissions_;
    std::map<std::string, SocialFault, std::less<>> faults_;
    std::vector<std::string> callLog_;
};

} // namespace standins
