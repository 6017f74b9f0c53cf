#pragma once
// A challenge level that one miner wins by holding right, and the tape of
// that win as the game records it: for the service's tests and benchmarks.

#include <optional>
#include <string>

#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/game/phase.hpp"
#include "core/game/player.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::testing {

// A walled room of side w x h whose exit lies on the first row `exit_at`
// cells right of spawn 1; held right, the miner escapes.
inline core::CustomMap escape_map(std::int32_t w = 15, std::int32_t h = 13, std::int32_t exit_at = 2) {
    core::CustomMap map;
    map.kind = core::MapKind::Desafio;
    map.width = w;
    map.height = h;
    const std::u32string wall(static_cast<std::size_t>(w), U'#');
    auto row = [&](char32_t first) {
        std::u32string r = U"#";
        r += first;
        r += std::u32string(static_cast<std::size_t>(w - 3), U'_');
        r += U'#';
        return r;
    };
    map.glyphs = wall;
    std::u32string first = row(U'1');
    first[static_cast<std::size_t>(1 + exit_at)] = U'X';
    map.glyphs += first + row(U'2') + row(U'3') + row(U'4');
    for (std::int32_t r = 5; r < h - 1; ++r) map.glyphs += row(U'_');
    map.glyphs += wall;
    core::CustomLevel level;
    level.objetivo = core::objective::Fuga{core::Side::Esquerda, 10, 50};
    level.tempo = 45;
    level.alvo = 30;
    level.semente = 4;
    map.level = std::move(level);
    return map;
}

// The challenge text of one person holding `input` (right to win, 0 to
// stand and lose) from the end of the countdown until the level ends.
inline std::string held_run(const core::CustomMap& map, std::uint32_t input = core::input::kRight) {
    auto built = core::check_custom_legend(map);
    if (!built) return {};
    const core::MapId id = core::register_map(std::move(built).value()).id;
    const core::MapDef* def = core::find_map(id);
    if (!def || !def->stage) return {};
    const core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    core::Tape tape = core::new_map_tape(id, run, 1, 0, def->stage->semente);
    std::optional<core::Game> game = core::tape_match(tape);
    if (!game) return {};
    for (std::uint32_t n = 0; n < 60000; ++n) {
        if (core::end_kits(*game)) return core::write_challenge(tape);
        const std::uint32_t word = game->phase.kind == core::PhaseKind::Countdown ? 0 : input;
        if (!game->players.empty() && !game->players[0].is_bot())
            core::set_input(*game, 0, static_cast<core::PlayerInput>(word));
        core::step(*game);
        core::tape_push_input(tape, word);
    }
    return {};
}

}  // namespace kestrova::testing
