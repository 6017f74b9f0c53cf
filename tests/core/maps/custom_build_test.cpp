/*
 * Checks the path from an edited CustomMap to a playable MapDef, along with the symmetry, gold
 * rush and problem-key helpers around it. check_custom_legend returns either the built definition
 * or a list of problems, and its checks run in stages: fields and glyphs first, then text length,
 * then enemies and cells. The tests start from a valid classic layout, break one thing at a time
 * and compare the kinds, order, messages and cells of the problems. Two tests hold an
 * EmptyCampaign for their whole length, so that challenge maps find no enemy content.
 */
#include "core/maps/custom_build.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/symmetry.hpp"
#include "support/empty_campaign.hpp"

namespace kestrova::core {
namespace {

// Keeps the order of the problems, so comparisons also pin the order in which they are reported.
std::vector<ProblemKind> kinds_of(const std::vector<MapProblem>& problems) {
    std::vector<ProblemKind> out;
    for (const auto& p : problems) out.push_back(p.kind);
    return out;
}

CustomMap arena() { return classic_layout(MapKind::Arena, 15, 13); }

// Writes straight into the row-by-row glyph string without a bounds check, so the column and row
// must lie inside the map. On a 15-wide map (3, 3) is glyph 3 * 15 + 3 = 48.
void put(CustomMap& m, std::int32_t c, std::int32_t r, char32_t g) {
    m.glyphs[static_cast<std::size_t>(r) * m.width + c] = g;
}

TEST(CheckCustomLegend, BuildsAnArenaThatRegistersAndPlays) {
    CustomMap map = sample_custom_map(Trick::Gaiolas);
    map.caixotes = 60;
    auto built = check_custom_legend(map);
    ASSERT_TRUE(built) << built.error().front().message;
    const MapDef& def = *built;
    // Layout 6 is Gaiolas. The changed caixotes value does not reach the layout, so it still
    // equals the built-in one.
    EXPECT_EQ(def.layout, builtin_trick_layout(6));
    EXPECT_EQ(def.tricks, (std::array<std::uint8_t, 2>{6, kNoTrick}));
    EXPECT_EQ(def.symmetry, 0);
    EXPECT_EQ(def.id, custom_map_id(map).value());
    EXPECT_EQ(def.layout_id, layout_map_id(map));
    EXPECT_TRUE(def.starts.empty());
    EXPECT_FALSE(def.stage);
    EXPECT_EQ(tricks_used(def), std::vector<std::uint8_t>{6});

    // def refers to the value inside built, so it must not be read once that value is moved out.
    // From here on the map is reached through the registered entry.
    const MapDef& kept = register_map(std::move(built).value());
    MatchSetup setup;
    setup.rules = default_rules(Mode::Classic);
    setup.players = 4;
    setup.bots = 4;
    setup.map = map_choice::Custom{kept.id};
    Game game = new_match(setup, 21);
    EXPECT_EQ(game.map_choice, MapChoice{map_choice::Custom{kept.id}});
    EXPECT_EQ(game.trick, Trick::Gaiolas);
    // Sets the playing phase directly, so that each of the 600 ticks counts as a round step.
    game.phase = Phase::playing();
    for (int step = 0; step < 600; ++step) tick(game);
    EXPECT_EQ(game.round_steps, 600u);
}

TEST(CheckCustomLegend, StageOneFieldProblems) {
    CustomMap wrong = arena();
    wrong.versao = 2;
    wrong.width = 16;
    // Problems of one stage are collected together. The third comes from the glyph string still
    // holding 15 * 13 = 195 characters, while 16 * 13 = 208 are now expected.
    EXPECT_EQ(kinds_of(check_custom_legend(wrong).error()),
              (std::vector<ProblemKind>{ProblemKind::VersaoDesconhecida, ProblemKind::TamanhoInvalido,
                                        ProblemKind::ArquivoInvalido}));
    EXPECT_EQ(check_custom_legend(wrong).error()[1].message, "16×13 não vale para o tipo arena");
    EXPECT_EQ(check_custom_legend(wrong).error()[2].message, "o layout não tem largura × altura caracteres");
    // Padding to 208 glyphs clears the length problem, while the version and the width stay wrong.
    wrong.glyphs.resize(16 * 13, U'.');
    EXPECT_EQ(kinds_of(check_custom_legend(wrong).error()),
              (std::vector<ProblemKind>{ProblemKind::VersaoDesconhecida, ProblemKind::TamanhoInvalido}));

    CustomMap xs = arena();
    // Glyph 16 is (1, 1) on a 15-wide map, so the first bad glyph in reading order has a known
    // cell.
    for (int i = 0; i < 40; ++i) xs.glyphs[static_cast<std::size_t>(16 + i)] = U'x';
    const auto unknown = check_custom_legend(xs).error();
    // The list stops at 32 problems although 40 glyphs are bad.
    EXPECT_EQ(unknown.size(), 32u);
    EXPECT_EQ(unknown.front().kind, ProblemKind::CaractereDesconhecido);
    EXPECT_EQ(unknown.front().message, "o caractere 'x' não existe no tipo arena");
    EXPECT_EQ(unknown.front().cell, (GridCell{1, 1}));
    // 'X' belongs to the legend but not to arenas, so the same cells now give the other kind of
    // problem, with the same cap.
    for (char32_t& g : xs.glyphs)
        if (g == U'x') g = U'X';
    const auto forbidden = check_custom_legend(xs).error();
    EXPECT_EQ(forbidden.size(), 32u);
    EXPECT_EQ(forbidden.front().kind, ProblemKind::CaractereProibido);
    EXPECT_EQ(forbidden.front().message, "o caractere 'X' não vale no tipo arena");

    struct Case {
        CustomMap map;
        std::vector<ProblemKind> kinds;
        std::string first_message;
    };
    CustomMap crates = arena();
    crates.caixotes = 101;
    CustomMap challenge_plain = classic_layout(MapKind::Desafio, 15, 13);
    challenge_plain.level.reset();
    CustomMap arena_level = arena();
    arena_level.level = CustomLevel{};
    CustomMap challenge_letters = classic_layout(MapKind::Desafio, 15, 13);
    // The remainder lies between 0 and 8, which keeps the letters in columns 3 to 11, inside the
    // side walls. 'X' is 88, and 88 % 9 = 7 puts it in column 10.
    for (char32_t g : std::u32string_view(U"XSDKRTNGC")) put(challenge_letters, 3 + (int(g) % 9), 3, g);
    // These two are the only refused glyphs here, hence two problems in the table below.
    put(challenge_letters, 3, 5, U'Y');
    put(challenge_letters, 5, 5, U'P');
    CustomMap br = classic_layout(MapKind::Br, 31, 31);
    // 'P' is accepted on this map kind though refused on a challenge, so only the 'o' is reported.
    put(br, 1, 1, U'P');
    put(br, 3, 1, U'o');
    CustomMap actors = classic_layout(MapKind::Desafio, 15, 13);
    // The first enemy is one column off the map, the second and third start from 0 and 5, outside
    // 1 to 4, and the last is valid. With the fixed item at column -1 that makes four problems.
    actors.level->atores = {{"rato", 15, 3, false, 1}, {"rato", 2, 3, false, 0}, {"rato", 3, 3, false, 5},
                            {"rato", 4, 3, false, 4}};
    actors.level->itens_fixos = {{"bomba", -1, 0}};
    const Case cases[] = {
        {crates, {ProblemKind::CaixotesInvalido}, "101% de caixotes"},
        {challenge_plain, {ProblemKind::ArquivoInvalido}, "Desafio sem os campos do Desafio"},
        {arena_level, {ProblemKind::ArquivoInvalido}, "só o Desafio tem os campos do Desafio"},
        {challenge_letters, {ProblemKind::CaractereProibido, ProblemKind::CaractereProibido},
         "o caractere 'Y' não vale no tipo desafio"},
        {br, {ProblemKind::CaractereProibido}, "o caractere 'o' não vale no tipo br"},
        {actors, {ProblemKind::ArquivoInvalido, ProblemKind::ArquivoInvalido, ProblemKind::ArquivoInvalido,
                  ProblemKind::ArquivoInvalido},
         "inimigo fora do mapa em (15, 3)"},
    };
    for (const auto& c : cases) {
        auto result = check_custom_legend(c.map);
        ASSERT_FALSE(result) << c.first_message;
        EXPECT_EQ(kinds_of(result.error()), c.kinds) << c.first_message;
        EXPECT_EQ(result.error().front().message, c.first_message);
    }
    const auto actor_problems = check_custom_legend(actors).error();
    // A position off the map has no cell to point at, so the problem carries coordinates only in
    // its message.
    EXPECT_FALSE(actor_problems[0].cell);
    EXPECT_EQ(actor_problems[1].message, "`a_partir_de` precisa ficar entre 1 e 4");
    EXPECT_EQ(actor_problems[1].cell, (GridCell{2, 3}));
    EXPECT_EQ(actor_problems[3].message, "item fixo fora do mapa em (-1, 0)");
}

TEST(CheckCustomLegend, TextLengthAndLegendSize) {
    // Without enemy kinds, a text that passes the length check stops at the enemies.
    const kestrova::testing::EmptyCampaign no_content;
    CustomMap big = classic_layout(MapKind::Desafio, 15, 13);
    big.level->musica = std::string(4000, 'm');
    const auto size = write_custom_map(big)->size();
    EXPECT_EQ(check_custom_legend(big).error().front().message, fmt::format("{} bytes, o limite é 4096", size));
    // Each 'm' takes one byte in the written text, so dropping the excess lands exactly on the
    // limit. A text of 4150 bytes would lose 54 letters.
    big.level->musica.resize(4000 - (size - 4096));
    ASSERT_EQ(write_custom_map(big)->size(), 4096u);
    EXPECT_EQ(check_custom_legend(big).error().front().kind, ProblemKind::ArquivoInvalido);  // got to stage 3
    // rfind with position 0 matches only at the start, so this tests the beginning of the message.
    EXPECT_EQ(check_custom_legend(big).error().front().message.rfind("inimigos.toml", 0), 0u);
    // One byte more makes 4097, and the length problem comes ahead of the missing enemies.
    big.level->musica += "m";
    EXPECT_EQ(check_custom_legend(big).error().front().kind, ProblemKind::CorpoGrande);

    CustomMap legend = classic_layout(MapKind::Desafio, 15, 13);
    // Each enemy has its own name, and so needs its own legend entry. The columns run from 1 to 13
    // and stay on the map, so position is not what fails.
    for (int i = 0; i < 63; ++i)
        legend.level->atores.push_back({fmt::format("e{}", i), 1 + i % 13, 1, false, 1});
    const auto problems = check_custom_legend(legend).error();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().message, "tipos de inimigo demais para a legenda");
}

TEST(CheckCustomLegend, CellsSpawnsBeltsAndBattleRoyaleStarts) {
    CustomMap three = arena();
    put(three, 13, 1, U'.');  // no "3"
    put(three, 5, 5, U'1');   // a second "1" later in reading order
    auto built = check_custom_legend(three);
    ASSERT_TRUE(built);
    // Spawns follow the digits, not the reading order: 1, 2, then 4, closing the gap left by 3.
    // Only the first "1" in reading order counts, so (5, 5) is not among them.
    EXPECT_EQ(built->layout.spawns, (std::vector<GridCell>{{1, 1}, {13, 11}, {1, 11}}));

    CustomMap belts = arena();
    // The belts at columns 3 and 5 both push into (4, 3), itself a belt. The problem names the
    // cell that receives two entries, not those that feed it.
    put(belts, 3, 3, U'>');
    put(belts, 5, 3, U'<');
    put(belts, 4, 3, U'v');
    const auto problems = check_custom_legend(belts).error();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, ProblemKind::EsteiraEntradas);
    EXPECT_EQ(problems[0].cell, (GridCell{4, 3}));

