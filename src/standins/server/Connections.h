// How the game server bounds its clients' connections, so that a slow, idle or greedy client cannot keep
// the others out: the limits on a connection's times and sizes, and the book of every open connection by
// the address it comes from, which admits a connection as it is accepted or turns it away.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace standins {

struct ConnectionLimits {
    /// Threads that answer requests once they have arrived whole; 0 gives one a core.
    std::size_t workers = 0;
    /// Connections one address may have open at once; more are closed as they come.
    std::size_t perClient = 64;
    /// How long an open connection may wait for its next request.
    std::chrono::milliseconds idle{5000};
    /// How long a request may take to arrive whole, from its first byte (or from the start of the secure
    /// handshake).
    std::chrono::milliseconds request{10000};
    /// How long a reply may take to be taken by its client.
    std::chrono::milliseconds reply{5000};
    /// Requests one connection carries before it is closed.
    std::size_t requestsPerConnection = 1000;
    /// Connections the server holds open at once, from every address together.
    std::size_t total = 4096;
    /// Bytes of replies that their clients have not yet taken; past it, those held longest are cut as if
    /// their reply time had passed.
    std::size_t replyMemory = 64 << 20;
    /// Threads that hold the connections; 0 chooses a few by the cores.
    std::size_t ioThreads = 0;
};

/// One open connection as the book knows it.
struct OpenConnection {
    std::string address;
    /// A request of its own that has arrived whole is being answered.
    std::atomic<bool> answering = false;
    /// Asks the connection to close; it does so once any answer under way has been sent.
    std::function<void()> letGo;
    /// Set, under the book's lock, once it has been asked to close.
    bool lettingGo = false;
};

/// Every open connection, by the address it comes from. An address holds at most its most: one more lets
/// go of that address's longest-open connection that is not being answered, so that a client's idle or
/// stalled connections cannot keep its next request out. The server as a whole holds at most its total.
class ClientConnections {
public:
    enum class Admission { Taken, MadeRoom, Refused, Full };
    ClientConnections(std::size_t perClient, std::size_t total) : perClient_(perClient), total_(total) {}

    /// Refused, counting nothing, when every connection of the address is being answered; Full when the
    /// server holds its total.
    Admission admit(const std::shared_ptr<OpenConnection>& connection);
    void release(const OpenConnection& connection);
    /// Asks every open connection to close.
    void letAllGo();

private:
    std::size_t perClient_;
    std::size_t total_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::unordered_map<std::string, std::vector<std::shared_ptr<OpenConnection>>> byAddress_;
};

/// The replies being sent, oldest first, and the bytes they hold: past their bound, the oldest are cut so
/// that clients who do not read cannot fill the memory, however many they are.
class HeldReplies {
public:
    using Cut = std::function<void()>;
    struct Held {
        std::size_t bytes;
        Cut cut;
        bool cutting = false;
    };
    using Ticket = std::list<Held>::iterator;

    explicit HeldReplies(std::size_t most) : most_(most) {}
    /// Counts a reply until it is released, cutting the oldest others while the whole is past its bound.
    Ticket hold(std::size_t bytes, Cut cut);
    void release(Ticket ticket);

private:
    std::size_t most_;
    std::mutex mutex_;
    std::list<Held> held_;
    /// The bytes of the replies not already being cut.
    std::size_t counted_ = 0;
};

} // namespace standins
