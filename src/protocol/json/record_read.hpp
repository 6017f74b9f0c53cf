#pragma once
// The record layer of the strict reader: a record read by its table.
//
// A record is read by its table: its members' keys in declaration order,
// each with its kind (required, optional, defaulted) and its value reader.
// One table serves the object form (any order, unknown keys skipped, a
// listed key twice refused, the first required member not seen named), the
// array form (values in declaration order; an early end leaves only
// defaulted members to their defaults) and the members of a record tagged
// by a member. Every reader is written once over a source, the pull reader
// of the body (JsonRead) or a buffered value (TreeRead), so both readings
// accept the same documents. Defaults are the records' own member
// initialisers: a record starts as `R{}` and is handed out only when whole.

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/result.hpp"
#include "protocol/json/json_enum.hpp"
#include "protocol/json/member_key.hpp"
#include "protocol/json/json_read.hpp"
#include "protocol/json/tree_read.hpp"

namespace kestrova::protocol::json {

// ---- what a table says of a member ----

template <class Src, class R>
struct Field {
    std::string_view key;
    Need need;
    bool (*read)(Src&, R&);
};

// ---- error helpers (record_read.cpp) ----

// "null", "a string", "an integer", "a number with a fraction or an exponent" ...
std::string_view kind_name(Kind kind);
// The first 32 characters of a text met in the body, quoted, with the bytes
// that could break a log line escaped.
std::string quote_cut(std::string_view text);
// `"x", expected one of "a", "b" or "c"`
std::string unlisted_detail(std::string_view met, std::span<const std::string_view> names);

template <class Src>
bool wrong_type(Src& in, Kind met, std::string_view expected) {
    std::string detail = "found ";
    detail += kind_name(met);
    detail += ", expected ";
    detail += expected;
    return in.fail(ReadErrorKind::WrongType, std::move(detail));
}

// Names the member whose value failed, unless a deeper member is named already.
template <class Src>
bool failed_in(Src& in, std::string_view key, std::string_view record) {
    ReadError& e = in.error();
    if (e.key.empty() && e.record.empty()) {
        e.key = key;
        e.record = record;
    }
    return false;
}

template <class Src>
bool fail_member(Src& in, ReadErrorKind kind, std::string_view key, std::string_view record, At at) {
    in.fail(kind, {}, at);
    in.error().key = key;
    in.error().record = record;
    return false;
}

template <class Src>
bool adopt(Src& in, const ReadError& error) {
    in.fail(error.kind, {}, At::Here);
    in.error() = error;
    return false;
}

// ---- value readers ----

template <class Src>
bool read_value(Src& in, bool& out) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != Kind::Bool) return wrong_type(in, kind, "a boolean");
    return in.boolean(out);
}

template <class Src>
bool read_value(Src& in, std::string& out) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != Kind::String) return wrong_type(in, kind, "a string");
    return in.string(out);
}

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <JsonInteger T>
constexpr std::string_view integer_name() {
    if constexpr (std::same_as<T, std::uint8_t>) return "an unsigned 8-bit integer";
    else if constexpr (std::same_as<T, std::uint16_t>) return "an unsigned 16-bit integer";
    else if constexpr (std::same_as<T, std::uint32_t>) return "an unsigned 32-bit integer";
    else if constexpr (std::same_as<T, std::uint64_t>) return "an unsigned 64-bit integer";
    else if constexpr (std::same_as<T, std::int32_t>) return "a signed 32-bit integer";
    else if constexpr (std::same_as<T, std::int64_t>) return "a signed 64-bit integer";
    else static_assert(sizeof(T) == 0, "a width the web service does not use");
}

std::string range_detail(std::string_view met, long long min, unsigned long long max);

