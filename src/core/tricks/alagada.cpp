/*
 * Answers whether a cell is water and wets a bomb that lies in it. Bomb ids in the trick's state
 * record which bombs have been wetted, so calling wet_bomb again for the same bomb has no further
 * effect.
 */
#include "core/tricks/alagada.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

bool water_at(const Game& game, std::int32_t col, std::int32_t row) {
    return has_trick(game, Trick::Alagada) && trick_cell(game, col, row).tag == TrickTag::Water;
}

void wet_bomb(Game& game, std::size_t index) {
    KESTROVA_CHECK(index < game.bombs.size(), "bomb index out of range");
    if (game.mode == Mode::BattleRoyale) return;
    Bomb& b = game.bombs[index];
    const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
    if (trick_cell(game, c, r).tag != TrickTag::Water) return;
    auto* flood = trick_state_as<trick_state::Alagada>(game);
    if (!flood) return;
    // The list forgets bombs that are gone, so it never outgrows the bombs in play.
    std::erase_if(flood->wetted, [&](std::uint32_t id) {
        return std::none_of(game.bombs.begin(), game.bombs.end(), [&](const Bomb& x) { return x.id == id; });
    });
    // Ids are compared, not indices, since a bomb's index can change when others leave the list.
    if (std::find(flood->wetted.begin(), flood->wetted.end(), b.id) != flood->wetted.end()) return;
    flood->wetted.push_back(b.id);
    // Adds half the fuse, so 180 becomes 270, capped at the 16-bit maximum. Remote bombs keep
    // their fuse but still lose range, which never falls below 1.
    if (!b.remote) b.fuse = static_cast<std::uint16_t>(std::min<std::uint32_t>(b.fuse + b.fuse / 2u, 65535u));
    b.range = b.range > 1 ? static_cast<std::uint8_t>(b.range - 1) : std::uint8_t{1};
    game.events.push_back(ev::BombWetted{c, r});
}

}  // namespace kestrova::core
