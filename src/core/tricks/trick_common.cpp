/*
 * Looks up the trick layout for cell walks and applies campaign trick hits, letting a helmet take
 * the blow.
 */
#include "core/game/campaign_hooks.hpp"
#include "core/tricks/trick_common.hpp"

#include <algorithm>

#include "core/game/deaths.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

TrickCells::TrickCells(const Game& game) {
    // In battle royale layout_ stays null, which at() answers with an empty TrickCell.
    if (game.mode != Mode::BattleRoyale) layout_ = &trick_grid(game);
}

void trick_hits_in_campaign(Game& game, std::uint8_t slot, DeathCauseKind cause, std::uint8_t owner) {
    Player& p = game.players[slot];
    if (p.helmet) {
        p.helmet = false;
        p.protect_timer = 120;
        game.events.push_back(ev::HelmetBroken{slot});
        return;
    }
    hit_player(game, slot, cause, owner);
}

}  // namespace kestrova::core
