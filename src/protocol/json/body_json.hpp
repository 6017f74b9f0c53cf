#pragma once
// The one writer and the one strict reader of a described record (`name`,
// `names`, `fields()`): the web service's bodies (protocol/web_bodies.hpp)
// and answers (protocol/web_json.hpp), and the pad relay's messages
// (protocol/pad_messages.hpp).
//
// Written compact, as one object. The service's records keep their members
// in listed order; the relay's messages sort them by key, the tag among
// them, so two equal messages give equal texts. Read strictly as an object
// whose members may stand in any order: a listed member given twice, of
// another kind or outside its range is refused, an unknown one skipped.
//
// How a member is written and read is said here alone, by its type and its
// key (json::Key): an optional is written as null when empty, or not at all
// where its key is `unsent_when_empty()`, and may be absent or null when
// read; a key `or_default()` may be absent; a whole number is refused
// outside its key's range; an enumeration is its JSON name, a plain string.
//
// Included by the few files that write or read, not by headers.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/game/record_fields.hpp"
#include "protocol/json/json_write.hpp"
#include "protocol/json/member_key.hpp"
#include "protocol/json/record_read.hpp"
#include "protocol/json/tree_read.hpp"

namespace kestrova::protocol::json {

// The order a family writes its members in.
enum class Order : std::uint8_t { Listed, ByKey };

// A member written beside a record's own that says which record it is.
struct Tag {
    std::string_view key;
    std::string_view value;
};

constexpr std::string_view key_of(std::string_view key) { return key; }
constexpr std::string_view key_of(const Key& key) { return key.key; }
constexpr bool defaulted(std::string_view) { return false; }
constexpr bool defaulted(const Key& key) { return key.defaulted; }
constexpr bool left_out(std::string_view) { return false; }
constexpr bool left_out(const Key& key) { return key.left_out; }

namespace detail {
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

template <class T>
concept Described = requires(T& v) {
    T::name;
    T::names;
    T::fields(v);
};

// The description D of R is checked against R's members; a record that
// embeds another's members checks that one's, and a description apart from
// its record (a protocol record's binary one) is checked where it stands.
template <class D, class R>
constexpr bool checked() {
    if constexpr (requires { typename D::embeds; }) return core::described_in_order<typename D::embeds>();
    else if constexpr (std::is_same_v<D, R>) return core::described_in_order<R>();
    else return true;
}

template <class D, Order O>
constexpr auto written_order() {
    std::array<std::size_t, D::names.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if constexpr (O == Order::ByKey)
        std::sort(order.begin(), order.end(),
                  [](std::size_t a, std::size_t b) { return key_of(D::names[a]) < key_of(D::names[b]); });
    return order;
}
}  // namespace detail

// ---- writing ----

template <Order O = Order::Listed, class T>
void write_member(JsonWrite& w, const T& v);

// The members of `record` by the description D: the record's own, or
// another that describes it (a protocol record's binary description, whose
// names are its JSON keys too). A tag stands first in listed order, and in
// its place by key otherwise.
template <class D, Order O = Order::Listed, class R>
void write_members(JsonWrite& w, const R& record, const Tag* tag = nullptr) {
    static_assert(detail::checked<D, R>());
    static constexpr auto order = detail::written_order<D, O>();
    [[maybe_unused]] const auto members = D::fields(record);
    bool tag_due = tag != nullptr;
    const auto write_tag = [&] {
        w.key(tag->key);
        w.value(tag->value);
        tag_due = false;
    };
    if (O == Order::Listed && tag_due) write_tag();
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        [[maybe_unused]] const auto one = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
            constexpr Key key = as_key(D::names[I]);
            if (tag_due && tag->key < key.key) write_tag();
            const auto& m = std::get<I>(members);
            if constexpr (detail::is_optional<std::remove_cvref_t<decltype(m)>>::value)
                if (!m && key.left_out) return;
            w.key(key.key);
            write_member<O>(w, m);
        };
        (one(std::integral_constant<std::size_t, order[K]>{}), ...);
    }(std::make_index_sequence<order.size()>{});
    if (tag_due) write_tag();
}

template <Order O, class T>
void write_member(JsonWrite& w, const T& v) {
    if constexpr (detail::Described<T>) {
        w.begin_object();
        write_members<T, O>(w, v);
        w.end_object();
    } else if constexpr (JsonEnumeration<T>) {
        w.value(JsonEnum<T>::names[static_cast<std::size_t>(v)]);
    } else if constexpr (detail::is_optional<T>::value) {
        if (v) write_member<O>(w, *v);
        else w.null();
    } else if constexpr (detail::is_vector<T>::value) {
        w.begin_array();
        for (const auto& item : v) write_member<O>(w, item);
        w.end_array();
    } else if constexpr (requires { write_json(w, v); }) {
        // A record described elsewhere (protocol/web_json.hpp), or a variant
        // tagged by a member.
        write_json(w, v);
    } else {
        w.value(v);
    }
}

