// All-or-nothing writes: rolled back unless committed. One may be opened inside another, and is then
// undone with it.
#pragma once

#include "sql/Connection.h"

namespace sql {

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& connection_;
    bool outermost_;
    bool committed_ = false;
};

} // namespace sql
