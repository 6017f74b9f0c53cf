// The boss files of "chefes/": defaults, choices and the exact fault texts.
#include <gtest/gtest.h>

#include <string>

#include "core/campaign/read/arena_file.hpp"

namespace kestrova::core {
namespace {

// Feeds small TOML texts to read_arena_file and pins what comes back: defaults for omitted keys,
// values from a fuller file, and the wording of refusals. The texts are glued from kArena, which
// holds plain top-level keys, and kStages, which opens an [[etapa]] table and so has to come last.
// arena_error slips extra keys in between the two, while with_value rewrites text that is already
// there. The closing case skips the arena and hands a parsed value straight to read_stage_def.
constexpr std::string_view kArena =
    "id = \"salamandra\"\n"
    "nome = { pt = \"Salamandra de Vapor\", en = \"Steam Salamander\", es = \"Salamandra de Vapor\" }\n"
    "vida = 7\ncorpo = [3, 3]\ninicio = [7, 3]\nsemente = 51\n"
    "layout = \"#\"\n";
// In TOML the keys after a table header belong to that table, so a top-level key appended after
// this text would be read as a field of the stage.
constexpr std::string_view kStages = "[[etapa]]\nvida_ate = 100\nciclo = [\"salamandra_salta\"]\n";

// The added newline ends `extra` before the [[etapa]] header, which needs a line of its own. A
// text that reads without fault yields "(lido)", so a refusal that stops happening shows up as a
// plain text mismatch.
std::string arena_error(std::string_view extra) {
    auto arena = read_arena_file(std::string(kArena) + std::string(extra) + "\n" + std::string(kStages));
    if (arena) return "(lido)";
    return arena.error().message;
}

TEST(ReadArenaFile, DefaultsAndEveryKey) {
    auto plain = read_arena_file(std::string(kArena) + std::string(kStages));
    ASSERT_TRUE(plain) << plain.error().text();
    EXPECT_EQ(plain->cerebro, BossKind::Perfuratriz);
    EXPECT_EQ(plain->ponto_fraco, WeakPoint::Traseira);
    EXPECT_EQ(plain->piso, FloorFile{});
    EXPECT_EQ(plain->caixotes, 0u);
    EXPECT_FALSE(plain->tema);
    ASSERT_EQ(plain->etapa.size(), 1u);
    EXPECT_EQ(plain->etapa[0].golpes_modulo, 0);

    // This text has no [[etapa]] either, yet the unknown key is the fault reported. The 24
    // characters compared are 14 for "unknown field ", 8 for the quoted name and 2 for the comma
    // and space, which leaves out the list of expected fields.
    auto full = read_arena_file(std::string(kArena) +
                                "cerebro = { salamandra = {} }\nponto_fraco = \"corpo\"\ncorpo2 = 1\n");
    EXPECT_EQ(full.error().message.substr(0, 24), "unknown field `corpo2`, ");
    // `etapa = []` has to stand ahead of the [[modulo]] headers to stay a top-level key.
    // 4294967295 is the largest u32, so it must still be accepted.
    auto rich =
        read_arena_file(std::string(kArena) +
                        "cerebro = \"mae-kelmita\"\npiso = { bombas = 3, chute = true }\n"
                        "truques = [\"termal\"]\npostos = [[7, 3], [11, 7, 0]]\ntema = \"coracao\"\n"
                        "variantes = [\"#\", \"#\"]\nmusica = \"chefe\"\ncaixotes = 4294967295\n"
                        "etapa = []\n"
                        "[[modulo]]\ntruque = \"paiol\"\nvariante = 2\nciclo = [\"a\"]\nnucleo = \"n\"\n"
                        "[[modulo]]\ntruque = \"ramal\"\nciclo = []\nnucleo = \"n\"\n");
    ASSERT_TRUE(rich) << rich.error().text();
    EXPECT_EQ(rich->cerebro, BossKind::MaeKelmita);
    EXPECT_TRUE(rich->piso.chute);
    EXPECT_EQ(rich->postos.size(), 2u);
    // The third number of [11, 7, 0] is dropped without a fault; a list that is too short, such as
    // [[1]] in the next test, is refused.
    EXPECT_EQ(rich->postos[1], (std::array<std::int32_t, 2>{11, 7}));
    EXPECT_TRUE(rich->etapa.empty());  // refused when the stage is built, not here
    ASSERT_EQ(rich->modulo.size(), 2u);
    EXPECT_EQ(rich->modulo[0].variante, 2);
    EXPECT_EQ(rich->modulo[1].variante, 0);
    EXPECT_EQ(*boss_brain_from_str("cupim-rei"), BossKind::CupimRei);
    EXPECT_EQ(*weak_point_from_str("corpo"), WeakPoint::Corpo);
    EXPECT_FALSE(weak_point_from_str("Corpo"));
}

TEST(ReadArenaFile, RefusesWithTheReadersTexts) {
    struct Case {
        std::string_view extra;
        std::string_view error;
    };
    // Each entry adds one faulty key to an arena that otherwise reads, so the message can come
    // from that key alone. The lists of expected names are compared in order as well: adding,
    // renaming or moving a boss or a field changes these texts.
    const Case cases[] = {
        {"cerebro = \"Bagre\"",
         "unknown variant `Bagre`, expected one of `perfuratriz`, `estopim`, `drusa`, `mandibula`, "
         "`cupim-rei`, "
         "`maria-fumaca`, `mao-do-poco`, `salamandra`, `bagre`, `falso-coracao`, `mae-kelmita`"},
        {"ponto_fraco = \"costas\"", "unknown variant `costas`, expected `traseira` or `corpo`"},
        {"ponto_fraco = 1", "wanted string or table"},
        {"cerebro = { bagre = 1 }", "expected an empty table"},
        {"cerebro = {}", "wanted exactly 1 element, found 0 elements"},
        {"caixotes = -1", "invalid value: integer `-1`, expected u32"},
        {"postos = [[1]]", "invalid length 1, expected an array of length 2"},
        {"variantes = \"#\"", "invalid type: string \"#\", expected a sequence"},
        {"Vida = 3",
         "unknown field `Vida`, expected one of `id`, `nome`, `vida`, `corpo`, `ponto_fraco`, `inicio`, "
         "`piso`, "
         "`musica`, `semente`, `caixotes`, `truques`, `cerebro`, `postos`, `tema`, `layout`, `variantes`, "
         "`etapa`, "
         "`modulo`"},
        {"modulo = [{ truque = \"paiol\", ciclo = [], nucleo = \"n\", velocidade = 1 }]",
         "unknown field `velocidade`, expected one of `truque`, `variante`, `ciclo`, `nucleo`"},
        {"modulo = [{ truque = \"paiol\", variante = 256, ciclo = [], nucleo = \"n\" }]",
         "invalid value: integer `256`, expected u8"},
        {"modulo = [{ truque = \"paiol\", ciclo = [] }]", "missing field `nucleo`"},
        {"modulo = [[\"paiol\"]]", "invalid length 1, expected struct ModuleFile with 4 elements"},
        {"modulo = [3]", "invalid type: integer `3`, expected struct ModuleFile"},
    };
    for (const Case& c : cases) EXPECT_EQ(arena_error(c.extra), c.error) << c.extra;

    // TOML forbids defining a key twice, so a required key can't be altered through arena_error
    // and is replaced in place instead. `from` must occur in the text exactly as written, since
    // replace throws when find returns npos; the first match is the one changed.
    auto with_value = [](std::string_view from, std::string_view to) {
        std::string text = std::string(kArena) + std::string(kStages);
        text.replace(text.find(from), from.size(), to);
        auto arena = read_arena_file(text);
        return arena ? std::string("(lido)") : arena.error().message;
    };
    EXPECT_EQ(with_value("vida = 7", "vida = 256"), "invalid value: integer `256`, expected u8");
    EXPECT_EQ(with_value("vida = 7", "vida = 4.0"), "invalid type: floating point `4.0`, expected u8");
    EXPECT_EQ(with_value("semente = 51", "semente = -1"), "invalid value: integer `-1`, expected u64");
    EXPECT_EQ(with_value("corpo = [3, 3]", "corpo = [3]"), "invalid length 1, expected an array of length 2");
    EXPECT_EQ(with_value("corpo = [3, 3]", "corpo = [3, 3, 9]"), "(lido)");
    EXPECT_EQ(with_value("vida = 7\n", ""), "missing field `vida`");
    // `truque` is a valid key of a module but not of a stage: the replacement sits under the
    // [[etapa]] header, so the stage's own three fields are listed.
    EXPECT_EQ(with_value("ciclo = [\"salamandra_salta\"]", "ciclo = []\ntruque = \"paiol\""),
              "unknown field `truque`, expected one of `vida_ate`, `ciclo`, `golpes_modulo`");
    EXPECT_EQ(with_value("vida_ate = 100\n", ""), "missing field `vida_ate`");
    EXPECT_EQ(with_value("[[etapa]]\nvida_ate = 100\nciclo = [\"salamandra_salta\"]\n", ""),
              "missing field `etapa`");

    // A stage may be written as a table or as a bare list in field order: [50, ["b", "c"], 2]
    // gives vida_ate 50, the two moves of ciclo and golpes_modulo 2.
    auto stages = parse_toml("etapa = [{ vida_ate = 100, ciclo = [\"a\"] }, [50, [\"b\", \"c\"], 2]]\n");
    ASSERT_TRUE(stages);
    auto read = read_stage_def(*stages->find("etapa"));
    ASSERT_TRUE(read) << read.error().text();
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1], (StageDef{50, {"b", "c"}, 2}));
}

}  // namespace
}  // namespace kestrova::core
