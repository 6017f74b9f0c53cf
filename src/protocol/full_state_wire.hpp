/*
 * Gives each mode state, trick state and drop its byte layout. Records whose members travel
 * unconditionally hand RecordWire one tuple of references, so a single list sets the order for
 * both directions. PaintCell, BrState and CagePair spell out both directions, because a flag
 * decides whether some members follow; there, write and read must be changed together. These three
 * start a read from a default value and return to it if the reader has failed, so a torn input
 * leaves no half-read record.
 */
#pragma once
// How the mode states, the arena trick states and the item drops of a match
// travel inside the whole match state. The records stay the core's.

#include <tuple>
#include <variant>

#include "core/game/game.hpp"
#include "protocol/core_wire.hpp"
#include "protocol/events_wire.hpp"
#include "protocol/level_state_wire.hpp"
#include "protocol/state_wire.hpp"

namespace kestrova::protocol {

// ---- mode states ----

template <>
struct Wire<core::ClassicState> : RecordWire<Wire<core::ClassicState>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::DeathmatchState> : RecordWire<Wire<core::DeathmatchState>> {
    static auto fields(auto& v) { return std::tie(v.counters); }
};
template <>
struct Wire<core::GoldRushState> : RecordWire<Wire<core::GoldRushState>> {
    static auto fields(auto& v) {
        // No names travel with the members, only their positions, so moving one in this tuple
        // changes the format and both ends must agree on it.
        return std::tie(v.banked, v.bag, v.picked, v.spilled, v.bank_progress, v.run, v.next_cave_in, v.spots,
                        v.announced);
    }
};
// A paint cell is an optional colour.
template <>
struct Wire<core::PaintCell> {
    static void write(Writer& w, const core::PaintCell& v) {
        w.boolean(v.painted);
        // An unpainted cell is the flag alone, and any colour it still holds is dropped. A cell
        // painted with colour 2 is the flag, then the byte 2.
        if (v.painted) w.byte(v.colour);
    }
    static void read(Reader& r, core::PaintCell& v) {
        v = {};
        v.painted = r.tag();
        if (v.painted) v.colour = r.byte();
        // The flag may have been read before the input ran out, which would otherwise leave a
        // painted cell with no real colour.
        if (!r.ok()) v = {};
    }
};
template <>
struct Wire<core::PaintState> : RecordWire<Wire<core::PaintState>> {
    static auto fields(auto& v) { return std::tie(v.cells, v.pending, v.counts); }
};
template <>
struct Wire<core::CellRect> : RecordWire<Wire<core::CellRect>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.w, v.h); }
};
template <>
struct Wire<core::ZoneStage> : RecordWire<Wire<core::ZoneStage>> {
    static auto fields(auto& v) {
        return std::tie(v.start, v.reveal, v.shrink_start, v.shrink_end, v.period, v.gas_damage);
    }
};
// The radar travels as one optional: the step first, then the blips. A step
// without blips decodes as 0; nothing reads it without a radar.
template <>
struct Wire<core::BrState> {
    static void write(Writer& w, const core::BrState& v) {
        write_value(w, v.rooms);
        write_value(w, v.zones);
        write_value(w, v.stages);
        write_value(w, v.eliminated);
        w.byte(v.team_size);
        w.boolean(v.radar.has_value());
        if (v.radar) {
            w.varint(v.radar_step);
            write_value(w, *v.radar);
        }
    }
    static void read(Reader& r, core::BrState& v) {
        // Also drops a radar the target already held, since the branch below sets one only when
        // the flag is present.
        v = {};
        read_value(r, v.rooms);
        read_value(r, v.zones);
        read_value(r, v.stages);
        read_value(r, v.eliminated);
        v.team_size = r.byte();
        if (r.tag()) {
            v.radar_step = r.u32();
            // The optional is filled before its contents are read, so a radar with an empty list
            // stays distinct from no radar.
            read_value(r, v.radar.emplace());
        }
        if (!r.ok()) v = {};
    }
};
// ---- trick states ----

