#pragma once
// Small stages for the level checker's tests: a layout from rows of glyphs of
// any size (the layout reader takes only full-size arenas), a clean level to
// break one thing at a time, and findings printed one per line as the linter
// prints them.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/registry.hpp"
#include "support/test_paths.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace kestrova::core::checker_testing {

using Lines = std::vector<std::string>;

inline MapLayout rows_layout(std::initializer_list<std::string_view> rows) {
    MapLayout layout;
    layout.height = static_cast<std::int32_t>(rows.size());
    layout.width = rows.size() == 0 ? 0 : static_cast<std::int32_t>(rows.begin()->size());
    std::vector<GridCell> spawns(4, GridCell{-1, -1});
    std::int32_t r = 0;
    for (const std::string_view row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const Cell cell = glyph_cell(static_cast<unsigned char>(row[c])).value_or(Cell{});
            if (cell.kind == CellKind::Spawn) spawns[cell.payload] = {static_cast<std::int32_t>(c), r};
            layout.cells.push_back(cell);
        }
        ++r;
    }
    for (const GridCell s : spawns)
        if (s.col >= 0) layout.spawns.push_back(s);
    layout.trick_cells = derive_trick_cells(layout.width, layout.height, layout.cells).value_or(std::vector<TrickCell>{});
    return layout;
}

// A hunt level on which neither pass finds anything: one mole well away from
// the four spawns, one exit.
inline Stage clean_level() {
    Stage stage;
    stage.id = "teste";
    stage.nome = {"Teste", "Test", "Prueba"};
    stage.layout = rows_layout({
        "###############",
        "#1____________#",
        "#_#.#.#.#.#.#_#",
        "#2...........3#",
        "#_#.#.#.#.#.#_#",
        "#_.....X.....4#",
        "###############",
    });
    stage.actors = {StageActor{7, 3, 0, 1, false}};
    stage.objective = stage_objective::Cacada{};
    stage.piso = FloorFile{};
    stage.tempo = 120;
    stage.alvo = 60;
    return stage;
}

inline std::string finding_line(const CheckFinding& f) {
    if (f.cell) return fmt::format("({}, {}) {}: {}", f.cell->col, f.cell->row, f.key, f.message);
    return fmt::format("{}: {}", f.key, f.message);
}

inline Lines finding_lines(const std::vector<CheckFinding>& findings,
                                              std::initializer_list<std::string_view> only_keys = {}) {
    Lines out;
    for (const CheckFinding& f : findings) {
        bool keep = only_keys.size() == 0;
        for (const std::string_view k : only_keys) keep = keep || k == f.key;
        if (keep) out.push_back(finding_line(f));
    }
    return out;
}

// The enemy kinds of check_fixtures as the process's campaign for one suite;
// the carried campaign comes back after it.
class CheckerEnemies : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        const auto dir =
            std::filesystem::path(::kestrova::testing::tests_dir()) / "core/campaign/check_fixtures";
        (void)testing::load_campaign_from(dir.string());
    }
    static void TearDownTestSuite() { (void)reload_campaign_data(); }

    static std::uint8_t enemy(std::string_view id) {
        const auto defs = loaded_enemies(campaign_data());
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (defs[i].id == id) return static_cast<std::uint8_t>(i);
        ADD_FAILURE() << "no enemy " << id;
        return 0;
    }
};

// A stage as a player-made level under test on this thread, and the match
// the campaign's match maker builds from it for one player on normal; the
// slot stays set while this lives, as the match's own look-ups need it.
class TrialLevel {
  public:
    explicit TrialLevel(const Stage& stage) {
        def_.layout = stage.layout;
        def_.stage = std::make_shared<const Stage>(stage);
        def_.id.bytes = {0xC4, 0xEC, 0x4E, 0x12};
        slot_.emplace(def_);
        game_ = map_stage_match(new_campaign_run(Difficulty::Normal, false, 1), def_.id, 1, 0, 7);
    }
    const Stage& stage() const { return *def_.stage; }
    const Game* game() const { return game_ ? &*game_ : nullptr; }

  private:
    MapDef def_;
    std::optional<MapUnderTest> slot_;
    std::optional<Game> game_;
};

}  // namespace kestrova::core::checker_testing
