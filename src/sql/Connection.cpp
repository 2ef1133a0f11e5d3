#include "sql/Connection.h"

#include <sqlite3.h>

namespace sql {

void Connection::Close::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

Connection::Connection(const std::filesystem::path& file, Access access) {
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &database, flags, nullptr);
    database_.reset(database);
    if (result != SQLITE_OK)
        throw Error(result, file.string() + ": " + sqlite3_errstr(result));
    // By default a quoted name that matches no column passes as a string.
    sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

Statement Connection::prepare(std::string_view sql) const {
    return {database_.get(), sql};
}

int Connection::execute(std::string_view sql, const Values& values) {
    return prepare(sql).execute(values);
}

void Connection::executeScript(const std::string& sql) {
    if (sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_extended_errcode(database_.get()), sqlite3_errmsg(database_.get()));
}

std::vector<Row> Connection::query(std::string_view sql, const Values& values) const {
    return prepare(sql).query(values);
}

std::optional<Row> Connection::queryFirst(std::string_view sql, const Values& values) const {
    Statement statement = prepare(sql);
    statement.bind(values);
    return statement.step() ? std::optional(statement.currentRow()) : std::nullopt;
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
