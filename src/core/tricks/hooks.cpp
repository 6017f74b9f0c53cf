/*
 * Links the game's turn, bomb and blast code to the individual tricks. The pass and settling hooks
 * go through for_each_trick, so a level with two tricks runs both in a fixed order and the second
 * sees what the first has changed. move_trick_bomb and break_tile choose by bomb state or tile
 * kind instead, without asking which tricks are in play.
 */
#include "core/game/trick_hooks.hpp"

#include "base/check.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/alagada.hpp"
#include "core/tricks/britagem.hpp"
#include "core/tricks/escorada.hpp"
#include "core/tricks/gaiolas.hpp"
#include "core/tricks/paiol.hpp"
#include "core/tricks/ramal.hpp"
#include "core/tricks/termal.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

// The match's tricks in the order every pass and hook runs them: the arena
// trick, then the second trick of a campaign level that has one.
template <typename Fn>
void for_each_trick(const Game& game, Fn&& fn) {
    const Trick first = game.trick;
    const std::optional<Trick> second = game.second_trick;
    fn(first);
    if (second) fn(*second);
}

}  // namespace

void player_trick_effects(Game& game, std::uint8_t slot) {
    // Asked for every miner every step; only belts and cages act on miners.
    const auto acts = [](Trick t) { return t == Trick::Britagem || t == Trick::Gaiolas; };
    // Both tricks are tested, as a level may have its belts or cages as the second one.
    if (!acts(game.trick) && !(game.second_trick && acts(*game.second_trick))) return;
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    for_each_trick(game, [&](Trick trick) {
        switch (trick) {
            case Trick::Britagem: belt_push(game, slot); break;
            case Trick::Gaiolas: cage_take_miner(game, slot); break;
            default: break;
        }
    });
}

void settle_bomb(Game& game, std::size_t bomb) {
    KESTROVA_CHECK(bomb < game.bombs.size(), "bomb index out of range");
    // The order matters when two tricks want the same bomb: cage_take_bomb accepts only a lying
    // bomb, so one that an earlier trick has set moving is not caged.
    for_each_trick(game, [&](Trick trick) {
        switch (trick) {
            case Trick::Britagem: belt_take_bomb(game, bomb); break;
            case Trick::Gaiolas: cage_take_bomb(game, bomb); break;
            case Trick::Alagada: wet_bomb(game, bomb); break;
            default: break;
        }
    });
}

void trick_first_pass(Game& game) {
    for_each_trick(game, [&](Trick trick) {
        switch (trick) {
            case Trick::Britagem: belts_first_pass(game); break;
            case Trick::Escorada: props_first_pass(game); break;
            case Trick::Ramal: trolleys_roll(game); break;
            case Trick::Gaiolas: cage_rides(game); break;
            case Trick::Termal: vents_first_pass(game); break;
            default: break;
        }
    });
}

// Works on what the first pass left behind: props whose timer has just reached zero, and trolleys
// at their new positions.
void trick_second_pass(Game& game) {
    for_each_trick(game, [&](Trick trick) {
        switch (trick) {
            case Trick::Escorada: props_collapse(game); break;
            case Trick::Ramal: trolleys_run_over(game); break;
            default: break;
        }
    });
}

void move_trick_bomb(Game& game, std::size_t bomb) {
    KESTROVA_CHECK(bomb < game.bombs.size(), "bomb index out of range");
    // Only conveyed and boarded bombs are moved here; a bomb in any other state is left as it is.
    const BombState& s = game.bombs[bomb].state;
    if (std::holds_alternative<bomb_state::Conveyed>(s)) convey_bomb(game, bomb);
    else if (std::holds_alternative<bomb_state::Boarded>(s)) ride_trolley(game, bomb);
}

void break_tile(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner) {
    if (!in_grid(game, col, row)) return;
    // The kind is read once, before the handler changes the tile, so one call sets off at most one
    // effect. Other kinds are ignored.
    switch (game.tiles[cell_index(game, col, row)].kind) {
        case TileKind::Barrel: light_barrel(game, col, row, owner); break;
        case TileKind::Lever: pull_lever(game, col, row); break;
        case TileKind::Prop: crack_prop(game, col, row, owner); break;
        case TileKind::Switch: switch_struck(game, col, row); break;
        default: break;
    }
}

// Water counts as free, while belts, rails, cages and any other tag do not.
bool trick_cell_free(const Game& game, std::int32_t col, std::int32_t row) {
    const TrickTag tag = trick_cell(game, col, row).tag;
    return tag == TrickTag::None || tag == TrickTag::Water;
}

}  // namespace kestrova::core
