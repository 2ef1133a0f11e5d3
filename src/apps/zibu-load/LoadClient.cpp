#include "apps/zibu-load/LoadClient.h"

#include "standins/server/Loopback.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace load {

namespace {

using Clock = std::chrono::steady_clock;

bool waitFor(int socket, short events, Clock::time_point until) {
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 && ::poll(&watched, 1, static_cast<int>(left)) > 0;
}

std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

LoadClient::LoadClient(int port, std::string source) : port_(port), source_(std::move(source)) {}

LoadClient::~LoadClient() {
    drop();
}

void LoadClient::drop() {
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}

bool LoadClient::open() {
    socket_ = standins::connectOnLoopback(port_, source_);
    if (socket_ < 0)
        return false;
    const int on = 1;
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

Reply LoadClient::post(const std::string& path, const std::string& form, std::chrono::milliseconds within) {
    const auto until = Clock::now() + within;
    const std::string request = fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, form.size(), form);
    // A kept connection that the server has closed in the meantime reads as ready: it is opened anew.
    if (socket_ >= 0) {
        pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, 0) != 0)
            drop();
    }
    const bool reused = socket_ >= 0;
    bool nothingCame = false;
    Reply reply = exchange(request, until, nothingCame);
    // The server may close a kept connection just as the request goes out; that is tried once more.
    if (reply.status == 0 && reused && nothingCame)
        reply = exchange(request, until, nothingCame);
    return reply;
}

Reply LoadClient::exchange(const std::string& request, Clock::time_point until, bool& nothingCame) {
    nothingCame = true;
    if (socket_ < 0 && !open())
        return {.error = fmt::format("cannot connect: {}", std::strerror(errno))};
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t wrote = ::send(socket_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            drop();
            return {.error = "the request could not be sent"};
        }
        sent += static_cast<std::size_t>(wrote);
    }
    std::string bytes;
    std::size_t headEnd = std::string::npos;
    std::size_t length = 0;
    bool closeAfter = false;
    char buffer[64 * 1024];
    while (headEnd == std::string::npos || bytes.size() < headEnd + 4 + length) {
        if (!waitFor(socket_, POLLIN, until)) {
            drop();
            return {.error = "no reply in time"};
        }
        const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            drop();
            return {.error = "the server closed the connection"};
        }
        nothingCame = false;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (headEnd == std::string::npos && (headEnd = bytes.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = lower(bytes.substr(0, headEnd));
            const auto field = head.find("\r\ncontent-length:");
            length = field == std::string::npos ? 0 : std::stoul(head.substr(field + 17));
            closeAfter = head.find("\r\nconnection: close") != std::string::npos;
        }
    }
    Reply reply;
    if (bytes.starts_with("HTTP/1.1 ") && bytes.size() > 12)
        reply.status = std::atoi(bytes.c_str() + 9);
    reply.body = bytes.substr(headEnd + 4, length);
    if (closeAfter)
        drop();
    return reply;
}

} // namespace load