template <class Src, JsonInteger T>
bool read_value(Src& in, T& out) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != Kind::Number) return wrong_type(in, kind, integer_name<T>());
    Number n;
    if (!in.number(n)) return false;
    if (!n.integer) {
        return in.fail(ReadErrorKind::WrongType,
                       "found a number with a fraction or an exponent, expected " + std::string(integer_name<T>()));
    }
    using Limits = std::numeric_limits<T>;
    const auto max = static_cast<std::uint64_t>(Limits::max());
    // The magnitude of the least value: for a signed width one past its maximum.
    const std::uint64_t least = std::is_signed_v<T> ? max + 1 : 0;
    const bool fits = !n.overflow && (n.negative ? n.magnitude <= least : n.magnitude <= max);
    if (!fits) {
        return in.fail(ReadErrorKind::OutOfRange,
                       range_detail(n.text, static_cast<long long>(Limits::min()), Limits::max()));
    }
    if (n.negative) {
        // Two's complement of the magnitude, which fits the width by the check above.
        out = static_cast<T>(static_cast<std::int64_t>(~n.magnitude + 1));
    } else {
        out = static_cast<T>(n.magnitude);
    }
    return true;
}

template <class Src, class T>
bool read_value(Src& in, std::optional<T>& out);
template <class Src, class T>
bool read_value(Src& in, std::vector<T>& out);
template <class Src, JsonEnumeration E>
bool read_value(Src& in, E& out);

// Null as none, anything else by `read` (for the walkers whose values are
// read by readers of their own).
template <class Src, class T, class Read>
bool read_nullable(Src& in, std::optional<T>& out, Read read) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind == Kind::Null) {
        out.reset();
        return in.null();
    }
    T value{};
    if (!read(in, value)) return false;
    out = std::move(value);
    return true;
}

// A list, each item by `read`.
template <class Src, class T, class Read>
bool read_list(Src& in, std::vector<T>& out, Read read) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != Kind::Array) return wrong_type(in, kind, "a list (an array)");
    if (!in.begin_array()) return false;
    out.clear();
    for (;;) {
        const Step step = in.next_item();
        if (step == Step::End) return true;
        if (step == Step::Failed) return false;
        if (!read(in, out.emplace_back())) return false;
    }
}

template <class Src, class T>
bool read_value(Src& in, std::optional<T>& out) {
    return read_nullable(in, out, [](Src& s, T& v) { return read_value(s, v); });
}

template <class Src, class T>
bool read_value(Src& in, std::vector<T>& out) {
    return read_list(in, out, [](Src& s, T& v) { return read_value(s, v); });
}

// A variant's name as a string, or as an object of that one key whose value
// is null (or, where `empty_object` allows, an empty object). Returns the
// index in `names`.
template <class Src>
bool read_variant_name(Src& in, std::string_view type, std::span<const std::string_view> names,
                       std::size_t& index, bool empty_object = false) {
    const auto find = [&](std::string_view met) {
        for (index = 0; index < names.size(); ++index) {
            if (names[index] == met) return true;
        }
        return false;
    };
    const auto expected = [&] { return std::string(type) + " (a string or an object of one member)"; };
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind == Kind::String) {
        std::string met;
        if (!in.string(met)) return false;
        if (!find(met)) return in.fail(ReadErrorKind::UnlistedValue, unlisted_detail(met, names));
        return true;
    }
    if (kind != Kind::Object) return wrong_type(in, kind, expected());
    if (!in.begin_object()) return false;
    std::string_view key;
    Step step = in.next_key(key);
    if (step == Step::Failed) return false;
    if (step == Step::End) return in.fail(ReadErrorKind::WrongType, "found an empty object, expected " + expected());
    if (!find(key)) return in.fail(ReadErrorKind::UnlistedValue, unlisted_detail(key, names), At::Key);
    if (!in.peek(kind)) return false;
    if (kind == Kind::Null) {
        if (!in.null()) return false;
    } else if (kind == Kind::Object && empty_object) {
        if (!in.begin_object()) return false;
        step = in.next_key(key);
        if (step == Step::Failed) return false;
        if (step == Step::Item)
            return in.fail(ReadErrorKind::WrongType, "found an object with members, expected null or {}", At::Key);
    } else {
        return wrong_type(in, kind, empty_object ? "null or {}" : "null");
    }
    step = in.next_key(key);
    if (step == Step::Failed) return false;
    if (step == Step::Item)
        return in.fail(ReadErrorKind::WrongType, "found an object of more than one member, expected " + expected(),
                       At::Key);
    return true;
}

