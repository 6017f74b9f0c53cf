// The community levels: the seeded levels, pages by order and filters as the
// game's reader reads them, one level's detail with its body, the player's
// own levels and the plays reported on a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "client/api/records_levels.hpp"
#include "client/api/reply.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;

// Ana and Bia sign up first, so the seed makes them authors.
struct Seeded : ServiceFixture {
    // With at_least at 0 the seed makes its seven fixed levels; a larger number, such as 30, adds
    // made-up ones until there are that many.
    explicit Seeded(std::size_t at_least = 0) {
        ana = *service->add_dev_account("Ana");
        bia = *service->add_dev_account("Bia");
        service->seed_levels(at_least);
    }
    // Without a token the page is the one a signed-out visitor gets. A wrong status or an
    // unreadable body is recorded as a failure and gives an empty page, so the caller's own
    // comparisons still run.
    protocol::LevelPage page(const std::string& query, const std::optional<std::string>& token = std::nullopt) const {
        const Answer a = call("GET", "/api/levels" + query, {}, token);
        EXPECT_EQ(a.status, 200) << query << " " << a.body;
        auto p = api::level_page_from_body(a.body);
        EXPECT_TRUE(p) << a.body;
        return p ? *p : protocol::LevelPage{};
    }
    // Keeps the order of the answer, so comparing with a list of codes checks the filter and the
    // sorting at once. It reads a single page, at most 20 levels, whichever one the query names.
    std::vector<std::string> codes(const std::string& query, const std::optional<std::string>& token = std::nullopt) const {
        std::vector<std::string> out;
        for (const auto& card : page(query, token).mapas) out.push_back(card.codigo);
        return out;
    }
    // For levels expected to be visible to the token's account; a refusal such as 404 is checked
    // through call instead.
    protocol::LevelDetail detail(const std::string& code, const std::optional<std::string>& token = std::nullopt) const {
        const Answer a = call("GET", "/api/levels/" + code, {}, token);
        EXPECT_EQ(a.status, 200) << a.body;
        auto d = api::level_detail_from_body(a.body);
        EXPECT_TRUE(d) << a.body;
        return d ? *d : protocol::LevelDetail{};
    }
    DevAccount ana, bia;
};

using Codes = std::vector<std::string>;

// Asked for more, the seed fills two pages with levels of their own codes
// and names, three of them challenges, each one's detail readable.
TEST(Levels, ALargerSeedRunsOverPages) {
    Seeded f(30);
    const protocol::LevelPage first = f.page("?ordem=novos&pagina=1");
    EXPECT_EQ(first.total, 30);
    // Pages hold 20 cards, so 30 levels make one full page and one of 10.
    EXPECT_EQ(first.paginas, 2u);
    EXPECT_EQ(first.mapas.size(), 20u);
    // Sets drop repeats, so 30 entries after both pages mean that no code or name is used twice
    // and that no level shows on both pages.
    std::set<std::string> codes, names;
    for (const auto& page : {first, f.page("?ordem=novos&pagina=2")})
        for (const auto& card : page.mapas) {
            codes.insert(card.codigo);
            names.insert(card.nome);
        }
    EXPECT_EQ(codes.size(), 30u);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(f.codes("?ordem=novos&tipo=desafio").size(), 3u);
    for (const std::string& code : codes) EXPECT_EQ(f.detail(code).card.codigo, code);
    // Holds only while the seed spreads its plays beyond the last week; with all of them inside
    // it, both periods would rank alike.
    EXPECT_NE(f.codes("?ordem=mais_jogados&periodo=semana"), f.codes("?ordem=mais_jogados&periodo=mes"));
    // Once per store: a second seed adds nothing.
    f.service->seed_levels(40);
    // The second call asked for 40, more than the 30 there are, so an unchanged total shows that
    // the seed doesn't top up either.
    EXPECT_EQ(f.page("?ordem=novos").total, 30);
}

