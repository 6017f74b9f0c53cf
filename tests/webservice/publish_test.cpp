// Publishing, updating, unpublishing and reporting community levels: the
// bodies as the game writes them, checked by the game's level checker, a
// challenge's tape replayed, and every refusal read back by the game's own
// answer parsing: the problems it names, or for unpublishing and reporting
// the service's error code.

#include <gtest/gtest.h>

#include "client/api/catalogue.hpp"
#include "client/api/records_levels.hpp"
#include "client/api/reply.hpp"
#include "client/api/request_text.hpp"
#include "core/maps/generated.hpp"
#include "protocol/json/json_write.hpp"
#include "protocol/validation.hpp"
#include "service_fixture.hpp"
#include "challenge_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;
using kestrova::testing::escape_map;
using kestrova::testing::held_run;

// A clean arena of its own: the classic layout with one pillar taken out,
// so it is no copy of an official map.
// `variant` takes out one more pillar, a map apart from the others.
core::CustomMap arena_map(std::int32_t variant = 0) {
    core::CustomMap map = core::classic_layout(core::MapKind::Arena, 15, 13);
    // Glyphs lie row by row, so 2 * 15 + 2 = 32 is column 2 of row 2, and 15 + 2 = 17 is the cell
    // straight above it, whose glyph replaces the pillar.
    map.glyphs[static_cast<std::size_t>(2 * 15 + 2)] = map.glyphs[static_cast<std::size_t>(15 + 2)];
    if (variant > 0) {
        // Five variants share a row, on the even columns 2 to 10, and the rows go down in twos
        // from 4. Variant 1 is row 4, column 2; variant 5 is row 4, column 10; variant 11 is row
        // 8, column 2. Past variant 20 the row would be 12, the bottom border of a map 13 high.
        const std::int32_t row = 4 + 2 * ((variant - 1) / 5), column = 2 + 2 * ((variant - 1) % 5);
        map.glyphs[static_cast<std::size_t>(row * 15 + column)] = map.glyphs[static_cast<std::size_t>(15 + 2)];
    }
    return map;
}
std::string body_of(const core::CustomMap& map) { return *core::write_custom_map(map); }

// Fills in just the body, the name and a description, enough for a clean arena to be accepted.
// Tests set the tags, difficulty, tape or base on the result when they are about those.
api::LevelUpload upload(std::string body, std::string name = "Mina Funda") {
    api::LevelUpload up;
    up.corpo = std::move(body);
    up.nome = std::move(name);
    up.descricao = "Uma mina.";
    return up;
}

// Two accounts old enough to publish, and helpers that send the game's own request types through
// the service. The static helpers turn a result into a short text, so that a test can compare it
// with one code and a mismatch shows what came back instead.
struct Publisher : ServiceFixture {
    Publisher() {
        ana = *service->add_dev_account("Ana");
        bia = *service->add_dev_account("Bia");
        // The clock moves after both accounts exist, which is what ages them. An account a test
        // adds later is new again and is refused with conta_nova.
        service->advance(kNewAccountSecs);
    }
    // The request as the game sends it, the answer as the game reads it.
    api::ApiResult send(const api::ApiRequest& request, const std::string& token) const {
        const api::ApiRoute route = api::api_route(request);
        const Answer a =
            call(api::method_name(route.method), route.path, api::write_request_body(request).value_or(""), token);
        // The same status and body mean different things for different requests, so the parser is
        // told the kind of request that was sent.
        return api::parse_api_response(api::api_kind(request), a.status, a.body);
    }
    api::ApiResult publish(api::LevelUpload up, const DevAccount& who) const {
        return send(api::PublishLevel{std::move(up)}, who.token);
    }
    // Publishes as Ana and returns the new code. A refusal is recorded as a failed expectation
    // with its first problem, but the test goes on with an empty code.
    std::string published(api::LevelUpload up) const {
        const api::ApiResult r = publish(std::move(up), ana);
        EXPECT_TRUE(r) << first_problem(r);
        return r ? std::get<api::reply::Published>(*r).value.codigo : std::string();
    }
    // Reads with Ana's token, so sou_autor in the result is about her.
    protocol::LevelDetail detail(const std::string& code) const {
        const Answer a = call("GET", "/api/levels/" + code, {}, ana.token);
        auto d = api::level_detail_from_body(a.body);
        EXPECT_TRUE(d) << a.body;
        return d ? *d : protocol::LevelDetail{};
    }
    // The list is empty for an accepted level and also for a failure of another kind;
    // first_problem tells the two apart.
    static std::vector<protocol::LevelProblem> problems(const api::ApiResult& r) {
        if (r) return {};
        const auto* p = std::get_if<api::failure::Problems>(&r.error());
        return p ? p->problems : std::vector<protocol::LevelProblem>{};
    }
    // Results that are no problem code come in parentheses, so they can't be mistaken for one. An
    // accepted level gives "(published)", which tests compare with as well.
    static std::string first_problem(const api::ApiResult& r) {
        const auto p = problems(r);
        if (!r && p.empty()) return "(no problems: " + api::result_text(r) + ")";
        return p.empty() ? "(published)" : p.front().codigo;
    }
    // The code of a refusal the game reads as the service's error.
    static std::string service_code(const api::ApiResult& r) {
        // An accepted request also ends in the parenthesised text, so comparing with an expected
        // code fails and shows the result.
        const auto* s = r ? nullptr : std::get_if<api::failure::Service>(&r.error());
        return s ? std::string(api::api_error_code_name(s->error.error)) : "(no service error: " + api::result_text(r) + ")";
    }
    DevAccount ana, bia;
};

