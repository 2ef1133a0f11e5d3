// The players of the load: each an account on the social network with a pet on the game server, a device
// and a line of its own, and the requests a game sends for it, each signed as the game signs it and its
// reply checked as the game reads it.
#pragma once

#include "apps/zibu-load/LoadClient.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace load {

/// What a game asks of the server; the report has a line for each.
enum class Ask {
    Join,
    Create,
    Time,
    Rings,
    Device,
    Messages,
    Directory,
    Friends,
    Backup,
    Profile,
    Greeting,
    Gift
};
inline constexpr std::size_t kAsks = 12;
std::string_view nameOf(Ask ask);

struct Player {
    int number = 0;
    std::string name;
    std::string device;
    /// Set by the first requests: its social-network id and its pet's server id.
    std::string social;
    std::string pet;
    std::unique_ptr<LoadClient> line;
};

/// One request and how it went.
struct Outcome {
    Ask ask = Ask::Time;
    double milliseconds = 0;
    /// Empty when the reply is what a game expects.
    std::string error;
};

class Town {
public:
    /// `count` players, each on a loopback address of its own.
    Town(int count, int port);

    std::vector<Player>& players() { return players_; }
    /// Sends what the game sends for the ask (one request, or several for a backup) and checks the replies.
    std::vector<Outcome> play(Player& player, Ask ask, std::mt19937& random);

private:
    Outcome send(Player& player, Ask ask, const std::string& request, const std::string& form,
                 std::string* body = nullptr);
    std::vector<Player> players_;
};

} // namespace load
