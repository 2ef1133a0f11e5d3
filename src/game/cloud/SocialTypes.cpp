/*
 * Converts message types to and from their wire names through one table, and checks social ids
 * before they name files.
 */
#include "game/cloud/SocialTypes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Indexed by the enum's value, so the order must match `MessageType`: `askLink` is 2 in both.
constexpr std::array<std::string_view, 8> kMessageNames = {
    "greeting", "gift", "askLink", "acceptLink", "rejectLink", "unlink", "timeOutLink", "waitingLinkAnswer",
};

} // namespace

std::string_view messageTypeName(MessageType type) {
    return kMessageNames[static_cast<std::size_t>(type)];
}

std::optional<MessageType> messageTypeNamed(std::string_view name) {
    const auto found = std::find(kMessageNames.begin(), kMessageNames.end(), name);
    if (found == kMessageNames.end())
        return std::nullopt;
    return static_cast<MessageType>(found - kMessageNames.begin());
}

bool isSafeSocialId(std::string_view id) {
    constexpr std::size_t kLongestId = 64;
    if (id.empty() || id.size() > kLongestId)
        return false;
    // Explicit ASCII ranges ignore the locale and refuse dots, slashes and bytes of accented
    // letters.
    return std::all_of(id.begin(), id.end(), [](char letter) {
        return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
               (letter >= '0' && letter <= '9') || letter == '_' || letter == '-';
    });
}

} // namespace game
