/*
 * Answers the game's requests from one SQLite database: handle finds the handler for a path, and
 * run calls it inside a transaction and turns the expected exceptions into refusals. Routes marked
 * as reading borrow a read-only connection from a small pool, so several can run at once; the
 * others take turns on the single writer under mutex_. A reading handler that finds it has to
 * write throws WriteNeeded and is run again on the writer.
 */
#include "standins/server/GameServer.h"

#include "sql/Transaction.h"
#include "standins/server/Requests.h"
#include "standins/server/ServerSchema.h"
#include "standins/social/SocialAccounts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

namespace standins {

namespace {

using namespace std::chrono_literals;

/// How long a request waits for another process that holds the file, such as a backup being taken,
/// before it is refused.
constexpr auto kBusyWait = 5s;

ServerReply refusal(int status, const std::string& reason) {
    return {status, requests::refusalBody(reason)};
}

bool inMemory(const std::filesystem::path& file) {
    return file.empty() || file == ":memory:";
}

/// Readers for half the cores, from two to eight: the others are left to the network and the writer.
std::size_t readersFor(const std::filesystem::path& file) {
    // An in-memory or unnamed database belongs to the connection that opened it, so a second
    // connection would see an empty one; every request then goes to the writer.
    if (inMemory(file))
        return 0;
    // 12 cores give 6 readers and 32 give 8; a single core, or a count the platform reports as 0,
    // gives 2.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 8);
}

} // namespace

GameServer::GameServer(const std::filesystem::path& database, GameServerSettings settings)
    : settings_(std::move(settings)), file_(database), database_(database),
      mostReaders_(readersFor(database)) {
    // Set first, so that the statements below also wait for another process instead of failing at
    // once.
    database_.setBusyTimeout(kBusyWait);
    // Through a write-ahead log, a request's commit costs no wait for the disk: a game that runs this
    // server in its own process sends a dozen backups at once, and would stall a frame on each.
    database_.query("PRAGMA journal_mode = WAL");
    // With the write-ahead log, a power cut can then lose the latest commits but does not corrupt
    // the file.
    database_.execute("PRAGMA synchronous = NORMAL");
    // Readers are opened later, by takeReader, and being read-only they rely on the tables already
    // made here.
    createServerSchema(database_);
    struct Named {
        std::string_view name;
        Handler handler;
        bool reads = false;
    };
    // A handler left unmarked goes straight to the writer; marking one as reading means it may be
    // run twice, so it must have no effect outside the database before it throws WriteNeeded.
    const Named table[] = {
        {"getTime", requests::getTime, true},
        {"zibu_create_user", requests::createUser},
        {"get_user_rings", requests::getUserRings, true},
        {"check_device", requests::checkDevice},
        {"reset_device", requests::resetDevice},
        {"add_rings", requests::addRings},
        {"retrieveDB", requests::retrieveBackup},
        {"syncDB", requests::syncTable},
        {"syncProfile", requests::syncProfile},
        {"keep_actual_zibu", requests::keepCurrentPet},
        {"check_if_fb_exists", requests::checkAccount, true},
        {"get_social_profile", requests::getFriendProfiles, true},
        {"get_msgs", requests::getMessages, true},
        {"send_msg", requests::sendMessage},
        {"delete_msgs", requests::deleteMessage},
        {"save_transaction", requests::saveTransaction},
    };
    for (const auto& [name, handler, reads] : table)
        handlers_.emplace(std::string(kRequestFolder) + std::string(name) + ".php", Route{handler, reads});
    // The social network's directory lives here too, under paths of its own.
    handlers_.emplace(directory::kJoin, Route{requests::joinDirectory});
    handlers_.emplace(directory::kAccounts, Route{requests::listDirectory, true});
}

std::int64_t GameServer::now() const {
    if (settings_.now)
        return settings_.now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ServerReply GameServer::handle(std::string_view path, const engine::FormFields& fields) {
    // The table is filled in the constructor and only read afterwards, so concurrent requests look
    // it up without a lock.
    const auto route = handlers_.find(path);
    if (route == handlers_.end())
        return refusal(404, "no such request");
    const Handler handler = route->second.handler;
    // Null for a writing route, or when no reader can be had; both fall through to the writer
    // below.
    if (sql::Connection* reader = route->second.reads ? takeReader() : nullptr) {
        try {
            ServerReply reply = run(*reader, handler, fields, true);
            giveBack(*reader);
            return reply;
        } catch (const requests::WriteNeeded&) {
            giveBack(*reader);
        } catch (...) {
            // Every way out returns the reader: a lost one would still count towards mostReaders_,
            // and once all were lost takeReader would wait forever.
            giveBack(*reader);
            throw;
        }
    }
    const std::lock_guard lock(mutex_);
    return run(database_, handler, fields, false);
}

ServerReply GameServer::run(sql::Connection& database, Handler handler, const engine::FormFields& fields,
                            bool reading) {
    try {
        const RequestForm form(fields);
        sql::Transaction transaction(database);
        requests::Context context{database, settings_, form, now(), reading};
        std::string body = handler(context);
        // Commits before the reply is built, so a 200 is not sent for work that failed to commit.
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

sql::Connection* GameServer::takeReader() {
    if (mostReaders_ == 0)
        return nullptr;
    std::unique_lock lock(readersMutex_);
    // Waits only when every reader is lent out and the pool is at its size. The lock is kept while
    // a new one is opened, so two threads cannot both take the last place.
    readerFreed_.wait(lock, [this] { return !idleReaders_.empty() || readers_.size() < mostReaders_; });
    if (!idleReaders_.empty()) {
        sql::Connection* reader = idleReaders_.back();
        idleReaders_.pop_back();
        return reader;
    }
    try {
        // When opening throws, nothing is added, so the place stays free and a later request tries
        // again.
        readers_.push_back(std::make_unique<sql::Connection>(file_, sql::Access::ReadOnly));
    } catch (const sql::Error&) {
        // The writer answers alone; it reads the same file.
        return nullptr;
    }
    readers_.back()->setBusyTimeout(kBusyWait);
    return readers_.back().get();
}

void GameServer::giveBack(sql::Connection& reader) {
    {
        const std::lock_guard lock(readersMutex_);
        idleReaders_.push_back(&reader);
    }
    // One freed reader can serve one waiting request, so waking a single thread is enough.
    readerFreed_.notify_one();
}

std::vector<std::string> GameServer::paths() const {
    std::vector<std::string> names;
    names.reserve(handlers_.size());
    for (const auto& [path, handler] : handlers_)
        names.push_back(path);
    return names;
}

} // namespace standins
