// The game server's own tables: pets with their rings and public profiles, social-network accounts with
// the device each is bound to, backed-up tables, links between pets, messages, the purchase log and the
// social network's directory of accounts.
#pragma once

#include "sql/Connection.h"

namespace standins {

/// Creates whatever tables are missing; an existing file keeps its rows.
void createServerSchema(sql::Connection& database);

} // namespace standins
