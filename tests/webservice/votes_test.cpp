// Votes on community levels as the game sends and reads them: who may vote,
// the refusals in the problems form, a vote replaced, and the level's stars,
// suggested difficulty and tags that follow.

#include <gtest/gtest.h>

#include "client/api/reply.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;

// Runs votes through the service as HTTP requests and reads the answers with the game's own
// parser, so both sides of the exchange are tested together. Each test builds its own accounts and
// seeded levels. A player has to go through play before vote is accepted; vote returns the parsed
// result, and refusal or detail_of then turns it into something to compare. State lives in the
// service, so each step in a test builds on the plays and votes before it.
struct Voters : ServiceFixture {
    Voters() {
        ana = *service->add_dev_account("Ana");
        bia = *service->add_dev_account("Bia");
        service->seed_levels();
        caio = *service->add_dev_account("Caio");
        duda = *service->add_dev_account("Lia");
    }
    void play(const std::string& code, const DevAccount& who) const {
        EXPECT_EQ(call("POST", "/api/levels/" + code + "/play", R"({"resultado":"vitoria","segundos":40})", who.token)
                      .status,
                  204);
    }
    // The vote as the game reads kind 51's answer.
    api::ApiResult vote(const std::string& code, const std::string& body, const DevAccount& who) const {
        // A 200 whose body the parser rejects is reported here with that body. Other failed
        // results go back unreported, since for many callers the refusal is what they expect.
        const Answer a = call("POST", "/api/levels/" + code + "/vote", body, who.token);
        api::ApiResult r = api::parse_api_response(51, a.status, a.body);
        if (!r && a.status == 200) ADD_FAILURE() << a.body;
        return r;
    }
    // Gives a code only when the answer holds exactly one problem. A list of two reads as "not a
    // problem list", so comparing with a code also checks that nothing else was complained about.
    static std::string refusal(const api::ApiResult& r) {
        if (r) return "accepted";
        const auto* problems = std::get_if<api::failure::Problems>(&r.error());
        return problems && problems->problems.size() == 1 ? problems->problems[0].codigo : "not a problem list";
    }
    // The reference points into r, so copy the detail or use it within the same expression when r
    // is a temporary. std::get throws if the answer is of another kind.
    static const protocol::LevelDetail& detail_of(const api::ApiResult& r) {
        return std::get<api::reply::LevelDetail>(r.value()).value;
    }
    DevAccount ana, bia, caio, duda;
};

TEST(Votes, OnlyAPlayerWhoPlayedVotesAndNeverTheAuthor) {
    Voters f;
    const std::string good = R"({"estrelas":4,"dificuldade":null,"etiquetas":[]})";
    EXPECT_EQ(f.refusal(f.vote("PAXAL2", good, f.caio)), "sem_partida");
    // Ana plays first, so a missing play cannot be the reason her vote is refused.
    f.play("PAXAL2", f.ana);
    EXPECT_EQ(f.refusal(f.vote("PAXAL2", good, f.ana)), "voto_proprio") << "Ana made it";
    EXPECT_EQ(f.call("POST", "/api/levels/PAXAL2/vote", good).status, 401);
    EXPECT_EQ(f.call("POST", "/api/levels/ZZZZZZ/vote", good, f.caio.token).status, 404);

    f.play("PAXAL2", f.caio);
    struct Case {
        const char* body;
        const char* refusal;
    };
    // Each body breaks one rule. Bounds are tried from just outside: 0 and 6 for stars, 0 and 5
    // for difficulty. Leaving out the stars is refused, while the short bodies further down show
    // that absent difficulty and tags add no problem of their own.
    const Case cases[] = {
        {R"({"estrelas":6,"dificuldade":null,"etiquetas":[]})", "estrelas_invalidas"},
        {R"({"estrelas":0,"dificuldade":null,"etiquetas":[]})", "estrelas_invalidas"},
        {R"({"dificuldade":2,"etiquetas":[]})", "estrelas_invalidas"},
        {R"({"estrelas":3,"dificuldade":5,"etiquetas":[]})", "dificuldade_invalida"},
        {R"({"estrelas":3,"dificuldade":0,"etiquetas":[]})", "dificuldade_invalida"},
        {R"({"estrelas":3,"dificuldade":null,"etiquetas":["quebra_cabeca"]})", "etiqueta_invalida"},
        {R"({"estrelas":3,"dificuldade":null,"etiquetas":["rapido","bonito","caotico","apertado"]})",
         "etiqueta_invalida"},
        {R"({"estrelas":3,"dificuldade":null,"etiquetas":["nada"]})", "etiqueta_invalida"},
        // A member the reader refuses is named by its own code.
        {R"({"estrelas":"3"})", "estrelas_invalidas"},
        {R"({"estrelas":3,"estrelas":4})", "estrelas_invalidas"},
        {R"({"estrelas":3,"dificuldade":2.5})", "dificuldade_invalida"},
        {R"({"estrelas":3,"etiquetas":[1]})", "etiqueta_invalida"},
        {R"({"estrelas":3,"etiquetas":"rapido"})", "etiqueta_invalida"},
    };
    for (const Case& c : cases) EXPECT_EQ(f.refusal(f.vote("PAXAL2", c.body, f.caio)), c.refusal) << c.body;
    // The body refused at the start now passes, so Caio's play counted and the refusals above came
    // from the bodies.
    EXPECT_FALSE(Voters::detail_of(f.vote("PAXAL2", good, f.caio)).card.codigo.empty());
}

