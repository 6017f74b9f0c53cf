/*
 * Turns parsed TOML values into typed members and words the faults raised on the way. The scalar,
 * pair, list and choice readers check the kind first, then range or length, and return at the
 * first fault with its place. read_fields drives them for a whole record: it matches table keys or
 * array positions to the declared fields and calls the reader stored with each field. That reader
 * writes through an untyped pointer, so the field table and the record passed as `out` must belong
 * together.
 */
#include "core/campaign/read/record.hpp"

#include <fmt/core.h>

#include "core/campaign/read/custom_read.hpp"

namespace kestrova::core {

Err<ContentError> fault(std::string message, TextPos at) { return Err{ContentError{std::move(message), at}}; }

// The wording depends on the count: one name stands alone, two are joined by "or", and longer
// lists start with "one of".
std::string name_list(std::span<const std::string_view> names) {
    if (names.size() == 1) return fmt::format("`{}`", names[0]);
    if (names.size() == 2) return fmt::format("`{}` or `{}`", names[0], names[1]);
    std::string out = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += fmt::format("`{}`", names[i]);
    }
    return out;
}

std::string found_value(const TomlValue& value) {
    switch (value.kind) {
        case TomlKind::String:
            return "string " + quoted_literal(value.text);
        case TomlKind::Integer:
            return fmt::format("integer `{}`", value.integer);
        case TomlKind::Float:
            return fmt::format("floating point `{}`", value.text);
        case TomlKind::Boolean:
            return value.boolean ? "boolean `true`" : "boolean `false`";
        case TomlKind::Array:
            return "sequence";
        case TomlKind::Table:
            return "map";
        case TomlKind::DateTime:
            return "map";  // a date-time reaches records as a map
    }
    return "map";
}

Err<ContentError> invalid_type(const TomlValue& value, std::string_view expected) {
    return fault(fmt::format("invalid type: {}, expected {}", found_value(value), expected), value.at);
}

// For a value of the right kind that is out of bounds; a wrong kind goes to invalid_type instead.
Err<ContentError> invalid_value(const TomlValue& value, std::string_view expected) {
    return fault(fmt::format("invalid value: {}, expected {}", found_value(value), expected), value.at);
}

Err<ContentError> invalid_length(std::size_t length, TextPos at, std::string_view expected) {
    return fault(fmt::format("invalid length {}, expected {}", length, expected), at);
}

Read<std::string> read_string(const TomlValue& value) {
    if (value.kind != TomlKind::String) return invalid_type(value, "a string");
    return value.text;
}

Read<bool> read_bool(const TomlValue& value) {
    if (value.kind != TomlKind::Boolean) return invalid_type(value, "a boolean");
    return value.boolean;
}

// Both bounds are inclusive. With the range of a u8, 255 is accepted, while 300 gives "invalid
// value: integer `300`, expected u8".
Read<std::int64_t> read_integer_in(const TomlValue& value, std::int64_t low, std::int64_t high,
                                   std::string_view width) {
    if (value.kind != TomlKind::Integer) return invalid_type(value, width);
    if (value.integer < low || value.integer > high) return invalid_value(value, width);
    return value.integer;
}

Read<std::vector<std::string>> read_string_list(const TomlValue& value) {
    return read_list<std::string, read_string>(value);
}

namespace {

template <typename T>
Read<std::array<T, 2>> read_pair(const TomlValue& value) {
    constexpr std::string_view expected = "an array of length 2";
    if (value.kind != TomlKind::Array) return invalid_type(value, expected);
    // Must come before the indexing below. Longer arrays pass, and their extra values are ignored.
    if (value.entries.size() < 2) return invalid_length(value.entries.size(), value.at, expected);
    auto first = read_int<T>(value.entries[0].value);
    if (!first) return failed(first);
    auto second = read_int<T>(value.entries[1].value);
    if (!second) return failed(second);
    return std::array<T, 2>{*first, *second};
}

}  // namespace

Read<std::array<std::int32_t, 2>> read_i32_pair(const TomlValue& value) {
    return read_pair<std::int32_t>(value);
}
Read<std::array<std::uint16_t, 2>> read_u16_pair(const TomlValue& value) {
    return read_pair<std::uint16_t>(value);
}

Read<std::vector<std::array<std::int32_t, 2>>> read_i32_pair_list(const TomlValue& value) {
    return read_list<std::array<std::int32_t, 2>, read_i32_pair>(value);
}