TEST(Levels, TheSeedGivesPagesOfCardsWithoutBodiesAndDetailsWithThem) {
    Seeded f;
    const protocol::LevelPage p = f.page("?ordem=novos&pagina=1");
    EXPECT_EQ(p.total, 7);
    EXPECT_EQ(p.pagina, 1u);
    EXPECT_EQ(p.paginas, 1u);
    ASSERT_EQ(p.mapas.size(), 7u);
    EXPECT_EQ(p.mapas[0].codigo, "PAXAL2") << "newest first";
    for (const auto& card : p.mapas) {
        // A list card carries a preview to draw but no body; the body comes with the detail.
        EXPECT_FALSE(card.corpo) << card.codigo;
        EXPECT_TRUE(card.preview && !card.preview->empty()) << card.codigo;
    }
    // The card's facts are the core's reading of the body.
    const auto by_code = [&](const std::string& code) {
        return *std::find_if(p.mapas.begin(), p.mapas.end(), [&](const auto& c) { return c.codigo == code; });
    };
    EXPECT_EQ(by_code("MATA8X").tipo, "br");
    EXPECT_EQ(by_code("MATA8X").vagas, 8);
    EXPECT_EQ(by_code("MATA8X").modos, (Codes{"br"}));
    // Type and mode are separate facts: a level of type desafio is played in the mode campaign.
    EXPECT_EQ(by_code("GRUTA7").tipo, "desafio");
    EXPECT_EQ(by_code("GRUTA7").modos, (Codes{"campaign"}));
    EXPECT_EQ(by_code("PAXAL2").truques, (Codes{"paiol"}));
    EXPECT_EQ(by_code("PAXAL2").autor, "Ana");

    // One level of each type goes the way the game takes it: the body is read into a map, the
    // map's legend is checked and built, and the id of the result, in hex, must equal the key on
    // the card. A change to either the reading or the key breaks this.
    for (const std::string code : {"PAXAL2", "MATA8X", "GRUTA7"}) {
        const protocol::LevelDetail d = f.detail(code);
        ASSERT_TRUE(d.card.corpo) << code;
        auto map = core::read_custom_map(*d.card.corpo);
        ASSERT_TRUE(map) << code;
        auto built = core::check_custom_legend(*map);
        ASSERT_TRUE(built) << code;
        EXPECT_EQ(core::key_hex(built->id), d.card.chave) << code;
        EXPECT_EQ(d.estado, "public");
        // Asked without a token, so nobody is the author, not even for Ana's level; with her token
        // the same detail says she is.
        EXPECT_FALSE(d.sou_autor);
    }
    EXPECT_TRUE(f.detail("PAXAL2", f.ana.token).sou_autor);
    EXPECT_EQ(error_of(f.call("GET", "/api/levels/ZZZZZZ").body), "not_found");
    // A page past the last is a normal empty answer with status 200, unlike page 0, which is
    // refused as 400.
    EXPECT_EQ(f.page("?ordem=novos&pagina=2").mapas.size(), 0u);
}

TEST(Levels, OrdersAndFiltersPickAndSortTheCards) {
    Seeded f;
    struct Case {
        std::string query;
        Codes codes;
    };
    // Values in the queries are percent-encoded: %2C is a comma and %40 an @. Values within one
    // filter are alternatives: paiol,ramal finds PAXAL2, whose only trick is paiol. Different
    // filters must all hold: MATA8X is of type br but drops out once simetrico=true is added.
    // Plain text in q is looked for in names, authors and codes, whatever its case, and a part is
    // enough, as 8X shows; a leading @ narrows it to authors, so @serra finds nothing.
    const Case cases[] = {
        // Plays of the last seven days, ties newest first.
        {"?ordem=em_alta", {"PAXAL2", "CRSTA3", "GRUTA7", "BRTGM4", "MATA8X", "ESCRD5", "RAMAL6"}},
        {"?ordem=destaques", {"PAXAL2", "MATA8X"}},
        {"?ordem=novos&tipo=br", {"MATA8X"}},
        {"?ordem=novos&tipo=desafio", {"GRUTA7"}},
        {"?ordem=novos&modo=gold&truques=paiol%2Cramal", {"PAXAL2", "RAMAL6"}},
        {"?ordem=novos&dificuldade=1%2C3", {"CRSTA3", "RAMAL6", "GRUTA7"}},
        {"?ordem=novos&q=SERRA", {"CRSTA3"}},
        {"?ordem=novos&q=bia", {"CRSTA3", "MATA8X"}},
        // The field offers "name, @author or code".
        {"?ordem=novos&q=%40bia", {"CRSTA3", "MATA8X"}},
        {"?ordem=novos&q=%40serra", {}},
        {"?ordem=novos&q=paxal2", {"PAXAL2"}},
        {"?ordem=novos&q=8X", {"MATA8X"}},
        {"?ordem=novos&etiquetas=caotico", {"PAXAL2"}},
        {"?ordem=novos&vagas=8", {"MATA8X"}},
        {"?ordem=novos&simetrico=true&tipo=br", {}},
        {"?ordem=dos_amigos", {}},  // nobody signed in has no friends
    };
    for (const Case& c : cases) EXPECT_EQ(f.codes(c.query), c.codes) << c.query;
    // At least three votes, the best mean first.
    const Codes rated = f.codes("?ordem=mais_bem_avaliados");
    for (const std::string& code : rated) {
        const auto d = f.detail(code);
        EXPECT_GE(d.card.estrelas_n, 3) << code;
    }
    // The names of the orders are case-sensitive, unlike the search text.
    EXPECT_EQ(f.call("GET", "/api/levels?ordem=NOVOS").status, 400);
    EXPECT_EQ(f.call("GET", "/api/levels?ordem=novos&pagina=0").status, 400);
}

