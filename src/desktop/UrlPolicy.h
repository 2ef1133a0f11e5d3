// Which addresses the game may talk to: the web over https, and plain http only to this machine itself, so
// that nothing readable leaves it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// Why the game must not send to `url`, or nothing when it may.
std::optional<std::string> refusalReason(std::string_view url);

/// Whether `host`, as it stands in a URL, is this machine: localhost, 127.0.0.0/8 or [::1].
bool isLoopbackHost(std::string_view host);

} // namespace desktop
