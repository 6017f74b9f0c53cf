#include "protocol/web_json.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/web_json_support.hpp"
#include "protocol/web_levels.hpp"

// The community levels' answers: a detail and an own level carry the card's
// members among their own, a problem's cell is a pair.
namespace kestrova::protocol {
namespace {

using json::write_answer;
using answer_test::reread;
using answer_test::RoundTrip;

LevelCard a_card() {
    LevelCard c;
    c.codigo = "K7Q2";
    c.nome = "Galeria \"Funda\"";
    c.autor = "Ana";
    c.chave = "c1";
    c.tipo = "arena";
    c.modos = {"classic", "paint"};
    c.vagas = 4;
    c.dificuldade = 2;
    c.dificuldade_do_criador = true;
    c.publicado = 1'800'000'000;
    c.preview = "#1\n2#";
    return c;
}

LevelDetail a_detail() {
    LevelDetail d;
    d.card = a_card();
    d.card.corpo = "versao = 1\n";
    d.descricao = "uma galeria";
    d.baseado_em = LevelRef{"A1", "Mina"};
    d.seu_voto = LevelVote{4, std::nullopt, {"rapido"}};
    d.estado = "public";
    return d;
}

TEST(WebJsonLevels, EveryAnswerReadsBackAsItWasWritten) {
    const RoundTrip cases[] = {
        {write_answer(LevelPage{{a_card(), LevelCard{}}, 2, 21, 2}), reread<LevelPage>},
        {write_answer(a_detail()), reread<LevelDetail>},
        {write_answer(LevelDetail{}), reread<LevelDetail>},
        {write_answer(MyLevels{{{"hidden", 5, a_card()}, {}}}), reread<MyLevels>},
        {write_answer(Published{"Z9", {{"pouco_chao", LevelCell{3, 7}, true}, {"borda_aberta", {}, true}}}),
         reread<Published>},
        {write_answer(LevelProblems{{{"inalcancavel", LevelCell{0, 4294967295u}, false}}}), reread<LevelProblems>},
    };
    for (const RoundTrip& c : cases) EXPECT_EQ(c.read_back(c.written), c.written);
}

// A record flattened in is written where it stands in its owner's
// description, under no key of its own; a cell is a pair.
TEST(WebJsonLevels, AFlattenedCardStandsAmongItsOwnersMembers) {
    const std::string card = write_answer(a_card());
    EXPECT_EQ(write_answer(MyLevel{"public", 2, a_card()}),
              card.substr(0, card.size() - 1) + R"(,"estado":"public","denuncias":2})");
    EXPECT_EQ(write_answer(LevelProblem{"pouco_chao", LevelCell{3, 7}, true}),
              R"({"codigo":"pouco_chao","em":[3,7],"aviso":true})");
    EXPECT_EQ(write_answer(LevelProblem{"x", {}, false}), R"({"codigo":"x","em":null,"aviso":false})");
}

TEST(WebJsonLevels, TheReaderTakesWhatTheDescriptionAllows) {
    const std::string card = write_answer(a_card());
    const std::string card_members = card.substr(1, card.size() - 2);
    const std::string own = R"("descricao":"d","etiquetas_sugeridas":[],"ja_joguei":true,"sou_autor":false,"estado":"x")";
    const std::string detail_read = write_answer([&] {
        LevelDetail d;
        d.card = a_card();
        d.descricao = "d";
        d.ja_joguei = true;
        d.estado = "x";
        return d;
    }());
    struct Case {
        std::string text;
        std::function<std::string(std::string_view)> read;
        std::string read_as;  // written again, or how the refusal begins
    };
    const Case cases[] = {
        // The owner's members and the card's in any order, unknown ones skipped.
        {"{" + own + "," + card_members + R"(,"x":[{"y":1}]})", reread<LevelDetail>, detail_read},
        {R"({"estado":"x",)" + card_members + R"(,"descricao":"d","ja_joguei":true,"sou_autor":false,)"
         R"("etiquetas_sugeridas":[]})",
         reread<LevelDetail>, detail_read},
        {"[" + card + "]", reread<LevelDetail>, "refused: wrong type"},
        // The owner's own members are named before the card's.
        {R"({"estado":"x"})", reread<LevelDetail>, "refused: missing member `descricao` of LevelDetail"},
        {"{" + own + "}", reread<LevelDetail>, "refused: missing member `codigo` of LevelCard"},
        {"{" + own + "," + card_members + R"(,"vagas":5})", reread<LevelDetail>, "refused: repeated member `vagas`"},
        {"{" + own + "," + card_members + R"(,"estado":"y"})", reread<LevelDetail>,
         "refused: repeated member `estado`"},
        {"{" + card_members + R"(,"estado":"x","denuncias":"2"})", reread<MyLevel>, "refused: wrong type"},
        // A cell is a pair, never an object; a problem's code alone will do.
        {R"(["x",[3,7]])", reread<LevelProblem>, R"({"codigo":"x","em":[3,7],"aviso":false})"},
        {R"({"codigo":"x"})", reread<LevelProblem>, R"({"codigo":"x","em":null,"aviso":false})"},
        {R"({"codigo":"x","em":{"column":3,"row":7}})", reread<LevelProblem>, "refused: wrong type"},
        {R"({"codigo":"x","em":[3]})", reread<LevelProblem>, "refused: array length"},
        {R"({"codigo":"x","em":[3,7,1]})", reread<LevelProblem>, "refused"},
        {R"({"codigo":"x","em":[3,-7]})", reread<LevelProblem>, "refused: out of range"},
    };
    for (const Case& c : cases) {
        const std::string read = c.read(c.text);
        if (c.read_as.starts_with("refused")) {
            EXPECT_TRUE(read.starts_with(c.read_as)) << c.text << "\n" << read;
        } else {
            EXPECT_EQ(read, c.read_as) << c.text;
        }
    }
}

}  // namespace
}  // namespace kestrova::protocol
