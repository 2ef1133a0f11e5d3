// One SQLite value, as it is bound to a statement or read from a row.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sql {

class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;

    /// SQL NULL. No text ever stands for it.
    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::integral auto number) : storage_(static_cast<std::int64_t>(number)) {}
    Value(std::floating_point auto number) : storage_(static_cast<double>(number)) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(std::string_view text) : storage_(std::string(text)) {}
    Value(const char* text) : storage_(std::string(text)) {}
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    const Storage& storage() const { return storage_; }

    /// A number, or a text that spells one. Fractions are dropped and huge values saturate.
    std::optional<std::int64_t> integer() const;
    std::optional<double> real() const;
    /// A text, or the decimal text of a number.
    std::optional<std::string> text() const;

    bool operator==(const Value&) const = default;

private:
    Storage storage_;
};

} // namespace sql
