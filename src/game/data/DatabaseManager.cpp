/*
 * Opens the read-only resource database and the player's progress file, and carries the game's
 * reads and writes to them. init opens both; openProgress falls back from the file, repaired or
 * begun afresh, to the file as it stands, and last to a database in memory. Reads and writes turn
 * an SQL error into a log line and an empty or false result, and failed writes are counted in
 * failedWrites_, by which atomically decides whether to commit. Once storage refuses a write,
 * cannotSave_ is set, the game is told once, and together stops grouping writes.
 */
#include "game/data/DatabaseManager.h"

#include "engine/device/Clock.h"
#include "engine/device/Files.h"
#include "game/core/GameClock.h"
#include "game/data/DatabaseBuilder.h"
#include "sql/Transaction.h"

#include <fmt/format.h>

#include <ctime>

namespace fs = std::filesystem;

namespace game {
namespace {

// SQLite's write-ahead log and its shared index. The log may hold commits that the main file
// lacks, so both are moved and removed along with it.
constexpr std::array kSideFiles{"-wal", "-shm"};

// Adds to the whole name and keeps the extension, as SQLite does: "a.db" gives "a.db-wal".
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Names cannot be bound as parameters, so they are quoted into the text, while the condition's
// value is left as "?". A null bound there matches no row, as SQL's "=" is never true for null.
std::string selection(const DatabaseQuery& query) {
    std::string statement = "SELECT * FROM " + sql::quoteName(query.table);
    if (query.conditionColumn)
        statement += " WHERE " + sql::quoteName(*query.conditionColumn) + " = ?";
    if (query.order)
        statement += " ORDER BY " + sql::quoteName(*query.order);
    return statement;
}

// Must follow the same test as the WHERE clause, so that there is one value exactly when the
// statement has a "?".
sql::Values filterValues(const DatabaseQuery& query) {
    return query.conditionColumn ? sql::Values{query.conditionValue} : sql::Values{};
}

/// Whether SQLite can read the whole file; a damaged or foreign file gives false.
bool readable(const fs::path& file) {
    try {
        sql::Connection connection(file);
        // The check gives the single row "ok" for a sound file and a list of problems for any
        // other.
        const auto check = connection.queryFirst("PRAGMA quick_check");
        return check && check->at(0).text() == "ok";
    } catch (const sql::Error& error) {
        // Other errors, such as a failing disk, do not prove damage. They go on to the caller, so
        // a good file is not set aside for them.
        if (error.isCorruption())
            return false;
        throw;
    }
}

// Written in UTC, with fixed widths so that names sort by time: 0 gives "19700101-000000". A time
// the calendar cannot hold is written as its plain number.
std::string stamp(std::int64_t unixSeconds) {
    const std::time_t time = unixSeconds;
    std::tm parts{};
    if (!gmtime_r(&time, &parts))
        return std::to_string(unixSeconds);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

} // namespace

// Opens nothing; init does. The language is asked for only when the progress file is opened.
DatabaseManager::DatabaseManager(const engine::Files& files, const engine::Clock& deviceClock,
                                 std::function<std::string()> language, LogLine log)
    : files_(files), clock_(deviceClock), language_(std::move(language)), log_(orConsole(std::move(log))) {}

DatabaseManager::~DatabaseManager() {
    closeDatabases();
}

fs::path DatabaseManager::progressFile() const {
    return files_.documents() / kProgressFile;
}

// The resources come first, because a new player's starter products are looked up in them. The
// flag is set last, so an init that threw can be called again.
void DatabaseManager::init() {
    if (initialized_)
        return;
    const auto resourceFile = files_.resources() / kResourceFile;
    if (!fs::exists(resourceFile))
        throw std::runtime_error("The game's resources are missing: " + resourceFile.string());
    resources_ = std::make_unique<sql::Connection>(resourceFile, sql::Access::ReadOnly);
    openProgress();
    initialized_ = true;
}

// Leaves progress_ open in each case, on the file or in memory, unless even the database in memory
// fails, which throws.
void DatabaseManager::openProgress() {
    const auto file = progressFile();
    std::error_code error;
    // A failure is not looked at here; it shows when the file in that folder is opened.
    fs::create_directories(file.parent_path(), error);
    const auto now = GameClock(clock_).deviceTime();
    const std::string language = language_ ? language_() : "en";
    try {
        // A file that is not there yet passes this test and is created by connectProgress.
        if (fs::exists(file) && !readable(file) && !setAsideUnreadable())
            throw sql::Error(0, "the unreadable progress file could not be set aside");
        connectProgress(file);
        if (DatabaseBuilder(*progress_, resources_.get(), log_).prepare(now, language))
            return;
        // What a repair would lose stays in the file set aside; the game starts afresh.
        progress_.reset();
        // The connection had to be closed before this, so that nothing writes to the files while
        // they are renamed.
        if (!setAsideUnreadable())
            throw sql::Error(0, "the progress file that cannot be repaired could not be set aside");
        connectProgress(file);
        // The path now leads to a new, empty file, so prepare takes its first-run path and its
        // result needs no look.
        DatabaseBuilder(*progress_, resources_.get(), log_).prepare(now, language);
        return;
    } catch (const sql::Error& failure) {
        noteCannotSave(
            fmt::format("The progress file {} cannot be written ({})", file.string(), failure.what()));
    }
    // A pet that is there plays on from its file as it stands, each write failing as it comes; without
    // one the game plays from memory. Either way what the file holds is never overwritten.
    if (playOnAsItStands(file))
        return;
    // This database starts without rows, so prepare builds a new player in it; it is gone when the
    // connection closes.
    progress_ = std::make_unique<sql::Connection>(":memory:");
    DatabaseBuilder(*progress_, resources_.get(), log_).prepare(now, language);
}

// Tries the connection already open first, since the failure may have come after it was made, and
// then a new one with AsItStands. On false, progress_ may be empty or open on a file without a
// player, and the caller replaces it.
bool DatabaseManager::playOnAsItStands(const fs::path& file) {
    const auto holdsAPet = [this] {
        try {
            return progress_ && DatabaseBuilder(*progress_, resources_.get(), log_).hasPlayer();
        } catch (const sql::Error&) {
            // A player that cannot be read counts as none here, which sends the caller on to its
            // next resort.
            return false;
        }
    };
    if (holdsAPet())
        return true;
    // A disk without room for even the side files a read makes still lets the file itself be read.
    try {
        progress_.reset();
        if (fs::exists(file))
            progress_ = std::make_unique<sql::Connection>(file, sql::Access::AsItStands);
    } catch (const sql::Error&) {
        progress_.reset();
    }
    return holdsAPet();
}

// A storage failure in here is noted but leaves the connection open, so the player's rows can
// still be read through it.
void DatabaseManager::connectProgress(const fs::path& file) {
    progress_ = std::make_unique<sql::Connection>(file);
    if (progress_->readOnly())
        noteCannotSave(fmt::format("The progress file {} is read-only", file.string()));
    try {
        progress_->query("PRAGMA journal_mode = WAL");
        // With the write-ahead log this spares a disk sync at each commit. A power cut may lose
        // the last commits but does not damage the file.
        progress_->execute("PRAGMA synchronous = NORMAL");
    } catch (const sql::Error& failure) {
        if (!failure.isStorage())
            throw;
        // A file that cannot be written keeps the journal it has.
        noteCannotSave(
            fmt::format("The progress file {} cannot be written ({})", file.string(), failure.what()));
    }
}

// Logs at the first call only, and tells the game once, however many writes fail later. The flag
// for having told is raised before the call, so a write that fails inside the callback does not
// tell again.
void DatabaseManager::noteCannotSave(const std::string& why) {
    if (!cannotSave_)
        log_(why + "; progress is not kept from now on");
    cannotSave_ = true;
    if (tellCannotSave_ && !toldCannotSave_) {
        toldCannotSave_ = true;
        tellCannotSave_();
    }
}

// The file may have refused before anyone listened, during init. The listener is then told at
// once, and the empty reason is not logged because cannotSave_ is already set.
void DatabaseManager::onCannotSave(std::function<void()> tell) {
    tellCannotSave_ = std::move(tell);
    if (cannotSave_)
        noteCannotSave({});
}

// Used for a damaged file and for one whose repair would lose rows; either way it is renamed and
// not deleted.
bool DatabaseManager::setAsideUnreadable() {
    const auto file = progressFile();
    const auto base = file.string() + ".unreadable-" + stamp(GameClock(clock_).deviceTime());
    fs::path target = base;
    // A rename may replace an existing file without a word, so taken names are passed over: a
    // second file in the same second ends in "-2", the next in "-3".
    for (int attempt = 2; fs::exists(target); ++attempt)
        target = base + "-" + std::to_string(attempt);
    std::error_code error;
    fs::rename(file, target, error);
    if (error) {
        log_(fmt::format("Could not move the unreadable progress file {}: {}", file.string(),
                         error.message()));
        return false;
    }
    // A log left under the old name would be found by SQLite beside the new file. The main file
    // goes first, so when it cannot be moved its log is still next to it.
    for (const auto* side : kSideFiles) {
        if (fs::exists(withSuffix(file, side)))
            fs::rename(withSuffix(file, side), withSuffix(target, side), error);
    }
    log_(fmt::format("The progress file could not be read; it was kept as {} and the game starts afresh",
                     target.string()));
    setAside_ = target;
    return true;
}

// Null before init and after closeDatabases; callers have to check.
sql::Connection* DatabaseManager::connection(Database database) const {
    return database == Database::Resources ? resources_.get() : progress_.get();
}

// An empty result may mean no match, a closed database or a failed read; only the last is logged.
std::vector<sql::Row> DatabaseManager::getValues(const DatabaseQuery& query) const {
    const auto* database = connection(query.database);
    if (!database)
        return {};
    try {
        return database->query(selection(query), filterValues(query));
    } catch (const sql::Error& error) {
        log_(fmt::format("Reading {} failed: {}", query.table, error.what()));
        return {};
    }
}

std::optional<sql::Row> DatabaseManager::getFirst(const DatabaseQuery& query) const {
    const auto* database = connection(query.database);
    if (!database)
        return std::nullopt;
    try {
        return database->queryFirst(selection(query), filterValues(query));
    } catch (const sql::Error& error) {
        log_(fmt::format("Reading {} failed: {}", query.table, error.what()));
        return std::nullopt;
    }
}

// The one way for inserts, updates and deletes, so that each failure is counted, logged and
// checked for storage trouble. A closed database is thrown as an error to pass through the same
// handling.
bool DatabaseManager::write(Database database, const std::string& statement, const sql::Values& values) {
    auto* target = connection(database);
    try {
        if (!target)
            throw sql::Error(0, "the database is closed");
        target->execute(statement, values);
        return true;
    } catch (const sql::Error& error) {
        // A row that is there already is what the caller wanted.
        if (error.isDuplicate())
            return true;
        // atomically compares this count before and after its work, as the error itself goes no
        // further than here.
        ++failedWrites_;
        log_(fmt::format("A write failed: {} ({})", error.what(), statement));
        // The resources are read-only by design: only the progress file's refusal means progress is lost.
        if (error.isStorage() && database == Database::Progress)
            noteCannotSave("The progress file cannot take what is written");
        return false;
    }
}

std::vector<std::string> DatabaseManager::leadingColumns(Database database, const std::string& table,
                                                         std::size_t count) const {
    std::vector<std::string> columns;
    const auto* target = connection(database);
    if (!target)
        return columns;
    try {
        for (const auto& row : target->query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table})) {
            if (columns.size() == count)
                break;
            columns.push_back(row.at(0).text().value_or(""));
        }
    } catch (const sql::Error& error) {
        log_(fmt::format("Reading the columns of {} failed: {}", table, error.what()));
    }
    return columns;
}

