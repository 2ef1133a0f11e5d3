// One row of a result: its values with their column names.
#pragma once

#include "sql/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace sql {

struct Field {
    std::string column;
    Value value;

    bool operator==(const Field&) const = default;
};

struct Row {
    std::vector<Field> fields;

    /// Names match whatever their case, as in SQL. A column that the row lacks reads as NULL.
    const Value& operator[](std::string_view column) const;
    const Value& at(std::size_t index) const { return fields.at(index).value; }

    bool operator==(const Row&) const = default;
};

} // namespace sql
