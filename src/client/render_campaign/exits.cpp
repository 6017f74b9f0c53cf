// A campaign level's exits on screen: a hatch on the floor of each exit
// cell that shows whether it can be used, and up to two bobbing arrows over
// the exits the players should head for.

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "client/render/exit_hatches.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_campaign/exit_look.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using render::set_shown;

using render::for_each_exit;
using render::Hatch;

// False also when the level has no current stage, so callers needn't test for one.
template <typename Objective>
bool objective_is(const core::LevelState& level) {
    const core::Stage* stage = core::current_level(level);
    return stage && std::holds_alternative<Objective>(stage->objective);
}

// Matches a fixed pool of sprites to the list by slot number: slot 0 shows the first hatch, and
// slots past the end are hidden. Nothing is spawned or removed here, so hatches beyond the pool's
// size aren't drawn.
void draw_exit_hatches(engine::World& world, std::vector<Hatch>& hatches) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    render::exit_hatches(game, core::current_level(*level), level, hatches);
    world.query<const ExitHatch, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const ExitHatch& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= hatches.size()) return set_shown(vis, false);
            const Hatch& h = hatches[m.slot];
            render::set_sprite(sprite, h.sprite);
            // Places the hatch on the middle of the cell's lower edge: column 2, row 3 gives (40,
            // -64).
            render::move_to(tf, 16.0f * static_cast<float>(h.column) + 8, -16.0f * static_cast<float>(h.row + 1), 0.5f);
            set_shown(vis, true);
        });
}

void draw_exit_arrows(engine::World& world, std::vector<ArrowTarget>& targets) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    arrow_targets(game, *level, targets);
    const float bob = arrow_bob(render::real_now(world));
    const std::uint32_t id = arrow_sprite(game.total_steps);
    const er::Color gold = er::srgb(1.0f, 0.86f, 0.32f), aqua = er::srgb(0.35f, 1.0f, 0.84f);
    world.query<const ExitArrow, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const ExitArrow& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= targets.size()) return set_shown(vis, false);
            const ArrowTarget& a = targets[m.slot];
            // Distance from the top of the map down to the cell's lower edge. It sets the height
            // and also a small depth offset, so an arrow in a lower row gets a larger z: row 3
            // gives 10.02 + 64 / 8192, about 10.028.
            const float floor = 16.0f * static_cast<float>(a.row + 1);
            render::move_to(tf, 16.0f * static_cast<float>(a.column) + 8, -floor + bob, 10.02f + floor / 8192);
            render::set_tint(sprite, a.alternate ? aqua : gold);
            render::set_sprite(sprite, id);
            set_shown(vis, true);
        });
}

}  // namespace

// Clears the list before any test, so each early return leaves it empty and the drawing hides all
// arrows.
void arrow_targets(const core::Game& game, const core::LevelState& level, std::vector<ArrowTarget>& out) {
    out.clear();
    if (level.outcome != core::kLevelUndecided) return;
    // With closed exits only a Resgate stage can show an arrow, and a single miner in state 0 is
    // enough to hold it back. An empty miner list passes the loop.
    if (!level.exits_open) {
        if (!objective_is<core::stage_objective::Resgate>(level)) return;
        for (const core::StrandedMiner& m : level.miners)
            if (m.state == 0) return;
        if (const auto cell = core::first_exit_cell(game)) out.push_back({cell->col, cell->row, false});
        return;
    }
    for_each_exit(core::trick_grid(game), [&](std::int32_t col, std::int32_t row, bool alternate) {
        // An alternate exit stays unmarked until it is revealed, so the arrows don't give it away.
        if (!core::in_grid(game, col, row) || (alternate && !level.alt_revealed)) return;
        out.push_back({col, row, alternate});
    });
}

float arrow_bob(float t) { return 14.5f + std::round(4 * (1.8f + 1.8f * std::sin(4.5f * t))) / 4; }

// Changes picture every 16 steps: steps 0 to 15 show 10511, 16 to 31 show 10512, then it repeats.
std::uint32_t arrow_sprite(std::uint32_t step) { return 10511 + (step / 16) % 2; }

// Each lambda owns its list and is mutable, so the buffer keeps its capacity from frame to frame.
// The chain runs the hatches before the arrows.
engine::SystemConfigs exit_systems() {
    return engine::chain(
        [hatches = std::vector<Hatch>{}](engine::World& w) mutable { draw_exit_hatches(w, hatches); },
        [targets = std::vector<ArrowTarget>{}](engine::World& w) mutable { draw_exit_arrows(w, targets); });
}

}  // namespace kestrova::client::render_campaign
