/*
 * Turns events into kind numbers, kind names and readable text, all drawn from the GameEvent
 * variant and the descriptions its records carry. For text, the variant is visited and the active
 * record goes to write, which formats each field through the value overload for its type.
 */
#include "core/game/events.hpp"

#include <array>
#include <iterator>
#include <tuple>
#include <utility>

namespace kestrova::core {

namespace {

template <std::size_t... I>
constexpr std::array<std::string_view, kGameEventKindCount> kind_names(std::index_sequence<I...>) {
    return {std::variant_alternative_t<I, GameEvent>::name...};
}
constexpr auto kEventKindNames = kind_names(std::make_index_sequence<kGameEventKindCount>{});

// These overloads must stay above write: for built-in types such as bool, lookup finds just those
// declared before the template.
void value(std::string& out, std::uint8_t v) { out += std::to_string(unsigned{v}); }
void value(std::string& out, std::uint16_t v) { out += std::to_string(unsigned{v}); }
void value(std::string& out, std::int32_t v) { out += std::to_string(v); }
void value(std::string& out, bool v) { out += v ? "true" : "false"; }
void value(std::string& out, Item v) { out += item_name(v); }
void value(std::string& out, Curse v) { out += curse_name(v); }
void value(std::string& out, Dir v) { out += dir_name(v); }
void value(std::string& out, BossKind v) { out += boss_kind_name(v); }
void value(std::string& out, const DeathCause& v) { out += death_cause_text(v); }
void value(std::string& out, const std::optional<std::uint8_t>& v) {
    if (!v) {
        out += "None";
        return;
    }
    out += "Some(";
    value(out, *v);
    out += ")";
}

// The record's name, then each field's name and value in braces; a record
// without fields is its bare name.
template <typename E>
void write(std::string& out, const E& e) {
    out += E::name;
    if constexpr (E::names.size() > 0) {
        out += " { ";
        std::size_t i = 0;
        // The comma fold runs left to right, so i pairs each field with its name and is zero just
        // for the first, which gets no separator: player 2 and count 3 give "MultiKill { player:
        // 2, count: 3 }".
        std::apply([&](const auto&... f) { ((out += (i ? ", " : ""), out += E::names[i++], out += ": ", value(out, f)), ...); },
                   E::fields(e));
        out += " }";
    }
}

}  // namespace

// The count is written by hand and sizes the name table; too small a value would leave the last
// kinds nameless.
static_assert(std::variant_size_v<GameEvent> == kGameEventKindCount);
static_assert(every_alternative_described_in_order<GameEvent>());

std::uint8_t event_kind(const GameEvent& e) { return static_cast<std::uint8_t>(e.index()); }

std::string_view event_kind_name(std::uint8_t kind) {
    // Kind 114 yields "BossCue"; 115 and above yield an empty view.
    return kind < kEventKindNames.size() ? kEventKindNames[kind] : std::string_view{};
}

const char* death_cause_name(DeathCauseKind kind) {
    // Indexed by the enum value, so the order must follow DeathCauseKind; the assertion checks
    // just the length.
    static constexpr const char* kNames[] = {"Flame", "Wall", "Gas", "Quit", "Collapse", "Trolley", "Enemy", "BossMove"};
    static_assert(std::size(kNames) == kDeathCauseCount);
    const auto i = static_cast<unsigned>(kind);
    return i < std::size(kNames) ? kNames[i] : "?";
}

std::string death_cause_text(const DeathCause& cause) {
    if (cause.kind != DeathCauseKind::Flame) return death_cause_name(cause.kind);
    return "Flame { owner: " + std::to_string(unsigned{cause.owner}) + " }";
}

std::string event_text(const GameEvent& e) {
    std::string out;
    std::visit([&](const auto& ev) { write(out, ev); }, e);
    return out;
}

}  // namespace kestrova::core
