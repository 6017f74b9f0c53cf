#include "protocol/full_state.hpp"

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

void read_game(Reader& r, core::Game& g) {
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
    read_value(r, g.flames);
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
}

// The trick-state variant each trick runs with.
std::size_t trick_state_index(core::Trick trick) {
    const auto t = std::size_t(trick);
    return t <= std::size_t(core::Trick::Cristal) ? 0 : t - 2;
}

bool trick_fits(core::Trick trick, const core::TrickState& state, const core::Game& g) {
    if (state.index() != trick_state_index(trick)) return false;
    if (const auto* cages = std::get_if<core::trick_state::Gaiolas>(&state)) {
        for (const auto& cage : cages->cages)
            if (const auto* miner = std::get_if<core::cage_rider::Miner>(&cage.rider))
                if (miner->slot >= g.player_count) return false;
    }
    return true;
}

// Every mode but battle royale plays with at most four slots, and its rules
// index four-slot tables by the owner of a bomb, a fire or a downing.
constexpr std::uint8_t kSmallMatchPlayers = 4;

bool owners_fit(const core::Game& g) {
    if (g.mode == core::Mode::BattleRoyale) return true;
    if (g.player_count > kSmallMatchPlayers) return false;
    const bool campaign = g.mode == core::Mode::Campaign;
    const auto slot_ok = [&](std::uint8_t owner) {
        return owner < kSmallMatchPlayers || (campaign && owner == core::kEnemySlot);
    };
    const std::uint32_t mask = 0xFu | (campaign ? 1u << core::kEnemySlot : 0u);
    for (const auto& b : g.bombs)
        if (!slot_ok(b.owner)) return false;
    for (const auto& f : g.flames)
        if (f.burning() && (!slot_ok(f.last_owner) || (f.owners & ~mask) != 0)) return false;
    for (const auto& p : g.players)
        if (p.downed_cause && !slot_ok(p.downed_cause->owner)) return false;
    return true;
}

}  // namespace

bool safe_to_step(const core::Game& g) {
    if (g.width < 0 || g.height < 0 || g.width > kMaxGridSide || g.height > kMaxGridSide) return false;
    const std::size_t cells = std::size_t(g.width) * std::size_t(g.height);
    if (cells > kMaxGridCells || g.tiles.size() != cells || g.flames.size() != cells) return false;
    if (g.player_count > core::kMaxPlayers || g.bot_count > g.player_count) return false;
    if (g.players.size() != g.player_count || g.spawns.size() < g.player_count) return false;
    if (g.paused && g.paused_by >= g.player_count) return false;
    if (g.mode_state.index() != std::size_t(g.mode)) return false;
    const std::uint8_t teams = g.mode == core::Mode::BattleRoyale ? core::kMaxPlayers : 4;
    for (std::size_t i = 0; i < g.players.size(); ++i) {
        const auto& p = g.players[i];
        if (p.slot != i || p.team >= teams) return false;
    }
    for (const auto& b : g.bombs) {
        if (b.owner >= core::kMaxPlayers) return false;
        if (const auto* held = std::get_if<core::bomb_state::Held>(&b.state))
            if (held->slot >= g.player_count) return false;
        if (const auto* boarded = std::get_if<core::bomb_state::Boarded>(&b.state)) {
            const auto* ramal = std::get_if<core::trick_state::Ramal>(&g.trick_state);
            if (!ramal || boarded->trolley >= ramal->trolleys.size()) return false;
        }
        if (core::is_live(b.state) && !core::in_grid(g, core::cell_of(b.x), core::cell_of(b.y))) return false;
    }
    if (!owners_fit(g)) return false;
    if (const auto* paint = std::get_if<core::PaintState>(&g.mode_state)) {
        if (paint->cells.size() != core::kPaintCells || paint->pending.size() != core::kPaintCells) return false;
        for (const auto* list : {&paint->cells, &paint->pending})
            for (const auto& c : *list)
                if (c.painted && c.colour >= kSmallMatchPlayers) return false;
    }
    if (const auto* level = std::get_if<core::LevelState>(&g.mode_state))
        if (level->player_count > kSmallMatchPlayers) return false;
    if (const auto* br = std::get_if<core::BrState>(&g.mode_state))
        if (br->eliminated.size() != g.player_count) return false;
    if (!trick_fits(g.trick, g.trick_state, g)) return false;
    if (g.second_trick && !trick_fits(*g.second_trick, g.second_trick_state, g)) return false;
    return true;
}

Result<core::Game, DecodeError> decode_game(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    core::Game game;
    read_game(r, game);
    if (!r.ok()) return Err{*r.error()};
    // A state the simulation could not step is as unusable as a torn one.
    if (!safe_to_step(game)) return Err{DecodeError::UnknownVariant};
    return game;
}

Result<core::Game, std::string> decode_full_state(std::span<const std::uint8_t> bytes) {
    auto game = decode_game(bytes);
    if (!game) return Err{std::string(decode_error_text(game.error()))};
    return std::move(*game);
}

std::vector<std::uint8_t> encode_full_state(const core::Game& game) {
    std::vector<std::uint8_t> out;
    Writer w(out);
    write_game(w, game);
    return out;
}

}  // namespace kestrova::protocol