bool DatabaseManager::insertValues(const DatabaseQuery& query) {
    // The columns are always named: a save from a newer game may have more than we fill.
    const auto columns = query.columns.empty()
                             ? leadingColumns(query.database, query.table, query.values.size())
                             : query.columns;
    // Also catches a table that is missing or has fewer columns than there are values, since
    // leadingColumns then returns too few names.
    if (columns.size() != query.values.size() || columns.empty()) {
        ++failedWrites_;
        log_(fmt::format("An insert into {} has {} columns and {} values", query.table, columns.size(),
                         query.values.size()));
        return false;
    }
    std::string names;
    std::string marks;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        names += (index == 0 ? "" : ", ") + sql::quoteName(columns[index]);
        marks += index == 0 ? "?" : ", ?";
    }
    return write(query.database,
                 fmt::format("INSERT INTO {} ({}) VALUES ({})", sql::quoteName(query.table), names, marks),
                 query.values);
}

// Without a condition every row of the table is changed. A condition that matches no row still
// counts as success.
bool DatabaseManager::updateValues(const DatabaseQuery& query) {
    if (query.columns.size() != query.values.size() || query.columns.empty()) {
        ++failedWrites_;
        log_(fmt::format("An update of {} has {} columns and {} values", query.table, query.columns.size(),
                         query.values.size()));
        return false;
    }
    std::string statement = "UPDATE " + sql::quoteName(query.table) + " SET ";
    for (std::size_t index = 0; index < query.columns.size(); ++index)
        statement += (index == 0 ? "" : ", ") + sql::quoteName(query.columns[index]) + " = ?";
    sql::Values values = query.values;
    if (query.conditionColumn) {
        statement += " WHERE " + sql::quoteName(*query.conditionColumn) + " = ?";
        // Last in the list, because its "?" follows those of the SET part.
        values.push_back(query.conditionValue);
    }
    return write(query.database, statement, values);
}

