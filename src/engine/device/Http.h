// The device's network: form posts and downloads. Replies arrive between steps, in any order, and only to
// a request's owner while it lives. Every request has a time-out and a size limit; an HTTP error status
// is a failure. Certificates are verified; plain HTTP is accepted for loopback only.
#pragma once

#include "engine/motion/Owner.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A form body's fields, in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpReply {
    bool ok = false;
    int status = 0;
    std::string body;
    /// Why it failed, for the console.
    std::string error;
};

struct HttpLimits {
    Duration timeout = 15s;
    std::size_t maxBytes = 4 << 20;
};

class Http {
public:
    virtual ~Http() = default;
    /// Posts `fields` as a web form; the values are escaped here.
    virtual void post(Owner& owner, const std::string& url, const FormFields& fields,
                      std::function<void(const HttpReply&)> onReply, HttpLimits limits = {}) = 0;
    /// Downloads `url` into `file`, replacing it only when the whole download succeeded.
    virtual void download(Owner& owner, const std::string& url, const std::filesystem::path& file,
                          std::function<void(const HttpReply&)> onReply, HttpLimits limits = {}) = 0;
    /// Whether the device has a network connection now.
    virtual bool online() const = 0;
    /// Delivers the replies that have arrived; between steps.
    virtual void poll() = 0;
    /// Requests still waiting for their replies.
    virtual int pending() const = 0;
};

/// Escapes a form value: letters, digits and "-._~" stay, a blank becomes "+", the rest "%XX".
std::string formEscape(std::string_view text);
std::string formBody(const FormFields& fields);

} // namespace engine
