#pragma once
// The whole state of one running match. A plain value: copying it copies
// every list, and the copy shares nothing with the original (online play
// predicts and re-simulates from copies). Nothing in it depends on the clock,
// on addresses or on the iteration order of unordered containers.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/bomb.hpp"
#include "core/game/events.hpp"
#include "core/game/flame.hpp"
#include "core/game/grid.hpp"
#include "core/game/lit_cells.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/mode_state.hpp"
#include "core/game/phase.hpp"
#include "core/game/player.hpp"
#include "core/game/rng.hpp"
#include "core/game/rules.hpp"
#include "core/game/tile.hpp"
#include "core/game/trick.hpp"
#include "core/game/trick_state.hpp"
#include "core/game/written_rows.hpp"

namespace kestrova::core {

// Cells where a dying miner's power-ups were scattered, kept until the round
// step `until`.
struct Drop {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint32_t until = 0;
    friend bool operator==(const Drop&, const Drop&) = default;
};

inline constexpr std::size_t kMaxPlayers = 32;

struct Game {
    Rules rules;
    MapChoice map_choice;
    Mode mode = Mode::Classic;
    std::uint8_t player_count = 0;
    std::uint8_t bot_count = 0;  // the last bot_count slots
    std::int32_t width = 15;
    std::int32_t height = 13;
    std::vector<GridCell> spawns;  // start cell per slot
    Phase phase;
    std::uint32_t total_steps = 0;  // unpaused steps since the match began
    std::uint16_t round = 0;
    std::uint32_t round_steps = 0;  // every round timer compares against this
    std::vector<Tile> tiles;        // width x height, row-major
    std::vector<Flame> flames;      // same size and order as tiles
    std::vector<Player> players;    // index = slot
    std::vector<Bomb> bombs;        // creation order; removed, never reordered
    bool paused = false;
    std::uint8_t paused_by = 0;
    ModeState mode_state;
    Trick trick = Trick::Galeria;
    TrickState trick_state;
    std::vector<Drop> drops;
    std::uint32_t next_bomb_id = 0;
    std::uint16_t wall_drops = 0;  // position in the sudden-death wall sequence
    std::uint64_t rng = 0;
    std::vector<GameEvent> events;  // this step's, in order
    std::optional<Trick> second_trick;
    TrickState second_trick_state;  // meaningful only with a second trick
    // Not match state: which cells may burn, for the step's countdowns;
    // equal in every match, carried by copies.
    LitCells lit;
    // Not match state either: which rows had a tile rewritten since the
    // bots last read the tiles.
    WrittenRows written;

    // All defaulted in game.cpp: defined here, they would build the members
    // of the 115-way event variant in every file that makes, copies or
    // compares a match.
    Game();
    Game(const Game&);
    Game(Game&&) noexcept;
    Game& operator=(const Game&);
    Game& operator=(Game&&) noexcept;
    ~Game();
    friend bool operator==(const Game&, const Game&);
};

// The next random number of the match, and a draw below n (n > 0).
// A miner carries at most this many bombs (bomb power-ups stop there).
inline constexpr std::uint8_t kMaxCarriedBombs = 8;
// How many bombs a match holds at once at most: every miner's, and room for
// the few a campaign level's enemies and bosses lay.
inline std::size_t live_bomb_bound(const Game& game) { return kMaxCarriedBombs * game.players.size() + 16; }

inline std::uint64_t next_random(Game& game) { return splitmix64_next(game.rng); }
inline std::uint64_t draw_below(Game& game, std::uint64_t n) { return draw_below(game.rng, n); }

inline bool in_grid(const Game& game, std::int32_t col, std::int32_t row) {
    return col >= 0 && row >= 0 && col < game.width && row < game.height;
}
// Index of an in-grid cell.
inline std::size_t cell_index(const Game& game, std::int32_t col, std::int32_t row) {
    return static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(game.width);
}

// Writes an in-grid cell's tile, marking its row for the bots' next read.
inline void set_tile(Game& game, std::int32_t col, std::int32_t row, Tile tile) {
    game.tiles[cell_index(game, col, row)] = tile;
    mark_row_written(game.written, row);
}

// The tile at a cell; a Wall outside the grid. In line: the bots and the
// blasts ask it for every cell they look at.
inline Tile tile_at(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) ? game.tiles[cell_index(game, col, row)] : wall_tile();
}
// The first live bomb (lying, sliding, conveyed) in list order on the cell.
const Bomb* bomb_at(const Game& game, std::int32_t col, std::int32_t row);
Bomb* bomb_at(Game& game, std::int32_t col, std::int32_t row);
// Bombs the player owns in any state, barrels' bombs excluded.
std::uint32_t own_live_bombs(std::span<const Bomb> bombs, const Player& player);
// The slot exists and died by flame or collapse credited to another slot.
bool killed_by_other(const Game& game, std::uint8_t slot);
// Sets the input of an existing player that is not frozen; otherwise nothing.
void set_input(Game& game, std::uint8_t slot, PlayerInput input);

// The mode state of a kind, or null when the match is in another mode.
template <typename T>
T* mode_as(Game& game) { return std::get_if<T>(&game.mode_state); }
template <typename T>
const T* mode_as(const Game& game) { return std::get_if<T>(&game.mode_state); }

}  // namespace kestrova::core
