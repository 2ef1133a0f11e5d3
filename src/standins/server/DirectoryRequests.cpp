// The social network's directory, kept by the game server beside its pets: everyone who has logged in to
// the game's own social network with a game that uses this server. Every account is a friend of every
// other, so the players of one server see each other; nobody is made up.
#include "standins/server/Requests.h"
#include "standins/social/SocialAccounts.h"

#include <nlohmann/json.hpp>

namespace standins::requests {

using nlohmann::json;

std::string joinDirectory(Context& context) {
    const std::string name = context.form.text("name", directory::kLongestName);
    if (!isAccountName(name))
        badRequest("name cannot be an account");
    const std::string id = accountIdFor(name);
    context.database.execute("INSERT OR IGNORE INTO socialAccounts (id, name, joined) VALUES (?, ?, ?)",
                             {id, name, context.now});
    return replyText(json{{"id", id}, {"name", name}});
}

std::string listDirectory(Context& context) {
    const std::string id = context.form.id("id");
    // Every account of the server, a thousand or more: written out as the JSON library would write them.
    std::string reply = R"({"data":[)";
    for (const sql::Row& row : context.database.query(
             "SELECT id, name FROM socialAccounts WHERE id <> ? ORDER BY joined, rowid", {id})) {
        if (reply.back() != '[')
            reply += ',';
        reply += R"({"id":)";
        appendJsonString(reply, row["id"].text().value_or(""));
        reply += R"(,"name":)";
        appendJsonString(reply, row["name"].text().value_or(""));
        reply += '}';
    }
    reply += "]}";
    return reply;
}

} // namespace standins::requests
