/*
 * Keeps posts as rows of one SQLite table and reads them back by account.
 */
#include "standins/social/SocialPosts.h"

namespace standins {

// An existing file keeps its rows, since the table is made only when missing. The timeout is set
// first, so that making the table also waits up to two seconds for another game's lock.
SocialPosts::SocialPosts(const std::filesystem::path& file) : database_(file) {
    // Two games on one machine may share the file; the one that waits does so briefly.
    database_.executeScript(R"(
        PRAGMA busy_timeout = 2000;
        CREATE TABLE IF NOT EXISTS posts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account TEXT NOT NULL,
            kind TEXT NOT NULL,
            details TEXT NOT NULL,
            time INTEGER NOT NULL
        );
    )");
}

std::int64_t SocialPosts::record(std::string_view account, std::string_view kind, const std::string& details,
                                 std::int64_t now) {
    database_.execute("INSERT INTO posts (account, kind, details, time) VALUES (?, ?, ?, ?)",
                      {account, kind, details, now});
    // This is the connection's own last insert, so another game writing to the file does not
    // change it.
    return database_.lastInsertId();
}

std::vector<SocialPost> SocialPosts::posts(std::string_view account) const {
    std::vector<SocialPost> found;
    // Ordered by number, so posts come in the order recorded even when their times are equal or
    // run backwards.
    for (const sql::Row& row : database_.query(
             "SELECT id, account, kind, details, time FROM posts WHERE account = ? ORDER BY id", {account}))
        found.push_back({row["id"].integer().value_or(0), row["account"].text().value_or(""),
                         row["kind"].text().value_or(""), row["details"].text().value_or(""),
                         row["time"].integer().value_or(0)});
    return found;
}

} // namespace standins