    CustomMap br = classic_layout(MapKind::Br, 31, 31);
    put(br, 1, 1, U'P');
    put(br, 29, 29, U'P');
    auto world = check_custom_legend(br);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->starts, (std::vector<GridCell>{{1, 1}, {29, 29}}));
    EXPECT_EQ(world->layout.spawns, world->starts);
    // Cell 32 is 1 * 31 + 1, the first 'P'. The mark leaves a Free cell behind and survives only
    // in the start lists.
    EXPECT_EQ(world->layout.cells[32], (Cell{CellKind::Free}));
    EXPECT_EQ(world->symmetry, 2);
    EXPECT_FALSE(world->gold_rush);

    CustomMap themed = arena();
    themed.theme = 5;
    // The theme is part of the map id but not of the layout id, so two themed versions of one grid
    // share a layout.
    EXPECT_NE(check_custom_legend(themed)->id, check_custom_legend(arena())->id);
    EXPECT_EQ(check_custom_legend(themed)->layout_id, check_custom_legend(arena())->layout_id);
}

TEST(CheckCustomLegend, ChallengeMapsNeedCampaignContent) {
    const kestrova::testing::EmptyCampaign no_content;
    CustomMap map = classic_layout(MapKind::Desafio, 15, 13);
    const auto error = campaign_link().content_error();
    ASSERT_TRUE(error);
    const auto problems = check_custom_legend(map).error();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, ProblemKind::ArquivoInvalido);
    // The content error is passed on word for word as the single problem, without a cell.
    EXPECT_EQ(problems[0].message, *error);
    EXPECT_EQ(*error, "inimigos.toml não encontrado");
    EXPECT_FALSE(problems[0].cell);
}

