// "campanha.toml": record faults and the graph checks in their order.
#include <gtest/gtest.h>

#include <string>

#include "core/campaign/read/campaign_file.hpp"

namespace kestrova::core {
namespace {

// A small sound graph; each case below appends to it or replaces a line.
constexpr std::string_view kReadGraph =
    "inicio = \"a\"\n"
    "[[profundidade]]\nid = \"1\"\nnome = { pt = \"Boca\", en = \"Mouth\", es = \"Boca\", xx = \"?\" }\n"
    "[[profundidade]]\nid = \"2a\"\nnome = { pt = \"Paiol\" }\nregiao = \"paiol\"\n"
    "[[no]]\nid = \"a\"\nfase = \"1-1\"\nprofundidade = \"1\"\nem = [3, 0, 9]\nsaidas = { a = [\"b\"], b = "
    "[\"a\"] }\n"
    "ameaca = [2, 4]\namostras = 3\n"
    "[[no]]\nid = \"b\"\nchefe = \"perfuratriz\"\nprofundidade = \"2a\"\nem = [3, 1]\nfim = \"ouro\"\n";

// Gives the message of a failed read, or "(lido)" when the text was accepted, so a case that
// wrongly reads shows up as a plain mismatch.
std::string graph_error(std::string text) {
    auto file = read_campaign_file(text);
    if (file) return "(lido)";
    // The wording tells the two kinds of fault apart: a place must be present exactly when the
    // message holds "field" or "invalid". A new record fault without either word, or a graph fault
    // with one, fails here.
    EXPECT_EQ(file.error().at.has_value(), file.error().message.find("field") != std::string::npos ||
                                               file.error().message.find("invalid") != std::string::npos)
        << "record faults carry a place, graph faults none: " << file.error().message;
    return file.error().message;
}

// Replaces the first match only, so the searched text must be long enough to pick out its line.
// Several cases include a neighbouring line for that reason.
std::string with(std::string_view from, std::string_view to) {
    std::string text(kReadGraph);
    const auto at = text.find(from);
    // Reports a pattern that no longer occurs in the graph by its text, before the replace below
    // throws on the bad position.
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return text;
}

TEST(ReadCampaignFile, ReadsTheGraphInDocumentOrder) {
    // The second picture has an empty texto, which is accepted; leaving the key out is a fault, as
    // the record cases show.
    const std::string text =
        std::string(kReadGraph) +
        "[[historia]]\nid = \"prologo\"\nquando = \"novo-jogo\"\n"
        "[[historia.quadro]]\ntela = \"prologo-0\"\ntexto = { pt = \"Oi {tem}\" }\nimpacto = true\n"
        "[[historia.quadro]]\ntela = \"prologo-1\"\nquem = { en = \"Miner\" }\ntexto = {}\n";
    auto file = read_campaign_file(text);
    // Everything below reads through the result, so the test must stop here if the file was
    // refused.
    ASSERT_TRUE(file) << file.error().text();
    ASSERT_EQ(file->profundidade.size(), 2u);
    // Names are held in the order pt, en, es. The unknown language xx is passed over without a
    // fault, and a language not given reads as an empty string.
    EXPECT_EQ(file->profundidade[0].nome, (Names{"Boca", "Mouth", "Boca"}));
    EXPECT_EQ(file->profundidade[1].nome, (Names{"Paiol", "", ""}));
    // An absent regiao stays unset and is not read as an empty name.
    EXPECT_FALSE(file->profundidade[0].regiao);
    ASSERT_EQ(file->no.size(), 2u);
    const Node& a = file->no[0];
    // The text gives [3, 0, 9]: numbers past the second are dropped, whereas a list of one is
    // refused.
    EXPECT_EQ(a.em, (std::array<std::int32_t, 2>{3, 0}));
    EXPECT_EQ(a.saidas.b, std::vector<std::string>{"a"});
    EXPECT_EQ(a.ameaca, (std::array<std::uint16_t, 2>{2, 4}));
    EXPECT_EQ(a.amostras, 3);
    // Flags left out read as false, here and for sempre below.
    EXPECT_FALSE(a.ensina);
    EXPECT_EQ(file->no[1].fim, "ouro");
    // This node has no saidas at all, which reads as no exits.
    EXPECT_TRUE(file->no[1].saidas.a.empty());
    ASSERT_EQ(file->historia.size(), 1u);
    const Story& story = file->historia[0];
    EXPECT_FALSE(story.sempre);
    ASSERT_EQ(story.quadro.size(), 2u);
    EXPECT_TRUE(story.quadro[0].impacto);
    EXPECT_EQ(story.quadro[0].texto.pt, "Oi {tem}");
    EXPECT_EQ(story.quadro[1].quem.en, "Miner");
    // The stories are optional: the graph alone reads, with an empty list.
    EXPECT_TRUE(read_campaign_file(kReadGraph)->historia.empty());
}

// The messages are compared word for word, including the list of known fields and its order, so
// adding or moving a field in a record changes the expected text here.
TEST(ReadCampaignFile, RecordFaults) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Both 70000 and 65536 lie above 65535, the largest u16. Field names are case-sensitive, so
    // Fase is unknown. In the first case the wrong type of nome is reported although the unknown
    // xnome follows it. An array given for saidas is taken as its fields in order, so the
    // complaint is about the string "b" and not about the array.
    const Case cases[] = {
        {with("id = \"1\"\nnome = {", "id = \"1\"\nnome = \"x\"\nxnome = {"),
         "invalid type: string \"x\", expected struct Names"},
        {with("amostras = 3", "amostras = 70000"), "invalid value: integer `70000`, expected u16"},
        {with("amostras = 3", "amostras = -1"), "invalid value: integer `-1`, expected u16"},
        {with("ameaca = [2, 4]", "ameaca = [2, 65536]"), "invalid value: integer `65536`, expected u16"},
        {with("em = [3, 1]", "em = [3]"), "invalid length 1, expected an array of length 2"},
        {with("amostras = 3", "ensina = 1"), "invalid type: integer `1`, expected a boolean"},
        {with("id = \"b\"\nchefe", "Fase = \"1-2\"\nid = \"b\"\nchefe"),
         "unknown field `Fase`, expected one of `id`, `fase`, `chefe`, `profundidade`, `em`, `saidas`, "
         "`ameaca`, "
         "`ensina`, `amostras`, `exige`, `fim`"},
        {with("b = [\"a\"] }", "c = [\"a\"] }"), "unknown field `c`, expected `a` or `b`"},
        {with("regiao = \"paiol\"", "regiao = \"paiol\"\ncor = 1"),
         "unknown field `cor`, expected one of `id`, `nome`, `regiao`"},
        {with("inicio = \"a\"", "inicio = \"a\"\nversao = 1"),
         "unknown field `versao`, expected one of `inicio`, `profundidade`, `no`, `historia`"},
        {with("em = [3, 1]\n", ""), "missing field `em`"},
        {with("inicio = \"a\"\n", ""), "missing field `inicio`"},
        {with("saidas = { a = [\"b\"], b = [\"a\"] }", "saidas = [\"b\"]"),
         "invalid type: string \"b\", expected a sequence"},
        {std::string(kReadGraph) +
             "[[historia]]\nid = \"x\"\nquando = \"novo-jogo\"\nquadro = [{ tela = \"t\" }]\n",
         "missing field `texto`"},
        {std::string(kReadGraph) + "[[historia]]\nid = \"x\"\nquando = \"novo-jogo\"\n",
         "missing field `quadro`"},
        {std::string(kReadGraph) + "[[historia]]\nid = \"x\"\nquando = \"novo-jogo\"\nquadro = []\ncor = 2\n",
         "unknown field `cor`, expected one of `id`, `quando`, `sempre`, `quadro`"},
    };
    // The whole text is printed on a mismatch, since the cases have no names.
    for (const Case& c : cases) EXPECT_EQ(graph_error(c.text), c.error) << c.text;
}

// A text can hold several faults but only one is reported, so these cases fix which check comes
// first.
TEST(ReadCampaignFile, GraphChecksInTheirOrder) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A node with both fase and chefe and a node with neither get the same message. Where both
    // exits of a node lead nowhere, the a exit is reported, and z2 shows up only once a is sound.
    // With an empty list of nodes it is the start that fails.
    const Case cases[] = {
        // The start node is checked before any broken node.
        {with("inicio = \"a\"", "inicio = \"X\"") + "[[no]]\nid = \"c\"\nprofundidade = \"9\"\nem = [0, 0]\n",
         "início X não é um nó"},
        {with("fase = \"1-1\"", "fase = \"1-1\"\nchefe = \"c\""),
         "nó a precisa de fase ou chefe, um dos dois"},
        {with("saidas = { a = [\"b\"], b = [\"a\"] }", "saidas = { a = [\"z1\"], b = [\"z2\"] }"),
         "nó a leva a z1, que não existe"},
        {with("saidas = { a = [\"b\"], b = [\"a\"] }", "saidas = { a = [\"b\"], b = [\"z2\"] }"),
         "nó a leva a z2, que não existe"},
        {with("profundidade = \"2a\"", "profundidade = \"7\""), "nó b em profundidade desconhecida: 7"},
        // A fase/chefe fault wins over a bad depth in the same node.
        {with("chefe = \"perfuratriz\"\nprofundidade = \"2a\"", "profundidade = \"7\""),
         "nó b precisa de fase ou chefe, um dos dois"},
        {"inicio = \"a\"\nprofundidade = []\nno = []\n", "início a não é um nó"},
        {"inicio = \"a\"\nprofundidade = []\nno = [{ id = \"a\", fase = \"f\", profundidade = \"1\", em = "
         "[0, 0] }]\n",
         "nó a em profundidade desconhecida: 1"},
    };
    // The helper also checks that each of these faults carries no place.
    for (const Case& c : cases) EXPECT_EQ(graph_error(c.text), c.error) << c.text;
    // Self exits, shared ids and unknown exige entries read.
    EXPECT_TRUE(read_campaign_file(with("b = [\"a\"] }", "b = [\"a\"] }\nexige = [\"zz\"]\n") +
                                   "[[no]]\nid = \"a\"\nfase = \"x\"\nprofundidade = \"1\"\nem = [0, 0]\n"));
}

}  // namespace
}  // namespace kestrova::core