// Goes to the progress file whatever database the query names, and empties the table when there is
// no condition.
bool DatabaseManager::deleteValues(const DatabaseQuery& query) {
    std::string statement = "DELETE FROM " + sql::quoteName(query.table);
    if (query.conditionColumn)
        statement += " WHERE " + sql::quoteName(*query.conditionColumn) + " = ?";
    return write(Database::Progress, statement, filterValues(query));
}

bool DatabaseManager::cleanDatabase(const std::string& table) {
    if (!write(Database::Progress, "DELETE FROM " + sql::quoteName(table), {}))
        return false;
    // SQLite refuses VACUUM inside a transaction, so within atomically or together the space is
    // not given back here.
    if (!progress_->inTransaction()) {
        try {
            progress_->execute("VACUUM");
        } catch (const sql::Error& error) {
            log_(fmt::format("Compacting the progress file failed: {}", error.what()));
        }
    }
    // The rows are gone by now, so a failed compaction is logged and does not make the call fail.
    return true;
}

// Either all of the work's writes land or none do. Failed writes do not throw, so the work runs to
// its end and the count tells afterwards: 3 before and 4 after means leaving without the commit.
bool DatabaseManager::atomically(const std::function<void()>& work) {
    if (!progress_)
        return false;
    const int failedBefore = failedWrites_;
    try {
        sql::Transaction transaction(*progress_);
        work();
        if (failedWrites_ != failedBefore)
            return false;
        transaction.commit();
        return true;
    } catch (const sql::Error& error) {
        // This error did not come through write, as with a refused commit, so it is counted here.
        ++failedWrites_;
        log_(fmt::format("A change was undone whole: {}", error.what()));
        if (error.isStorage())
            noteCannotSave("The progress file cannot take what is written");
        return false;
    }
}

