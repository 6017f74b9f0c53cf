// "golpes.toml": the tag, the 42 kinds in both forms, their defaults and the
// exact fault texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/moves/move_print.hpp"
#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core {
namespace {

// An accepted text comes back as "(lido)", so a case that should have been refused fails as a
// plain text mismatch and the error of a successful read is never touched.
std::string library_error(std::string_view text) {
    auto library = read_move_library(text);
    if (library) return "(lido)";
    return library.error().message;
}

// One move of every kind, in kind order, keys written out of order in the
// table form; both forms must read the same.
struct KindRow {
    // Has to equal the entry of kMoveKindNames at the row's own index.
    std::string_view tipo;
    // The keys are shuffled on purpose: a reader that went by position instead of by key would
    // differ from the array form.
    std::string_view table;
    // Positional form: the tag first, then the values in the order the reader expects them,
    // optional ones included.
    std::string_view array;
};
// Numbers encode row and position, counted from 0, so a swapped field or a row copied without
// edits shows up. Tick-like values are 1000 + 10 * row + position, small ones 200 + position,
// speeds -(32 + row). Row 5, "plantar", gives 1050 at position 0, 201 at position 1 and -37 as its
// speed. The optional booleans are true, since false is their default and a dropped value would go
// unseen.
constexpr KindRow kKinds[] = {
    {"investida", "{ tipo = \"investida\", velocidade = -32, aviso = 1000 }", "[\"investida\", 1000, -32]"},
    {"atordoada", "{ tipo = \"atordoada\", duracao = 1010 }", "[\"atordoada\", 1010]"},
    {"chuva", "{ tipo = \"chuva\", aviso = 1021, sombras = 200 }", "[\"chuva\", 200, 1021]"},
    {"invocar", "{ tipo = \"invocar\", aviso = 1032, limite = 201, inimigo = \"toupeira\" }",
     "[\"invocar\", \"toupeira\", 201, 1032]"},
    {"pausa", "{ tipo = \"pausa\", duracao = 1040 }", "[\"pausa\", 1040]"},
    {"plantar",
     "{ tipo = \"plantar\", longe = 207, perto = 206, velocidade = -37, tonto = 1054, riso = 1053, vesko = "
     "1052, fogo = 201, intervalo = 1050 }",
     "[\"plantar\", 1050, 201, 1052, 1053, 1054, -37, 206, 207]"},
    {"sumir",
     "{ tipo = \"sumir\", visivel = 1065, vesko = 1064, fogo = 203, dinamites = 202, aviso = 1061, duracao = "
     "1060 }",
     "[\"sumir\", 1060, 1061, 202, 203, 1064, 1065]"},
    {"barris", "{ tipo = \"barris\", cada = 1070 }", "[\"barris\", 1070]"},
    {"andar", "{ tipo = \"andar\", velocidade = -40, duracao = 1080 }", "[\"andar\", 1080, -40]"},
    {"garra", "{ tipo = \"garra\", recuperacao = 1093, alcance = 202, largura = 201, aviso = 1090 }",
     "[\"garra\", 1090, 201, 202, 1093]"},
    {"cristais", "{ tipo = \"cristais\", aviso = 1101, celulas = 200 }", "[\"cristais\", 200, 1101]"},
    {"giro", "{ tipo = \"giro\", janela = 1112, duracao = 1111, aviso = 1110 }",
     "[\"giro\", 1110, 1111, 1112]"},
    {"abrir", "{ tipo = \"abrir\", morde_em = 1123, inverte_em = 1122, duracao = 1121, aviso = 1120 }",
     "[\"abrir\", 1120, 1121, 1122, 1123]"},
    {"mordida", "{ tipo = \"mordida\", esteiras = true, aviso = 1131, celulas = 200 }",
     "[\"mordida\", 200, 1131, true]"},
    {"bote",
     "{ tipo = \"bote\", velocidade = -46, alcance = 203, esmagado = 1142, subida = 1141, aviso = 1140 }",
     "[\"bote\", 1140, 1141, 1142, 203, -46]"},
    {"comer", "{ tipo = \"comer\", velocidade = -47, duracao = 1151, aviso = 1150 }",
     "[\"comer\", 1150, 1151, -47]"},
    {"estacao", "{ tipo = \"estacao\", duracao = 1160 }", "[\"estacao\", 1160]"},
    {"partida", "{ tipo = \"partida\", troca = true, velocidade = -49, aviso = 1170 }",
     "[\"partida\", 1170, -49, true]"},
    {"vapor", "{ tipo = \"vapor\", duracao = 1181, aviso = 1180 }", "[\"vapor\", 1180, 1181]"},
    {"caldeira", "{ tipo = \"caldeira\", duracao = 1190 }", "[\"caldeira\", 1190]"},
    {"olho", "{ tipo = \"olho\", agarra_em = 1202, duracao = 1201, aviso = 1200 }",
     "[\"olho\", 1200, 1201, 1202]"},
    {"agarrao", "{ tipo = \"agarrao\", maos = 203, recuo = 1212, descanso = 1211, aviso = 1210 }",
     "[\"agarrao\", 1210, 1211, 1212, 203]"},
    {"troca", "{ tipo = \"troca\", aviso = 1220 }", "[\"troca\", 1220]"},
    {"varredura", "{ tipo = \"varredura\", velocidade = -55, aviso = 1230 }", "[\"varredura\", 1230, -55]"},
    {"salto", "{ tipo = \"salto\", pouso = 1242, voo = 1241, aviso = 1240 }",
     "[\"salto\", 1240, 1241, 1242]"},
    {"sopro", "{ tipo = \"sopro\", alcance = 202, sopro = 1251, aviso = 1250 }",
     "[\"sopro\", 1250, 1251, 202]"},
    {"bolas", "{ tipo = \"bolas\", aviso = 1261, celulas = 200 }", "[\"bolas\", 200, 1261]"},
    {"esfria", "{ tipo = \"esfria\", periodo = 1272, erupcao = 1271, duracao = 1270 }",
     "[\"esfria\", 1270, 1271, 1272]"},
    {"pulo",
     "{ tipo = \"pulo\", surdez = 1285, velocidade = -60, seguidos = 203, encalhe = 1282, voo = 1281, aviso "
     "= 1280 }",
     "[\"pulo\", 1280, 1281, 1282, 203, -60, 1285]"},
    {"onda", "{ tipo = \"onda\", silencio = 1292, largura = 201, aviso = 1290 }",
     "[\"onda\", 1290, 201, 1292]"},
    {"agua_sobe", "{ tipo = \"agua_sobe\", aviso = 1300 }", "[\"agua_sobe\", 1300]"},
    {"batida",
     "{ tipo = \"batida\", ondas = 205, brechas = 204, passo = 1313, espaco = 202, aneis = 201, aviso = 1310 "
     "}",
     "[\"batida\", 1310, 201, 202, 1313, 204, 205]"},
    {"ventriculo", "{ tipo = \"ventriculo\", duracao = 1321, aviso = 1320 }", "[\"ventriculo\", 1320, 1321]"},
    {"troca_modulo", "{ tipo = \"troca_modulo\", aviso = 1330 }", "[\"troca_modulo\", 1330]"},
    {"transforma", "{ tipo = \"transforma\", duracao = 1340 }", "[\"transforma\", 1340]"},
    {"nucleo", "{ tipo = \"nucleo\", golpe_em = 1352, duracao = 1351, aviso = 1350 }",
     "[\"nucleo\", 1350, 1351, 1352]"},
    {"barris_caem", "{ tipo = \"barris_caem\", aviso = 1361, celulas = 200 }",
     "[\"barris_caem\", 200, 1361]"},
    {"carrinhos", "{ tipo = \"carrinhos\", voltas = 200 }", "[\"carrinhos\", 200]"},
    {"jatos", "{ tipo = \"jatos\", aviso = 1381, faixas = 200 }", "[\"jatos\", 200, 1381]"},
    {"tentaculos", "{ tipo = \"tentaculos\", aviso = 1391, celulas = 200 }", "[\"tentaculos\", 200, 1391]"},
    {"tiros", "{ tipo = \"tiros\", aviso = 1401, linhas = 200 }", "[\"tiros\", 200, 1401]"},
    {"braco", "{ tipo = \"braco\", velocidade = -73, aviso = 1410 }", "[\"braco\", 1410, -73]"},
};

TEST(ReadMoveLibrary, EveryKindReadsTheSameInBothForms) {
    // A new kind without a row here stops the build, which also keeps the index i in range for
    // both tables below.
    static_assert(std::size(kKinds) == kMoveKindCount);
    for (std::size_t i = 0; i < kMoveKindCount; ++i) {
        const KindRow& row = kKinds[i];
        // Fatal, because the index checks further down mean nothing once the rows and the names
        // are out of step.
        ASSERT_EQ(kMoveKindNames[i], row.tipo);
        // Both forms go into one document under the keys "t" and "a", so one read produces the
        // pair that is compared.
        auto library =
            read_move_library("t = " + std::string(row.table) + "\na = " + std::string(row.array) + "\n");
        ASSERT_TRUE(library) << row.tipo << ": " << library.error().text();
        const MoveDef& table = library->at("t");
        // Ties the order of the variant's alternatives to the order of the names. Moving an
        // alternative without moving its name fails here.
        EXPECT_EQ(table.index(), i) << row.tipo;
        EXPECT_EQ(table, library->at("a")) << row.tipo;
        // The third order that has to agree: the enumerator's value is the same index again, so
        // casts between index and MoveKind hold.
        EXPECT_EQ(*move_kind_from_str(row.tipo), static_cast<MoveKind>(i));
    }
}

TEST(ReadMoveLibrary, OptionalKeysTakeTheirDefaults) {
    // Each entry leaves out its optional keys. "pulo" has to use the table form: `seguidos` is the
    // fourth of six positions, with required values after it, so an array cannot drop it from the
    // end the way "olho2" drops `agarra_em`.
    auto library = read_move_library(
        "olho = { tipo = \"olho\", aviso = 75, duracao = 270 }\n"
        "olho2 = [\"olho\", 75, 270]\n"
        "pulo = { tipo = \"pulo\", aviso = 90, voo = 26, encalhe = 300, velocidade = 11, surdez = 180 }\n"
        "abrir = [\"abrir\", 60, 270]\n"
        "mordida = [\"mordida\", 6, 75]\n"
        "partida = [\"partida\", 80, 12]\n"
        "batida = { tipo = \"batida\", aviso = 75, aneis = 3, espaco = 3, passo = 30, brechas = 3 }\n"
        "nucleo = { tipo = \"nucleo\", aviso = 1, duracao = 2 }\n");
    ASSERT_TRUE(library) << library.error().text();
    EXPECT_EQ(std::get<move::Olho>(library->at("olho")).agarra_em, 0);
    // Leaving out a key and ending the array early must give the same default.
    EXPECT_EQ(library->at("olho"), library->at("olho2"));
    // The default here is 1, as for `ondas` of "batida" below, while the other omitted numbers
    // become 0 and the omitted booleans false.
    EXPECT_EQ(std::get<move::Pulo>(library->at("pulo")).seguidos, 1);
    // Two trailing values are missing at once: `inverte_em` and `morde_em` both fall back to 0.
    EXPECT_EQ(std::get<move::Abrir>(library->at("abrir")), (move::Abrir{60, 270, 0, 0}));
    EXPECT_EQ(std::get<move::Mordida>(library->at("mordida")), (move::Mordida{6, 75, false}));
    EXPECT_EQ(std::get<move::Partida>(library->at("partida")), (move::Partida{80, 12, false}));
    EXPECT_EQ(std::get<move::Batida>(library->at("batida")).ondas, 1);
    EXPECT_EQ(std::get<move::Nucleo>(library->at("nucleo")).golpe_em, 0);
    // Ordered by name bytes, shorter names first.
    std::string names;
    // The document starts with "olho" and the walk starts with "abrir", so source order is not
    // kept. "olho" comes before "olho2" because a prefix sorts first.
    for (const auto& [name, move] : *library) names += name + " ";
    EXPECT_EQ(names, "abrir batida mordida nucleo olho olho2 partida pulo ");
}

// Compares whole messages, so any change of wording, quoting or counting in the reader has to be
// repeated here.
TEST(ReadMoveLibrary, RefusesWithTheReadersTexts) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    // In the length faults the found length counts the tag and the expected one does not:
    // ["pausa", 60, 1] is length 3 against 1 element. Too few values name the variant, too many
    // speak of a sequence. Unknown keys and bad values are reported ahead of missing ones:
    // "plantar" with fogo = 256 lacks most of its keys, yet the answer is about 256. The list of
    // allowed keys reads differently for one, two and three names. The integers 65536, 256 and
    // 2147483648 are each one past the top of their type.
    const Case cases[] = {
        {"m = [\"pausa\"]", "invalid length 1, expected struct variant MoveDef::Pausa with 1 element"},
        {"m = [\"pausa\", 60, 1]", "invalid length 3, expected 1 element in sequence"},
        {"m = [\"pulo\", 90, 26, 300]",
         "invalid length 4, expected struct variant MoveDef::Pulo with 6 elements"},
        {"m = [\"sumir\", 1]", "invalid length 2, expected struct variant MoveDef::Sumir with 6 elements"},
        {"m = []", "missing field `tipo`"},
        {"m = { duracao = 60 }", "missing field `tipo`"},
        {"m = 1979-05-27", "missing field `tipo`"},
        {"m = { tipo = 4 }", "invalid type: integer `4`, expected variant identifier"},
        {"m = [4, 60]", "invalid type: integer `4`, expected variant identifier"},
        {"x = 5", "invalid type: integer `5`, expected internally tagged enum MoveDef"},
        {"x = \"pausa\"", "invalid type: string \"pausa\", expected internally tagged enum MoveDef"},
        {"m = { tipo = \"pausa\", aviso = 60 }", "unknown field `aviso`, expected `duracao`"},
        {"m = { tipo = \"nucleo\", aviso = 1, duracao = 2, velocidade = 3 }",
         "unknown field `velocidade`, expected one of `aviso`, `duracao`, `golpe_em`"},
        {"m = { tipo = \"varredura\", alcance = 1 }",
         "unknown field `alcance`, expected `aviso` or `velocidade`"},
        {"m = { tipo = \"chuva\", aviso = 60 }", "missing field `sombras`"},
        {"m = { tipo = \"investida\" }", "missing field `aviso`"},
        {"m = { tipo = \"pausa\", duracao = 65536 }", "invalid value: integer `65536`, expected u16"},
        {"m = { tipo = \"pausa\", duracao = -1 }", "invalid value: integer `-1`, expected u16"},
        {"m = { tipo = \"pausa\", duracao = 60.0 }", "invalid type: floating point `60.0`, expected u16"},
        {"m = { tipo = \"plantar\", intervalo = 1, fogo = 256 }",
         "invalid value: integer `256`, expected u8"},
        {"m = { tipo = \"investida\", aviso = 1, velocidade = 2147483648 }",
         "invalid value: integer `2147483648`, expected i32"},
        {"m = { tipo = \"invocar\", inimigo = 5, limite = 1, aviso = 1 }",
         "invalid type: integer `5`, expected a string"},
        {"m = { tipo = \"mordida\", celulas = 1, aviso = 1, esteiras = 1 }",
         "invalid type: integer `1`, expected a boolean"},
        {"m = [\"abrir\", 60, 270, 20, 75, 1]", "invalid length 6, expected 4 elements in sequence"},
    };
    // Non-fatal, with the input as the message, so one run lists every text that differs.
    for (const Case& c : cases) EXPECT_EQ(library_error(c.text), c.error) << c.text;
    // The full message names all the kinds, so only its two ends are compared. The 58 characters
    // stop inside the second name, enough to show that the list starts in kind order and that tags
    // are case-sensitive.
    EXPECT_EQ(library_error("m = { tipo = \"Pausa\" }").substr(0, 58),
              "unknown variant `Pausa`, expected one of `investida`, `ato");
    // The last two kinds stand side by side, so the list is not cut short.
    EXPECT_NE(library_error("m = { tipo = \"Pausa\" }").find("`tiros`, `braco`"), std::string::npos);
    // An empty document is a valid library with no moves, not a fault.
    EXPECT_TRUE(read_move_library("")->empty());
    EXPECT_EQ(*move_kind_from_str("agua_sobe"), MoveKind::AguaSobe);
    EXPECT_FALSE(move_kind_from_str("Pausa"));
}

