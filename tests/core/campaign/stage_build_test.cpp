// Building stages from level and boss-arena documents: what each check puts
// into the stage, and every refusal's exact text in the order the checks run.
#include "core/campaign/stages/stage_build.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/campaign/read/enemy_file.hpp"
#include "stage_fixtures.hpp"

namespace kestrova::core {
namespace {

using fixtures::arena_text;
using fixtures::level_text;

// Parsed once on first use and then shared by reference, so the kind numbers stay the same across
// the tests. They follow the byte order of the ids: "rato" is 0 and "toupeira" is 1, although the
// fixture writes "toupeira" first.
const std::vector<EnemyDef>& enemies() {
    static const std::vector<EnemyDef> defs = *read_enemy_defs(fixtures::kEnemies);
    return defs;
}
const MoveLibrary& moves() {
    static const MoveLibrary library = *read_move_library(fixtures::kMoves);
    return library;
}

// Changes the first occurrence alone, so a pattern that repeats in a grid has to be made long
// enough to reach the row meant. A pattern that is not found fails the test but does not stop it:
// the text comes back unchanged, and the failure shows which pattern no longer fits the fixture.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Folds both outcomes into one string, so a table row can expect a success as easily as a refusal.
// The marker for a built stage has to differ from the start of any refusal a row expects.
std::string stage_level_error(const std::string& text) {
    auto stage = build_level_stage(text, enemies());
    return stage ? "(construída)" : stage.error();
}
// Same folding for arenas, which also need the move library because their cycles name moves.
std::string arena_error(const std::string& text) {
    auto stage = build_arena_stage(text, enemies(), moves());
    return stage ? "(construída)" : stage.error();
}

TEST(BuildLevelStage, TheFirstLevelOfTheMine) {
    const std::string text = level_text();
    auto stage = build_level_stage(text, enemies());
    ASSERT_TRUE(stage) << stage.error();
    EXPECT_EQ(stage->id, "1-1");
    EXPECT_EQ(stage->nome.en, "First Shift");
    EXPECT_TRUE(std::holds_alternative<stage_objective::Cacada>(stage->objective));
    EXPECT_EQ(stage->base, 0);
    EXPECT_TRUE(stage->truques.empty());
    EXPECT_EQ(stage->tema, 255);
    // Column, row, kind number and the party size from which the actor appears, in row-major order
    // of the grid. The `Q` in row 5, column 13 has `a_partir_de = 4` in the legend and gives {13,
    // 5, 1, 4}; a plain `t` has no such key and gets 1.
    const std::vector<StageActor> moles = {{9, 3, 1, 1, false},  {5, 5, 1, 1, false}, {13, 5, 1, 4, false},
                                           {11, 7, 1, 1, false}, {5, 9, 1, 2, false}, {9, 9, 1, 3, false}};
    EXPECT_EQ(stage->actors, moles);  // "toupeira" is second in byte order of the ids
    EXPECT_EQ(stage->amostra, (std::array<std::int32_t, 2>{13, 9}));
    EXPECT_EQ(stage->tempo, 180);
    EXPECT_EQ(stage->alvo, 75);
    EXPECT_EQ(stage->caixotes, 40u);
    EXPECT_EQ(stage->semente, 11u);
    // Pairs of item number and amount, in the order the document lists them: "bomba" is 0, "fogo"
    // is 1 and "velocidade" is 3.
    EXPECT_EQ(stage->draws, (std::vector<ItemDraw>{{0, 2}, {1, 2}, {3, 1}}));
    ASSERT_TRUE(stage->piso);
    EXPECT_EQ(stage->piso->bombas, 1);
    EXPECT_EQ(stage->musica, "boca");
    EXPECT_FALSE(stage->door_exit);
    EXPECT_FALSE(stage->boss);
    EXPECT_EQ(stage->layout.width, 15);
    // The digest covers the document text exactly as it was passed in, so an edit that leaves the
    // built stage the same, such as a blank line, still changes the hashed input.
    EXPECT_EQ(stage->digest, fnv1a64(text));
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
}

TEST(BuildLevelStage, ObjectivesKeepTheirData) {
    // Swaps the objective line of the standard level and leaves the rest alone. The text searched
    // for must match the one in `level_text` to the letter.
    const auto built = [](std::string_view objective) {
        return build_level_stage(replaced(level_text(), "objetivo = { tipo = \"cacada\" }", objective),
                                 enemies());
    };
    auto survive = built(
        "objetivo = { tipo = \"sobreviver\", ondas = [{ em = 20, inimigos = [[\"rato\", 2], [\"toupeira\", "
        "1]] }] }");
    ASSERT_TRUE(survive) << survive.error();
    // A reference into `survive`, which must outlive it. `std::get` throws if the stage holds
    // another objective, so the type is checked here too.
    const auto& waves = std::get<stage_objective::Sobreviver>(survive->objective).ondas;
    ASSERT_EQ(waves.size(), 1u);
    // `em = 20` becomes the first number, and each name becomes its kind number with its count:
    // ["rato", 2] gives {0, 2} and ["toupeira", 1] gives {1, 1}.
    EXPECT_EQ(waves[0], (StageWave{20, {{0, 2}, {1, 1}}}));
    auto gas =
        built("objetivo = { tipo = \"fuga\", lado = \"direita\", atraso = 10, passos_por_coluna = 50 }");
    ASSERT_TRUE(gas) << gas.error();
    // The index pins the position of this alternative in the variant. Reordering or inserting
    // alternatives there breaks this check and the one for "ouro" below, even when the data is
    // right.
    EXPECT_EQ(gas->objective.index(), 8u);
    EXPECT_EQ(std::get<stage_objective::Fuga>(gas->objective).lado, Side::Direita);
    auto lit = built("objetivo = { tipo = \"interruptores\", voltam = [[6, 2]], meta = 9 }");
    ASSERT_TRUE(lit) << lit.error();
    EXPECT_EQ(std::get<stage_objective::Interruptores>(lit->objective).voltam.size(), 1u);
    EXPECT_EQ(built("objetivo = { tipo = \"ouro\" }")->objective.index(), 7u);
}

TEST(BuildLevelStage, RefusesInTheOrderOfTheChecks) {
    const std::string base = level_text();
    const std::string objective = "objetivo = { tipo = \"cacada\" }";
    std::string twelve_rows(fixtures::kActors);
    // Sixteen characters are one row of 15 columns and its line break, so the first row goes and
    // 12 remain.
    twelve_rows.erase(0, 16);
    std::string wide_row(fixtures::kActors);
    // One more character before the first line break makes row 0 16 columns wide and leaves the
    // row count at 13.
    wide_row.insert(0, ".");
    std::string spaced(fixtures::kActors);
    // A space is not the empty cell, which is written `.`, so it is looked up in the legend like a
    // letter and refused at (0, 0).
    spaced[0] = ' ';
    struct Case {
        std::string text;
        std::string error;
    };
    // Each row departs from the good level in one place, so its error has a single cause. Names
    // match by exact case ("Cacada" and "Paiol" fail), and each list is separate: "coracao" is a
    // theme but no base map, "galeria" a base map but no theme. Positions count from zero, so
    // column 15 is the first one outside a grid 15 wide.
    const Case cases[] = {
        {replaced(base, "#12..", "#1..."), "layout: "},
        {replaced(base, objective, "objetivo = { tipo = \"Cacada\" }"), "objetivo desconhecido: Cacada"},
        {replaced(base, objective, "objetivo = { tipo = \"chefe\" }"), "objetivo desconhecido: chefe"},
        {replaced(base, objective, "objetivo = { tipo = \"fuga\" }"),
         "fuga: `lado` precisa ser \"esquerda\" ou \"direita\", veio None"},
        {replaced(base, objective, "objetivo = { tipo = \"fuga\", lado = \"cima\" }"),
         "fuga: `lado` precisa ser \"esquerda\" ou \"direita\", veio Some(\"cima\")"},
        {replaced(base, objective,
                  "objetivo = { tipo = \"sobreviver\", ondas = [{ em = 5, inimigos = [[\"zz\", 1]] }] }"),
         "inimigo desconhecido na onda: zz"},
        {replaced(base, "base = \"galeria\"", "base = \"coracao\""), "mapa-base desconhecido: coracao"},
        {level_text("1-1", "truques = [\"galeria\", \"Paiol\"]\n"), "truque desconhecido: Paiol"},
        {level_text("1-1", "tema = \"galeria\"\n"), "tema desconhecido: galeria"},
        {level_text("1-1", "", twelve_rows), "atores: 12 fileiras, esperava 13"},
        {level_text("1-1", "", wide_row), "atores: fileira 0 tem 16 colunas, esperava 15"},
        {level_text("1-1", "", spaced), "atores: letra   em (0, 0) não está na legenda"},
        {replaced(base, "R = { tipo = \"toupeira\"", "R = { tipo = \"lobo\""), "inimigo desconhecido: lobo"},
        {level_text("1-1", "itens_fixos = [{ item = \"bombas\", em = [1, 3] }]\n"),
         "item desconhecido: bombas"},
        {replaced(base, "[\"fogo\", 2]", "[\"fogos\", 2]"), "item desconhecido: fogos"},
        {level_text("1-1", "saida_alternativa = \"Porta\"\n"), "saida_alternativa desconhecida: Porta"},
        {replaced(base, "amostra = [13, 9]", "amostra = [15, 0]"), "amostra fora do layout: (15, 0)"},
        {level_text("1-1", "itens_fixos = [{ item = \"bomba\", em = [-1, 0] }]\n"),
         "item fixo bomba fora do layout: (-1, 0)"},
        {replaced(base, "tempo = 180", "tempo = 70000"), "invalid value"},
    };
    for (const Case& c : cases) {
        const std::string error = stage_level_error(c.text);
        // Compares only as many characters as the row gives, which lets "layout: " and "invalid
        // value" stand for longer messages. An error shorter than the expected text still fails,
        // and the whole error is printed.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

TEST(BuildLevelStage, ActorGridEdges) {
    // Blank lines around the grid do not count as rows.
    EXPECT_EQ(stage_level_error(level_text("1-1", "", "\n   \n" + std::string(fixtures::kActors) + "\n")),
              "(construída)");
    // A two-letter legend key never matches a cell.
    const std::string two = replaced(level_text(), "t = { tipo", "tx = { tipo");
    // Renaming the key leaves `t` without an entry, and the report names the first `t` in
    // row-major order: column 9, row 3.
    EXPECT_EQ(stage_level_error(two), "atores: letra t em (9, 3) não está na legenda");
    // Only the required keys: defaults everywhere, no actors.
    const std::string minimal =
        "id = \"m\"\nnome = {}\nobjetivo = { tipo = \"chaves\" }\ntempo = 1\nalvo = 1\n"
        "semente = 0\ncaixotes = 0\nlayout = '''\n" +
        std::string(fixtures::kLayout) + "'''\n";
    auto stage = build_level_stage(minimal, enemies());
    ASSERT_TRUE(stage) << stage.error();
    EXPECT_TRUE(stage->actors.empty());
    EXPECT_EQ(stage->base, 255);
    // An optional equals a plain value only when it holds one, so this shows that a level without
    // `piso` gets a default floor instead of an empty optional.
    EXPECT_EQ(stage->piso, FloorFile{});
    EXPECT_FALSE(stage->amostra);
    // The unknown kind "nada" is no error here, as there is no actor grid to use the legend. The
    // table is appended last because any key written after its header would belong to it.
    EXPECT_EQ(stage_level_error(minimal + "[legenda]\nt = { tipo = \"nada\" }\n"), "(construída)");
    EXPECT_EQ(
        build_level_stage(level_text("1-1", "tema = \"coracao\"\nsaida_alternativa = \"porta\"\n"), enemies())
            ->door_exit,
        true);
}

TEST(BuildArenaStage, CopiesMovesAndSummons) {
    auto stage = build_arena_stage(arena_text(), enemies(), moves());
    ASSERT_TRUE(stage) << stage.error();
    ASSERT_TRUE(stage->boss);
    const BossSpec& boss = *stage->boss;
    // The two default stages name four moves, but "investida" appears in both and is held once.
    // The library's fourth move, "invocar_nada", is not named, so its unknown enemy does not stop
    // the build.
    EXPECT_EQ(boss.moves.size(), 3u);
    EXPECT_EQ(boss.summons.size(), 1u);
    // Summons are keyed by move name and hold the enemy's kind number, here 1 for "toupeira".
    EXPECT_EQ(boss.summons.at("invocar_toupeiras"), 1);
    EXPECT_EQ(boss.etapa.size(), 2u);
    EXPECT_EQ(boss.vida, 4);
    EXPECT_EQ(boss.inicio, (std::array<std::int32_t, 2>{7, 3}));
    EXPECT_TRUE(std::holds_alternative<stage_objective::Chefe>(stage->objective));
    EXPECT_EQ(stage->base, 255);
    EXPECT_EQ(stage->tempo, 0);
    EXPECT_TRUE(stage->actors.empty());
    ASSERT_TRUE(stage->piso);
    EXPECT_EQ(stage->piso->bombas, 3);
}

TEST(BuildArenaStage, ModulesAndVariants) {
    std::string variants = "variantes = [";
    // Five copies of the arena's own drawing, which pass as variants because nothing in them
    // differs. The separator is left out before the first one to keep the list well formed.
    for (int k = 0; k < 5; ++k)
        variants += std::string(k ? ", " : "") + "'''\n" + std::string(fixtures::kArenaLayout) + "'''";
    variants += "]\ntema = \"coracao\"\n";
    const std::string stages =
        "[[etapa]]\nvida_ate = 100\nciclo = [\"pausa\"]\n"
        "[[modulo]]\ntruque = \"paiol\"\nvariante = 5\nciclo = [\"investida\"]\nnucleo = "
        "\"pausa\"\n";
    auto stage = build_arena_stage(arena_text("mae-kelmita", variants, stages), enemies(), moves());
    ASSERT_TRUE(stage) << stage.error();
    EXPECT_EQ(stage->variants.size(), 5u);
    EXPECT_EQ(stage->tema, 8);
    ASSERT_EQ(stage->boss->modules.size(), 1u);
    EXPECT_EQ(stage->boss->modules[0].truque, 1);
    // Moves are gathered from stages and modules together: "pausa" from the stage's cycle and the
    // module's `nucleo`, "investida" from the module's cycle. Variants count from one, so 5 is the
    // last of five and 6 is refused.
    EXPECT_EQ(stage->boss->moves.size(), 2u);
    EXPECT_EQ(
        arena_error(arena_text("mae-kelmita", variants, replaced(stages, "variante = 5", "variante = 6"))),
        "módulo paiol: a variante 6 não existe");
}

TEST(BuildArenaStage, RefusesInTheOrderOfTheSteps) {
    const std::string layout(fixtures::kArenaLayout);
    // Wraps a single drawing as a list of one, which is why the errors below speak of "variante
    // 1".
    const auto variant = [](std::string text) { return "variantes = ['''\n" + text + "''']\n"; };
    struct Case {
        std::string text;
        std::string error;
    };
    // A variant may change the terrain, as the row with `~` shows by building, but not walls or
    // the places of the starts. Coordinates are column first: editing the first cell of the second
    // row reports (0, 1). A body needs a size above zero, and a start in row 13 lies below a grid
    // whose last row is 12.
    const Case cases[] = {
        {arena_text("p", variant(replaced(layout, "###############\n#_", "###############\n__"))),
         "variante 1: (0, 1): só o terreno pode mudar, e aqui Wall virou Free"},
        {arena_text("p", variant("_" + layout.substr(1))),
         "variante 1: (0, 0): só o terreno pode mudar, e aqui Wall virou Free"},
        {arena_text("p", variant(replaced(layout, "#_____12", "#____12_"))),
         "variante 1: as largadas mudaram de lugar"},
        {arena_text("p", variant(replaced(layout, "#_____________#\n#_____________#\n#_____________#\n#____",
                                          "#_____________#\n#_____________#\n#_____________#\n#~~~~"))),
         "(construída)"},
        {arena_text("p", "", "etapa = []\n"), "chefe sem etapas"},
        {arena_text("p", "", "[[etapa]]\nvida_ate = 100\nciclo = [\"voo\"]\n"), "golpe desconhecido: voo"},
        {arena_text("p", "", "[[etapa]]\nvida_ate = 100\nciclo = [\"invocar_nada\"]\n"),
         "inimigo desconhecido: fantasma"},
        {arena_text("p", "",
                    "[[etapa]]\nvida_ate = 100\nciclo = []\n[[modulo]]\ntruque = \"lava\"\nciclo = "
                    "[]\nnucleo = \"pausa\"\n"),
         "truque desconhecido: lava"},
        {arena_text("p", "",
                    "[[etapa]]\nvida_ate = 100\nciclo = []\n[[modulo]]\ntruque = \"ramal\"\nciclo = "
                    "[]\nnucleo = \"x\"\n"),
         "golpe desconhecido: x"},
        {arena_text("p", "truques = [\"termal\", \"lava\"]\n"), "truque desconhecido: lava"},
        {arena_text("p", "tema = \"galeria\"\n"), "tema desconhecido: galeria"},
        {replaced(arena_text("p"), "corpo = [3, 3]", "corpo = [0, 3]"), "corpo do chefe fora do layout"},
        {replaced(arena_text("p"), "inicio = [7, 3]", "inicio = [7, 13]"), "corpo do chefe fora do layout"},
        {replaced(arena_text("p"), "vida = 4", "vida = 256"), "invalid value"},
    };
    for (const Case& c : cases) {
        const std::string error = arena_error(c.text);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

TEST(SameGroundAs, SizeAndCrystalOrientation) {
    const std::string slash =
        replaced(std::string(fixtures::kArenaLayout), "#_____________#\n#___", "#_____________#\n#/__");
    const MapLayout base = *parse_layout(slash);
    // Turning a crystal from `/` to `\` counts as a change of the drawing, not of terrain. Called
    // directly, the check returns its message without the "variante N: " that the arena build puts
    // in front.
    EXPECT_EQ(check_variant_layout(base, replaced(slash, "#/__", "#\\__")).error(),
              "(1, 2): só o terreno pode mudar, e aqui Crystal(0) virou Crystal(1)");
    // Two borders, two rows with starts and nine open rows make 13, the same height as the base,
    // so the width alone causes the refusal.
    const std::string wide = "#####################\n#12_________________#\n" + [] {
        std::string rows;
        for (int r = 0; r < 9; ++r) rows += "#___________________#\n";
        return rows;
    }() + "#34_________________#\n#####################\n";
    EXPECT_EQ(check_variant_layout(base, wide).error(), "21×13, o desenho tem 15×13");
}

TEST(StageNames, TricksItemsAndThemes) {
    const std::vector<std::string> names = {"galeria", "alagada"};
    // Numbers come out in the order of the names given.
    EXPECT_EQ(*tricks_from_names(names), (std::vector<std::uint8_t>{0, 8}));
    EXPECT_TRUE(tricks_from_names(std::vector<std::string>{})->empty());
    EXPECT_EQ(theme_from_str("coracao"), 8);
    // Themes and tricks are numbered apart: "paiol" is theme 0 here but trick 1 in the module
    // test. 255 stands for no theme, which callers must tell from a real number.
    EXPECT_EQ(theme_from_str("paiol"), 0);
    EXPECT_EQ(theme_from_str("galeria"), 255);
    EXPECT_EQ(theme_from_str("Paiol"), 255);
    const std::vector<std::pair<std::string, std::uint8_t>> pairs = {{"relogio", 1}, {"vida", 0}};
    // The pairs keep their order, and an amount of 0 is kept as well: the list is neither sorted
    // nor thinned.
    EXPECT_EQ(*item_draw_from_pairs(pairs), (std::vector<ItemDraw>{{16, 1}, {15, 0}}));
}

}  // namespace
}  // namespace kestrova::core