template <class D, class R>
std::string write_body_as(const R& body) {
    JsonWrite w;
    w.begin_object();
    write_members<D>(w, body);
    w.end_object();
    return std::move(w).take();
}

// A body of the web service, members in their listed order.
template <class R>
std::string write_body(const R& body) {
    return write_body_as<R>(body);
}

// A message's member that names it.
inline constexpr std::string_view kMessageTag = "t";

// A message of the pad relay: members by key, its tag among them.
template <class R>
std::string write_message(const R& message) {
    const Tag tag{kMessageTag, R::name};
    JsonWrite w;
    w.begin_object();
    write_members<R, Order::ByKey>(w, message, &tag);
    w.end_object();
    return std::move(w).take();
}

// ---- reading ----

template <JsonInteger T>
constexpr bool inside(T v, const Key& key) {
    if constexpr (std::is_signed_v<T>) {
        if (v < key.least) return false;
        return v < 0 || static_cast<std::uint64_t>(v) <= key.most;
    } else {
        if (key.least > 0 && v < static_cast<std::uint64_t>(key.least)) return false;
        return v <= key.most;
    }
}

namespace detail {
template <class D, class R, class Src>
constexpr auto fields_of();
}  // namespace detail

// One member's value by its type, a whole number inside its key's range.
template <class Src, class T>
bool read_member(Src& in, T& out, const Key& key = Key("")) {
    if constexpr (JsonEnumeration<T>) {
        // The one-member object form some answers give an enumeration does
        // not stand for a member here.
        std::size_t index = 0;
        if (!read_tag(in, JsonEnum<T>::names, index)) return false;
        out = static_cast<T>(index);
        return true;
    } else if constexpr (detail::Described<T>) {
        static constexpr auto fields = detail::fields_of<T, T, Src>();
        return read_record(in, T::name, std::span<const Field<Src, T>>(fields), out, false);
    } else if constexpr (detail::is_optional<T>::value) {
        return read_nullable(in, out, [&key](Src& s, auto& v) { return read_member(s, v, key); });
    } else if constexpr (detail::is_vector<T>::value) {
        return read_list(in, out, [&key](Src& s, auto& v) { return read_member(s, v, key); });
    } else if constexpr (JsonInteger<T>) {
        if (!read_value(in, out)) return false;
        if (inside(out, key)) return true;
        return in.fail(ReadErrorKind::OutOfRange, range_detail(std::to_string(out), key.least, key.most));
    } else {
        return read_value(in, out);
    }
}

namespace detail {
template <class D, class R, std::size_t I, class Src>
bool read_nth(Src& in, R& record) {
    return read_member(in, std::get<I>(D::fields(record)), as_key(D::names[I]));
}

// The reader's table of R by its description D.
template <class D, class R, class Src>
constexpr auto fields_of() {
    static_assert(checked<D, R>());
    using Members = decltype(D::fields(std::declval<R&>()));
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Field<Src, R>, sizeof...(I)>{Field<Src, R>{
            key_of(D::names[I]),
            defaulted(D::names[I])                                                     ? Need::Defaulted
            : is_optional<std::remove_cvref_t<std::tuple_element_t<I, Members>>>::value ? Need::Optional
                                                                                       : Need::Required,
            &read_nth<D, R, I, Src>}...};
    }(std::make_index_sequence<D::names.size()>{});
}
}  // namespace detail

// A whole body as R: one object and only white space after it. On a
// refusal, `in.error()` says why.
template <class R>
bool read_body(JsonRead& in, R& out) {
    static constexpr auto fields = detail::fields_of<R, R, JsonRead>();
    return read_record(in, R::name, std::span<const Field<JsonRead, R>>(fields), out, false) && in.finish();
}

// A message of the family V (a variant of messages): one object whose tag
// names the alternative, its members read beside the tag. Refused with
// why: not one object, no tag or a tag no alternative has, or a member
// refused. The wording is for tests and logs, and never quotes the text.
template <class V>
Result<V, std::string> read_message(std::string_view text) {
    std::string tag, why;
    std::vector<Member> members;
    if (!split_tagged(text, kMessageTag, tag, members, why)) return Err(std::move(why));
    TreeRead in(members, Position{});
    std::optional<V> out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        const auto one = [&]<class Alt>(std::type_identity<Alt>) {
            if (out || in.failed() || Alt::name != tag) return;
            static constexpr auto fields = detail::fields_of<Alt, Alt, TreeRead>();
            Alt value{};
            if (in.begin_object() && read_members(in, Alt::name, std::span<const Field<TreeRead, Alt>>(fields), value))
                out = std::move(value);
        };
        (one(std::type_identity<std::variant_alternative_t<I, V>>{}), ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
    if (out) return std::move(*out);
    return Err(in.failed() ? describe(in.error()) : std::string("unknown tag"));
}

}  // namespace kestrova::protocol::json
