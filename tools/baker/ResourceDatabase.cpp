/*
 * Builds a SQLite database from tab-separated files, as one job that has all of them as inputs, so
 * that a change in any file rebuilds the whole. buildDatabase creates the tables and loads each
 * source in turn within a single transaction. Faults are found in two ways: the tables'
 * constraints refuse bad rows, and texts are checked before they are inserted. Both end as a
 * FileError that names the file and the line.
 */
#include "baker/ResourceDatabase.h"

#include "baker/Fonts.h"
#include "baker/Tsv.h"
#include "sql/Transaction.h"

#include <fmt/format.h>
#include <glib.h>

#include <algorithm>

namespace baker {
namespace {

// The constraints are the sources' proofreader. The catalog's key is not its row id, so that products stay
// in the order in which they were written.
constexpr const char* kSchema = R"(
CREATE TABLE catalog (
    product_id INTEGER NOT NULL UNIQUE,
    description TEXT NOT NULL UNIQUE,
    product_name TEXT,
    store_id TEXT NOT NULL,
    category_id TEXT,
    price INTEGER NOT NULL,
    level_req INTEGER,
    is_consumible INTEGER,
    effects_ifconsum TEXT CHECK (effects_ifconsum IS NULL OR json_valid(effects_ifconsum)),
    experience INTEGER,
    color TEXT CHECK (color IS NULL OR json_valid(color)),
    unique_part TEXT,
    img_file TEXT,
    img_folder TEXT
) STRICT;
CREATE INDEX catalog_by_store ON catalog (store_id, level_req);
CREATE INDEX catalog_by_category ON catalog (category_id, level_req);

CREATE TABLE text (
    text_id TEXT PRIMARY KEY,
    en TEXT NOT NULL,
    es TEXT NOT NULL,
    br TEXT NOT NULL
) STRICT, WITHOUT ROWID;

CREATE TABLE missions_list (
    id INTEGER PRIMARY KEY,
    levelReq INTEGER NOT NULL,
    actionsReq TEXT,
    conditions TEXT NOT NULL CHECK (json_valid(conditions)),
    reward TEXT NOT NULL CHECK (json_valid(reward)),
    description TEXT NOT NULL,
    helpDescription TEXT,
    goto TEXT
) STRICT, WITHOUT ROWID;
)";

struct Source {
    std::string table;
    fs::path file;
};

// Counts the places where a backslash is followed by z: "\z of \z" has 2.
int countParameters(std::string_view wording) {
    int count = 0;
    for (auto at = wording.find("\\z"); at != std::string_view::npos; at = wording.find("\\z", at + 1))
        ++count;
    return count;
}

// Column 0 names the text in messages and column 1 is the wording that the others are measured
// against. For column 1 itself that comparison holds trivially, but it still needs wording and
// known characters. Parameters are compared by number, not by position, since languages order
// their words differently. The row must not have more cells than the header.
void checkText(const fs::path& file, const Tsv::Row& header, const Tsv::Row& row) {
    const auto fail = [&](std::string_view problem) {
        throw FileError(file, row.line, fmt::format("\"{}\" {}", row.cells[0], problem));
    };
    for (std::size_t column = 1; column < row.cells.size(); ++column) {
        const auto& wording = row.cells[column];
        const auto& language = header.cells[column];
        if (wording.empty())
            fail(fmt::format("has no wording in {}", language));
        if (countParameters(wording) != countParameters(row.cells[1]))
            fail(fmt::format("has different numbers of parameters in {} and {}", header.cells[1], language));
        // Steps by whole characters, not bytes, because the fonts are asked about code points: "é"
        // takes two bytes but one step.
        for (const char* at = wording.c_str(); *at != '\0'; at = g_utf8_next_char(at)) {
            if (const auto character = g_utf8_get_char(at); !fontsHave(character))
                fail(fmt::format("uses U+{:04X} in {}, which the fonts lack", character, language));
        }
    }
}

// A header of text_id and en gives an INSERT with two quoted column names and two times NULLIF(?,
// ''). An empty cell is thus stored as NULL, which an optional column accepts and a NOT NULL
// column refuses. Names cannot be bound as parameters, hence the quoting.
std::string insertionOf(const std::string& table, const Tsv::Row& header) {
    std::vector<std::string> columns;
    columns.reserve(header.cells.size());
    for (const auto& name : header.cells)
        columns.push_back(sql::quoteName(name));
    return fmt::format("INSERT INTO {} ({}) VALUES ({})", table, fmt::join(columns, ", "),
                       fmt::join(std::vector<std::string_view>(columns.size(), "NULLIF(?, '')"), ", "));
}

// Every text is written in all three languages, each in a column of its own.
void checkLanguages(const fs::path& file, const Tsv::Row& header) {
    for (const std::string_view language : {"en", "es", "br"}) {
        // Refuses a language that is missing as well as one given twice.
        if (std::ranges::count(header.cells, language) != 1)
            throw FileError(file, header.line,
                            fmt::format("needs exactly one column for the language {}", language));
    }
}

void load(sql::Connection& database, const Source& source) {
    const auto [header, rows] = readTsv(source.file);
    if (source.table == "text")
        checkLanguages(source.file, header);
    // Starts at the header, so that a column the table does not have, which fails when the
    // statement is prepared, is reported there. From then on it follows the row in hand.
    int line = header.line;
    try {
        auto insert = database.prepare(insertionOf(source.table, header));
        for (const auto& row : rows) {
            line = row.line;
            if (source.table == "text")
                checkText(source.file, header, row);
            insert.execute({row.cells.begin(), row.cells.end()});
        }
    } catch (const sql::Error& error) {
        throw FileError(
            source.file, line,
            fmt::format("{}{}", error.isDuplicate() ? "the row repeats a key: " : "", error.what()));
    }
}

void buildDatabase(const fs::path& file, const std::vector<Source>& sources) {
    // The tables are created afresh, which would fail in a file that already has them, and rows
    // dropped from the sources must not linger.
    fs::remove(file);
    sql::Connection database(file);
    sql::Transaction transaction(database);
    database.executeScript(kSchema);
    for (const auto& source : sources)
        load(database, source);
    // Reached only when every source has loaded; an error in any row skips it.
    transaction.commit();
}

} // namespace

std::vector<Job> databaseJobs(const Folders& folders) {
    const auto data = folders.content / "data";
    // The order here is the order of insertion, and so of the catalog's rows.
    std::vector<Source> sources;
    for (const auto& file : filesUnder(data / "catalog", ".tsv"))
        sources.push_back({"catalog", file});
    for (const auto& file : filesUnder(data / "texts", ".tsv"))
        sources.push_back({"text", file});
    // The missions are optional: without the file their table is created but stays empty.
    if (const auto file = data / "missions.tsv"; fs::exists(file))
        sources.push_back({"missions_list", file});

    const auto file = folders.out / "data.db";
    Job job{.outputs = {file}, .bake = [=] { buildDatabase(file, sources); }};
    for (const auto& source : sources)
        job.inputs.push_back(source.file);
    return {job};
}

} // namespace baker
