/*
 * Runs the social-network login as a chain of steps and answers its callers at the end. `advance`
 * looks at three flags (logged in, identity stored, friends loaded) and starts the first step that
 * is missing; a step that completes sets its flag and comes back to `advance`. `await` gives each
 * request a number and a deadline, and `current` lets a reply through only while that number is
 * the latest and a wait is open. An account conflict pauses the chain with its callers still
 * queued, until `init` is called again. The sharing posts at the end stand apart from this chain
 * and leave its state alone.
 */
#include "game/cloud/FacebookDelegate.h"

#include "engine/motion/Timers.h"
#include "game/cloud/SocialReplies.h"
#include "game/cloud/ValidUtf8.h"
#include "game/core/BuildSettings.h"
#include "game/data/UserText.h"
#include "game/services/PlayerAction.h"
#include "game/services/StatsController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

namespace game {

using replies::json;

namespace {

constexpr const char* kDialogTitle = "Zibuville";
constexpr const char* kInviteMessage = "Let's play together with this Virtual Pet";
/// The identity a build for the simulator logs in with, without the network.
constexpr const char* kTestFacebookID = "100000000000001";
constexpr const char* kTestFacebookName = "Zibu Tester";
constexpr int kHighestLevel = 50;

} // namespace

// The runtime is taken from `setup` before it is moved into `setup_`; `log_` has to read from
// `setup_`, since `setup` has been moved from by then.
FacebookDelegate::FacebookDelegate(SocialSetup setup, StatsController& stats, PlayerAction& action,
                                   const UserText& texts)
    : engine::Owner(setup.runtime), setup_(std::move(setup)), stats_(stats), action_(action), texts_(texts),
      log_(setup_.log, setup_.app.isDebug) {}

// Queues the callers, then starts the first step not yet done. While an account conflict waits,
// `loginOpen` is false, so a call here runs the chain again, and the callers queued before the
// conflict are answered together with the new ones.
void FacebookDelegate::init(std::function<void()> onLoggedIn, std::function<void()> onFail,
                            bool skipAccountCheck) {
    // A call without callbacks still drives the login, but queues nobody to be answered.
    if (onLoggedIn || onFail)
        waiters_.push_back({std::move(onLoggedIn), std::move(onFail)});
    // An account already linked needs no check. This is set even when a login is under way,
    // because `onIdentity` reads it only when the identity arrives.
    if (setup_.data.userData.facebookID || skipAccountCheck)
        isAccountConflictChecked = true;
    // A login under way is neither started again nor robbed of the callers it already has.
    if (loginOpen())
        return;
    advance();
}

// Finished steps are skipped, so a login that failed while asking for friends asks only for
// friends the next time. When all three flags are set, the callers are answered at once, without a
// request.
void FacebookDelegate::advance() {
    // No request is made here: the callers are answered before `init` returns.
    if (setup_.app.isSimulator) {
        isLoggedInFacebook = true;
        if (storeIdentity(kTestFacebookID, kTestFacebookName))
            identityStored_ = true;
        isFriendsLoadedFromFacebook = true;
        succeed();
        return;
    }
    if (!isLoggedInFacebook)
        logIn(Stage::First);
    else if (!identityStored_)
        askIdentity();
    else if (!isFriendsLoadedFromFacebook)
        askFriends();
    else
        succeed();
}

// Opens a wait and returns its number, which the reply must bring back. With `attempt_` at 4 this
// returns 5, and a reply that still carries 4 is dropped by `current`. The old deadline is
// replaced, so each step, and each resend of the account check, has its own 30 seconds.
int FacebookDelegate::await(Awaiting what) {
    awaiting_ = what;
    deadline_.cancel();
    deadline_ = after(kStepDeadline, [this] { fail("FacebookDelegate: the social network did not answer"); });
    return ++attempt_;
}

void FacebookDelegate::logIn(Stage stage) {
    stage_ = stage;
    const int attempt = await(Awaiting::Login);
    std::vector<std::string> permissions;
    if (stage == Stage::Second)
        permissions = {kFriendsPermission, kPublishPermission};
    setup_.network.login(*this, setup_.app.facebookAppID, permissions,
                         [this, attempt, stage](std::optional<SocialLoginPhase> phase) {
                             onLoginEvent(attempt, stage, phase);
                         });
}

void FacebookDelegate::onLoginEvent(int attempt, Stage stage, std::optional<SocialLoginPhase> phase) {
    // Traced before the check below, so late and repeated events show in the trace too.
    trackEvent("login", phase ? fmt::format("phase {}", static_cast<int>(*phase)) : "an unknown phase");
    if (!current(attempt))
        return;
    // The second request opens a new wait, so further events of the first one no longer match and
    // cannot start the second stage twice.
    if (stage == Stage::First) {
        // Whatever the first answer, the second stage asks for the permissions.
        logIn(Stage::Second);
        return;
    }
    // An unknown phase decides nothing: the wait stays open for a later event or for the deadline.
    if (!phase)
        return;
    if (*phase == SocialLoginPhase::Login) {
        isLoggedInFacebook = true;
        awaiting_ = Awaiting::Nothing;
        advance();
        return;
    }
    fail("FacebookDelegate: the login did not go through");
}

// Needs a logged-in session. The reply leads either straight to storing the identity or to the
// account check.
void FacebookDelegate::askIdentity() {
    const int attempt = await(Awaiting::Identity);
    setup_.network.request(*this, "me",
                           [this, attempt](const engine::HttpReply& reply) { onIdentity(attempt, reply); });
}

void FacebookDelegate::onIdentity(int attempt, const engine::HttpReply& reply) {
    trackEvent("me", reply.body);
    if (!current(attempt))
        return;
    // The body of a failed reply is not decoded; a null document takes its place.
    const json identity = reply.ok ? replies::decode(reply.body) : json();
    const auto id = replies::idOf(replies::member(identity, "id"));
    if (!id || !isSafeSocialId(*id)) {
        fail("FacebookDelegate: the social network sent no identity");
        return;
    }
    const std::string name = replies::textOf(replies::member(identity, "name"));
    // Only the account the pet is linked to, or the one a conflict waits on, may go on.
    const auto& linked = setup_.data.userData.facebookID ? setup_.data.userData.facebookID : tempFacebookID;
    if (linked && *linked != *id) {
        // With the flag off and the network logged out, the next `init` begins again at the login,
        // where another account can be chosen.
        isLoggedInFacebook = false;
        setup_.network.logout();
        fail("FacebookDelegate: the social network's account is not the one linked to this pet");
        return;
    }
    // Both must hold to skip the server: the account was checked, or needs no check, and no
    // conflict waits for the player.
    if (isAccountConflictChecked && saveFacebookUser) {
        // A held identity goes to memory only. `identityStored_` is set below all the same, so
        // that the chain moves on to the friends; `keepHeldIdentity` or `dropHeldIdentity` settles
        // it later.
        if (holding_ && !setup_.data.userData.facebookID) {
            tempFacebookID = *id;
            heldName_ = name;
        } else if (!storeIdentity(*id, name)) {
            fail("FacebookDelegate: the identity could not be stored");
            return;
        }
        identityStored_ = true;
        awaiting_ = Awaiting::Nothing;
        advance();
        return;
    }
    checkAccount(*id, name, 0);
}

// `failures` counts the checks that have failed so far for this identity. The callback keeps its
// own copies of id and name, since the references may be gone when the reply comes.
void FacebookDelegate::checkAccount(const std::string& id, const std::string& name, int failures) {
    const int attempt = await(Awaiting::AccountCheck);
    setup_.requests.send(*this, setup_.requests.checkIfFbExists(id),
                         [this, attempt, id, name, failures](const engine::HttpReply& reply) {
                             onAccountCheck(attempt, id, name, failures, reply);
                         });
}

void FacebookDelegate::onAccountCheck(int attempt, const std::string& id, const std::string& name,
                                      int failures, const engine::HttpReply& reply) {
    if (!current(attempt))
        return;
    const json answer = reply.ok ? replies::decode(reply.body) : json();
    const json& found = replies::member(answer, "olderAccountFound");
    // Only an explicit false counts as a new link. A missing or non-boolean value goes on to the
    // failure path, so that no coins are paid on a broken reply.
    if (found.is_boolean() && !found.get<bool>()) {
        payNewLink(id, name);
        return;
    }
    if (found.is_boolean() && raiseConflict(id, name, reply.body))
        return;
    // A reply that says neither is no answer: it never counts as a new link.
    log_.failure("FacebookDelegate: checkIfExistsAccountInServer Error");
    // With 5 resends allowed, `failures` runs from 0 to 5: at 4 the test is 5 > 5 and one more
    // check goes out, at 5 it is 6 > 5 and the login fails. That makes six requests at most.
    if (failures + 1 > kCheckResends) {
        fail("FacebookDelegate: the account check failed");
        return;
    }
    checkAccount(id, name, failures + 1);
}

// Returns true when the conflict is raised or was already waiting, which ends the check without
// answering the callers. False means that the profile has no usable pet id, and the caller then
// counts the reply as a failed check.
bool FacebookDelegate::raiseConflict(const std::string& id, const std::string& name,
                                     const std::string& body) {
    // Kept as a value, because the decoded document is a temporary that ends with this statement.
    const json profile = replies::member(replies::decode(body), "socialprofile");
    const auto oldZibuID = replies::idOf(replies::member(profile, "zibu_user_id"));
    if (!oldZibuID || !isSafeSocialId(*oldZibuID))
        return false;
    // The player chooses now; the login waits for that choice, with no deadline.
    awaiting_ = Awaiting::Nothing;
    deadline_.cancel();
    // The record and its event go out once; a later login that meets the same conflict only waits
    // again.
    if (hasAccountConflict)
        return true;
    hasAccountConflict = true;
    tempFacebookID = id;
    // Keeps `onIdentity` from storing the account while the choice is open.
    saveFacebookUser = false;
    AccountConflictRecord record{
        .facebookID = id,
        .facebookName = name,
        .oldZibuID = *oldZibuID,
        .oldZibuName = replies::textOf(replies::member(profile, "zibu_name")),
        .oldExpLevel =
            int(replies::integerOf(replies::member(profile, "exp_level"), 0, kHighestLevel).value_or(0)),
        .oldCreationDate = replies::integerOf(replies::member(profile, "creation_date"), 0,
                                              std::numeric_limits<std::int64_t>::max())
                               .value_or(0),
        .oldEquipArray = replies::equipOf(replies::member(profile, "equiped")),
    };
    setup_.hooks.sendEvent(events::accountConflict, record);
    setup_.hooks.logEvent("FacebookAccountConflict", {});
    return true;
}

// The coins and the identity are stored together, so a link is paid once, whatever comes after.
void FacebookDelegate::payNewLink(const std::string& id, const std::string& name) {
    const bool paid = action_.run([&] {
        stats_.addDeltaToMoney(kNewLinkCoins);
        storeIdentity(id, name);
    });
    if (!paid) {
        fail("FacebookDelegate: the new link could not be stored");
        return;
    }
    setup_.hooks.logEvent("NewFacebookUser", {});
    isAccountConflictChecked = true;
    // Without this `advance` would ask for the identity again instead of going on to the friends.
    identityStored_ = true;
    awaiting_ = Awaiting::Nothing;
    advance();
}

void FacebookDelegate::askFriends() {
    const int attempt = await(Awaiting::Friends);
    setup_.network.request(*this, "me/friends",
                           [this, attempt](const engine::HttpReply& reply) { onFriends(attempt, reply); });
}

void FacebookDelegate::onFriends(int attempt, const engine::HttpReply& reply) {
    trackEvent("me/friends", reply.body);
    if (!current(attempt))
        return;
    if (!reply.ok)
        return takeFriends(attempt, std::nullopt);
    // A thousand friends take the game a millisecond or two to read, so they are read beside it and taken
    // a few steps later; without a thread to read them on, they are read at once.
    friendsTaken_.cancel();
    // The wait stays open while the list is read, so the 30 seconds cover the reading too.
    if (!friendsReading_.start(&friendsIn, reply.body, setup_.runtime.steps()))
        return takeFriends(attempt, friendsIn(reply.body));
    friendsTaken_ = after(decltype(friendsReading_)::kSteps * engine::kStep, [this, attempt] {
        // A wait that ended meanwhile, by its deadline or a new login, drops what was read.
        if (!current(attempt))
            return friendsReading_.drop();
        auto friends = friendsReading_.take();
        takeFriends(attempt, friends ? std::move(*friends) : std::nullopt);
    });
}

// Uses nothing but its argument, as it may run on another thread. An empty array gives an empty
// list, which is a valid answer; only a reply without an array gives none.
std::optional<std::vector<FacebookFriend>> FacebookDelegate::friendsIn(const std::string& body) {
    const json answer = replies::decode(body);
    const json& data = replies::member(answer, "data");
    if (!data.is_array())
        return std::nullopt;
    std::vector<FacebookFriend> friends;
    for (const json& entry : data) {
        // An id that could not name a file or be sent to the server is no friend of ours.
        const auto id = replies::idOf(replies::member(entry, "id"));
        if (id && isSafeSocialId(*id))
            friends.push_back({*id, replies::textOf(replies::member(entry, "name"))});
    }
    return friends;
}

void FacebookDelegate::takeFriends(int attempt, std::optional<std::vector<FacebookFriend>> read) {
    if (!current(attempt))
        return;
    if (!read) {
        fail("FacebookDelegate: the social network sent no friends list");
        return;
    }
    std::vector<FacebookFriend> friends = std::move(*read);
    // Counted before the list is moved away below. It is the number of friends with a usable id:
    // three entries of which one is unusable store 2.
    const auto count = static_cast<std::int64_t>(friends.size());
    // The database goes first. If it refuses, the old list, the old count and the unset flag
    // remain, and the next `init` asks for the friends again.
    if (!setup_.database.updateValues(
            {.table = "user", .columns = {"facebookNumFriends"}, .values = {count}})) {
        fail("FacebookDelegate: the friends count could not be stored");
        return;
    }
    setup_.data.userData.facebookNumFriends = count;
    friendsInFacebookList = std::move(friends);
    isFriendsLoadedFromFacebook = true;
    awaiting_ = Awaiting::Nothing;
    advance();
}

// Memory changes only after the database has accepted the values, so the two agree when this
// returns false. It leaves `identityStored_` to its callers.
bool FacebookDelegate::storeIdentity(const std::string& id, const std::string& name) {
    if (!setup_.database.updateValues(
            {.table = "user", .columns = {"facebookID", "facebookName"}, .values = {id, name}}))
        return false;
    setup_.data.userData.facebookID = id;
    setup_.data.userData.facebookName = name;
    return true;
}

void FacebookDelegate::forgetIdentity() {
    setup_.database.updateValues(
        {.table = "user", .columns = {"facebookID", "facebookName"}, .values = {sql::Value(), sql::Value()}});
    setup_.data.userData.facebookID.reset();
    setup_.data.userData.facebookName.reset();
    // The login flag is left as it is, so the next `init` of a logged-in player starts with the
    // identity.
    identityStored_ = false;
    tempFacebookID.reset();
    heldName_.reset();
}

std::optional<std::pair<std::string, std::string>> FacebookDelegate::heldIdentity() const {
    // The name is what marks an identity as held: a waiting conflict sets `tempFacebookID` as
    // well, but no name.
    if (!heldName_ || !tempFacebookID)
        return std::nullopt;
    return std::pair{*tempFacebookID, *heldName_};
}

bool FacebookDelegate::keepHeldIdentity() {
    holding_ = false;
    // A copy, so the members can be cleared before it is stored.
    const auto held = heldIdentity();
    if (!held)
        return true;
    heldName_.reset();
    tempFacebookID.reset();
    if (setup_.data.userData.facebookID)
        return true;
    identityStored_ = storeIdentity(held->first, held->second);
    // After a failed store the flag is false, and the next `init` asks the network for the
    // identity again.
    return identityStored_;
}

void FacebookDelegate::dropHeldIdentity() {
    holding_ = false;
    // Without a held name, `tempFacebookID` may belong to a waiting conflict and must stay.
    if (!heldName_)
        return;
    heldName_.reset();
    tempFacebookID.reset();
    identityStored_ = false;
}

void FacebookDelegate::cancelLogin() {
    // Does nothing while a conflict waits for the player, as no wait is open then.
    if (loginOpen())
        fail("FacebookDelegate: the login was given up");
}

void FacebookDelegate::succeed() {
    awaiting_ = Awaiting::Nothing;
    deadline_.cancel();
    // The list is emptied before anyone is called: a callback may call `init`, which would
    // otherwise add to the list being walked.
    auto waiters = std::exchange(waiters_, {});
    for (const Waiter& waiter : waiters)
        if (waiter.onLoggedIn)
            waiter.onLoggedIn();
}

// Closes the wait before the callers hear of it, so a callback may call `init` at once and start
// anew. The flags of finished steps stay set, so that retry resumes at the step that failed.
void FacebookDelegate::fail(const std::string& why) {
    log_.failure(why);
    awaiting_ = Awaiting::Nothing;
    stage_ = Stage::None;
    ++attempt_;
    deadline_.cancel();
    auto waiters = std::exchange(waiters_, {});
    for (const Waiter& waiter : waiters)
        if (waiter.onFail)
            waiter.onFail();
}

void FacebookDelegate::trackEvent(const std::string& name, const std::string& detail) const {
    log_.trace(" ----- START FACEBOOK TRACKING -----");
    log_.trace(fmt::format("name: {}", name));
    log_.trace(fmt::format("response: {}", detail));
    log_.trace(" ----- END FACEBOOK TRACKING ----- ");
}

void FacebookDelegate::showInviteFriendsPopUp() {
    setup_.hooks.logEvent("InviteFacebookFriends", {});
    setup_.network.showDialog(*this, "apprequests",
                              validUtf8(engine::FormFields{{"title", kDialogTitle},
                                                           {"message", kInviteMessage},
                                                           {"filters", "app_non_users"}}),
                              [this](const engine::HttpReply& reply) {
                                  // The reply is only traced; whether the player sent or closed
                                  // the dialog changes nothing here.
                                  log_.trace("Zibu Debug Alert: Facebook Response - " + reply.body);
                              });
}

void FacebookDelegate::postPhoto() {
    setup_.network.postPhoto(*this, setup_.runtime.platform().files.temporary() / "fbpost.jpg",
                             [this](const engine::HttpReply& reply) {
                                 log_.trace("Zibu Debug Alert: Facebook Response - " + reply.body);
                             });
}

// A score of 120 in game 3 puts "(120 pts.)" into the translated text and shows the picture
// `game_fb_3.jpg` from the game server.
void FacebookDelegate::sendHighScore(std::int64_t score, int gameNumber) {
    const std::string description =
        texts_.translate("PostRecordToFacebook", {fmt::format("({} pts.)", score)});
    const std::string picture = fmt::format("{}/zibu/social/game_fb_{}.jpg", setup_.serverUrl, gameNumber);
    // A post goes out as valid UTF-8, as a request to the server does.
    setup_.network.showDialog(*this, "feed",
                              validUtf8(engine::FormFields{{"name", kDialogTitle},
                                                           {"description", description},
                                                           {"link", settings::kPageUrl},
                                                           {"picture", picture}}),
                              [this](const engine::HttpReply& reply) {
                                  log_.trace("Zibu Debug Alert: Facebook Response - " + reply.body);
                              });
}

} // namespace game
