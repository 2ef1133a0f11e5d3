// The accounts of the game's own social network, in a small SQLite file: everyone who has logged in with
// it, and what each one posted or sent. Every account counts as a friend of every other, so games that
// share the file (as they share the game server beside it) see each other. Nobody is made up: an account
// exists once its player has logged in.
#pragma once

#include "sql/Connection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standins {

struct SocialAccount {
    /// Letters and digits only, the same for the same name whichever file holds it.
    std::string id;
    std::string name;

    bool operator==(const SocialAccount&) const = default;
};

/// A dialog sent or a photo posted, as the network keeps it.
struct SocialPost {
    std::int64_t id = 0;
    std::string account;
    /// "apprequests", "feed" or "photo".
    std::string kind;
    /// JSON text: the dialog's fields, or the photo's file.
    std::string details;
    std::int64_t time = 0;
};

class SocialDirectory {
public:
    static constexpr std::size_t kLongestName = 64;

    /// Opens the file, creating it when it is missing; ":memory:" keeps everything in memory.
    explicit SocialDirectory(const std::filesystem::path& file);

    /// Whether `name` can be an account: 1 to 64 bytes of printable text, not only blanks.
    static bool isAccountName(std::string_view name);
    /// The id an account of that name has.
    static std::string idFor(std::string_view name);

    /// The account of that name, made on first use. Throws std::invalid_argument for a bad name.
    SocialAccount join(const std::string& name, std::int64_t now);
    std::optional<SocialAccount> find(std::string_view id) const;
    /// Everyone but `id`, in the order they joined.
    std::vector<SocialAccount> othersThan(std::string_view id) const;

    /// Keeps a post; gives its number.
    std::int64_t record(std::string_view account, std::string_view kind, const std::string& details,
                        std::int64_t now);
    std::vector<SocialPost> posts(std::string_view account) const;

private:
    sql::Connection database_;
};

} // namespace standins
