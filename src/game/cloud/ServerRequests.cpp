/*
 * Turns game calls into named lists of form fields and posts them. Building is apart from posting:
 * the builders are const, touch no network and return an `Outgoing`, which `send` or a resend
 * chain then takes. A signed builder puts its ids and one clock reading through `digest`. A resend
 * chain keeps the build function, not a finished request, and carries its state from reply to
 * reply in a shared `Attempt`. The HTTP service and the clock are held by reference, so both must
 * outlive this object.
 */
#include "game/cloud/ServerRequests.h"

#include "game/cloud/ValidUtf8.h"
#include "game/core/BuildSettings.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <utility>

namespace game {

namespace {

std::string number(std::int64_t value) {
    return std::to_string(value);
}

/// A text field as it goes: the server refuses a request with any field that is not UTF-8.
std::string text(std::string_view value) {
    return isValidUtf8(value) ? std::string(value) : validUtf8(value);
}

// Chosen for temporaries and moved strings, so a long `data` or `friends` text that is already
// valid passes through without a copy. Named strings and views take the copying overload.
std::string text(std::string&& value) {
    return isValidUtf8(value) ? std::move(value) : validUtf8(value);
}

} // namespace

Signing buildSigning(std::string key) {
    return {.key = std::move(key),
            .timeOffset = settings::kSigningTimeOffset,
            .timeFactor = settings::kSigningTimeFactor};
}

ServerRequests::ServerRequests(engine::Http& http, std::string baseUrl, const GameClock& clock,
                               Signing signing)
    : http_(http), baseUrl_(std::move(baseUrl)), clock_(clock), signing_(std::move(signing)) {
    // The request folder begins with a slash, so trailing ones would double it in `url`. The empty
    // check comes first because `back()` on an empty string is undefined.
    while (!baseUrl_.empty() && baseUrl_.back() == '/')
        baseUrl_.pop_back();
}

std::string ServerRequests::url(std::string_view name) const {
    return fmt::format("{}{}{}.php", baseUrl_, kRequestFolder, name);
}

std::string ServerRequests::digest(std::initializer_list<std::string_view> parts) {
    // Each part as its field goes, so that a text sent with its bad bytes replaced is signed as sent.
    std::string joined;
    for (const std::string_view part : parts)
        joined += validUtf8(part);
    // Sized for the largest digest the library makes. The length really written comes back in
    // `size`: 16 bytes for MD5, so 32 hex characters.
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum{};
    unsigned int size = 0;
    EVP_Digest(joined.data(), joined.size(), sum.data(), &size, EVP_md5(), nullptr);
    std::string hex;
    hex.reserve(2 * size);
    // The leading zero keeps two characters for each byte: 10 becomes `0a`, not `a`.
    for (unsigned int index = 0; index < size; ++index)
        hex += fmt::format("{:02x}", sum[index]);
    return hex;
}

// The offset comes off before the factor is applied. With offset 10 and factor 3, time 25 gives
// (25 - 10) * 3, the text `45`; the defaults 0 and 1 leave the time unchanged.
std::string ServerRequests::transformedTime(std::int64_t time) const {
    return number((time - signing_.timeOffset) * signing_.timeFactor);
}

Outgoing ServerRequests::getTime() const {
    return {"getTime", {}};
}

Outgoing ServerRequests::createUser(int version, std::string_view zibuName, std::int64_t created) const {
    return {"zibu_create_user",
            {{"last_version", number(version)},
             {"zibuName", text(zibuName)},
             {"zibuCreationDate", number(created)}}};
}

Outgoing ServerRequests::getUserRings(std::string_view zibuUserID) const {
    return {"get_user_rings", {{"zibuUserID", text(zibuUserID)}}};
}

Outgoing ServerRequests::checkDevice(std::string_view facebookID, std::string_view deviceID,
                                     std::string_view deviceName) const {
    return {
        "check_device",
        {{"facebookID", text(facebookID)}, {"deviceID", text(deviceID)}, {"deviceName", text(deviceName)}}};
}

Outgoing ServerRequests::resetDevice(std::string_view facebookID) const {
    return {"reset_device", {{"facebookID", text(facebookID)}}};
}

Outgoing ServerRequests::addRings(std::string_view zibuUserID, int amount) const {
    // Read once for both the signature and the time field. A second reading could be later, and
    // `sec` would then not match the time sent beside it.
    const std::int64_t time = clock_.getActualTime();
    // `digest` only views the temporary time text, which lives until this statement ends. The
    // order of the parts is part of the signature.
    const std::string sec = digest({signing_.key, zibuUserID, transformedTime(time)});
    return {"add_rings",
            {{"zibuUserID", text(zibuUserID)},
             {"amount", number(amount)},
             {"sec", sec},
             {"timeStamp", number(time)}}};
}

Outgoing ServerRequests::retrieveDB(std::string_view facebookID, std::string_view deviceID,
                                    std::string_view deviceName, bool takeFromOtherDevice) const {
    const std::int64_t time = clock_.getActualTime();
    // Signs the plain time as well as the transformed one, as `sendMsg` does; the other signed
    // requests use the transformed time alone.
    const std::string sec = digest({signing_.key, facebookID, number(time), transformedTime(time)});
    return {"retrieveDB",
            {{"facebookID", text(facebookID)},
             {"timestamp", number(time)},
             {"sec", sec},
             {"dv", text(deviceID)},
             {"dvname", text(deviceName)},
             {"bp", takeFromOtherDevice ? "true" : "false"}}};
}

Outgoing ServerRequests::syncDB(std::string_view zibuUserID, std::string_view tableName,
                                std::string data) const {
    const std::int64_t time = clock_.getActualTime();
    // `tableName` is signed before `zibuUserID`, though the fields go out the other way round.
    // Reordering one list must not reorder the other.
    const std::string sec = digest({signing_.key, tableName, zibuUserID, transformedTime(time)});
    return {"syncDB",
            {{"zibuUserID", text(zibuUserID)},
             {"timestamp", number(time)},
             {"tableName", text(tableName)},
             {"sec", sec},
             {"data", text(std::move(data))}}};
}

Outgoing ServerRequests::syncProfile(const ProfileFields& profile) const {
    const std::int64_t time = clock_.getActualTime();
    // As in `syncDB`, the signing order is not the field order: `facebookID` comes ahead of
    // `zibuUserID` here.
    const std::string sec =
        digest({signing_.key, profile.facebookID, profile.zibuUserID, transformedTime(time)});
    return {"syncProfile",
            {{"zibuUserID", text(profile.zibuUserID)},
             {"lastVersion", number(profile.lastVersion)},
             {"zibuName", text(profile.zibuName)},
             {"facebookID", text(profile.facebookID)},
             {"facebookName", text(profile.facebookName)},
             {"facebookNumFriends", number(profile.facebookNumFriends)},
             {"minigames", text(profile.minigames)},
             {"equiped", text(profile.equiped)},
             {"exp_level", number(profile.expLevel)},
             {"sec", sec},
             {"timestamp", number(time)}}};
}

Outgoing ServerRequests::keepActualZibu(std::string_view oldZibuID, std::string_view newZibuID,
                                        std::string_view facebookID, std::string_view newDeviceID,
                                        std::string_view newDeviceName) const {
    const std::int64_t time = clock_.getActualTime();
    // Here the signing string comes third, after the two ids.
    const std::string sec = digest({oldZibuID, newZibuID, signing_.key, transformedTime(time)});
    return {"keep_actual_zibu",
            {{"oldZibuID", text(oldZibuID)},
             {"newZibuID", text(newZibuID)},
             {"facebookID", text(facebookID)},
             {"newDeviceID", text(newDeviceID)},
             {"newDeviceName", text(newDeviceName)},
             {"timestamp", number(time)},
             {"sec", sec}}};
}

Outgoing ServerRequests::checkIfFbExists(std::string_view facebookID) const {
    return {"check_if_fb_exists", {{"facebookID", text(facebookID)}}};
}

Outgoing ServerRequests::getSocialProfile(std::string friends, std::string_view zibuUserID) const {
    return {"get_social_profile",
            {{"friendsTableEncoded", text(std::move(friends))}, {"zibuUserID", text(zibuUserID)}}};
}

Outgoing ServerRequests::getMsgs(std::string_view zibuUserID) const {
    return {"get_msgs", {{"zibuUserID", text(zibuUserID)}}};
}

Outgoing ServerRequests::sendMsg(std::string_view toUser, std::string_view message,
                                 std::string_view sender) const {
    const std::int64_t time = clock_.getActualTime();
    const std::string sec = digest({signing_.key, toUser, number(time), transformedTime(time)});
    return {"send_msg",
            {{"toUser", text(toUser)},
             {"message", text(message)},
             {"sender", text(sender)},
             {"sec", sec},
             {"timestamp", number(time)}}};
}

Outgoing ServerRequests::deleteMsgs(std::string_view msgID) const {
    return {"delete_msgs", {{"msgID", text(msgID)}}};
}

Outgoing ServerRequests::saveTransaction(const TransactionFields& transaction) const {
    Outgoing request{"save_transaction",
                     {{"zibuUserID", text(transaction.zibuUserID)},
                      {"productIdentifier", text(transaction.productIdentifier)},
                      {"platform", text(transaction.platform)},
                      {"state", text(transaction.state)}}};
    // The presence of the id decides, not `state`: an id that is present but empty still takes
    // this branch, and error texts are then left out even if filled in.
    if (transaction.transactionIdentifier) {
        request.fields.emplace_back("transactionIdentifier", text(*transaction.transactionIdentifier));
    } else {
        request.fields.emplace_back("errorType", text(transaction.errorType));
        request.fields.emplace_back("errorString", text(transaction.errorString));
    }
    return request;
}

// Copies the fields only when some need repair. `sec` was computed at build time, so changing a
// signed field afterwards does not renew it.
void ServerRequests::send(engine::Owner& owner, const Outgoing& request, OnReply onReply) {
    // Whatever a caller added to a request after it was made goes as valid UTF-8 too.
    if (areValidUtf8(request.fields))
        http_.post(owner, url(request.name), request.fields, std::move(onReply));
    else
        http_.post(owner, url(request.name), validUtf8(request.fields), std::move(onReply));
}

// The state of one resend chain. A std::function may be copied along with what it captures, so
// handlers share this through a pointer and count down the same `resendsLeft`.
struct ServerRequests::Attempt {
    std::function<Outgoing()> build;
    int resendsLeft;
    std::function<void()> onFailure;
    OnReply onReply;
};

// With `resends` at 2 and no success, there are three posts, three calls of `onFailure` and one of
// `onReply`, with the third failure. Zero or less means one post. `build` and `onReply` must not
// be empty.
void ServerRequests::sendWithResends(engine::Owner& owner, std::function<Outgoing()> build, int resends,
                                     std::function<void()> onFailure, OnReply onReply) {
    postAttempt(owner, std::make_shared<Attempt>(
                           Attempt{std::move(build), resends, std::move(onFailure), std::move(onReply)}));
}

// The handler keeps a bare `this`, so this object must outlast any reply still due. The captured
// pointer keeps the callbacks alive until then.
void ServerRequests::postAttempt(engine::Owner& owner, const std::shared_ptr<Attempt>& attempt) {
    // Replies reach only a live owner, so the owner is still there when one comes.
    send(owner, attempt->build(), [this, &owner, attempt](const engine::HttpReply& reply) {
        if (!reply.ok) {
            // Runs before the next build, so its changes can shape that request. It must leave the
            // owner alive, as the resend uses it.
            if (attempt->onFailure)
                attempt->onFailure();
            if (attempt->resendsLeft > 0) {
                --attempt->resendsLeft;
                postAttempt(owner, attempt);
                // Without this return, a failure about to be retried would also reach `onReply`.
                return;
            }
        }
        attempt->onReply(reply);
    });
}

} // namespace game
