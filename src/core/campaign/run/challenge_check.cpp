/*
 * Decides whether a recorded run proves a challenge, going from the cheap tests to the costly one.
 * check_challenge parses the text, holds the tape's settings to the fair ones, takes a step budget
 * from the map's stage and only then replays the tape under that budget. The first failure ends
 * the check and travels back as a MapProblem, so each step may rely on what the steps before it
 * established.
 */
#include "core/campaign/run/challenge_check.hpp"

#include <algorithm>
#include <string>

#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/item.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

namespace {

Err<MapProblem> fail(ProblemKind kind, std::string message) {
    MapProblem p;
    p.kind = kind;
    p.message = std::move(message);
    return Err{std::move(p)};
}

Err<MapProblem> invalid(std::string message) { return fail(ProblemKind::FitaInvalida, std::move(message)); }

bool kit_empty(const Kit& k) {
    return k.bombs == 0 && k.fire == 0 && k.speed == 0 && !k.kick && !k.glove && !k.remote && !k.pierce &&
           !k.powder && !k.pickaxe && !k.helmet && !k.canary && !k.boots;
}

// These words repeat kDifficultyNames of the challenge text, so a message names the difficulty as
// the player's own tape spells it.
std::string_view difficulty_text(Difficulty d) {
    switch (d) {
        case Difficulty::Easy:
            return "facil";
        case Difficulty::Hard:
            return "dificil";
        default:
            return "normal";
    }
}

}  // namespace

// With a tempo of 120, one clock and a 15 by 13 grid without Fuga, the walk is 10 * 13 * 11 = 1430
// and the budget (30 + 120) * 60 + 1430 + 1800 = 12230 steps.
std::uint32_t challenge_budget(const Stage& stage) {
    constexpr auto kClock = static_cast<std::uint8_t>(Item::Clock);
    std::uint64_t clocks = 0;
    // A draw counts with its whole weight: weight 3 stands for three clocks and adds 5400 steps.
    for (const ItemDraw& d : stage.draws)
        if (d.item == kClock) clocks += d.weight;
    for (const FixedItem& f : stage.fixed_items)
        if (f.item == kClock) ++clocks;
    const std::uint64_t w = stage.layout.width;
    const std::uint64_t h = stage.layout.height;
    // A grid two cells wide or less walks zero steps; without the test the unsigned subtraction
    // would wrap to a huge number.
    const std::uint64_t walk = 10 * (w > 2 ? w - 2 : 0) * (h > 2 ? h - 2 : 0);
    std::uint64_t collapse = 0;
    if (const auto* fuga = std::get_if<stage_objective::Fuga>(&stage.objective))
        collapse = std::uint64_t{fuga->atraso} * 60 + std::uint64_t{fuga->passos_por_coluna} * w;
    const std::uint64_t budget = (30 * clocks + stage.tempo) * 60 + std::max(walk, collapse) + 1800;
    // The sum is made in 64 bits and clamped here, so an extreme stage gets the largest budget
    // instead of a wrapped, tiny one.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(budget, UINT32_MAX));
}

Result<void, MapProblem> check_challenge(std::string_view text, const MapId& expected,
                                         const ChallengeStop& should_stop) {
    auto parsed = parse_challenge(text);
    if (!parsed) return invalid(std::move(parsed).error());
    const Tape& tape = *parsed;
    const std::string key = key_hex(expected);

    if (!tape.on_map || tape.map != expected) return invalid("a fita não é do mapa " + key);
    if (tape.humans != 1) return invalid("pessoas " + std::to_string(tape.humans) + ", precisa de 1");
    if (tape.bots != 0) return invalid("bots " + std::to_string(tape.bots) + ", precisa de 0");
    if (tape.difficulty != Difficulty::Normal)
        return invalid("dificuldade " + std::string(difficulty_text(tape.difficulty)) +
                       ", precisa de normal");
    if (tape.lives != 3) return invalid("vidas " + std::to_string(tape.lives) + ", precisa de 3");
    if (!std::all_of(tape.kits.begin(), tape.kits.end(), kit_empty))
        return invalid("o Kit precisa estar vazio");
    if (tape.friendly_fire) return invalid("o fogo amigo precisa estar desligado");

    // The budget comes from the map's own stage, so a map that cannot be found, or has none, ends
    // the check before any replay.
    const MapDef* map = find_map(expected);
    if (!map || !map->stage) return invalid("o Desafio " + key + " não está no registro");
    const std::uint32_t budget = challenge_budget(*map->stage);

    // Entries with a count of zero are pauses. Their number is held to the budget before the
    // replay starts.
    const auto pauses = static_cast<std::uint64_t>(std::count_if(
        tape.inputs.begin(), tape.inputs.end(), [](const TapeEntry& e) { return e.count == 0; }));
    if (pauses > budget)
        return invalid(std::to_string(pauses) + " pausas, mais que os " + std::to_string(budget) +
                       " passos do teto");

    std::uint64_t steps = 0;
    bool cancelled = false;
    ReplayProgress progress{steps, should_stop, cancelled};
    const std::uint64_t word = replay_tape(tape, budget, progress);
    // The two flags are read before the outcome, because a match never built or stopped midway
    // says nothing about whether the tape wins.
    if (word & kReplayNoMatch) return invalid("não deu para montar o Desafio");
    if (word & kReplayCancelled)
        return fail(ProblemKind::TesteDemorado,
                    "a conferência da fita passou do prazo no passo " + std::to_string(steps));
    const std::uint8_t outcome = replay_outcome(word);
    // A lost level and one still undecided when the replay ended both fail as SemFitaDeVitoria;
    // the message tells them apart and adds the budget when the replay hit it.
    if (outcome != kLevelCleared) {
        std::string message = "a fita não vence o Desafio (";
        message += outcome == kLevelFailed ? "Some(Failed)" : "None";
        if (word & kReplayCapped) message += ", e passou do teto de " + std::to_string(budget) + " passos";
        return fail(ProblemKind::SemFitaDeVitoria, message + ")");
    }
    return {};
}

}  // namespace kestrova::core
