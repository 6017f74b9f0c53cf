#pragma once
// A record that describes itself once, beside its fields: its `name`, its
// field `names` and `fields(v)`, a tie of its fields in declaration order.
// Readers, writers and printers walk that description, so a field is added
// in one place; `described_in_order` makes sure at compile time that the
// description still names every member, each once and in order.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrova::core {

// The names of a record's fields, in declaration order.
template <std::size_t N>
using FieldNames = std::array<std::string_view, N>;

template <typename R>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(R::fields(std::declval<R&>()))>;

namespace detail {

// Storage for a record that is never made: only the addresses of its
// members are taken, so members that cannot be made at compile time (a
// string, with some standard libraries) do not stop the check.
template <typename R>
union Unmade {
    char none;
    R r;
    constexpr Unmade() : none() {}
    constexpr ~Unmade() {}
};

// Decomposing the record into exactly N bindings fails to compile when it
// has another number of members; the addresses then show order and repeats.
template <typename R, std::size_t N>
constexpr bool ties_every_member(const R& r) {
    std::array<const void*, N> tied{};
    std::apply(
        [&](const auto&... f) {
            std::size_t i = 0;
            ((tied[i++] = &f), ...);
        },
        R::fields(r));
    std::array<const void*, N> members{};
    if constexpr (N == 1) {
        const auto& [m0] = r;
        members = {&m0};
    } else if constexpr (N == 2) {
        const auto& [m0, m1] = r;
        members = {&m0, &m1};
    } else if constexpr (N == 3) {
        const auto& [m0, m1, m2] = r;
        members = {&m0, &m1, &m2};
    } else if constexpr (N == 4) {
        const auto& [m0, m1, m2, m3] = r;
        members = {&m0, &m1, &m2, &m3};
    } else if constexpr (N == 5) {
        const auto& [m0, m1, m2, m3, m4] = r;
        members = {&m0, &m1, &m2, &m3, &m4};
    } else if constexpr (N == 6) {
        const auto& [m0, m1, m2, m3, m4, m5] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5};
    } else if constexpr (N == 7) {
        const auto& [m0, m1, m2, m3, m4, m5, m6] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5, &m6};
    } else if constexpr (N == 8) {
        const auto& [m0, m1, m2, m3, m4, m5, m6, m7] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7};
    } else if constexpr (N == 9) {
        const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8};
    } else if constexpr (N == 10) {
        const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9};
    } else if constexpr (N == 11) {
        const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10};
    } else if constexpr (N == 12) {
        const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = r;
        members = {&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11};
    }
    for (std::size_t i = 0; i < N; ++i)
        if (tied[i] != members[i]) return false;
    return true;
}

}  // namespace detail

// Whether R::fields ties every data member of R once, in declaration order,
// and R::names names as many.
template <typename R>
constexpr bool fields_name_every_member() {
    constexpr std::size_t n = kFieldCount<R>;
    static_assert(n <= 12, "a described record has at most 12 fields");
    if (R::names.size() != n) return false;
    if constexpr (n == 0)
        return std::is_empty_v<R>;
    else
        return detail::ties_every_member<R, n>(detail::Unmade<R>{}.r);
}

// Every alternative of a variant of described records; a failure names the
// record in the compiler's message.
template <typename R>
constexpr bool described_in_order() {
    static_assert(fields_name_every_member<R>(), "the field list must tie every member in declaration order");
    return true;
}
template <typename V>
constexpr bool every_alternative_described_in_order() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return (described_in_order<std::variant_alternative_t<I, V>>() && ...);
    }
    (std::make_index_sequence<std::variant_size_v<V>>{});
}

}  // namespace kestrova::core
