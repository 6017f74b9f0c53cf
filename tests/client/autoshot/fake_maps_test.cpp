// The invented community of the editor captures, as the level requests see it.
#include "client/autoshot/fake_maps.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/maps/custom.hpp"
#include "core/maps/map_ids.hpp"

namespace {

namespace api = kestrova::client::api;
namespace core = kestrova::core;
namespace protocol = kestrova::protocol;
namespace fake = kestrova::client::autoshot::fake_maps;

protocol::LevelPage page_for(api::LevelsQuery query) {
    // The outer optional says whether the request is answered here, the inner result whether it
    // succeeded; both have to hold before the reply is taken. std::get throws if the reply is of
    // another kind.
    const auto answer = fake::answer_fake_level_request(api::ApiRequest{api::ListLevels{std::move(query)}});
    EXPECT_TRUE(answer && *answer);
    return std::get<api::reply::LevelPage>(answer->value()).value;
}

std::vector<std::string> names(const protocol::LevelPage& page) {
    std::vector<std::string> out;
    // Names keep the page's order, so comparing the lists checks the order of the cards too.
    for (const auto& card : page.mapas) out.push_back(card.nome);
    return out;
}

protocol::LevelDetail detail_of(std::string code) {
    const auto answer = fake::answer_fake_level_request(api::ApiRequest{api::GetLevel{std::move(code)}});
    EXPECT_TRUE(answer && *answer);
    return std::get<api::reply::LevelDetail>(answer->value()).value;
}

TEST(FakeLevels, PagesByKindModeAndSearch) {
    using V = std::vector<std::string>;
    const auto with = [](auto set) {
        api::LevelsQuery q;
        set(q);
        return q;
    };
    struct Case {
        const char* label;
        api::LevelsQuery query;
        V names;
        std::int64_t total;
        std::uint32_t pages;
    };
    // Without a filter these twelve fill the first page, while the total claims 128 levels on 2
    // pages. Once a filter narrows the list, the total is the count of matches: "paint" finds 6 on
    // 1 page, and no match still gives 1 page with a total of 0.
    const V all = {"Encruzilhada",   "Mina Velha",     "Garimpo Sem Fim", "Caldeirão",     "Ponte de Gelo", "Xadrez",
                   "Fornalha",       "Esteira Maluca", "Gaiola de Ouro",  "Labirinto Real", "Trem das Onze", "Cristalina"};
    // A search with a leading @ looks at authors, a plain one at level names. "@ZE" finds levels 0
    // and 11, which share an author, while "zeca" finds none. Letter case is ignored for accented
    // letters as well, as "CALDEIRÃO" finds "Caldeirão".
    const Case cases[] = {
        {"no filter", {}, all, 128, 2},
        {"paint", with([](auto& q) { q.modo = "paint"; }),
         {"Encruzilhada", "Caldeirão", "Xadrez", "Esteira Maluca", "Trem das Onze", "Cristalina"}, 6, 1},
        {"battle royale", with([](auto& q) { q.tipo = "br"; }), {"Garimpo Sem Fim", "Labirinto Real"}, 2, 1},
        {"challenge in gold", with([](auto& q) { q.tipo = "desafio"; q.modo = "gold"; }), {}, 0, 1},
        {"a name in capitals", with([](auto& q) { q.q = "MINA"; }), {"Mina Velha"}, 1, 1},
        {"an accented name", with([](auto& q) { q.q = "CALDEIRÃO"; }), {"Caldeirão"}, 1, 1},
        {"part of a nickname", with([](auto& q) { q.q = "@ZE"; }), {"Encruzilhada", "Cristalina"}, 2, 1},
        {"a nickname is no name", with([](auto& q) { q.q = "zeca"; }), {}, 0, 1},
        {"an empty search", with([](auto& q) { q.q = ""; }), all, 128, 2},
    };
    for (const Case& c : cases) {
        const protocol::LevelPage page = page_for(c.query);
        EXPECT_EQ(names(page), c.names) << c.label;
        EXPECT_EQ(page.total, c.total) << c.label;
        EXPECT_EQ(page.paginas, c.pages) << c.label;
        EXPECT_EQ(page.pagina, 1u) << c.label;
    }
    EXPECT_EQ(page_for({}), page_for({})) << "the same answer every time";
}

TEST(FakeLevels, CardsFromTheTemplates) {
    const auto levels = fake::fake_levels();
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[0].author, levels[11].author) << "levels 0 and 11 share their author";
    std::set<std::string_view> authors;
    for (const fake::FakeLevel& level : levels) {
        EXPECT_GE(level.author.size(), 3u) << level.author;
        EXPECT_LE(level.author.size(), 4u) << level.author;
        authors.insert(level.author);
    }
    EXPECT_EQ(authors.size(), 11u) << "only those two share one";