TEST(Votes, ASecondVoteReplacesTheFirstAndTheLevelFollows) {
    Voters f;
    // The counts before any vote here are the baseline, so the checks below hold whatever stars
    // the seeded level starts with.
    const api::ApiResult seen = api::parse_api_response(46, 200, f.call("GET", "/api/levels/PAXAL2").body);
    ASSERT_TRUE(seen);
    const protocol::LevelDetail first = Voters::detail_of(seen);
    const protocol::LevelCard& before = first.card;
    EXPECT_FALSE(first.dificuldade_sugerida) << "no vote gave a difficulty yet";
    f.play("PAXAL2", f.caio);
    f.play("PAXAL2", f.duda);
    protocol::LevelDetail d =
        Voters::detail_of(f.vote("PAXAL2", R"({"estrelas":2,"dificuldade":4,"etiquetas":["rapido","bonito"]})", f.caio));
    EXPECT_EQ(d.card.estrelas_n, before.estrelas_n + 1);
    EXPECT_EQ(d.card.estrelas_soma, before.estrelas_soma + 2);
    ASSERT_TRUE(d.seu_voto);
    EXPECT_EQ(*d.seu_voto, (protocol::LevelVote{2, 4, {"rapido", "bonito"}}));

    d = Voters::detail_of(f.vote("PAXAL2", R"({"estrelas":5,"dificuldade":3,"etiquetas":["bonito","labirinto"]})", f.caio));
    // Caio's 2 stars give way to 5: the sum is 5 above the baseline, not 7, and the count stays 1
    // above it.
    EXPECT_EQ(d.card.estrelas_n, before.estrelas_n + 1) << "replaced, not added";
    EXPECT_EQ(d.card.estrelas_soma, before.estrelas_soma + 5);
    d = Voters::detail_of(f.vote("PAXAL2", R"({"estrelas":4,"dificuldade":2,"etiquetas":["bonito","equilibrado"]})", f.duda));
    EXPECT_EQ(*d.seu_voto, (protocol::LevelVote{4, 2, {"bonito", "equilibrado"}}));
    EXPECT_TRUE(d.ja_joguei);
    EXPECT_FALSE(d.sou_autor);
    // The mean is 2.5, which rounds up to 3.
    EXPECT_EQ(d.dificuldade_sugerida, 3) << "3 and 2, rounded";
    // "bonito" has two votes, the others one each. "rapido" is gone along with Caio's first vote,
    // the only one that carried it.
    EXPECT_EQ(d.etiquetas_sugeridas, (std::vector<std::string>{"bonito", "labirinto", "equilibrado"}))
        << "the most voted first, then the list's order";
}

}  // namespace
}  // namespace kestrova::webservice::testing
