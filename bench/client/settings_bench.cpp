/*
 * Times turning a settings record into JSON and parsing it back, each on the same well-filled
 * record, which is built before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "client/settings/store.hpp"

namespace {

using namespace kestrova::client::settings;

Settings busy_record() {
    Settings s = default_settings();
    for (int m = 0; m < kestrova::core::kModeCount; ++m) {
        s.rules[static_cast<kestrova::core::Mode>(m)] = kestrova::core::Rules{};
        s.maps[static_cast<kestrova::core::Mode>(m)] = kestrova::core::map_choice::Custom{};
    }
    for (int i = 0; i < 40; ++i) s.tutorials_seen.push_back("tutorial_" + std::to_string(i));
    s.player_name = "Mineira";
    return s;
}

void BM_SettingsToJson(benchmark::State& state) {
    const Settings s = busy_record();
    for (auto _ : state) benchmark::DoNotOptimize(settings_to_json(s));
}
BENCHMARK(BM_SettingsToJson);

// The decoder alone: a token in the text keeps protected storage out of it.
void BM_SettingsFromJson(benchmark::State& state) {
    Settings s = busy_record();
    std::string text = settings_to_json(s);
    // The needle has to match the encoder's output to the letter, its space included. If it is
    // absent, find gives npos and replace throws std::out_of_range, so the timed loop is never
    // reached with a null token.
    const std::string needle = "\"account_token\": null";
    text.replace(text.find(needle), needle.size(), "\"account_token\": \"t\"");
    for (auto _ : state) benchmark::DoNotOptimize(settings_from_json(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SettingsFromJson);

}  // namespace
