// An open SQLite database. Values reach it only as bound parameters; every failure throws sql::Error.
//
// The statements run through `execute`, `query` and `queryFirst` stay compiled for their next run: a
// burst of the same few statements, such as a note for each of a thousand friends, compiles each once.
// A connection serves one thread at a time.
#pragma once

#include "sql/Error.h"
#include "sql/Statement.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sql {

enum class Access {
    ReadOnly,
    ReadWrite,
    /// Read as the file stands, without its write-ahead log or any side file: for a file whose folder or
    /// disk takes no writes at all, not even the side files a read makes.
    AsItStands,
};

class Connection {
public:
    /// With ReadWrite a missing file is created. ":memory:" opens a database without a file.
    explicit Connection(const std::filesystem::path& file, Access access = Access::ReadWrite);

    /// A statement of the caller's own, compiled anew.
    Statement prepare(std::string_view sql) const;
    /// Runs one statement and gives the number of rows it changed.
    int execute(std::string_view sql, const Values& values = {});
    /// Runs any number of statements without parameters, such as a schema.
    void executeScript(const std::string& sql);
    std::vector<Row> query(std::string_view sql, const Values& values = {}) const;
    std::optional<Row> queryFirst(std::string_view sql, const Values& values = {}) const;

    /// How long a statement waits for another connection to let go of the file before it fails as busy;
    /// by default it fails at once.
    void setBusyTimeout(std::chrono::milliseconds wait);

    std::int64_t lastInsertId() const;
    /// Whether the file was opened for reading only, asked or not (a file without write permission).
    bool readOnly() const;
    bool inTransaction() const;

    /// How many statements this connection has compiled so far, and how many it has run through `execute`,
    /// `query`, `queryFirst` and `executeScript` (a script counts once).
    std::int64_t statementsCompiled() const { return compiled_; }
    std::int64_t statementsRun() const { return run_; }

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };
    struct Kept {
        Statement statement;
        std::int64_t lastUsed = 0;
    };

    /// The kept statement of this text, taken out of the store while it runs, or a new one.
    Statement take(std::string_view sql) const;
    /// Keeps a statement that ran well for its next run; one that failed is finalised instead.
    void keep(std::string_view sql, Statement statement) const;

    std::unique_ptr<sqlite3, Close> database_;
    // Declared after the database, so that its statements are finalised before the database closes.
    mutable std::map<std::string, Kept, std::less<>> kept_;
    mutable std::int64_t uses_ = 0;
    mutable std::int64_t compiled_ = 0;
    mutable std::int64_t run_ = 0;
};

/// A table or column name, quoted so that it can stand in a statement whatever it holds.
std::string quoteName(std::string_view name);

} // namespace sql
