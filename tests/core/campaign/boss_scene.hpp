#pragma once
// A carried boss arena played from the step its fight begins, as the
// campaign tool's `fight` makes the match: the scenes the boss brains'
// tests set up, with the miners moved where a scene wants them.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/stage.hpp"

namespace kestrova::core::testing {

// The fight's first step has run, unless `before_fight`: then the next
// step ends the intro. The miners are out of their grace.
inline Game boss_scene(std::string_view id, Difficulty difficulty = Difficulty::Normal, std::uint8_t humans = 1,
                       std::uint8_t bots = 0, std::uint64_t seed = 7, bool before_fight = false) {
    std::optional<Game> made = trial_stage_match(stage_index(id), humans, bots, seed, difficulty);
    if (!made) {
        ADD_FAILURE() << "the boss arena " << id << " does not build";
        return Game{};
    }
    Game game = std::move(*made);
    const auto intro_left = [&] {
        const auto& boss = std::get<LevelState>(game.mode_state).boss;
        return boss && boss->phase.kind == BossPhaseKind::Intro ? boss->phase.ticks : 0;
    };
    while (game.phase.kind == PhaseKind::Countdown || intro_left() > (before_fight ? 1 : 0)) step(game);
    if (!before_fight) step(game);
    for (Player& p : game.players) p.protect_timer = 0;
    game.events.clear();
    return game;
}

inline BossState& scene_boss(Game& game) { return *std::get<LevelState>(game.mode_state).boss; }
inline const BossSpec& scene_spec(const Game& game) { return *current_boss_def(game); }

inline BossPhase phase(BossPhaseKind kind, std::uint16_t ticks = 0, std::uint16_t total = 0) {
    BossPhase p;
    p.kind = kind;
    p.ticks = ticks;
    p.total = total;
    return p;
}

// The boss stands on the centre of the cell.
inline void place_boss(Game& game, std::int32_t col, std::int32_t row) {
    scene_boss(game).x = cell_centre(col);
    scene_boss(game).y = cell_centre(row);
}

inline Bomb& lay_scene_bomb(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner, std::uint16_t fuse,
                      std::uint8_t range = 3) {
    Bomb b;
    b.id = game.next_bomb_id++;
    b.x = cell_centre(col);
    b.y = cell_centre(row);
    b.owner = owner;
    b.fuse = fuse;
    b.range = range;
    game.bombs.push_back(b);
    return game.bombs.back();
}

}  // namespace kestrova::core::testing
