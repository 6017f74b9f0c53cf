/*
 * Walks the player slots once a frame and appends placed effects for players who stand in a
 * certain kind of cell: outside the battle-royale zone, or on water. Each function paces its
 * sounds with a per-slot memory, one by clock seconds and the other by match steps. Volume and pan
 * come from a shared helper that measures from the listening player, so without a listener nothing
 * is appended.
 */
#include "client/audio/zone_sounds.hpp"

#include <algorithm>
#include <variant>

#include "client/audio/listening.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::client::audio {
namespace {

constexpr std::int32_t kZoneRange = 12;
// Serves both as the steps between two splashes and as the most steps one frame may add.
constexpr std::uint32_t kSplashSteps = 14;

// A request placed at the player's cell around the listener, if heard.
std::optional<Placed> around_listener(const core::Game& game, const std::optional<std::size_t>& listener,
                                      const core::Player& p) {
    if (!listener) return std::nullopt;
    const core::Player& l = game.players[*listener];
    return placed_at(floor_cell(p.x) - floor_cell(l.x), floor_cell(p.y) - floor_cell(l.y), kZoneRange);
}

}  // namespace

void zone_sounds(ZoneMemory& m, const ZoneContext& c, std::vector<PlaySfxAt>& out) {
    if (!c.game || c.game->paused) return;
    const auto* br = std::get_if<core::BrState>(&c.game->mode_state);
    if (!br) return;
    const core::Game& game = *c.game;
    // A new slot starts at 0, so its first gas sound is not held back.
    m.next.resize(game.players.size(), 0.0f);
    const core::CellRect zone = core::br_zone_at(*br, game.round_steps);
    const auto listener = listening_slot(game, c.spectate);
    for (std::size_t i = 0; i < game.players.size(); ++i) {
        const core::Player& p = game.players[i];
        if (!p.alive) continue;
        const std::int32_t x = floor_cell(p.x), y = floor_cell(p.y);
        // Both edges belong to the zone: x = 3 with w = 4 covers cells 3 to 6.
        if (x >= zone.x && x <= zone.x + zone.w - 1 && y >= zone.y && y <= zone.y + zone.h - 1) continue;
        if (!cell_on_screen(c.view, x, y)) continue;
        if (c.now < m.next[i]) continue;
        // Spread over the slots, so the players of a crowd do not cough in step.
        m.next[i] = c.now + 1.4f + 0.13f * static_cast<float>(i % 5);
        if (const auto at = around_listener(game, listener, p))
            out.push_back({at->gain, at->pan, GAS_EFFECT});
    }
}

void trick_sounds(TrickMemory& m, const core::Game* game, const camera::Spectate& spectate,
                  std::vector<PlaySfxAt>& out) {
    if (!game) return;
    const std::uint32_t step = game->total_steps;
    // A step count that went back, as with a new match, gives 0. From 100 to 103 gives 3, and a
    // jump of 400 is cut to 14.
    const std::uint32_t grown = step > m.last_step ? std::min(step - m.last_step, kSplashSteps) : 0;
    m.last_step = step;
    if (grown == 0 || game->paused) return;
    m.counters.resize(game->players.size(), kSplashSteps);
    const bool royale = game->mode == core::Mode::BattleRoyale;
    const core::MapLayout& layout = core::trick_grid(*game);
    const auto listener = listening_slot(*game, spectate);
    for (std::size_t i = 0; i < game->players.size(); ++i) {
        const core::Player& p = game->players[i];
        bool wading = p.alive && p.moved && p.on_foot() && !royale;
        if (wading) {
            const std::int32_t x = floor_cell(p.x), y = floor_cell(p.y);
            const bool inside = x >= 0 && y >= 0 && x < layout.width && y < layout.height;
            const std::size_t at = inside ? std::size_t(x) + std::size_t(y) * std::size_t(layout.width) : 0;
            wading = inside && at < layout.trick_cells.size() &&
                     layout.trick_cells[at].tag == core::TrickTag::Water;
        }
        // Out of the water the counter is refilled, so the first step back in splashes at once: 14
        // + 3 = 17 passes the threshold and resets to 0.
        if (!wading) {
            m.counters[i] = kSplashSteps;
            continue;
        }
        m.counters[i] += grown;
        if (m.counters[i] < kSplashSteps) continue;
        m.counters[i] = 0;
        if (const auto at = around_listener(*game, listener, p))
            out.push_back({0.6f * at->gain, at->pan, SPLASH_EFFECT});
    }
}

}  // namespace kestrova::client::audio
