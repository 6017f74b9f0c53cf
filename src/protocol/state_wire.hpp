#pragma once
// How the match's own records travel inside the match-state messages: the
// phase, the live tiles, the fire of each cell, players and bombs, and the
// per-step patch built from them. The records stay the core's; where the
// wire's layout differs from the record (a tagged tile, an optional that the
// core keeps as a flag beside a value) the mapping is written out here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "core/game/bomb.hpp"
#include "core/game/br_state.hpp"
#include "core/game/flame.hpp"
#include "core/game/grid.hpp"
#include "core/game/phase.hpp"
#include "core/game/player.hpp"
#include "core/game/tile.hpp"
#include "protocol/core_wire.hpp"
#include "protocol/events_wire.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::protocol {

// Cells (column, row) and positions (x, y) are both two zig-zag int32.
template <>
struct Wire<core::GridCell> : RecordWire<Wire<core::GridCell>> {
    static auto fields(auto& v) { return std::tie(v.col, v.row); }
};
template <>
struct Wire<core::Position> : RecordWire<Wire<core::Position>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};

template <>
struct Wire<core::Phase> {
    static void write(Writer& w, const core::Phase& v);
    static void read(Reader& r, core::Phase& v);
};

// A tile's wire variant; nothing but the mapping of the core's tile kinds.
template <>
struct Wire<core::Tile> {
    // The wire variants of floor and solid rock, most of a grid.
    static constexpr std::uint8_t kFloor = 0, kSolid = 1;
    static void write(Writer& w, const core::Tile& v);
    // Floor and rock, one byte each, are read here without a call.
    static void read(Reader& r, core::Tile& v) {
        if (r.take_if(kFloor)) v = core::floor_tile();
        else if (r.take_if(kSolid)) v = core::wall_tile();
        else read_other(r, v);
    }
    static void read_other(Reader& r, core::Tile& v);
    // The most bytes one tile takes: a burning crate, its content's item
    // and its count each at their longest.
    static constexpr std::size_t kMostBytes = 8;
    // A whole grid's tiles through one pointer, floor and rock a byte each.
    static void write_many(Writer& w, std::span<const core::Tile> tiles);
    // Appends a whole grid's `n` tiles to `out`, which has room for them
    // (on a fault some are left unread, for the caller to drop): the
    // variants without a payload and the empty crate, nearly every cell, go
    // straight from their bytes.
    static void read_many(Reader& r, std::vector<core::Tile>& out, std::size_t n);
};

// What the burning cells of a grid's fire name as owners: the slots below
// 32 as bits, and whether any names a slot past them. It is all a whole
// state's safety check asks of the fire.
struct FireOwners {
    std::uint32_t slots = 0;
    bool beyond = false;
    void add(const core::Flame& f) {
        if (!f.burning()) return;
        slots |= f.owners | (f.last_owner < 32 ? 1u << f.last_owner : 0u);
        beyond |= f.last_owner >= 32;
    }
};

template <>
struct Wire<core::Flame> : RecordWire<Wire<core::Flame>> {
    static auto fields(auto& v) { return std::tie(v.timer, v.shape, v.last_owner, v.owners, v.powder); }
    // A cell fire never reached writes each of its five fields as one zero byte.
    static void read(Reader& r, core::Flame& v) {
        if (r.take_zeros(kUnreachedBytes)) v = core::Flame{};
        else RecordWire<Wire<core::Flame>>::read(r, v);
    }
    static constexpr std::size_t kUnreachedBytes = 5;
    // The most bytes one record takes: a long timer and owners.
    static constexpr std::size_t kMostBytes = kVarint16Bytes + 2 + kVarint32Bytes + 1;
    // A whole grid's fire through one pointer: a cell never reached is
    // passed over, its five zero bytes left as the room came.
    static void write_many(Writer& w, std::span<const core::Flame> fire);
    // Appends a whole grid's `n` fire records to `out`, which has room for
    // them (on a fault some are left unread, for the caller to drop): cells
    // never reached or burnt out are taken eight at a time, a run of cells
    // never reached passed over at once, and a record whose fields each fit
    // one byte is read off its bytes.
    // Returns the owners its burning cells name.
    static FireOwners read_many(Reader& r, std::vector<core::Flame>& out, std::size_t n);
};

template <>
struct Wire<core::bomb_state::Lying> : RecordWire<Wire<core::bomb_state::Lying>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::bomb_state::Sliding> : RecordWire<Wire<core::bomb_state::Sliding>> {
    static auto fields(auto& v) { return std::tie(v.dir); }
};
template <>
struct Wire<core::bomb_state::Held> : RecordWire<Wire<core::bomb_state::Held>> {
    static auto fields(auto& v) { return std::tie(v.slot); }
};
template <>
struct Wire<core::bomb_state::Flying> : RecordWire<Wire<core::bomb_state::Flying>> {
    static auto fields(auto& v) { return std::tie(v.dir, v.hops_left, v.spare, v.progress, v.cells_flown); }
};
template <>
struct Wire<core::bomb_state::Conveyed> : RecordWire<Wire<core::bomb_state::Conveyed>> {
    static auto fields(auto& v) { return std::tie(v.dir); }
};
template <>
struct Wire<core::bomb_state::Boarded> : RecordWire<Wire<core::bomb_state::Boarded>> {
    static auto fields(auto& v) { return std::tie(v.trolley); }
};
template <>
struct Wire<core::bomb_state::Caged> : RecordWire<Wire<core::bomb_state::Caged>> {
    static auto fields(auto&) { return std::tie(); }
};

