// The level editor's document: one pencil drag through the mirror, and the
// re-check the editor runs 0.3 s after the last change.
#include <benchmark/benchmark.h>

#include "client/editor/doc.hpp"
#include "client/editor/tools.hpp"
#include "core/maps/generated.hpp"

namespace {

namespace core = kestrova::core;
namespace editor = kestrova::client::editor;

// The largest challenge: 21 x 13 with 24 moles and an escape to the right.
core::CustomMap escape_with_24_moles() {
    core::CustomMap map;
    map.kind = core::MapKind::Desafio;
    map.width = 21;
    map.height = 13;
    const char32_t* rows[] = {U"#####################", U"#1_.................#", U"#2#.#.#.#.#.#.#.#.#.#",
                              U"#3..................#", U"#4#.#.#.#.#.#.#.#.#.#", U"#...................#",
                              U"#.#.#.#.#.#.#.#.#.#.#", U"#...................#", U"#.#.#.#.#.#.#.#.#.#.#",
                              U"#...................#", U"#.#.#.#.#.#.#.#.#.#.#", U"#..................X#",
                              U"#####################"};
    for (const char32_t* r : rows) map.glyphs += r;
    map.caixotes = 40;
    core::CustomLevel level;
    level.objetivo = core::objective::Fuga{core::Side::Esquerda, 20, 60};
    level.tempo = 180;
    level.alvo = 90;
    level.semente = 11;
    for (std::int32_t i = 0; i < 24; ++i)
        level.atores.push_back({"toupeira", 7 + (i % 12), 5 + 2 * (i / 12), false, 1});
    map.level = std::move(level);
    return map;
}

// Each drag paints over the previous one with the other glyph, so every
// drag changes its 28 cells; the view takes the changed cells every frame.
void BM_EditorPencilDragQuarterTurn63(benchmark::State& state) {
    editor::EditorDoc doc = editor::new_editor_doc(1, "bench", "", core::blank_layout(core::MapKind::Arena, 63, 63));
    doc.mirror = editor::Mirror::QuarterTurn;
    bool wall = true;
    for (auto _ : state) {
        doc.brush = wall ? U'#' : U'_';
        wall = !wall;
        editor::apply_tool_at(doc, 10, 12, editor::Button::Primary);
        for (std::int32_t i = 1; i <= 6; ++i) editor::drag_tool_to(doc, 10 + i, 12 + i / 2);
        editor::finish_drag(doc);
        doc.changed_cells.clear();
    }
    state.counters["undo"] = static_cast<double>(doc.undo.size());
}
BENCHMARK(BM_EditorPencilDragQuarterTurn63)->Unit(benchmark::kMicrosecond);

void BM_EditorRecheckBattleRoyale63(benchmark::State& state) {
    editor::EditorDoc doc = editor::new_editor_doc(1, "bench", "", core::br_world_layout(63, 7));
    for (auto _ : state) editor::recheck_doc(doc);
    state.counters["findings"] = static_cast<double>(doc.findings.size());
}
BENCHMARK(BM_EditorRecheckBattleRoyale63)->Unit(benchmark::kMicrosecond);

void BM_EditorRecheckChallenge21x13(benchmark::State& state) {
    editor::EditorDoc doc = editor::new_editor_doc(1, "bench", "", escape_with_24_moles());
    for (auto _ : state) editor::recheck_doc(doc);
    state.counters["findings"] = static_cast<double>(doc.findings.size());
}
BENCHMARK(BM_EditorRecheckChallenge21x13)->Unit(benchmark::kMicrosecond);

}  // namespace