TEST(Publish, ACleanArenaGetsANewCodeAndOpensByIt) {
    Publisher f;
    api::LevelUpload up = upload(body_of(arena_map()));
    up.etiquetas = {"labirinto", "equilibrado"};
    up.dificuldade = 2;
    const api::ApiResult r = f.publish(up, f.ana);
    ASSERT_TRUE(r) << f.first_problem(r);
    // This refers into r, so r has to live as long as p is used.
    const protocol::Published& p = std::get<api::reply::Published>(*r).value;
    ASSERT_EQ(p.codigo.size(), 6u);
    for (char ch : p.codigo) EXPECT_NE(protocol::kCodeAlphabet.find(ch), std::string_view::npos) << p.codigo;
    const protocol::LevelDetail d = f.detail(p.codigo);
    EXPECT_EQ(d.card.nome, "Mina Funda");
    EXPECT_EQ(d.card.autor, "Ana");
    EXPECT_EQ(d.card.tipo, "arena");
    // The body comes back exactly as it was sent, not written anew in some other form.
    EXPECT_EQ(d.card.corpo, body_of(arena_map()));
    EXPECT_EQ(d.card.etiquetas, (std::vector<std::string>{"labirinto", "equilibrado"}));
    EXPECT_EQ(d.card.dificuldade, 2);
    EXPECT_TRUE(d.sou_autor);
    const Answer mine = f.call("GET", "/api/me/levels", {}, f.ana.token);
    EXPECT_NE(mine.body.find(p.codigo), std::string::npos);

    // The same map again is a copy, whoever sends it.
    EXPECT_EQ(f.first_problem(f.publish(upload(body_of(arena_map()), "Outra"), f.bia)), "copia");
}

TEST(Publish, WhatTheFormSendsIsChecked) {
    Publisher f;
    const std::string body = body_of(arena_map());
    // Every case starts from a fresh upload that is valid but for the one change, so the code
    // returned belongs to that change. All cases share one map, which works because refused
    // uploads are not kept; the accepted case has to stay last, or the ones after it could come
    // back as copia.
    auto with = [&](auto change) {
        api::LevelUpload up = upload(body);
        change(up);
        return f.first_problem(f.publish(up, f.ana));
    };
    EXPECT_EQ(with([](auto& up) { up.nome = "ab"; }), "nome_invalido");
    // One letter past the longest name allowed; the accepted case at the end uses 32. The 141 of
    // the description is one past its limit in the same way.
    EXPECT_EQ(with([](auto& up) { up.nome = std::string(33, 'a'); }), "nome_invalido");
    EXPECT_EQ(with([](auto& up) { up.descricao = std::string(141, 'a'); }), "descricao_invalida");
    EXPECT_EQ(with([](auto& up) { up.etiquetas = {"labirinto", "rapido", "bonito", "caotico"}; }), "etiqueta_invalida");
    EXPECT_EQ(with([](auto& up) { up.etiquetas = {"nao_existe"}; }), "etiqueta_invalida");
    EXPECT_EQ(with([](auto& up) { up.etiquetas = {"quebra_cabeca"}; }), "etiqueta_invalida") << "a challenge's tag";
    EXPECT_EQ(with([](auto& up) { up.dificuldade = 5; }), "dificuldade_invalida");
    // One byte more than 64 KiB. The size is the first problem named, although the text is no
    // proper map either.
    EXPECT_EQ(with([](auto& up) { up.corpo = std::string(64 * 1024 + 1, '#'); }), "corpo_grande");
    EXPECT_EQ(with([](auto& up) { up.baseado_em = "ZZZ999"; }), "base_inexistente");
    EXPECT_EQ(with([](auto& up) { up.corpo = "não é um mapa"; }), "arquivo_invalido");
    // 32 letters and 140 of description are fine.
    EXPECT_EQ(with([](auto& up) {
                  up.nome = std::string(32, 'a');
                  up.descricao = std::string(140, 'd');
              }),
              "(published)");
}

