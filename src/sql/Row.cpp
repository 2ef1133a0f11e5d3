/*
 * Finds a value by trying the fields in order, so the first of two equally named columns wins.
 */
#include "sql/Row.h"

#include <sqlite3.h>

namespace sql {
namespace {

// Static, so the reference returned for a lacking column stays valid.
constinit const Value kNull;

} // namespace

const Value& Row::operator[](std::string_view column) const {
    for (const auto& [name, value] : fields)
        if (name.size() == column.size() &&
            sqlite3_strnicmp(name.data(), column.data(), static_cast<int>(name.size())) == 0)
            return value;
    return kNull;
}

} // namespace sql
