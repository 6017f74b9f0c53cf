// The validation of a built player-made map: each check's problem with its
// key, message, cell and weight, the order of the list, the trial match of a
// challenge level and the map-under-test slot it borrows.
#include "core/campaign/run/custom_check.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;

// One line per problem: "key (col, row) message", with " [aviso]" for advice.
std::vector<std::string> lines(const std::vector<MapProblem>& problems) {
    std::vector<std::string> out;
    for (const MapProblem& p : problems) {
        std::string line(problem_key(p));
        // The cell is optional: a problem of the whole map, such as too little floor, goes
        // straight from its key to the message.
        if (p.cell) line += " (" + std::to_string(p.cell->col) + ", " + std::to_string(p.cell->row) + ")";
        line += " " + p.message;
        if (p.warning) line += " [aviso]";
        out.push_back(line);
    }
    return out;
}

using Rows = std::vector<std::u32string>;

// Joins the rows into one row-major string and takes the width from the first row. The rows must
// therefore be non-empty and equally long, or every later index would be off; nothing here checks
// it.
CustomMap from_rows(MapKind kind, const Rows& rows) {
    CustomMap map;
    map.kind = kind;
    map.height = static_cast<std::int32_t>(rows.size());
    map.width = static_cast<std::int32_t>(rows.front().size());
    for (const std::u32string& r : rows) map.glyphs += r;
    return map;
}

// Writes into the row-major string without a bounds check of its own. On a map 15 wide, (5, 5) is
// index 5 * 15 + 5 = 80; a column past the width would land in the next row.
void set_glyph(CustomMap& map, std::int32_t col, std::int32_t row, char32_t glyph) {
    map.glyphs[static_cast<std::size_t>(row * map.width + col)] = glyph;
}

// A hunt for one mole far from the start, with its exit in the far corner:
// nothing to report.
CustomMap clean_level() {
    CustomMap map = from_rows(MapKind::Desafio, {
                                                    U"###############",
                                                    U"#1_.........._#",
                                                    U"#2#.#.#.#.#.#_#",
                                                    U"#3............#",
                                                    U"#4#.#.#.#.#.#.#",
                                                    U"#.............#",
                                                    U"#.#.#.#.#.#.#.#",
                                                    U"#.............#",
                                                    U"#.#.#.#.#.#.#.#",
                                                    U"#.............#",
                                                    U"#.#.#.#.#.#.#.#",
                                                    U"#............X#",
                                                    U"###############",
                                                });
    CustomLevel level;
    level.objetivo = objective::Cacada{};
    // The mole's column and row come after its kind: (11, 5), ten columns from the spawns, which
    // all stand in column 1. Cases that edit `atores.front()` mean this mole.
    level.atores = {{"toupeira", 11, 5, false, 1}};
    level.tempo = 120;
    level.alvo = 60;
    level.semente = 7;
    map.level = std::move(level);
    return map;
}

// The arena counterpart: spawns in the corners with free cells toward the
// centre, the gold-rush centre as it must be.
CustomMap clean_arena() {
    // Each spawn has a `_` beside it and another above or below it, both on the side of the
    // centre; for the 1 at (1, 1) these are (2, 1) and (1, 2). The cases below spoil these cells
    // one by one.
    return from_rows(MapKind::Arena, {
                                         U"###############",
                                         U"#1_........._2#",
                                         U"#_#.#.#.#.#.#_#",
                                         U"#.............#",
                                         U"#.#.#.#.#.#.#.#",
                                         U"#.............#",
                                         U"#.#.#.#.#.#.#.#",
                                         U"#.............#",
                                         U"#.#.#.#.#.#.#.#",
                                         U"#.............#",
                                         U"#_#.#.#.#.#.#_#",
                                         U"#3_........._4#",
                                         U"###############",
                                     });
}

std::vector<std::string> checked(const CustomMap& map) {
    auto result = build_and_check_custom_map(map);
    if (!result) {
        // ADD_FAILURE lets the test go on and, unlike the ASSERT macros, works in a function that
        // returns a value. It also keeps a map that fails to build from passing as clean, since
        // the empty list returned here equals what a clean map gives.
        ADD_FAILURE() << "the map does not build: " << result.error().front().message;
        return {};
    }
    return lines(result->problems);
}

TEST(CustomCheck, CleanMapsHaveNothingToReport) {
    EXPECT_EQ(checked(clean_level()), std::vector<std::string>{});
    EXPECT_EQ(checked(clean_arena()), std::vector<std::string>{});
}

