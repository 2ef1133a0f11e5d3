#include "apps/zibu-load/Hostile.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace load {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// As many as once held every worker of the server: 56 unfinished heads an address from ten addresses,
// 600 handshakes.
constexpr int kTricklers = 280;
constexpr int kHandshakes = 600;
constexpr int kNonReaders = 100;
constexpr int kPipelined = 10;
// Past the server's limit of 2 MB, as sent and as decoded.
constexpr std::size_t kOversized = 3 << 20;
constexpr std::size_t kBombDecoded = 256 << 20;
constexpr std::size_t kEndlessLine = 8 << 20;
constexpr std::string_view kPath = "/zibu/php_files/dev/syncDB.php";
// Each kind's connections first open spread over this long, as clients that arrive one after another.
constexpr auto kArrivals = 10s;

/// A connection from `from` to the port on loopback, without waiting for it to be taken; -1 on failure.
int openFrom(int port, const std::string& from) {
    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0)
        return -1;
    sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    if (::bind(connection, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
         errno != EINPROGRESS)) {
        ::close(connection);
        return -1;
    }
    return connection;
}

short ready(int socket, short events, std::chrono::milliseconds within = 0ms) {
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    return ::poll(&watched, 1, static_cast<int>(within.count())) > 0 ? watched.revents : short(0);
}

/// What the server did with a connection that it has answered or closed: its status, or that it closed.
std::string outcomeOf(int socket) {
    char reply[512];
    const ssize_t got = ::recv(socket, reply, sizeof reply - 1, 0);
    if (got <= 0)
        return "closed by the server";
    reply[got] = 0;
    if (std::strncmp(reply, "HTTP/1.", 7) == 0 && got > 12)
        return fmt::format("answered {}", std::string(reply + 9, 3));
    return "answered without HTTP";
}

/// `decoded` bytes of the letter a, compressed: as gzip, or as zlib's own stream for "deflate".
std::string bomb(std::size_t decoded, bool gzip) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot compress");
    std::string in(1 << 20, 'a'), out, buffer(1 << 16, '\0');
    for (std::size_t left = decoded; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            const std::size_t take = std::min(left, in.size());
            stream.next_in = reinterpret_cast<Bytef*>(in.data());
            stream.avail_in = static_cast<uInt>(take);
            left -= take;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        deflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    for (int result = Z_OK; result != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&stream, Z_FINISH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    deflateEnd(&stream);
    return out;
}

std::string chunked(std::string_view body) {
    std::string framed;
    for (std::size_t at = 0; at < body.size(); at += 64 * 1024) {
        const std::string_view chunk = body.substr(at, 64 * 1024);
        framed += fmt::format("{:x}\r\n{}\r\n", chunk.size(), chunk);
    }
    return framed + "0\r\n\r\n";
}

/// One request past the limit: its name in the report, and its bytes.
struct Oversized {
    std::string name;
    std::string bytes;
};

std::vector<Oversized> oversizedRequests() {
    const std::string plain = "data=" + std::string(kOversized, 'x');
    const std::string gzipBomb = bomb(kBombDecoded, true);
    const std::string deflateBomb = bomb(kBombDecoded, false);
    std::vector<Oversized> requests;
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        const std::string head = fmt::format(
            "{} {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n",
            method, kPath);
        const auto sized = [&](std::string_view extra, const std::string& body) {
            return fmt::format("{}{}Content-Length: {}\r\n\r\n{}", head, extra, body.size(), body);
        };
        requests.push_back({fmt::format("{} 3 MB", method), sized("", plain)});
        requests.push_back(
            {fmt::format("{} gzip bomb", method), sized("Content-Encoding: gzip\r\n", gzipBomb)});
        requests.push_back(
            {fmt::format("{} deflate bomb", method), sized("Content-Encoding: deflate\r\n", deflateBomb)});
        requests.push_back({fmt::format("{} chunked 3 MB", method),
                            head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(plain)});
        requests.push_back(
            {fmt::format("{} chunked gzip bomb", method),
             head + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(gzipBomb)});
        requests.push_back({fmt::format("{} endless chunk size", method),
                            head + "Transfer-Encoding: chunked\r\n\r\n" + std::string(kEndlessLine, '1')});
    }
    return requests;
}

