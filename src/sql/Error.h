// What every failed SQLite call throws.
#pragma once

#include <stdexcept>
#include <string>

namespace sql {

class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    /// The row's primary key, or another unique value, is taken.
    bool isDuplicate() const;
    /// The file is damaged or is no database at all.
    bool isCorruption() const;
    /// The file cannot take what is written: the disk is full, the file or its folder is read-only, or the
    /// disk failed. What was there is still there.
    bool isStorage() const;

private:
    int code_;
};

} // namespace sql
