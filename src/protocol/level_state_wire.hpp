#pragma once
// How a campaign level under way travels inside the whole match state: the
// level record with its kits, enemies and objective progress, and the boss of
// a boss arena with its current action. The records stay the core's; where a
// field's wire shape differs from the core's (a small enumeration the core
// keeps as a byte, an optional the core keeps as a flag beside a value) the
// mapping is written out here.

#include <optional>
#include <tuple>

#include "core/game/boss_state.hpp"
#include "core/game/level_state.hpp"
#include "protocol/core_wire.hpp"
#include "protocol/events_wire.hpp"
#include "protocol/state_wire.hpp"

namespace kestrova::protocol {

inline constexpr std::uint32_t kEnemyStates = 32;
inline constexpr std::uint32_t kMinerStates = 3;
inline constexpr std::uint32_t kLevelOutcomes = 2;

// ---- the boss ----

// The phase's index, then only the fields its kind uses.
template <>
struct Wire<core::BossPhase> {
    static void write(Writer& w, const core::BossPhase& v);
    static void read(Reader& r, core::BossPhase& v);
};
template <>
struct Wire<core::BossMarker> : RecordWire<Wire<core::BossMarker>> {
    static auto fields(auto& v) { return std::tie(v.col, v.row, v.tag, v.timer); }
};
template <>
struct Wire<core::BossState> : RecordWire<Wire<core::BossState>> {
    static auto fields(auto& v) {
        return std::tie(v.hp, v.hp_max, v.x, v.y, v.w, v.h, v.phase, v.stage, v.cycle, v.invulnerable, v.cells,
                        v.hits, v.facing, v.kind, v.markers, v.hidden, v.flag, v.heading, v.counters, v.spot,
                        v.stage_steps, v.trail);
    }
};

// The level's boss travels as an optional record: a tag, then the record.
template <>
struct Wire<core::BossSlot> {
    static void write(Writer& w, const core::BossSlot& v) {
        w.boolean(v.has_value());
        if (v) write_value(w, *v);
    }
    static void read(Reader& r, core::BossSlot& v) {
        v.reset();
        if (!r.tag()) return;
        core::BossState boss;
        read_value(r, boss);
        if (r.ok()) v = std::move(boss);
    }
};

// ---- the level ----

template <>
struct Wire<core::Enemy> {
    static void write(Writer& w, const core::Enemy& v);
    static void read(Reader& r, core::Enemy& v);
};
template <>
struct Wire<core::LevelSwitch> : RecordWire<Wire<core::LevelSwitch>> {
    static auto fields(auto& v) { return std::tie(v.column, v.row, v.springs, v.timer, v.used, v.glow); }
};
template <>
struct Wire<core::DoorOpening> : RecordWire<Wire<core::DoorOpening>> {
    static auto fields(auto& v) {
        return std::tie(v.door_col, v.door_row, v.switch_col, v.switch_row, v.delay, v.count);
    }
};
template <>
struct Wire<core::StrandedMiner> {
    static void write(Writer& w, const core::StrandedMiner& v);
    static void read(Reader& r, core::StrandedMiner& v);
};
template <>
struct Wire<core::WaveSpawn> : RecordWire<Wire<core::WaveSpawn>> {
    static auto fields(auto& v) { return std::tie(v.cell, v.kind); }
};
template <>
struct Wire<core::PendingWave> : RecordWire<Wire<core::PendingWave>> {
    static auto fields(auto& v) { return std::tie(v.spawns, v.countdown, v.spare); }
};
template <>
struct Wire<core::GreaseCell> : RecordWire<Wire<core::GreaseCell>> {
    static auto fields(auto& v) { return std::tie(v.cell, v.steps, v.enemy); }
};
template <>
struct Wire<core::StrandedEnemy> : RecordWire<Wire<core::StrandedEnemy>> {
    static auto fields(auto& v) { return std::tie(v.id, v.counter); }
};
// Present only while armed: the cell, then the count.
template <>
struct Wire<core::ReviveMark> {
    static void write(Writer& w, const core::ReviveMark& v);
    static void read(Reader& r, core::ReviveMark& v);
};
template <>
struct Wire<core::LevelState> {
    static void write(Writer& w, const core::LevelState& v);
    static void read(Reader& r, core::LevelState& v);
};

// Readers of the two records from the front of `input`; on success `input`
// moves past what was read.
inline Result<std::optional<core::BossState>, DecodeError> decode_boss(ByteSpan& input) {
    return decode<std::optional<core::BossState>>(input);
}
inline Result<core::LevelState, DecodeError> decode_campaign_state(ByteSpan& input) {
    return decode<core::LevelState>(input);
}

}  // namespace kestrova::protocol
