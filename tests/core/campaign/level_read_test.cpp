// The level document and its parts: the records' exact fault texts, their
// defaults, the positional form and the places faults are reported at.
#include <gtest/gtest.h>

#include <string>

#include "core/campaign/read/level_file.hpp"

namespace kestrova::core {
namespace {

constexpr std::string_view kRequired =
    "id = \"1-1\"\n"
    "nome = { pt = \"Primeiro Turno\", en = \"First Shift\", es = \"Primer Turno\" }\n"
    "objetivo = { tipo = \"cacada\" }\n"
    "tempo = 180\n"
    "alvo = 75\n"
    "semente = 11\n"
    "caixotes = 40\n"
    "layout = \"#\"\n";

// Gives the message alone, without the place that text() adds, so cases can be compared whatever
// line their fault stands on. A document that reads well gives "(lido)", which makes a case that
// expected a fault fail with a readable difference.
std::string level_error(std::string_view text) {
    auto level = read_level_file(text);
    if (level) return "(lido)";
    return level.error().message;
}

TEST(ReadLevelFile, RequiredKeysAloneTakeEveryDefault) {
    auto level = read_level_file(kRequired);
    ASSERT_TRUE(level) << level.error().text();
    EXPECT_EQ(level->id, "1-1");
    EXPECT_EQ(level->nome.en, "First Shift");
    EXPECT_EQ(level->objetivo.tipo, "cacada");
    EXPECT_EQ(level->tempo, 180);
    EXPECT_EQ(level->semente, 11u);
    // With no piso key the whole record takes its own defaults, and those are not all zero: one
    // bomb and a fire of 2.
    EXPECT_EQ(level->piso, FloorFile{});
    EXPECT_EQ(level->piso.bombas, 1);
    EXPECT_EQ(level->piso.fogo, 2);
    EXPECT_TRUE(level->musica.empty());
    EXPECT_TRUE(level->truques.empty() && level->itens_fixos.empty() && level->sorteio.empty());
    EXPECT_TRUE(level->legenda.empty());
    EXPECT_FALSE(level->amostra || level->base || level->tema || level->atores || level->saida_alternativa);
}

TEST(ReadLevelFile, ReadsEveryKey) {
    // The [legenda] header has to come last: in TOML the keys after a table header belong to that
    // table, so a base or tema below it would be read as an actor.
    const std::string text =
        std::string(kRequired) +
        "base = \"galeria\"\ntruques = [\"paiol\", \"cristal\"]\ntema = \"coracao\"\n"
        "piso = { bombas = 3, chute = true }\n"
        "itens_fixos = [{ item = \"vida\", em = [13, 1, 0] }]\n"
        "sorteio = [[\"bomba\", 2], [\"fogo\", 255, \"x\"]]\n"
        "amostra = [13, 9, 4]\nmusica = \"boca\"\nsaida_alternativa = \"porta\"\n"
        "atores = \"T\"\n"
        "[legenda]\nT = { tipo = \"toupeira\", a_partir_de = 2 }\nt = { tipo = \"toupeira\" }\n";
    auto level = read_level_file(text);
    ASSERT_TRUE(level) << level.error().text();
    EXPECT_EQ(level->truques, (std::vector<std::string>{"paiol", "cristal"}));
    // A piso table that names some fields leaves the others at their defaults: bombas becomes 3
    // while fogo stays at 2.
    EXPECT_EQ(level->piso.bombas, 3);
    EXPECT_TRUE(level->piso.chute);
    EXPECT_EQ(level->piso.fogo, 2);
    ASSERT_EQ(level->itens_fixos.size(), 1u);
    // Fixed-length arrays and pairs drop surplus elements: [13, 1, 0] reads as {13, 1}, and the
    // "x" after 255 and the 4 in amostra go the same way. Too few elements are a fault, as the
    // refusal cases show.
    EXPECT_EQ(level->itens_fixos[0].em, (std::array<std::int32_t, 2>{13, 1}));
    // 255 is the largest weight a u8 holds; 256 is refused.
    EXPECT_EQ(level->sorteio[1], (std::pair<std::string, std::uint8_t>{"fogo", 255}));
    EXPECT_EQ(*level->amostra, (std::array<std::int32_t, 2>{13, 9}));
    ASSERT_EQ(level->legenda.size(), 2u);
    // Legend keys keep their case, so T and t are two actors. The one without a_partir_de gets 0.
    EXPECT_EQ(level->legenda.at("T").a_partir_de, 2);
    EXPECT_EQ(level->legenda.at("t").a_partir_de, 0);
}

TEST(ReadLevelFile, RefusesWithTheReadersTexts) {
    struct Case {
        std::string extra;
        std::string error;
    };
    // The numbers sit just past their type's range: 256 and -1 for u8, 2147483648 for i32. Records
    // written as arrays are strict about length in both directions, so a third element in a
    // two-field record is refused, unlike the surplus in a plain array or pair. The list of
    // expected fields follows a fixed order and is worded differently for two fields ("`item` or
    // `em`") than for more ("one of").
    const Case cases[] = {
        {"piso = { bomba = 2 }",
         "unknown field `bomba`, expected one of `bombas`, `fogo`, `velocidade`, `chute`, `luva`, "
         "`detonador`, "
         "`broca`, `polvora`, `picareta`, `capacete`, `canario`, `botas`"},
        {"piso = { bombas = 256 }", "invalid value: integer `256`, expected u8"},
        {"piso = { fogo = -1 }", "invalid value: integer `-1`, expected u8"},
        {"piso = { chute = 1 }", "invalid type: integer `1`, expected a boolean"},
        {"piso = 3", "invalid type: integer `3`, expected struct FloorFile"},
        {"itens_fixos = [{ item = \"vida\", em = [13] }]", "invalid length 1, expected an array of length 2"},
        {"itens_fixos = [{ em = [1, 2] }]", "missing field `item`"},
        {"itens_fixos = [{ item = \"vida\", em = [1, 2], x = 1 }]",
         "unknown field `x`, expected `item` or `em`"},
        {"itens_fixos = [[\"vida\"]]", "invalid length 1, expected struct FixedItemFile with 2 elements"},
        {"itens_fixos = [[\"vida\", [1, 2], 3]]", "invalid length 3, expected 2 elements in sequence"},
        {"itens_fixos = [{ item = \"vida\", em = [1, 2147483648] }]",
         "invalid value: integer `2147483648`, expected i32"},
        {"sorteio = [[\"bomba\", 256]]", "invalid value: integer `256`, expected u8"},
        {"sorteio = [[\"bomba\"]]", "invalid length 1, expected a tuple of size 2"},
        {"sorteio = [\"bomba\"]", "invalid type: string \"bomba\", expected a tuple of size 2"},
        {"amostra = [13]", "invalid length 1, expected an array of length 2"},
        {"truques = \"paiol\"", "invalid type: string \"paiol\", expected a sequence"},
        {"truques = [1]", "invalid type: integer `1`, expected a string"},
        {"musica = 1.5", "invalid type: floating point `1.5`, expected a string"},
        {"truque = []",
         "unknown field `truque`, expected one of `id`, `nome`, `base`, `truques`, `tema`, `objetivo`, "
         "`tempo`, "
         "`alvo`, `semente`, `caixotes`, `piso`, `itens_fixos`, `sorteio`, `amostra`, `musica`, "
         "`saida_alternativa`, `layout`, `atores`, `legenda`"},
        {"legenda = { T = { a_partir_de = 2 } }", "missing field `tipo`"},
        {"legenda = { T = [] }", "invalid length 0, expected struct ActorFile with 3 elements"},
        {"legenda = { T = { tipo = \"rato\", a_partir_de = 256 } }",
         "invalid value: integer `256`, expected u8"},
        {"legenda = 1", "invalid type: integer `1`, expected a map"},
    };
    // Since the base text is valid by itself, the fault reported must come from the one line
    // added. The added line is also the failure message, which tells the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(level_error(std::string(kRequired) + c.extra + "\n"), c.error) << c.extra;
}

TEST(ReadLevelFile, RequiredKeysAreMissedInDeclarationOrder) {
    // Without tempo and layout: tempo is declared first.
    EXPECT_EQ(
        level_error("layout = \"#\"\nid = \"x\"\nnome = {}\nobjetivo = { tipo = \"cacada\" }\nalvo = 1\n"
                    "semente = 1\ncaixotes = 1\n"),
        "missing field `tempo`");
    // An empty document lacks every required key, yet one fault is reported, for the first in the
    // order of declaration.
    EXPECT_EQ(level_error(""), "missing field `id`");
    std::string long_time(kRequired);
    // The replacement takes the first match in the text, so "180" must not occur before the value
    // of tempo, nor "11" before that of semente. The id "1-1" does not contain "11". A change to
    // the base text has to keep this true.
    long_time.replace(long_time.find("180"), 3, "70000");
    // 70000 is above 65535, the top of u16, and is refused rather than wrapped to 4464.
    EXPECT_EQ(level_error(long_time), "invalid value: integer `70000`, expected u16");
    std::string negative_seed(kRequired);
    negative_seed.replace(negative_seed.find("11"), 2, "-1");
    EXPECT_EQ(level_error(negative_seed), "invalid value: integer `-1`, expected u64");
}

TEST(ReadLevelFile, FaultsCarryTheirPlaceAndSyntaxKeepsTheParsersText) {
    auto bad = read_level_file(std::string(kRequired) + "piso = { bombas = 256 }\n");
    ASSERT_FALSE(bad);
    // text() adds the place to the message. The column counts from 1 and points at the value, not
    // at its key: "piso = { bombas = " is 18 characters long, so 256 starts at column 19.
    EXPECT_EQ(bad.error().text(), "invalid value: integer `256`, expected u8 (linha 9, coluna 19)");
    // Document order decides which fault is met first, not the key's name.
    auto first = read_level_file(std::string(kRequired) + "tema = 1\nbase = 2\n");
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().message, "invalid type: integer `1`, expected a string");
    EXPECT_EQ(first.error().at, (TextPos{9, 8}));
    auto syntax = read_level_file("id = \"a\"\nid = \"b\"\n");
    ASSERT_FALSE(syntax);
    EXPECT_TRUE(syntax.error().at.has_value());
    // The wording of a syntax fault belongs to the TOML parser, so a fragment is looked for
    // instead of the whole message.
    EXPECT_NE(syntax.error().message.find("redefine"), std::string::npos) << syntax.error().message;
}

TEST(ReadLevelParts, PositionalFormsAndObjective) {
    // The part readers take a single node, so one document can hold good and bad parts side by
    // side under made-up keys. It has to be valid TOML as a whole, and a fault in one part does
    // not touch the others.
    auto doc = parse_toml(
        "piso = [3, 4]\n"
        "ator = [\"rato\"]\n"
        "onda = { em = 8 }\n"
        "onda_longa = { em = 70000, inimigos = [] }\n"
        "objetivo_vazio = []\n"
        "objetivo = { tipo = \"fuga\", lado = \"esquerda\", atraso = 10, passos_por_coluna = 50, meta = 3 }\n"
        "objetivo_array = [\"interruptores\", [[6, 2]], 20]\n"
        "objetivo_mau = { tipo = \"ouro\", meta = 256 }\n"
        "objetivo_x = { tipo = \"ouro\", alvo = 1 }\n");
    ASSERT_TRUE(doc);
    auto floor = read_floor_file(*doc->find("piso"));
    ASSERT_TRUE(floor);
    // An array fills the fields in their order: [3, 4] is bombas 3 and fogo 4. It may stop early
    // where the remaining fields have defaults, so velocidade is 0.
    EXPECT_EQ(floor->bombas, 3);
    EXPECT_EQ(floor->fogo, 4);
    EXPECT_EQ(floor->velocidade, 0);
    auto actor = read_actor_file(*doc->find("ator"));
    ASSERT_TRUE(actor);
    EXPECT_EQ(actor->tipo, "rato");
    EXPECT_EQ(read_wave_file(*doc->find("onda")).error().message, "missing field `inimigos`");
    EXPECT_EQ(read_wave_file(*doc->find("onda_longa")).error().message,
              "invalid value: integer `70000`, expected u16");
    // An empty array is too short here because tipo, the first field, has no default. The count of
    // 8 in the text is the number of fields of the record, not the least number of elements
    // needed.
    EXPECT_EQ(read_objective_file(*doc->find("objetivo_vazio")).error().message,
              "invalid length 0, expected struct ObjectiveFile with 8 elements");
    auto fuga = read_objective_file(*doc->find("objetivo"));
    ASSERT_TRUE(fuga);
    EXPECT_EQ(fuga->lado, "esquerda");
    EXPECT_EQ(fuga->passos_por_coluna, 50);
    EXPECT_EQ(fuga->meta, 3);
    auto switches = read_objective_file(*doc->find("objetivo_array"));
    ASSERT_TRUE(switches);
    // In array form the second element is voltam and the third segundos, so [[6, 2]] is a list
    // holding one pair. The five fields after them are left out and cause no fault.
    EXPECT_EQ(switches->voltam, (std::vector<std::pair<std::int32_t, std::int32_t>>{{6, 2}}));
    EXPECT_EQ(switches->segundos, 20);
    EXPECT_EQ(read_objective_file(*doc->find("objetivo_mau")).error().message,
              "invalid value: integer `256`, expected u8");
    // alvo is a key of the level itself; inside an objective it is unknown. The names are listed
    // in the same order that the array form fills them.
    EXPECT_EQ(read_objective_file(*doc->find("objetivo_x")).error().message,
              "unknown field `alvo`, expected one of `tipo`, `voltam`, `segundos`, `ondas`, `meta`, `lado`, "
              "`atraso`, "
              "`passos_por_coluna`");
}

}  // namespace
}  // namespace kestrova::core
