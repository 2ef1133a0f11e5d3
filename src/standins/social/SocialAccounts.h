// The accounts of the game's own social network: who may have one, the id each name gets, and the two
// requests with which a game asks the game server's directory of them. Accounts live with the game server,
// so that the games that share a server are the friends on it.
#pragma once

#include <string>
#include <string_view>

namespace standins {

struct SocialAccount {
    /// Letters and digits only, the same for the same name on any server.
    std::string id;
    std::string name;

    bool operator==(const SocialAccount&) const = default;
};

namespace directory {

/// Where the server answers the directory's requests, beside the game's own.
inline constexpr std::string_view kFolder = "/social/";
/// `name`: makes the account if it is new; replies {"id", "name"}.
inline constexpr std::string_view kJoin = "/social/join";
/// `id`: replies {"data": [{"id", "name"}...]}, every other account in the order they joined.
inline constexpr std::string_view kAccounts = "/social/accounts";

inline constexpr std::size_t kLongestName = 64;

} // namespace directory

/// Whether `name` can be an account: 1 to 64 bytes of printable text, not only blanks.
bool isAccountName(std::string_view name);
/// The id an account of that name has.
std::string accountIdFor(std::string_view name);

} // namespace standins
