// How the game server holds its clients' connections, so that a slow or idle client cannot keep the
// others waiting. A connection takes a worker only while a request of its own is arriving or being
// answered: between requests it waits, with every other idle connection, on one thread that hands it back
// to a worker when its next request begins, or closes it when none comes in time. A request must arrive
// whole within a time of its own, its head within a bounded size, and one address may hold only so many
// connections at once.
#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace standins {

struct ConnectionLimits {
    /// Threads that read and answer requests; they are started as they are needed.
    std::size_t workers = 512;
    /// Connections one address may have open at once; more are closed as they come.
    std::size_t perClient = 64;
    /// How long an open connection may wait for its next request.
    std::chrono::milliseconds idle{5000};
    /// How long a request may take to arrive whole, from its first byte.
    std::chrono::milliseconds request{10000};
    /// How long a reply may take to be taken by its client.
    std::chrono::milliseconds reply{5000};
    /// Requests one connection carries before it is closed.
    std::size_t requestsPerConnection = 1000;
};

/// Why a connection ended early, as the log says it.
enum class Breach { None, SlowRequest, LargeHead, SlowReader, Handshake };

/// One client's connection: its socket, its TLS session when it has one, and what has been read of it.
/// Reads wait no later than the deadline of the request being read.
class ClientConnection final : public httplib::Stream {
public:
    /// Takes the socket, and closes it when it goes.
    ClientConnection(int socket, std::string address, int port, const ConnectionLimits& limits);
    ~ClientConnection() override;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    /// Starts a TLS session over the socket; false, with the breach set, when the client's side fails.
    bool startTls(SSL_CTX* context);
    SSL* tls() const { return tls_; }

    /// Whether something has arrived that no request has read yet (the end of the stream included).
    bool hasInput() const;
    /// Starts the next request: its bytes must all arrive within the request time from now.
    void beginRequest();
    Breach breach() const { return breach_; }
    const std::string& address() const { return address_; }
    std::size_t served() const { return served_; }
    /// While a request that has arrived whole is being answered, the connection is not let go.
    void setAnswering(bool answering) { answering_ = answering; }
    bool answering() const { return answering_; }
    std::chrono::steady_clock::time_point requestStarted() const { return requestStarted_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* into, std::size_t size) override;
    ssize_t write(const char* from, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return socket_; }

private:
    /// Waits for the socket until the deadline: for input, or for room to write.
    bool wait(bool forWriting, std::chrono::steady_clock::time_point until) const;
    ssize_t fill();
    /// Counts the bytes of the request head that `read` hands out, and notes where the head ends.
    void watchHead(const char* bytes, std::size_t size);

    int socket_;
    SSL* tls_ = nullptr;
    std::string address_;
    int port_;
    const ConnectionLimits& limits_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::chrono::steady_clock::time_point requestStarted_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t headBytes_ = 0;
    int headEnd_ = 0;
    std::size_t served_ = 0;
    Breach breach_ = Breach::None;
    std::atomic<bool> answering_ = false;
    /// Set, under the lock of ClientConnections, when it was let go to make room.
    bool letGo_ = false;
    friend class ClientConnections;
};

/// The address of a socket's own end, or of its peer's, as text, and its port; empty when it has none.
std::string socketAddress(int socket, bool peer, int& port);

/// Every open connection, by the address it comes from. An address holds at most its most: one more lets
/// go of that address's longest-open connection that is not being answered, so that a client's idle or
/// stalled connections cannot keep its next request out, nor hold more than their share of the workers.
class ClientConnections {
public:
    enum class Admission { Taken, MadeRoom, Refused };
    explicit ClientConnections(std::size_t most) : most_(most) {}
    /// Refused, counting nothing, when every connection of the address is being answered.
    Admission admit(ClientConnection& connection);
    void release(ClientConnection& connection);
    /// Ends what every open connection still reads: a request under way fails, a reply is still sent.
    void endReading();

private:
    std::size_t most_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::vector<ClientConnection*>> open_;
};

/// The workers: threads started as jobs come, up to their most; jobs beyond wait their turn.
class WorkerPool final : public httplib::TaskQueue {
public:
    using BeforeShutdown = std::function<void()>;
    WorkerPool(std::size_t most, BeforeShutdown beforeShutdown);
    ~WorkerPool() override;

    void enqueue(std::function<void()> job) override;
    /// Runs what was asked before it, then finishes the jobs under way and waits for every thread.
    void shutdown() override;

private:
    void work();

    std::size_t most_;
    BeforeShutdown beforeShutdown_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t waiting_ = 0;
    bool stopping_ = false;
};

/// Where connections wait between requests: one thread watches them all, hands each back when its next
/// request begins, and closes those that wait longer than the idle time.
class WaitingRoom {
public:
    using Resume = std::function<void(std::shared_ptr<ClientConnection>)>;
    WaitingRoom(std::chrono::milliseconds idle, Resume resume);
    ~WaitingRoom();
    WaitingRoom(const WaitingRoom&) = delete;
    WaitingRoom& operator=(const WaitingRoom&) = delete;

    /// Keeps the connection until its client speaks, or closes it after the idle time; a room that was
    /// closed closes it at once.
    void wait(std::shared_ptr<ClientConnection> connection);
    /// Closes every waiting connection and takes no more.
    void close();

private:
    struct Guest {
        std::shared_ptr<ClientConnection> connection;
        std::chrono::steady_clock::time_point until;
    };
    void watch();

    std::chrono::milliseconds idle_;
    Resume resume_;
    int poller_;
    int wakeup_;
    std::mutex mutex_;
    std::unordered_map<int, Guest> guests_;
    bool closed_ = false;
    std::thread watcher_;
};

} // namespace standins
