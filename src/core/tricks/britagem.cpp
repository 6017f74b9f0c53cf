/*
 * Runs the conveyor belts: they push players, carry bombs and turn round when a lever is pulled.
 * Each belt cell holds one direction byte for normal running and one for reversed, and the shared
 * reversed flag picks between them. belts_first_pass and belt_take_bomb turn lying bombs into
 * conveyed ones, convey_bomb then moves such a bomb until it leaves the belts and lies again, and
 * belt_push handles one player.
 */
#include "core/tricks/britagem.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/bombs.hpp"
#include "core/game/player_turn.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

std::uint8_t belt_byte(const TrickCell& cell, bool reversed) { return reversed ? cell.second : cell.first; }

void start_on_belt(Game& game, Bomb& b, bool reversed) {
    // Bombs in any other state, including those already conveyed, are left as they are.
    if (!std::holds_alternative<bomb_state::Lying>(b.state)) return;
    const std::uint8_t d = trick_cell_code(game, cell_of(b.x), cell_of(b.y), reversed);
    if (d < kDirCount) b.state = bomb_state::Conveyed{static_cast<Dir>(d)};
}

}  // namespace

std::uint8_t trick_cell_code(const Game& game, std::int32_t col, std::int32_t row, bool reversed) {
    const TrickCell cell = trick_cell(game, col, row);  // none in battle royale or outside the layout
    // A wall standing on a belt cell stops the belt there.
    if (cell.tag != TrickTag::Belt || tile_kind(game, col, row) == TileKind::Wall) return kNoBelt;
    return belt_byte(cell, reversed);
}

bool belts_reversed(const Game& game) {
    const auto* belts = trick_state_as<trick_state::Britagem>(game);
    return belts && belts->reversed;
}

void belt_push(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    const Player& p = game.players[slot];
    if (!p.alive || !p.on_foot()) return;
    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
    const std::uint8_t code = trick_cell_code(game, c, r, belts_reversed(game));
    if (code >= kDirCount) return;
    const Dir d = static_cast<Dir>(code);
    // A player walking across the belt is left alone until back on the belt's centre line;
    // otherwise the push would act halfway through the crossing. One who stands still or walks
    // along the belt is pushed anyway.
    const bool off_line = dir_is_vertical(d) ? p.x != cell_centre(c) : p.y != cell_centre(r);
    const bool across = dir_is_vertical(d) != dir_is_vertical(p.facing);
    if (p.moved && off_line && across) return;
    move_player(game, slot, d, kBeltSpeed, false, kForcedMove, p.input);
}

void belt_take_bomb(Game& game, std::size_t index) {
    KESTROVA_CHECK(index < game.bombs.size(), "bomb index out of range");
    start_on_belt(game, game.bombs[index], belts_reversed(game));
}

void belts_first_pass(Game& game) {
    auto* belts = trick_state_as<trick_state::Britagem>(game);
    if (!belts) return;
    // The lever cooldown drops by one per call, so this pass must run once a step for it to
    // measure steps.
    if (belts->lever_cooldown > 0) --belts->lever_cooldown;
    const bool reversed = belts->reversed;
    for (Bomb& b : game.bombs) start_on_belt(game, b, reversed);
}

void convey_bomb(Game& game, std::size_t index) {
    KESTROVA_CHECK(index < game.bombs.size(), "bomb index out of range");
    if (!has_trick(game, Trick::Britagem)) return;
    Bomb& b = game.bombs[index];
    const bool reversed = belts_reversed(game);
    std::int32_t budget = kBeltSpeed;
    // Spends the step's distance piece by piece, since the direction can change at a cell centre.
    // With a budget of 10 and the centre 4 units ahead, the bomb moves 4, reads the belt there and
    // moves the other 6 in the new direction. The bomb must already be in the Conveyed state, or
    // std::get throws.
    while (budget > 0) {
        Dir d = std::get<bomb_state::Conveyed>(b.state).dir;
        const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
        // The belt is read at centres only. Between them the bomb keeps its stored direction, so a
        // lever pulled meanwhile takes effect at the next centre.
        if (on_centre(b.x, b.y)) {
            const TrickCell cell = trick_cell(game, c, r);
            const std::uint8_t code = belt_byte(cell, reversed);
            if (game.mode == Mode::BattleRoyale || cell.tag != TrickTag::Belt || tile_kind(game, c, r) == TileKind::Wall ||
                code >= kDirCount) {
                b.state = bomb_state::Lying{};
                return;
            }
            d = static_cast<Dir>(code);
            b.state = bomb_state::Conveyed{d};
        }
        const bool vertical = dir_is_vertical(d);
        std::int32_t& across = vertical ? b.x : b.y;
        std::int32_t& along = vertical ? b.y : b.x;
        const std::int32_t off_across = lane_offset(across);
        std::int32_t moved = 0;
        // A bomb off the belt's centre line is first drawn onto it and moves along only after
        // that.
        if (off_across != 0) {
            moved = std::min(budget, std::abs(off_across));
            across += off_across < 0 ? moved : -moved;
        } else {
            const std::int32_t off = lane_offset(along) * dir_sign(d);  // negative before the centre
            if (off < 0) {
                moved = std::min(budget, -off);
            } else {
                // The next cell is tested only from the centre onwards, so a blocked bomb still
                // reaches the centre of its own cell.
                if (!cell_clear(game, c + dir_dx(d), r + dir_dy(d))) return;  // waits, still on the belt
                moved = std::min(budget, kCellUnits - off);
            }
            along += moved * dir_sign(d);
        }
        if (moved == 0) return;
        budget -= moved;
    }
}

void pull_lever(Game& game, std::int32_t col, std::int32_t row) {
    auto* belts = trick_state_as<trick_state::Britagem>(game);
    // Pulls during the cooldown are ignored, so one pull cannot flip the belts back on the
    // following steps.
    if (!belts || belts->lever_cooldown != 0) return;
    belts->reversed = !belts->reversed;
    belts->lever_cooldown = kLeverCooldown;
    game.events.push_back(ev::BeltsReversed{col, row});
}

}  // namespace kestrova::core
