#include "standins/server/Connections.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace standins {

namespace {

using Clock = std::chrono::steady_clock;

/// A request's line and headers together; no request of the game's comes near.
constexpr std::size_t kLargestHead = 64 * 1024;
constexpr std::size_t kReadSize = 16 * 1024;
constexpr std::string_view kHeadEnd = "\r\n\r\n";

int millisecondsUntil(Clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 60'000));
}

} // namespace

ClientConnection::ClientConnection(int socket, std::string address, int port, const ConnectionLimits& limits)
    : socket_(socket), address_(std::move(address)), port_(port), limits_(limits), buffer_(kReadSize),
      requestStarted_(Clock::now()), deadline_(requestStarted_ + limits.request) {}

ClientConnection::~ClientConnection() {
    if (tls_)
        SSL_free(tls_);
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
}

bool ClientConnection::startTls(SSL_CTX* context) {
    tls_ = SSL_new(context);
    if (!tls_ || SSL_set_fd(tls_, socket_) != 1) {
        breach_ = Breach::Handshake;
        return false;
    }
    deadline_ = Clock::now() + limits_.request;
    for (;;) {
        const int done = SSL_accept(tls_);
        if (done == 1)
            return true;
        const int error = SSL_get_error(tls_, done);
        if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) ||
            !wait(error == SSL_ERROR_WANT_WRITE, deadline_)) {
            breach_ = Breach::Handshake;
            return false;
        }
    }
}

bool ClientConnection::wait(bool forWriting, Clock::time_point until) const {
    pollfd watched{.fd = socket_, .events = static_cast<short>(forWriting ? POLLOUT : POLLIN), .revents = 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, millisecondsUntil(until));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool ClientConnection::hasInput() const {
    if (start_ < end_ || (tls_ && SSL_pending(tls_) > 0))
        return true;
    pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
    return ::poll(&watched, 1, 0) > 0;
}

void ClientConnection::beginRequest() {
    requestStarted_ = Clock::now();
    deadline_ = requestStarted_ + limits_.request;
    headBytes_ = 0;
    headEnd_ = 0;
    ++served_;
}

bool ClientConnection::is_readable() const {
    return start_ < end_ || (tls_ && SSL_pending(tls_) > 0) || wait(false, deadline_);
}

bool ClientConnection::is_writable() const {
    return wait(true, Clock::now() + limits_.reply);
}

ssize_t ClientConnection::fill() {
    start_ = end_ = 0;
    for (;;) {
        ssize_t got = 0;
        bool forWriting = false;
        if (tls_) {
            got = SSL_read(tls_, buffer_.data(), static_cast<int>(buffer_.size()));
            if (got <= 0) {
                const int error = SSL_get_error(tls_, static_cast<int>(got));
                if (error == SSL_ERROR_ZERO_RETURN)
                    return 0;
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    return -1;
                forWriting = error == SSL_ERROR_WANT_WRITE;
            }
        } else {
            got = ::recv(socket_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
            if (got == 0)
                return 0;
            if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return -1;
        }
        if (got > 0) {
            end_ = static_cast<std::size_t>(got);
            return got;
        }
        if (!wait(forWriting, deadline_) && Clock::now() >= deadline_) {
            breach_ = Breach::SlowRequest;
            return -1;
        }
    }
}

void ClientConnection::watchHead(const char* bytes, std::size_t size) {
    for (std::size_t index = 0; index < size && headEnd_ < static_cast<int>(kHeadEnd.size()); ++index) {
        ++headBytes_;
        if (bytes[index] == kHeadEnd[static_cast<std::size_t>(headEnd_)])
            ++headEnd_;
        else
            headEnd_ = bytes[index] == kHeadEnd[0] ? 1 : 0;
    }
    if (headEnd_ < static_cast<int>(kHeadEnd.size()) && headBytes_ > kLargestHead)
        breach_ = Breach::LargeHead;
}

ssize_t ClientConnection::read(char* into, std::size_t size) {
    if (breach_ != Breach::None)
        return -1;
    if (start_ == end_) {
        const ssize_t got = fill();
        if (got <= 0)
            return got;
    }
    const std::size_t taken = std::min(size, end_ - start_);
    std::memcpy(into, buffer_.data() + start_, taken);
    start_ += taken;
    watchHead(into, taken);
    return breach_ == Breach::None ? static_cast<ssize_t>(taken) : -1;
}

ssize_t ClientConnection::write(const char* from, std::size_t size) {
    const auto until = Clock::now() + limits_.reply;
    std::size_t written = 0;
    while (written < size) {
        ssize_t sent = 0;
        bool forWriting = true;
        if (tls_) {
            sent = SSL_write(tls_, from + written,
                             static_cast<int>(std::min<std::size_t>(size - written, 1 << 30)));
            if (sent <= 0) {
                const int error = SSL_get_error(tls_, static_cast<int>(sent));
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    return -1;
                forWriting = error == SSL_ERROR_WANT_WRITE;
            }
        } else {
            sent = ::send(socket_, from + written, size - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return -1;
        }
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
            continue;
        }
        if (!wait(forWriting, until) && Clock::now() >= until) {
            breach_ = Breach::SlowReader;
            return -1;
        }
    }
    return static_cast<ssize_t>(size);
}

void ClientConnection::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = address_;
    port = port_;
}

void ClientConnection::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = socketAddress(socket_, false, port);
}

