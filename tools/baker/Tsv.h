// A tab-separated table whose first row names the columns. Lines starting with '#' are comments.
#pragma once

#include "baker/Files.h"

namespace baker {

struct Tsv {
    struct Row {
        int line;
        std::vector<std::string> cells; ///< One for each column; those left off the line's end are empty.
    };

    Row header;
    std::vector<Row> rows;
};

Tsv readTsv(const fs::path& file);

} // namespace baker
