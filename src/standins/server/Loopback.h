// A plain connection to a server on this machine, from a loopback address of the caller's choice: the
// server tells its clients apart by address, so many players can play from one machine.
#pragma once

#include <string>

namespace standins {

/// A connected socket to `port` on 127.0.0.1, bound to the loopback address `from` (any of 127.0.0.0/8);
/// -1 when it cannot be made.
int connectOnLoopback(int port, const std::string& from = "127.0.0.1");

} // namespace standins