template <>
struct Wire<core::Bomb> : RecordWire<Wire<core::Bomb>> {
    static auto fields(auto& v) {
        return std::tie(v.id, v.owner, v.x, v.y, v.fuse, v.range, v.pierce, v.remote, v.powder, v.state, v.age,
                        v.barrel);
    }
};

template <>
struct Wire<core::Player> {
    static void write(Writer& w, const core::Player& v);
    static void read(Reader& r, core::Player& v);
    // Appends `n` players to `out`, each made once as it is read (on a
    // fault some are left unread, for the caller to drop).
    static void read_many(Reader& r, std::vector<core::Player>& out, std::size_t n);
};

// A radar blip is the slot and then the cell.
template <>
struct Wire<core::RadarBlip> : RecordWire<Wire<core::RadarBlip>> {
    static auto fields(auto& v) { return std::tie(v.slot, v.col, v.row); }
};

// The wire's goal variant of a bot's plan (the dig goals share one variant
// with their direction), and back. Kinds the wire cannot name map to none.
struct BotGoalVariant {
    bool known = false;  // false for no goal, and for kinds the wire has no variant for
    std::uint8_t variant = 0;
    core::Dir dig = core::Dir::Up;  // variant 7 only
};
BotGoalVariant bot_goal_variant(core::BotGoalKind kind);
core::BotGoalKind bot_goal_kind(std::uint8_t variant, core::Dir dig);
inline constexpr std::uint32_t kBotGoalVariants = 13;

// ---- the per-step patch ----

struct TileChange {
    std::uint16_t index = 0;  // row * width + column
    core::Tile tile;
    friend bool operator==(const TileChange&, const TileChange&) = default;
};
struct FireChange {
    std::uint16_t index = 0;
    core::Flame fire;
    friend bool operator==(const FireChange&, const FireChange&) = default;
};
struct BrPatch {
    std::uint32_t radar_step = 0;
    std::vector<core::RadarBlip> radar;
    friend bool operator==(const BrPatch&, const BrPatch&) = default;
};
struct StatePatch {
    core::Phase phase;
    std::uint32_t round_steps = 0;
    std::optional<std::uint8_t> paused_by;
    std::uint16_t pick = 0;
    std::uint32_t alive = 0;  // bit n: the player of slot n is alive
    std::vector<TileChange> tiles;
    std::vector<FireChange> fire;
    std::vector<core::Player> players;
    std::vector<core::Bomb> bombs;
    std::optional<BrPatch> royale;
    friend bool operator==(const StatePatch&, const StatePatch&) = default;
};

template <>
struct Wire<TileChange> : RecordWire<Wire<TileChange>> {
    static auto fields(auto& v) { return std::tie(v.index, v.tile); }
};
template <>
struct Wire<FireChange> : RecordWire<Wire<FireChange>> {
    static auto fields(auto& v) { return std::tie(v.index, v.fire); }
};
template <>
struct Wire<BrPatch> : RecordWire<Wire<BrPatch>> {
    static auto fields(auto& v) { return std::tie(v.radar_step, v.radar); }
};
template <>
struct Wire<StatePatch> : RecordWire<Wire<StatePatch>> {
    static auto fields(auto& v) {
        return std::tie(v.phase, v.round_steps, v.paused_by, v.pick, v.alive, v.tiles, v.fire, v.players,
                        v.bombs, v.royale);
    }
};

// ---- the season-pass figures that end an outcome ----

struct MissionDone {
    MissionPeriod period = MissionPeriod::Daily;
    MissionGoal goal;
    friend bool operator==(const MissionDone&, const MissionDone&) = default;
};
// A pass reward the match reached: its track and its place in that track
// (the track's own record is pass.hpp's PassReward).
struct RewardReached {
    bool premium = false;
    std::uint8_t index = 0;
    friend bool operator==(const RewardReached&, const RewardReached&) = default;
};
struct OutcomeExtra {
    std::int32_t season = 0;
    std::uint32_t match_xp = 0;
    std::uint32_t mission_xp = 0;
    bool xp_capped = false;
    std::uint32_t xp = 0;
    std::uint8_t level_before = 0;
    std::uint8_t level = 0;
    bool flag = false;  // the server's; kept as it came
    std::vector<MissionDone> missions_done;
    std::vector<RewardReached> rewards;
    std::int32_t extra = 0;  // the server's; kept as it came
    friend bool operator==(const OutcomeExtra&, const OutcomeExtra&) = default;
};
template <>
struct Wire<MissionDone> : RecordWire<Wire<MissionDone>> {
    static auto fields(auto& v) { return std::tie(v.period, v.goal); }
};
template <>
struct Wire<RewardReached> : RecordWire<Wire<RewardReached>> {
    static auto fields(auto& v) { return std::tie(v.premium, v.index); }
};
template <>
struct Wire<OutcomeExtra> : RecordWire<Wire<OutcomeExtra>> {
    static auto fields(auto& v) {
        return std::tie(v.season, v.match_xp, v.mission_xp, v.xp_capped, v.xp, v.level_before, v.level, v.flag,
                        v.missions_done, v.rewards, v.extra);
    }
};

}  // namespace kestrova::protocol
