/*
 * Plays one boss stage without a screen and prints what happens, each line led by its step number.
 * The stage is found by id, built as a trial match and checked for a boss before the loop starts.
 * Each turn of the loop applies the scripted inputs, advances the game one step, then prints the
 * events, a changed trick and a newly begun boss phase, in that order. The texts come from
 * event_line and phase_text, which only read the game. Setup failures go to stderr and return 1.
 */
#include "fight_command.hpp"

#include <fmt/core.h>

#include <cstdlib>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/events.hpp"
#include "core/maps/builtin.hpp"
#include "core/modes/match_step.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

namespace {

const char* dir_text(kc::Dir d) {
    switch (d) {
        case kc::Dir::Up: return "cima";
        case kc::Dir::Down: return "baixo";
        case kc::Dir::Left: return "esquerda";
        case kc::Dir::Right: return "direita";
    }
    return "?";
}

// Describes the phase as it stands when called, so ticks is the countdown at its start only if the
// call comes on the step the phase began. Positions are turned into grid cells, and kinds without
// a case of their own get just the pose and the countdown.
std::string phase_text(const kc::BossState& boss) {
    const kc::BossPhase& p = boss.phase;
    const std::string pose(kc::pose_name(p));
    switch (p.kind) {
        case kc::BossPhaseKind::Aim: return fmt::format("{}: alinha com o jogador {}", pose, p.target);
        case kc::BossPhaseKind::Warn:
            return fmt::format("{}: {} passos, investida para {} a {} por passo", pose, p.ticks, dir_text(p.dir),
                               p.speed);
        case kc::BossPhaseKind::Charge:
            return fmt::format("{}: para {} de ({}, {})", pose, dir_text(p.dir), kc::cell_of(boss.x), kc::cell_of(boss.y));
        case kc::BossPhaseKind::Stunned:
            return fmt::format("{}: {} passos em ({}, {}), exposta em {}", pose, p.ticks, kc::cell_of(boss.x),
                               kc::cell_of(boss.y), dir_text(p.rear));
        case kc::BossPhaseKind::Rain: return fmt::format("{}: {} pedras em {} passos", pose, boss.cells.size(), p.ticks);
        default: return fmt::format("{}: {} passos", pose, p.ticks);
    }
}

// Counts columns plus rows, ignoring walls: from cell (3, 4) to (6, 2) is 3 + 2 = 5. Returns -1
// when no player is alive, which no real distance can be. The 64-bit operands keep the differences
// from overflowing.
std::int64_t nearest_player(const kc::Game& game, std::int32_t col, std::int32_t row) {
    std::int64_t best = -1;
    for (const kc::Player& p : game.players) {
        if (!p.alive) continue;
        const std::int64_t d = std::abs(std::int64_t{kc::cell_of(p.x)} - col) + std::abs(std::int64_t{kc::cell_of(p.y)} - row);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

// What of the step's events the fight is told by; null for the rest.
std::optional<std::string> event_line(const kc::Game& game, const kc::GameEvent& e) {
    if (const auto* x = std::get_if<kc::ev::BossStage>(&e)) return fmt::format("etapa {}", x->stage);
    if (const auto* x = std::get_if<kc::ev::BossHit>(&e)) return fmt::format("acerto em ({}, {}): vida {}", x->x, x->y, x->hp);
    if (const auto* x = std::get_if<kc::ev::BossImmune>(&e)) return fmt::format("imune em ({}, {})", x->x, x->y);
    if (std::holds_alternative<kc::ev::BossBump>(e)) return std::string("batida");
    if (const auto* x = std::get_if<kc::ev::BossRock>(&e)) return fmt::format("pedra em ({}, {})", x->x, x->y);
    if (const auto* x = std::get_if<kc::ev::EnemySpawned>(&e)) {
        // Measured after the step has finished, so it uses where the players stand then, and a
        // player who died in the same step no longer counts.
        const std::int64_t d = nearest_player(game, x->x, x->y);
        if (d < 0) return fmt::format("invocado em ({}, {}), nenhum jogador vivo", x->x, x->y);
        return fmt::format("invocado em ({}, {}), a {} casas do jogador mais perto", x->x, x->y, d);
    }
    if (const auto* x = std::get_if<kc::ev::PlayerDied>(&e)) {
        const kc::Player& p = game.players[x->player];
        return fmt::format("jogador {} morreu em ({}, {})", x->player, kc::cell_of(p.x), kc::cell_of(p.y));
    }
    if (std::holds_alternative<kc::ev::BossDied>(e)) return std::string("derrotada");
    if (std::holds_alternative<kc::ev::LevelCleared>(e)) return std::string("fase vencida");
    if (std::holds_alternative<kc::ev::LevelFailed>(e)) return std::string("fase perdida");
    // The caller prints nothing for such an event.
    return std::nullopt;
}

}  // namespace

int fight_command(const PlayOptions& options) {
    const kc::CampaignData& data = kc::campaign_data();
    std::optional<std::uint16_t> index;
    for (std::size_t i = 0; i < data.stages.size(); ++i)
        if (data.stages[i].id == options.id) index = static_cast<std::uint16_t>(i);
    if (!index) {
        fmt::print(stderr, "fase não encontrada: {}\n", options.id);
        return 1;
    }
    // Stays empty without a script file, and then no input is ever set from here.
    Script script;
    if (options.script) {
        std::string error;
        auto read = read_script(*options.script, error);
        if (!read) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        script = std::move(*read);
    }
    std::optional<kc::Game> made =
        kc::trial_stage_match(*index, options.humans, options.bots, options.seed, options.difficulty, options.route);
    if (!made) {
        fmt::print(stderr, "a fase não monta: {}\n", kc::entry_stage(data, data.stages[*index]).error());
        return 1;
    }
    kc::Game& game = *made;
    // Gives a pointer into the game's own state, or null when the level holds no boss. It is asked
    // for again after every step instead of being kept across one, since a step may remove the
    // boss.
    const auto boss_of = [&]() -> const kc::BossState* {
        const auto* level = std::get_if<kc::LevelState>(&game.mode_state);
        return level && level->boss ? &*level->boss : nullptr;
    };
    // The lines below use boss_of() without a check and rely on this one.
    if (!boss_of()) {
        fmt::print(stderr, "a fase {} não tem chefe\n", options.id);
        return 1;
    }
    fmt::print("chefe: {} vida {} em ({}, {})\n", options.id, boss_of()->hp, kc::cell_of(boss_of()->x),
               kc::cell_of(boss_of()->y));
    if (!options.route.empty()) {
        const auto& modules = std::get<kc::LevelState>(game.mode_state).modules;
        std::string route;
        std::size_t i = 0;
        // Choices and modules are walked side by side, and each pair prints as the branch followed
        // by the trick's name. A choice beyond the last module shows Galeria, so with two choices
        // and one module the second reads as Galeria.
        for (const auto& [depth, branch] : options.route)
            route += fmt::format("{}{} {}", route.empty() ? "" : ", ", branch,
                                 kc::trick_name(i < modules.size() ? modules[i++] : kc::Trick::Galeria));
        fmt::print("rota: {}\n", route);
    }
    // The opening phase is the starting point for comparison, so it gets no line merely for being
    // there.
    kc::BossPhase last = boss_of()->phase;
    kc::Trick trick = game.trick;
    // The latest input of each slot, kept between steps.
    std::map<std::uint8_t, kc::PlayerInput> held;
    // The step limit ends a fight that neither side finishes.
    while (game.phase.kind != kc::PhaseKind::MatchOver && game.round_steps < options.steps) {
        // The script is keyed by the step about to be played, one past those counted: at
        // round_steps 9 the entry for 10 is taken. While the game is not simulating, no entry is
        // read.
        if (game.phase.simulating())
            if (const auto at = script.find(game.round_steps + 1); at != script.end())
                for (const auto& [slot, input] : at->second) held[slot] = input;
        // Set again before every step, so an input lasts until the script replaces it: one given
        // at step 10 and next changed at 40 holds for steps 10 to 39. Slots the script has not
        // named yet are left alone.
        for (const auto& [slot, input] : held) kc::set_input(game, slot, input);
        // Without this, events of earlier steps would be printed again under the new step number.
        game.events.clear();
        kc::step(game);
        for (const kc::GameEvent& e : game.events)
            if (const auto line = event_line(game, e)) fmt::print("{} {}\n", game.round_steps, *line);
        // The final boss brings its modules' tricks into the hall.
        if (game.trick != trick) fmt::print("{} truque {}\n", game.round_steps, kc::trick_name(game.trick));
        trick = game.trick;
        const kc::BossState* boss = boss_of();
        // With the boss gone there is no phase to tell, but the loop goes on so the events that
        // end the level are still printed.
        if (!boss) continue;
        // A phase begins when its kind changes or its countdown starts again.
        const kc::BossPhase& now = boss->phase;
        // A countdown going from 3 to 2 is the same phase running on; one going from 1 to 30 with
        // the same kind is a new phase and gets its line.
        if (now.kind != last.kind || now.ticks > last.ticks) fmt::print("{} {}\n", game.round_steps, phase_text(*boss));
        last = now;
    }
    const auto& level = std::get<kc::LevelState>(game.mode_state);
    // Neither outcome is set when the step limit came first, which prints as "indecisa".
    const char* outcome = level.outcome == kc::kLevelCleared ? "vencida" : level.outcome == kc::kLevelFailed ? "perdida" : "indecisa";
    fmt::print("passos: {}\nresultado: {}\n", game.round_steps, outcome);
    // A lost or undecided fight also returns 0: the code tells that the fight was played, not how
    // it ended.
    return 0;
}

}  // namespace kestrova::tools::campaign