TEST(Publish, AMapWithAnOpenBorderComesBackWithItsCells) {
    Publisher f;
    core::CustomMap map = arena_map();
    // Index 3 * width is column 0 of row 3, a cell of the left border. The problem must name that
    // same cell as {0, 3}, column first and then row.
    map.glyphs[static_cast<std::size_t>(3 * map.width)] = U'_';
    const api::ApiResult r = f.publish(upload(body_of(map)), f.ana);
    const auto problems = Publisher::problems(r);
    ASSERT_FALSE(problems.empty()) << Publisher::first_problem(r);
    EXPECT_EQ(problems.front().codigo, "borda_aberta");
    ASSERT_TRUE(problems.front().em);
    EXPECT_EQ(*problems.front().em, (protocol::LevelCell{0, 3}));
    // A refusal lists what blocks the level, so none of its entries may be marked as a mere
    // warning.
    for (const auto& p : problems) EXPECT_FALSE(p.aviso) << p.codigo;
}

TEST(Publish, NewAccountsAndBusyAuthorsWait) {
    Publisher f;
    const DevAccount caio = *f.service->add_dev_account("Caio");
    EXPECT_EQ(f.first_problem(f.publish(upload(body_of(arena_map())), caio)), "conta_nova");
    // Ten different variants, so that copia can't get in the way and the eleventh upload meets the
    // daily limit alone.
    for (int i = 1; i <= 10; ++i) {
        const core::CustomMap map = arena_map(i);
        EXPECT_EQ(f.first_problem(f.publish(upload(body_of(map)), f.ana)), "(published)") << i;
    }
    EXPECT_EQ(f.first_problem(f.publish(upload(body_of(arena_map(11))), f.ana)), "limite_do_dia");
    // The map refused just above is accepted a day and a second later, which also shows that the
    // refusal did not store it as something to be a copy of.
    f.service->advance(24 * 3600 + 1);
    EXPECT_EQ(f.first_problem(f.publish(upload(body_of(arena_map(11))), f.ana)), "(published)");
}

TEST(Publish, AChallengeIsPublishedOnlyWithATapeThatWinsIt) {
    Publisher f;
    // The same upload is sent again and again with a different tape. Each refusal must leave
    // nothing behind, or the last attempt would be a copy.
    const core::CustomMap map = escape_map();
    api::LevelUpload up = upload(body_of(map));
    EXPECT_EQ(f.first_problem(f.publish(up, f.ana)), "fita_faltando");
    up.fita = "nada disso";
    EXPECT_EQ(f.first_problem(f.publish(up, f.ana)), "fita_invalida");
    up.fita = held_run(map, 0);
    // The tape must hold something, so that the refusal below is about a run that doesn't win and
    // not about an absent tape.
    ASSERT_FALSE(up.fita->empty());
    EXPECT_EQ(f.first_problem(f.publish(up, f.ana)), "sem_fita_de_vitoria");
    // A win on another map proves nothing here.
    up.fita = held_run(escape_map(15, 13, 3));
    EXPECT_EQ(f.first_problem(f.publish(up, f.ana)), "fita_invalida");
    up.fita = held_run(map);
    // The tag an arena is refused for is accepted on a challenge.
    up.etiquetas = {"quebra_cabeca"};
    EXPECT_EQ(f.first_problem(f.publish(up, f.ana)), "(published)");
}

