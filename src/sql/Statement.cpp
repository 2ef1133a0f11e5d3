/*
 * Runs a compiled SQLite statement: `bind` resets it and fills in the values, `step` moves to the
 * next row or the end, and `currentRow` copies a row out. Since `bind` comes first, the same
 * statement can run again and again. Failed SQLite calls go to `fail`, which reads the error from
 * the connection and so has to run before another call there replaces it.
 */
#include "sql/Statement.h"

#include "sql/Error.h"

#include <sqlite3.h>

namespace sql {
namespace {

struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
    int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
    int operator()(const std::string& text) const {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
        // binding. The explicit size keeps zero bytes inside it.
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
};

Value readColumn(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    // Text and blobs both end up as strings. The text is fetched before its size, because fetching
    // may convert the value and change how many bytes it has.
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, index));
        return text ? std::string(text, size) : std::string();
    }
    }
}

} // namespace

void Statement::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* database, std::string_view sql) : database_(database) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
        fail();
    statement_.reset(statement);
}

int Statement::execute(const Values& values) {
    bind(values);
    // Rows that come back, as from a RETURNING clause, are dropped; the statement still has to run
    // to its end.
    while (step()) {
    }
    return sqlite3_changes(database_);
}

std::vector<Row> Statement::query(const Values& values) {
    bind(values);
    std::vector<Row> rows;
    while (step())
        rows.push_back(currentRow());
    return rows;
}

void Statement::bind(const Values& values) {
    // SQLite refuses new values while a statement is part-way through its rows.
    sqlite3_reset(statement_.get());
    // A reset keeps old bindings, so with too few values a parameter could silently reuse one from
    // an earlier run, or read as NULL.
    if (std::ssize(values) != sqlite3_bind_parameter_count(statement_.get()))
        throw Error(SQLITE_RANGE, "the number of values differs from the number of parameters");
    // SQLite counts parameters from 1, but columns from 0.
    int index = 1;
    for (const Value& value : values)
        if (std::visit(Binder{statement_.get(), index++}, value.storage()) != SQLITE_OK)
            fail();
}

bool Statement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        fail();
    return result == SQLITE_ROW;
}

// Valid only after `step` returned true. The values are copied because SQLite's own pointers die
// at the next step.
Row Statement::currentRow() const {
    const int count = sqlite3_column_count(statement_.get());
    Row row;
    row.fields.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        row.fields.push_back(
            {sqlite3_column_name(statement_.get(), index), readColumn(statement_.get(), index)});
    return row;
}

void Statement::rewind() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

void Statement::fail() const {
    // The extended code is what lets `Error::isDuplicate` tell a taken key from other broken
    // constraints.
    throw Error(sqlite3_extended_errcode(database_), sqlite3_errmsg(database_));
}

} // namespace sql
