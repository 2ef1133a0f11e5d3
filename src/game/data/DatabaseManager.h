// The one way the game reads and writes its two databases: the player's progress file, which it owns, and
// the resources that came with the game, which it only reads.
//
// Values always travel as bound parameters, so any text a player types is stored as it stands, and SQL
// NULL is only ever the typed null. The progress file keeps a write-ahead log, so a write costs little and
// survives the process being killed; the log is folded back into the file at suspend and exit.
#pragma once

#include "game/data/Log.h"
#include "sql/Connection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Clock;
class Files;
} // namespace engine

namespace game {

enum class Database { Progress, Resources };

/// The arguments of the four row operations. Table and column names come from the program, never from
/// outside input.
struct DatabaseQuery {
    Database database = Database::Progress;
    std::string table;
    /// With it, only the rows whose `conditionColumn` equals `conditionValue` (compared as SQLite does,
    /// so the number 12 finds the text "12").
    std::optional<std::string> conditionColumn;
    sql::Value conditionValue;
    /// Reads only: sorted ascending by this column.
    std::optional<std::string> order;
    /// Updates: the columns to set. Inserts: the columns the values fill; when empty, the table's first
    /// columns in their order. Either way a column the game does not know, as a newer game's save has,
    /// keeps its default.
    std::vector<std::string> columns;
    /// One per entry of `columns`, or for an insert without them one per leading column of the table.
    sql::Values values;
};

class DatabaseManager {
public:
    static constexpr const char* kProgressFile = "main100.png_";
    static constexpr const char* kResourceFile = "data.db";

    /// `language` gives the code a newly built file takes as its preferred language.
    DatabaseManager(const engine::Files& files, const engine::Clock& deviceClock,
                    std::function<std::string()> language, LogLine log = {});
    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    /// Once per run: sets an unreadable progress file aside, builds the first-run rows when the file holds
    /// nothing, repairs it in place when it lost tables, columns or its single rows, opens both databases
    /// and migrates. A file whose repair would lose rows is set aside as an unreadable one is. A file that
    /// cannot be written is played on as it stands; without one the game plays from memory. A missing
    /// resource file throws: the game cannot run.
    void init();
    bool isOpen() const { return progress_ != nullptr; }

    std::vector<sql::Row> getValues(const DatabaseQuery& query) const;
    std::optional<sql::Row> getFirst(const DatabaseQuery& query) const;
    /// Writes report false when they failed, after logging why. Inserting a row whose key is taken
    /// changes nothing and still gives true.
    bool insertValues(const DatabaseQuery& query);
    bool updateValues(const DatabaseQuery& query);
    /// Always on the progress file.
    bool deleteValues(const DatabaseQuery& query);
    /// Empties one progress table and compacts the file.
    bool cleanDatabase(const std::string& table);

    /// Runs `work` as one transaction: either every write in it lands, or none does. Gives false when a
    /// write failed; `work` may nest further calls.
    bool atomically(const std::function<void()>& work);
    /// Runs `work` with its writes saved together, at its end, rather than one by one: a burst of small
    /// writes then costs about what one does. Unlike `atomically`, each write still lands or fails on
    /// its own, as it would alone. Inside a transaction `work` just runs in it.
    void together(const std::function<void()>& work);

    /// Folds the write-ahead log back into the file; at suspend.
    void checkpoint();
    /// Closes each open connection, folding the log back first; at exit and before a wipe.
    void closeDatabases();
    /// Removes the progress file and its side files and starts afresh with first-run rows. When the file
    /// cannot be removed its tables are reset instead. False when neither worked.
    bool deleteDatabase();

    /// `tell` hears, once a run, that progress cannot be kept: the disk is full, or the file or its folder
    /// cannot be written. It hears at once when that was found before it was given. Play goes on; every
    /// write that fails still reports so.
    void onCannotSave(std::function<void()> tell);
    bool canSave() const { return !cannotSave_; }

    /// Where an unreadable progress file was put at this start, for the player to be told.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAside_; }
    std::filesystem::path progressFile() const;

    /// For the typed readers of this layer.
    sql::Connection* progress() { return progress_.get(); }
    const sql::Connection* resources() const { return resources_.get(); }

private:
    sql::Connection* connection(Database database) const;
    /// The names of the first `count` columns of `table`, in their order.
    std::vector<std::string> leadingColumns(Database database, const std::string& table,
                                            std::size_t count) const;
    bool write(Database database, const std::string& statement, const sql::Values& values);
    /// Commits what `together` wrote.
    void saveTogether();
    void openProgress();
    void connectProgress(const std::filesystem::path& file);
    /// Keeps, or opens for reading as it stands, a file that holds a pet; false when there is none.
    bool playOnAsItStands(const std::filesystem::path& file);
    void noteCannotSave(const std::string& why);
    bool setAsideUnreadable();
    bool removeFiles();
    bool resetTables();

    const engine::Files& files_;
    const engine::Clock& clock_;
    std::function<std::string()> language_;
    LogLine log_;
    std::unique_ptr<sql::Connection> progress_;
    std::unique_ptr<sql::Connection> resources_;
    std::optional<std::filesystem::path> setAside_;
    bool initialized_ = false;
    int failedWrites_ = 0;
    bool cannotSave_ = false;
    bool toldCannotSave_ = false;
    std::function<void()> tellCannotSave_;
};

} // namespace game
