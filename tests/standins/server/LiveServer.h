// A game server on the network for the tests that speak to it as clients do, and what they share: its
// log as it is written, and bodies packed or told in pieces as a client may send them.
#pragma once

#include "RawHttp.h"
#include "ServerFixture.h"
#include "standins/server/ServerFrontend.h"

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>

namespace standins {

struct LiveServerTest : ServerTest {
    /// Serves HTTPS when given a certificate and its key.
    void start(ConnectionLimits limits = {}, const std::filesystem::path& certificate = {},
               const std::filesystem::path& key = {}) {
        frontend = std::make_unique<ServerFrontend>(
            *server, FrontendOptions{.certificate = certificate,
                                     .key = key,
                                     .log =
                                         [this](const std::string& line) {
                                             const std::lock_guard lock(logLock);
                                             log.push_back(line);
                                         },
                                     .limits = limits});
        listener = std::thread([this] { frontend->run(); });
    }
    ~LiveServerTest() override {
        if (frontend) {
            frontend->stop();
            listener.join();
            frontend.reset();
        }
    }
    int port() const { return frontend->port(); }
    /// The log lines that hold the text.
    std::vector<std::string> logged(std::string_view text) {
        const std::lock_guard lock(logLock);
        std::vector<std::string> lines;
        std::ranges::copy_if(log, std::back_inserter(lines),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return lines;
    }
    std::string lastLine() {
        const std::lock_guard lock(logLock);
        return log.empty() ? std::string() : log.back();
    }
    std::string post(const std::string& request, const std::string& body, const std::string& headers) {
        return raw::exchange(port(), raw::formPost(path(request), body, headers));
    }

    std::unique_ptr<ServerFrontend> frontend;
    std::thread listener;
    std::mutex logLock;
    std::vector<std::string> log;
};

constexpr std::string_view kForm = "Content-Type: application/x-www-form-urlencoded\r\n";

/// Looks until the condition holds, for `within` at most: long enough for a loaded machine, and only that
/// long when the server is wrong.
inline bool eventually(const std::function<bool()>& holds,
                       std::chrono::milliseconds within = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

/// The text packed as gzip (`windowBits` 15 + 16) or as zlib's own format (15), as "deflate" sends it.
inline std::string packed(const std::string& text, int windowBits = 15 + 16) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string gzip(const std::string& text) {
    return packed(text);
}

inline std::string chunked(const std::string& text, std::size_t chunk) {
    std::string body;
    for (std::size_t start = 0; start < text.size(); start += chunk) {
        const std::string piece = text.substr(start, chunk);
        body += fmt::format("{:x}\r\n{}\r\n", piece.size(), piece);
    }
    return body + "0\r\n\r\n";
}

/// Whether the server has closed the connection, without waiting for it to.
inline bool closedByTheServer(int connection) {
    char byte = 0;
    const ssize_t got = recv(connection, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

} // namespace standins
