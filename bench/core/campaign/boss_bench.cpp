// The boss's share of one step on a 15 x 13 arena with four players and a
// scripted brain: the boss handling, the crushing test, and the body asks
// that movement (each player's four neighbours) and blasts (four arms of
// three cells from each player) make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/modes/match_step.hpp"

namespace {

using namespace kestrova::core;

constexpr const char* kEnemies = "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 4\nameaca = 1\n";
constexpr const char* kMoves = "pausa = { tipo = \"pausa\", duracao = 60 }\n";
constexpr const char* kArena =
    "id = \"broca\"\nnome = { pt = \"Broca\" }\nvida = 4\ncorpo = [3, 3]\ninicio = [7, 3]\nsemente = 5\n"
    "layout = '''\n"
    "###############\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____________#\n"
    "#_____12______#\n"
    "#_____34______#\n"
    "###############\n"
    "'''\n[[etapa]]\nvida_ate = 100\nciclo = [\"pausa\"]\n";

// Walks across the arena and crushes: every part of the boss's share runs.
class WalkingBrain final : public Brain {
  public:
    BossPhase begin_fight(Game&, BossState&, const BossSpec&, Difficulty) const override {
        return BossPhase{BossPhaseKind::Roam};
    }
    void act(Game&, BossState& boss, const BossSpec&, Difficulty) const override {
        boss.x += boss.flag ? -16 : 16;
        if (boss.x <= 2 * 256 + 128 || boss.x >= 12 * 256 + 128) boss.flag = !boss.flag;
        ++boss.counters[0];
    }
    bool body_crushes() const override { return true; }
};

// The arena's campaign with `brain` driving the drill's kind, made current
// for each run; the carried campaign is put back after it, so the other
// campaign benchmarks find theirs.
void load_arena(const Brain& brain) {
    std::vector<SourceDocument> documents;
    documents.push_back(owned_document("chefes/broca.toml", kArena));
    documents.push_back(owned_document("golpes.toml", kMoves));
    documents.push_back(owned_document("inimigos.toml", kEnemies));
    auto data = build_campaign_data(std::move(documents), "bench");
    data->brains[static_cast<std::size_t>(BossKind::Perfuratriz)] = &brain;
    (void)use_campaign_data(std::move(data));
}

void BM_BossShareOfStep(benchmark::State& state) {
    static const WalkingBrain brain;
    load_arena(brain);
    std::optional<Game> made = trial_stage_match(0, 4, 0, 11);
    if (!made) std::abort();  // the arena above always builds
    Game start = std::move(*made);
    while (start.phase.kind == PhaseKind::Countdown) step(start);
    for (int i = 0; i < 160; ++i) boss_step(start);  // past the intro
    for (Player& p : start.players) p.protect_timer = 60000;  // nobody dies: the same work each step
    Game game = start;
    std::vector<double> times;
    times.reserve(1 << 16);
    std::uint32_t steps = 0;
    std::int32_t covered = 0;
    for (auto _ : state) {
        game.events.clear();
        const auto t0 = std::chrono::steady_clock::now();
        boss_step(game);
        boss_crush(game);
        for (const Player& p : game.players) {
            const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
            for (const Dir d : kAllDirs) {
                covered += boss_body_on(game, c + dir_dx(d), r + dir_dy(d));
                for (std::int32_t k = 1; k <= 3; ++k)
                    covered += boss_body_on(game, c + k * dir_dx(d), r + k * dir_dy(d));
            }
        }
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (++steps == 3600) {
            state.PauseTiming();
            game = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(covered);
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p50_us"] = times[times.size() / 2];
    if (!times.empty()) state.counters["p99_us"] = times[times.size() * 99 / 100];
    (void)reload_campaign_data();
}

BENCHMARK(BM_BossShareOfStep);

}  // namespace
