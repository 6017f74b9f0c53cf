// "inimigos.toml": the 35 keys, the brains, the list order and its bounds.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>

#include "core/campaign/read/enemy_file.hpp"

namespace kestrova::core {
namespace {

// These four keys leave out the table header, so each test can set its own id. The closing newline
// lets a test append further keys directly, as in kMinimal + "gera = []".
constexpr std::string_view kMinimal = "nome = { pt = \"Rato\" }\nvida = 1\nvelocidade = 6\nameaca = 2\n";

// Puts the extra line into an otherwise valid table, so that line alone can cause the refusal. A
// text that reads well gives "(lido)", which matches no expected message, so a missing refusal
// shows up as a plain mismatch.
std::string enemy_error(std::string_view extra) {
    auto defs = read_enemy_defs("[rato]\n" + std::string(kMinimal) + std::string(extra) + "\n");
    if (defs) return "(lido)";
    return defs.error().message;
}

TEST(ReadEnemyDefs, ListIsInIdByteOrderWithTableKeysAsIds) {
    // The tables stand as rato, alma, Zz and must come back as Zz, alma, rato (bytes 0x5A, 0x61,
    // 0x72). The id key inside [rato] must lose to the table's own name.
    auto defs = read_enemy_defs("[rato]\n" + std::string(kMinimal) + "id = \"outro\"\n[alma]\n" +
                                std::string(kMinimal) + "cerebro = \"atravessa\"\nausencia = 180\n[Zz]\n" +
                                std::string(kMinimal));
    ASSERT_TRUE(defs) << defs.error().text();
    ASSERT_EQ(defs->size(), 3u);
    EXPECT_EQ((*defs)[0].id, "Zz");  // capitals sort before lowercase bytes
    EXPECT_EQ((*defs)[1].id, "alma");
    EXPECT_EQ((*defs)[1].cerebro, EnemyBrain::Atravessa);
    EXPECT_EQ((*defs)[1].ausencia, 180);
    EXPECT_EQ((*defs)[2].id, "rato");
    // A text without tables is a valid, empty list and not an error.
    auto empty = read_enemy_defs("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(ReadEnemyDefs, FourKeysReadAsAWandererWithEveryDefault) {
    // The written-out empty gera must equal the default one. The whole struct is compared below,
    // so a default that differs between the reader and EnemyDef fails here.
    auto defs = read_enemy_defs("[rato]\n" + std::string(kMinimal) + "velocidade_ataque = 16\ngera = []\n");
    ASSERT_TRUE(defs);
    EnemyDef expected;
    expected.id = "rato";
    expected.nome.pt = "Rato";
    expected.vida = 1;
    expected.velocidade = 6;
    expected.ameaca = 2;
    expected.velocidade_ataque = 16;
    EXPECT_EQ((*defs)[0], expected);
    EXPECT_FALSE((*defs)[0].velocidade_ferido.has_value());  // none, not 0
}

TEST(ReadEnemyDefs, RefusesWithTheReadersTexts) {
    struct Case {
        std::string extra;
        std::string error;
    };
    // The integers are the first values outside their type: 65536 is one past 65535, 4294967296 is
    // 2^32 and 2147483648 is 2^31. Messages are compared whole, so the order of the names they
    // list matters too.
    const Case cases[] = {
        {"aviso = 65536", "invalid value: integer `65536`, expected u16"},
        {"pausa = -1", "invalid value: integer `-1`, expected u32"},
        {"pausa = 4294967296", "invalid value: integer `4294967296`, expected u32"},
        {"fogo = 256", "invalid value: integer `256`, expected u8"},
        {"alcance = 2147483648", "invalid value: integer `2147483648`, expected i32"},
        {"acende = \"sim\"", "invalid type: string \"sim\", expected a boolean"},
        {"gera = [\"rato\", 3]", "invalid type: integer `3`, expected a string"},
        {"cerebro = \"Vagueia\"",
         "unknown variant `Vagueia`, expected one of `vagueia`, `investe`, `sobrevoa`, `bombardeia`, "
         "`torre`, "
         "`patrulha`, `cai_do_teto`, `anda_no_trilho`, `atravessa`, `nada`, `salta`, `imita`, `copia`, "
         "`caca`, "
         "`gera`"},
        {"cerebro = 1", "wanted string or table"},
        {"cerebro = [\"gera\"]", "wanted string or table"},
        {"cerebro = { gera = {}, caca = {} }", "wanted exactly 1 element, found 2 elements"},
        {"cor = \"azul\"",
         "unknown field `cor`, expected one of `id`, `nome`, `cerebro`, `vida`, `velocidade`, "
         "`velocidade_ferido`, "
         "`velocidade_ataque`, `aviso`, `alcance`, `pausa`, `pausa_passos`, `ameaca`, `disparo`, `recarga`, "
         "`fogo`, "
         "`come`, `rastro`, `rastro_max`, `acende`, `dinamite_segura`, `ao_morrer`, `ao_morrer_n`, "
         "`persegue`, "
         "`carona`, `ausencia`, `reto`, `quente`, `escalda`, `salto`, `atraso`, `velocidade_max`, `rampa`, "
         "`recalcula`, `gera`, `max_gerados`"},
    };
    for (const Case& c : cases) EXPECT_EQ(enemy_error(c.extra), c.error) << c.extra;
    // Width faults on the required keys, each in a table of its own.
    EXPECT_EQ(read_enemy_defs("[a]\nnome = {}\nvida = 256\nvelocidade = 1\nameaca = 1\n").error().message,
              "invalid value: integer `256`, expected u8");
    // Speed is signed: -3 must be read and kept, where the unsigned keys above refuse -1.
    EXPECT_EQ(read_enemy_defs("[a]\nnome = {}\nvida = 1\nvelocidade = -3\nameaca = 1\n")->at(0).velocidade,
              -3);
    EXPECT_EQ(read_enemy_defs("[a]\nvida = 1\nvelocidade = 1\n").error().message, "missing field `nome`");
    EXPECT_EQ(read_enemy_defs("[a]\nnome = {}\nvida = 1\nvelocidade = 1\n").error().message,
              "missing field `ameaca`");
    // An entry that is no table is refused by its type, but an array is refused by its length,
    // here 2 against 35.
    EXPECT_EQ(read_enemy_defs("a = 3\n").error().message,
              "invalid type: integer `3`, expected struct EnemyDef");
    EXPECT_EQ(read_enemy_defs("a = [\"a\", {}]\n").error().message,
              "invalid length 2, expected struct EnemyDef with 35 elements");
}

TEST(ReadEnemyDefs, ChoiceTableFormAndBrainNames) {
    // A table with one key names the brain just as the bare string does; with two keys it is
    // refused, as in the cases above.
    auto defs = read_enemy_defs("[a]\n" + std::string(kMinimal) + "cerebro = { gera = {} }\n");
    ASSERT_TRUE(defs) << defs.error().text();
    EXPECT_EQ((*defs)[0].cerebro, EnemyBrain::Gera);
    EXPECT_EQ(*enemy_brain_from_str("cai_do_teto"), EnemyBrain::CaiDoTeto);
    // Names match by exact case, so "Caca" finds nothing although `caca` is a brain.
    EXPECT_FALSE(enemy_brain_from_str("Caca"));
}

TEST(ReadEnemyDefs, AtMost256Kinds) {
    std::string text;
    // The number is padded to three digits so that byte order equals counting order. Without it
    // "k99" would sort after "k255" and the check of the last id would fail.
    for (int i = 0; i < 257; ++i) text += fmt::format("[k{:03}]\n{}", i, kMinimal);
    EXPECT_EQ(read_enemy_defs(text).error(), (ContentError{"mais de 256 tipos de inimigo", std::nullopt}));
    // Cuts off the 257th table, k256, leaving k000 to k255, which is exactly the limit.
    text.resize(text.rfind("[k256]"));
    auto defs = read_enemy_defs(text);
    ASSERT_TRUE(defs);
    EXPECT_EQ(defs->size(), 256u);
    EXPECT_EQ(defs->back().id, "k255");
}

}  // namespace
}  // namespace kestrova::core
