/*
 * Splits a file's lines on tabs into a header and rows exactly as wide, so that a column's
 * position in the header also indexes the cells of a row. The first line that yields cells becomes
 * the header.
 */
#include "baker/Tsv.h"

#include <glib.h>

#include <ranges>

namespace baker {

Tsv readTsv(const fs::path& file) {
    Tsv table{};
    for (const auto& line : readLines(file)) {
        if (!g_utf8_validate_len(line.text.data(), line.text.size(), nullptr))
            throw FileError(file, line.number, "the line is not UTF-8");

        Tsv::Row row{line.number};
        for (const auto cell : std::views::split(line.text, '\t'))
            row.cells.emplace_back(cell.begin(), cell.end());

        const auto columns = table.header.cells.size();
        if (columns == 0) {
            table.header = std::move(row);
        } else if (row.cells.size() > columns) {
            throw FileError(file, line.number, "the row has more cells than the header");
        } else {
            // Pads a short row: under a header of four columns, a line with two cells gains two
            // empty ones.
            row.cells.resize(columns);
            table.rows.push_back(std::move(row));
        }
    }
    if (table.header.cells.empty())
        throw FileError(file, "there is no header row");
    return table;
}

} // namespace baker