// Each case spoils a fresh clean level and compares the complete list, so the order of the checks
// is part of what is tested, and so is the absence of side effects from the fault.
TEST(CustomCheck, ReportsEachFaultOfTheMapInCheckOrder) {
    struct Case {
        const char* what;
        void (*spoil)(CustomMap&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"an open border and a crate-free gap",
         [](CustomMap& m) { set_glyph(m, 5, 0, U'_'), set_glyph(m, 0, 7, U'.'); },
         {"borda_aberta (5, 0) a borda precisa ser toda de `#`",
          "borda_aberta (0, 7) a borda precisa ser toda de `#`"}},
        {"a missing and a repeated spawn",
         [](CustomMap& m) { set_glyph(m, 1, 4, U'.'), set_glyph(m, 5, 5, U'2'); },
         {"largada_repetida (5, 5) a largada 2 aparece mais de uma vez",
          "largada_faltando falta a largada 4"}},
        {"floor split by a wall",
         [](CustomMap& m) {
             // The wall fills row 5 from border to border, so the floor below it is cut off from
             // the spawns in rows 1 to 4. One line reports that part, at its first cell (1, 6).
             // The floor count covers the reachable side: rows 1 to 4 hold 13 + 7 + 13 + 7 = 40
             // cells.
             for (std::int32_t x = 1; x < 14; ++x) set_glyph(m, x, 5, U'#');
             // Row 5 is now wall, so the mole standing there moves down to open floor at (11, 9).
             m.level->atores.front().row = 9;
         },
         {"inalcancavel (1, 6) chão que nenhuma largada alcança",
          "pouco_chao 40 células de chão, o mínimo é 50"}},
        {"an unpaired cage and a pair",
         [](CustomMap& m) { set_glyph(m, 5, 5, U'B'), set_glyph(m, 7, 5, U'A'), set_glyph(m, 9, 5, U'A'); },
         {"gaiola_sem_par (5, 5) gaiola B aparece 1 vezes, precisa de 2"}},
        {"a lone rail",
         [](CustomMap& m) { set_glyph(m, 5, 5, U'='); },
         {"trilho_ligacoes (5, 5) trilho com 0 ligações, precisa de 2",
          "trilho_sem_estacao (5, 5) trilho sem nenhuma estação (`@`)"}},
        {"a lever without belts",
         [](CustomMap& m) { set_glyph(m, 5, 5, U'L'); },
         {"alavanca_sem_esteira (5, 5) alavanca sem nenhuma esteira"}},
        {"three tricks",
         [](CustomMap& m) { set_glyph(m, 5, 5, U'~'), set_glyph(m, 7, 5, U'o'), set_glyph(m, 9, 5, U'/'); },
         {"truques_demais 3 truques (paiol, cristal, alagada), o limite é 2"}},
        {"barrels with crystals",
         [](CustomMap& m) { set_glyph(m, 7, 5, U'o'), set_glyph(m, 9, 5, U'/'); },
         {"par_de_truques paiol com cristal não é uma combinação permitida"}},
        {"several faults keep the checks' order",
         [](CustomMap& m) {
             // The faults are planted from the last check to the first: time, lever, cage, spawn,
             // border. The expected list runs the other way, so it cannot simply echo the order of
             // the edits. The cage and the lever together also bring up the forbidden pair of
             // tricks.
             m.level->tempo = 601;
             set_glyph(m, 7, 5, U'L'), set_glyph(m, 5, 5, U'B'), set_glyph(m, 1, 4, U'.'),
                 set_glyph(m, 5, 0, U'_');
         },
         {"borda_aberta (5, 0) a borda precisa ser toda de `#`", "largada_faltando falta a largada 4",
          "gaiola_sem_par (5, 5) gaiola B aparece 1 vezes, precisa de 2",
          "alavanca_sem_esteira (7, 5) alavanca sem nenhuma esteira",
          "par_de_truques britagem com gaiolas não é uma combinação permitida",
          "tempo_longo `tempo` de 601 s, o limite é 600 s"}},
        {"an early gas, from the level checker",
         [](CustomMap& m) {
             m.level->objetivo = objective::Fuga{Side::Esquerda, 4, 60};
         },
         {"gas_cedo o gás começa em 4 s, o mínimo é 5 s"}},
        {"a mole beside the start, from the trial match",
         [](CustomMap& m) {
             // Two columns from the spawn at (1, 3), well under the minimum of 5.
             m.level->atores.front() = {"toupeira", 3, 3, false, 1};
         },
         {"inimigo_perto_da_largada (3, 3) inimigo a 2 células da largada (mínimo 5)"}},
        {"a long time limit",
         [](CustomMap& m) { m.level->tempo = 601; },
         {"tempo_longo `tempo` de 601 s, o limite é 600 s"}},
        {"an unknown track",
         [](CustomMap& m) { m.level->musica = "x"; },
         {"musica_desconhecida `musica` \"x\" não existe"}},
        {"a track of the wrong case",
         [](CustomMap& m) { m.level->musica = "Boca"; },
         {"musica_desconhecida `musica` \"Boca\" não existe"}},
        {"a strong floor",
         [](CustomMap& m) {
             // Just the dynamites pass their limit; speed 6 and fire 8 are the highest allowed.
             // The two differ, so a message that swapped them would fail.
             m.level->piso.bombas = 9;
             m.level->piso.velocidade = 6;
             m.level->piso.fogo = 8;
         },
         {"piso_fora_dos_limites `piso` com 9 dinamites, fogo 8 e velocidade 6; o máximo é 8, 8 e 6"}},
        {"25 enemies",
         [](CustomMap& m) {
             // With the mole already in the level these 24 make 25, one over the limit. They fill
             // columns 3 to 13 of rows 7 and 9, then two cells of row 11: odd rows have no inner
             // walls, and the rows lie below all the spawns.
             for (std::int32_t i = 0; i < 24; ++i)
                 m.level->atores.push_back({"toupeira", 3 + i % 11, 7 + 2 * (i / 11), false, 1});
         },
         {"inimigos_demais 25 inimigos postos, o limite é 24"}},
    };
    for (const Case& c : cases) {
        CustomMap map = clean_level();
        c.spoil(map);
        EXPECT_EQ(checked(map), c.expected) << c.what;
    }
}

