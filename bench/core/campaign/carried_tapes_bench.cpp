// The headless replay of one won run of every carried graph level, as the
// carried-tape test replays the kept tapes: the runs are recorded here by the
// campaign's bot on a person's slot, as the kept ones were, so the figure
// follows the carried levels without reading the test tree.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/bots/challenge_pilot.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/tape.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/modes/match_step.hpp"

namespace {

using namespace kestrova::core;

// A won run of the level for one person on Normal, trying match seeds until
// the bot wins; nothing when none of them does.
std::optional<Tape> won_run(const std::string& id) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Tape tape = new_stage_tape(id, new_campaign_run(Difficulty::Normal, false, 1), 1, 0, seed);
        std::optional<Game> made = tape_match(tape);
        if (!made) return std::nullopt;
        Game& game = *made;
        Pilot pilot;
        std::uint32_t settling = 0;
        const auto outcome = [&] { return std::get<LevelState>(game.mode_state).outcome; };
        for (std::uint32_t n = 0; n < kReplayCap && game.phase.kind != PhaseKind::MatchOver; ++n) {
            if (outcome() != kLevelUndecided && ++settling > kReplaySettleSteps) break;
            const PlayerInput input = pilot_input(game, pilot);
            set_input(game, 0, input);
            tape_push_input(tape, input);
            game.events.clear();
            step(game);
        }
        if (outcome() == kLevelCleared) return tape;
    }
    return std::nullopt;
}

const std::vector<Tape>& carried_runs() {
    static const std::vector<Tape> runs = [] {
        ::unsetenv("KELMIT_CAMPAIGN_DIR");
        const CampaignData& data = reload_campaign_data();
        std::vector<Tape> out;
        const auto graph = campaign_graph(data);
        if (!graph) return out;
        for (const Node& node : (*graph)->no)
            if (node.fase && node_has_stage(data, node))
                if (auto tape = won_run(*node.fase)) out.push_back(std::move(*tape));
        return out;
    }();
    return runs;
}

void BM_ReplayCarriedLevelRuns(benchmark::State& state) {
    const std::vector<Tape>& runs = carried_runs();
    if (runs.empty()) {
        state.SkipWithError("no carried level was won");
        return;
    }
    std::uint64_t steps = 0;
    bool all_won = true;
    for (auto _ : state) {
        steps = 0;
        for (const Tape& tape : runs) {
            std::uint64_t counter = 0;
            bool cancelled = false;
            ReplayProgress progress{counter, [] { return false; }, cancelled};
            const std::uint64_t word = replay_tape(tape, kReplayCap, progress);
            all_won = all_won && replay_outcome(word) == 0;
            steps += replay_steps(word);
        }
        benchmark::DoNotOptimize(steps);
    }
    if (!all_won) state.SkipWithError("a recorded run did not replay to its win");
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_ReplayCarriedLevelRuns)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
