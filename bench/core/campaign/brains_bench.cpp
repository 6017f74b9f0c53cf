// The step of a 21 x 13 campaign level holding 24 enemies with every brain
// (hounds and sappers searching, towers firing, toads and eels in a pond,
// a brakeman and a stowaway on a rail loop) and four players on random
// input: step times and heap allocations per step once warm.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"
#include "support/alloc_count.hpp"

namespace {

using namespace kestrova::core;
namespace fs = std::filesystem;

// Twenty tables, one for every tipo named in the legenda of the level below. Renaming a table
// means changing that legenda too, and for toupeira also the gera list of ninho.
constexpr const char* kBrainEnemies = R"([toupeira]
nome = {}
vida = 1
velocidade = 5
pausa = 12
pausa_passos = 45
ameaca = 1
[lesma]
nome = {}
vida = 1
velocidade = 3
rastro = 480
rastro_max = 12
ameaca = 2
[cupim]
nome = {}
vida = 1
velocidade = 5
pausa = 6
pausa_passos = 30
come = 90
ameaca = 3
[rato]
nome = {}
cerebro = "investe"
vida = 1
velocidade = 6
velocidade_ataque = 16
aviso = 30
alcance = 6
ameaca = 2
[morcego]
nome = {}
cerebro = "sobrevoa"
vida = 1
velocidade = 7
dinamite_segura = true
ameaca = 1
[nuvem]
nome = {}
cerebro = "sobrevoa"
vida = 2
velocidade = 4
pausa = 30
aviso = 40
escalda = 60
recarga = 180
ameaca = 2
[sapador]
nome = {}
cerebro = "bombardeia"
vida = 1
velocidade = 6
velocidade_ataque = 9
pausa = 8
recarga = 240
fogo = 2
ameaca = 1
[olho]
nome = {}
cerebro = "torre"
vida = 1
velocidade = 0
alcance = 10
aviso = 70
disparo = 20
recarga = 200
ameaca = 1
[cabo]
nome = {}
cerebro = "torre"
vida = 1
velocidade = 0
alcance = 4
aviso = 60
disparo = 20
recarga = 200
reto = true
ameaca = 1
[engrenagem]
nome = {}
cerebro = "patrulha"
vida = 3
velocidade = 8
ameaca = 2
[aranha]
nome = {}
cerebro = "cai_do_teto"
vida = 1
velocidade = 6
aviso = 60
alcance = 4
recarga = 120
ameaca = 1
[guarda]
nome = {}
cerebro = "anda_no_trilho"
vida = 2
velocidade = 6
velocidade_ataque = 10
alcance = 6
aviso = 30
persegue = 180
recarga = 120
ameaca = 3
[alma]
nome = {}
cerebro = "atravessa"
vida = 1
velocidade = 5
recarga = 480
ausencia = 180
ameaca = 1
[enguia]
nome = {}
cerebro = "nada"
vida = 1
velocidade = 5
aviso = 45
disparo = 20
recarga = 150
ameaca = 1
[sapo]
nome = {}
cerebro = "salta"
vida = 1
velocidade = 0
pausa_passos = 60
aviso = 20
salto = 30
ameaca = 2
[falso]
nome = {}
cerebro = "imita"
vida = 2
velocidade = 5
alcance = 2
aviso = 30
ameaca = 1
[eco]
nome = {}
cerebro = "copia"
vida = 1
velocidade = 11
atraso = 120
ameaca = 1
[cao]
nome = {}
cerebro = "caca"
vida = 2
velocidade = 5
velocidade_max = 12
rampa = 120
recalcula = 30
aviso = 30
ameaca = 3
[ninho]
nome = {}
cerebro = "gera"
vida = 3
velocidade = 0
recarga = 100
max_gerados = 2
gera = ["toupeira"]
ameaca = 1
[clandestino]
nome = {}
vida = 1
velocidade = 5
carona = true
aviso = 20
recarga = 60
ameaca = 2
)";

// The atores grid has the same 21 x 13 cells as layout, and the legenda turns its letters into
// enemies. Twenty kinds make 24 enemies because s and e appear twice and h three times: 17 + 2 + 2
// + 3. zoo_match checks that total, so adding or removing a letter means changing the number there
// and in the benchmark's name.
constexpr const char* kBrainLevel = R"(id = "zoo"
nome = { pt = "Zoo" }
truques = ["ramal", "alagada"]
objetivo = { tipo = "sobreviver", ondas = [] }
tempo = 600
alvo = 90
semente = 3
caixotes = 20
layout = '''
#####################
#1....._____.......2#
#.#.#.#_#_#_#.#.#.#.#
#___________________#
#.#.#_~~~~~_#.#.#.#.#
#_____~~~~~_________#
#.#.#_~~~~~_#.#.#.#.#
#___________________#
#.#.#.#.#.#.#.#.#.#.#
#_@==============___#
#_=_____________=___#
#3===============__4#
#####################
'''
atores = '''
.....................
.....................
.....................
.l.t.c.r...m...n...s.
.........e...........
.....p.e....G.f..o...
.....................
.s.h.O.C.h...g.h.a.N.
.....................
.....B...............
..........k..........
.....................
.....................
'''

