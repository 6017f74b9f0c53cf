#pragma once
// Reading one move kind: a template that walks the kind's own description
// (its key names, which of them a document may leave out, and the tie of its
// fields), so a key is declared only beside its member in move_def.hpp. The
// kinds are read in two halves, move_read_a.cpp and move_read_b.cpp, so
// that neither file is slow to compile.

#include <fmt/core.h>

#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core {

using MoveKindReader = Read<MoveDef> (*)(const TomlValue&);
inline constexpr std::size_t kFirstHalfKinds = kMoveKindCount / 2;

// The readers of the kinds below kFirstHalfKinds and of the others.
extern const std::array<MoveKindReader, kFirstHalfKinds> kMoveReadersA;
extern const std::array<MoveKindReader, kMoveKindCount - kFirstHalfKinds> kMoveReadersB;

inline Read<MoveDef> read_move_kind(std::size_t kind, const TomlValue& value) {
    return kind < kFirstHalfKinds ? kMoveReadersA[kind](value) : kMoveReadersB[kind - kFirstHalfKinds](value);
}

namespace move_read {

template <typename T>
Read<T> read_key(const TomlValue& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return read_string(value);
    else if constexpr (std::is_same_v<T, bool>)
        return read_bool(value);
    else
        return read_int<T>(value);
}

template <typename M>
constexpr bool optional_key(std::string_view key) {
    if constexpr (requires { M::optional_names; }) {
        for (const std::string_view o : M::optional_names)
            if (o == key) return true;
    }
    return false;
}

template <typename M, std::size_t I>
ReadStatus set_key(const TomlValue& value, void* move) {
    auto& member = std::get<I>(M::fields(*static_cast<M*>(move)));
    auto read = read_key<std::remove_cvref_t<decltype(member)>>(value);
    if (!read) return failed(read);
    member = std::move(*read);
    return {};
}

template <typename M, std::size_t... I>
constexpr std::array<Field<M>, sizeof...(I)> key_table(std::index_sequence<I...>) {
    return {Field<M>{M::names[I], !optional_key<M>(M::names[I]), &set_key<M, I>}...};
}

template <typename M>
Read<MoveDef> read_kind(const TomlValue& value) {
    static constexpr auto kFields = key_table<M>(std::make_index_sequence<kFieldCount<M>>{});
    static const std::string description = fmt::format("struct variant MoveDef::{}", M::name);
    auto move =
        read_record(value, kFields, {description, std::span<const std::string_view>(M::names), "tipo"});
    if (!move) return failed(move);
    return MoveDef{std::in_place_type<M>, std::move(*move)};
}

template <std::size_t From, std::size_t... K>
constexpr std::array<MoveKindReader, sizeof...(K)> readers(std::index_sequence<K...>) {
    return {&read_kind<std::variant_alternative_t<From + K, MoveDef>>...};
}

}  // namespace move_read

}  // namespace kestrova::core