TEST(Levels, FriendsLevelsUnplayedOnesAndHeldBackOnes) {
    Seeded f;
    // Caio joins after the seed, so no level is his, and the ones listed for him come from his
    // friendship with Bia alone.
    const DevAccount caio = *f.service->add_dev_account("Caio");
    f.service->make_friends(caio.id, f.bia.id);
    EXPECT_EQ(f.codes("?ordem=dos_amigos", caio.token), (Codes{"CRSTA3", "MATA8X"}));

    // One reported play is what marks a level as played: it leaves the nao_joguei list and sets
    // ja_joguei in the detail.
    EXPECT_EQ(f.call("POST", "/api/levels/CRSTA3/play", R"({"resultado":"vitoria","segundos":42})", caio.token).status,
              204);
    EXPECT_EQ(f.codes("?ordem=dos_amigos&nao_joguei=true", caio.token), (Codes{"MATA8X"}));
    EXPECT_EQ(f.codes("?ordem=dos_amigos&nao_joguei=true").size(), 0u) << "signed out: no friends at all";
    EXPECT_TRUE(f.detail("CRSTA3", caio.token).ja_joguei);

    // Hiding takes the level out of the lists and answers 404 for its detail, even to a friend of
    // the author. The author still gets it, both by code and among her own levels, marked hidden.
    ASSERT_TRUE(f.service->set_level_hidden("MATA8X", true));
    EXPECT_EQ(f.codes("?ordem=dos_amigos", caio.token), (Codes{"CRSTA3"}));
    EXPECT_EQ(f.codes("?ordem=novos&tipo=br").size(), 0u);
    EXPECT_EQ(f.call("GET", "/api/levels/MATA8X", {}, caio.token).status, 404);
    EXPECT_EQ(f.detail("MATA8X", f.bia.token).estado, "hidden") << "its author still sees it";
    const Answer mine = f.call("GET", "/api/me/levels", {}, f.bia.token);
    auto levels = api::my_levels_from_body(mine.body);
    ASSERT_TRUE(levels) << mine.body;
    Codes own;
    // Code and state joined in one string, so that a single comparison covers which levels come
    // back, their order and their state.
    for (const auto& l : levels->mapas) own.push_back(l.card.codigo + ":" + l.estado);
    EXPECT_EQ(own, (Codes{"CRSTA3:public", "MATA8X:hidden"}));
    EXPECT_EQ(f.call("GET", "/api/me/levels").status, 401);
}

TEST(Levels, APlayCountsAndABadOneIsRefusedAsTheLevelRoutesRefuse) {
    Seeded f;
    const DevAccount caio = *f.service->add_dev_account("Caio");
    // The seed may have given the level plays already, so the checks below look at the difference
    // and not at fixed totals.
    const protocol::LevelCard before = f.detail("RAMAL6").card;
    EXPECT_EQ(f.call("POST", "/api/levels/RAMAL6/play", R"({"resultado":"vitoria","segundos":30})", caio.token).status,
              204);
    EXPECT_EQ(f.call("POST", "/api/levels/RAMAL6/play", R"({"resultado":"derrota","segundos":12})", caio.token).status,
              204);
    const protocol::LevelCard after = f.detail("RAMAL6").card;
    // A win and a loss by the same account add 2 plays, 1 win and 1 player: plays are counted per
    // report, players per account.
    EXPECT_EQ(after.partidas, before.partidas + 2);
    EXPECT_EQ(after.vitorias, before.vitorias + 1);
    EXPECT_EQ(after.jogadores, before.jogadores + 1) << "one more player, twice";

    // An unknown result, a negative time, no time at all, a fraction, a number where a word
    // belongs, and 86401 seconds, one more than a day has.
    for (const char* body : {R"({"resultado":"ganhou","segundos":3})", R"({"resultado":"vitoria","segundos":-1})",
                             R"({"resultado":"vitoria"})", R"({"resultado":"vitoria","segundos":3.5})",
                             R"({"resultado":1,"segundos":3})", R"({"resultado":"vitoria","segundos":86401})"}) {
        const Answer a = f.call("POST", "/api/levels/RAMAL6/play", body, f.bia.token);
        const api::ApiResult r = api::parse_api_response(50, a.status, a.body);
        ASSERT_FALSE(r) << body;
        // The client's reader must see this refusal as a list of problems, the form the level
        // routes use, and not as a single error code.
        const auto* problems = std::get_if<api::failure::Problems>(&r.error());
        ASSERT_TRUE(problems) << a.body;
        // Exactly one problem is reported for each bad body; checked before the first is read.
        ASSERT_EQ(problems->problems.size(), 1u);
        EXPECT_EQ(problems->problems[0].codigo, "resultado_invalido");
    }
    // The body here and in the next call is valid, so what refuses them is the unknown code and
    // then the missing token.
    EXPECT_EQ(f.call("POST", "/api/levels/ZZZZZZ/play", R"({"resultado":"vitoria","segundos":3})", f.bia.token).status,
              404);
    EXPECT_EQ(f.call("POST", "/api/levels/RAMAL6/play", R"({"resultado":"vitoria","segundos":3})").status, 401);
    // Compared with the count after Caio's two plays: neither Bia's six bad bodies nor the play
    // without a token may have moved it.
    EXPECT_EQ(f.detail("RAMAL6").card.partidas, after.partidas) << "refusals count nothing";
}

}  // namespace
}  // namespace kestrova::webservice::testing