std::string address(int block, int index, int addresses) {
    return fmt::format("127.{}.0.{}", block, index % addresses + 1);
}

} // namespace

HostileMix::HostileMix(HostileSettings settings) : settings_(std::move(settings)) {
    threads_.emplace_back([this] { trickle(false); });
    threads_.emplace_back([this] { trickle(true); });
    threads_.emplace_back([this] { neverRead(); });
    for (int thread = 0; thread < 2; ++thread)
        threads_.emplace_back([this, thread] { oversized(thread); });
    if (settings_.tlsPort != 0)
        threads_.emplace_back([this] { handshakes(); });
}

HostileMix::~HostileMix() {
    join();
}

void HostileMix::join() {
    for (std::thread& thread : threads_)
        if (thread.joinable())
            thread.join();
}

bool HostileMix::running() const {
    return Clock::now() < settings_.end;
}

bool HostileMix::arrived(std::size_t index, std::size_t count) const {
    return Clock::now() >= started_ + kArrivals * static_cast<double>(index) / static_cast<double>(count);
}

void HostileMix::count(const std::string& kind, const std::string& outcome) {
    const std::lock_guard lock(mutex_);
    ++tally_[kind][outcome];
}

std::string HostileMix::summary() const {
    const std::lock_guard lock(mutex_);
    std::string lines;
    for (const auto& [kind, outcomes] : tally_) {
        lines += fmt::format("  {:<26} ", kind);
        std::string separator;
        for (const auto& [outcome, times] : outcomes) {
            lines += fmt::format("{}{} {}", separator, times, outcome);
            separator = ", ";
        }
        lines += '\n';
    }
    return lines;
}

/// Heads sent a byte a second, or requests whose body stops halfway, from ten addresses; each connection
/// the server ends is opened again at the next second.
void HostileMix::trickle(bool halfway) {
    const std::string kind = halfway ? "stopped halfway" : "trickled head";
    const std::string head = fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n", kPath);
    const std::string half = head + "Content-Length: 2000\r\n\r\n" + std::string(1000, 'a');
    struct Slot {
        int socket = -1;
        std::size_t sent = 0;
    };
    std::vector<Slot> slots(kTricklers);
    for (auto tick = Clock::now(); running(); tick += 1s) {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            Slot& slot = slots[index];
            if (slot.socket < 0) {
                if (!arrived(index, slots.size()))
                    continue;
                slot = {openFrom(settings_.port, address(2, static_cast<int>(index), 10)), 0};
                count(kind, slot.socket < 0 ? "could not connect" : "connections");
                continue;
            }
            const short events = ready(slot.socket, POLLIN | POLLOUT);
            if (events & (POLLIN | POLLHUP | POLLERR)) {
                count(kind, outcomeOf(slot.socket));
                ::close(slot.socket);
                slot.socket = -1;
            } else if (events & POLLOUT) {
                const std::string_view bytes = halfway ? std::string_view(half) : std::string_view(head);
                if (halfway && slot.sent == 0)
                    slot.sent =
                        std::max<ssize_t>(0, ::send(slot.socket, half.data(), half.size(), MSG_NOSIGNAL));
                else if (!halfway) {
                    const char next = slot.sent < bytes.size() ? bytes[slot.sent] : 'a';
                    slot.sent += std::max<ssize_t>(0, ::send(slot.socket, &next, 1, MSG_NOSIGNAL));
                }
            }
        }
        std::this_thread::sleep_until(std::min(tick + 1s, settings_.end));
    }
    for (const Slot& slot : slots)
        if (slot.socket >= 0)
            ::close(slot.socket);
}

