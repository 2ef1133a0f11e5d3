/*
 * Asks the game server for accounts and turns its JSON replies into checked SocialAccount values.
 * join posts a name and hands back one account or nothing, while accounts passes the raw reply on,
 * to be read later by othersIn. Both ways of reading go through accountIn, which refuses an
 * account whose id does not follow from its name.
 */
#include "standins/social/SocialDirectory.h"

#include <nlohmann/json.hpp>

namespace standins {

using nlohmann::json;

namespace {

// The directory answers at once, or the login fails: a player waits no longer for it than for a login.
constexpr engine::HttpLimits kLimits{.timeout = std::chrono::seconds(10), .maxBytes = 1 << 20};

std::optional<SocialAccount> accountIn(const json& entry) {
    // The fields are checked before they are read, since operator[] on a const json is undefined
    // for a missing key.
    if (!entry.is_object() || !entry.contains("id") || !entry.contains("name") || !entry["id"].is_string() ||
        !entry["name"].is_string())
        return std::nullopt;
    SocialAccount account{entry["id"].get<std::string>(), entry["name"].get<std::string>()};
    if (!isAccountName(account.name) || account.id != accountIdFor(account.name))
        return std::nullopt;
    return account;
}

} // namespace

SocialDirectory::SocialDirectory(engine::Http& http, std::string serverUrl)
    : http_(http), serverUrl_(std::move(serverUrl)) {}

void SocialDirectory::join(engine::Owner& owner, const std::string& name, OnJoined onJoined) {
    http_.post(
        owner, serverUrl_ + std::string(directory::kJoin), {{"name", name}},
        [name, onJoined = std::move(onJoined)](const engine::HttpReply& reply) {
            // A failed reply becomes null, and malformed text a discarded value instead of an
            // exception. accountIn refuses both, so onJoined is still called, with nothing.
            const json body = reply.ok ? json::parse(reply.body, nullptr, false) : json();
            const auto account = accountIn(body);
            onJoined(account && account->name == name ? account : std::nullopt);
        },
        kLimits);
}

void SocialDirectory::accounts(engine::Owner& owner, const std::string& id, OnReply onReply) {
    http_.post(owner, serverUrl_ + std::string(directory::kAccounts), {{"id", id}}, std::move(onReply),
               kLimits);
}

std::optional<std::vector<SocialAccount>> SocialDirectory::othersIn(const engine::HttpReply& reply,
                                                                    const std::string& id) {
    const json body = reply.ok ? json::parse(reply.body, nullptr, false) : json();
    if (!body.is_object() || !body.contains("data") || !body["data"].is_array())
        return std::nullopt;
    std::vector<SocialAccount> accounts;
    // Entries that accountIn refuses are skipped without spoiling the list. When nobody else has
    // joined, the result is an empty vector, which differs from the nothing of an unreadable
    // reply.
    for (const json& entry : body["data"])
        if (auto account = accountIn(entry); account && account->id != id)
            accounts.push_back(std::move(*account));
    return accounts;
}

} // namespace standins
