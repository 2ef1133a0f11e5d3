// How the game server is set up: the values it shares with the game to sign requests, and its own rules.
// The signing values are build settings that the game holds too; they are never logged.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace standins {

/// The digest of a signed request covers the signing string and a transformed time: the request's
/// timestamp less `timeOffset`, times `timeFactor`.
struct SigningSettings {
    std::string signingString;
    std::int64_t timeOffset = 0;
    std::int64_t timeFactor = 1;
};

/// The values the game is built with.
inline SigningSettings defaultSigning() {
    return {.signingString = ZIBU_SIGNING_STRING,
            .timeOffset = ZIBU_SIGNING_TIME_OFFSET,
            .timeFactor = ZIBU_SIGNING_TIME_FACTOR};
}

struct GameServerSettings {
    SigningSettings signing = defaultSigning();
    /// A link request unanswered for this long expires, and its ring goes back to the asker.
    std::chrono::seconds linkTimeout = std::chrono::hours(72);
    /// Unix time in seconds; the system clock when empty.
    std::function<std::int64_t()> now;
};

} // namespace standins
