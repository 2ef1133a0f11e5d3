// The device's network as the game sees it when its server runs inside it: posts to the server's address
// are answered by the GameServer in this process, with no open port; anything else goes to the real
// network, when there is one. Replies arrive at a later poll, never inside the post, and only while the
// request's owner lives. Tests can make the server fail, answer late, answer twice or answer nonsense.
#pragma once

#include "engine/device/Http.h"
#include "standins/server/GameServer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standins {

/// What goes wrong with the requests to one path, until it is cleared or its count runs out.
struct ServerFault {
    /// The request never reaches the server: a network failure.
    bool fail = false;
    /// The server acts on the request, and then the reply is lost.
    bool loseReply = false;
    /// The reply waits this many more polls; past the request's time-out it becomes a failure.
    int delayPolls = 0;
    /// How many times the reply is delivered: 2 repeats it.
    int copies = 1;
    /// Replaces the reply's body, with the status 200.
    std::optional<std::string> body;
    /// How many requests it spoils; all of them when empty.
    std::optional<int> times;
};

class InProcessHttp : public engine::Http {
public:
    /// Posts to URLs that start with `base` reach `server`, with the rest of the URL as the path. Other
    /// requests go to `network`, or fail when it is null.
    InProcessHttp(GameServer& server, std::string base, engine::Http* network = nullptr);

    void post(engine::Owner& owner, const std::string& url, const engine::FormFields& fields,
              std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits = {}) override;
    void download(engine::Owner& owner, const std::string& url, const std::filesystem::path& file,
                  std::function<void(const engine::HttpReply&)> onReply,
                  engine::HttpLimits limits = {}) override;
    bool online() const override;
    void poll() override;
    int pending() const override;

    /// Offline, every request fails.
    void setOnline(bool online) { online_ = online; }
    /// Spoils the requests to `path`, such as "/zibu/php_files/dev/getTime.php".
    void setFault(const std::string& path, ServerFault fault) { faults_[path] = std::move(fault); }
    void clearFaults() { faults_.clear(); }
    /// The paths posted to the server, in order, also those that failed.
    const std::vector<std::string>& requestLog() const { return requestLog_; }

protected:
    /// A post on behalf of whoever holds `life`: what post() does for an owner.
    void submit(engine::LifeToken life, const std::string& url, const engine::FormFields& fields,
                std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits);

private:
    struct Waiting {
        engine::LifeToken life;
        std::function<void(const engine::HttpReply&)> onReply;
        engine::HttpReply reply;
        int polls = 0;
    };

    /// The fault for this request, counted as used.
    std::optional<ServerFault> takeFault(const std::string& path);
    void answerLater(engine::LifeToken life, std::function<void(const engine::HttpReply&)> onReply,
                     engine::HttpReply reply, int polls = 0);

    GameServer& server_;
    std::string base_;
    engine::Http* network_;
    bool online_ = true;
    std::map<std::string, ServerFault, std::less<>> faults_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> requestLog_;
};

} // namespace standins