std::string socketAddress(int socket, bool peer, int& port) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    port = -1;
    const auto where = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? getpeername(socket, where, &size) : getsockname(socket, where, &size)) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
        port = ntohs(inet.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &inet6.sin6_addr, text, sizeof text);
        port = ntohs(inet6.sin6_port);
    }
    return text;
}

ClientConnections::Admission ClientConnections::admit(ClientConnection& connection) {
    const std::lock_guard lock(mutex_);
    std::vector<ClientConnection*>& open = open_[connection.address()];
    const auto live =
        std::ranges::count_if(open, [](const ClientConnection* other) { return !other->letGo_; });
    Admission admission = Admission::Taken;
    if (static_cast<std::size_t>(live) >= most_) {
        const auto victim = std::ranges::find_if(
            open, [](const ClientConnection* other) { return !other->letGo_ && !other->answering(); });
        if (victim == open.end()) {
            if (open.empty())
                open_.erase(connection.address());
            return Admission::Refused;
        }
        (*victim)->letGo_ = true;
        ::shutdown((*victim)->socket(), SHUT_RDWR);
        admission = Admission::MadeRoom;
    }
    open.push_back(&connection);
    return admission;
}

void ClientConnections::release(ClientConnection& connection) {
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(connection.address());
    if (found == open_.end())
        return;
    std::erase(found->second, &connection);
    if (found->second.empty())
        open_.erase(found);
}

void ClientConnections::endReading() {
    const std::lock_guard lock(mutex_);
    for (const auto& [address, open] : open_)
        for (const ClientConnection* connection : open)
            ::shutdown(connection->socket(), SHUT_RD);
}

WorkerPool::WorkerPool(std::size_t most, BeforeShutdown beforeShutdown)
    : most_(std::max<std::size_t>(most, 1)), beforeShutdown_(std::move(beforeShutdown)) {}

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (jobs_.size() > waiting_ && threads_.size() < most_ && !stopping_)
        threads_.emplace_back([this] { work(); });
    else
        wake_.notify_one();
}

void WorkerPool::shutdown() {
    if (beforeShutdown_)
        std::exchange(beforeShutdown_, nullptr)();
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        --waiting_;
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

WaitingRoom::WaitingRoom(std::chrono::milliseconds idle, Resume resume)
    : idle_(idle), resume_(std::move(resume)), poller_(epoll_create1(EPOLL_CLOEXEC)),
      wakeup_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    epoll_event event{.events = EPOLLIN, .data = {.fd = wakeup_}};
    epoll_ctl(poller_, EPOLL_CTL_ADD, wakeup_, &event);
    watcher_ = std::thread([this] { watch(); });
}

WaitingRoom::~WaitingRoom() {
    close();
    ::close(poller_);
    ::close(wakeup_);
}

void WaitingRoom::wait(std::shared_ptr<ClientConnection> connection) {
    const std::lock_guard lock(mutex_);
    if (closed_)
        return;
    const int socket = connection->socket();
    epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.fd = socket}};
    if (epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event) != 0)
        return;
    guests_[socket] = {std::move(connection), Clock::now() + idle_};
}

void WaitingRoom::close() {
    {
        const std::lock_guard lock(mutex_);
        if (closed_)
            return;
        closed_ = true;
        for (const auto& [socket, guest] : guests_)
            epoll_ctl(poller_, EPOLL_CTL_DEL, socket, nullptr);
        guests_.clear();
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeup_, &one, sizeof one);
    if (watcher_.joinable())
        watcher_.join();
}

void WaitingRoom::watch() {
    constexpr int kMostEvents = 256;
    // Idle connections are looked over a few times a second, so one closes at most this late.
    constexpr int kLookOverMs = 100;
    epoll_event events[kMostEvents];
    std::vector<std::shared_ptr<ClientConnection>> spoken;
    auto lookedOver = Clock::now();
    for (;;) {
        const int ready = epoll_wait(poller_, events, kMostEvents, kLookOverMs);
        {
            const std::lock_guard lock(mutex_);
            if (closed_)
                return;
            for (int index = 0; index < ready; ++index) {
                const auto guest = guests_.find(events[index].data.fd);
                if (guest == guests_.end())
                    continue;
                epoll_ctl(poller_, EPOLL_CTL_DEL, guest->first, nullptr);
                spoken.push_back(std::move(guest->second.connection));
                guests_.erase(guest);
            }
            const auto now = Clock::now();
            if (now - lookedOver >= std::chrono::milliseconds(kLookOverMs)) {
                lookedOver = now;
                std::erase_if(guests_, [this, now](const auto& entry) {
                    if (entry.second.until > now)
                        return false;
                    epoll_ctl(poller_, EPOLL_CTL_DEL, entry.first, nullptr);
                    return true;
                });
            }
        }
        for (auto& connection : spoken)
            resume_(std::move(connection));
        spoken.clear();
    }
}

} // namespace standins
