/*
 * Times the two halves of preparing a menu page's rows: listing the entries, and wording each one.
 * The listing benchmarks refill one vector in every pass, while the wording ones list the entries
 * once and then time the texts alone. All of them run on default settings, apart from a player
 * name in the wording ones.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/row_text.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"

namespace {

using namespace kestrova::client::menu;
namespace core = kestrova::core;

// The draw system's two calls a frame reuse one list.
void BM_PageEntriesSoundTest(benchmark::State& state) {
    kestrova::client::settings::Settings settings;
    PageContext context;
    context.settings = &settings;
    // Outlives the passes, so later ones can write into storage the first has already allocated.
    std::vector<MenuEntry> entries;
    for (auto _ : state) {
        page_entries_into(entries, MenuPage::SoundTest, 0, core::Mode::Classic, context, false);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_PageEntriesSoundTest);

void BM_PageEntriesRulesPaint(benchmark::State& state) {
    kestrova::client::settings::Settings settings;
    PageContext context;
    context.settings = &settings;
    std::vector<MenuEntry> entries;
    for (auto _ : state) {
        page_entries_into(entries, MenuPage::Rules, 0, core::Mode::Paint, context, false);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_PageEntriesRulesPaint);

// Shared body of the row text benchmarks. One pass words every row of the page, so pages compare
// only after dividing by the rows counter: 80 µs over 160 rows would be 0.5 µs a row.
void page_row_texts(benchmark::State& state, MenuPage page) {
    kestrova::client::settings::Settings settings;
    settings.player_name = "Mineira do Norte";
    kestrova::client::session::LocalSetup setup;
    PageContext context;
    context.settings = &settings;
    const std::vector<MenuEntry> entries = page_entries(page, 0, core::Mode::Classic, context, false);
    // Left empty, so the rows are worded with no key capture under way.
    const std::optional<BindCapture> capture;
    for (auto _ : state)
        for (const MenuEntry& e : entries)
            benchmark::DoNotOptimize(menu_row_text(e, settings, setup, capture, context, page, 0));
    state.counters["rows"] = static_cast<double>(entries.size());
}
void BM_RowTextsSoundTest(benchmark::State& state) { page_row_texts(state, MenuPage::SoundTest); }
BENCHMARK(BM_RowTextsSoundTest);
void BM_RowTextsOptions(benchmark::State& state) { page_row_texts(state, MenuPage::Options); }
BENCHMARK(BM_RowTextsOptions);

}  // namespace