[legenda]
t = { tipo = "toupeira" }
l = { tipo = "lesma" }
c = { tipo = "cupim" }
r = { tipo = "rato" }
m = { tipo = "morcego" }
n = { tipo = "nuvem" }
s = { tipo = "sapador" }
O = { tipo = "olho" }
C = { tipo = "cabo" }
g = { tipo = "engrenagem" }
a = { tipo = "aranha" }
G = { tipo = "alma" }
B = { tipo = "guarda" }
e = { tipo = "enguia" }
p = { tipo = "sapo" }
f = { tipo = "falso" }
o = { tipo = "eco" }
h = { tipo = "cao" }
N = { tipo = "ninho" }
k = { tipo = "clandestino" }
)";

// The process holds one campaign at a time, so each run loads its own.
void load_zoo() {
    // The process id keeps two benchmark programs running at once from writing to the same
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("kestrova-brains-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "fases");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // written out before the reload reads them.
    std::ofstream(dir / "inimigos.toml") << kBrainEnemies;
    std::ofstream(dir / "fases" / "zoo.toml") << kBrainLevel;
    ::setenv("KELMIT_CAMPAIGN_DIR", dir.c_str(), 1);
    (void)reload_campaign_data();
    ::unsetenv("KELMIT_CAMPAIGN_DIR");
    fs::remove_all(dir);
}

// Builds the state the benchmark copies for each run: four people and no bots, stepped until the
// countdown ends so that no measured step belongs to it.
Game zoo_match() {
    load_zoo();
    std::optional<Game> made = trial_stage_match(0, 4, 0, 11);
    if (!made) std::abort();  // the level above always builds
    Game game = std::move(*made);
    while (game.phase.kind == PhaseKind::Countdown) step(game);
    // An enemy lost or added would leave the figures describing another load than the 24 in the
    // benchmark's name.
    if (std::get<LevelState>(game.mode_state).enemies.size() != 24) std::abort();
    return game;
}

// Each player gets a new input on about one step in eight and is otherwise left alone, like
// someone holding a key. The second draw happens only when the first is a multiple of 8, and gives
// 0 to 31. The generator state belongs to the caller and moves on with every call.
void random_inputs(Game& game, std::uint64_t& rng) {
    for (Player& p : game.players)
        if (splitmix64_next(rng) % 8 == 0) p.input = static_cast<PlayerInput>(splitmix64_next(rng) % 32);
}

// Median and 99th percentile of the step times, and heap allocations per
// step past each run's first 600 steps; every 3600 steps it starts over.
void BM_TickZoo24EnemiesEveryBrain4Players(benchmark::State& state) {
    const Game start = zoo_match();
    Game game = start;
    // Set once per call and not rewound when the match starts over, so successive runs of 3600
    // steps see different inputs while every call of the benchmark repeats the same sequence.
    std::uint64_t rng = 17;
    std::uint32_t steps = 0;
    std::uint64_t allocations = 0, counted = 0;
    std::vector<double> times;
    // Room for 65536 samples up front, so storing one never allocates inside the loop. Steps past
    // that room still run and count for allocations, but leave no sample in the percentiles.
    times.reserve(1 << 16);
    for (auto _ : state) {
        random_inputs(game, rng);
        game.events.clear();
        const std::uint64_t a0 = kestrova::testing::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        tick(game);
        const auto t1 = std::chrono::steady_clock::now();
        // Here steps holds the ticks finished before this one, so the first 600 are left out and a
        // full run adds 3000.
        if (steps >= 600) {
            allocations += kestrova::testing::allocations() - a0;
            ++counted;
        }
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (++steps == 3600) {
            // Copying the whole match back is kept out of the benchmark's own time. Setting steps
            // to 0 also brings back the 600 uncounted steps.
            state.PauseTiming();
            game = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    // With 1000 sorted samples these two lines take indexes 500 and 990.
    state.counters["p50_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    // Also reads 0 when the call ended within its first 600 steps, as a short trial call of the
    // library may.
    state.counters["allocs_per_step"] =
        counted == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(counted);
}

BENCHMARK(BM_TickZoo24EnemiesEveryBrain4Players);

}  // namespace
