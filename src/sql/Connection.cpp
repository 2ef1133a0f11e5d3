#include "sql/Connection.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace sql {

void Connection::Close::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

namespace {

/// The most statements a connection keeps compiled; beyond them the one unused the longest goes.
constexpr std::size_t kMostKept = 128;

/// The file as a URI that opens it as it stands: every byte but the plainest is escaped.
std::string asItStands(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char letter : std::filesystem::absolute(file).string()) {
        if (std::isalnum(letter) || std::strchr("/._-~", letter))
            uri += static_cast<char>(letter);
        else
            uri += fmt::format("%{:02X}", letter);
    }
    return uri + "?immutable=1";
}

/// Refuses, before SQLite opens anything, a path that holds something other than a plain file: opening
/// a FIFO waits for ever, and a device or a folder is no database. The side files count too.
void checkPlainFiles(const std::filesystem::path& file) {
    if (file.empty() || file == ":memory:")
        return;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path each = file.string() + side;
        std::error_code error;
        const auto status = std::filesystem::status(each, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            throw Error(SQLITE_NOTADB, each.string() + ": not a regular file");
    }
}

} // namespace

Connection::Connection(const std::filesystem::path& file, Access access) {
    checkPlainFiles(file);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = file.string();
    if (access == Access::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    if (access == Access::AsItStands) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = asItStands(file);
    }
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &database, flags, nullptr);
    database_.reset(database);
    if (result != SQLITE_OK)
        throw Error(result, file.string() + ": " + sqlite3_errstr(result));
    // By default a quoted name that matches no column passes as a string.
    sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

Statement Connection::prepare(std::string_view sql) const {
    ++compiled_;
    return {database_.get(), sql};
}

Statement Connection::take(std::string_view sql) const {
    ++run_;
    const auto found = kept_.find(sql);
    if (found == kept_.end())
        return prepare(sql);
    Statement statement = std::move(found->second.statement);
    kept_.erase(found);
    return statement;
}

void Connection::keep(std::string_view sql, Statement statement) const {
    // Put back at its start, holding neither a read of the file nor a copy of the values it was given.
    statement.rewind();
    if (kept_.size() >= kMostKept)
        kept_.erase(
            std::ranges::min_element(kept_, {}, [](const auto& each) { return each.second.lastUsed; }));
    kept_.emplace(std::string(sql), Kept{std::move(statement), ++uses_});
}

int Connection::execute(std::string_view sql, const Values& values) {
    Statement statement = take(sql);
    const int changed = statement.execute(values);
    keep(sql, std::move(statement));
    return changed;
}

void Connection::executeScript(const std::string& sql) {
    ++run_;
    if (sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_extended_errcode(database_.get()), sqlite3_errmsg(database_.get()));
}

std::vector<Row> Connection::query(std::string_view sql, const Values& values) const {
    Statement statement = take(sql);
    std::vector<Row> rows = statement.query(values);
    keep(sql, std::move(statement));
    return rows;
}

std::optional<Row> Connection::queryFirst(std::string_view sql, const Values& values) const {
    Statement statement = take(sql);
    statement.bind(values);
    std::optional<Row> first = statement.step() ? std::optional(statement.currentRow()) : std::nullopt;
    keep(sql, std::move(statement));
    return first;
}

void Connection::setBusyTimeout(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(database_.get(), static_cast<int>(wait.count()));
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(database_.get());
}

bool Connection::readOnly() const {
    return sqlite3_db_readonly(database_.get(), "main") == 1;
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(database_.get()) == 0;
}

std::string quoteName(std::string_view name) {
    std::string quoted = "\"";
    for (const char letter : name)
        quoted.append(letter == '"' ? 2 : 1, letter);
    return quoted + '"';
}

} // namespace sql