TEST(CustomCheck, ArenasAreCheckedForSpawnExitsDistanceAndGoldRush) {
    struct Case {
        const char* what;
        void (*spoil)(CustomMap&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"spawn exits not free",
         [](CustomMap& m) { set_glyph(m, 2, 1, U'.'), set_glyph(m, 13, 10, U'#'); },
         {"largada_sem_saida (2, 1) a saída da largada (1, 1) precisa ser `_`",
          "largada_sem_saida (13, 10) a saída da largada (13, 11) precisa ser `_`"}},
        {"spawns 1 and 2 seven cells apart",
         [](CustomMap& m) {
             // Spawn 2 moves from (13, 1) to (8, 1), which is 8 - 1 = 7 columns from spawn 1. Its
             // exits must be freed as well, (7, 1) toward the centre and (8, 2) below, where a
             // wall stood; otherwise exit problems would join the advice.
             set_glyph(m, 13, 1, U'_'), set_glyph(m, 8, 1, U'2'), set_glyph(m, 7, 1, U'_'),
                 set_glyph(m, 8, 2, U'_');
         },
         {"largadas_perto (8, 1) as largadas 1 e 2 ficam a 7 células, o ideal é 8 ou mais [aviso]"}},
        {"a crate in the gold-rush centre",
         [](CustomMap& m) { set_glyph(m, 6, 6, U'b'); },
         {"garimpo_sem_centro (6, 6) o centro 3×3 não está livre: sem Garimpo [aviso]"}},
    };
    for (const Case& c : cases) {
        CustomMap map = clean_arena();
        c.spoil(map);
        EXPECT_EQ(checked(map), c.expected) << c.what;
    }
    CustomMap open = clean_arena();
    // Opens the whole border: two rows of 15 and two columns of 11 more cells, 52 in all.
    for (std::int32_t y = 0; y < 13; ++y)
        for (std::int32_t x = 0; x < 15; ++x)
            if (y == 0 || y == 12 || x == 0 || x == 14) set_glyph(open, x, y, U'.');
    const std::vector<std::string> gaps = checked(open);
    const auto border = std::count_if(gaps.begin(), gaps.end(),
                                      [](const std::string& l) { return l.starts_with("borda_aberta"); });
    EXPECT_EQ(border, 32) << "52 gaps, 32 kept";
    // These two cells pin where the cut falls. Going row by row, row 0 gives 15 gaps and rows 1 to
    // 8 give two each, 31 so far; (0, 9) is the 32nd and last kept, (14, 9) the first dropped.
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), "borda_aberta (0, 9) a borda precisa ser toda de `#`"),
              gaps.end());
    EXPECT_EQ(std::find(gaps.begin(), gaps.end(), "borda_aberta (14, 9) a borda precisa ser toda de `#`"),
              gaps.end());

    // Looks for the one line instead of comparing the list, so other problems of the sample map do
    // not matter here.
    const std::vector<std::string> copy = checked(sample_custom_map(Trick::Galeria));
    EXPECT_NE(std::find(copy.begin(), copy.end(), "copia é uma cópia exata de um mapa oficial"), copy.end());
}

TEST(CustomCheck, BattleRoyaleMapsNeedStartPointsForTheirSide) {
    CustomMap map = classic_layout(MapKind::Br, 45, 45);
    // Places 15 start points on a grid, columns 3, 11, 19, 27 and 35 in rows 3, 15 and 27: one
    // short of the 16 that side 45 asks for.
    for (int i = 0; i < 15; ++i) set_glyph(map, 3 + 2 * (i % 5) * 4, 3 + 12 * (i / 5), U'P');
    const std::vector<std::string> got = checked(map);
    // Stops the test here if the list is empty, since `front()` on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "poucos_pocos 15 poços, o lado 45 pede 16 ou mais");

    EXPECT_EQ(checked(classic_layout(MapKind::Br, 31, 31)),
              std::vector<std::string>{"poucos_pocos 0 poços, o lado 31 pede 8 ou mais"})
        << "nothing is checked after a missing start point";
}