    // The battle royale of side 45: sixteen seats, a picture instead of the body.
    const protocol::LevelCard garimpo = fake::fake_level_card(2, levels[2]);
    EXPECT_EQ(garimpo.tipo, "br");
    EXPECT_EQ(garimpo.vagas, 16);
    // This card leaves the body out and sends a preview, so whoever reads cards must expect either
    // one; the full body comes with the detail.
    EXPECT_FALSE(garimpo.corpo);
    ASSERT_TRUE(garimpo.preview);
    std::vector<std::string> rows;
    std::string row;
    // The preview has no newline after its last row, so one is added to flush that row.
    // std::exchange hands the finished row over and leaves an empty string for the next.
    for (const char c : *garimpo.preview + "\n") {
        if (c == '\n') rows.push_back(std::exchange(row, {}));
        else row += c;
    }
    // Side 45 is halved and rounded up, in rows as in columns: (45 + 1) / 2 = 23.
    ASSERT_EQ(rows.size(), 23u);
    for (const std::string& r : rows) EXPECT_EQ(r.size(), 23u);
    EXPECT_FALSE(garimpo.simetrico) << "no battle royale is marked symmetric";
    const protocol::LevelDetail detail = detail_of("BRX9LT");
    ASSERT_TRUE(detail.card.corpo);
    EXPECT_EQ(*detail.card.corpo, core::write_custom_map(levels[2].map()).value()) << "the detail has the whole map";
    // The key is computed from the body text itself, so the two have to come from the same written
    // map.
    EXPECT_EQ(detail.card.chave, core::key_hex(core::map_id_of(*detail.card.corpo)));

    struct Case {
        std::size_t n;
        const char* tipo;
        std::int32_t vagas;
        bool simetrico, do_criador;
        std::int64_t publicado;
    };
    // The publication number falls by 259200 for each level: level 3 has 1792740800 - 3 * 259200 =
    // 1791963200. It follows from the index, not from the clock, so the cards do not change from
    // run to run.
    const Case cases[] = {
        {0, "arena", 4, true, false, 1792740800},   {1, "desafio", 2, false, false, 1792481600},
        {3, "arena", 4, true, false, 1791963200},   {5, "arena", 4, false, true, 1791444800},
        {6, "desafio", 2, true, false, 1791185600}, {9, "br", 8, false, false, 1790408000},
        {11, "arena", 4, false, true, 1789889600},
    };
    for (const Case& c : cases) {
        const protocol::LevelCard card = fake::fake_level_card(c.n, levels[c.n]);
        EXPECT_EQ(card.tipo, c.tipo) << c.n;
        EXPECT_EQ(card.vagas, c.vagas) << c.n;
        EXPECT_EQ(card.simetrico, c.simetrico) << c.n;
        EXPECT_EQ(card.dificuldade_do_criador, c.do_criador) << c.n;
        EXPECT_EQ(card.publicado, c.publicado) << c.n;
        EXPECT_EQ(card.atualizado, c.publicado) << c.n;
        // Both figures come from the template's player count by integer division, which rounds
        // down: 100 players would give 14 for the week and 33 wins.
        EXPECT_EQ(card.jogadores_semana, levels[c.n].players / 7) << c.n;
        EXPECT_EQ(card.vitorias, levels[c.n].players / 3) << c.n;
        EXPECT_EQ(card.dificuldade, levels[c.n].difficulty) << c.n;
        EXPECT_TRUE(card.truques.empty()) << c.n;
        // Here the card carries the body itself and no preview, and its key must match that body.
        // Level 9 is the one case that skips this.
        if (card.tipo != "br") {
            ASSERT_TRUE(card.corpo) << c.n;
            EXPECT_EQ(card.chave, core::key_hex(core::map_id_of(*card.corpo))) << c.n;
            EXPECT_FALSE(card.preview) << c.n;
        }
    }
}

