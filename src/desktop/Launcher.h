// Hands web and mail addresses to the desktop's own programs. The address goes to the program as one
// argument, and no shell ever reads it, so text from the game or the network cannot become a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

/// Starts `program` (looked up on PATH) with `arguments`, without waiting for it; false when it could
/// not be started.
bool launch(const std::string& program, const std::vector<std::string>& arguments);

/// Whether `url` begins with a scheme, as in "https:" or "mailto:", so that no program can take it for
/// one of its options.
bool hasScheme(std::string_view url);

/// Percent-escapes `text` for a URL: letters, digits and "-._~" stay.
std::string percentEscape(std::string_view text);

/// A mailto: address with a subject and a body.
std::string mailtoUrl(std::string_view to, std::string_view subject, std::string_view body);

} // namespace desktop
