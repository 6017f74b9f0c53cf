#pragma once
// The walkers of described messages (a record whose `names` are json::Key,
// whose `name` is its tag): one writes a message as one compact object,
// every object's members in ascending byte order of their keys and the tag
// "t" among them, so two equal messages give equal texts; one reads the
// members held beside the tag strictly (a listed member given twice, a
// wrong type, an integer past its bound: refused; unknown members skipped).
// Included by the files that read and write messages, not by headers.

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

namespace kestrova::protocol::json::message {

template <class R>
concept Described = requires { R::names; R::name; };

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

// A record that embeds another's members checks that one's description.
template <class R>
constexpr bool described() {
    if constexpr (requires { typename R::embeds; }) return core::described_in_order<typename R::embeds>();
    else return core::described_in_order<R>();
}

// The written order of a record's members: by key, the tag's place (when
// the record is tagged) marked by N.
template <class R, bool Tagged>
constexpr auto written_order() {
    constexpr std::size_t n = R::names.size();
    std::array<std::size_t, n + (Tagged ? 1 : 0)> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto key = [](std::size_t i) { return i == n ? std::string_view("t") : R::names[i].key; };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

// ---- writing ----

template <class T>
void write_value(JsonWrite& w, const T& v);

template <class R, bool Tagged>
void write_members(JsonWrite& w, const R& record) {
    static_assert(described<R>());
    static constexpr auto order = written_order<R, Tagged>();
    const auto members = R::fields(record);
    for (const std::size_t i : order) {
        if (i == R::names.size()) {
            w.key("t");
            w.value(R::name);
            continue;
        }
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((I == i ? [&] {
                 const auto& m = std::get<I>(members);
                 if constexpr (is_optional<std::remove_cvref_t<decltype(m)>>::value)
                     if (!m && R::names[I].left_out) return;
                 w.key(R::names[I].key);
                 write_value(w, m);
             }()
                     : void()),
             ...);
        }(std::make_index_sequence<R::names.size()>{});
    }
}

template <class T>
void write_value(JsonWrite& w, const T& v) {
    if constexpr (JsonEnumeration<T>) {
        w.value(JsonEnum<T>::names[static_cast<std::size_t>(v)]);
    } else if constexpr (Described<T>) {
        w.begin_object();
        write_members<T, false>(w, v);
        w.end_object();
    } else if constexpr (is_optional<T>::value) {
        if (v) write_value(w, *v);
        else w.null();
    } else if constexpr (is_vector<T>::value) {
        w.begin_array();
        for (const auto& item : v) write_value(w, item);
        w.end_array();
    } else {
        w.value(v);
    }
}

// The message as one object, its tag among its members.
template <class R>
std::string write(const R& message) {
    JsonWrite w;
    w.begin_object();
    write_members<R, true>(w, message);
    w.end_object();
    return std::move(w).take();
}

// ---- reading ----

template <class Src, class T>
bool read_value_at_most(Src& in, T& out, std::uint64_t most);

template <class R, class Src>
constexpr auto table();

template <class Src, class T>
bool read_value_at_most(Src& in, T& out, std::uint64_t most) {
    if constexpr (JsonEnumeration<T>) {
        std::size_t index = 0;
        if (!read_tag(in, JsonEnum<T>::names, index)) return false;
        out = static_cast<T>(index);
        return true;
    } else if constexpr (Described<T>) {
        static constexpr auto fields = table<T, Src>();
        return read_record(in, T::name, std::span<const Field<Src, T>>(fields), out, false);
    } else if constexpr (is_optional<T>::value || is_vector<T>::value) {
        const auto item = [most](Src& s, auto& v) { return read_value_at_most(s, v, most); };
        if constexpr (is_optional<T>::value) return read_nullable(in, out, item);
        else return read_list(in, out, item);
    } else if constexpr (JsonInteger<T>) {
        if (!read_value(in, out)) return false;
        if (static_cast<std::uint64_t>(out) <= most) return true;
        return in.fail(ReadErrorKind::OutOfRange, range_detail(std::to_string(out), 0, most));
    } else {
        return read_value(in, out);
    }
}

template <class R, std::size_t I, class Src>
bool read_nth(Src& in, R& record) {
    return read_value_at_most(in, std::get<I>(R::fields(record)), R::names[I].most);
}

template <class R, class Src>
constexpr auto table() {
    static_assert(described<R>());
    return []<std::size_t... I>(std::index_sequence<I...>) {
        using Members = decltype(R::fields(std::declval<R&>()));
        return std::array<Field<Src, R>, sizeof...(I)>{Field<Src, R>{
            R::names[I].key,
            R::names[I].defaulted ? Need::Defaulted
            : is_optional<std::remove_cvref_t<std::tuple_element_t<I, Members>>>::value ? Need::Optional
                                                                                       : Need::Required,
            &read_nth<R, I, Src>}...};
    }(std::make_index_sequence<R::names.size()>{});
}

// The message of `tag` among the variant's alternatives, read from the
// members held beside the tag; none when no alternative has that tag (and
// `in` has not failed) or when its members are refused (and it has).
template <class V>
std::optional<V> read_tagged(TreeRead& in, std::string_view tag) {
    std::optional<V> out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        const auto one = [&]<class Alt>(std::type_identity<Alt>) {
            if (out || in.failed() || Alt::name != tag) return;
            static constexpr auto fields = table<Alt, TreeRead>();
            Alt value{};
            if (in.begin_object() && read_members(in, Alt::name, std::span<const Field<TreeRead, Alt>>(fields), value))
                out = std::move(value);
        };
        (one(std::type_identity<std::variant_alternative_t<I, V>>{}), ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
    return out;
}

}  // namespace kestrova::protocol::json::message