TEST(FakeLevels, DetailsOwnLevelsAndWhatPassesThrough) {
    // Codes match in any letter case: this is the KR7PZD of the requests further down.
    const protocol::LevelDetail encruzilhada = detail_of("kr7pzd");
    EXPECT_EQ(encruzilhada.card.nome, "Encruzilhada");
    EXPECT_EQ(encruzilhada.baseado_em, (protocol::LevelRef{"PAYLKX", "Paiol"}));
    EXPECT_EQ(encruzilhada.descricao,
              "Barris no meio e quatro corredores de água: quem atravessa primeiro manda na rodada.");
    EXPECT_EQ(encruzilhada.dificuldade_sugerida, 3);
    EXPECT_EQ(encruzilhada.estado, "public");
    EXPECT_FALSE(encruzilhada.sou_autor);
    EXPECT_TRUE(encruzilhada.ja_joguei);
    EXPECT_FALSE(encruzilhada.seu_voto);
    const protocol::LevelDetail mina = detail_of("MNA4QE");
    EXPECT_TRUE(mina.sou_autor);
    EXPECT_FALSE(mina.ja_joguei);
    EXPECT_FALSE(mina.baseado_em);

    // A vote is answered with the level's detail; an unknown code fails.
    const auto vote = fake::answer_fake_level_request(api::ApiRequest{api::VoteLevel{"xdz2pk", {}}});
    ASSERT_TRUE(vote && *vote);
    EXPECT_EQ(std::get<api::reply::LevelDetail>(vote->value()).value.card.nome, "Xadrez");
    // Neither request names a level, the second by leaving its code at the default. Both are still
    // answered here: the outer optional is set and the inner result is a failure, unlike a request
    // that passes through.
    for (const api::ApiRequest& request : {api::ApiRequest{api::GetLevel{"ZZZZZZ"}}, api::ApiRequest{api::VoteLevel{}}}) {
        const auto failed = fake::answer_fake_level_request(request);
        ASSERT_TRUE(failed);
        EXPECT_FALSE(*failed);
    }

    // The player's own: two public, the third hidden with one report.
    const auto mine = fake::answer_fake_level_request(api::ApiRequest{api::GetMyLevels{}});
    ASSERT_TRUE(mine && *mine);
    const auto& list = std::get<api::reply::MyLevels>(mine->value()).value.mapas;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].card.nome, "Mina Velha");
    EXPECT_EQ(list[1].card.nome, "Labirinto Real");
    EXPECT_EQ(list[2].card.nome, "Xadrez");
    EXPECT_EQ(list[0].estado, "public");
    EXPECT_EQ(list[1].estado, "public");
    // Hiding does not remove a level from its author's own list, so each entry carries its state.
    EXPECT_EQ(list[2].estado, "hidden");
    EXPECT_EQ(list[0].denuncias + list[1].denuncias, 0);
    EXPECT_EQ(list[2].denuncias, 1);

    // The iterator skips codes that name no level, in any letter case.
    const std::string_view codes[] = {"nope", "crs8dv", "", "GAJ7NU"};
    // The call takes rest by reference and moves it past the codes it has looked at, which is what
    // ends the loop. The first call skips "nope" and returns Cristalina for crs8dv; the second
    // goes on from there to GAJ7NU, Gaiola de Ouro.
    std::span<const std::string_view> rest = codes;
    std::vector<std::string> seen;
    while (auto level = fake::next_own_fake_level(rest)) seen.push_back(level->card.nome);
    EXPECT_EQ(seen, (std::vector<std::string>{"Cristalina", "Gaiola de Ouro"}));

    // Plays and reports stay here; publishing, updating and unpublishing go on to the service.
    for (const api::ApiRequest& request : {api::ApiRequest{api::RecordLevelPlay{"KR7PZD", "vitoria", 30}},
                                           api::ApiRequest{api::ReportLevel{"KR7PZD", "spam"}}}) {
        const auto done = fake::answer_fake_level_request(request);
        ASSERT_TRUE(done && *done);
        EXPECT_TRUE(std::holds_alternative<api::reply::Done>(done->value()));
    }
    // An empty outer optional means the request was not taken here. GetProfile shows that a
    // request unrelated to levels is let through the same way.
    for (const api::ApiRequest& request : {api::ApiRequest{api::PublishLevel{}}, api::ApiRequest{api::UpdateLevel{}},
                                           api::ApiRequest{api::UnpublishLevel{"KR7PZD"}}, api::ApiRequest{api::GetProfile{}}})
        EXPECT_FALSE(fake::answer_fake_level_request(request));
}

}  // namespace
