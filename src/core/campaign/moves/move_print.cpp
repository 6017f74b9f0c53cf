/*
 * Turns the move variant into text lines by visiting the kind it holds and pairing that kind's key
 * names with its field tie, position by position.
 */
#include "core/campaign/moves/move_print.hpp"

#include <fmt/core.h>

namespace kestrova::core {

namespace {

template <typename T>
std::string show(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>)
        return fmt::format("\"{}\"", v);
    else
        return fmt::format("{}", static_cast<long long>(v));
}

}  // namespace

void print_move(const MoveDef& move, const std::string& path, std::vector<std::string>& out) {
    out.push_back(fmt::format("{}.tipo = \"{}\"", path, kMoveKindNames[move.index()]));
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            // The comma fold runs left to right, so i++ gives the n-th field the n-th name; names
            // and fields must list the members in the same order.
            std::size_t i = 0;
            std::apply(
                [&](const auto&... value) {
                    ((out.push_back(fmt::format("{}.{} = {}", path, M::names[i++], show(value)))), ...);
                },
                M::fields(m));
        },
        move);
}

}  // namespace kestrova::core
