// The game server's directory of the social network's accounts, as a game asks it over the network: it
// joins the player's account and lists the others. Replies arrive later and only while the caller's owner
// lives; a failure or a reply that cannot be read comes as nothing.
#pragma once

#include "engine/device/Http.h"
#include "engine/motion/Owner.h"
#include "standins/social/SocialAccounts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace standins {

class SocialDirectory {
public:
    using OnJoined = std::function<void(std::optional<SocialAccount>)>;
    using OnAccounts = std::function<void(std::optional<std::vector<SocialAccount>>)>;

    /// `serverUrl` is the game server's address, the one the game itself talks to.
    SocialDirectory(engine::Http& http, std::string serverUrl);

    /// Makes the account of that name known to the server, if it is not yet.
    void join(engine::Owner& owner, const std::string& name, OnJoined onJoined);
    /// Every account but `id`, in the order they joined.
    void othersThan(engine::Owner& owner, const std::string& id, OnAccounts onAccounts);

private:
    engine::Http& http_;
    std::string serverUrl_;
};

} // namespace standins