// Each item must itself be an array whose first value is a string and whose second is an integer
// from 0 to 255. A fault in one item discards the whole list.
Read<std::vector<std::pair<std::string, std::uint8_t>>> read_counted_list(const TomlValue& value) {
    if (value.kind != TomlKind::Array) return invalid_type(value, "a sequence");
    std::vector<std::pair<std::string, std::uint8_t>> out;
    out.reserve(value.entries.size());
    for (const TomlEntry& item : value.entries) {
        constexpr std::string_view expected = "a tuple of size 2";
        const TomlValue& pair = item.value;
        if (pair.kind != TomlKind::Array) return invalid_type(pair, expected);
        // The place given is that of the inner pair, so the fault points at the bad item and not
        // at the list.
        if (pair.entries.size() < 2) return invalid_length(pair.entries.size(), pair.at, expected);
        auto name = read_string(pair.entries[0].value);
        if (!name) return failed(name);
        auto count = read_int<std::uint8_t>(pair.entries[1].value);
        if (!count) return failed(count);
        out.emplace_back(std::move(*name), *count);
    }
    return out;
}

Read<std::size_t> read_choice(const TomlValue& value, std::span<const std::string_view> names) {
    // Shared by both written forms, so an unknown name gives the same message whether it was a
    // string or a key. The match is exact, case included.
    auto lookup = [&](const std::string& text, TextPos at) -> Read<std::size_t> {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) return i;
        return fault(fmt::format("unknown variant `{}`, expected {}", text, name_list(names)), at);
    };
    if (value.kind == TomlKind::String) return lookup(value.text, value.at);
    if (value.kind == TomlKind::Table) {
        // Guards the access to the first entry, and also rejects an empty table.
        if (value.entries.size() != 1)
            return fault(fmt::format("wanted exactly 1 element, found {} elements", value.entries.size()),
                         value.at);
        const TomlEntry& only = value.entries[0];
        auto i = lookup(only.key, only.at);
        if (!i) return i;
        // The name is checked before its value, so an unknown key is reported even when its value
        // is wrong too.
        if (only.value.kind != TomlKind::Table || !only.value.entries.empty())
            return fault("expected an empty table", only.value.at);
        return i;
    }
    return fault("wanted string or table", value.at);
}

Err<ContentError> unknown_field(const TomlEntry& entry, const RecordShape& shape) {
    return fault(fmt::format("unknown field `{}`, expected {}", entry.key, name_list(shape.keys)), entry.at);
}

Err<ContentError> missing_field(std::string_view key, TextPos at) {
    return fault(fmt::format("missing field `{}`", key), at);
}

Err<ContentError> record_too_short(std::size_t length, TextPos at, const RecordShape& shape) {
    const std::size_t n = shape.keys.size();
    return invalid_length(length, at,
                          fmt::format("{} with {} element{}", shape.description, n, n == 1 ? "" : "s"));
}

Err<ContentError> record_too_long(std::size_t length, TextPos at, const RecordShape& shape) {
    const std::size_t n = shape.keys.size();
    return invalid_length(length, at, fmt::format("{} element{} in sequence", n, n == 1 ? "" : "s"));
}

// On a fault, `out` may already hold the fields read so far; read_record drops that record and
// returns only the fault.
ReadStatus read_fields(const TomlValue& value, std::span<const UntypedField> fields, const RecordShape& shape,
                       void* out) {
    if (value.kind == TomlKind::Table) {
        // One bit per field, by its position in `fields`: reading the third field sets bit 2,
        // value 4. This is why read_record refuses more than 64 fields.
        std::uint64_t seen = 0;
        for (const TomlEntry& entry : value.entries) {
            // Skipped before the lookup, as this key is not in `fields` and would otherwise be an
            // unknown field.
            if (!shape.skip.empty() && entry.key == shape.skip) continue;
            std::size_t i = 0;
            while (i < fields.size() && fields[i].key != entry.key) ++i;
            if (i == fields.size()) return unknown_field(entry, shape);
            // The shifted one must be 64 bits wide, or positions from 32 on would not fit.
            if (seen & (std::uint64_t{1} << i)) return fault("duplicate field `" + entry.key + "`", entry.at);
            seen |= std::uint64_t{1} << i;
            auto read = fields[i].read(entry.value, out);
            if (!read) return read;
        }
        // Runs only after the whole table was read, so a bad value or an unknown key is reported
        // ahead of a missing one. Of several missing keys, the first declared is named, at the
        // table's place.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].required && !(seen & (std::uint64_t{1} << i)))
                return missing_field(fields[i].key, value.at);
        return {};
    }
    if (value.kind == TomlKind::Array) {
        // The tag of the positional form counts among the elements.
        const std::size_t first = shape.skip.empty() ? 0 : 1;
        const std::size_t length = value.entries.size();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::size_t at = first + i;
            // A short array is accepted as long as the fields it leaves out are optional. With
            // three fields of which only the first is required, a single element is enough.
            if (at < length) {
                auto read = fields[i].read(value.entries[at].value, out);
                if (!read) return read;
            } else if (fields[i].required) {
                return record_too_short(length, value.at, shape);
            }
        }
        // Checked last, so a fault inside an element wins over the surplus. Three fields, no
        // skipped key and four elements give "invalid length 4, expected 3 elements in sequence".
        if (length > first + fields.size()) return record_too_long(length, value.at, shape);
        return {};
    }
    return invalid_type(value, shape.description);
}

}  // namespace kestrova::core