template <>
struct Wire<core::trick_state::Plain> : RecordWire<Wire<core::trick_state::Plain>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::trick_state::Britagem> : RecordWire<Wire<core::trick_state::Britagem>> {
    static auto fields(auto& v) { return std::tie(v.reversed, v.lever_cooldown); }
};
template <>
struct Wire<core::CrackedProp> : RecordWire<Wire<core::CrackedProp>> {
    static auto fields(auto& v) { return std::tie(v.column, v.row, v.owner, v.timer); }
};
template <>
struct Wire<core::FallenProp> : RecordWire<Wire<core::FallenProp>> {
    static auto fields(auto& v) { return std::tie(v.column, v.row, v.steps); }
};
template <>
struct Wire<core::trick_state::Escorada> : RecordWire<Wire<core::trick_state::Escorada>> {
    // The rubble goes as its bare words, without a description for the type that wraps them.
    static auto fields(auto& v) { return std::tie(v.props_hit, v.rebuilds, v.rubble.words); }
};
template <>
struct Wire<core::Trolley> : RecordWire<Wire<core::Trolley>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.dir, v.wait, v.stopped); }
};
template <>
struct Wire<core::trick_state::Ramal> : RecordWire<Wire<core::trick_state::Ramal>> {
    static auto fields(auto& v) { return std::tie(v.trolleys); }
};
// A cage's ride travels only while it has a rider.
template <>
struct Wire<core::CagePair> {
    static void write(Writer& w, const core::CagePair& v) {
        write_value(w, v.end_a);
        write_value(w, v.end_b);
        // Riding is worked out from the rider alone, so the flag cannot disagree with the
        // alternative written after it.
        const bool riding = !std::holds_alternative<core::cage_rider::Empty>(v.rider);
        w.boolean(riding);
        if (riding) {
            if (const auto* miner = std::get_if<core::cage_rider::Miner>(&v.rider)) {
                w.variant_index(0);
                w.byte(miner->slot);
            } else {
                // The flag already rules out Empty, so the rider needs just two indices: 0 for a
                // miner, 1 for a bomb. Bomb 300 travels as the flag, index 1, then 300 as a
                // varint.
                w.variant_index(1);
                w.varint(std::get<core::cage_rider::Bomb>(v.rider).id);
            }
            write_value(w, v.from);
            write_value(w, v.to);
            w.varint(v.closing);
            w.varint(v.travel);
            w.varint(v.start_step);
        }
        // Outside the ride's branch, because these two are carried for an empty cage as well.
        w.varint(v.cooldown);
        w.boolean(v.jammed);
    }
    // An empty cage's ride fields decode as 0: the end of every ride clears
    // them, and nothing reads them until the next ride sets them.
    static void read(Reader& r, core::CagePair& v) {
        v = {};
        read_value(r, v.end_a);
        read_value(r, v.end_b);
        if (r.tag()) {
            // The argument is the number of alternatives, matching the 0 and 1 that write uses. If
            // this read faults, whichever rider is built here is wiped by the reset at the end.
            if (r.variant_index(2) == 0)
                v.rider = core::cage_rider::Miner{r.byte()};
            else
                v.rider = core::cage_rider::Bomb{r.u32()};
            read_value(r, v.from);
            read_value(r, v.to);
            v.closing = r.u16();
            v.travel = r.u16();
            v.start_step = r.u32();
        }
        v.cooldown = r.u16();
        v.jammed = r.boolean();
        if (!r.ok()) v = {};
    }
};
template <>
struct Wire<core::trick_state::Gaiolas> : RecordWire<Wire<core::trick_state::Gaiolas>> {
    static auto fields(auto& v) { return std::tie(v.cages, v.arrived); }
};
template <>
struct Wire<core::trick_state::Termal> : RecordWire<Wire<core::trick_state::Termal>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::trick_state::Alagada> : RecordWire<Wire<core::trick_state::Alagada>> {
    static auto fields(auto& v) { return std::tie(v.wetted); }
};

template <>
struct Wire<core::Drop> : RecordWire<Wire<core::Drop>> {
    static auto fields(auto& v) { return std::tie(v.col, v.row, v.until); }
};

}  // namespace kestrova::protocol