// Groups many writes into one commit to save time, without the promise of atomically: a failed
// write does not undo the others. Inside a running transaction the work simply joins it, since
// SQLite does not nest BEGIN.
void DatabaseManager::together(const std::function<void()>& work) {
    // Once the file has refused writes, each write goes on its own, so that each reports its own failure.
    if (!progress_ || progress_->inTransaction() || cannotSave_) {
        work();
        return;
    }
    try {
        progress_->execute("BEGIN");
    } catch (const sql::Error& error) {
        log_(fmt::format("Writes go one by one: {}", error.what()));
        work();
        return;
    }
    // What was written lands even when `work` stops half-way, as it would have written by write.
    struct Save {
        DatabaseManager& manager;
        // Runs on a normal end and on an exception alike. An exception leaving a destructor would
        // end the program, so saveTogether handles SQL errors itself.
        ~Save() { manager.saveTogether(); }
    } save{*this};
    work();
}

void DatabaseManager::saveTogether() {
    // A write that failed on a full disk or an I/O error may have ended the transaction already; the
    // writes after it went one by one.
    if (!progress_ || !progress_->inTransaction())
        return;
    try {
        progress_->execute("COMMIT");
    } catch (const sql::Error& error) {
        ++failedWrites_;
        log_(fmt::format("Writes saved together failed: {}", error.what()));
        if (error.isStorage())
            noteCannotSave("The progress file cannot take what is written");
        // A refused COMMIT can leave the transaction open, and later writes would then pile up in
        // it unsaved.
        try {
            progress_->execute("ROLLBACK");
        } catch (const sql::Error&) {
            // SQLite has rolled back already.
        }
    }
}

