#include "sql/Transaction.h"

namespace sql {

Transaction::Transaction(Connection& connection)
    : connection_(connection), outermost_(!connection.inTransaction()) {
    connection_.execute(outermost_ ? "BEGIN" : "SAVEPOINT nested");
}

Transaction::~Transaction() {
    if (committed_)
        return;
    try {
        connection_.executeScript(outermost_ ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested");
    } catch (const Error&) {
        // After a full disk or an I/O error SQLite has already rolled everything back.
    }
}

void Transaction::commit() {
    connection_.execute(outermost_ ? "COMMIT" : "RELEASE nested");
    committed_ = true;
}

} // namespace sql
