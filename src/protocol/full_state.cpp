#include "protocol/full_state.hpp"

#include <algorithm>

#include "core/campaign/stages/stage.hpp"
#include "core/game/bombs.hpp"
#include "core/maps/layout_in_force.hpp"
#include "protocol/full_state_wire.hpp"

namespace kestrova::protocol {

namespace {

void write_game(Writer& w, const core::Game& g) {
    w.byte(g.player_count);
    w.byte(g.bot_count);
    write_value(w, g.mode);
    write_value(w, g.rules);
    write_value(w, g.map_choice);
    w.zigzag32(g.width);
    w.zigzag32(g.height);
    write_value(w, g.spawns);
    write_value(w, g.phase);
    w.varint(g.total_steps);
    w.varint(g.round);
    w.varint(g.round_steps);
    write_value(w, g.tiles);
    write_value(w, g.flames);
    write_value(w, g.players);
    write_value(w, g.bombs);
    write_value(w, g.paused ? std::optional<std::uint8_t>(g.paused_by) : std::nullopt);
    write_value(w, g.mode_state);
    write_value(w, g.trick);
    write_value(w, g.trick_state);
    write_value(w, g.drops);
    w.varint(g.next_bomb_id);
    w.varint(g.wall_drops);
    w.varint(g.rng);
    encode_events(w, g.events);
    w.boolean(g.second_trick.has_value());
    if (g.second_trick) {
        write_value(w, *g.second_trick);
        write_value(w, g.second_trick_state);
    }
}

// The grid's fire, read as any list is, with what its burning cells name
// gathered on the way, so that the safety check need not walk it again.
FireOwners read_fire(Reader& r, std::vector<core::Flame>& fire) {
    Reader ahead = r;
    const std::uint64_t n = ahead.count();
    if (!ahead.ok() || !ahead.makes_at_once(n, sizeof(core::Flame))) {
        read_value(r, fire);  // refused, or a count longer than any grid's
        FireOwners owners;
        for (const core::Flame& f : fire) owners.add(f);
        return owners;
    }
    r = ahead;
    fire.clear();
    fire.reserve(std::size_t(n));
    const FireOwners owners = Wire<core::Flame>::read_many(r, fire, std::size_t(n));
    if (!r.ok()) fire.clear();
    return owners;
}

// Returns what the burning cells of the fire name.
FireOwners read_game(Reader& r, core::Game& g) {
    g.player_count = r.byte();
    g.bot_count = r.byte();
    read_value(r, g.mode);
    read_value(r, g.rules);
    read_value(r, g.map_choice);
    g.width = r.zigzag32();
    g.height = r.zigzag32();
    read_value(r, g.spawns);
    read_value(r, g.phase);
    g.total_steps = r.u32();
    g.round = r.u16();
    g.round_steps = r.u32();
    read_value(r, g.tiles);
    const FireOwners fire = read_fire(r, g.flames);
    core::forget_lit(g.lit);
    core::forget_written_rows(g.written);
    read_value(r, g.players);
    read_value(r, g.bombs);
    std::optional<std::uint8_t> paused_by;
    read_value(r, paused_by);
    g.paused = paused_by.has_value();
    g.paused_by = paused_by.value_or(0);
    read_value(r, g.mode_state);
    read_value(r, g.trick);
    read_value(r, g.trick_state);
    read_value(r, g.drops);
    g.next_bomb_id = r.u32();
    g.wall_drops = r.u16();
    g.rng = r.u64();
    const std::uint64_t events = r.count();
    g.events = r.ok() ? decode_events(r, events) : std::vector<core::GameEvent>{};
    g.second_trick.reset();
    g.second_trick_state = core::trick_state::Plain{};
    if (r.tag()) {
        core::Trick trick{};
        read_value(r, trick);
        read_value(r, g.second_trick_state);
        g.second_trick = trick;
    }
    return fire;
}

// The wire carries a tile's kind and data, not the item byte a stage's tiles
// keep in `count` (Key wherever the stage sets nothing else). Outside crates,
// whose count the wire does carry, play reads that byte only on gold: it keeps
// a stage's nugget from taking dropped gold. The nugget cells follow from the
// stage's layout. A one-piece pile dropped on a nugget's cell after the nugget
// was taken reads the same on the wire, and is taken for the nugget.
void mark_stage_nuggets(core::Game& g) {
    const auto* level = std::get_if<core::LevelState>(&g.mode_state);
    if (!level) return;
    const core::Stage* stage = core::current_level(*level);
    if (!stage) return;
    const core::MapLayout& layout = stage->layout;
    if (layout.width != g.width || layout.height != g.height || layout.cells.size() != g.tiles.size()) return;
    for (std::size_t i = 0; i < g.tiles.size(); ++i) {
        core::Tile& t = g.tiles[i];
        if (layout.cells[i].kind == core::CellKind::Nugget && t.kind == core::TileKind::Gold && t.data == 1)
            t.count = static_cast<std::uint16_t>(core::Item::Key);
    }
}

}  // namespace

void derive_uncarried(core::Game& g) {
    // After a placing press the glove window is carried as its bomb alone.
    // It ends a window's length after the placing step, and the bomb has aged
    // one step for every step since (its first in the placing step), so the
    // end step follows from its age while it still lies, slides or rides.
    // A bomb gone, held or thrown before the window ends leaves nothing to
    // count from: the window reads as closed.
    for (core::Player& p : g.players) {
        if (p.glove_state != core::kGloveNone) continue;
        p.glove_until = 0;
        const auto bomb = std::find_if(g.bombs.begin(), g.bombs.end(),
                                       [&](const core::Bomb& b) { return b.id == p.glove_bomb; });
        if (bomb == g.bombs.end() || !core::ticks(bomb->state) || bomb->age == 0) continue;
        const std::uint64_t steps = std::uint64_t{g.total_steps} + 1;
        if (bomb->age <= steps) p.glove_until = std::uint32_t(steps - bomb->age + core::kGloveWindow);
    }
}

Result<core::Game, DecodeError> decode_game(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    core::Game game;
    const FireOwners fire = read_game(r, game);
    if (!r.ok()) return Err{*r.error()};
    derive_uncarried(game);
    // A state the simulation could not step is as unusable as a torn one,
    // but the log says which of the two it was.
    if (!safe_to_step(game, fire)) return Err{DecodeError::UnsafeState};
    // Only a whole state: a frame update's tiles are changes, never a
    // stage's untouched nugget, and the tiles it leaves alone keep theirs.
    mark_stage_nuggets(game);
    return game;
}

Result<core::Game, std::string> decode_full_state(std::span<const std::uint8_t> bytes) {
    auto game = decode_game(bytes);
    if (!game) return Err{std::string(decode_error_text(game.error()))};
    return std::move(*game);
}

std::vector<std::uint8_t> encode_full_state(const core::Game& game) {
    std::vector<std::uint8_t> out;
    // Room for the whole state at once: the grid takes about a byte a tile
    // and five a fire record, a player under a hundred bytes, an event a
    // few. A state past the guess grows as any list does.
    out.reserve(1024 + game.tiles.size() * 2 + game.flames.size() * 6 + game.players.size() * 128 +
                game.bombs.size() * 32 + game.events.size() * 12);
    Writer w(out);
    write_game(w, game);
    return out;
}

}  // namespace kestrova::protocol
