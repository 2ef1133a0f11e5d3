/*
 * Lays out the database that the request handlers read and write, as one script of tables and
 * indexes. Rows refer to pets by plain id text with no foreign keys, so the handlers keep them
 * consistent themselves, for example by calling ensurePet before a link is stored.
 */
#include "standins/server/ServerSchema.h"

namespace standins {

// Can be run on each start. IF NOT EXISTS looks only at the name, so a column added to the script
// does not reach a table that already exists.
void createServerSchema(sql::Connection& database) {
    // ensurePet inserts a pet with nothing but its id, so the other columns of pets must allow
    // NULL or have a default; otherwise its INSERT OR IGNORE would silently add no row.
    // AUTOINCREMENT keeps message ids from being reused, so a repeated delete cannot hit a newer
    // message.
    database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS pets (
            id TEXT PRIMARY KEY,
            name TEXT,
            created INTEGER,
            version INTEGER,
            rings INTEGER NOT NULL DEFAULT 0,
            facebookName TEXT,
            facebookNumFriends INTEGER NOT NULL DEFAULT 0,
            expLevel INTEGER NOT NULL DEFAULT 0,
            minigames TEXT,
            equiped TEXT,
            profileTime INTEGER
        );
        CREATE TABLE IF NOT EXISTS accounts (
            facebookID TEXT PRIMARY KEY,
            petId TEXT,
            deviceID TEXT,
            deviceName TEXT,
            released INTEGER NOT NULL DEFAULT 0
        );
        CREATE INDEX IF NOT EXISTS accountsByPet ON accounts (petId);
        CREATE TABLE IF NOT EXISTS backups (
            petId TEXT NOT NULL,
            tableName TEXT NOT NULL,
            data TEXT NOT NULL,
            uploaded INTEGER NOT NULL,
            PRIMARY KEY (petId, tableName)
        );
        -- One row a pair of pets, the smaller id first.
        CREATE TABLE IF NOT EXISTS links (
            first TEXT NOT NULL,
            second TEXT NOT NULL,
            asker TEXT NOT NULL,
            linked INTEGER NOT NULL,
            since INTEGER NOT NULL,
            PRIMARY KEY (first, second)
        );
        CREATE INDEX IF NOT EXISTS linksBySecond ON links (second);
        CREATE TABLE IF NOT EXISTS messages (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            recipient TEXT NOT NULL,
            sender TEXT NOT NULL,
            type TEXT NOT NULL,
            visible INTEGER NOT NULL,
            sent INTEGER NOT NULL
        );
        CREATE INDEX IF NOT EXISTS messagesByRecipient ON messages (recipient);
        CREATE TABLE IF NOT EXISTS purchases (
            id INTEGER PRIMARY KEY,
            petId TEXT NOT NULL,
            productIdentifier TEXT NOT NULL,
            platform TEXT NOT NULL,
            state TEXT NOT NULL,
            transactionIdentifier TEXT,
            errorType TEXT,
            errorString TEXT,
            logged INTEGER NOT NULL
        );
        -- The social network's accounts, whose players are one another's friends.
        CREATE TABLE IF NOT EXISTS socialAccounts (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            joined INTEGER NOT NULL
        );
    )");
}

} // namespace standins
