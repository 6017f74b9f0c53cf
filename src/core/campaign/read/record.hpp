#pragma once
// The strict record layer under every campaign document reader. A record is
// declared once, as a table of its keys in declaration order (each with its
// reader and whether it is required); the layer reads it from a table, whose
// keys it visits in document order, or from the positional form, an array of
// the values in declaration order. The first fault ends the reading of the
// whole document: every reader returns a Read, its value or the fault, and
// hands a fault on unchanged to the reader of the enclosing record.
//
// The fault texts are those of the record readers the content was written
// for, word for word: "unknown field `x`, expected one of `a`, `b`, `c`",
// "invalid type: integer `4`, expected a string" and the like.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/campaign/read/toml_value.hpp"

namespace kestrova::core {

// What a reader gives: the value read, or the first fault with its place.
template <typename T>
using Read = Result<T, ContentError>;
using ReadStatus = Result<void, ContentError>;

// A fault at a place of the document.
Err<ContentError> fault(std::string message, TextPos at);
// The fault of a failed read, handed on: `if (!r) return failed(r);`.
template <typename T>
Err<ContentError> failed(Result<T, ContentError>& read) {
    return Err{std::move(read).error()};
}

// "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string name_list(std::span<const std::string_view> names);
// How a fault names a found value: "integer `5`", "floating point `60.0`",
// "boolean `true`", "string \"x\"", "sequence", "map".
std::string found_value(const TomlValue& value);

Err<ContentError> invalid_type(const TomlValue& value, std::string_view expected);
Err<ContentError> invalid_value(const TomlValue& value, std::string_view expected);
Err<ContentError> invalid_length(std::size_t length, TextPos at, std::string_view expected);

// Scalars, exactly their TOML kind: a float is never an integer.
Read<std::string> read_string(const TomlValue& value);
Read<bool> read_bool(const TomlValue& value);
Read<std::int64_t> read_integer_in(const TomlValue& value, std::int64_t low, std::int64_t high,
                                   std::string_view width);

template <typename T>
constexpr std::string_view width_name() {
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "u8";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "u16";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "u32";
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return "u64";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "i32";
    else
        static_assert(sizeof(T) == 0, "no width name");
}

template <typename T>
Read<T> read_int(const TomlValue& value) {
    constexpr std::int64_t high =
        std::numeric_limits<T>::max() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    auto n = read_integer_in(value, static_cast<std::int64_t>(std::numeric_limits<T>::min()), high,
                             width_name<T>());
    if (!n) return failed(n);
    return static_cast<T>(*n);
}

// A list of texts ("a sequence" of "a string").
Read<std::vector<std::string>> read_string_list(const TomlValue& value);
// [a, b] of two signed 32-bit integers; values after the second are not read.
Read<std::array<std::int32_t, 2>> read_i32_pair(const TomlValue& value);
Read<std::array<std::uint16_t, 2>> read_u16_pair(const TomlValue& value);
Read<std::vector<std::array<std::int32_t, 2>>> read_i32_pair_list(const TomlValue& value);
// [text, count] pairs of drawn items and wave enemies, in order.
Read<std::vector<std::pair<std::string, std::uint8_t>>> read_counted_list(const TomlValue& value);

// A choice among names: a string equal to one of them, or a table whose only
// key is one of them and whose value is an empty table. The position in
// `names` is returned.
Read<std::size_t> read_choice(const TomlValue& value, std::span<const std::string_view> names);

// One declared key of a record R. The reader writes into the record through
// an untyped pointer, so the loop that visits a record's keys is compiled
// once for every record (read_fields) rather than once per record type.
template <typename R>
struct Field {
    std::string_view key;
    bool required = false;
    ReadStatus (*read)(const TomlValue&, void*) = nullptr;
};

template <typename>
struct MemberOf;
template <typename R, typename T>
struct MemberOf<T R::*> {
    using record = R;
};

template <auto Member, auto Reader>
ReadStatus set_member(const TomlValue& value, void* record) {
    auto read = Reader(value);
    if (!read) return failed(read);
    static_cast<typename MemberOf<decltype(Member)>::record*>(record)->*Member = std::move(*read);
    return {};
}

// field<&FloorFile::bombas, read_int<std::uint8_t>>("bombas")
template <auto Member, auto Reader>
constexpr Field<typename MemberOf<decltype(Member)>::record> field(std::string_view key,
                                                                   bool required = false) {
    return {key, required, &set_member<Member, Reader>};
}
template <auto Member, auto Reader>
constexpr Field<typename MemberOf<decltype(Member)>::record> required(std::string_view key) {
    return field<Member, Reader>(key, true);
}

// The key names of a record's fields, in declaration order.
template <typename R, std::size_t N>
constexpr std::array<std::string_view, N> field_keys(const std::array<Field<R>, N>& fields) {
    std::array<std::string_view, N> keys{};
    for (std::size_t i = 0; i < N; ++i) keys[i] = fields[i].key;
    return keys;
}

// How a record is read. `description` names it in faults ("struct FloorFile",
// "struct variant MoveDef::Pausa"); `skip` is a key the table form leaves to
// its caller (a move's `tipo`), which the positional form takes as its first
// element.
struct RecordShape {
    std::string_view description;
    std::span<const std::string_view> keys;
    std::string_view skip;
};

Err<ContentError> unknown_field(const TomlEntry& entry, const RecordShape& shape);
Err<ContentError> missing_field(std::string_view key, TextPos at);
Err<ContentError> record_too_short(std::size_t length, TextPos at, const RecordShape& shape);
Err<ContentError> record_too_long(std::size_t length, TextPos at, const RecordShape& shape);

// Reads the keys of `fields` into `out`, the record they were declared for.
struct UntypedField {
    std::string_view key;
    bool required = false;
    ReadStatus (*read)(const TomlValue&, void*) = nullptr;
};
ReadStatus read_fields(const TomlValue& value, std::span<const UntypedField> fields, const RecordShape& shape,
                       void* out);

// A record declared as a static table of fields:
//   static constexpr std::array kFields{field<...>("a"), ...};
//   static constexpr auto kKeys = field_keys(kFields);
//   read_record<R>(value, kFields, {"struct R", kKeys, {}});
template <typename R, std::size_t N>
Read<R> read_record(const TomlValue& value, const std::array<Field<R>, N>& fields, const RecordShape& shape,
                    R out = {}) {
    static_assert(N <= 64, "a record has at most 64 keys");
    std::array<UntypedField, N> untyped;
    for (std::size_t i = 0; i < N; ++i) untyped[i] = {fields[i].key, fields[i].required, fields[i].read};
    auto read = read_fields(value, untyped, shape, &out);
    if (!read) return failed(read);
    return out;
}

// Each element of an array read as one record ("a sequence").
template <typename T, auto Reader>
Read<std::vector<T>> read_list(const TomlValue& value) {
    if (value.kind != TomlKind::Array) return invalid_type(value, "a sequence");
    std::vector<T> out;
    out.reserve(value.entries.size());
    for (const TomlEntry& item : value.entries) {
        auto read = Reader(item.value);
        if (!read) return failed(read);
        out.push_back(std::move(*read));
    }
    return out;
}

// Parses a document and reads its root table.
template <typename F>
auto read_document(std::string_view text, F&& reader) -> decltype(reader(std::declval<const TomlValue&>())) {
    auto doc = parse_toml(text);
    if (!doc) return failed(doc);
    const TomlValue& root = *doc;
    return reader(root);
}

}  // namespace kestrova::core
