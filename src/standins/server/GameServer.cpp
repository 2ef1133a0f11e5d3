#include "standins/server/GameServer.h"

#include "sql/Transaction.h"
#include "standins/server/Requests.h"
#include "standins/server/ServerSchema.h"
#include "standins/social/SocialAccounts.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace standins {

namespace {

ServerReply refusal(int status, const std::string& reason) {
    return {status, nlohmann::json{{"isError", true}, {"error", reason}}.dump()};
}

} // namespace

GameServer::GameServer(const std::filesystem::path& database, GameServerSettings settings)
    : settings_(std::move(settings)), database_(database) {
    // Through a write-ahead log, a request's commit costs no wait for the disk: a game that runs this
    // server in its own process sends a dozen backups at once, and would stall a frame on each.
    database_.query("PRAGMA journal_mode = WAL");
    database_.execute("PRAGMA synchronous = NORMAL");
    createServerSchema(database_);
    const std::pair<std::string_view, Handler> table[] = {
        {"getTime", requests::getTime},
        {"zibu_create_user", requests::createUser},
        {"get_user_rings", requests::getUserRings},
        {"check_device", requests::checkDevice},
        {"reset_device", requests::resetDevice},
        {"add_rings", requests::addRings},
        {"retrieveDB", requests::retrieveBackup},
        {"syncDB", requests::syncTable},
        {"syncProfile", requests::syncProfile},
        {"keep_actual_zibu", requests::keepCurrentPet},
        {"check_if_fb_exists", requests::checkAccount},
        {"get_social_profile", requests::getFriendProfiles},
        {"get_msgs", requests::getMessages},
        {"send_msg", requests::sendMessage},
        {"delete_msgs", requests::deleteMessage},
        {"save_transaction", requests::saveTransaction},
    };
    for (const auto& [name, handler] : table)
        handlers_.emplace(std::string(kRequestFolder) + std::string(name) + ".php", handler);
    // The social network's directory lives here too, under paths of its own.
    handlers_.emplace(directory::kJoin, requests::joinDirectory);
    handlers_.emplace(directory::kAccounts, requests::listDirectory);
}

std::int64_t GameServer::now() const {
    if (settings_.now)
        return settings_.now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ServerReply GameServer::handle(std::string_view path, const engine::FormFields& fields) {
    const auto handler = handlers_.find(path);
    if (handler == handlers_.end())
        return refusal(404, "no such request");
    const std::lock_guard lock(mutex_);
    try {
        const RequestForm form(fields);
        sql::Transaction transaction(database_);
        requests::Context context{database_, settings_, form, now()};
        std::string body = handler->second(context);
        transaction.commit();
        return {200, std::move(body)};
    } catch (const RequestError& error) {
        return refusal(error.status(), error.what());
    } catch (const sql::Error&) {
        return refusal(500, "the server could not store this");
    } catch (const nlohmann::json::exception&) {
        return refusal(500, "the server could not write its reply");
    }
}

std::vector<std::string> GameServer::paths() const {
    std::vector<std::string> names;
    names.reserve(handlers_.size());
    for (const auto& [path, handler] : handlers_)
        names.push_back(path);
    return names;
}

} // namespace standins