template <class Src, JsonEnumeration E>
bool read_value(Src& in, E& out) {
    std::size_t index = 0;
    if (!read_variant_name(in, JsonEnum<E>::type, JsonEnum<E>::names, index)) return false;
    out = static_cast<E>(index);
    return true;
}

// A tag is a plain string: the one-member object form of the enumerations
// does not stand for it.
template <class Src>
bool read_tag(Src& in, std::span<const std::string_view> names, std::size_t& index) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind != Kind::String) return wrong_type(in, kind, "a string");
    std::string met;
    if (!in.string(met)) return false;
    for (index = 0; index < names.size(); ++index) {
        if (names[index] == met) return true;
    }
    return in.fail(ReadErrorKind::UnlistedValue, unlisted_detail(met, names));
}

// ---- records ----

template <class>
struct member_of;
template <class C, class M>
struct member_of<M C::*> {
    using owner = C;
};
template <auto P>
using owner_t = typename member_of<decltype(P)>::owner;

// The reader of a table's member: the member's value by its type's reader,
// or by `Read`.
template <auto P, class Src>
bool into(Src& in, owner_t<P>& record) {
    return read_value(in, record.*P);
}
template <auto P, auto Read, class Src>
bool into_with(Src& in, owner_t<P>& record) {
    return Read(in, record.*P);
}

inline std::uint64_t bit(std::size_t i) { return std::uint64_t{1} << i; }

// Keys are short and differ mostly in length or first byte; a plain loop
// beats a library compare here.
inline bool same_key(std::string_view listed, std::string_view met) {
    if (listed.size() != met.size()) return false;
    for (std::size_t i = 0; i < met.size(); ++i) {
        if (listed[i] != met[i]) return false;
    }
    return true;
}

// A table as the functions below take it (the source and the record are
// told by their other arguments).
template <class Src, class R>
using Fields = std::type_identity_t<std::span<const Field<Src, R>>>;

// The object form, the object already opened. With `aside`, members of
// other keys are not skipped but held there in body order (for a record
// that embeds another's members beside its own).
template <class Src, class R>
bool read_members(Src& in, std::string_view record, Fields<Src, R> fields, R& out,
                  std::vector<Member>* aside = nullptr) {
    std::uint64_t seen = 0;
    for (;;) {
        std::string_view key;
        const Step step = in.next_key(key);
        if (step == Step::Failed) return false;
        if (step == Step::End) break;
        std::size_t i = 0;
        while (i < fields.size() && !same_key(fields[i].key, key)) ++i;
        if (i == fields.size()) {
            if (aside == nullptr) {
                if (!in.skip()) return false;
                continue;
            }
            Member& m = aside->emplace_back();
            m.key = key;
            m.at = in.position(At::Key);
            if (!buffer_value(in, m.value)) return false;
            continue;
        }
        if (seen & bit(i)) return fail_member(in, ReadErrorKind::RepeatedMember, fields[i].key, record, At::Key);
        seen |= bit(i);
        if (!fields[i].read(in, out)) return failed_in(in, fields[i].key, record);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!(seen & bit(i)) && fields[i].need == Need::Required)
            return fail_member(in, ReadErrorKind::MissingMember, fields[i].key, record, At::Close);
    }
    return true;
}

// The array form, the array already opened (and a tag before the values
// already taken).
template <class Src, class R>
bool read_items(Src& in, std::string_view record, Fields<Src, R> fields, R& out) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Step step = in.next_item();
        if (step == Step::Failed) return false;
        if (step == Step::End) {
            for (std::size_t k = i; k < fields.size(); ++k) {
                if (fields[k].need == Need::Required || fields[k].need == Need::Optional) {
                    in.fail(ReadErrorKind::ArrayLength, {}, At::Close);
                    in.error().record = record;
                    in.error().count = static_cast<std::uint32_t>(i);
                    in.error().wanted = static_cast<std::uint32_t>(fields.size());
                    return false;
                }
            }
            return true;
        }
        if (!fields[i].read(in, out)) return failed_in(in, fields[i].key, record);
    }
    const Step step = in.next_item();
    if (step == Step::Failed) return false;
    if (step == Step::Item) {
        in.fail(ReadErrorKind::TrailingText,
                std::string(record) + " takes " + std::to_string(fields.size()) +
                    (fields.size() == 1 ? " value" : " values") + ", the array holds more",
                At::Here);
        in.error().record = record;
        return false;
    }
    return true;
}

