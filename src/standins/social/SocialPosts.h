// What the player did on the game's own social network, kept on this machine in a small SQLite file:
// every dialog sent and photo posted. Nothing of it goes anywhere else.
#pragma once

#include "sql/Connection.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace standins {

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

class SocialPosts {
public:
    /// Opens the file, creating it when it is missing; ":memory:" keeps everything in memory.
    explicit SocialPosts(const std::filesystem::path& file);

    /// Keeps a post; gives its number.
    std::int64_t record(std::string_view account, std::string_view kind, const std::string& details,
                        std::int64_t now);
    std::vector<SocialPost> posts(std::string_view account) const;

private:
    sql::Connection database_;
};

} // namespace standins
