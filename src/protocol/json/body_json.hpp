#pragma once
// The two walkers of a described body (protocol/web_bodies.hpp): one writes
// it compact, members in their listed order; one reads it strictly, as an
// object whose members may stand in any order, unknown ones skipped. A
// member's type says how: an optional is written as null when empty and may
// be absent or null when read, a `LeftOut` is not written when empty, a
// `Within` is refused outside its range, an enumeration is its JSON name.
// Included by the few files that write or read bodies, not by headers.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/game/record_fields.hpp"
#include "protocol/json/json_write.hpp"
#include "protocol/json/member_key.hpp"
#include "protocol/json/members.hpp"
#include "protocol/json/record_read.hpp"

namespace kestrova::protocol::json {

// A description names its members by their keys, or by json::Key where a
// member is defaulted when absent.
constexpr std::string_view key_of(std::string_view key) { return key; }
constexpr std::string_view key_of(const Key& key) { return key.key; }
constexpr bool defaulted(std::string_view) { return false; }
constexpr bool defaulted(const Key& key) { return key.defaulted; }
constexpr bool left_out(std::string_view) { return false; }
constexpr bool left_out(const Key& key) { return key.left_out; }

// ---- writing ----

template <class T>
void write_member(JsonWrite& w, const T& v);

namespace detail {
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_left_out : std::false_type {};
template <class T>
struct is_left_out<LeftOut<T>> : std::true_type {};
template <class T>
struct is_within : std::false_type {};
template <class T, T Lo, T Hi>
struct is_within<Within<T, Lo, Hi>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};
// The table of a described record, read as an object.
template <class R, class Src>
constexpr auto body_fields();
}  // namespace detail

template <class R>
std::string write_body(const R& body);
template <class D, class R>
void write_members(JsonWrite& w, const R& body);

template <class T>
void write_member(JsonWrite& w, const T& v) {
    if constexpr (requires { T::names; T::fields(v); }) {
        w.begin_object();
        write_members<T>(w, v);
        w.end_object();
    } else if constexpr (JsonEnumeration<T>) {
        w.value(JsonEnum<T>::names[static_cast<std::size_t>(v)]);
    } else if constexpr (detail::is_within<T>::value) {
        w.value(v.value);
    } else if constexpr (detail::is_optional<T>::value) {
        if (v) write_member(w, *v);
        else w.null();
    } else if constexpr (detail::is_vector<T>::value) {
        w.begin_array();
        for (const auto& item : v) write_member(w, item);
        w.end_array();
    } else if constexpr (requires { write_json(w, v); }) {
        // A record described elsewhere (protocol/web_json.hpp), or a variant
        // tagged by a member.
        write_json(w, v);
    } else {
        w.value(v);
    }
}

// The members of `body` by the description D: the record's own, or another
// that describes it (a protocol record's binary description, whose names
// are its JSON keys too).
template <class D, class R>
void write_members(JsonWrite& w, const R& body) {
    if constexpr (std::is_same_v<D, R>) static_assert(core::described_in_order<R>());
    std::apply(
        [&](const auto&... member) {
            // Unused by a record without members.
            [[maybe_unused]] std::size_t i = 0;
            [[maybe_unused]] const auto one = [&](const auto& m) {
                const auto& name = D::names[i++];
                using M = std::remove_cvref_t<decltype(m)>;
                if constexpr (detail::is_left_out<M>::value) {
                    if (!m.value) return;
                    w.key(key_of(name));
                    write_member(w, *m.value);
                } else {
                    if constexpr (detail::is_optional<M>::value)
                        if (!m && left_out(name)) return;
                    w.key(key_of(name));
                    write_member(w, m);
                }
            };
            (one(member), ...);
        },
        D::fields(body));
}

template <class D, class R>
std::string write_body_as(const R& body) {
    JsonWrite w;
    w.begin_object();
    write_members<D>(w, body);
    w.end_object();
    return std::move(w).take();
}

template <class R>
std::string write_body(const R& body) {
    return write_body_as<R>(body);
}

// ---- reading ----

template <class Src, class T>
bool read_member(Src& in, T& out) {
    if constexpr (JsonEnumeration<T>) {
        // A body's enumerations are plain strings, not the one-member objects
        // some answers use.
        std::size_t index = 0;
        if (!read_tag(in, JsonEnum<T>::names, index)) return false;
        out = static_cast<T>(index);
        return true;
    } else if constexpr (requires { T::names; T::fields(out); }) {
        static constexpr auto fields = detail::body_fields<T, Src>();
        return read_record(in, T::name, std::span<const Field<Src, T>>(fields), out, false);
    } else if constexpr (detail::is_within<T>::value) {
        if (!read_value(in, out.value)) return false;
        if (out.value >= T::least && out.value <= T::most) return true;
        return in.fail(ReadErrorKind::OutOfRange, range_detail(std::to_string(out.value), T::least, T::most));
    } else if constexpr (detail::is_optional<T>::value || detail::is_left_out<T>::value) {
        auto& slot = [&]() -> auto& {
            if constexpr (detail::is_left_out<T>::value) return out.value;
            else return out;
        }();
        return read_nullable(in, slot, [](Src& s, auto& v) { return read_member(s, v); });
    } else if constexpr (detail::is_vector<T>::value) {
        return read_list(in, out, [](Src& s, auto& v) { return read_member(s, v); });
    } else {
        return read_value(in, out);
    }
}

namespace detail {
template <class R, std::size_t I>
using member_t = std::remove_cvref_t<std::tuple_element_t<I, decltype(R::fields(std::declval<R&>()))>>;

template <class R, std::size_t I, class Src>
bool read_nth(Src& in, R& record) {
    return read_member(in, std::get<I>(R::fields(record)));
}

template <class R, class Src>
constexpr auto body_fields() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Field<Src, R>, sizeof...(I)>{Field<Src, R>{
            key_of(R::names[I]),
            defaulted(R::names[I])                                                   ? Need::Defaulted
            : is_optional<member_t<R, I>>::value || is_left_out<member_t<R, I>>::value ? Need::Optional
                                                                                      : Need::Required,
            &read_nth<R, I, Src>}...};
    }(std::make_index_sequence<core::kFieldCount<R>>{});
}
}  // namespace detail

// A whole body as R: one object and only white space after it. On a
// refusal, `in.error()` says why.
template <class R>
bool read_body(JsonRead& in, R& out) {
    static_assert(core::described_in_order<R>());
    static constexpr auto fields = detail::body_fields<R, JsonRead>();
    return read_record(in, R::name, std::span<const Field<JsonRead, R>>(fields), out, false) && in.finish();
}

}  // namespace kestrova::protocol::json
