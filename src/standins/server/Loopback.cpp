/*
 * Makes a TCP connection to a local port after binding its own end to a chosen address, which is
 * the address the server then sees.
 */
#include "standins/server/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace standins {

int connectOnLoopback(int port, const std::string& from) {
    const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return -1;
    // The source port stays 0, so the system picks a free one.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The bind must come before the connect, which would otherwise choose the source address
    // itself. Any failure closes the socket here; on success the caller owns it.
    if (inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
        ::bind(connection, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(connection);
        return -1;
    }
    return connection;
}

} // namespace standins