TEST(Publish, AReplayPastItsTimeIsTooSlow) {
    Publisher f;
    f.close();
    // With no time allowed at all, the outcome doesn't depend on how fast the machine replays the
    // tape. The option is set while the service is closed, so that open() starts it with the new
    // value.
    f.tune = [](WebServiceOptions& o) { o.challenge_check_ms = 0; };
    f.open(std::nullopt);
    // The reopened service needs its own Ana, aged past the wait for new accounts, or conta_nova
    // could be the answer instead.
    f.ana = *f.service->add_dev_account("Ana");
    f.service->advance(kNewAccountSecs);
    // Standing still, the run lasts until the level's clock runs out.
    const core::CustomMap map = escape_map(21, 13, 17);
    api::LevelUpload up = upload(body_of(map));
    up.fita = held_run(map, 0);
    EXPECT_EQ(f.first_problem(f.publish(up, f.ana)), "teste_demorado");
}

TEST(Publish, TheAuthorUpdatesAndUnpublishesNobodyElse) {
    Publisher f;
    const std::string code = f.published(upload(body_of(arena_map())));
    api::LevelChanges changes;
    changes.corpo = body_of(arena_map(3));
    changes.nome = "Mina Nova";
    changes.descricao = "Maior.";
    EXPECT_EQ(f.first_problem(f.send(api::UpdateLevel{code, changes}, f.bia.token)), "nao_e_seu");
    // An update is answered like a publication, hence "(published)", and the level keeps its code:
    // the detail read below with the old code has the new body.
    EXPECT_EQ(f.first_problem(f.send(api::UpdateLevel{code, changes}, f.ana.token)), "(published)");
    const protocol::LevelDetail d = f.detail(code);
    EXPECT_EQ(d.card.corpo, body_of(arena_map(3)));
    EXPECT_EQ(d.card.nome, "Mina Nova");
    EXPECT_EQ(d.descricao, "Maior.");
    // A broken body leaves the level as it was.
    changes.corpo = "quebrado";
    // The new name and description are still set in changes, so this is a whole update refused for
    // its body alone.
    EXPECT_FALSE(f.send(api::UpdateLevel{code, changes}, f.ana.token));
    EXPECT_EQ(f.detail(code).card.corpo, body_of(arena_map(3)));

    const api::ApiResult unknown = f.send(api::UnpublishLevel{"ZZZ999"}, f.ana.token);
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(std::holds_alternative<api::failure::Service>(unknown.error()));
    EXPECT_EQ(f.service_code(f.send(api::UnpublishLevel{code}, f.bia.token)), "nao_e_seu");
    EXPECT_TRUE(f.send(api::UnpublishLevel{code}, f.ana.token));
    // After unpublishing, the level is gone both by its code and from the author's own list.
    EXPECT_EQ(f.call("GET", "/api/levels/" + code).status, 404);
    EXPECT_EQ(f.call("GET", "/api/me/levels", {}, f.ana.token).body.find(code), std::string::npos);
}

TEST(Publish, ReportsAreCountedOncePerPlayerAndFiveHoldTheLevelBack) {
    Publisher f;
    const std::string code = f.published(upload(body_of(arena_map())));
    // A refused reason doesn't use up the player's one report: Bia's next one, with a valid
    // reason, is accepted.
    EXPECT_EQ(f.service_code(f.send(api::ReportLevel{code, "feio"}, f.bia.token)), "motivo_invalido");
    EXPECT_TRUE(f.send(api::ReportLevel{code, "copia"}, f.bia.token));
    EXPECT_EQ(f.service_code(f.send(api::ReportLevel{code, "spam"}, f.bia.token)), "ja_denunciou");
    for (const char* nick : {"Caio", "Duda", "Eva"}) {
        // These accounts are brand new, and reporting is open to them even though publishing is
        // not.
        const DevAccount who = *f.service->add_dev_account(nick);
        EXPECT_TRUE(f.send(api::ReportLevel{code, "quebrado"}, who.token)) << nick;
    }
    // Four reports count so far: Bia's one and those of Caio, Duda and Eva. Had Bia's refused
    // second report counted too, this would be the fifth and the level would already be missing
    // from the list.
    EXPECT_NE(f.call("GET", "/api/levels?ordem=novos").body.find(code), std::string::npos);
    const DevAccount last = *f.service->add_dev_account("Fabi");
    EXPECT_TRUE(f.send(api::ReportLevel{code, "ofensivo"}, last.token));
    EXPECT_EQ(f.call("GET", "/api/levels?ordem=novos").body.find(code), std::string::npos);
    EXPECT_EQ(f.call("GET", "/api/levels/" + code, {}, f.bia.token).status, 404);
    // Under review: the author can neither change nor remove it.
    api::LevelChanges changes;
    changes.nome = "Outro nome";
    EXPECT_EQ(f.first_problem(f.send(api::UpdateLevel{code, changes}, f.ana.token)), "em_revisao");
    EXPECT_EQ(f.service_code(f.send(api::UnpublishLevel{code}, f.ana.token)), "em_revisao");
    // The author still sees the held level in her own list, with its count: 1 from Bia, 3 from the
    // loop and 1 from Fabi.
    EXPECT_NE(f.call("GET", "/api/me/levels", {}, f.ana.token).body.find("\"denuncias\":5"), std::string::npos);
}

