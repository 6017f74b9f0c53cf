// What the linter holds the campaign's own documents to beyond the two
// passes of the checker, one fault at a time on the checker's clean level.
#include "core/campaign/run/content_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "level_check_fixtures.hpp"

namespace kestrova::core {
namespace {

namespace ct = checker_testing;
using ct::Lines;

// Takes the stage by value and swaps in a seven-row layout whose rows 3 and 5, counted from 0,
// come from the caller. Both strings must be 15 glyphs wide like the fixed rows. Positions in the
// expected lines are (column, row): in "#2...D.......3#" the `D` has index 5, hence (5, 3).
Stage with_rows(Stage stage, std::string_view row3, std::string_view row5) {
    stage.layout = ct::rows_layout({"###############", "#1____________#", "#_#.#.#.#.#.#_#", row3, "#_#.#.#.#.#.#_#",
                                row5, "###############"});
    return stage;
}

// Defines the same three moves whatever the cycle names, so the outcome turns on the cycle and the
// brain. The drill case has `garra` defined but not in its cycle and expects nothing; once the
// cycle names it, the same brain gets a finding.
Stage arena_with(std::vector<std::string> cycle, BossKind brain) {
    Stage stage = ct::clean_level();
    stage.boss = BossSpec{};
    stage.boss->cerebro = brain;
    stage.boss->etapa.push_back(StageDef{100, cycle, 0});
    stage.boss->moves["investida"] = move::Investida{105, 32};
    stage.boss->moves["pausa"] = move::Pausa{60};
    stage.boss->moves["garra"] = move::Garra{80, 3, 3, 240};
    stage.objective = stage_objective::Chefe{};
    return stage;
}

TEST(LevelContent, ReportsEachFaultExactly) {
    struct Case {
        const char* what;
        // Called inside the loop, so each case starts from its own level and no change carries
        // over to the next.
        std::function<Stage()> make;
        Lines expected;
    };
    const std::string door = "porta_sem_interruptor: ";
    const Case cases[] = {
        {"clean", [] { return ct::clean_level(); }, {}},
        {"a door and its switch",
         [] { return with_rows(ct::clean_level(), "#2...D.S.....3#", "#_.....X.....4#"); }, {}},
        {"a door without a switch", [] { return with_rows(ct::clean_level(), "#2...D.......3#", "#_.....X.....4#"); },
         {"(5, 3) " + door + "1 porta(s) para 0 interruptor(es) (`S`): cada interruptor abre uma só porta"}},
        {"the alternative exit behind a door, no switch",
         [] {
             Stage s = with_rows(ct::clean_level(), "#2...........3#", "#_...Y.X.....4#");
             // This flag makes the `Y` at (5, 5) count as a door; the next case keeps the same
             // rows without it and expects nothing.
             s.door_exit = true;
             return s;
         },
         {"(5, 5) " + door + "1 porta(s) para 0 interruptor(es) (`S`): cada interruptor abre uma só porta"}},
        {"the alternative exit under a crate needs no switch",
         [] { return with_rows(ct::clean_level(), "#2...........3#", "#_...Y.X.....4#"); }, {}},
        {"a door and the exit behind one with one switch",
         [] {
             // `D` and `Y` make two doors against one `S`. There is one finding for the shortage,
             // placed on the upper door at (5, 3), not one per door.
             Stage s = with_rows(ct::clean_level(), "#2...D..S....3#", "#_...Y.X.....4#");
             s.door_exit = true;
             return s;
         },
         {"(5, 3) " + door + "2 porta(s) para 1 interruptor(es) (`S`): cada interruptor abre uma só porta"}},
        {"a known track",
         [] {
             Stage s = ct::clean_level();
             s.musica = "escorada";
             return s;
         },
         {}},
        {"an unknown track",
         [] {
             Stage s = ct::clean_level();
             s.musica = "xyz";
             return s;
         },
         {"musica_desconhecida: `musica` \"xyz\" não existe"}},
        {"the highest floor",
         [] {
             Stage s = ct::clean_level();
             // Each value sits exactly on its maximum, so the limits are inclusive.
             s.piso = FloorFile{8, 8, 6};
             return s;
         },
         {}},
        {"nine dynamites",
         [] {
             Stage s = ct::clean_level();
             // Just the dynamites are over, 9 against 8, yet the message prints all three values.
             s.piso = FloorFile{9, 2, 0};
             return s;
         },
         {"piso_fora_dos_limites: `piso` com 9 dinamites, fogo 2 e velocidade 0; o máximo é 8, 8 e 6"}},
        {"the drill's moves", [] { return arena_with({"investida", "pausa"}, BossKind::Perfuratriz); }, {}},
        {"a claw for the default brain",
         [] { return arena_with({"investida", "garra", "pausa"}, BossKind::Perfuratriz); },
         {"golpe_sem_cerebro: o cérebro padrão (o de quem não diz `cerebro`) não faz o golpe garra (garra): no "
          "lugar dele o chefe só pausa"}},
        {"a claw for its own brain", [] { return arena_with({"garra", "pausa"}, BossKind::Drusa); }, {}},
    };
    for (const Case& c : cases) {
        std::vector<CheckFinding> findings;
        check_level_content(c.make(), findings);
        // Compares the whole list, so an extra finding or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(ct::finding_lines(findings), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace kestrova::core
