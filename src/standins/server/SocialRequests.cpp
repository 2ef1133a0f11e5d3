// What players see of each other: their friends' profiles, links between pets, and messages. Two kinds
// of message are the server's own: "waitingLinkAnswer", which marks a pet asked for a link while the
// answer is awaited, and "timeOutLink", which tells the asker that the request expired.
#include "standins/server/Requests.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <unordered_set>

namespace standins::requests {

using nlohmann::json;

namespace {

constexpr std::size_t kFriendListBytes = 512 * 1024;
constexpr std::size_t kMostFriends = 5000;
constexpr std::int64_t kLargestMessageId = std::int64_t(1) << 53;
constexpr std::array kPlayerMessages = {"greeting", "gift", "askLink", "acceptLink", "rejectLink", "unlink"};

struct Pair {
    std::string first, second;
};

Pair pairOf(const std::string& one, const std::string& other) {
    return one < other ? Pair{one, other} : Pair{other, one};
}

std::optional<sql::Row> linkBetween(const Context& context, const std::string& one,
                                    const std::string& other) {
    const Pair pair = pairOf(one, other);
    return context.database.queryFirst("SELECT asker, linked FROM links WHERE first = ? AND second = ?",
                                       {pair.first, pair.second});
}

void removeLink(Context& context, const std::string& one, const std::string& other) {
    const Pair pair = pairOf(one, other);
    context.database.execute("DELETE FROM links WHERE first = ? AND second = ?", {pair.first, pair.second});
}

void removeWaitingMark(Context& context, const std::string& asker, const std::string& asked) {
    context.database.execute(
        "DELETE FROM messages WHERE recipient = ? AND sender = ? AND type = 'waitingLinkAnswer'",
        {asker, asked});
}

/// A column of text read in place; a value that is no text is read as the fallback, as a NULL is.
std::string_view textOf(const sql::Row& row, std::size_t column, std::string_view fallback) {
    const auto* text = std::get_if<std::string>(&row.at(column).storage());
    return text ? std::string_view(*text) : fallback;
}

std::vector<std::string> friendAccounts(const Context& context) {
    const json list = json::parse(context.form.text("friendsTableEncoded", kFriendListBytes), nullptr, false);
    if (!list.is_array() || list.size() > kMostFriends)
        badRequest("friendsTableEncoded is not a list of ids");
    std::vector<std::string> accounts;
    for (const json& entry : list) {
        std::string account = entry.is_number_unsigned() ? std::to_string(entry.get<std::uint64_t>())
                              : entry.is_string()        ? entry.get<std::string>()
                                                         : std::string();
        if (!isWellFormedId(account))
            badRequest("friendsTableEncoded is not a list of ids");
        accounts.push_back(std::move(account));
    }
    return accounts;
}

/// Whether the message was taken. A request that is already in the state it asks for counts as taken, so
/// that a resent message does no harm.
bool act(Context& context, std::string_view type, const std::string& sender, const std::string& recipient) {
    const auto link = linkBetween(context, sender, recipient);
    const bool linked = link && (*link)["linked"].integer() == 1;
    const bool askedBySender = link && !linked && (*link)["asker"].text() == sender;
    const bool askedByRecipient = link && !linked && (*link)["asker"].text() == recipient;

    if (type == "askLink") {
        if (link)
            return true;
        // A link request costs the asker one ring; a time-out gives it back.
        if (context.database.execute("UPDATE pets SET rings = rings - 1 WHERE id = ? AND rings > 0",
                                     {sender}) == 0)
            return false;
        const Pair pair = pairOf(sender, recipient);
        context.database.execute(
            "INSERT INTO links (first, second, asker, linked, since) VALUES (?, ?, ?, 0, ?)",
            {pair.first, pair.second, sender, context.now});
        deliver(context, recipient, sender, "askLink");
        deliver(context, sender, recipient, "waitingLinkAnswer", false);
        return true;
    }
    if (type == "acceptLink") {
        if (linked)
            return true;
        if (!askedByRecipient)
            return false;
        const Pair pair = pairOf(sender, recipient);
        context.database.execute("UPDATE links SET linked = 1, since = ? WHERE first = ? AND second = ?",
                                 {context.now, pair.first, pair.second});
        removeWaitingMark(context, recipient, sender);
        deliver(context, recipient, sender, "acceptLink");
        return true;
    }
    if (type == "rejectLink") {
        if (linked || askedBySender)
            return false;
        if (askedByRecipient) {
            removeLink(context, sender, recipient);
            removeWaitingMark(context, recipient, sender);
            deliver(context, recipient, sender, "rejectLink");
        }
        return true;
    }
    if (type == "unlink") {
        if (linked) {
            removeLink(context, sender, recipient);
            deliver(context, recipient, sender, "unlink");
        }
        return true;
    }
    deliver(context, recipient, sender, type);
    return true;
}

} // namespace

std::string getFriendProfiles(Context& context) {
    const std::vector<std::string> accounts = friendAccounts(context);
    const std::string pet = context.form.id("zibuUserID");
    ensurePet(context, pet);
    expireLinkRequests(context);
    // A player may have a thousand friends: their profiles come in one query, in the order the game lists
    // them, and the pet's links in another.
    std::set<std::string, std::less<>> linked;
    for (const sql::Row& link : context.database.query(
             "SELECT first, second FROM links WHERE linked = 1 AND (first = ? OR second = ?)", {pet, pet})) {
        const std::string first = link["first"].text().value_or("");
        linked.insert(first == pet ? link["second"].text().value_or("") : first);
    }
    // Written as the JSON library would write the list, its keys in order, without building it first.
    std::string reply = "[";
    // Put in the list's order here rather than by the query, which would copy every profile into a sort.
    std::vector<sql::Row> profiles = context.database.query(
        "SELECT listed.key, listed.value AS account, pets.id, pets.name, pets.created, pets.facebookName, "
        "pets.facebookNumFriends, pets.expLevel, pets.minigames, pets.equiped FROM json_each(?) AS listed "
        "JOIN accounts ON accounts.facebookID = listed.value JOIN pets ON pets.id = accounts.petId "
        "WHERE pets.profileTime IS NOT NULL AND pets.id <> ?",
        {json(accounts).dump(), pet});
    std::ranges::stable_sort(profiles, {},
                             [](const sql::Row& row) { return row.at(0).integer().value_or(0); });
    // Room for the whole reply at once, its keys and escapes counted in: a few hundred kilobytes that would
    // otherwise be copied each time they outgrew their room.
    std::size_t size = 2;
    for (const sql::Row& profile : profiles)
        for (const sql::Field& field : profile.fields) {
            const auto* text = std::get_if<std::string>(&field.value.storage());
            size += 32 + (text ? text->size() * 5 / 4 : 0);
        }
    reply.reserve(size);
    enum Column { Account = 1, Id, Name, Created, AccountName, AccountFriends, Level, Minigames, Equipment };
    std::unordered_set<std::string_view> seen;
    for (const sql::Row& profile : profiles) {
        const std::string_view account = textOf(profile, Account, "");
        if (!seen.insert(account).second)
            continue;
        const std::string_view friendPet = textOf(profile, Id, "");
        if (reply.size() > 1)
            reply += ',';
        auto out = std::back_inserter(reply);
        fmt::format_to(out, R"({{"creation_date":{},"equiped":)", profile.at(Created).integer().value_or(0));
        appendJsonString(reply, textOf(profile, Equipment, "[]"));
        fmt::format_to(out, R"(,"exp_level":{},"friendFacebookID":)",
                       profile.at(Level).integer().value_or(0));
        appendJsonString(reply, account);
        reply += R"(,"friendName":)";
        appendJsonString(reply, textOf(profile, AccountName, ""));
        fmt::format_to(out, R"(,"friendNumFriends":{},"friendZibuName":)",
                       profile.at(AccountFriends).integer().value_or(0));
        appendJsonString(reply, textOf(profile, Name, ""));
        reply += R"(,"friendZibuUserID":)";
        appendJsonString(reply, friendPet);
        reply += linked.contains(friendPet) ? R"(,"isLinked":true,"minigames":)"
                                            : R"(,"isLinked":false,"minigames":)";
        appendJsonString(reply, textOf(profile, Minigames, "[]"));
        reply += '}';
    }
    reply += ']';
    return reply;
}

std::string getMessages(Context& context) {
    const std::string pet = context.form.id("zibuUserID");
    ensurePet(context, pet);
    expireLinkRequests(context);
    json messages = json::array();
    bool hasTimeOut = false;
    for (const sql::Row& message : context.database.query(
             "SELECT id, sender, type, visible FROM messages WHERE recipient = ? ORDER BY id", {pet})) {
        const std::string type = message["type"].text().value_or("");
        hasTimeOut = hasTimeOut || type == "timeOutLink";
        messages.push_back({{"id", message["id"].integer().value_or(0)},
                            {"message", type},
                            {"sender_zibu_id", message["sender"].text().value_or("")},
                            {"isVisible", message["visible"].integer() == 1 ? "1" : "0"}});
    }
    return replyText(json{{"userMsgs", messages}, {"hasLinkTimeOut", hasTimeOut}});
}

std::string sendMessage(Context& context) {
    const std::string recipient = context.form.id("toUser");
    const std::string type = context.form.text("message", 32);
    const std::string sender = context.form.id("sender");
    const std::string timeText = context.form.text("timestamp", 24);
    const std::int64_t time = timestamp(context, "timestamp");
    if (std::ranges::find(kPlayerMessages, type) == kPlayerMessages.end())
        badRequest("message is not a type players send");
    if (recipient == sender)
        badRequest("a pet cannot write to itself");
    requireDigest(context, {context.settings.signing.signingString, recipient, timeText,
                            transformedTime(context.settings.signing, time)});
    ensurePet(context, sender);
    ensurePet(context, recipient);
    expireLinkRequests(context);
    const bool taken = act(context, type, sender, recipient);
    return replyText(json{{"msgresult", taken}, {"serverTime", context.now}});
}

std::string deleteMessage(Context& context) {
    const std::int64_t id = context.form.integer("msgID", 0, kLargestMessageId);
    // Deleting a message that is already gone succeeds, so that a resent delete is harmless.
    context.database.execute("DELETE FROM messages WHERE id = ?", {id});
    return replyText(json{{"queryState", true}, {"msgID", id}});
}

} // namespace standins::requests
