#pragma once
// The one writer and the one strict reader of a described record (`name`,
// `names`, `fields()`): the web service's bodies (protocol/web_bodies.hpp)
// and answers (protocol/web_json.hpp), and the pad relay's messages
// (protocol/pad_messages.hpp).
//
// A record describes itself, or is described apart from it (an answer by
// `Wire<T>`, which web_json.hpp names as its description). Written
// compact, as one object, or as an array of its values where its
// description says `as_array`. The service's records keep their members in
// listed order; the relay's messages sort them by key, the tag among them,
// so two equal messages give equal texts. A member whose key is
// `flattened_in()` is a record whose members stand among its owner's. Read
// strictly as an object whose members may stand in any order: a listed
// member given twice, of another kind or outside its range is refused, an
// unknown one skipped. The answers' tables read their members as the
// program always has (an enumeration also as a one-member object, a record
// also as an array); web_json.hpp reads the answers' own forms.
//
// How a member is written and read is said here alone, by its type and its
// key (json::Key): an optional is written as null when empty, or not at all
// where its key is `unsent_when_empty()`, and may be absent or null when
// read; a key `or_default()` may be absent; a whole number is refused
// outside its key's range; an enumeration is its JSON name, a plain string.
//
// Included by the few files that write or read (and the two headers only
// they include, web_json.hpp and the service's body_read.hpp), never by a
// widely included header.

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

// The description of T: its own, or one kept apart from it.
template <class T>
struct DescriptionOf {};
template <class T>
    requires requires { T::names; }
struct DescriptionOf<T> {
    using type = T;
};
template <class T>
using description_t = typename DescriptionOf<T>::type;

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

template <class T>
concept HasDescription = requires { typename description_t<T>; };

template <class D>
constexpr bool as_array() {
    if constexpr (requires { D::as_array; }) return D::as_array;
    else return false;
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

// The places of the members a record's table reads under their own keys:
// all but the one flattened in, whose members the owner's reader takes.
template <class D>
constexpr auto own_members() {
    constexpr std::size_t n = D::names.size();
    constexpr std::size_t flat = [] {
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) count += as_key(D::names[i]).flattened ? 1 : 0;
        return count;
    }();
    // Two flattened records could not tell whose a member is.
    static_assert(flat <= 1, "at most one member is flattened in");
    std::array<std::size_t, n - flat> out{};
    for (std::size_t i = 0, k = 0; i < n; ++i)
        if (!as_key(D::names[i]).flattened) out[k++] = i;
    return out;
}
template <class D>
inline constexpr auto kOwnMembers = own_members<D>();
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
            using M = std::remove_cvref_t<decltype(m)>;
            if constexpr (key.flattened) {
                static_assert(detail::HasDescription<M>, "what is flattened in is a described record");
                write_members<description_t<M>, O>(w, m);
                return;
            }
            if constexpr (detail::is_optional<M>::value)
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
    if constexpr (detail::HasDescription<T>) {
        using D = description_t<T>;
        if constexpr (detail::as_array<D>()) {
            w.begin_array();
            std::apply([&](const auto&... member) { (write_member<O>(w, member), ...); }, D::fields(v));
            w.end_array();
        } else {
            w.begin_object();
            write_members<D, O>(w, v);
            w.end_object();
        }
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
        // A form of its own (protocol/web_json.hpp): a variant tagged by a
        // member, a mission's goal.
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

// How a table reads its members: strictly by their types and keys (the
// bodies and messages), or as the program has always read the service's
// answers.
enum class Reading : std::uint8_t { Strict, Answer };

namespace detail {
template <class D, class R, class Src, Reading How = Reading::Strict>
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
template <class D, class R, std::size_t I, class Src, Reading How>
bool read_nth(Src& in, R& record) {
    if constexpr (How == Reading::Answer) return read_value(in, std::get<I>(D::fields(record)));
    else return read_member(in, std::get<I>(D::fields(record)), as_key(D::names[I]));
}

// The reader's table of R by its description D, the members under their
// own keys.
template <class D, class R, class Src, Reading How>
constexpr auto fields_of() {
    static_assert(checked<D, R>());
    using Members = decltype(D::fields(std::declval<R&>()));
    return []<std::size_t... J>(std::index_sequence<J...>) {
        return std::array<Field<Src, R>, sizeof...(J)>{Field<Src, R>{
            key_of(D::names[kOwnMembers<D>[J]]),
            defaulted(D::names[kOwnMembers<D>[J]]) ? Need::Defaulted
            : is_optional<std::remove_cvref_t<std::tuple_element_t<kOwnMembers<D>[J], Members>>>::value
                ? Need::Optional
                : Need::Required,
            &read_nth<D, R, kOwnMembers<D>[J], Src, How>}...};
    }(std::make_index_sequence<kOwnMembers<D>.size()>{});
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
