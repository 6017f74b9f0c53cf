// The level check the editor runs after every edit of a challenge level: the
// map's own checks, the level checker's passes and the trial match.
#include <benchmark/benchmark.h>

#include "core/campaign/run/custom_check.hpp"
#include "core/maps/custom_build.hpp"

namespace kestrova::core {
namespace {

// The largest challenge: 21 x 13 with 24 moles and an escape to the right.
CustomMap escape_with_24_moles() {
    CustomMap map;
    map.kind = MapKind::Desafio;
    map.width = 21;
    map.height = 13;
    const char32_t* rows[] = {U"#####################", U"#1_.................#", U"#2#.#.#.#.#.#.#.#.#.#",
                              U"#3..................#", U"#4#.#.#.#.#.#.#.#.#.#", U"#...................#",
                              U"#.#.#.#.#.#.#.#.#.#.#", U"#...................#", U"#.#.#.#.#.#.#.#.#.#.#",
                              U"#...................#", U"#.#.#.#.#.#.#.#.#.#.#", U"#..................X#",
                              U"#####################"};
    for (const char32_t* r : rows) map.glyphs += r;
    map.caixotes = 40;
    CustomLevel level;
    level.objetivo = objective::Fuga{Side::Esquerda, 20, 60};
    level.tempo = 180;
    level.alvo = 90;
    level.semente = 11;
    for (std::int32_t i = 0; i < 24; ++i)
        level.atores.push_back({"toupeira", 7 + (i % 12), 5 + 2 * (i / 12), false, 1});
    map.level = std::move(level);
    return map;
}

void BM_CheckChallengeLevel21x13(benchmark::State& state) {
    auto built = check_custom_legend(escape_with_24_moles());
    if (!built) {
        state.SkipWithError(built.error().front().message.c_str());
        return;
    }
    const MapDef map = std::move(built).value();
    for (auto _ : state) benchmark::DoNotOptimize(check_custom_level(map));
    state.counters["problems"] = static_cast<double>(check_custom_level(map).size());
}
BENCHMARK(BM_CheckChallengeLevel21x13)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrova::core
