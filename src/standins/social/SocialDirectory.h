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
    using OnReply = std::function<void(const engine::HttpReply&)>;

    /// `serverUrl` is the game server's address, the one the game itself talks to.
    SocialDirectory(engine::Http& http, std::string serverUrl);

    /// Makes the account of that name known to the server, if it is not yet.
    void join(engine::Owner& owner, const std::string& name, OnJoined onJoined);
    /// Asks for the accounts, in the order they joined. The reply is read by `othersIn`, which needs nothing
    /// of the directory, so that a thousand accounts can be read off the game's thread.
    void accounts(engine::Owner& owner, const std::string& id, OnReply onReply);
    /// The accounts of such a reply, but `id`; none when it failed or cannot be read.
    static std::optional<std::vector<SocialAccount>> othersIn(const engine::HttpReply& reply,
                                                              const std::string& id);

private:
    engine::Http& http_;
    std::string serverUrl_;
};

} // namespace standins
