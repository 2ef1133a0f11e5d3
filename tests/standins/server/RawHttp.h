// HTTP/1.1 written out by hand over plain sockets, as a game's network layer or a hostile client sends
// it, from any address of the loopback network.
#pragma once

#include "standins/server/Loopback.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace standins::raw {

inline bool sendAll(int connection, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return false;
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

/// Everything the server sends until it closes the connection, or until the time is up.
inline std::string readAll(int connection, std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + within;
    std::string answer;
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd watched{.fd = connection, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            return answer;
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return answer;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
}

/// One exchange on a connection of its own; the request should ask to close it. What the server answered is
/// read even when it stopped taking the request before its end.
inline std::string exchange(int port, const std::string& request, const std::string& from = "127.0.0.1",
                            std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const int connection = connectOnLoopback(port, from);
    std::string answer;
    if (connection >= 0) {
        sendAll(connection, request);
        answer = readAll(connection, within);
    }
    if (connection >= 0)
        close(connection);
    return answer;
}

inline std::string
formPost(const std::string& target, const std::string& body,
         const std::string& headers = "Content-Type: application/x-www-form-urlencoded\r\n") {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}Content-Length: {}\r\nConnection: close\r\n\r\n{}", target,
        headers, body.size(), body);
}

inline int status(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") && answer.size() >= 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

inline std::string body(const std::string& answer) {
    const auto start = answer.find("\r\n\r\n");
    return start == std::string::npos ? std::string() : answer.substr(start + 4);
}

} // namespace standins::raw
