// HTTPS for the server tests: one exchange written out by hand over TLS, as a client that trusts any
// certificate would send it.
#pragma once

#include "standins/server/Loopback.h"
#include "standins/server/LoopbackCertificate.h"

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace standins::raw {

/// One exchange over TLS on a connection of its own; empty when the handshake or the reply does not come
/// within the time.
inline std::string secureExchange(int port, const std::string& request,
                                  std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const int connection = connectOnLoopback(port);
    if (connection < 0)
        return {};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(within);
    const timeval wait{.tv_sec = seconds.count(),
                       .tv_usec =
                           std::chrono::duration_cast<std::chrono::microseconds>(within - seconds).count()};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* session = SSL_new(context);
    SSL_set_fd(session, connection);
    std::string answer;
    if (SSL_connect(session) == 1 &&
        SSL_write(session, request.data(), static_cast<int>(request.size())) > 0) {
        char buffer[4096];
        for (int got = 0; (got = SSL_read(session, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    SSL_free(session);
    SSL_CTX_free(context);
    close(connection);
    return answer;
}

} // namespace standins::raw