TEST(Symmetry, Classes) {
    const auto layout_of = [](const CustomMap& m) { return check_custom_legend(m).value().layout; };
    CustomMap both = arena();
    // On 15 by 13 the mirror of column 3 is 14 - 3 = 11 and that of row 3 is 12 - 3 = 9. A
    // diagonal changes to the other one in each mirror, so the four corners alternate.
    put(both, 3, 3, U'/');
    put(both, 11, 3, U'\\');
    put(both, 3, 9, U'\\');
    put(both, 11, 9, U'/');
    // The cage letters match from top to bottom but differ from left to right, and the layout
    // still counts as class 0.
    put(both, 5, 3, U'A');
    put(both, 9, 3, U'B');
    put(both, 5, 9, U'A');
    put(both, 9, 9, U'B');
    EXPECT_EQ(symmetry_class(layout_of(both)), 0);
    CustomMap broken = both;
    // This cell has no partner in column 13 or row 9, so neither the mirrors nor the half turn
    // hold any more.
    put(broken, 1, 3, U'o');
    EXPECT_EQ(symmetry_class(layout_of(broken)), 2);
    CustomMap half = arena();
    // A half turn takes (3, 4) to (14 - 3, 12 - 4) = (11, 8) and '<' to '>'. No mirror matches the
    // pair, which gives class 1.
    put(half, 3, 4, U'<');
    put(half, 11, 8, U'>');
    EXPECT_EQ(symmetry_class(layout_of(half)), 1);
}