// Copies the log into the main file and cuts it to zero length, so that the main file alone holds
// the progress. A failure loses nothing, as the log stays in use.
void DatabaseManager::checkpoint() {
    if (!progress_)
        return;
    try {
        progress_->query("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const sql::Error& error) {
        log_(fmt::format("Folding the progress log back failed: {}", error.what()));
    }
}

// The checkpoint needs the connection and so comes first. Calling this twice does no harm: the
// second time there is nothing to fold or close.
void DatabaseManager::closeDatabases() {
    checkpoint();
    progress_.reset();
    resources_.reset();
}

// Judged by whether the main file is still there and not by the error codes, so a file that never
// existed counts as removed.
bool DatabaseManager::removeFiles() {
    const auto file = progressFile();
    std::error_code error;
    for (const auto* side : kSideFiles)
        fs::remove(withSuffix(file, side), error);
    fs::remove(file, error);
    return !fs::exists(file, error);
}

// Needs a connection of its own, because deleteDatabase has closed progress_ by then. With its
// tables gone the file holds no rows, and the next prepare builds it as at a first run.
bool DatabaseManager::resetTables() {
    try {
        sql::Connection file(progressFile());
        sql::Transaction transaction(file);
        for (const auto& row :
             file.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
            file.execute(fmt::format("DROP TABLE {}", sql::quoteName(*row.at(0).text())));
        transaction.commit();
        return true;
    } catch (const sql::Error& error) {
        log_(fmt::format("The progress file could neither be removed nor reset: {}", error.what()));
        return false;
    }
}

// Both databases are closed before the files are touched. When neither removal nor reset works
// they stay closed, and false is returned.
bool DatabaseManager::deleteDatabase() {
    closeDatabases();
    if (!removeFiles()) {
        log_("The progress file could not be removed; its tables are reset instead");
        if (!resetTables())
            return false;
    }
    // init returns at once while this is set.
    initialized_ = false;
    setAside_.reset();
    // init throws when the resources are missing or cannot be opened; the caller gets false in
    // place of the exception.
    try {
        init();
        return true;
    } catch (const std::exception& error) {
        log_(fmt::format("Starting afresh failed: {}", error.what()));
        return false;
    }
}

} // namespace game
