// The boss arenas the program carries: every stage built from them holds
// the values its file is meant to give, and the cells the bosses rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core {
namespace {

// Holds the embedded boss arenas to values written out by hand. carried_campaign builds the
// campaign on its first call and keeps it until the process ends, so the tests share one read-only
// copy and references into it stay valid. boss_stage looks an arena up in that copy, boss_cases
// holds the expected table, and the first test compares the two. The later tests cover what the
// table leaves out: the drill's default brain, the final boss's modules, the match between bosses
// and the move library, and single cells of the layouts.
const CampaignData& carried_campaign() {
    static const std::unique_ptr<CampaignData> data = build_campaign_data(carried_documents(), "embutido");
    return *data;
}

// A failed lookup is recorded with ADD_FAILURE because the fatal ASSERT macros cannot be used in a
// function that returns a value. The caller then gets a default Stage, which is static so that the
// reference outlives the call.
const Stage& boss_stage(std::string_view id) {
    auto stage = stage_by_id(carried_campaign(), id);
    if (!stage) ADD_FAILURE() << id << ": " << stage.error();
    static const Stage empty{};
    // The first star unwraps the lookup result and the second follows what it points to, and both
    // run only after a successful lookup.
    return stage ? **stage : empty;
}

// One row of expected values, filled by position in boss_cases, so a field added or moved here
// changes what the values in every row mean. vida, corpo, inicio, cerebro, postos and etapa are
// compared with the stage's BossSpec, the rest with the Stage itself.
struct BossCase {
    std::string_view id;
    Names nome;
    std::uint8_t vida;
    std::array<std::int32_t, 2> corpo;
    std::array<std::int32_t, 2> inicio;
    BossKind cerebro;
    FloorFile piso;
    std::string_view musica;
    std::uint8_t tema;
    std::uint64_t semente;
    std::vector<std::uint8_t> truques;
    std::vector<std::array<std::int32_t, 2>> postos;
    std::vector<StageDef> etapa;
    // Counts only the layouts beyond the base one: 0 means a single layout, and the 5 of
    // mae-kelmita means six in all.
    std::size_t variants;
};

// Sets four fields and leaves the others at FloorFile's own defaults. floor_of(2, 3) keeps chute
// and luva off, while floor_of(2, 3, true, true) turns both on.
FloorFile floor_of(std::uint8_t bombas, std::uint8_t fogo, bool chute = false, bool luva = false) {
    FloorFile f;
    f.bombas = bombas;
    f.fogo = fogo;
    f.chute = chute;
    f.luva = luva;
    return f;
}

// Each row's phases start at 100 and go down, as in 100, 60, 25 for mandibula, and they are
// compared in that order. Seeds may repeat between arenas: 51 serves maria-fumaca and salamandra,
// 61 serves mao-do-poco and falso-coracao. The rows from estopim to bagre carry one truque each, 1
// to 8 in turn; the drill and the last two bosses carry none.
std::vector<BossCase> boss_cases() {
    using K = BossKind;
    // Nine rows use this value, and only falso-coracao and mae-kelmita name a theme, 8 for both.
    const std::uint8_t none = kNoStageTheme;
    return {
        {"perfuratriz", {"Perfuratriz", "The Drill", "Perforadora"}, 4, {3, 3}, {7, 3}, K::Perfuratriz,
         floor_of(3, 3), "chefe", none, 5, {}, {},
         {{100, {"investida", "atordoada", "pausa", "chuva", "pausa"}, 0},
          {50, {"investida", "pausa", "investida", "atordoada_curta", "chuva", "invocar_toupeiras", "pausa"}, 0}},
         0},
        {"estopim", {"Estopim", "Fuse", "Mecha"}, 4, {1, 1}, {7, 3}, K::Estopim, floor_of(2, 3), "chefe", none,
         11, {1}, {},
         {{100, {"estopim_planta", "estopim_barris"}, 0},
          {50, {"estopim_planta", "estopim_some", "estopim_barris"}, 0}},
         0},
        {"drusa", {"Drusa", "Druse", "Drusa"}, 5, {3, 3}, {7, 5}, K::Drusa, floor_of(2, 3), "chefe", none, 21,
         {2}, {},
         {{100,
           {"drusa_anda", "drusa_cristais", "drusa_anda", "drusa_garra", "drusa_anda", "drusa_cristais",
            "drusa_anda", "drusa_cristais"},
           0},
          {50,
           {"drusa_anda_curto", "drusa_cristais_mais", "drusa_giro", "drusa_anda_curto", "drusa_garra",
            "drusa_cristais_mais"},
           0}},
         0},
        {"mandibula", {"Mandíbula", "Maw", "Mandíbula"}, 5, {7, 3}, {7, 2}, K::Mandibula, floor_of(2, 3),
         "chefe_fundo", none, 31, {3}, {},
         {{100,
           {"mandibula_espera_curta", "mandibula_mordida", "mandibula_espera_curta", "mandibula_mordida",
            "mandibula_espera", "mandibula_abre"},
           0},
          {60,
           {"mandibula_espera_curta", "mandibula_mordida_esteira", "mandibula_espera_curta",
            "mandibula_mordida_esteira", "mandibula_espera", "mandibula_abre_alavanca"},
           0},
          {25,
           {"mandibula_espera_minima", "mandibula_mordida_esteira", "mandibula_espera_minima",
            "mandibula_mordida_esteira", "mandibula_espera_curta", "mandibula_abre_final"},
           0}},
         0},
        {"cupim-rei", {"Cupim-Rei", "Termite King", "Rey Termita"}, 6, {3, 3}, {7, 6}, K::CupimRei,
         floor_of(2, 3), "chefe_fundo", none, 41, {4}, {},
         {{100, {"cupim_bote"}, 0},
          {60, {"cupim_bote", "cupim_come"}, 0},
          {30, {"cupim_bote_rapido", "cupim_bote_rapido", "cupim_come_rapido"}, 0}},
         0},
        {"maria-fumaca", {"Maria-Fumaça", "Smoky Mary", "María Humo"}, 6, {1, 1}, {5, 8}, K::MariaFumaca,
         floor_of(2, 3), "chefe_fundo", none, 51, {5}, {},
         {{100, {"trem_estacao", "trem_partida"}, 0},
          {66, {"trem_estacao_2", "trem_vapor", "trem_partida_2"}, 0},
          {33, {"trem_caldeira", "trem_partida_troca"}, 0}},
         0},
        {"mao-do-poco", {"Mão do Poço", "Pit Hand", "Mano del Pozo"}, 6, {7, 1}, {7, 1}, K::MaoDoPoco,
         floor_of(2, 3, true, true), "chefe_fundo", none, 61, {6}, {},
         {{100, {"poco_espera", "poco_agarra", "poco_agarra", "poco_respiro", "poco_olho"}, 0},
          {60, {"poco_troca", "poco_agarra_duas", "poco_agarra", "poco_respiro", "poco_olho_mao"}, 0},
          {30, {"poco_troca", "poco_varre", "poco_agarra_duas", "poco_respiro", "poco_olho_mao"}, 0}},
         0},
        {"salamandra", {"Salamandra de Vapor", "Steam Salamander", "Salamandra de Vapor"}, 7, {3, 3}, {7, 3},
         K::Salamandra, floor_of(2, 3), "chefe_fundo", none, 51, {7}, {{7, 3}, {11, 7}, {3, 7}},
         {{100, {"salamandra_salta", "salamandra_sopro", "salamandra_salta", "salamandra_esfria"}, 0},
          {60,
           {"salamandra_salta", "salamandra_bolas", "salamandra_sopro", "salamandra_salta",
            "salamandra_esfria_2"},
           0},
          {30, {"salamandra_salta", "salamandra_esfria_minima", "salamandra_bolas", "salamandra_sopro"}, 0}},
         0},
        {"bagre", {"Bagre Cego", "Blind Catfish", "Bagre Ciego"}, 7, {4, 3}, {7, 6}, K::Bagre, floor_of(2, 3),
         "chefe_fundo", none, 53, {8}, {},
         {{100, {"bagre_pulo", "bagre_onda"}, 0},
          {60, {"bagre_agua_sobe", "bagre_pulo_2", "bagre_onda"}, 0},
          {30, {"bagre_agua_sobe", "bagre_pulo_duplo", "bagre_onda_rapida"}, 0}},
         1},
        {"falso-coracao", {"Falso Coração", "False Heart", "Falso Corazón"}, 6, {5, 4}, {7, 2}, K::FalsoCoracao,
         floor_of(2, 3), "coracao", 8, 61, {}, {},
         {{100, {"falso_batida", "falso_pausa_curta", "falso_batida", "falso_pausa", "falso_ventriculo"}, 0},
          {50, {"falso_invoca", "falso_batida_dupla", "falso_pausa", "falso_ventriculo"}, 0}},
         0},
        {"mae-kelmita", {"Mãe-Kelmita", "Kelmit Mother", "Madre Kelmita"}, 10, {7, 5}, {7, 3}, K::MaeKelmita,
         floor_of(3, 4, true, true), "mae_kelmita", 8, 67, {}, {},
         {{100, {"mae_troca", "mae_transforma", "mae_nucleo"}, 1},
          {66, {"mae_troca", "mae_transforma", "mae_nucleo"}, 0},
          {33, {"mae_troca", "mae_transforma", "mae_tentaculos", "mae_tiros", "mae_braco", "mae_nucleo_f3"}, 1}},
         5},
    };
}

TEST(CarriedBosses, BossStagesHoldTheirFilesValues) {
    for (const BossCase& c : boss_cases()) {
        // Puts the boss id into each failure message. The EXPECT_TRUE comparisons below need it,
        // since they print the expression but not the two values.
        SCOPED_TRACE(c.id);
        const Stage& stage = boss_stage(c.id);
        // Fatal, because the next line dereferences the optional. It leaves the whole test, so the
        // rows after a missing boss are not checked in that run.
        ASSERT_TRUE(stage.boss);
        const BossSpec& boss = *stage.boss;
        EXPECT_EQ(stage.id, c.id);
        EXPECT_TRUE(stage.nome == c.nome);
        EXPECT_EQ(boss.vida, c.vida);
        EXPECT_TRUE(boss.corpo == c.corpo);
        EXPECT_TRUE(boss.inicio == c.inicio);
        EXPECT_EQ(boss.cerebro, c.cerebro);
        // No shipped file but the drill's names a weak point, and the drill's is the default.
        EXPECT_EQ(boss.ponto_fraco, WeakPoint::Traseira);
        EXPECT_TRUE(stage.piso == c.piso);
        EXPECT_EQ(stage.musica, c.musica);
        EXPECT_EQ(stage.tema, c.tema);
        EXPECT_EQ(stage.semente, c.semente);
        // No arena in the table has any caixotes, which is why BossCase has no field for them.
        EXPECT_EQ(stage.caixotes, 0u);
        EXPECT_TRUE(stage.truques == c.truques);
        EXPECT_TRUE(boss.postos == c.postos);
        EXPECT_TRUE(boss.etapa == c.etapa);
        EXPECT_EQ(stage.variants.size(), c.variants);
        // Every arena is the same hall size inside a wall border.
        for (const MapLayout* layout : [&] {
                 // Gathers the base layout and the variants so that one loop checks them alike:
                 // six layouts for mae-kelmita, two for bagre, one for the others. The pointers
                 // aim into the cached campaign, so they stay good after the lambda returns.
                 std::vector<const MapLayout*> all{&stage.layout};
                 for (const MapLayout& v : stage.variants) all.push_back(&v);
                 return all;
             }()) {
            // The size checks are fatal because the loops below dereference layout_cell for
            // columns up to 14 and rows up to 12 without testing the result.
            ASSERT_EQ(layout->width, 15);
            ASSERT_EQ(layout->height, 13);
            // This pass reads 30 cells in the top and bottom rows and the next reads 26 in the
            // side columns. The four corners are read twice, so 52 different cells must be walls.
            for (std::int32_t col = 0; col < 15; ++col)
                for (std::int32_t row : {0, 12})
                    EXPECT_EQ(layout_cell(*layout, col, row)->kind, CellKind::Wall) << col << "," << row;
            for (std::int32_t row = 0; row < 13; ++row)
                for (std::int32_t col : {0, 14})
                    EXPECT_EQ(layout_cell(*layout, col, row)->kind, CellKind::Wall) << col << "," << row;
        }
        if (c.id != "mae-kelmita") {
            // Vectors compare in order, so a spawn's place in the list counts as well as its cell.
            // Here the four form a two by two block.
            EXPECT_TRUE(stage.layout.spawns == (std::vector<GridCell>{{6, 10}, {7, 10}, {6, 11}, {7, 11}}));
        } else {
            // The final boss's arena puts all four spawns in row 11 instead, leaving column 7 free
            // between the first two.
            EXPECT_TRUE(stage.layout.spawns == (std::vector<GridCell>{{6, 11}, {8, 11}, {5, 11}, {9, 11}}));
        }
    }
}

// The built stage would have the same brain whether the file named it or not, so the document text
// is searched too. Only both checks together show that the value is the default.
TEST(CarriedBosses, TheDrillLeavesItsBrainToTheDefault) {
    const std::vector<SourceDocument> documents = carried_documents();
    const auto drill = std::find_if(documents.begin(), documents.end(),
                                    [](const SourceDocument& d) { return d.name == "chefes/perfuratriz.toml"; });
    ASSERT_NE(drill, documents.end());
    // The leading newline limits the search to a line that begins with the key, so the word
    // further along a line, such as in a comment, does not count.
    EXPECT_EQ(drill->text.find("\ncerebro"), std::string_view::npos);
    EXPECT_EQ(boss_stage("perfuratriz").boss->cerebro, BossKind::Perfuratriz);
}

TEST(CarriedBosses, FinalBossModules) {
    const Stage& stage = boss_stage("mae-kelmita");
    ASSERT_TRUE(stage.boss);
    // The list is compared whole and in order. The first number after the core move runs from 1 to
    // 8, once each. The last is 0 for three modules and takes 1 to 5 once each in the other five.
    const std::vector<StageModule> expected{
        {{"mae_barris", "mae_pausa", "mae_barris"}, "mae_nucleo_barril", 1, 0},
        {{"mae_cristais", "mae_pausa", "mae_cristais"}, "mae_nucleo", 2, 0},
        {{"mae_mordida", "mae_pausa", "mae_mordida"}, "mae_nucleo", 3, 1},
        {{"mae_teto", "mae_pausa", "mae_teto"}, "mae_nucleo_escora", 4, 0},
        {{"mae_carrinhos"}, "mae_nucleo_trilho", 5, 2},
        {{"mae_maos", "mae_pausa", "mae_maos"}, "mae_nucleo_gaiola", 6, 3},
        {{"mae_jatos", "mae_pausa", "mae_jatos"}, "mae_nucleo_geiser", 7, 4},
        {{"mae_onda", "mae_pausa", "mae_onda"}, "mae_nucleo_agua", 8, 5},
    };
    EXPECT_TRUE(stage.boss->modules == expected);
    // The variants change the hall in rows 6 to 10 only.
    for (std::size_t k = 0; k < stage.variants.size(); ++k)
        for (std::int32_t row = 0; row < 13; ++row)
            for (std::int32_t col = 0; col < 15; ++col) {
                // Rows 0 to 5, 11 and 12 are left to compare, 120 cells in each variant. Row 11
                // holds the spawn cells, so those stay the same whichever variant is in use.
                if (row >= 6 && row <= 10) continue;
                EXPECT_TRUE(layout_cell(stage.variants[k], col, row) == layout_cell(stage.layout, col, row))
                    << "variant " << k + 1 << " at " << col << "," << row;
            }
}

// The two sets must be equal, so the test fails both for a move in the library that no boss names
// and for a name that the library lacks. Repeats collapse: mae_nucleo counts once although phases
// and modules both name it.
TEST(CarriedBosses, EveryMoveIsNamedByABossAndSummonsFindTheirEnemies) {
    std::set<std::string> named;
    // Walks the campaign's own entries and not boss_cases, so a new document under chefes/ takes
    // part without a change here.
    for (const StageEntry& entry : carried_campaign().stages) {
        if (!entry.name.starts_with("chefes/")) continue;
        const Stage& stage = boss_stage(entry.id);
        ASSERT_TRUE(stage.boss) << entry.id;
        for (const StageDef& etapa : stage.boss->etapa) named.insert(etapa.ciclo.begin(), etapa.ciclo.end());
        for (const StageModule& m : stage.boss->modules) {
            named.insert(m.ciclo.begin(), m.ciclo.end());
            // The core move stands apart from the module's cycle. Without this line a move such as
            // mae_nucleo_barril, named only as a core, would look unused.
            named.insert(m.nucleo);
        }
    }
    std::set<std::string> library;
    for (const auto& [name, move] : std::get<MoveLibrary>(carried_campaign().moves)) library.insert(name);
    EXPECT_TRUE(named == library);

    using Summons = std::map<std::string, std::uint8_t, std::less<>>;
    // The number is the enemy's place in the loaded list, counted from 0. In the order that
    // carried_content_test.cpp expects, toupeira is 23 and falso is 9. A new kind placed before
    // toupeira would make it 24, so these numbers must follow the list.
    EXPECT_TRUE(boss_stage("perfuratriz").boss->summons == (Summons{{"invocar_toupeiras", 23}}));
    EXPECT_TRUE(boss_stage("falso-coracao").boss->summons == (Summons{{"falso_invoca", 9}}));
}

// The cells the boss behaviours count on, read from the built layouts.
TEST(CarriedBosses, CellsTheBossesRelyOn) {
    struct CellCase {
        std::string_view boss;
        std::size_t variant;  // 0 the base layout
        std::int32_t column, row;
        CellKind kind;
    };
    // The table above starts maria-fumaca at {5, 8}, which is one of the four stations listed
    // here.
    std::vector<CellCase> cases{
        {"maria-fumaca", 0, 5, 3, CellKind::Station}, {"maria-fumaca", 0, 9, 3, CellKind::Station},
        {"maria-fumaca", 0, 5, 8, CellKind::Station}, {"maria-fumaca", 0, 9, 8, CellKind::Station},
        {"maria-fumaca", 0, 7, 3, CellKind::Rail},    {"maria-fumaca", 0, 7, 8, CellKind::Rail},
        {"salamandra", 0, 7, 5, CellKind::Vent},      {"mao-do-poco", 0, 4, 3, CellKind::Cage},
        {"mao-do-poco", 0, 7, 3, CellKind::Cage},     {"mao-do-poco", 0, 2, 8, CellKind::Cage},
        {"mao-do-poco", 0, 12, 8, CellKind::Cage},
    };
    // The crusher variant's belts: three columns in front of the core and
    // the two runs that feed them along row 9.
    for (std::int32_t row = 6; row <= 9; ++row)
        for (std::int32_t col = 6; col <= 8; ++col) cases.push_back({"mae-kelmita", 1, col, row, CellKind::Belt});
    // Joined with the three columns above, row 9 is an unbroken run of nine belts from column 3 to
    // 11. The 18 belt cells all lie in rows 6 to 10, the band that variants may change.
    for (std::int32_t col : {3, 4, 5, 9, 10, 11}) cases.push_back({"mae-kelmita", 1, col, 9, CellKind::Belt});
    // The drill's hall is open wherever its body may be lined up or its rocks fall.
    for (std::int32_t row = 1; row <= 11; ++row)
        for (std::int32_t col = 1; col <= 13; ++col) {
            // Leaves out columns 5 to 8 of rows 10 and 11, which are the four spawn cells and one
            // column on each side. The 143 inner cells less these 8 give 135 cases.
            if (row < 10 || col < 5 || col > 8) cases.push_back({"perfuratriz", 0, col, row, CellKind::Random});
        }

    for (const CellCase& c : cases) {
        const Stage& stage = boss_stage(c.boss);
        // Variants count from 1 here and from 0 in the vector. at() throws if the variant does not
        // exist, where the index operator would read past the end.
        const MapLayout& layout = c.variant == 0 ? stage.layout : stage.variants.at(c.variant - 1);
        const auto cell = layout_cell(layout, c.column, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->kind, c.kind) << c.boss << " variant " << c.variant << " (" << c.column << ", " << c.row
                                      << ")";
    }

    // The two junctions of the train's circuits meet three rails each.
    const MapLayout& rails = boss_stage("maria-fumaca").layout;
    // A position without a cell counts as no track, so neighbours can be asked for without an edge
    // check. Stations count as track as well as plain rails.
    const auto is_track = [&](std::int32_t col, std::int32_t row) {
        const auto cell = layout_cell(rails, col, row);
        return cell && (cell->kind == CellKind::Rail || cell->kind == CellKind::Station);
    };
    for (const GridCell junction : {GridCell{7, 3}, GridCell{7, 8}}) {
        // Each bool adds 0 or 1. For {7, 3} the neighbours are {7, 2}, {7, 4}, {6, 3} and {8, 3}.
        // A sum of 2 would be a plain stretch of line and 4 a crossing.
        const int links = is_track(junction.col, junction.row - 1) + is_track(junction.col, junction.row + 1) +
                          is_track(junction.col - 1, junction.row) + is_track(junction.col + 1, junction.row);
        EXPECT_EQ(links, 3) << junction.col << "," << junction.row;
    }
    // The vent stands two rows in front of the first landing post.
    EXPECT_TRUE(boss_stage("salamandra").boss->postos.front() == (std::array<std::int32_t, 2>{7, 3}));
}

}  // namespace
}  // namespace kestrova::core
