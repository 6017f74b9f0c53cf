#pragma once
// How the match events travel with the match state: the event's kind number,
// then its fields in declaration order. The events themselves are the core's
// records; this only describes their wire form.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/game/boss_kind.hpp"
#include "core/game/dir.hpp"
#include "core/game/events.hpp"
#include "core/game/item.hpp"
#include "protocol/encoding.hpp"

namespace kestrova::protocol {

template <>
struct WireEnum<core::Item> {
    static constexpr std::uint32_t variants = core::kItemCount;
    static std::string_view name(core::Item v) { return core::item_name(v); }
};
template <>
struct WireEnum<core::Curse> {
    static constexpr std::uint32_t variants = core::kCurseCount;
    static std::string_view name(core::Curse v) { return core::curse_name(v); }
};
template <>
struct WireEnum<core::Dir> {
    static constexpr std::uint32_t variants = 4;
    static std::string_view name(core::Dir v) { return core::dir_name(v); }
};
template <>
struct WireEnum<core::BossKind> {
    static constexpr std::array<std::string_view, core::kBossKindCount> names{
        "Perfuratriz", "Estopim", "Drusa",  "Mandibula",    "CupimRei",  "MariaFumaca",
        "MaoDoPoco",   "Salamandra", "Bagre", "FalsoCoracao", "MaeKelmita"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(core::BossKind v) { return enum_name(names, v); }
};

// The cause's kind, then the owner byte for the two kinds that credit a
// slot: a blast (Flame) and a collapse.
constexpr bool death_cause_has_owner(core::DeathCauseKind kind) {
    return kind == core::DeathCauseKind::Flame || kind == core::DeathCauseKind::Collapse;
}
template <>
struct Wire<core::DeathCause> {
    static void write(Writer& w, const core::DeathCause& v) {
        w.variant_index(std::uint32_t(v.kind));
        if (death_cause_has_owner(v.kind)) w.byte(v.owner);
    }
    static void read(Reader& r, core::DeathCause& v) {
        v.kind = core::DeathCauseKind(r.variant_index(core::kDeathCauseCount));
        v.owner = death_cause_has_owner(v.kind) ? r.byte() : 0;
    }
};

// Every event record describes itself beside its declaration in the core
// (`name`, `names`, `fields`); the wire writes those fields in that order.
template <typename E>
requires core::GameEventRecord<E>
struct Wire<E, void> : RecordWire<Wire<E>> {
    static constexpr std::string_view name = E::name;
    static constexpr auto names = E::names;
    static auto fields(auto& v) { return E::fields(v); }
};

// Every event is at least its kind byte, so a count is trusted for reserving
// only when that many bytes are left, and never for more than this many.
inline constexpr std::size_t kEventReserveLimit = 52'428;

// Reads `count` events from the reader (the count itself has been read by
// the caller). On a fault the reader keeps it and the list comes back empty.
std::vector<core::GameEvent> decode_events(Reader& r, std::uint64_t count);
// The count, then the events.
void encode_events(Writer& w, std::span<const core::GameEvent> events);

// An event list travels as a count with the events after it.
struct EventList {
    std::vector<core::GameEvent> events;
    friend bool operator==(const EventList&, const EventList&) = default;
};
template <>
struct Wire<EventList> {
    static void write(Writer& w, const EventList& v) { encode_events(w, v.events); }
    static void read(Reader& r, EventList& v) {
        const std::uint64_t n = r.count();
        v.events = r.ok() ? decode_events(r, n) : std::vector<core::GameEvent>{};
    }
};

}  // namespace kestrova::protocol
