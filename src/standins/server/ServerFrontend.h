// The game server on the network: the same requests over HTTP, or HTTPS when given a certificate. It
// listens on loopback unless told otherwise, and logs each request by its path and status, never its
// fields. A few threads hold every connection and a pool of workers answers the requests that have
// arrived whole; a body is taken up to 2 MB as it reads once decoded, and whatever is refused is logged
// with why.
#pragma once

#include "standins/server/Connections.h"
#include "standins/server/GameServer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace standins {

struct FrontendOptions {
    std::string host = "127.0.0.1";
    /// 0 takes any free port.
    int port = 0;
    /// Both or neither: with them the server speaks HTTPS only.
    std::filesystem::path certificate;
    std::filesystem::path key;
    /// Hears one line a request, and one for each connection refused or cut short, with the reason; may
    /// be called from several threads at once.
    std::function<void(const std::string&)> log;
    ConnectionLimits limits;
};

class ServerFrontend {
public:
    /// Binds the port; throws std::runtime_error, saying why, when the certificate or the port cannot be had.
    ServerFrontend(GameServer& server, FrontendOptions options);
    /// Once stopped, and once its run has returned.
    ~ServerFrontend();
    ServerFrontend(const ServerFrontend&) = delete;
    ServerFrontend& operator=(const ServerFrontend&) = delete;

    int port() const;
    /// Serves until stop() is called, from any thread; returns at once when it was called before.
    void run();
    /// Takes no more connections, lets the replies under way be sent, and closes every connection.
    void stop();

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace standins