template <class Src, class R>
bool read_record(Src& in, std::string_view record, Fields<Src, R> fields, R& out,
                 bool array_form = true) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind == Kind::Object) return in.begin_object() && read_members(in, record, fields, out);
    if (kind == Kind::Array && array_form) return in.begin_array() && read_items(in, record, fields, out);
    return wrong_type(in, kind, std::string(record) + (array_form ? " (an object or an array)" : " (an object)"));
}

// One variant of a tagged record, from the held members (the source
// positioned at their object) or from the rest of the open array.
template <class Alt, class Src, class V>
bool read_variant_members(Src& in, std::string_view record, Fields<Src, Alt> fields, V& out) {
    Alt value{};
    if (!in.begin_object() || !read_members(in, record, fields, value)) return false;
    out = std::move(value);
    return true;
}
template <class Alt, class Src, class V>
bool read_variant_items(Src& in, std::string_view record, Fields<Src, Alt> fields, V& out) {
    Alt value{};
    if (!read_items(in, record, fields, value)) return false;
    out = std::move(value);
    return true;
}

// A record tagged by its member `tag`. Object form: the tag may stand
// anywhere, so every other member is held (buffered, its nesting counted)
// until the end, and the variant named by the tag is then read from the
// held members by `from_held`. Array form: the tag first, and the variant's
// values after it, read by `from_rest` from the open array.
template <class Src, class V>
bool read_tagged(Src& in, std::string_view record, std::string_view tag, std::span<const std::string_view> tags,
                 bool (*from_held)(TreeRead&, std::size_t, V&), bool (*from_rest)(Src&, std::size_t, V&), V& out) {
    Kind kind;
    if (!in.peek(kind)) return false;
    if (kind == Kind::Array) {
        if (!in.begin_array()) return false;
        const Step step = in.next_item();
        if (step == Step::Failed) return false;
        if (step == Step::End) {
            in.fail(ReadErrorKind::ArrayLength, {}, At::Close);
            in.error().record = record;
            in.error().wanted = 1;
            return false;
        }
        std::size_t variant = 0;
        if (!read_tag(in, tags, variant)) return failed_in(in, tag, record);
        return from_rest(in, variant, out);
    }
    if (kind != Kind::Object) return wrong_type(in, kind, std::string(record) + " (an object or an array)");
    if (!in.begin_object()) return false;
    std::vector<Member> held;
    std::optional<std::size_t> variant;
    for (;;) {
        std::string_view key;
        const Step step = in.next_key(key);
        if (step == Step::Failed) return false;
        if (step == Step::End) break;
        if (key == tag) {
            if (variant) return fail_member(in, ReadErrorKind::RepeatedMember, tag, record, At::Key);
            std::size_t index = 0;
            if (!read_tag(in, tags, index)) return failed_in(in, tag, record);
            variant = index;
            continue;
        }
        Member& m = held.emplace_back();
        m.key = key;
        m.at = in.position(At::Key);
        if (!buffer_value(in, m.value)) return false;
    }
    if (!variant) return fail_member(in, ReadErrorKind::MissingMember, tag, record, At::Close);
    TreeRead members(held, in.position(At::Close));
    if (!from_held(members, *variant, out)) return adopt(in, members.error());
    return true;
}

// A whole text of one object tagged by its member `tag`, a string that may
// stand anywhere: the tag, and every other member held in text order. Only
// white space may follow the object. False, with `why`, otherwise.
bool split_tagged(std::string_view text, std::string_view tag_key, std::string& tag, std::vector<Member>& members,
                  std::string& why);

// One value at the reader's position, for the readers named by value.
template <class T, class Src>
Result<T, ReadError> read_at(Src& in) {
    T out{};
    if (read_value(in, out)) return out;
    return Err(in.error());
}

}  // namespace kestrova::protocol::json
