/*
 * Runs the campaign checker's reachability pass over small hand-drawn levels and compares its
 * findings with the exact text lines expected. Each test starts from the clean level, swaps in
 * other rows, actors or an objective, and hands the stage to one helper, which builds a trial
 * match, runs the pass and turns the findings into lines. Tests that pass a list of keys look at
 * those findings alone, because a tiny layout may break other rules too. Cells read (column, row),
 * counted from 0 at the top left.
 */
#include <gtest/gtest.h>

#include "core/campaign/bosses/brain.hpp"
#include "level_check_fixtures.hpp"
#include "support/scoped_brain.hpp"

namespace kestrova::core {
namespace {

using checker_testing::clean_level;
using checker_testing::finding_lines;
using checker_testing::rows_layout;
using checker_testing::TrialLevel;
using checker_testing::Lines;

// Both helpers are static and keep nothing between calls, so one test can alter its stage and run
// the pass again.
class LevelReach : public checker_testing::CheckerEnemies {
  protected:
    // Both with the trial match and, for the checks that need none, without.
    static Lines reach_of(const Stage& stage, std::initializer_list<std::string_view> only_keys = {},
                          bool with_match = true) {
        std::vector<CheckFinding> findings;
        if (with_match) {
            // Stage and match both come from the trial, so they describe the same level, and the
            // trial has to live until the check returns.
            const TrialLevel trial(stage);
            // This expectation does not stop the run: with a null match the pass still reports
            // `fase_nao_monta`, but a key filter would drop that line, so the failure has to show
            // here.
            EXPECT_NE(trial.game(), nullptr) << stage.id;
            check_level_reachability(trial.stage(), trial.game(), findings);
        } else {
            check_level_reachability(stage, nullptr, findings);
        }
        // Findings carry the number of the pass that made them; reachability is pass 1, structure
        // is pass 0.
        for (const CheckFinding& f : findings) EXPECT_EQ(f.pass, 1) << f.key;
        // An empty key list keeps every finding.
        return finding_lines(findings, only_keys);
    }
    // Keeps everything of the clean level but its layout and actors; the actors go because their
    // cells were chosen for the old rows.
    static Stage on(std::initializer_list<std::string_view> rows) {
        Stage stage = clean_level();
        stage.layout = rows_layout(rows);
        stage.actors.clear();
        return stage;
    }
};

TEST_F(LevelReach, CleanLevelHasNoFinding) {
    Stage stage = clean_level();
    stage.actors = {StageActor{7, 3, enemy("toupeira"), 1, false}};
    EXPECT_EQ(reach_of(stage), Lines{});
}

TEST_F(LevelReach, MissingMatchSkipsTheMatchChecks) {
    Stage stage = clean_level();
    stage.layout = rows_layout({"#####", "#1bb#", "#bX_#", "#####"});  // a boxed-in start, an exit off the corridor
    stage.actors.clear();
    // The boxed-in start would fail the first-bomb check if a match were there, so a single line
    // shows that the match checks were skipped and not merely passed.
    EXPECT_EQ(reach_of(stage, {}, false), Lines{"fase_nao_monta: não deu para montar a fase"});
}

TEST_F(LevelReach, FloorCountsCratesBarrelsAndPropsAsWalkable) {
    // From (1,1) the way leads down through the barrel, along row 3 through the prop and up
    // through the crate to (3,1). Column 5 is walled off, yet only its floor cell (5,3) is
    // reported, not the crystals above it.
    const Stage stage = on({
        "#######",
        "#1#_#/#",
        "#o#b#/#",
        "#_E_#_#",
        "#######",
    });
    EXPECT_EQ(reach_of(stage, {"chao_inalcancavel"}), Lines{"(5, 3) chao_inalcancavel: chão inalcançável"});
}

class HiddenFloorBrain final : public Brain {
  public:
    bool allows_unreachable_floor() const override { return true; }
};

TEST_F(LevelReach, BossesMayHideFloor) {
    Stage stage = on({
        "#######",
        "#1#_#/#",
        "#_#_#/#",
        "#___#_#",
        "#######",
    });
    stage.objective = stage_objective::Chefe{};
    stage.boss = BossSpec{};
    stage.boss->cerebro = BossKind::Perfuratriz;
    // The floor check needs no match, so both halves of this test run without one.
    EXPECT_EQ(reach_of(stage, {"chao_inalcancavel"}, false), Lines{"(5, 3) chao_inalcancavel: chão inalcançável"});
    const HiddenFloorBrain brain;
    // Replaces the brain registered for this boss kind until the end of the scope; `brain` is
    // declared first so that it outlives the replacement.
    const kestrova::testing::ScopedBrain scoped(BossKind::Perfuratriz, brain);
    EXPECT_EQ(reach_of(stage, {"chao_inalcancavel"}, false), Lines{});
}

TEST_F(LevelReach, EnemiesAwayFromTheStartAndWithinReach) {
    // Distance is columns plus rows to the nearest start, walls ignored: (6,1) is 5 from start 1
    // and passes, (5,1) is 4 and fails, and the nest at (7,3) is 2 from start 3 straight through a
    // wall. Actors are reported before nests drawn in the layout.
    Stage stage = on({
        "###############",
        "#1_N__________#",
        "#_###_###_###_#",
        "#_#_#_#N#_#_#_#",
        "#_###_###_###_#",
        "#2_____3_____4#",
        "###############",
    });
    // The cells (3,3), (11,3) and (7,3) have walls on all four sides, so no blast gets in. The
    // tower at (5,3) is open above and below and is only too close to a start.
    stage.actors = {{6, 1, enemy("toupeira"), 1, false}, {5, 1, enemy("toupeira"), 1, false},
                    {3, 3, enemy("olho"), 1, false},     {11, 3, enemy("vazio"), 1, false},
                    {5, 3, enemy("olho"), 1, false}};
    EXPECT_EQ(reach_of(stage, {"inimigo_perto_da_largada", "inimigo_inalcancavel"}),
              (Lines{"(5, 1) inimigo_perto_da_largada: inimigo a 4 células da largada (mínimo 5)",
                     "(3, 3) inimigo_perto_da_largada: inimigo a 4 células da largada (mínimo 5)",
                     "(11, 3) inimigo_perto_da_largada: inimigo a 4 células da largada (mínimo 5)",
                     "(5, 3) inimigo_perto_da_largada: inimigo a 4 células da largada (mínimo 5)",
                     "(3, 1) inimigo_perto_da_largada: inimigo a 2 células da largada (mínimo 5)",
                     "(7, 3) inimigo_perto_da_largada: inimigo a 2 células da largada (mínimo 5)",
                     "(3, 3) inimigo_inalcancavel: torre que nenhuma explosão alcança",
                     "(11, 3) inimigo_inalcancavel: ninho que nenhuma explosão alcança",
                     "(7, 3) inimigo_inalcancavel: ninho que nenhuma explosão alcança"}));
}

TEST_F(LevelReach, RailAndWaterEnemiesNeedTheirGround) {
    // The pond at (3,3) has props on all four sides, and a prop is no bank even though the floor
    // check walks through it. The water at (10,4) has open floor beside it, so its eel passes.
    Stage stage = on({
        "###############",
        "#1____________#",
        "#_oEo_________#",
        "#_E~E_____~___#",
        "#_oEo_____~___#",
        "#2___3_______4#",
        "###############",
    });
    const std::uint8_t eel = enemy("enguia"), brake = enemy("freio");
    // Two brakes stand on a level without track, but the finding comes once, at the first of them.
    stage.actors = {{8, 1, brake, 1, false}, {3, 3, eel, 1, false}, {10, 4, eel, 1, false},
                    {12, 1, eel, 1, false}, {9, 5, brake, 1, false}};
    const std::initializer_list<std::string_view> keys = {"guarda_freio_sem_trilho", "enguia_sem_agua",
                                                          "enguia_fora_dagua", "enguia_sem_margem"};
    EXPECT_EQ(reach_of(stage, keys),
              (Lines{"(8, 1) guarda_freio_sem_trilho: Guarda-Freio numa fase sem trilho (`=`)",
                     "(3, 3) enguia_sem_margem: Enguia que nenhuma explosão alcança: a água dela não tem margem",
                     "(12, 1) enguia_fora_dagua: Enguia fora d'água: ela só anda em `~`"}));

    // One reachable floor cell beside the pond is a bank; a station is track.
    stage = on({
        "###############",
        "#1____________#",
        "#_oEo_________#",
        "#_E~_____@____#",
        "#_oEo_________#",
        "#2___3_______4#",
        "###############",
    });
    stage.actors = {{8, 1, brake, 1, false}, {3, 3, eel, 1, false}};
    EXPECT_EQ(reach_of(stage, keys), Lines{});
    // With no water anywhere, the eel gets `enguia_sem_agua` in place of the finding about its own
    // cell.
    stage.layout = clean_level().layout;
    EXPECT_EQ(reach_of(stage, keys), (Lines{"(8, 1) guarda_freio_sem_trilho: Guarda-Freio numa fase sem trilho (`=`)",
                                           "(3, 3) enguia_sem_agua: Enguia numa fase sem água (`~`)"}));
}

TEST_F(LevelReach, NestListsNameMovingEnemies) {
    Stage stage = clean_level();
    // One nest among the actors is enough to have the lists of both `vazio` and `ninho` checked,
    // though only `vazio` stands here.
    stage.actors = {{7, 3, enemy("toupeira"), 1, false}, {9, 3, enemy("vazio"), 1, false}};
    EXPECT_EQ(reach_of(stage, {"gera_vazia", "gera_inexistente", "gera_parado"}),
              (Lines{"gera_vazia: vazio: a lista `gera` está vazia",
                     "gera_parado: ninho: `gera` cita ninho, que fica parado",
                     "gera_inexistente: ninho: `gera` cita fantasma, que não existe",
                     "gera_parado: ninho: `gera` cita olho, que fica parado"}));
    // Without a nest on the level the lists are not looked at.
    stage.actors.pop_back();
    EXPECT_EQ(reach_of(stage, {"gera_vazia", "gera_inexistente", "gera_parado"}), Lines{});
}

// A corridor from spawn 1 to an exit in column 9, eleven steps long; the
// other spawns wait in a closet of their own.
Stage gas_level(char on_the_way, Side side, std::uint16_t atraso, std::uint16_t passos) {
    Stage stage = clean_level();
    const std::string row3 = std::string("#___") + on_the_way + "_____#####";
    stage.layout = rows_layout({
        "###############",
        "#1#########234#",
        "#_#######X#####",
        row3,
        "###############",
    });
    stage.actors.clear();
    stage.objective = stage_objective::Fuga{side, atraso, passos};
    return stage;
}

TEST_F(LevelReach, EscapeGasLeavesTimeToReachTheExit) {
    const std::initializer_list<std::string_view> keys = {"saida_sem_caminho", "gas_na_saida", "gas_na_largada"};
    struct Case {
        Stage stage;
        Lines expected;
    };
    // The gas from the right comes at 13 s. The open corridor takes 4 s and asks for 11 s, so it
    // passes; a crate raises that to 6 s and 15 s, which fails. From the left the gas comes at 9
    // s, under 11 s. With a wall in the way the missing path is the only finding, even though the
    // same gas would also catch start 1.
    const Case cases[] = {
        {gas_level('_', Side::Direita, 10, 40), {}},
        {gas_level('b', Side::Direita, 10, 40),
         {"(9, 2) gas_na_saida: o gás chega à saída em 13 s, mas o melhor caminho leva 6 s (pede 15 s com a folga do "
          "piloto)"}},
        {gas_level('_', Side::Esquerda, 5, 30),
         {"(9, 2) gas_na_saida: o gás chega à saída em 9 s, mas o melhor caminho leva 4 s (pede 11 s com a folga do "
          "piloto)",
          "(1, 1) gas_na_largada: o gás alcança a largada 1 em menos de 10 s"}},
        {gas_level('#', Side::Esquerda, 5, 30),
         {"(9, 2) saida_sem_caminho: a saída não tem caminho a partir da largada"}},
    };
    for (const Case& c : cases) EXPECT_EQ(reach_of(c.stage, keys), c.expected) << ::testing::PrintToString(c.expected);
}

TEST_F(LevelReach, EachStartHasAWayOutOfItsFirstBomb) {
    Stage stage = clean_level();
    // Crates at (2,1) and (1,2) shut start 1 in with its own bomb; the other three starts have
    // open cells to run to.
    stage.layout = rows_layout({
        "###############",
        "#1b___________#",
        "#b#.#.#.#.#.#_#",
        "#2...........3#",
        "#_#.#.#.#.#.#_#",
        "#_.....X.....4#",
        "###############",
    });
    stage.actors = {StageActor{7, 3, enemy("toupeira"), 1, false}};
    EXPECT_EQ(reach_of(stage, {"largada_sem_fuga"}),
              Lines{"(1, 1) largada_sem_fuga: largada 1 sem rota de fuga com fogo 2"});
    // However long the reach, the side alleys stay out of it.
    stage.layout = clean_level().layout;
    stage.piso->fogo = 12;
    EXPECT_EQ(reach_of(stage, {"largada_sem_fuga"}), Lines{});
    // A straight corridor without side cells: from column 1, fire 4 covers everything up to the
    // exit in column 5, while fire 3 ends at column 4 and leaves the exit cell as shelter.
    stage.layout = rows_layout({
        "#######",
        "#1___X#",
        "#######",
    });
    stage.piso->fogo = 4;
    stage.actors.clear();
    EXPECT_EQ(reach_of(stage, {"largada_sem_fuga"}), Lines{"(1, 1) largada_sem_fuga: largada 1 sem rota de fuga com fogo 4"});
    stage.piso->fogo = 3;
    EXPECT_EQ(reach_of(stage, {"largada_sem_fuga"}), Lines{});
}

TEST_F(LevelReach, FinalStretchReachesExitsAndObjectives) {
    const std::initializer_list<std::string_view> keys = {"corredor_sem_saida", "corredor_sem_objetivo",
                                                          "vagonete_sem_lado"};
    // A switch and a cart are served from the cell beside them.
    Stage stage = clean_level();
    stage.layout = rows_layout({
        "###############",
        "#1____________#",
        "#_#.#.#.#.#.#_#",
        "#2...S...C...3#",
        "#_#.#.#.#.#.#_#",
        "#_.....X.....4#",
        "###############",
    });
    stage.actors.clear();
    stage.objective = stage_objective::Interruptores{{}, 0};
    EXPECT_EQ(reach_of(stage, keys), Lines{});
    stage.objective = stage_objective::Ouro{1};
    EXPECT_EQ(reach_of(stage, keys), Lines{});

    // A key and an exit walled off from the start; a cart with no free side.
    stage = clean_level();
    // Walls close off the key at (11,1), the exit at (13,1) and all four sides of the cart at
    // (7,3).
    stage.layout = rows_layout({
        "###############",
        "#1________#K#X#",
        "#_#.#.###.#####",
        "#2....#C#....3#",
        "#_#.#.###.#.#_#",
        "#_...........4#",
        "###############",
    });
    stage.actors.clear();
    stage.objective = stage_objective::Chaves{};
    // The cart is just as cut off here, but it counts only once the objective is gold; the key is
    // reported under both objectives.
    EXPECT_EQ(reach_of(stage, keys), (Lines{"(13, 1) corredor_sem_saida: o corredor da reta final não chega na saída",
                                           "(11, 1) corredor_sem_objetivo: o corredor da reta final não chega neste "
                                           "objetivo"}));
    stage.objective = stage_objective::Ouro{1};
    EXPECT_EQ(reach_of(stage, keys),
              (Lines{"vagonete_sem_lado: o vagonete não tem nenhuma célula livre ao lado para guardar o ouro",
                     "(13, 1) corredor_sem_saida: o corredor da reta final não chega na saída",
                     "(11, 1) corredor_sem_objetivo: o corredor da reta final não chega neste objetivo",
                     "(7, 3) corredor_sem_objetivo: o corredor da reta final não chega neste objetivo"}));
    // Boss arenas have no final stretch.
    stage.objective = stage_objective::Chefe{};
    stage.boss = BossSpec{};
    EXPECT_EQ(reach_of(stage, keys), Lines{});
}

}  // namespace
}  // namespace kestrova::core
