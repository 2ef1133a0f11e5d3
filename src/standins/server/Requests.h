// The handlers of the game server's requests, one function a request, and what they share: the open
// database, the settings, the request's fields and the server's time. Each returns the reply's JSON
// text and throws RequestError to refuse; the caller runs it in one transaction. A request that mostly
// reads runs first on a connection that only reads, and throws WriteNeeded when it finds it must write
// after all; it is then run again on the one connection that writes.
#pragma once

#include "sql/Connection.h"
#include "standins/server/RequestForm.h"
#include "standins/server/ServerSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace standins::requests {

struct Context {
    sql::Connection& database;
    const GameServerSettings& settings;
    const RequestForm& form;
    /// Unix seconds when the request arrived.
    std::int64_t now;
    /// The database is a reader's, which takes no writes.
    bool reading = false;
};

/// What a handler run by a reader throws when the request has something to write.
struct WriteNeeded {};

/// The request's timestamp as the signed requests carry it: Unix seconds.
std::int64_t timestamp(const Context& context, std::string_view field);
/// The timestamp put through the rule shared with the game, as decimal text.
std::string transformedTime(const SigningSettings& signing, std::int64_t timestamp);
/// Refuses the request unless its `sec` is the MD5 of the parts joined.
void requireDigest(const Context& context, std::initializer_list<std::string_view> parts);

/// Makes the pet known if it is not: a pet may have been registered on another server.
void ensurePet(Context& context, const std::string& petId);
/// Leaves a message in the recipient's mailbox.
void deliver(Context& context, const std::string& recipient, const std::string& sender, std::string_view type,
             bool visible = true);
/// Lets link requests that waited too long expire, giving their rings back.
void expireLinkRequests(Context& context);

/// Appends the text as a JSON string, escaped as the JSON library writes it. The long lists a server
/// of a thousand players sends are written this way, without a document of their own. Bytes that are not
/// UTF-8, which an older or damaged file may hold, are written as U+FFFD, as replyText writes them.
void appendJsonString(std::string& out, std::string_view text);
/// The reply's JSON text. Text read from the file is written whatever it holds: bytes that are not
/// UTF-8 become U+FFFD rather than failing the reply.
std::string replyText(const nlohmann::json& reply);
/// The body of a refusal, which the game reads for its reason: the game server's own and its front end's.
std::string refusalBody(const std::string& reason);

std::string getTime(Context& context);
std::string createUser(Context& context);
std::string getUserRings(Context& context);
std::string addRings(Context& context);
std::string checkDevice(Context& context);
std::string resetDevice(Context& context);
std::string saveTransaction(Context& context);

std::string syncTable(Context& context);
std::string syncProfile(Context& context);
std::string retrieveBackup(Context& context);
std::string keepCurrentPet(Context& context);
std::string checkAccount(Context& context);

std::string getFriendProfiles(Context& context);
std::string getMessages(Context& context);
std::string sendMessage(Context& context);
std::string deleteMessage(Context& context);

/// The social network's directory, which is not one of the game's requests.
std::string joinDirectory(Context& context);
std::string listDirectory(Context& context);

} // namespace standins::requests