// A stored client may send null, or nothing, for what it leaves out, or
// anything at all: a member of the wrong kind, or given twice, is refused by
// its own code, a body that is no one object as a bad request.
TEST(Publish, BodiesAsAnyClientMaySendThem) {
    Publisher f;
    // Writes a string as a quoted JSON string, escaping what needs it, so that a map's text can
    // stand inside a body built by hand.
    const auto text = [](std::string_view s) {
        std::string out;
        protocol::json::append_json_string(out, s);
        return out;
    };
    std::int32_t variant = 0;
    // A map of its own each time, its name, and the members given.
    const auto with = [&](const std::string& members) {
        // The members given must begin with a comma. The name is always written here, so a case
        // that passes its own "nome" makes a body with that member twice. Nine cases call this,
        // ending with variant 9: row 6, column 8.
        return "{\"corpo\":" + text(body_of(arena_map(++variant))) + ",\"nome\":\"Mina Funda\"" + members + "}";
    };
    struct Case {
        std::string body;
        std::uint16_t status;
        std::string error;  // none: published
    };
    const Case cases[] = {
        {with(R"(,"descricao":null,"etiquetas":null,"dificuldade":null,"fita":null,"baseado_em":null)"), 201, ""},
        {with(R"(,"x":{"y":[1]})"), 201, ""},
        {with(R"(,"descricao":7)"), 400, "descricao_invalida"},
        {with(R"(,"etiquetas":[1])"), 400, "etiqueta_invalida"},
        {with(R"(,"etiquetas":["labirinto","labirinto"])"), 400, "etiqueta_invalida"},
        {with(R"(,"dificuldade":2.5)"), 400, "dificuldade_invalida"},
        {with(R"(,"baseado_em":7)"), 400, "base_inexistente"},
        {with(R"(,"nome":"Outra")"), 400, "nome_invalido"},
        {R"({"corpo":"x"})", 400, "nome_invalido"},
        {R"({"nome":"Mina Funda","corpo":null})", 400, "corpo_invalido"},
        {"[]", 400, "bad_request"},
        {with("") + " {}", 400, "bad_request"},
    };
    std::string code;
    for (const Case& c : cases) {
        const Answer a = f.call("POST", "/api/levels", c.body, f.ana.token);
        EXPECT_EQ(a.status, c.status) << c.body.substr(c.body.find("\"nome\"")) << "\n" << a.body;
        if (!c.error.empty()) {
            // The error has to be the first member of the answer. The closing quote is part of the
            // comparison, so a longer code with the same beginning doesn't pass.
            EXPECT_TRUE(a.body.starts_with(R"({"error":")" + c.error + "\"")) << a.body;
        }
        // Keeps the first level accepted, which the updates below work on.
        if (a.status == 201 && code.empty()) code = api::published_from_body(a.body)->codigo;
    }
    ASSERT_FALSE(code.empty());

    // Nothing to change is no change.
    const std::string path = "/api/levels/" + code;
    // In an update null means the same as leaving the member out: the level keeps its value, and
    // the name is read back below to show it.
    EXPECT_EQ(f.call("PUT", path, R"({"corpo":null,"nome":null,"descricao":null,"dificuldade":null,)"
                                  R"("etiquetas":null,"fita":null})", f.ana.token).status, 200);
    EXPECT_EQ(f.call("PUT", path, "{}", f.ana.token).status, 200);
    EXPECT_EQ(f.detail(code).card.nome, "Mina Funda");
    // A member of the wrong kind is not treated like null; the update is refused with that
    // member's own code.
    EXPECT_TRUE(f.call("PUT", path, R"({"nome":5})", f.ana.token).body.starts_with(R"({"error":"nome_invalido")"));
}

}  // namespace
}  // namespace kestrova::webservice::testing
