// Whether a decoded match state can be stepped. The step indexes players,
// cells and per-slot tables with the slots, cells and indices the state
// carries, trusting the invariants its own play keeps; a state from a server,
// a recording or a tape has kept none of them until this says so.

#include <algorithm>

#include "core/game/boss_state.hpp"
#include "protocol/full_state.hpp"
#include "protocol/state_wire.hpp"

namespace kestrova::protocol {

namespace {

// Every mode but battle royale plays with at most four slots, and its rules
// index four-slot tables by a slot.
constexpr std::uint8_t kSmallMatchPlayers = 4;

// Which slots and owners a state may name, taken from its player count and mode. The checks below
// share it so that they agree on the limits.
struct Counts {
    std::uint8_t players = 0;
    bool campaign = false;

    bool slot(std::uint32_t s) const { return s < players; }
    // An owner of dynamite, fire or a downing: a seated slot, or in a
    // campaign match the enemies' own mark.
    bool owner(std::uint32_t o) const { return slot(o) || (campaign && o == core::kEnemySlot); }
    std::uint32_t owner_bits() const {
        // Shifting a 32-bit value by 32 is undefined, so 32 seats or more take the full mask. Four
        // players give (1 << 4) - 1 = 0b1111, and a campaign adds the enemies' bit.
        const std::uint32_t seats = players >= 32 ? ~0u : (1u << players) - 1u;
        return seats | (campaign ? 1u << core::kEnemySlot : 0u);
    }
};

bool cell_ok(const core::Game& g, const core::GridCell& c) { return core::in_grid(g, c.col, c.row); }

// An empty list passes.
template <typename List, typename F>
bool all(const List& list, F ok) {
    return std::all_of(list.begin(), list.end(), ok);
}

// The trick-state variant each trick runs with.
std::size_t trick_state_index(core::Trick trick) {
    // Tricks up to Cristal share variant 0; a later one sits two below its own number, so number 5
    // uses variant 3.
    const auto t = std::size_t(trick);
    return t <= std::size_t(core::Trick::Cristal) ? 0 : t - 2;
}

// The variant must belong to the trick before its contents count. Both the main and the second
// trick go through here, each with its own state.
bool trick_fits(core::Trick trick, const core::TrickState& state, const core::Game& g, const Counts& n) {
    if (state.index() != trick_state_index(trick)) return false;
    if (const auto* cages = std::get_if<core::trick_state::Gaiolas>(&state)) {
        for (const auto& cage : cages->cages) {
            if (!cell_ok(g, cage.end_a) || !cell_ok(g, cage.end_b)) return false;
            // An empty cage needs only its two ends on the grid; `from` and `to` are tested once
            // it has a rider.
            if (std::holds_alternative<core::cage_rider::Empty>(cage.rider)) continue;
            if (!cell_ok(g, cage.from) || !cell_ok(g, cage.to)) return false;
            // A miner in a cage is a player, so the enemies' mark is not accepted here.
            if (const auto* miner = std::get_if<core::cage_rider::Miner>(&cage.rider))
                if (!n.slot(miner->slot)) return false;
        }
    }
    if (const auto* props = std::get_if<core::trick_state::Escorada>(&state)) {
        // A collapse credits its owner like a blast does.
        if (!all(props->props_hit, [&](const core::CrackedProp& p) {
                return n.owner(p.owner) && core::in_grid(g, p.column, p.row);
            }))
            return false;
        if (!all(props->rebuilds,
                 [&](const core::FallenProp& f) { return core::in_grid(g, f.column, f.row); }))
            return false;
    }
    // Trolleys store positions, not cells, so these are converted before the grid test.
    if (const auto* ramal = std::get_if<core::trick_state::Ramal>(&state))
        if (!all(ramal->trolleys, [&](const core::Trolley& t) {
                return core::in_grid(g, core::cell_of(t.x), core::cell_of(t.y));
            }))
            return false;
    return true;
}

// `x` and `y` are deliberately absent from these tests: apply_frame_update leaves unlisted players
// at kHidden, far off the grid, and a test here would refuse every such state.
bool player_fits(const core::Game& g, const core::Player& p, std::size_t index, const Counts& n) {
    const std::uint8_t teams = g.mode == core::Mode::BattleRoyale ? core::kMaxPlayers : kSmallMatchPlayers;
    // A player's slot doubles as its index in `players`, so the two must agree.
    if (p.slot != index || p.team >= teams) return false;
    if (p.downed_cause && !n.owner(p.downed_cause->owner)) return false;
    if (p.death_cause && !n.owner(p.death_cause->owner)) return false;
    // The dig and respawn cells count only while their flags are set; otherwise they may hold
    // anything.
    if (p.digging && !cell_ok(g, p.dig_cell)) return false;
    if (p.respawn_found && !cell_ok(g, p.respawn_cell)) return false;
    if (const auto* riding = std::get_if<core::body::Riding>(&p.body))
        if (!cell_ok(g, riding->to)) return false;
    return true;
}

// A bomb may belong to the enemies in a campaign, but only a seated player can hold one.
bool bomb_fits(const core::Game& g, const core::Bomb& b, const Counts& n) {
    if (!n.owner(b.owner)) return false;
    if (const auto* held = std::get_if<core::bomb_state::Held>(&b.state))
        if (!n.slot(held->slot)) return false;
    // A boarded bomb names a trolley by index, so the main trick must be Ramal and its list long
    // enough. The second trick's trolleys do not count.
    if (const auto* boarded = std::get_if<core::bomb_state::Boarded>(&b.state)) {
        const auto* ramal = std::get_if<core::trick_state::Ramal>(&g.trick_state);
        if (!ramal || boarded->trolley >= ramal->trolleys.size()) return false;
    }
    // Only a live bomb must lie on the grid; the position of any other is ignored.
    return !core::is_live(b.state) || core::in_grid(g, core::cell_of(b.x), core::cell_of(b.y));
}

// Covers the campaign's own state: its counts stay within fixed limits, and the cells it lists lie
// on the grid.
bool level_fits(const core::Game& g, const core::LevelState& level, const Counts& n) {
    if (level.player_count > kSmallMatchPlayers) return false;
    if (level.enemies.size() > core::kMaxEnemies) return false;
    if (level.leader >= kSmallMatchPlayers) return false;
    // The boss's target is tested only in phases whose fields include one; in the others a
    // leftover value does no harm.
    if (level.boss && !n.slot(level.boss->phase.target) &&
        (core::boss_phase_fields(level.boss->phase.kind) & core::kPhaseTarget) != 0)
        return false;
    const auto cell = [&](const core::GridCell& c) { return cell_ok(g, c); };
    if (!all(level.flood_starts, cell)) return false;
    if (!all(level.switches, [&](const core::LevelSwitch& s) { return core::in_grid(g, s.column, s.row); }))
        return false;
    if (!all(level.doors, [&](const core::DoorOpening& d) {
            return core::in_grid(g, d.door_col, d.door_row) && core::in_grid(g, d.switch_col, d.switch_row);
        }))
        return false;
    if (!all(level.grease, [&](const core::GreaseCell& c) { return cell(c.cell); })) return false;
    for (const auto& wave : level.pending_waves)
        if (!all(wave.spawns, [&](const core::WaveSpawn& s) { return cell(s.cell); })) return false;
    return all(level.histories, [](const auto& h) { return h.size() <= core::kHistoryLength; });
}

bool royale_fits(const core::BrState& br, const Counts& n) {
    // One entry per player, as the table is indexed by slot.
    if (br.eliminated.size() != n.players) return false;
    // Stage i shrinks the zone from zones[i] to zones[i + 1].
    if (!br.stages.empty() && br.stages.size() >= br.zones.size()) return false;
    if (br.team_size > core::kMaxPlayers) return false;
    // No radar is valid; one that is present may only show seated slots.
    return !br.radar || all(*br.radar, [&](const core::RadarBlip& b) { return n.slot(b.slot); });
}

bool mode_fits(const core::Game& g, const Counts& n) {
    // The state variants follow the order of the modes, so this makes sure the mode and the state
    // it carries match before either is used.
    if (g.mode_state.index() != std::size_t(g.mode)) return false;
    if (const auto* paint = std::get_if<core::PaintState>(&g.mode_state)) {
        if (paint->cells.size() != core::kPaintCells || paint->pending.size() != core::kPaintCells)
            return false;
        // Unpainted cells may hold any colour, since only a painted one names a slot.
        for (const auto* list : {&paint->cells, &paint->pending})
            if (!all(*list, [&](const core::PaintCell& c) { return !c.painted || n.slot(c.colour); }))
                return false;
    }
    if (const auto* gold = std::get_if<core::GoldRushState>(&g.mode_state))
        if (!all(gold->spots, [&](const core::GridCell& c) { return cell_ok(g, c); })) return false;
    if (const auto* level = std::get_if<core::LevelState>(&g.mode_state))
        if (!level_fits(g, *level, n)) return false;
    if (const auto* br = std::get_if<core::BrState>(&g.mode_state))
        if (!royale_fits(*br, n)) return false;
    return true;
}

}  // namespace

// For callers without the fire's owners at hand: gathers them from every flame, then runs the full
// check.
bool safe_to_step(const core::Game& g) {
    FireOwners fire;
    for (const core::Flame& f : g.flames) fire.add(f);
    return safe_to_step(g, fire);
}

// `fire` must come from this same state's flames, as read_grid_fire returns it while decoding,
// which spares a second walk over the grid. The size and player counts are settled first because
// the later tests rely on them.
bool safe_to_step(const core::Game& g, const FireOwners& fire) {
    // Sides are tested before the product, as a negative one would turn into a huge unsigned
    // number.
    if (g.width < 0 || g.height < 0 || g.width > kMaxGridSide || g.height > kMaxGridSide) return false;
    const std::size_t cells = std::size_t(g.width) * std::size_t(g.height);
    // Tiles and flames need exactly one entry per cell, or a cell inside the grid could index past
    // their end.
    if (cells > kMaxGridCells || g.tiles.size() != cells || g.flames.size() != cells) return false;
    if (g.player_count > core::kMaxPlayers || g.bot_count > g.player_count) return false;
    if (g.mode != core::Mode::BattleRoyale && g.player_count > kSmallMatchPlayers) return false;
    // Players must match the count exactly, while spare spawns are allowed.
    if (g.players.size() != g.player_count || g.spawns.size() < g.player_count) return false;
    const Counts n{g.player_count, g.mode == core::Mode::Campaign};
    // `paused_by` means something only during a pause, so it is not tested otherwise.
    if (g.paused && !n.slot(g.paused_by)) return false;
    if (g.phase.winner && !n.slot(*g.phase.winner)) return false;
    for (std::size_t i = 0; i < g.players.size(); ++i)
        if (!player_fits(g, g.players[i], i, n)) return false;
    if (!all(g.bombs, [&](const core::Bomb& b) { return bomb_fits(g, b, n); })) return false;
    // A burning cell names its last owner and every owner whose blast covers it.
    if (fire.beyond || (fire.slots & ~n.owner_bits()) != 0) return false;
    if (!all(g.drops, [&](const core::Drop& d) { return core::in_grid(g, d.col, d.row); })) return false;
    // The mode's and tricks' states come last, since their tests use the grid and seats accepted
    // above.
    if (!mode_fits(g, n)) return false;
    if (!trick_fits(g.trick, g.trick_state, g, n)) return false;
    if (g.second_trick && !trick_fits(*g.second_trick, g.second_trick_state, g, n)) return false;
    return true;
}

}  // namespace kestrova::protocol