TEST(CloneMoveDef, ACopyOfASummonOwnsItsEnemyId) {
    // Held by pointer so that the library can be destroyed while the copy lives on. The id has 29
    // characters, more than common std::string implementations store inline, so a copy that merely
    // pointed at the original's text would be left dangling.
    auto library = std::make_unique<MoveLibrary>(*read_move_library(
        "s = { tipo = \"invocar\", inimigo = \"toupeira-de-nome-bem-comprido\", limite = 2, "
        "aviso = 60 }\n"));
    MoveDef copy = clone_move_def(library->at("s"));
    // Has to come before the checks: with the library still alive, a shared id would read
    // correctly too.
    library.reset();
    EXPECT_EQ(std::get<move::Invocar>(copy).inimigo, "toupeira-de-nome-bem-comprido");
    EXPECT_EQ(std::get<move::Invocar>(copy).limite, 2);
}

// Each carried move is its own example: printed from its description and
// read back through the same description, it is the move it was.
TEST(MoveDescriptions, EveryCarriedMoveReadsBackFromItsPrint) {
    // Stays alive for the whole test, since `doc` is an iterator into it.
    const auto documents = carried_documents();
    const auto doc = std::find_if(documents.begin(), documents.end(),
                                  [](const SourceDocument& d) { return d.name == "golpes.toml"; });
    // The iterator is dereferenced next, so a missing document has to stop the test here.
    ASSERT_NE(doc, documents.end());
    const auto library = read_move_library(doc->text);
    ASSERT_TRUE(library) << library.error().message;
    // Pins the number of carried moves. Adding or removing one in "golpes.toml" means changing
    // this figure as well.
    EXPECT_EQ(library->size(), 82u);
    std::set<std::size_t> kinds;
    for (const auto& [name, move] : *library) {
        std::vector<std::string> lines;
        // Appends lines without their line ends, which is why the text is joined with "\n" before
        // it is read back. `lines` is fresh for each move, so every print has to be readable
        // alone.
        print_move(move, name, lines);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        const auto back = read_move_library(text);
        ASSERT_TRUE(back) << text << back.error().message;
        // One print must define exactly one move, otherwise begin() below could be looking at a
        // stray entry.
        ASSERT_EQ(back->size(), 1u) << text;
        EXPECT_EQ(back->begin()->first, name);
        EXPECT_EQ(back->begin()->second, move) << text;
        // Collects variant indices, so several moves of one kind count once.
        kinds.insert(move.index());
    }
    // The round trip covers only kinds that some carried move uses. This makes a new kind fail
    // until the library holds an example of it.
    EXPECT_EQ(kinds.size(), kMoveKindCount) << "a kind without a carried move goes unchecked";
}

}  // namespace
}  // namespace kestrova::core
