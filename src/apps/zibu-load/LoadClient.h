// One player's line to the game server: a kept-open HTTP/1.1 connection from an address of its own on the
// loopback network, opened again when the server has closed it, as a game's network layer does.
#pragma once

#include <chrono>
#include <string>

namespace load {

struct Reply {
    /// 0 when no reply came; `error` then says why.
    int status = 0;
    std::string body;
    std::string error;
};

class LoadClient {
public:
    LoadClient(int port, std::string source);
    ~LoadClient();
    LoadClient(const LoadClient&) = delete;
    LoadClient& operator=(const LoadClient&) = delete;

    /// Posts a form and waits for the whole reply, at most `within`.
    Reply post(const std::string& path, const std::string& form,
               std::chrono::milliseconds within = std::chrono::seconds(30));

private:
    bool open();
    void drop();
    Reply exchange(const std::string& request, std::chrono::steady_clock::time_point until,
                   bool& nothingCame);

    int port_;
    std::string source_;
    int socket_ = -1;
};

} // namespace load
