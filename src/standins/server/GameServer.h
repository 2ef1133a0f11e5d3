// The game's server, run by ourselves: it answers the game's requests from its own SQLite file, and keeps
// the directory of the social network's accounts (see SocialAccounts.h) beside them. Each
// request is a path and its form fields; each reply a status and a body (JSON, or a bare number for the
// time). A request that is malformed, wrongly signed or aimed at no known path gets an error reply and
// changes nothing. The wire has no login: this server is for trusted networks.
//
// Requests that write take turns on one connection. Those that only read, such as a friends list or the
// messages, run side by side on a few connections of their own, on the write-ahead log's last commit, so
// that they wait neither on a write nor on each other.
#pragma once

#include "engine/device/Http.h"
#include "sql/Connection.h"
#include "standins/server/ServerSettings.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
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
    struct Route {
        Handler handler;
        /// The request mostly only reads: it runs on a reader, and on the writer when it must write.
        bool reads = false;
    };

    std::int64_t now() const;
    ServerReply run(sql::Connection& database, Handler handler, const engine::FormFields& fields,
                    bool reading);
    /// An idle reader, opened when every other is busy and there are fewer than the most; none when the
    /// database has no readers.
    sql::Connection* takeReader();
    void giveBack(sql::Connection& reader);

    GameServerSettings settings_;
    std::filesystem::path file_;
    sql::Connection database_;
    std::map<std::string, Route, std::less<>> handlers_;
    std::mutex mutex_;
    /// None for a database in memory, which no other connection can open.
    std::size_t mostReaders_ = 0;
    std::vector<std::unique_ptr<sql::Connection>> readers_;
    std::vector<sql::Connection*> idleReaders_;
    std::mutex readersMutex_;
    std::condition_variable readerFreed_;
};

} // namespace standins
