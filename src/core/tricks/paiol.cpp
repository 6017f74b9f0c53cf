/*
 * Turns the tile into floor, then adds an ordinary lying bomb with a fresh id and the barrel mark,
 * so the shared bomb code can handle it.
 */
#include "core/tricks/paiol.hpp"

namespace kestrova::core {

void light_barrel(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner) {
    set_tile(game, col, row, floor_tile());
    Bomb b;
    b.state = bomb_state::Lying{};
    b.id = game.next_bomb_id++;
    b.x = cell_centre(col);
    b.y = cell_centre(row);
    b.fuse = kBarrelFuse;
    b.age = 0;
    b.owner = owner;
    b.range = kBarrelRange;
    b.barrel = true;
    game.bombs.push_back(b);
    game.events.push_back(ev::BarrelLit{col, row});
}

}  // namespace kestrova::core
