#pragma once
// Enemies put by hand on the open fixture level "campo" (13 x 11 cells of
// floor inside its walls), and small helpers to set the scene around them.

#include "core/campaign/enemies/enemy_run.hpp"
#include "core/campaign/enemies/enemy_spawn.hpp"
#include "core/game/match_fixtures.hpp"
#include "level_fixtures.hpp"

namespace kestrova::core::testing {

inline std::uint8_t kind_of(const Game& game, std::string_view id) {
    const auto defs = match_enemy_defs(game);
    for (std::size_t k = 0; k < defs.size(); ++k)
        if (defs[k].id == id) return static_cast<std::uint8_t>(k);
    ADD_FAILURE() << "no fixture enemy " << id;
    return 0;
}

inline const EnemyDef& def_named(const Game& game, std::string_view id) {
    return match_enemy_defs(game)[kind_of(game, id)];
}

// An open level with its one miner parked in the top-left corner.
inline Game open_field(std::uint8_t humans = 1) {
    Game game = level_match("campo", humans);
    for (std::uint8_t s = 0; s < game.players.size(); ++s) put(game, s, 1, 1 + s);
    return game;
}

inline Enemy& add_enemy(Game& game, std::string_view id, std::int32_t col, std::int32_t row,
                        Dir facing = Dir::Right) {
    EXPECT_TRUE(spawn_enemy(game, kind_of(game, id), col, row, facing));
    return level_of(game).enemies.back();
}

inline void lay_bomb(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner = 0,
                     std::uint8_t range = 2) {
    Bomb b;
    b.state = bomb_state::Lying{};
    b.id = game.next_bomb_id++;
    b.x = cell_centre(col);
    b.y = cell_centre(row);
    b.owner = owner;
    b.range = range;
    game.bombs.push_back(b);
}

inline void set_fire(Game& game, std::int32_t col, std::int32_t row, std::uint32_t owners,
                     std::uint8_t last_owner) {
    Flame& f = game.flames[cell_index(game, col, row)];
    mark_fire(game.lit, cell_index(game, col, row));
    f.timer = 20;
    f.owners = owners;
    f.last_owner = last_owner;
}

// An enemy of the named kind added at a cell; its index in the level's list.
inline std::size_t place(Game& game, std::string_view id, std::int32_t col, std::int32_t row, Dir facing = Dir::Right) {
    add_enemy(game, id, col, row, facing);
    return level_of(game).enemies.size() - 1;
}

inline Enemy& enemy_at(Game& game, std::size_t i) { return level_of(game).enemies[i]; }
inline EnemyState state_of(const Enemy& e) { return static_cast<EnemyState>(e.state); }

// Players that no enemy can hurt, so a brain's moves can be watched to the end.
inline void shield(Game& game) {
    for (Player& p : game.players) p.protect_timer = 60000;
}

}  // namespace kestrova::core::testing
