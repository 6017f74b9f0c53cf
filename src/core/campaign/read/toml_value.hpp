#pragma once
// A parsed TOML document as plain values. The campaign readers work on this
// tree rather than on the TOML library's own, so that only one file pays for
// that library's header, and because the readers need what the library does
// not keep: the entries of every table in the order the document wrote them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace kestrova::core {

// A place in a text, both counted from 1.
struct TextPos {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    friend bool operator==(const TextPos&, const TextPos&) = default;
};

// Why a content document could not be read. The readers' faults carry the
// place they arose at; the checks made on whole records carry none.
struct ContentError {
    std::string message;
    std::optional<TextPos> at;
    // The message, then " (linha L, coluna C)" when the place is known.
    std::string text() const;
    friend bool operator==(const ContentError&, const ContentError&) = default;
};

enum class TomlKind : std::uint8_t { String, Integer, Float, Boolean, Array, Table, DateTime };

struct TomlEntry;

struct TomlValue {
    TomlKind kind = TomlKind::Table;
    TextPos at;
    bool boolean = false;
    std::int64_t integer = 0;
    // A string's text; for a float or a date-time, its written form as the
    // messages show it (a float always with a decimal point).
    std::string text;
    // A table's entries in document order, or an array's items (with empty keys).
    std::vector<TomlEntry> entries;

    // The entry of a table under exactly this key, or null.
    const TomlValue* find(std::string_view key) const;
};

struct TomlEntry {
    std::string key;
    TextPos at;  // where the key is written (for an array item, the item)
    TomlValue value;
};

// The document's root table, or the TOML reader's own message for a syntax
// error (a key given twice included) at its place.
Result<TomlValue, ContentError> parse_toml(std::string_view text);

}  // namespace kestrova::core
