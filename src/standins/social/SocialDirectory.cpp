#include "standins/social/SocialDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace standins {

namespace {

SocialAccount accountOf(const sql::Row& row) {
    return {row["id"].text().value_or(""), row["name"].text().value_or("")};
}

} // namespace

SocialDirectory::SocialDirectory(const std::filesystem::path& file) : database_(file) {
    // Two games on one machine may share the file; the one that waits does so briefly.
    database_.executeScript(R"(
        PRAGMA busy_timeout = 2000;
        CREATE TABLE IF NOT EXISTS accounts (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            joined INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS posts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account TEXT NOT NULL,
            kind TEXT NOT NULL,
            details TEXT NOT NULL,
            time INTEGER NOT NULL
        );
    )");
}

bool SocialDirectory::isAccountName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName)
        return false;
    const bool printable = std::none_of(name.begin(), name.end(), [](char letter) {
        return static_cast<unsigned char>(letter) < 0x20 || letter == 0x7f;
    });
    const bool blank = std::all_of(name.begin(), name.end(), [](char letter) { return letter == ' '; });
    return printable && !blank;
}

// The same name always gives the same id, so a pet linked to an account stays linked to it even when the
// file is made anew.
std::string SocialDirectory::idFor(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char letter : name) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 1099511628211ull;
    }
    return fmt::format("10{:013}", hash % 10'000'000'000'000ull);
}

SocialAccount SocialDirectory::join(const std::string& name, std::int64_t now) {
    if (!isAccountName(name))
        throw std::invalid_argument("not an account name: " + name);
    SocialAccount account{idFor(name), name};
    database_.execute("INSERT OR IGNORE INTO accounts (id, name, joined) VALUES (?, ?, ?)",
                      {account.id, account.name, now});
    return account;
}

std::optional<SocialAccount> SocialDirectory::find(std::string_view id) const {
    if (auto row = database_.queryFirst("SELECT id, name FROM accounts WHERE id = ?", {id}))
        return accountOf(*row);
    return std::nullopt;
}

std::vector<SocialAccount> SocialDirectory::othersThan(std::string_view id) const {
    std::vector<SocialAccount> accounts;
    for (const sql::Row& row :
         database_.query("SELECT id, name FROM accounts WHERE id <> ? ORDER BY joined, rowid", {id}))
        accounts.push_back(accountOf(row));
    return accounts;
}

std::int64_t SocialDirectory::record(std::string_view account, std::string_view kind,
                                     const std::string& details, std::int64_t now) {
    database_.execute("INSERT INTO posts (account, kind, details, time) VALUES (?, ?, ?, ?)",
                      {account, kind, details, now});
    return database_.lastInsertId();
}

std::vector<SocialPost> SocialDirectory::posts(std::string_view account) const {
    std::vector<SocialPost> found;
    for (const sql::Row& row : database_.query(
             "SELECT id, account, kind, details, time FROM posts WHERE account = ? ORDER BY id", {account}))
        found.push_back({row["id"].integer().value_or(0), row["account"].text().value_or(""),
                         row["kind"].text().value_or(""), row["details"].text().value_or(""),
                         row["time"].integer().value_or(0)});
    return found;
}

} // namespace standins
