// A prepared statement, for running the same SQL many times. Made by Connection::prepare.
#pragma once

#include "sql/Row.h"

#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sql {

/// The values for a statement's `?` marks, in order.
using Values = std::vector<Value>;

class Statement {
public:
    /// Runs the statement and gives the number of rows it changed.
    int execute(const Values& values = {});
    std::vector<Row> query(const Values& values = {});

private:
    friend class Connection;
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };

    Statement(sqlite3* database, std::string_view sql);
    void bind(const Values& values);
    bool step();
    Row currentRow() const;
    /// Back to the start, with no values bound.
    void rewind();
    [[noreturn]] void fail() const;

    sqlite3* database_;
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

} // namespace sql
