#include "standins/social/SocialAccounts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace standins {

bool isAccountName(std::string_view name) {
    if (name.empty() || name.size() > directory::kLongestName)
        return false;
    const bool printable = std::none_of(name.begin(), name.end(), [](char letter) {
        return static_cast<unsigned char>(letter) < 0x20 || letter == 0x7f;
    });
    const bool blank = std::all_of(name.begin(), name.end(), [](char letter) { return letter == ' '; });
    return printable && !blank;
}

// The same name always gives the same id, so a pet linked to an account stays linked to it even when the
// server's file is made anew.
std::string accountIdFor(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char letter : name) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 1099511628211ull;
    }
    return fmt::format("10{:013}", hash % 10'000'000'000'000ull);
}

} // namespace standins
