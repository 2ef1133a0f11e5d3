// The game's network through libcurl. Transfers run on a thread of their own, since loading the system's
// certificates alone would hold up a frame; their replies wait there until the game polls between steps,
// and reach only requests whose owners still live.
#pragma once

#include "engine/device/Http.h"

#include <map>
#include <memory>
#include <optional>

namespace desktop {

/// One request as the network sees it: a form post when it has a form, else a download into `file`.
struct HttpRequest {
    engine::LifeToken owner;
    std::string url;
    std::optional<std::string> form;
    std::optional<std::filesystem::path> file;
    std::function<void(const engine::HttpReply&)> onReply;
    engine::HttpLimits limits;
};

class CurlHttp : public engine::Http {
public:
    /// Offline, every request fails without being sent. `trusted` names a file of certificate authorities
    /// to trust instead of the system's, for a server that carries its own certificate.
    explicit CurlHttp(bool offline = false, std::filesystem::path trusted = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void post(engine::Owner& owner, const std::string& url, const engine::FormFields& fields,
              std::function<void(const engine::HttpReply&)> onReply, engine::HttpLimits limits = {}) override;
    void download(engine::Owner& owner, const std::string& url, const std::filesystem::path& file,
                  std::function<void(const engine::HttpReply&)> onReply,
                  engine::HttpLimits limits = {}) override;
    bool online() const override { return !offline_; }
    void poll() override;
    int pending() const override { return static_cast<int>(waiting_.size()); }

    /// Starts a request; its reply comes in a later poll, never inside this call.
    void send(HttpRequest request);

private:
    struct Worker;
    struct Waiting {
        engine::LifeToken owner;
        std::optional<std::filesystem::path> file;
        std::function<void(const engine::HttpReply&)> onReply;
    };

    bool offline_;
    std::filesystem::path trusted_;
    std::unique_ptr<Worker> worker_;
    std::map<std::uint64_t, Waiting> waiting_;
    std::uint64_t nextId_ = 1;
};

} // namespace desktop