TEST(GoldRushFit, CentreBlockAndVein) {
    const MapLayout& galeria = builtin_trick_layout(0);
    EXPECT_EQ(gold_rush_fit(galeria), (GoldRushFit{false, 6, 5, true}));
    struct Case {
        std::int32_t c, r;
        char32_t g;
        GoldRushFit fit;
    };
    // The centre of the grid is (7, 6). Changing that cell to 'b' keeps the first flag false,
    // while a wall at (7, 5) or a gap at (6, 6) sets it, and the position then names the changed
    // cell.
    const Case cases[] = {
        {7, 6, U'b', {false, 6, 5, true}},
        {7, 5, U'#', {true, 7, 5, true}},
        {6, 6, U'.', {true, 6, 6, true}},
    };
    for (const auto& c : cases) {
        CustomMap m = arena();
        put(m, c.c, c.r, c.g);
        EXPECT_EQ(gold_rush_fit(check_custom_legend(m)->layout), c.fit) << c.c << "," << c.r;
    }
    MapLayout wide = builtin_trick_layout(0);
    // Only the width changes and the cells stay as they were, which flips both flags.
    wide.width = 21;
    EXPECT_EQ(gold_rush_fit(wide), (GoldRushFit{true, 6, 5, false}));
    EXPECT_TRUE(check_custom_legend(arena())->gold_rush);
}

TEST(Problems, KeysRoundTrip) {
    for (int k = 0; k < kProblemKindCount; ++k) {
        // Other stands for any key that is not known, so it has no fixed key to come back from.
        if (k == static_cast<int>(ProblemKind::Other)) continue;
        EXPECT_EQ(problem_from_key(problem_kind_key(static_cast<ProblemKind>(k))).kind, static_cast<ProblemKind>(k));
    }
    const MapProblem other = problem_from_key("inimigo_desconhecido");
    EXPECT_EQ(other.kind, ProblemKind::Other);
    // An unknown key keeps its own text, so reading and writing it again loses nothing.
    EXPECT_EQ(problem_key(other), "inimigo_desconhecido");
    EXPECT_EQ(problem_kind_key(ProblemKind::TesteDemorado), "teste_demorado");
}

}  // namespace
}  // namespace kestrova::core
