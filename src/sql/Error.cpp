/*
 * Sorts SQLite's result codes into kinds a caller can act on.
 */
#include "sql/Error.h"

#include <sqlite3.h>

namespace sql {

bool Error::isDuplicate() const {
    // These are extended codes; the bare SQLITE_CONSTRAINT matches neither.
    return code_ == SQLITE_CONSTRAINT_PRIMARYKEY || code_ == SQLITE_CONSTRAINT_UNIQUE;
}

bool Error::isCorruption() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Error::isStorage() const {
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 10, SQLITE_IOERR.
    const int primary = code_ & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

} // namespace sql
