/*
 * Builds small maps in memory and compares their TOML text, ids, row text and refusals with exact
 * literals, so a changed byte, key order or default shows up at once. Most tests fill a CustomMap
 * by hand, pass it to write_custom_map and look at either the whole text or one slice of it. A map
 * without a level gets just the general keys, while one with a level also gets objective, timing,
 * floor kit and actor lines. The last tests cover string quoting, reading cells beyond the grid
 * and name lookups.
 */
#include "core/maps/custom.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/maps/map_ids.hpp"

namespace kestrova::core {
namespace {

// Must stay in step with kWorkedExample, which is the exact text expected for this map. Its glyphs
// are one flat string in row order, so their count has to equal width times height, here 5 x 3 =
// 15.
CustomMap worked_example() {
    CustomMap map;
    map.glyphs = U"#####" U"#12_#" U"#####";
    map.width = 5;
    map.height = 3;
    map.kind = MapKind::Desafio;
    map.theme = 0;
    map.caixotes = 40;
    CustomLevel level;
    level.objetivo = objective::Fuga{Side::Esquerda, 3, 40};
    level.tempo = 180;
    level.alvo = 75;
    level.semente = 11;
    level.piso.bombas = 2;
    level.piso.chute = true;
    level.sorteio = {{"fogo", 2}};
    level.itens_fixos = {{"bomba", 3, 1}};
    level.musica = "boca";
    // The actors are given in the opposite order to the output: the one at column 4 comes first
    // here, yet it gets letter B and the second line of the layout id text. The result therefore
    // depends on sorting, not on insertion order.
    level.atores = {{"toupeira", 4, 1, false, 2}, {"toupeira", 2, 1, false, 1}};
    map.level = std::move(level);
    return map;
}

// Values at their default leave no key behind: the mole that starts at 1 has no a_partir_de, while
// the one that starts at 2 does. The actor grid repeats the size of the layout, with a dot where
// nobody stands.
const char* const kWorkedExample =
    "versao = 1\n"
    "tipo = \"desafio\"\n"
    "tema = \"paiol\"\n"
    "objetivo = { tipo = \"fuga\", lado = \"esquerda\", atraso = 3, passos_por_coluna = 40 }\n"
    "tempo = 180\n"
    "alvo = 75\n"
    "semente = 11\n"
    "caixotes = 40\n"
    "piso = { bombas = 2, chute = true }\n"
    "sorteio = [[\"fogo\", 2]]\n"
    "itens_fixos = [{ item = \"bomba\", em = [3, 1] }]\n"
    "musica = \"boca\"\n"
    "layout = '''\n"
    "#####\n"
    "#12_#\n"
    "#####\n"
    "'''\n"
    "atores = '''\n"
    ".....\n"
    "..A.B\n"
    ".....\n"
    "'''\n"
    "\n"
    "[legenda]\n"
    "A = { tipo = \"toupeira\" }\n"
    "B = { tipo = \"toupeira\", a_partir_de = 2 }\n";

TEST(WriteCustomMap, WorkedExampleByteForByte) {
    const CustomMap map = worked_example();
    EXPECT_EQ(write_custom_map(map).value(), kWorkedExample);
    EXPECT_EQ(key_hex(custom_map_id(map).value()), "82d8182c18984ca1e0973bc1cf3aaa2a");
    // The layout id text holds the kind, the rows and the actors, but not theme, time, target or
    // music. Maps that differ just in those settings thus share this text, although their full
    // TOML differs.
    EXPECT_EQ(layout_id_text(map), "desafio\n#####\n#12_#\n#####\n2,1 toupeira 1 0\n4,1 toupeira 2 0\n");
    EXPECT_EQ(key_hex(layout_map_id(map)), "fe8b6ff0f4f1b9ebfb9881983b3f6c77");
}

// With no level set, the objective, tempo, alvo, semente, actors and legend are all left out. The
// theme is not set either, and is still written, as galeria.
TEST(WriteCustomMap, PlainMapWritesFiveKeys) {
    CustomMap map;
    map.glyphs = U"###" U"#1#" U"###";
    map.width = 3;
    map.height = 3;
    map.kind = MapKind::Br;
    map.caixotes = 65;
    EXPECT_EQ(write_custom_map(map).value(),
              "versao = 1\ntipo = \"br\"\ntema = \"galeria\"\ncaixotes = 65\nlayout = '''\n###\n#1#\n###\n'''\n");
}

TEST(WriteCustomMap, LevelPartLinesAndObjectives) {
    CustomMap map;
    map.glyphs = U"#";
    map.width = 1;
    map.height = 1;
    map.kind = MapKind::Desafio;
    map.level = CustomLevel{};
    // Cuts the text at the layout key, which follows the settings, so each case can compare the
    // settings lines without repeating the grid. The level has no actors, and anything after the
    // layout is ignored here.
    auto lines_before_layout = [&](const CustomMap& m) {
        const std::string text = write_custom_map(m).value();
        return text.substr(0, text.find("layout = "));
    };
    const std::string head = "versao = 1\ntipo = \"desafio\"\ntema = \"galeria\"\n";
    // A default level still writes its objective and its zeros, but an empty floor kit writes no
    // piso line at all.
    EXPECT_EQ(lines_before_layout(map),
              head + "objetivo = { tipo = \"cacada\" }\ntempo = 0\nalvo = 0\nsemente = 0\ncaixotes = 0\n");

    struct Case {
        Objective objective;
        std::string line;
    };
    // Optional parts behave differently by objective: an empty Interruptores drops voltam and
    // segundos, whereas an empty Sobreviver keeps ondas = [] and Ouro keeps meta = 0. Negative
    // cells such as (-3, 4) are written unchanged.
    const Case objectives[] = {
        {objective::Chaves{}, "{ tipo = \"chaves\" }"},
        {objective::Interruptores{}, "{ tipo = \"interruptores\" }"},
        {objective::Interruptores{{{1, 2}, {-3, 4}}, 5},
         "{ tipo = \"interruptores\", voltam = [[1, 2], [-3, 4]], segundos = 5 }"},
        {objective::Resgate{}, "{ tipo = \"resgate\" }"},
        {objective::Sobreviver{}, "{ tipo = \"sobreviver\", ondas = [] }"},
        {objective::Sobreviver{{{30, {{"rato", 2}, {"morcego", 1}}}, {90, {}}}},
         "{ tipo = \"sobreviver\", ondas = [{ em = 30, inimigos = [[\"rato\", 2], [\"morcego\", 1]] }, "
         "{ em = 90, inimigos = [] }] }"},
        {objective::Demolicao{}, "{ tipo = \"demolicao\" }"},
        {objective::Ouro{}, "{ tipo = \"ouro\", meta = 0 }"},
        {objective::Fuga{Side::Direita, 0, 7}, "{ tipo = \"fuga\", lado = \"direita\", atraso = 0, passos_por_coluna = 7 }"},
    };
    for (const auto& c : objectives) {
        CustomMap m = map;
        m.level->objetivo = c.objective;
        EXPECT_EQ(lines_before_layout(m), head + "objetivo = " + c.line +
                                              "\ntempo = 0\nalvo = 0\nsemente = 0\ncaixotes = 0\n");
    }

    struct FloorCase {
        FloorKit floor;
        std::string line;
    };
    // The three counts tell unset from zero: boots has no bombas key, while all sets bombas to 0
    // and gets bombas = 0. Flags appear just when true. Keys come in a fixed order, so bombas
    // precedes botas although boots3 set botas first.
    FloorKit boots;
    boots.botas = true;
    FloorKit boots3 = boots;
    boots3.bombas = 3;
    FloorKit all;
    all.bombas = 0;
    all.fogo = 9;
    all.velocidade = 2;
    all.chute = all.luva = all.detonador = all.broca = all.polvora = all.picareta = all.capacete = all.canario =
        all.botas = true;
    const FloorCase floors[] = {
        {boots, "piso = { botas = true }\n"},
        {boots3, "piso = { bombas = 3, botas = true }\n"},
        {all, "piso = { bombas = 0, fogo = 9, velocidade = 2, chute = true, luva = true, detonador = true, "
              "broca = true, polvora = true, picareta = true, capacete = true, canario = true, botas = true }\n"},
    };
    for (const auto& c : floors) {
        CustomMap m = map;
        m.level->piso = c.floor;
        EXPECT_EQ(lines_before_layout(m), head + "objetivo = { tipo = \"cacada\" }\ntempo = 0\nalvo = 0\n"
                                                 "semente = 0\ncaixotes = 0\n" + c.line);
    }
}

// Letters follow the sorted kinds: name in byte order, so Z comes before a, then a_partir_de, then
// so_dificil. That puts the hard-only "a" from 1 at C, ahead of the "a" from 3 at D. Actors at
// (-1, 0) and (0, 7) lie off the 4 x 2 grid, so D and F have legend entries but no cell.
TEST(WriteCustomMap, LegendOrderAndActorsOutsideTheGrid) {
    CustomMap map;
    map.glyphs = U"...." U"....";
    map.width = 4;
    map.height = 2;
    map.kind = MapKind::Desafio;
    CustomLevel level;
    level.atores = {
        {"ab", 0, 0, false, 1}, {"a", 1, 0, true, 1}, {"a", 2, 0, false, 1}, {"Z", 3, 0, false, 1},
        {"a", -1, 0, false, 3}, {"b", 0, 7, false, 1},
        {"a", 1, 1, false, 1}, {"ab", 1, 1, false, 1},  // a later actor on the same cell replaces the earlier
    };
    map.level = level;
    const std::string text = write_custom_map(map).value();
    const std::string tail = text.substr(text.find("atores = "));
    EXPECT_EQ(tail,
              "atores = '''\n"
              "ECBA\n"
              ".E..\n"
              "'''\n"
              "\n"
              "[legenda]\n"
              "A = { tipo = \"Z\" }\n"
              "B = { tipo = \"a\" }\n"
              "C = { tipo = \"a\", so_dificil = true }\n"
              "D = { tipo = \"a\", a_partir_de = 3 }\n"
              "E = { tipo = \"ab\" }\n"
              "F = { tipo = \"b\" }\n");
}

// The legend has 62 one-character symbols, as many as 26 capitals, 26 small letters and 10 digits,
// and the last is 9. Numbering from 100 keeps the names at three digits, so string order equals
// numeric order and e161 is the 62nd.
TEST(WriteCustomMap, SixtyTwoLegendEntriesFitAndOneMoreIsRefused) {
    CustomMap map;
    map.glyphs = std::u32string(64, U'.');
    map.width = 64;
    map.height = 1;
    map.kind = MapKind::Desafio;
    map.level = CustomLevel{};
    for (int i = 0; i < 62; ++i) map.level->atores.push_back({"e" + std::to_string(100 + i), i, 0, false, 1});
    const std::string text = write_custom_map(map).value();
    EXPECT_NE(text.find("\n9 = { tipo = \"e161\" }\n"), std::string::npos);
    // Column 62 is still inside the 64-wide grid and the name is new, so the refusal comes from
    // the number of kinds and not from the position.
    map.level->atores.push_back({"e999", 62, 0, false, 1});
    auto refused = write_custom_map(map);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, MapWriteErrorKind::TooManyActorKinds);
}

// The layout is written between ''' marks, so a row holding that run would end the string early,
// and a raw line break would split a row. Each bad row sits between two wall rows; messages count
// from zero, so it is row 1 and its middle glyph is (2, 1).
TEST(WriteCustomMap, RefusesMapsThatWouldNotReadBack) {
    struct Case {
        std::u32string row;
        MapWriteErrorKind kind;
        std::string message;
    };
    const Case cases[] = {
        {U"#'''#", MapWriteErrorKind::QuoteRunInLayout, "fileira 1 do layout tem ''' e não pode ser escrita"},
        {U"#.\r.#", MapWriteErrorKind::GlyphNotWritable,
         "caractere '\\r' não pode ser escrito no layout em (2, 1)"},
        {U"#.\n.#", MapWriteErrorKind::GlyphNotWritable,
         "caractere '\\n' não pode ser escrito no layout em (2, 1)"},
        {U"#.\x7f.#", MapWriteErrorKind::GlyphNotWritable,
         "caractere '\\u{7f}' não pode ser escrito no layout em (2, 1)"},
        {U"     ", MapWriteErrorKind::BlankLayoutRow, "fileira 1 do layout está em branco e se perderia ao ler"},
    };
    for (const auto& c : cases) {
        CustomMap map;
        map.glyphs = U"#####" + c.row + U"#####";
        map.width = 5;
        map.height = 3;
        auto result = write_custom_map(map);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, c.kind);
        EXPECT_EQ(result.error().message, c.message);
    }
    // Tabs, two quotes and characters beyond ASCII are written as they are.
    CustomMap ok;
    ok.glyphs = U"#\t''\u00e9";
    ok.width = 5;
    ok.height = 1;
    EXPECT_NE(write_custom_map(ok).value().find("#\t''\xC3\xA9\n"), std::string::npos);

