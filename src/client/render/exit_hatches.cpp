/*
 * Rebuilds the list of exit sprites from the level state and the step counter, walking the exits
 * with for_each_exit.
 */
#include "client/render/exit_hatches.hpp"

#include <variant>

#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::client::render {

void exit_hatches(const core::Game& game, const core::Stage* stage, const core::LevelState* level,
                  std::vector<Hatch>& out) {
    out.clear();
    // Each frame of the loop lasts 10 steps: step 25 gives 25 / 10 = 2, step 30 starts again at 0.
    const std::uint32_t f = game.total_steps / 10 % 3;
    const bool open = level && level->exits_open;
    const bool survival = stage && std::holds_alternative<core::stage_objective::Sobreviver>(stage->objective);
    for_each_exit(core::trick_grid(game), [&](std::int32_t column, std::int32_t row, bool alternate) {
        std::uint32_t sprite = 0;
        // Tested before the survival case, so an alternate exit never shows the elevator. Its shut
        // sprite is also the first frame of its open loop.
        if (alternate) {
            if (!level || !level->alt_revealed) return;
            sprite = open ? 2668 + f : 2668;
        } else if (survival) {
            const auto& clock = level ? level->elevator_steps : std::nullopt;
            // Six rising frames of 50 steps each: clock 0 gives 2787, clock 299 gives 2792, and
            // from 300 on the three-frame loop takes over.
            if (!clock) sprite = 2786;
            else if (*clock < 300) sprite = 2787 + *clock / 50u;
            else sprite = 2793 + f;
        } else {
            sprite = open ? 2665 + f : 2664;
        }
        out.push_back({column, row, sprite});
    });
}

}  // namespace kestrova::client::render