/// TLS handshakes begun, their first message sent, and never carried on; what the server sends back is
/// read and thrown away, so that only its closing is seen.
void HostileMix::handshakes() {
    const std::string kind = "TLS handshake left";
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    struct Slot {
        int socket = -1;
        SSL* tls = nullptr;
    };
    std::vector<Slot> slots(kHandshakes);
    const auto drop = [](Slot& slot) {
        SSL_free(slot.tls);
        ::close(slot.socket);
        slot = {};
    };
    for (auto tick = Clock::now(); running(); tick += 1s) {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            Slot& slot = slots[index];
            if (slot.socket < 0) {
                if (!arrived(index, slots.size()))
                    continue;
                slot.socket = openFrom(settings_.tlsPort, address(3, static_cast<int>(index), 10));
                count(kind, slot.socket < 0 ? "could not connect" : "connections");
                continue;
            }
            const short events = ready(slot.socket, POLLIN | POLLOUT);
            if (!slot.tls && (events & POLLOUT) && !(events & (POLLHUP | POLLERR))) {
                slot.tls = SSL_new(context);
                SSL_set_fd(slot.tls, slot.socket);
                SSL_connect(slot.tls);
            } else if (events & (POLLIN | POLLHUP | POLLERR)) {
                std::array<char, 16 * 1024> scratch{};
                if (::recv(slot.socket, scratch.data(), scratch.size(), 0) <= 0) {
                    count(kind, "closed by the server");
                    drop(slot);
                }
            }
        }
        std::this_thread::sleep_until(std::min(tick + 1s, settings_.end));
    }
    for (Slot& slot : slots)
        if (slot.socket >= 0)
            drop(slot);
    SSL_CTX_free(context);
}

/// Clients that ask for large replies, several at once on one connection, and never read them. One the
/// server closes is opened again ten seconds later.
void HostileMix::neverRead() {
    const std::string kind = "never read";
    std::string requests;
    for (int copy = 0; copy < kPipelined; ++copy)
        requests += settings_.largeRequest;
    struct Slot {
        int socket = -1;
        std::size_t sent = 0;
        Clock::time_point again;
    };
    std::vector<Slot> slots(kNonReaders);
    for (auto tick = Clock::now(); running(); tick += 1s) {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            Slot& slot = slots[index];
            if (slot.socket < 0) {
                if (Clock::now() < slot.again || !arrived(index, slots.size()))
                    continue;
                slot = {openFrom(settings_.port, address(4, static_cast<int>(index), 4)), 0, {}};
                count(kind, slot.socket < 0 ? "could not connect" : "connections");
                continue;
            }
            const short events = ready(slot.socket, POLLOUT | POLLRDHUP);
            if (events & (POLLRDHUP | POLLHUP | POLLERR)) {
                count(kind, "closed by the server");
                ::close(slot.socket);
                slot = {-1, 0, Clock::now() + 10s};
            } else if ((events & POLLOUT) && slot.sent < requests.size()) {
                const ssize_t wrote = ::send(slot.socket, requests.data() + slot.sent,
                                             requests.size() - slot.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                slot.sent += static_cast<std::size_t>(std::max<ssize_t>(0, wrote));
            }
        }
        std::this_thread::sleep_until(std::min(tick + 1s, settings_.end));
    }
    for (const Slot& slot : slots)
        if (slot.socket >= 0)
            ::close(slot.socket);
}

/// Every request past the limit in turn, one at a time, each sent for at most five seconds and its
/// answer awaited two more.
void HostileMix::oversized(int thread) {
    static const std::vector<Oversized> requests = oversizedRequests();
    for (std::size_t turn = static_cast<std::size_t>(thread); running(); turn += 2) {
        const Oversized& request = requests[turn % requests.size()];
        const int socket = openFrom(settings_.port, address(5, thread, 2));
        if (socket < 0) {
            count(request.name, "could not connect");
            std::this_thread::sleep_for(200ms);
            continue;
        }
        const auto sendUntil = std::min(Clock::now() + 5s, settings_.end);
        std::string outcome;
        for (std::size_t sent = 0;
             outcome.empty() && sent < request.bytes.size() && Clock::now() < sendUntil;) {
            const short events = ready(socket, POLLIN | POLLOUT, 100ms);
            if (events & (POLLIN | POLLHUP | POLLERR))
                outcome = outcomeOf(socket);
            else if (events & POLLOUT)
                sent += static_cast<std::size_t>(std::max<ssize_t>(
                    0, ::send(socket, request.bytes.data() + sent,
                              std::min<std::size_t>(request.bytes.size() - sent, 1 << 16), MSG_NOSIGNAL)));
        }
        if (outcome.empty())
            outcome = ready(socket, POLLIN, 2000ms) != 0 ? outcomeOf(socket) : "no answer in 7 s";
        count(request.name, outcome);
        ::close(socket);
        std::this_thread::sleep_until(std::min(Clock::now() + 200ms, settings_.end));
    }
}

} // namespace load
