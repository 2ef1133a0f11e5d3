// An open SQLite database. Values reach it only as bound parameters; every failure throws sql::Error.
#pragma once

#include "sql/Error.h"
#include "sql/Statement.h"

#include <filesystem>
#include <memory>
#include <optional>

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

    Statement prepare(std::string_view sql) const;
    /// Runs one statement and gives the number of rows it changed.
    int execute(std::string_view sql, const Values& values = {});
    /// Runs any number of statements without parameters, such as a schema.
    void executeScript(const std::string& sql);
    std::vector<Row> query(std::string_view sql, const Values& values = {}) const;
    std::optional<Row> queryFirst(std::string_view sql, const Values& values = {}) const;

    std::int64_t lastInsertId() const;
    /// Whether the file was opened for reading only, asked or not (a file without write permission).
    bool readOnly() const;
    bool inTransaction() const;

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };

    std::unique_ptr<sqlite3, Close> database_;
};

/// A table or column name, quoted so that it can stand in a statement whatever it holds.
std::string quoteName(std::string_view name);

} // namespace sql
