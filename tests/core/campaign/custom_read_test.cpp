/*
 * Checks the reader that turns the text of a custom map into a CustomMap, covering accepted text,
 * refused text, the size limit and default values. Short header and layout strings are joined into
 * whole documents. Accepted text is compared with an expected map or sent back through
 * write_custom_map; refused text is compared by problem kind and, where one is given, by exact
 * message. A last test covers glyph_positions, which finds where one glyph stands in a map.
 */
#include "core/campaign/read/custom_read.hpp"

#include <gtest/gtest.h>

#include "core/maps/generated.hpp"

namespace kestrova::core {
namespace {

// A 15 x 13 map as a complete `layout` entry. The opening line is 13 characters with its newline
// and the closing quotes are 4 with theirs; the layout forms test cuts the rows out by those two
// numbers, so both ends must keep their length.
const std::string kArenaLayout =
    "layout = '''\n"
    "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
    "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
    "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n"
    "'''\n";

// Whatever is joined to these top-level keys must keep `[legenda]` last, because in TOML a key
// below a table header belongs to that table.
const std::string kChallengeHead = "versao = 1\ntipo = \"desafio\"\ncaixotes = 10\n";
// Three rows of five columns, so an `atores` grid joined to it has to be 5 x 3 as well.
const std::string kSmallLayout = "layout = '''\n#####\n#12_#\n#####\n'''\n";

TEST(ReadCustomMap, WorkedExampleReadsBackIntoTheSameMap) {
    // Key order, spacing and the blank line before `[legenda]` follow write_custom_map, whose
    // output is compared with this string character by character. B stands at column 4, where the
    // layout has a '#': a wall under an actor is not a reading error.
    const std::string text =
        "versao = 1\ntipo = \"desafio\"\ntema = \"paiol\"\n"
        "objetivo = { tipo = \"fuga\", lado = \"esquerda\", atraso = 3, passos_por_coluna = 40 }\n"
        "tempo = 180\nalvo = 75\nsemente = 11\ncaixotes = 40\npiso = { bombas = 2, chute = true }\n"
        "sorteio = [[\"fogo\", 2]]\nitens_fixos = [{ item = \"bomba\", em = [3, 1] }]\nmusica = \"boca\"\n"
        "layout = '''\n#####\n#12_#\n#####\n'''\natores = '''\n.....\n..A.B\n.....\n'''\n\n[legenda]\n"
        "A = { tipo = \"toupeira\" }\nB = { tipo = \"toupeira\", a_partir_de = 2 }\n";
    auto map = read_custom_map(text);
    ASSERT_TRUE(map) << map.error().message;
    EXPECT_EQ(write_custom_map(*map).value(), text);
    EXPECT_EQ(map->theme, 0);
    ASSERT_TRUE(map->level);
    EXPECT_EQ(map->level->atores.size(), 2u);
    // Actors come in the order of the grid, so index 1 is B at column 4, not A at column 2.
    EXPECT_EQ(map->level->atores[1].a_partir_de, 2);
    EXPECT_EQ(map->level->objetivo, (Objective{objective::Fuga{Side::Esquerda, 3, 40}}));
}

TEST(ReadCustomMap, PlainMapsAndLayoutForms) {
    auto plain = read_custom_map("versao = 1\ntipo = \"arena\"\ncaixotes = 75\n" + kArenaLayout);
    ASSERT_TRUE(plain) << plain.error().message;
    // Whole maps are compared, so the glyphs and the 75 in the text must match what classic_layout
    // generates; a change there needs the same change in kArenaLayout.
    EXPECT_EQ(*plain, classic_layout(MapKind::Arena, 15, 13));  // absent theme reads as galeria
    // CRLF, blank lines and a basic string read the same.
    std::string crlf = "versao = 1\r\ntipo = \"arena\"\r\ncaixotes = 75\r\n";
    std::string rows = kArenaLayout.substr(13, kArenaLayout.size() - 13 - 4);
    std::string basic = "layout = \"\\n\\n";
    // A basic string can't hold a raw line break, so escapes stand in for it and the parser
    // decodes them. Each row end becomes CR, LF, two spaces, LF: the reader has to drop the CR and
    // skip the line of spaces, or it would see rows of 16 and 2 columns.
    for (char c : rows) basic += c == '\n' ? std::string("\\r\\n  \\n") : std::string(1, c);
    basic += "\"\n";
    auto other = read_custom_map(crlf + basic);
    ASSERT_TRUE(other) << other.error().message;
    EXPECT_EQ(*other, *plain);
}

TEST(ReadCustomMap, RefusesMalformedMaps) {
    struct Case {
        std::string text;
        ProblemKind kind;
        std::string message;  // empty: any text of the reader
    };
    // Has no layout yet, so a case can put a top-level field before it.
    const std::string arena = "versao = 1\ntipo = \"arena\"\ncaixotes = 75\n";
    // The three values a challenge needs besides `objetivo`. The cases that leave some out pin the
    // order of the checks: objetivo, tempo, alvo, semente.
    const std::string level_rest = "tempo = 60\nalvo = 30\nsemente = 5\n";
    // Some texts hold more than one fault, to fix which is reported first: 32769 x's fail on size
    // before syntax, version 2 wins over the unknown `foo`, and an unknown objective wins over the
    // missing `tempo`. Challenge fields are refused in other types by their mere presence, even as
    // an empty list, string or table. Rows and columns in messages count from 0, so "fileira 2" is
    // the third row. Legend keys match by exact letter: neither `a` nor `AB` covers 'A'.
    const Case cases[] = {
        {std::string(32769, 'x'), ProblemKind::CorpoGrande, "32769 bytes"},
        {"versao = = 1", ProblemKind::ArquivoInvalido, ""},
        {"versao = 2\nfoo = 3\n", ProblemKind::VersaoDesconhecida, "versão 2"},
        {"tipo = \"arena\"\n", ProblemKind::ArquivoInvalido, "falta `versao`"},
        {"versao = \"1\"\n", ProblemKind::ArquivoInvalido, "`versao` precisa ser um inteiro de 0 a 4294967295"},
        {"versao = -1\n", ProblemKind::ArquivoInvalido, "`versao` precisa ser um inteiro de 0 a 4294967295"},
        {arena + "cor = 3\n" + kArenaLayout, ProblemKind::ArquivoInvalido, "campo desconhecido `cor`"},
        {"versao = 1\ntipo = \"arena\"\n" + kArenaLayout, ProblemKind::ArquivoInvalido, "falta `caixotes`"},
        {"versao = 1\ntipo = \"Desafio\"\ncaixotes = 1\n" + kArenaLayout, ProblemKind::TipoDesconhecido,
         "tipo \"Desafio\""},
        {"versao = 1\ntipo = \"a\\\"b\"\ncaixotes = 1\n" + kArenaLayout, ProblemKind::TipoDesconhecido,
         "tipo \"a\\\"b\""},
        {arena + "tema = \"Paiol\"\n" + kArenaLayout, ProblemKind::TemaDesconhecido, "tema \"Paiol\""},
        {arena + "layout = '''\n\n   \n'''\n", ProblemKind::ArquivoInvalido, "layout vazio"},
        {arena + "layout = '''\n#####\n#####\n####\n'''\n", ProblemKind::ArquivoInvalido,
         "layout: fileira 2 tem 4 colunas, esperava 5"},
        {arena + "sorteio = []\n" + kArenaLayout, ProblemKind::ArquivoInvalido,
         "o tipo \"arena\" não tem os campos do Desafio"},
        {arena + kArenaLayout + "[legenda]\n", ProblemKind::ArquivoInvalido,
         "o tipo \"arena\" não tem os campos do Desafio"},
        {"versao = 1\ntipo = \"br\"\ncaixotes = 1\nmusica = \"\"\n" + kSmallLayout, ProblemKind::ArquivoInvalido,
         "o tipo \"br\" não tem os campos do Desafio"},
        {kChallengeHead + kSmallLayout, ProblemKind::ArquivoInvalido, "falta `objetivo`"},
        {kChallengeHead + level_rest + kSmallLayout, ProblemKind::ArquivoInvalido, "falta `objetivo`"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\nalvo = 3\n" + kSmallLayout, ProblemKind::ArquivoInvalido,
         "falta `tempo`"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\ntempo = 3\n" + kSmallLayout, ProblemKind::ArquivoInvalido,
         "falta `alvo`"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\ntempo = 3\nalvo = 1\n" + kSmallLayout,
         ProblemKind::ArquivoInvalido, "falta `semente`"},
        {kChallengeHead + "objetivo = { tipo = \"x\" }\n" + kSmallLayout, ProblemKind::ArquivoInvalido,
         "objetivo desconhecido: x"},
        {kChallengeHead + "objetivo = { tipo = \"fuga\" }\n" + level_rest + kSmallLayout, ProblemKind::ArquivoInvalido,
         "fuga: `lado` precisa ser \"esquerda\" ou \"direita\", veio None"},
        {kChallengeHead + "objetivo = { tipo = \"fuga\", lado = \"norte\" }\n" + level_rest + kSmallLayout,
         ProblemKind::ArquivoInvalido, "fuga: `lado` precisa ser \"esquerda\" ou \"direita\", veio Some(\"norte\")"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\", cor = 1 }\n" + level_rest + kSmallLayout,
         ProblemKind::ArquivoInvalido, "`objetivo`: campo desconhecido `cor`"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\n" + level_rest + "piso = { bombas = 300 }\n" + kSmallLayout,
         ProblemKind::ArquivoInvalido, "`piso.bombas` precisa ser um inteiro de 0 a 255"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\n" + level_rest + "tempo2 = 1\n" + kSmallLayout,
         ProblemKind::ArquivoInvalido, "campo desconhecido `tempo2`"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\n" + level_rest + kSmallLayout + "atores = ''\n",
         ProblemKind::ArquivoInvalido, "atores: 0 fileiras, esperava 3"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\n" + level_rest + kSmallLayout +
             "atores = '''\n.....\n....\n.....\n'''\n",
         ProblemKind::ArquivoInvalido, "atores: fileira 1 tem 4 colunas, esperava 5"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\n" + level_rest + kSmallLayout +
             "atores = '''\n.....\n..A..\n.....\n'''\n[legenda]\na = { tipo = \"rato\" }\nAB = { tipo = \"rato\" }\n",
         ProblemKind::ArquivoInvalido, "atores: letra 'A' em (2, 1) não está na legenda"},
        {kChallengeHead + "objetivo = { tipo = \"cacada\" }\n" + level_rest + kSmallLayout +
             "atores = '''\n.....\n.Z...\n.....\n'''\n",
         ProblemKind::ArquivoInvalido, "atores: letra 'Z' em (1, 1) não está na legenda"},
    };
    for (const auto& c : cases) {
        auto result = read_custom_map(c.text);
        // An accepted text has no error to read, so the test has to stop here before it reaches
        // error().
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().kind, c.kind) << c.text << "\n" << result.error().message;
        if (!c.message.empty()) {
            EXPECT_EQ(result.error().message, c.message) << c.text;
        }
        // Even the messages that name a position, such as (2, 1), come with `cell` unset.
        EXPECT_FALSE(result.error().cell);
        EXPECT_FALSE(result.error().warning);
    }
}

TEST(ReadCustomMap, SizeLimitAndLevelDetails) {
    std::string text = "versao = 1\ntipo = \"arena\"\ncaixotes = 75\n" + kArenaLayout;
    // The '#' and the newline are the 2 bytes subtracted, which puts the text exactly on the
    // limit. The text so far must be at least 2 bytes short of it, or the unsigned subtraction
    // would wrap.
    text += "#" + std::string(kMaxMapTextBytes - text.size() - 2, ' ') + "\n";  // a comment up to the limit
    ASSERT_EQ(text.size(), kMaxMapTextBytes);
    EXPECT_TRUE(read_custom_map(text));

    // `segundos` is accepted although Ouro keeps just the 3 from `meta`, while `cor` was refused
    // above as unknown. The seed is far beyond 4294967295, the top value for `versao`, so it has
    // to be read into a wider type.
    const std::string level = kChallengeHead + "objetivo = { tipo = \"ouro\", meta = 3, segundos = 9 }\n" +
                              "tempo = 60\nalvo = 30\nsemente = 18446744073709551\n" + kSmallLayout +
                              "[legenda]\nA = { tipo = \"rato\", a_partir_de = 0 }\n";
    auto m = read_custom_map(level);
    ASSERT_TRUE(m) << m.error().message;
    EXPECT_TRUE(m->level->atores.empty());  // no `atores`: no actors, whatever the legend holds
    EXPECT_EQ(m->level->objetivo, (Objective{objective::Ouro{3}}));
    EXPECT_EQ(m->level->piso, FloorKit{});
    const std::string grid = kChallengeHead + "objetivo = { tipo = \"cacada\" }\ntempo = 1\nalvo = 1\nsemente = 1\n" +
                             kSmallLayout + "atores = '''\n.....\n.A...\n.....\n'''\n[legenda]\n" +
                             "A = { tipo = \"rato\", a_partir_de = 0 }\nQ = { tipo = \"unused\" }\n";
    auto g = read_custom_map(grid);
    ASSERT_TRUE(g) << g.error().message;
    ASSERT_EQ(g->level->atores.size(), 1u);
    // The 0 given for `a_partir_de` comes out as 1, whereas the 2 in the first test is kept.
    EXPECT_EQ(g->level->atores[0], (PlacedActor{"rato", 1, 1, false, 1}));
    // Each actor carries its own type, so the legend entry Q, which no cell uses, is gone from the
    // written text. Such a map does not write back to the text it was read from.
    EXPECT_EQ(write_custom_map(*g)->find("unused"), std::string::npos);
}

TEST(GlyphPositions, RowMajor) {
    const CustomMap map = blank_layout(MapKind::Arena, 3, 3);
    // Columns run fastest, and the centre (1, 1) is the one cell missing, which leaves 8 of 9.
    EXPECT_EQ(glyph_positions(map, U'#'),
              (std::vector<GridCell>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_TRUE(glyph_positions(map, U'x').empty());
}

}  // namespace
}  // namespace kestrova::core
