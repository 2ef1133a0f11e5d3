// The hostile clients that play beside the players, as broken or malicious clients on a network would:
// heads sent a byte a second, requests that stop halfway, TLS handshakes begun and left, clients that ask
// for large replies and never read them, and bodies past the server's limit by every method, framing and
// encoding, compressed bombs among them. Each kind keeps a bounded number of connections from a few
// loopback addresses of its own, and all of them stop at the end of the run.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace load {

struct HostileSettings {
    /// The server the players use, and the port of one that speaks TLS (none when 0).
    int port = 0;
    int tlsPort = 0;
    /// A request whose reply is large: the friends of a player with a thousand of them.
    std::string largeRequest;
    std::chrono::steady_clock::time_point end;
};

class HostileMix {
public:
    explicit HostileMix(HostileSettings settings);
    ~HostileMix();
    HostileMix(const HostileMix&) = delete;
    HostileMix& operator=(const HostileMix&) = delete;

    /// Waits for every kind to stop, at the end of the run.
    void join();
    /// One line a kind: how many connections it opened, and how the server dealt with them.
    std::string summary() const;

private:
    void count(const std::string& kind, const std::string& outcome);
    void trickle(bool halfway);
    void handshakes();
    void neverRead();
    void oversized(int thread);
    bool running() const;
    /// Whether the connection of that index among `count` has had its turn to arrive.
    bool arrived(std::size_t index, std::size_t count) const;

    HostileSettings settings_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::map<std::string, std::map<std::string, int>> tally_;
    std::vector<std::thread> threads_;
};

} // namespace load
