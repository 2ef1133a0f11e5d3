// One client's connection to the network front end, from the moment it is accepted until it closes: its
// secure handshake, its requests read within their time and size, each handed to a worker once it has
// arrived whole, and the replies written within theirs. Private to the front end.
#pragma once

#include "standins/server/Connections.h"
#include "standins/server/GameServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <functional>
#include <string>

namespace standins {

/// What every connection of one front end shares.
struct FrontendContext {
    GameServer& server;
    ConnectionLimits limits;
    std::function<void(const std::string&)> log;
    boost::asio::io_context& io;
    boost::asio::thread_pool& workers;
    ClientConnections connections{limits.perClient, limits.total};
    HeldReplies replies{limits.replyMemory};
    /// Set once the server stops: a connection closes after the reply it is sending.
    std::atomic<bool> stopping = false;

    void say(const std::string& line) const {
        if (log)
            log(line);
    }
};

/// Takes an accepted connection from `address`: admits it or turns it away, then serves it, over TLS when
/// given a context for it.
void startSession(FrontendContext& context, boost::asio::ip::tcp::socket socket, std::string address,
                  boost::asio::ssl::context* tls);

} // namespace standins