// The slot holds each thread's own candidate; checks on two threads at once
// see their own maps and leave the slot as they found it.
TEST(CustomCheck, TheTrialMatchBorrowsOnlyThisThreadsSlot) {
    auto built = check_custom_legend(clean_level());
    ASSERT_TRUE(built) << built.error().front().message;
    const MapDef level = std::move(built).value();
    CustomMap other_map = clean_level();
    // The seed is the sole difference between the two maps and must be enough to give them
    // different ids, as asserted below; the lookups by id could not tell them apart otherwise.
    other_map.level->semente = 8;
    auto other_built = check_custom_legend(other_map);
    ASSERT_TRUE(other_built);
    const MapDef outer = std::move(other_built).value();
    ASSERT_NE(level.id, outer.id);

    // Holds one map in this thread's slot while checking `level` 20 times. The result goes out
    // through `ok`, which stays false after the first failure, and is judged on the main thread
    // after the joins.
    const auto run = [&](const MapDef& held, bool& ok) {
        const MapUnderTest slot(held);
        ok = true;
        for (int i = 0; i < 20; ++i) {
            ok = ok && check_custom_level(level).empty();
            // Compares addresses, not contents: after the check the slot must point at this very
            // object again, not at an equal copy.
            ok = ok && find_map(held.id) == &held;
            // The thread that holds `outer` must not find `level`, neither left over from its own
            // check nor through the other thread, which holds `level` at the same time. For the
            // thread that holds `level` the first half is true and the lookup is skipped.
            ok = ok && (held.id == level.id || find_map(level.id) == nullptr);
        }
    };
    bool first = false, second = false;
    // std::thread copies its arguments, so the wrappers are needed to pass the maps and the result
    // flags by reference. Each thread writes its own flag, and both are read after `join`, so
    // there is no race on them.
    std::thread a(run, std::cref(outer), std::ref(first));
    std::thread b(run, std::cref(level), std::ref(second));
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(find_map(level.id), nullptr) << "nothing stays behind on this thread";
}

// A campaign whose enemy kinds include one that cannot be beaten.
struct StillEnemies : ::testing::Test {
    // Runs once for the suite and replaces the loaded campaign data, which later tests would
    // otherwise see; TearDownTestSuite loads the usual data again. The file must define `toupeira`
    // too, because clean_level places one.
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one folder.
        const fs::path dir =
            fs::temp_directory_path() / ("kestrova-custom-check-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the load below reads it.
        std::ofstream(dir / "inimigos.toml")
            << "[toupeira]\nnome = { pt = \"Toupeira\" }\nvida = 1\nvelocidade = 4\nameaca = 1\n"
               "[pedra]\nnome = { pt = \"Pedra\" }\nvida = 1\nvelocidade = 0\nameaca = 1\n"
               "[torre]\nnome = { pt = \"Torre\" }\nvida = 2\nvelocidade = 0\n"
               "cerebro = \"torre\"\nameaca = 1\n"
               "[fantasma]\nnome = { pt = \"Fantasma\" }\nvida = 0\nvelocidade = 4\nameaca = 1\n";
        (void)testing::load_campaign_from(dir.string());
        // The folder goes before the tests run, so they rely on what the load has already read.
        fs::remove_all(dir);
    }
    static void TearDownTestSuite() { (void)reload_campaign_data(); }
};

// `torre` and `pedra` both have speed 0, but `torre` names a brain and passes while `pedra` is
// reported. `fantasma` moves but has no life. Two bad kinds in one map still give one line, and it
// carries no cell.
TEST_F(StillEnemies, AnEnemyWithoutLifeOrThatNeverMovesIsReportedOnce) {
    struct Case {
        std::vector<std::string> kinds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"torre"}, {}},
        {{"fantasma", "pedra"}, {"inimigo_sem_vida inimigo sem vida ou parado"}},
        {{"torre", "pedra"}, {"inimigo_sem_vida inimigo sem vida ou parado"}},
    };
    for (const Case& c : cases) {
        CustomMap map = clean_level();
        // Puts the extra enemies at (9, 9) and (11, 9), on open floor away from the spawns, so
        // that no distance problem joins the list.
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            map.level->atores.push_back({c.kinds[i], 9 + 2 * static_cast<std::int32_t>(i), 9, false, 1});
        EXPECT_EQ(checked(map), c.expected) << c.kinds.front();
    }
}

}  // namespace
}  // namespace kestrova::core
