// The sixteen requests of the game server, each a form posted to its own file with its fields in a fixed
// order, and six of them signed: `sec` is the MD5 of the signing string, some ids and a time, joined.
// The signing values are build settings; no field of a request is ever written to the console. Every field
// goes as valid UTF-8, whatever the save held: a byte that starts no character goes as U+FFFD, and is signed
// as it goes.
#pragma once

#include "engine/device/Http.h"
#include "game/core/GameClock.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// What signs a request: the shared string, and the rule that turns its time into the signed time.
struct Signing {
    std::string key;
    std::int64_t timeOffset = 0;
    std::int64_t timeFactor = 1;
};

/// The values this build signs with, the signing string being the one the shared record holds.
Signing buildSigning(std::string key);

/// One request ready to go: the file it is posted to and its fields in order.
struct Outgoing {
    std::string name;
    engine::FormFields fields;
};

/// What `syncProfile` tells the server about the pet and its owner.
struct ProfileFields {
    std::string zibuUserID;
    int lastVersion = 0;
    std::string zibuName;
    std::string facebookID;
    std::string facebookName;
    std::int64_t facebookNumFriends = 0;
    /// JSON arrays of row objects.
    std::string minigames;
    std::string equiped;
    int expLevel = 0;
};

/// What `save_transaction` records about a purchase: its id when it went through, else why not.
struct TransactionFields {
    std::string zibuUserID;
    std::string productIdentifier;
    std::string platform;
    std::string state;
    std::optional<std::string> transactionIdentifier;
    std::string errorType;
    std::string errorString;
};

class ServerRequests {
public:
    static constexpr std::string_view kRequestFolder = "/zibu/php_files/dev/";

    using OnReply = std::function<void(const engine::HttpReply&)>;

    /// `baseUrl` is the server's address without the folder. Times are read from `clock` as each request
    /// is built, so a resend is signed afresh.
    ServerRequests(engine::Http& http, std::string baseUrl, const GameClock& clock, Signing signing);

    std::string url(std::string_view name) const;
    /// The MD5 of `parts` joined with nothing between them, as lower-case hex; each part as valid UTF-8.
    static std::string digest(std::initializer_list<std::string_view> parts);
    /// The time as the signature carries it.
    std::string transformedTime(std::int64_t time) const;

    Outgoing getTime() const;
    Outgoing createUser(int version, std::string_view zibuName, std::int64_t created) const;
    Outgoing getUserRings(std::string_view zibuUserID) const;
    Outgoing checkDevice(std::string_view facebookID, std::string_view deviceID,
                         std::string_view deviceName) const;
    Outgoing resetDevice(std::string_view facebookID) const;
    Outgoing addRings(std::string_view zibuUserID, int amount = 1) const;
    Outgoing retrieveDB(std::string_view facebookID, std::string_view deviceID, std::string_view deviceName,
                        bool takeFromOtherDevice) const;
    Outgoing syncDB(std::string_view zibuUserID, std::string_view tableName, std::string data) const;
    Outgoing syncProfile(const ProfileFields& profile) const;
    Outgoing keepActualZibu(std::string_view oldZibuID, std::string_view newZibuID,
                            std::string_view facebookID, std::string_view newDeviceID,
                            std::string_view newDeviceName) const;
    Outgoing checkIfFbExists(std::string_view facebookID) const;
    /// `friends`: a JSON array of social-network ids.
    Outgoing getSocialProfile(std::string friends, std::string_view zibuUserID) const;
    Outgoing getMsgs(std::string_view zibuUserID) const;
    Outgoing sendMsg(std::string_view toUser, std::string_view message, std::string_view sender) const;
    Outgoing deleteMsgs(std::string_view msgID) const;
    Outgoing saveTransaction(const TransactionFields& transaction) const;

    /// Posts one request for `owner`; the reply comes to it later, never inside this call.
    void send(engine::Owner& owner, const Outgoing& request, OnReply onReply);
    /// Posts the request that `build` makes, and makes and posts it again after a network failure while
    /// resends are left. `onFailure` hears every failure; `onReply` the reply, or the last failure.
    void sendWithResends(engine::Owner& owner, std::function<Outgoing()> build, int resends,
                         std::function<void()> onFailure, OnReply onReply);

private:
    struct Attempt;
    void postAttempt(engine::Owner& owner, const std::shared_ptr<Attempt>& attempt);

    engine::Http& http_;
    std::string baseUrl_;
    const GameClock& clock_;
    Signing signing_;
};

} // namespace game
