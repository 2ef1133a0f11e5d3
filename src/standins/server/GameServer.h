// The game's server, run by ourselves: it answers the game's requests from its own SQLite file, and keeps
// the directory of the social network's accounts (see SocialAccounts.h) beside them. Each
// request is a path and its form fields; each reply a status and a body (JSON, or a bare number for the
// time). A request that is malformed, wrongly signed or aimed at no known path gets an error reply and
// changes nothing. The wire has no login: this server is for trusted networks.
#pragma once

#include "engine/device/Http.h"
#include "sql/Connection.h"
#include "standins/server/ServerSettings.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace standins {

namespace requests {
struct Context;
}

struct ServerReply {
    int status = 200;
    std::string body;

    bool ok() const { return status >= 200 && status < 300; }
};

class GameServer {
public:
    /// Where every request file lies.
    static constexpr std::string_view kRequestFolder = "/zibu/php_files/dev/";

    /// Opens the file, creating it and its tables when they are missing; throws sql::Error when the file
    /// is no database.
    explicit GameServer(const std::filesystem::path& database, GameServerSettings settings = {});

    /// Answers one request; safe to call from several threads.
    ServerReply handle(std::string_view path, const engine::FormFields& fields);

    /// Every path it answers.
    std::vector<std::string> paths() const;

private:
    using Handler = std::string (*)(requests::Context&);

    std::int64_t now() const;

    GameServerSettings settings_;
    sql::Connection database_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::mutex mutex_;
};

} // namespace standins
