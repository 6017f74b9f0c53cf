// The community levels: cards, pages, a level's detail with its card
// beside its own members, the player's own levels, publishing and problems.
#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"
#include "client/api/records_levels.hpp"

namespace kestrova::client::api {
namespace {

using protocol::LevelCard;
using protocol::LevelCell;
using protocol::LevelProblem;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// The twenty members a card needs. The optional `dificuldade`, `corpo` and `preview` are absent
// and bring the full record to the 23 values that the array form is checked against. The counts
// are small and distinct so that swapped members are more likely to show.
const Members kCard = {
    {"codigo", R"("K7Q2")"}, {"nome", R"("Galeria")"}, {"autor", R"("Ana")"}, {"chave", R"("c1")"},
    {"tipo", R"("arena")"},  {"modos", R"(["classic", "xadrez"])"}, {"truques", "[]"}, {"simetrico", "true"},
    {"vagas", "4"},          {"estrelas_soma", "40"}, {"estrelas_n", "10"}, {"dificuldade_do_criador", "false"},
    {"etiquetas", R"(["rapido"])"}, {"jogadores", "-1"}, {"jogadores_semana", "3"}, {"partidas", "9"},
    {"vitorias", "4"},       {"destaque", "false"}, {"publicado", "1700000000"}, {"atualizado", "1700000500"},
};
// Only the members a detail adds to those of its card. Optional ones such as `seu_voto` are left
// for the tests to add.
const Members kDetailOwn = {
    {"descricao", R"("uma galeria")"}, {"etiquetas_sugeridas", "[]"}, {"ja_joguei", "true"},
    {"sou_autor", "false"},            {"estado", R"("hidden")"},
};

// Takes the first table by value, so the shared constant is not changed. The order is kept and
// repeated names are not filtered out, so the two tables must not share a name unless a repeat is
// wanted.
Members joined(Members a, const Members& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Works with any callable that turns text into a result, whether a function or a lambda. The type
// of `rows` does not depend on the template parameter, which lets callers pass a plain braced
// list.
template <class Read>
void check_level_rows(Read read, const std::vector<std::tuple<const char*, std::string, std::optional<Refusal>>>& rows) {
    for (const auto& [row, text, refused] : rows) {
        auto r = read(text);
        if (refused) {
            expect_refused(r, *refused, row);
        } else {
            // The error is described only if the row fails, so an accepted row does not ask its
            // result for an error.
            EXPECT_TRUE(r) << row << "\n  " << describe(r.error());
        }
    }
}

// Gives the positioned card reader the shape `check_level_rows` calls: text in, result out.
Result<LevelCard, ReadError> card(const std::string& text) {
    JsonRead in(text);
    return level_card_from_json(in);
}

TEST(LevelsJson, ACard) {
    auto c = card(object(kCard));
    ASSERT_TRUE(c) << describe(c.error());
    EXPECT_EQ(c->modos, (std::vector<std::string>{"classic", "xadrez"}));  // a key not known stays
    // The player count is signed, and -1 is kept as sent.
    EXPECT_EQ(c->jogadores, -1);
    EXPECT_EQ(c->dificuldade, std::nullopt);
    EXPECT_EQ(c->corpo, std::nullopt);
    EXPECT_EQ(c->preview, std::nullopt);
    EXPECT_EQ(card(object(kCard, {{"corpo", R"("")"}}))->corpo, std::optional<std::string>(""));
    // With both `nome` and `destaque` missing, the error names the first in the record's order.
    // `vagas` takes at most 2147483647, the largest signed 32-bit number. In the array form nulls
    // hold the places of absent optional values, and even the last optional one has to be present:
    // 22 values are refused and 23 read. That is stricter than the object form, where those three
    // members may simply be missing.
    check_level_rows(card, {
        {"no chave", object(kCard, {}, {"chave"}), Refusal{ReadErrorKind::MissingMember, "chave"}},
        {"no nome nor destaque", object(kCard, {}, {"nome", "destaque"}), Refusal{ReadErrorKind::MissingMember, "nome"}},
        {"dificuldade null", object(kCard, {{"dificuldade", "null"}}), {}},
        {"simetrico null", object(kCard, {{"simetrico", "null"}}), Refusal{ReadErrorKind::WrongType, "simetrico"}},
        {"modos null", object(kCard, {{"modos", "null"}}), Refusal{ReadErrorKind::WrongType, "modos"}},
        {"publicado null", object(kCard, {{"publicado", "null"}}), Refusal{ReadErrorKind::WrongType, "publicado"}},
        {"vagas 2^31 - 1", object(kCard, {{"vagas", "2147483647"}}), {}},
        {"vagas 2^31", object(kCard, {{"vagas", "2147483648"}}), Refusal{ReadErrorKind::OutOfRange, "vagas"}},
        {"publicado 12.5", object(kCard, {{"publicado", "12.5"}}), Refusal{ReadErrorKind::WrongType, "publicado"}},
        {"an unknown member", object(kCard, {{"x", R"({"y": [1, {}]})"}}), {}},
        {"twenty-two values", "[\"K\", \"n\", \"a\", \"c\", \"br\", [], [], false, 1, 0, 0, null, false, [], 0, 0, 0, 0, false, 0, 0, null]",
         Refusal{ReadErrorKind::ArrayLength, "LevelCard", 23}},
        {"twenty-three values", "[\"K\", \"n\", \"a\", \"c\", \"br\", [], [], false, 1, 0, 0, null, false, [], 0, 0, 0, 0, false, 0, 0, null, \"..\"]", {}},
    });
}

TEST(LevelsJson, APage) {
    auto page = level_page_from_body(R"({"mapas": [], "pagina": 1, "total": 0, "paginas": 0})");
    ASSERT_TRUE(page) << describe(page.error());
    EXPECT_TRUE(page->mapas.empty());
    // By position a page is its cards, page number, total and page count. An empty result with
    // zero pages and one with a single page are both accepted.
    EXPECT_EQ(*level_page_from_body("[[], 1, 0, 1]"), (protocol::LevelPage{{}, 1, 0, 1}));
    // A negative total reads, while the first row below shows that a negative page number does
    // not.
    EXPECT_EQ(level_page_from_body("{\"mapas\": [" + object(kCard) + "], \"pagina\": 2, \"total\": -3, \"paginas\": 4}")
                  ->mapas.at(0).nome,
              "Galeria");
    // The error from a card deep in the page comes out under the card's own member, `vagas`, and
    // not under `mapas`.
    check_level_rows(level_page_from_body, {
        {"pagina -1", R"({"mapas": [], "pagina": -1, "total": 0, "paginas": 0})", Refusal{ReadErrorKind::OutOfRange, "pagina"}},
        {"three values", "[[], 1, 0]", Refusal{ReadErrorKind::ArrayLength, "LevelPage", 4}},
        {"a bad card", "[[" + object(kCard, {}, {"vagas"}) + "], 1, 0, 1]", Refusal{ReadErrorKind::MissingMember, "vagas"}},
    });
    const std::string cards = "[" + object(kCard) + "]";
    JsonRead in(cards);
    EXPECT_EQ(level_card_list_from_json(in)->size(), 1u);
}

TEST(LevelsJson, ADetailHoldsItsCardBesideItsOwnMembers) {
    // In the JSON a detail is flat: the card's members stand next to the detail's own, with no
    // nested card object. The reader has to sort them apart, which the comparison with a card read
    // on its own checks.
    const Members detail = joined(kDetailOwn, kCard);
    auto d = level_detail_from_body(object(detail));
    ASSERT_TRUE(d) << describe(d.error());
    EXPECT_EQ(d->estado, "hidden");
    EXPECT_EQ(d->card, *card(object(kCard)));
    EXPECT_EQ(d->baseado_em, std::nullopt);
    EXPECT_EQ(d->seu_voto, std::nullopt);

    // These four members are not in the table, so `object` adds them instead of replacing
    // anything. The vote `[4]` gives only the stars and leaves its other two fields at their
    // defaults.
    auto voted = level_detail_from_body(object(detail, {{"seu_voto", "[4]"},
                                                        {"baseado_em", R"({"codigo": "A1", "nome": "Mina"})"},
                                                        {"dificuldade_sugerida", "3"},
                                                        {"denuncias", "2"}}));
    ASSERT_TRUE(voted) << describe(voted.error());
    EXPECT_EQ(voted->seu_voto, (protocol::LevelVote{4, {}, {}}));
    EXPECT_EQ(voted->baseado_em, (protocol::LevelRef{"A1", "Mina"}));
    // Optional members of the detail must not leak into the card, so the card equals the one read
    // without them.
    EXPECT_EQ(voted->card, d->card);
    EXPECT_EQ(level_detail_from_body(object(detail, {{"seu_voto", R"({"estrelas": 5, "etiquetas": ["bonito"]})"}}))
                  ->seu_voto->etiquetas,
              std::vector<std::string>{"bonito"});

    std::string tipo_twice = object(detail);
    // Inserts right after the opening brace. The repeat has to be made in the finished text, since
    // giving `object` a name that the table already has replaces the value.
    tipo_twice.insert(1, R"("tipo": "br", )");
    // A detail reads only from an object, unlike a card. Repeats are caught among the card's
    // members (`tipo`) as well as among the detail's own (`estado`, put in by replacing zero
    // characters at index 1). When own members and card members are both missing, the detail's own
    // is reported first. An empty vote array reports three values although one is enough.
    check_level_rows(level_detail_from_body, {
        {"an array", "[" + object(kCard) + "]", Refusal{ReadErrorKind::WrongType}},
        {"no estado", object(detail, {}, {"estado"}), Refusal{ReadErrorKind::MissingMember, "estado"}},
        {"no vagas", object(detail, {}, {"vagas"}), Refusal{ReadErrorKind::MissingMember, "vagas"}},
        {"no descricao nor card", object(kDetailOwn, {}, {"descricao"}), Refusal{ReadErrorKind::MissingMember, "descricao"}},
        {"tipo twice", tipo_twice, Refusal{ReadErrorKind::RepeatedMember, "tipo"}},
        {"estado twice", object(detail).replace(1, 0, R"("estado": "x", )"), Refusal{ReadErrorKind::RepeatedMember, "estado"}},
        {"a bad card member", object(detail, {{"vagas", "\"4\""}}), Refusal{ReadErrorKind::WrongType, "vagas"}},
        {"baseado_em null", object(detail, {{"baseado_em", "null"}}), {}},
        {"baseado_em without nome", object(detail, {{"baseado_em", R"({"codigo": "A1"})"}}),
         Refusal{ReadErrorKind::MissingMember, "nome"}},
        {"a vote without stars", object(detail, {{"seu_voto", R"({"dificuldade": 2})"}}),
         Refusal{ReadErrorKind::MissingMember, "estrelas"}},
        {"an empty vote array", object(detail, {{"seu_voto", "[]"}}), Refusal{ReadErrorKind::ArrayLength, "LevelVote", 3}},
        {"text after", object(detail) + " 1", Refusal{ReadErrorKind::TrailingText}},
    });

    // The card read from members set aside equals the card read from the text.
    auto tree = json::parse(object(kCard));
    // A fatal check, because the tree is read on the next line.
    ASSERT_TRUE(tree);
    EXPECT_EQ(*level_card_fields_from_json(tree->members, tree->at), d->card);
    // With no members at all, the first required one of the card is reported, so the order of the
    // fields decides the message.
    expect_refused(level_card_fields_from_json({}, {}), {ReadErrorKind::MissingMember, "codigo"}, "nothing set aside");
    const std::string body = object(detail);
    JsonRead in(body);
    EXPECT_EQ(level_detail_from_json(in)->descricao, "uma galeria");
}

TEST(LevelsJson, OwnLevelsPublishingAndProblems) {
    // An own level is flat like a detail: its state and its count of reports stand beside the
    // card's members.
    const Members mine = joined({{"estado", R"("ok")"}, {"denuncias", "2"}}, kCard);
    auto levels = my_levels_from_body("{\"mapas\": [" + object(mine) + "]}");
    ASSERT_TRUE(levels) << describe(levels.error());
    EXPECT_EQ(levels->mapas.at(0).denuncias, 2);
    EXPECT_EQ(levels->mapas.at(0).card.codigo, "K7Q2");
    // The outer array is the record by position and the inner one its only value, an empty list of
    // levels.
    EXPECT_TRUE(my_levels_from_body("[[]]")->mapas.empty());
    // An own level has no array form. The fault is then reported under the list's name, `mapas`,
    // since the element never got as far as a member of its own.
    check_level_rows(my_levels_from_body, {
        {"an array for a level", "{\"mapas\": [[\"ok\", 2]]}", Refusal{ReadErrorKind::WrongType, "mapas"}},
        {"no denuncias", "{\"mapas\": [" + object(mine, {}, {"denuncias"}) + "]}", Refusal{ReadErrorKind::MissingMember, "denuncias"}},
    });
    const std::string mine_list = "[" + object(mine) + "]";
    JsonRead list(mine_list);
    EXPECT_EQ(my_level_list_from_json(list)->size(), 1u);

    // Warnings may be absent, and the list is then empty.
    EXPECT_EQ(*published_from_body(R"({"codigo": "Z9"})"), (protocol::Published{"Z9", {}}));
    // The first problem is an object, the second an array with only its key. The missing place
    // reads as empty and the missing flag as false.
    auto warned = published_from_body(R"(["Z9", [{"codigo": "pouco_chao", "em": [3, 7], "aviso": true}, ["borda_aberta"]]])");
    ASSERT_TRUE(warned) << describe(warned.error());
    EXPECT_EQ(warned->avisos.at(0), (LevelProblem{"pouco_chao", LevelCell{3, 7}, true}));
    EXPECT_EQ(warned->avisos.at(1), (LevelProblem{"borda_aberta", {}, false}));

    // Wraps the given text for `em` in a list with one problem that is otherwise complete, so each
    // row varies the cell alone.
    const auto problem = [](const std::string& em) {
        return "[{\"codigo\": \"inalcancavel\", \"em\": " + em + "}]";
    };
    const auto problems = [](const std::string& text) {
        JsonRead in(text);
        return level_problem_list_from_json(in);
    };
    // A cell is always an array of column, then row, which is why `[3, -7]` is refused under
    // `row`. The object form is refused even with the right names. One number is too few and gives
    // ArrayLength, a third is trailing text. The problem's key is free text, so one the client has
    // not listed still reads.
    check_level_rows(problems, {
        {"em null", problem("null"), {}},
        {"em of one number", problem("[3]"), Refusal{ReadErrorKind::ArrayLength, "LevelCell", 2}},
        {"em of three numbers", problem("[3, 7, 1]"), Refusal{ReadErrorKind::TrailingText}},
        {"em negative", problem("[3, -7]"), Refusal{ReadErrorKind::OutOfRange, "row"}},
        {"em an object", problem(R"({"column": 3, "row": 7})"), Refusal{ReadErrorKind::WrongType, "em"}},
        {"an unknown key", R"([{"codigo": "chave_nova"}])", {}},
        {"no codigo", R"([{"aviso": true}])", Refusal{ReadErrorKind::MissingMember, "codigo"}},
    });
    JsonRead cell("[4, 2]");
    EXPECT_EQ(*option_cell_from_json(cell), (LevelCell{4, 2}));
}

}  // namespace
}  // namespace kestrova::client::api
