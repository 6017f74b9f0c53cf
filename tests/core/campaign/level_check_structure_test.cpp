/*
 * Checks the campaign checker's structure pass, which judges a stage from its data alone, with no
 * match built. Each case takes a valid stage, breaks one rule or a few related ones, and compares
 * the resulting lines with the expected text. Nearly all comparisons are unfiltered, so a case
 * must also keep every other rule satisfied, for example by drawing an element for each trick it
 * lists. Many cases sit in pairs on both sides of a limit, which pins whether the limit itself is
 * allowed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/game/item.hpp"
#include "core/game/trick.hpp"
#include "level_check_fixtures.hpp"

namespace kestrova::core {
namespace {

using checker_testing::clean_level;
using checker_testing::finding_lines;
using checker_testing::rows_layout;
using checker_testing::Lines;

// Runs the pass on the stage as given and confirms that each finding is marked as pass 0. Without
// keys the full list comes back.
Lines structure_of(const Stage& stage, std::initializer_list<std::string_view> only_keys = {}) {
    std::vector<CheckFinding> findings;
    check_level_structure(stage, findings);
    for (const CheckFinding& f : findings) EXPECT_EQ(f.pass, 0) << f.key;
    return finding_lines(findings, only_keys);
}

// The stage stores its tricks as plain bytes.
std::uint8_t trick(Trick t) { return static_cast<std::uint8_t>(t); }

// The clean level with row `row` of its layout replaced.
Stage with_row(Stage stage, std::int32_t row, std::string_view glyphs) {
    std::vector<std::string> rows;
    for (std::int32_t r = 0; r < stage.layout.height; ++r) {
        std::string line;
        // Turns the cells back into glyphs, row by row, since `rows_layout` only reads text; this
        // relies on `cell_glyph` giving the glyph that the layout was read from.
        for (std::int32_t c = 0; c < stage.layout.width; ++c)
            line += static_cast<char>(cell_glyph(stage.layout.cells[static_cast<std::size_t>(c + r * stage.layout.width)]));
        rows.push_back(r == row ? std::string(glyphs) : line);
    }
    // An initializer list cannot be made from a vector, so the seven rows are written out.
    stage.layout = rows_layout({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6]});
    return stage;
}

// Gives each listed second a wave of three enemies, a size within the limits, so that only the
// times matter.
Stage survival(std::vector<std::uint16_t> seconds, std::uint16_t tempo = 90) {
    Stage stage = clean_level();
    stage_objective::Sobreviver goal;
    // In a wave entry the second number is how many enemies come; the sizes of all entries are
    // added up.
    for (const std::uint16_t em : seconds) goal.ondas.push_back({em, {{0, 3}}});
    stage.objective = goal;
    stage.tempo = tempo;
    return stage;
}

TEST(LevelStructure, CleanLevelHasNoFinding) { EXPECT_EQ(structure_of(clean_level()), Lines{}); }

TEST(LevelStructure, ReportsEachFaultExactly) {
    struct Case {
        std::string_view what;
        std::function<void(Stage&)> change;
        Lines expected;
    };
    // The lambdas edit a clean level in place. Limits are inclusive unless a case shows otherwise:
    // a switch may hold for 300 s, gas may take 30 steps a column and start at 5 s.
    const Case cases[] = {
        {"open border cells, row-major, border columns only",
         [](Stage& s) { s = with_row(s, 3, "_2...........3_"); s = with_row(s, 6, "#######_#######"); },
         {"(0, 3) borda_aberta: borda aberta", "(14, 3) borda_aberta: borda aberta",
          "(7, 6) borda_aberta: borda aberta"}},
        {"a name of white space, one missing language",
         [](Stage& s) { s.nome.en = " \t\u3000"; },
         {"falta_nome: falta o nome em en"}},
        {"every language missing, in order",
         [](Stage& s) { s.nome = {}; },
         {"falta_nome: falta o nome em pt", "falta_nome: falta o nome em en", "falta_nome: falta o nome em es"}},
        {"target time under 10 s", [](Stage& s) { s.alvo = 9; },
         {"alvo_impossivel: `alvo` de 9 s não cabe no `tempo` de 120 s (medalha impossível ou sem sentido)"}},
        {"target time over the time limit", [](Stage& s) { s.alvo = 121; },
         {"alvo_impossivel: `alvo` de 121 s não cabe no `tempo` de 120 s (medalha impossível ou sem sentido)"}},
        {"no exit and two alternative exits",
         [](Stage& s) { s = with_row(s, 5, "#_.Y...._..Y.4#"); },
         {"saidas_principais: 0 saídas principais (`X`), precisa de 1",
          "saidas_alternativas: 2 saídas alternativas (`Y`), o limite é 1"}},
        {"three tricks, one repeated, galeria among them",
         [](Stage& s) {
             // The repeated trick still counts towards the three. With more than two tricks
             // listed, no pair finding follows.
             s.truques = {trick(Trick::Paiol), trick(Trick::Paiol), trick(Trick::Galeria)};
             // The barrel gives `paiol` its element, which keeps `truque_sem_elemento` out of the
             // result.
             s = with_row(s, 1, "#1___o________#");
         },
         {"truques_demais: 3 truques, o limite é 2", "truque_repetido: truque paiol repetido",
          "truque_galeria: `galeria` não é um truque: deixe `truques` vazio"}},
        {"a pair outside depth six",
         [](Stage& s) {
             // Both tricks belong to the same side of a permitted pair, so they do not combine,
             // although each has an element on the level.
             s.truques = {trick(Trick::Paiol), trick(Trick::Cristal)};
             s = with_row(s, 1, "#1___o__/_____#");
         },
         {"par_de_truques: paiol com cristal não é uma combinação da Profundidade 6 (paiol ou cristal com "
          "britagem ou escorada; ramal ou gaiolas com termal ou alagada)"}},
        {"vents and water are no pair either",
         [](Stage& s) {
             s.truques = {trick(Trick::Termal), trick(Trick::Alagada)};
             s = with_row(s, 1, "#1___n__~_____#");
         },
         {"par_de_truques: termal com alagada não é uma combinação da Profundidade 6 (paiol ou cristal com "
          "britagem ou escorada; ramal ou gaiolas com termal ou alagada)"}},
        {"belts with barrels make a pair, in either order",
         [](Stage& s) {
             // The reverse of the order used in the rule's text, to show that a pair is accepted
             // either way round.
             s.truques = {trick(Trick::Britagem), trick(Trick::Paiol)};
             s = with_row(s, 1, "#1___o__>_____#");
         },
         {}},
        {"water without its trick counts every water cell, at the first; a listed trick without elements",
         [](Stage& s) {
             s.truques = {trick(Trick::Escorada)};
             // Water at columns 4, 5 and 12 gives one finding with a count of 3, placed at (4,1);
             // cells of one trick are never listed singly.
             s = with_row(s, 1, "#1__~~______~_#");
         },
         {"(4, 1) elemento_sem_truque: 3 elemento(s) do truque alagada numa fase sem `truques = [\"alagada\"]`",
          "truque_sem_elemento: o truque escorada não tem nenhum elemento no layout"}},
        {"elements of two tricks, in order of their first cell",
         [](Stage& s) { s = with_row(s, 1, "#1__E__o_E____#"); },
         {"(4, 1) elemento_sem_truque: 2 elemento(s) do truque escorada numa fase sem `truques = [\"escorada\"]`",
          "(7, 1) elemento_sem_truque: 1 elemento(s) do truque paiol numa fase sem `truques = [\"paiol\"]`"}},
        {"three cages of pair 0, a lone one of pair 1",
         [](Stage& s) {
             s.truques = {trick(Trick::Gaiolas)};
             // Pair 0 has cages at columns 4, 6 and 10, pair 1 only at column 8. Exactly two are
             // needed, so three is as wrong as one.
             s = with_row(s, 1, "#1__A_A_B_A___#");
         },
         {"(4, 1) gaiola_sem_par: gaiola do par 0 aparece 3 vezes, precisa de 2",
          "(8, 1) gaiola_sem_par: gaiola do par 1 aparece 1 vezes, precisa de 2"}},
        {"a three-way junction and an isolated rail, no station",
         [](Stage& s) {
             s.truques = {trick(Trick::Ramal)};
             // Links are track cells above, below, left and right. (3,1) touches (2,1), (4,1) and
             // (3,2), which makes three; (3,2) has two and is the only piece not reported.
             s = with_row(s, 1, "#1===____=____#");
             s = with_row(s, 2, "#_#=#.#.#.#.#_#");
             s = with_row(s, 3, "#2.=.........3#");
         },
         {"(2, 1) trilho_ligacoes: trilho com 1 ligações, precisa de 2",
          "(3, 1) trilho_ligacoes: trilho com 3 ligações, precisa de 2",
          "(4, 1) trilho_ligacoes: trilho com 1 ligações, precisa de 2",
          "(9, 1) trilho_ligacoes: trilho com 0 ligações, precisa de 2",
          "(3, 3) trilho_ligacoes: trilho com 1 ligações, precisa de 2",
          "trilho_sem_estacao: trilho sem nenhuma estação (`@`): o carrinho não sairia do lugar"}},
        {"a hunt whose enemies play only on hard or from two players",
         [](Stage& s) { s.actors = {StageActor{7, 3, 0, 1, true}, StageActor{9, 3, 0, 2, false}}; },
         {"cacada_sem_inimigo: objetivo Caçada sem nenhum inimigo para quem joga sozinho"}},
        {"... is fine with a nest",
         [](Stage& s) {
             // The enemy is still missing for a lone player, so it is the nest that satisfies the
             // hunt.
             s.actors = {StageActor{7, 3, 0, 1, true}};
             s = with_row(s, 3, "#2.....N.....3#");
         },
         {}},
        {"keys without a key", [](Stage& s) { s.objective = stage_objective::Chaves{}; },
         {"chaves_sem_chave: objetivo Chaves sem nenhuma chave (`K`)"}},
        {"switches: none, too long, springing back off a switch",
         [](Stage& s) { s.objective = stage_objective::Interruptores{{{3, 3}, {40, 2}}, 301}; },
         {"interruptores_sem_interruptor: objetivo Interruptores sem nenhum interruptor (`S`)",
          "interruptor_longo: `segundos` de 301 s no interruptor, o limite é 300 s",
          "(3, 3) voltam_invalido: `voltam` cita uma célula que não é interruptor",
          "(40, 2) voltam_invalido: `voltam` cita uma célula que não é interruptor"}},
        {"switches for 300 s, springing back on a switch",
         [](Stage& s) {
             // The cell listed to spring back is (5,3), exactly where the next row puts its `S`.
             s.objective = stage_objective::Interruptores{{{5, 3}}, 300};
             s = with_row(s, 3, "#2...S.......3#");
         },
         {}},
        {"miners, targets, nuggets and a cart on a hunt",
         [](Stage& s) {
             // Findings follow a fixed order of kinds, miners, targets, nuggets, cart, and not the
             // columns, where the cart comes first. Each gives the total of its kind and the first
             // cell.
             s = with_row(s, 1, "#1__C_G_R_R_T_#");
         },
         {"(8, 1) elemento_de_outro_objetivo: 2 mineiro(s) preso(s) (`R`) numa fase que não é desse objetivo",
          "(12, 1) elemento_de_outro_objetivo: 1 alvo(s) de demolição (`T`) numa fase que não é desse objetivo",
          "(6, 1) elemento_de_outro_objetivo: 1 pepita(s) (`G`) numa fase que não é desse objetivo",
          "(4, 1) elemento_de_outro_objetivo: 1 vagonete(s) (`C`) numa fase que não é desse objetivo"}},
        {"rescue without miners", [](Stage& s) { s.objective = stage_objective::Resgate{}; },
         {"resgate_sem_mineiro: objetivo Resgate sem nenhum mineiro preso (`R`)"}},
        {"rescue of six miners",
         [](Stage& s) {
             s.objective = stage_objective::Resgate{};
             // Five miners in this row and one in row 3 make six, the most allowed.
             s = with_row(s, 1, "#1__R_R_R_R_R_#");
             s = with_row(s, 3, "#2...R.......3#");
         },
         {}},
        {"rescue of seven miners",
         [](Stage& s) {
             s.objective = stage_objective::Resgate{};
             s = with_row(s, 1, "#1__R_R_R_R_R_#");
             // Two miners here bring the total to seven.
             s = with_row(s, 3, "#2...R...R...3#");
         },
         {"mineiros_demais: 7 mineiros presos, o limite é 6"}},
        {"demolition without targets", [](Stage& s) { s.objective = stage_objective::Demolicao{}; },
         {"demolicao_sem_alvo: objetivo Demolição sem nenhum alvo (`T`)"}},
        {"gold: no cart, fewer nuggets than the goal",
         [](Stage& s) {
             s.objective = stage_objective::Ouro{3};
             // Two nuggets fall short of the goal of 3, and the missing cart is reported on its
             // own.
             s = with_row(s, 1, "#1__G_G_______#");
         },
         {"vagonetes: 0 vagonetes (`C`), precisa de 1", "pepitas_faltam: 2 pepitas (`G`) para uma meta de 3"}},
        {"gold with goal 0 never misses nuggets",
         [](Stage& s) {
             // With a goal of 0 no number of nuggets is too few, so only the goal itself is
             // reported.
             s.objective = stage_objective::Ouro{0};
             s = with_row(s, 1, "#1__C_________#");
         },
         {"ouro_meta_zero: objetivo Ouro com meta 0"}},
        {"escape gas at 30 steps a column after 5 s",
         [](Stage& s) { s.objective = stage_objective::Fuga{Side::Esquerda, 5, 30}; }, {}},
        {"escape gas too fast and too early",
         [](Stage& s) { s.objective = stage_objective::Fuga{Side::Direita, 4, 29}; },
         {"gas_rapido: o gás anda uma coluna a cada 29 passos, o mínimo é 30",
          "gas_cedo: o gás começa em 4 s, o mínimo é 5 s"}},
        {"sample and fixed items off a `.` cell",
         [](Stage& s) {
             // (1,2) is open floor drawn as `_`, which does not count: these rules want a `.`
             // cell.
             s.amostra = std::array<std::int32_t, 2>{1, 2};
             s = with_row(s, 3, "#2..b........3#");
             // FireUp on the `.` at (3,3) is the one valid item. The others lie on a cell that is
             // not `.`, on the crate at (4,3), and in column 15, one past the right edge.
             s.fixed_items = {FixedItem{static_cast<std::uint8_t>(Item::FireUp), 3, 3},
                              FixedItem{static_cast<std::uint8_t>(Item::Kick), 2, 1},
                              FixedItem{static_cast<std::uint8_t>(Item::BombUp), 4, 3},
                              FixedItem{static_cast<std::uint8_t>(Item::Life), 15, 3}};
         },
         {"(1, 2) amostra_fora_do_chao: a Amostra precisa ficar numa célula `.`",
          "(2, 1) item_fixo_fora_do_chao: item fixo Kick precisa ficar numa célula `.`",
          "(4, 3) item_fixo_fora_do_chao: item fixo BombUp precisa ficar numa célula `.`",
          "(15, 3) item_fixo_fora_do_chao: item fixo Life precisa ficar numa célula `.`"}},
        {"enemies on crates, barrels and water stand; on crystals, carts or outside they do not",
         [](Stage& s) {
             // `paiol` and `britagem` cover the barrel and the `L`, so only the water and the
             // crystal are reported as elements without their trick.
             s.truques = {trick(Trick::Paiol), trick(Trick::Britagem)};
             s = with_row(s, 3, "#2.bo~/C.L.S.3#");
             // The enemies at columns 3 to 5 stand on a crate, a barrel and water and pass; the
             // rest are on solid cells, and column 20 is off the map and treated as solid.
             s.actors = {{3, 3, 0, 1, false}, {4, 3, 0, 1, false}, {5, 3, 0, 1, false}, {6, 3, 0, 1, false},
                         {7, 3, 0, 1, false}, {9, 3, 0, 1, false}, {11, 3, 0, 1, false}, {20, 3, 0, 1, false}};
         },
         {"(5, 3) elemento_sem_truque: 1 elemento(s) do truque alagada numa fase sem `truques = [\"alagada\"]`",
          "(6, 3) elemento_sem_truque: 1 elemento(s) do truque cristal numa fase sem `truques = [\"cristal\"]`",
          "(7, 3) elemento_de_outro_objetivo: 1 vagonete(s) (`C`) numa fase que não é desse objetivo",
          "(6, 3) inimigo_em_solido: inimigo em cima de algo sólido",
          "(7, 3) inimigo_em_solido: inimigo em cima de algo sólido",
          "(9, 3) inimigo_em_solido: inimigo em cima de algo sólido",
          "(11, 3) inimigo_em_solido: inimigo em cima de algo sólido",
          "(20, 3) inimigo_em_solido: inimigo em cima de algo sólido"}},
    };
    for (const Case& c : cases) {
        // A fresh stage for each case, so that no change carries over into the next.
        Stage stage = clean_level();
        c.change(stage);
        EXPECT_EQ(structure_of(stage), c.expected) << c.what;
    }
}

TEST(LevelStructure, BorderOfTinyLayouts) {
    // The key filter is needed because these layouts have no exit, which is a finding of its own.
    Stage stage = clean_level();
    // A single cell lies on all four borders at once and must still be reported only once.
    stage.layout = rows_layout({"."});
    EXPECT_EQ(structure_of(stage, {"borda_aberta"}), Lines{"(0, 0) borda_aberta: borda aberta"});
    // In a layout one column wide, the left and right borders are the same cell.
    stage.layout = rows_layout({"#", "_", "#"});
    EXPECT_EQ(structure_of(stage, {"borda_aberta"}), Lines{"(0, 1) borda_aberta: borda aberta"});
    // A layout with no rows or no columns has no border cells, so nothing may be read or reported.
    for (const MapLayout& empty : {MapLayout{}, MapLayout{{}, {}, {}, 3, 0}, MapLayout{{}, {}, {}, 0, 3}}) {
        stage.layout = empty;
        EXPECT_EQ(structure_of(stage, {"borda_aberta"}), Lines{});
    }
}

TEST(LevelStructure, SurvivalTimes) {
    struct Case {
        Stage stage;
        Lines expected;
    };
    // Sets the clock and target together, because the allowed target depends on the clock. In
    // survival it may exceed `tempo`: with 60 s on the clock 90 passes and 91 does not.
    const auto target = [](Stage s, std::uint16_t tempo, std::uint16_t alvo) {
        s.tempo = tempo;
        s.alvo = alvo;
        return s;
    };
    Stage clock = survival({10, 20});
    // The clock is both in the draws and placed as a fixed item, yet one finding covers both. Its
    // cell (3,3) is a `.`, so the rule on fixed items stays quiet.
    clock.draws = {{static_cast<std::uint8_t>(Item::Clock), 1}};
    clock.fixed_items = {{static_cast<std::uint8_t>(Item::Clock), 3, 3}};
    Stage sizes = survival({10, 20, 30});
    // The waves hold 0, 6 + 6 = 12 and 6 + 7 = 13 enemies; only the middle one is in range. Waves
    // are numbered from 1 in the text.
    sizes.objective = stage_objective::Sobreviver{{{10, {}}, {20, {{0, 6}, {1, 6}}}, {30, {{0, 6}, {1, 7}}}}};
    // The first wave may come at 3 s but not at 2 s. The last must leave 10 s: with 60 s on the
    // clock, 50 passes and 51 does not. The list 10, 10, 20, 15 gives a single finding about
    // order.
    const Case cases[] = {
        {target(survival({10, 20}, 60), 60, 90), {}},
        {target(survival({10, 20}, 60), 60, 91),
         {"alvo_impossivel: `alvo` de 91 s não cabe no `tempo` de 60 s (medalha impossível ou sem sentido)"}},
        {target(survival({}, 29), 29, 20),
         {"sem_ondas: objetivo Sobreviver sem nenhuma onda",
          "sobreviver_curto: Sobreviver precisa de pelo menos 30 s (`tempo`)"}},
        {survival({10, 10, 20, 15}),
         {"ondas_fora_de_ordem: as ondas precisam estar em ordem crescente de `em`"}},
        {survival({2, 20}),
         {"primeira_onda_cedo: a primeira onda sai a menos de 3 s do começo, sem tempo de aviso"}},
        {survival({3, 20}), {}},
        {survival({3, 50}, 60), {}},
        {survival({3, 51}, 60), {"ultima_onda_tarde: a última onda sai em 51 s, a menos de 10 s do elevador"}},
        {sizes, {"onda_tamanho: a onda 1 tem 0 inimigos, de 1 a 12", "onda_tamanho: a onda 3 tem 13 inimigos, de 1 a 12"}},
        {clock, {"relogio_no_sobreviver: Relógio numa fase de Sobreviver atrasaria o elevador"}},
    };
    for (const Case& c : cases) EXPECT_EQ(structure_of(c.stage), c.expected) << ::testing::PrintToString(c.expected);
}

TEST(LevelStructure, BossArenas) {
    Stage arena = clean_level();
    arena.boss = BossSpec{};
    arena.objective = stage_objective::Chefe{};
    // A boss arena needs neither a target nor a time limit, so zero in both is accepted here.
    arena.alvo = 0;
    arena.tempo = 0;
    // Takes the main exit out of the row, since an arena must not have one.
    arena = with_row(arena, 5, "#_...........4#");
    EXPECT_EQ(structure_of(arena), Lines{});
    // One main and two alternative exits give a single arena finding; the limit on alternative
    // exits still applies beside it.
    arena = with_row(arena, 5, "#_.Y...X...Y.4#");
    EXPECT_EQ(structure_of(arena), (Lines{"chefe_com_saida: arena de chefe não tem saída",
                                         "saidas_alternativas: 2 saídas alternativas (`Y`), o limite é 1"}));

    // Junctions of three are the arenas' own; rails need no station there.
    Stage rails = with_row(arena, 5, "#_...........4#");
    rails.truques = {trick(Trick::Ramal)};
    // Two rows of track joined at columns 3, 5 and 7 form two loops. The middle post makes (5,1)
    // and (5,3) junctions of three, while every other piece has two links.
    rails = with_row(rails, 1, "#1_=====______#");
    rails = with_row(rails, 2, "#_#=#=#=#.#.#_#");
    rails = with_row(rails, 3, "#2.=====.....3#");
    EXPECT_EQ(structure_of(rails), Lines{});
    // Turns the arena into an ordinary hunt with the same track. Exit, time limit and target have
    // to come back as well, or their findings would mix with those about the rails.
    rails.boss.reset();
    rails.objective = stage_objective::Cacada{};
    rails = with_row(rails, 5, "#_.....X.....4#");
    rails.tempo = 120;
    rails.alvo = 60;
    EXPECT_EQ(structure_of(rails), (Lines{"(5, 1) trilho_ligacoes: trilho com 3 ligações, precisa de 2",
                                         "(5, 3) trilho_ligacoes: trilho com 3 ligações, precisa de 2",
                                         "trilho_sem_estacao: trilho sem nenhuma estação (`@`): o carrinho não "
                                         "sairia do lugar"}));
}

}  // namespace
}  // namespace kestrova::core