    CustomMap bad_text = worked_example();
    // The byte 0xFF cannot occur in UTF-8. The rest of the map is the worked example, which is
    // known to write, so the error must come from the music name.
    bad_text.level->musica = "\xFF";
    EXPECT_EQ(write_custom_map(bad_text).error().kind, MapWriteErrorKind::TextNotUtf8);
}

TEST(QuoteTomlString, EscapesAsTomlBasicStrings) {
    struct Case {
        std::string text, quoted;
    };
    const Case cases[] = {
        {"boca", "\"boca\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\t\n\r", "\"\\t\\n\\r\""},
        {"\x07", "\"\\u0007\""},
        {"\x1b\x7f", "\"\\u001B\\u007F\""},
        {"\xC2\x85", "\"\\u0085\""},
        {"\xC3\xA9", "\"\xC3\xA9\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(quote_toml_string(c.text), c.quoted) << c.text;
}

// Takes a row, a first column and an end column that is not included. Columns -1 to 4 of row 0
// give six glyphs, with a wall at either end. Cells past the end of a short glyph string read as
// wall too, hence "ef##".
TEST(MapRowText, OutsideTheGridIsWall) {
    CustomMap map;
    map.glyphs = U"abcdef";  // one short of 2 x 4
    map.width = 4;
    map.height = 2;
    EXPECT_EQ(map_row_text(map, 0, -1, 5), U"#abcd#");
    EXPECT_EQ(map_row_text(map, 1, 0, 4), U"ef##");
    EXPECT_EQ(map_row_text(map, 2, 0, 2), U"##");
    EXPECT_EQ(map_row_text(map, -1, 0, 1), U"#");
}

// Theme 255 stands for no theme of its own and gets the default name. Kind lookup is
// case-sensitive and answers 255 for a name it does not know.
TEST(ThemeAndKindNames, RoundTrip) {
    EXPECT_EQ(theme_name(255), "galeria");
    EXPECT_EQ(theme_name(0), "paiol");
    EXPECT_EQ(theme_name(8), "coracao");
    EXPECT_EQ(map_kind_from_name("arena"), 0);
    EXPECT_EQ(map_kind_from_name("desafio"), 1);
    EXPECT_EQ(map_kind_from_name("br"), 2);
    EXPECT_EQ(map_kind_from_name("Arena"), 255);
}

}  // namespace
}  // namespace kestrova::core
