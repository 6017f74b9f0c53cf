/*
 * Plays one campaign stage without a display and prints what happened. play_command finds the
 * stage by its id, reads the optional script, builds the match and steps it until it is over or
 * the limit of round steps is reached. read_script turns the text into a map from round step to
 * the inputs that change there, and the loop keeps these as held input for each slot until another
 * entry replaces them. Failures before the match starts go to stderr and return 1.
 */
#include "play_command.hpp"

#include <fmt/core.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/events.hpp"
#include "core/modes/match_step.hpp"

namespace kc = kestrova::core;

namespace kestrova::tools::campaign {

// Returns nullopt with the reason in error; on success error is left untouched. Lines needn't be
// in order, as the map sorts them by step.
std::optional<Script> read_script(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "roteiro não encontrado: " + path;
        return std::nullopt;
    }
    Script script;
    std::string line;
    for (std::size_t n = 1; std::getline(in, line); ++n) {
        // Cut before parsing, so a comment may follow an entry on its line. The line count n still
        // covers every line, which keeps error messages true to the file.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::uint32_t step = 0;
        unsigned slot = 0;
        std::string keys;
        // Blank and comment-only lines yield no number here and are skipped. Once a step has been
        // read, the slot and keys must follow.
        if (!(words >> step)) continue;
        if (!(words >> slot >> keys) || slot > 3) {
            error = fmt::format("roteiro, linha {}: esperava PASSO JOGADOR TECLAS", n);
            return std::nullopt;
        }
        kc::PlayerInput input = 0;
        // Keys add up: "ux" holds up and detonate together. A lone "-" leaves input at 0, which
        // releases whatever the slot held.
        for (const char k : keys) {
            switch (k) {
                case 'u':
                    input |= kc::input::kUp;
                    break;
                case 'd':
                    input |= kc::input::kDown;
                    break;
                case 'l':
                    input |= kc::input::kLeft;
                    break;
                case 'r':
                    input |= kc::input::kRight;
                    break;
                case 'a':
                    input |= kc::input::kAction;
                    break;
                case 'x':
                    input |= kc::input::kDetonate;
                    break;
                case '-':
                    break;
                default:
                    error = fmt::format("roteiro, linha {}: tecla desconhecida '{}'", n, k);
                    return std::nullopt;
            }
        }
        // A later line for the same step and slot replaces the earlier one.
        script[step][static_cast<std::uint8_t>(slot)] = input;
    }
    return script;
}

namespace {

const char* outcome_text(std::uint8_t outcome) {
    switch (outcome) {
        case kc::kLevelCleared:
            return "vencida";
        case kc::kLevelFailed:
            return "perdida";
        default:
            return "indecisa";
    }
}

}  // namespace

int play_command(const PlayOptions& options) {
    const kc::CampaignData& data = kc::campaign_data();
    std::optional<std::uint16_t> index;
    // Runs through all stages without stopping, so with a repeated id the last one would be taken.
    for (std::size_t i = 0; i < data.stages.size(); ++i)
        if (data.stages[i].id == options.id) index = static_cast<std::uint16_t>(i);
    if (!index) {
        // A graph node, or the stage a node names, that has no document.
        if (const auto graph = kc::campaign_graph(data))
            for (const kc::Node* node : kc::nodes_without_stage(data, **graph))
                if (node->id == options.id || kc::node_stage_id(*node) == options.id) {
                    fmt::print(stderr, "nó {}: falta {} {}, não há o que jogar\n", node->id,
                               node->fase ? "a fase" : "o chefe", kc::node_stage_id(*node));
                    return 1;
                }
        fmt::print(stderr, "fase não encontrada: {}\n", options.id);
        return 1;
    }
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
    std::optional<kc::Game> made = kc::trial_stage_match(*index, options.humans, options.bots, options.seed, options.difficulty);
    if (!made) {
        fmt::print(stderr, "a fase não monta: {}\n", kc::entry_stage(data, data.stages[*index]).error());
        return 1;
    }
    kc::Game& game = *made;
    std::map<std::uint8_t, kc::PlayerInput> held;
    // The countdown and the end of the level take steps outside the round.
    while (game.phase.kind != kc::PhaseKind::MatchOver && game.round_steps < options.steps) {
        // Entries name the step about to run: with round_steps at 9, the entry for 10 is applied.
        // The countdown is passed over, so no entry is taken up before the round simulates.
        if (game.phase.simulating())
            if (const auto at = script.find(game.round_steps + 1); at != script.end())
                for (const auto& [slot, input] : at->second) held[slot] = input;
        // Sent again before every step, not just when the script changes something.
        for (const auto& [slot, input] : held) kc::set_input(game, slot, input);
        // Leaves the list with nothing from earlier steps, so no event is printed twice.
        game.events.clear();
        kc::step(game);
        for (const kc::GameEvent& e : game.events) fmt::print("{} {}\n", game.round_steps, kc::event_text(e));
    }
    const auto& level = std::get<kc::LevelState>(game.mode_state);
    // A run cut off by the step limit has no outcome yet and prints "indecisa". Losing the stage
    // still returns 0, since the command itself worked.
    fmt::print("passos: {}\nresultado: {}\n", game.round_steps, outcome_text(level.outcome));
    return 0;
}

}  // namespace kestrova::tools::campaign
