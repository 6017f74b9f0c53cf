/*
 * Writes and reads the level records whose wire form needs more than a plain list of fields:
 * fields that depend on a kind, bytes sent as indexes, and flags that decide whether a value
 * follows. Nothing sent here names a field, so each read must take the fields in exactly the order
 * and form its write used. Reads run on without testing the reader after each field; they test it
 * at the end and reset the record if anything failed, so a caller does not see a half-filled one.
 */
#include "protocol/level_state_wire.hpp"

namespace kestrova::protocol {

void Wire<core::BossPhase>::write(Writer& w, const core::BossPhase& v) {
    // The kind alone selects the fields, and the mask itself is not sent: read derives the same
    // one from the index. A change to boss_phase_fields therefore changes the format of both
    // directions at once.
    const std::uint8_t fields = core::boss_phase_fields(v.kind);
    w.variant_index(std::uint32_t(v.kind));
    if (fields & core::kPhaseTicks) w.varint(v.ticks);
    if (fields & core::kPhaseTotal) w.varint(v.total);
    if (fields & core::kPhaseTarget) w.byte(v.target);
    if (fields & core::kPhaseDir) write_value(w, v.dir);
    if (fields & core::kPhaseSpeed) w.zigzag32(v.speed);
    if (fields & core::kPhaseRear) write_value(w, v.rear);
}

void Wire<core::BossPhase>::read(Reader& r, core::BossPhase& v) {
    // Fields the kind does not use are absent from the wire, so they keep the defaults set here
    // instead of values from an earlier read.
    v = {};
    v.kind = core::BossPhaseKind(r.variant_index(core::kBossPhaseCount));
    // After a failed index the kind means nothing, so the mask becomes 0 and no field is read for
    // it.
    const std::uint8_t fields = r.ok() ? core::boss_phase_fields(v.kind) : 0;
    if (fields & core::kPhaseTicks) v.ticks = r.u16();
    if (fields & core::kPhaseTotal) v.total = r.u16();
    if (fields & core::kPhaseTarget) v.target = r.byte();
    if (fields & core::kPhaseDir) read_value(r, v.dir);
    if (fields & core::kPhaseSpeed) v.speed = r.zigzag32();
    if (fields & core::kPhaseRear) read_value(r, v.rear);
    if (!r.ok()) v = {};
}

// The wire's order differs from the record's: number, definition, place,
// facing, lives and timers first, the spawning nest last.
void Wire<core::Enemy>::write(Writer& w, const core::Enemy& v) {
    w.varint(v.id);
    w.byte(v.kind);
    w.zigzag32(v.x);
    w.zigzag32(v.y);
    write_value(w, v.dir);
    w.byte(v.lives);
    w.varint(v.timer);
    w.variant_index(v.state);
    w.varint(v.hurt);
    w.varint(v.age);
    w.varint(v.hot);
    w.varint(v.cooldown);
    w.zigzag32(v.target_col);
    w.zigzag32(v.target_row);
    w.varint(std::uint16_t(v.link));  // none (-1) travels as 65535
    write_value(w, v.parent);
}

void Wire<core::Enemy>::read(Reader& r, core::Enemy& v) {
    v = {};
    v.id = r.u16();
    v.kind = r.byte();
    v.x = r.zigzag32();
    v.y = r.zigzag32();
    read_value(r, v.dir);
    v.lives = r.byte();
    v.timer = r.u16();
    // The state is a plain byte in the record, but travels as an index with kEnemyStates as its
    // limit.
    v.state = std::uint8_t(r.variant_index(kEnemyStates));
    v.hurt = r.u16();
    // Age is the one counter here taken as 32 bits; the others are 16.
    v.age = r.u32();
    v.hot = r.u16();
    v.cooldown = r.u16();
    v.target_col = r.zigzag32();
    v.target_row = r.zigzag32();
    // Undoes the cast in write: 65535 becomes -1 again, while 12 stays 12.
    v.link = std::int16_t(r.u16());
    read_value(r, v.parent);
    if (!r.ok()) v = {};
}

void Wire<core::StrandedMiner>::write(Writer& w, const core::StrandedMiner& v) {
    w.zigzag32(v.x);
    w.zigzag32(v.y);
    write_value(w, v.dir);
    w.variant_index(v.state);
    w.byte(v.order);
    w.varint(v.stun);
    w.varint(v.walked);
}

void Wire<core::StrandedMiner>::read(Reader& r, core::StrandedMiner& v) {
    v = {};
    v.x = r.zigzag32();
    v.y = r.zigzag32();
    read_value(r, v.dir);
    v.state = std::uint8_t(r.variant_index(kMinerStates));
    v.order = r.byte();
    v.stun = r.u16();
    v.walked = r.u16();
    if (!r.ok()) v = {};
}

void Wire<core::ReviveMark>::write(Writer& w, const core::ReviveMark& v) {
    w.boolean(v.armed);
    // An unarmed mark is just the flag, so its cell and progress do not survive the trip and come
    // back as defaults.
    if (!v.armed) return;
    w.zigzag32(v.x);
    w.zigzag32(v.y);
    w.varint(v.progress);
}

void Wire<core::ReviveMark>::read(Reader& r, core::ReviveMark& v) {
    v = {};
    if (r.tag()) {
        v.armed = true;
        v.x = r.zigzag32();
        v.y = r.zigzag32();
        v.progress = r.u16();
    }
    if (!r.ok()) v = {};
}

void Wire<core::LevelState>::write(Writer& w, const core::LevelState& v) {
    w.varint(v.stage);
    w.byte(v.player_count);
    w.boolean(v.bots_in_party);
    write_value(w, v.difficulty);
    w.boolean(v.friendly_fire);
    w.byte(v.lives);
    write_value(w, v.kits);
    write_value(w, v.enemies);
    w.varint(v.enemy_serial);
    write_value(w, v.boss);
    w.byte(v.keys_taken);
    w.byte(v.keys);
    write_value(w, v.switches);
    write_value(w, v.doors);
    w.boolean(v.exits_open);
    write_value(w, v.exits_opened_at);
    w.boolean(v.alt_revealed);
    write_value(w, v.exit_countdown);
    w.boolean(v.sample_taken);
    write_value(w, v.revive_marks);
    w.varint(v.wipe_steps);
    write_value(w, v.flood_starts);
    // Undecided travels as a false flag with no index after it; a decided level sends true and
    // then its outcome.
    const bool decided = v.outcome != core::kLevelUndecided;
    w.boolean(decided);
    if (decided) w.variant_index(v.outcome);
    w.varint(v.enemies_killed);
    w.varint(v.level_deaths);
    write_value(w, v.miners);
    w.byte(v.miners_delivered);
    w.byte(v.miners_freed);
    w.byte(v.leader);
    w.byte(v.targets);
    write_value(w, v.carried_gold);
    w.byte(v.gold_delivered);
    write_value(w, v.bank_progress);
    write_value(w, v.bank_streak);
    w.byte(v.next_wave);
    write_value(w, v.pending_waves);
    write_value(w, v.elevator_steps);
    write_value(w, v.grease);
    write_value(w, v.greased);
    write_value(w, v.histories);
    write_value(w, v.stranded);
    w.byte(v.variant);
    write_value(w, v.modules);
    w.boolean(v.from_map);
    // The id follows only a true flag; with a false one, anything left in map_id is not sent.
    if (v.from_map) write_value(w, v.map_id);
}

void Wire<core::LevelState>::read(Reader& r, core::LevelState& v) {
    v = {};
    v.stage = r.u16();
    v.player_count = r.byte();
    v.bots_in_party = r.boolean();
    read_value(r, v.difficulty);
    v.friendly_fire = r.boolean();
    v.lives = r.byte();
    read_value(r, v.kits);
    read_value(r, v.enemies);
    v.enemy_serial = r.u16();
    read_value(r, v.boss);
    v.keys_taken = r.byte();
    v.keys = r.byte();
    read_value(r, v.switches);
    read_value(r, v.doors);
    v.exits_open = r.boolean();
    read_value(r, v.exits_opened_at);
    v.alt_revealed = r.boolean();
    read_value(r, v.exit_countdown);
    v.sample_taken = r.boolean();
    read_value(r, v.revive_marks);
    v.wipe_steps = r.u16();
    read_value(r, v.flood_starts);
    // The condition mirrors write: reading an index after a false flag would take the bytes of
    // enemies_killed and shift the fields that follow.
    v.outcome = r.tag() ? std::uint8_t(r.variant_index(kLevelOutcomes)) : core::kLevelUndecided;
    v.enemies_killed = r.u16();
    v.level_deaths = r.u16();
    read_value(r, v.miners);
    v.miners_delivered = r.byte();
    v.miners_freed = r.byte();
    v.leader = r.byte();
    v.targets = r.byte();
    read_value(r, v.carried_gold);
    v.gold_delivered = r.byte();
    read_value(r, v.bank_progress);
    read_value(r, v.bank_streak);
    v.next_wave = r.byte();
    read_value(r, v.pending_waves);
    read_value(r, v.elevator_steps);
    read_value(r, v.grease);
    read_value(r, v.greased);
    read_value(r, v.histories);
    read_value(r, v.stranded);
    v.variant = r.byte();
    read_value(r, v.modules);
    v.from_map = r.tag();
    if (v.from_map) read_value(r, v.map_id);
    // One bad field discards the whole level, including what was read correctly before it.
    if (!r.ok()) v = {};
}

}  // namespace kestrova::protocol
