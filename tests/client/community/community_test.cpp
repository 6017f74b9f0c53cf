/*
 * Checks the level browser from its pure parts, the filters, query strings and error texts, up to
 * play started by a start-up switch. The fixture tests follow one loop: a call makes the browser
 * send a request and note its id, the test answers under that id or an outdated one, and the
 * browser's state, the maps cache, the menu or the test run shows the effect. The id ties an
 * answer to its place, so it has to be read before a further request replaces it. Calls act on the
 * world at once; app.update() appears where the effect belongs to a frame.
 */
#include "client/community/community.hpp"

#include <gtest/gtest.h>

#include "client/community/browser_fixture.hpp"

namespace {

using namespace community_test;

// The two fields are judged apart: an unknown order falls back to em_alta and an unknown period to
// semana, while a known partner is kept. The match is exact, so NOVOS in capitals is unknown;
// {novos, ano} becomes {novos, semana}, and two empty texts give both defaults.
TEST(MapsView, SanitizingKeepsOnlyTheKnownOrderAndPeriod) {
    struct Case {
        const char* order;
        const char* period;
        const char* order_after;
        const char* period_after;
    };
    const Case cases[] = {
        {"popular", "semana", "em_alta", "semana"},
        {"NOVOS", "mes", "em_alta", "mes"},
        {"novos", "ano", "novos", "semana"},
        {"mais_bem_avaliados", "sempre", "mais_bem_avaliados", "sempre"},
        {"", "", "em_alta", "semana"},
    };
    for (const Case& c : cases) {
        client::settings::MapsView v = client::settings::maps_view_default();
        v.order = c.order;
        v.period = c.period;
        v.tags = {"caotico"};
        // Copied before the call with just the two fields changed, so the comparison also catches
        // a change to the tags or another filter.
        client::settings::MapsView want = v;
        want.order = c.order_after;
        want.period = c.period_after;
        community::sanitize_maps_view(v);
        EXPECT_EQ(v, want) << c.order << " " << c.period;
    }
}

// The keys come out in alphabetical order, so a row can expect one exact string. Without an
// account the unplayed filter is left out and the order dos_amigos gives way to em_alta. The
// period goes along with mais_jogados but not with em_alta. Lists are joined with commas, sent as
// %2C, so {1, 3} reads 1%2C3.
TEST(LevelsQuery, TheFiltersBecomeTheQueryString) {
    using client::settings::MapsView;
    struct Case {
        const char* label;
        void (*set)(MapsView&);
        const char* search;
        bool signed_in;
        const char* query;
    };
    // The blank search holds spaces, a tab and a no-break space (C2 A0 in UTF-8); trimming leaves
    // nothing, so no q is sent. In the search with text the inner space stays, as %20, and é
    // becomes its two bytes, %C3%A9.
    const Case cases[] = {
        {"defaults", [](MapsView&) {}, "", false, "?ordem=em_alta&pagina=1"},
        {"friends signed out", [](MapsView& v) { v.order = "dos_amigos"; }, "", false, "?ordem=em_alta&pagina=1"},
        {"friends signed in", [](MapsView& v) { v.order = "dos_amigos"; }, "", true, "?ordem=dos_amigos&pagina=1"},
        {"most played this month", [](MapsView& v) { v.order = "mais_jogados"; v.period = "mes"; }, "", false,
         "?ordem=mais_jogados&pagina=1&periodo=mes"},
        {"trending ignores the period", [](MapsView& v) { v.period = "mes"; }, "", false, "?ordem=em_alta&pagina=1"},
        {"difficulties", [](MapsView& v) { v.difficulty = {1, 3}; }, "", false,
         "?dificuldade=1%2C3&ordem=em_alta&pagina=1"},
        {"symmetric", [](MapsView& v) { v.symmetric = true; }, "", false, "?ordem=em_alta&pagina=1&simetrico=true"},
        {"unplayed signed out", [](MapsView& v) { v.unplayed = true; }, "", false, "?ordem=em_alta&pagina=1"},
        {"unplayed signed in", [](MapsView& v) { v.unplayed = true; }, "", true,
         "?nao_joguei=true&ordem=em_alta&pagina=1"},
        {"blank search", [](MapsView&) {}, " \t\xC2\xA0 ", false, "?ordem=em_alta&pagina=1"},
        {"search trimmed and encoded", [](MapsView&) {}, "  Zé mina ", false,
         "?ordem=em_alta&pagina=1&q=Z%C3%A9%20mina"},
        {"everything", [](MapsView& v) {
             v.kind = "arena";
             v.mode = "paint";
             v.tags = {"caotico", "rapido"};
             v.tricks = {"paiol"};
             v.slots = 4;
             v.stars = 3;
         },
         "", false,
         "?estrelas=3&etiquetas=caotico%2Crapido&modo=paint&ordem=em_alta&pagina=1&tipo=arena&truques=paiol&vagas=4"},
    };
    for (const Case& c : cases) {
        MapsView v = client::settings::maps_view_default();
        c.set(v);
        const MapsView before = v;
        EXPECT_EQ(api::levels_query_string(community::build_levels_query(v, c.search, 1, c.signed_in)), c.query)
            << c.label;
        // The fallbacks apply to the query alone. Were they written to the view, browsing while
        // signed out would lose a chosen dos_amigos or unplayed filter.
        EXPECT_EQ(v, before) << c.label;
    }
}

// The filters are read in the first frame, which the fixture's own app has already run, so a
// second app is started with the changed settings. It has no editor and no api: the plugin has to
// start with the settings alone.
TEST_F(Browser, LoadsTheSavedFiltersAtStartSanitized) {
    client::settings::MapsView saved = client::settings::maps_view_default();
    saved.order = "xyz";
    saved.tricks = {"ramal"};
    world().resource_mut<client::settings::Settings>()->maps_view = saved;
    engine::App other;
    other.insert_resource(world().resource<client::settings::Settings>());
    other.add_plugin(community::plugin);
    other.update();
    const auto& filters = other.world().resource<community::LevelBrowser>().filters;
    EXPECT_EQ(filters.order, "em_alta");
    EXPECT_EQ(filters.tricks, std::vector<std::string>{"ramal"});
    EXPECT_EQ(other.world().resource<client::settings::Settings>().maps_view.order, "xyz") << "the saved copy stays";
}

// A next page is asked for only when the last answer left one and none is on its way. Page 0 of 0
// and page 2 of 2 have no next; between them, the answer 1 of 2 allows one request, for pagina=2.
TEST_F(Browser, PagesAreAskedForOnlyWhenThereIsAPageToAskFor) {
    community::request_next_level_page(world());
    EXPECT_TRUE(sent->empty()) << "page 0 of 0 at start";

    community::request_level_page(world());
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ(query_sent(0), "?ordem=em_alta&pagina=1");
    community::request_next_level_page(world());
    EXPECT_EQ(sent->size(), 1u) << "while a page is loading";

    community::apply_level_answer(world(), answer(browser().page_request, sent->at(0), page_of({card("AAAAAA")}, 1, 2)));
    community::request_next_level_page(world());
    ASSERT_EQ(sent->size(), 2u);
    EXPECT_EQ(query_sent(1), "?ordem=em_alta&pagina=2");
    EXPECT_TRUE(browser().append);
    community::apply_level_answer(world(), answer(browser().page_request, sent->at(1), page_of({card("BBBBBB")}, 2, 2)));
    community::request_next_level_page(world());
    EXPECT_EQ(sent->size(), 2u) << "at page 2 of 2";
}

// The steps build on the cards left by the step before: 0 cards after the stale answer, 2 after
// the first page, 3 after the appended one, still 3 after a failure and 1 after a fresh first
// page.
TEST_F(Browser, PageAnswersReplaceAppendOrAreDroppedWhenStale) {
    community::request_level_page(world());
    const std::uint64_t first = browser().page_request;
    community::request_level_page(world());
    const std::uint64_t second = browser().page_request;
    community::apply_level_answer(world(), answer(first, sent->at(0), page_of({card("AAAAAA")}, 1, 3)));
    EXPECT_TRUE(std::holds_alternative<community::load::Loading>(browser().page_state)) << "the first is stale";
    EXPECT_TRUE(browser().cards.empty());
    community::apply_level_answer(world(), answer(second, sent->at(1), page_of({card("BBBBBB"), card("CCCCCC")}, 1, 3)));
    EXPECT_TRUE(std::holds_alternative<community::load::Loaded>(browser().page_state));
    ASSERT_EQ(browser().cards.size(), 2u);
    EXPECT_EQ(browser().total, 40u);

    // Card 1 rather than 0, so a selection reset by the append would show.
    community::select_card(world(), 1);
    community::request_next_level_page(world());
    community::apply_level_answer(world(), answer(browser().page_request, sent->back(), page_of({card("DDDDDD")}, 2, 3)));
    ASSERT_EQ(browser().cards.size(), 3u);
    EXPECT_EQ(browser().cards[2].codigo, "DDDDDD");
    EXPECT_EQ(browser().selected, 1u) << "appending keeps the selection";
    EXPECT_FALSE(browser().append);

    community::request_next_level_page(world());
    community::apply_level_answer(world(), answer(browser().page_request, sent->back(), failed(api::failure::Network{})));
    const auto* failure = std::get_if<community::load::Failed>(&browser().page_state);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->text.empty());
    EXPECT_EQ(browser().cards.size(), 3u) << "a failed page keeps the cards";

    community::request_level_page(world());
    // The request that failed was an appending one. Its mark must not reach this page, which
    // replaces the three cards instead of making four, and the selection starts again at 0.
    community::apply_level_answer(world(), answer(browser().page_request, sent->back(), page_of({card("EEEEEE")}, 1, 1)));
    ASSERT_EQ(browser().cards.size(), 1u);
    EXPECT_EQ(browser().selected, 0u);
}

// The first four bad codes have the right length but hold one character that codes leave out: I,
// O, 0 or 1. The next two are one character short and one too long, and the last is empty. Spaces
// around a code and its letter case are forgiven: abc234 between spaces asks for ABC234.
TEST_F(Browser, OpeningByCodeTakesOnlyValidCodes) {
    for (const char* bad : {"ABCDEI", "ABCDEO", "ABCDE0", "ABCDE1", "ABCDE", "ABCDEFG", ""}) {
        community::open_level_by_code(world(), bad);
        EXPECT_TRUE(sent->empty()) << bad;
        EXPECT_FALSE(browser().view) << bad;
    }
    community::open_level_by_code(world(), "  abc234 ");
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ(std::get<api::GetLevel>(sent->at(0)).code, "ABC234");
    ASSERT_TRUE(browser().view);
    EXPECT_EQ(browser().view->code, "ABC234");
    EXPECT_EQ(browser().view->request, last_id());

    const std::uint64_t revision = browser().revision;
    // True says that a view was open and is now closed, false that there was nothing to close. The
    // revision must have grown by the end, so that whoever compares it sees a change.
    ASSERT_TRUE(community::close_level_detail(world()));
    EXPECT_FALSE(community::close_level_detail(world()));
    community::set_level_notice(world(), std::string("nada"));
    EXPECT_FALSE(browser().view);
    EXPECT_GT(browser().revision, revision);
}

// One cache entry serves the whole test, so the order of the cases matters: the fallback reads the
// body "corpo" before the last detail overwrites it with "novo". The play time 77 is there to be
// recognised after that.
TEST_F(Browser, DetailAnswersFillTheViewOrFallBackOnTheCache) {
    client::maps_cache::Entry cached;
    cached.code = "abc234";  // codes match whatever the letter case
    cached.key = std::string(32, 'a');
    cached.name = "Do cache";
    cached.author = "Duda";
    cached.kind = "arena";
    cached.body = "corpo";
    cached.played = 77;
    world().resource_mut<client::maps_cache::MapCache>()->entries.push_back(cached);

    // Offline with the level cached: the cached level, marked so.
    community::open_level_by_code(world(), "ABC234");
    community::apply_level_answer(world(), answer(browser().view->request, sent->back(), failed(api::failure::Network{})));
    ASSERT_TRUE(browser().view->level);
    EXPECT_TRUE(browser().view->from_cache);
    EXPECT_EQ(browser().view->level->card.nome, "Do cache");
    EXPECT_EQ(browser().view->level->card.corpo, "corpo");
    EXPECT_TRUE(browser().view->level->ja_joguei);

    // Online, a server error: its text, whatever the cache holds.
    community::open_level_by_code(world(), "ABC234");
    community::apply_level_answer(world(), answer(browser().view->request, sent->back(),
                                                  failed(service_error(api::ApiErrorCode::Internal, 500))));
    EXPECT_TRUE(std::holds_alternative<community::load::Failed>(browser().view->state));
    EXPECT_FALSE(browser().view->from_cache);

    // A searched code that does not exist closes its view silently; one not
    // searched says so.
    community::open_level_by_code(world(), "ZZZ234");
    const std::uint64_t not_searched = browser().view->request;
    community::apply_level_answer(world(), answer(not_searched, sent->back(),
                                                  failed(service_error(api::ApiErrorCode::NotFound, 404))));
    ASSERT_TRUE(browser().view);
    EXPECT_EQ(std::get<community::load::Failed>(browser().view->state).text, "Map not found.");
    community::open_level_by_code(world(), "ZZZ234");
    // open_level_by_code leaves the mark unset, as the case above shows, so it is set by hand
    // before the same error is given again.
    world().resource_mut<community::LevelBrowser>()->view->from_search = true;
    community::apply_level_answer(world(), answer(browser().view->request, sent->back(),
                                                  failed(service_error(api::ApiErrorCode::NotFound, 404))));
    EXPECT_FALSE(browser().view);

    // A detail: stored, shown, and the cached entry refreshed from it with
    // its play time kept.
    world().resource_mut<client::maps_cache::MapCache>()->entries[0].code = "ABC234";
    community::open_level_by_code(world(), "ABC234");
    // Opening the same code again replaces the view and its request. The match is by id: an answer
    // to the earlier request is dropped although its code is the one shown.
    const std::uint64_t stale = last_id();
    community::open_level_by_code(world(), "ABC234");
    community::apply_level_answer(world(), answer(stale, sent->back(), detail_of(card("ABC234", "novo"))));
    EXPECT_FALSE(browser().view->level) << "the answer of the replaced view is dropped";
    community::apply_level_answer(world(), answer(browser().view->request, sent->back(), detail_of(card("ABC234", "novo"))));
    ASSERT_TRUE(browser().view->level);
    EXPECT_EQ(browser().view->level->card.corpo, "novo");
    EXPECT_TRUE(browser().details.contains("ABC234"));
    const auto& entries = world().resource<client::maps_cache::MapCache>().entries;
    // Still one entry: the refresh writes into the entry of the same code instead of adding
    // another.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].body, "novo");
    EXPECT_EQ(entries[0].played, 77u);

    // A play result changes nothing.
    const community::LevelBrowser before = browser();
    community::apply_level_answer(world(), answer(7, api::RecordLevelPlay{"ABC234", "vitoria", 3},
                                                  api::ApiReply{api::reply::Done{}}));
    EXPECT_TRUE(browser() == before);
}

// refresh_level_browser picks the request by the hub's tab. The own levels need an account, and a
// request on its way holds back the next, so repeated calls send one. The account is noticed in
// the call itself, with no frame run in between.
TEST_F(Browser, TheOwnLevelsAreAskedForOnTheMyMapsTabWhenSignedIn) {
    world().resource_mut<editor::Editor>()->hub_tab = editor::HubTab::MyMaps;
    community::refresh_level_browser(world());
    EXPECT_TRUE(sent->empty()) << "signed out";
    sign_in();
    community::refresh_level_browser(world());
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_TRUE(std::holds_alternative<api::GetMyLevels>(sent->at(0)));
    community::refresh_level_browser(world());
    EXPECT_EQ(sent->size(), 1u) << "while loading";
    kestrova::protocol::MyLevels mine;
    mine.mapas.push_back({"public", 0, card("MEU234")});
    community::apply_level_answer(world(), answer(browser().my_levels_request, sent->at(0),
                                                  api::ApiReply{api::reply::MyLevels{mine}}));
    ASSERT_EQ(browser().my_levels.size(), 1u);
    EXPECT_TRUE(browser().signed_in);

    world().resource_mut<editor::Editor>()->hub_tab = editor::HubTab::Explore;
    community::refresh_level_browser(world());
    ASSERT_EQ(sent->size(), 2u);
    // A page without cards counts as loaded too; otherwise an empty result would be asked for
    // again at the next refresh.
    community::apply_level_answer(world(), answer(browser().page_request, sent->back(), page_of({}, 1, 1)));
    community::refresh_level_browser(world());
    EXPECT_EQ(sent->size(), 2u) << "a loaded page is not asked again";
}

// A change of account is found by the frame, not announced: the test edits the resources and runs
// app.update(). The change asks again for what is on screen, the open level first and then the own
// levels; a frame without a change asks for nothing.
TEST_F(Browser, SigningInOrOutWhileTheHubIsShownAsksAgainAsTheAccountStands) {
    world().resource_mut<editor::Editor>()->hub_tab = editor::HubTab::MyMaps;
    community::open_level_by_code(world(), "ABC234");
    community::apply_level_answer(world(), answer(browser().view->request, sent->back(), detail_of(card("ABC234"))));
    sent->clear();

    // Signed in elsewhere: the next frame knows it and asks for the own
    // levels and the open level as this account.
    sign_in();
    app.update();
    EXPECT_TRUE(browser().signed_in);
    ASSERT_EQ(sent->size(), 2u);
    EXPECT_EQ(std::get<api::GetLevel>(sent->at(0)).code, "ABC234");
    EXPECT_TRUE(std::holds_alternative<api::GetMyLevels>(sent->at(1)));
    EXPECT_TRUE(browser().view->level) << "shown meanwhile";
    // The request and its id are copied now, to be answered a second time after signing out, when
    // sent has been cleared and refilled.
    const api::ApiRequest my_levels = sent->at(1);
    const std::uint64_t asked = browser().my_levels_request;
    kestrova::protocol::MyLevels mine;
    mine.mapas.push_back({"public", 0, card("MEU234")});
    community::apply_level_answer(world(), answer(asked, my_levels, api::ApiReply{api::reply::MyLevels{mine}}));
    ASSERT_EQ(browser().my_levels.size(), 1u);
    app.update();
    EXPECT_EQ(sent->size(), 2u) << "nothing asked again while the account stays";

    // Signed out (a session that expired): the own levels go at once, and
    // an answer asked for the account before changes nothing.
    world().resource_mut<client::settings::Settings>()->account_token.reset();
    sent->clear();
    app.update();
    EXPECT_FALSE(browser().signed_in);
    EXPECT_TRUE(browser().my_levels.empty());
    // Details were fetched as the account and can hold what is true for it alone, such as
    // ja_joguei, so they go with it.
    EXPECT_TRUE(browser().details.empty());
    ASSERT_EQ(sent->size(), 1u) << "only the open level, as nobody";
    EXPECT_TRUE(std::holds_alternative<api::GetLevel>(sent->at(0)));
    community::apply_level_answer(world(), answer(asked, my_levels, api::ApiReply{api::reply::MyLevels{mine}}));
    EXPECT_TRUE(browser().my_levels.empty());
}

// Codes with a text of their own read as that text in the language asked for. One without, such as
// borda_aberta, reads as the code with its underscores turned into spaces, and an empty code gives
// an empty text.
TEST(LevelTexts, ErrorsAndFindings) {
    using client::Lang;
    namespace protocol = kestrova::protocol;
    EXPECT_EQ(community::level_error_message(Lang::En, "limite_de_mapas"), "You reached the limit of 100 published maps.");
    EXPECT_EQ(community::level_error_message(Lang::Pt, "borda_aberta"), "borda aberta");
    EXPECT_EQ(community::level_error_message(Lang::Es, "base_inexistente"), "El mapa en el que se basa no existe.");
    EXPECT_EQ(community::level_error_message(Lang::Pt, ""), "");

    const auto problems = [](std::vector<protocol::LevelProblem> p) { return api::failure::Problems{409, std::move(p)}; };
    // The text is that of the first problem; copia adds nothing to it. Cells count from 0 but are
    // shown from 1, so {0, 4} reads (1, 5).
    EXPECT_EQ(community::level_error_text(Lang::Pt, problems({{"corpo_grande", protocol::LevelCell{0, 4}, false},
                                                              {"copia", std::nullopt, false}})),
              "O mapa é grande demais. (1, 5)");
    EXPECT_EQ(community::level_error_text(Lang::Pt, problems({})), "O servidor recusou o mapa.");
    EXPECT_EQ(community::level_error_text(Lang::Es, service_error(api::ApiErrorCode::NotFound, 404)),
              "Mapa no encontrado.");
    EXPECT_FALSE(community::level_error_text(Lang::Pt, api::failure::Network{}).empty());
    // Unpublishing and reporting are refused with the service's error: each
    // reads as the level's own text of its code.
    for (const auto code : {api::ApiErrorCode::NotYours, api::ApiErrorCode::UnderReview,
                            api::ApiErrorCode::ReasonInvalid, api::ApiErrorCode::AlreadyReported})
        for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es})
            EXPECT_EQ(community::level_error_text(lang, service_error(code, 409)),
                      community::level_error_message(lang, api::api_error_code_name(code)));
    // The loop compares two functions with each other and would pass if both gave the same wrong
    // text; this fixed text pins one of them.
    EXPECT_EQ(community::level_error_text(Lang::En, service_error(api::ApiErrorCode::NotYours, 403)),
              "This map isn't yours.");

    const std::vector<protocol::LevelProblem> list = {
        {"borda_aberta", protocol::LevelCell{3, 0}, false},
        {"novidade", std::nullopt, false},                  // no place: no finding
        {"novidade", protocol::LevelCell{2, 2}, true},      // a place: the server's own code
        {"teste_demorado", std::nullopt, true},
    };
    // problem_to_finding gives the next finding from an index on, together with the index to
    // continue from, and nothing at the end of the list. Of the four problems, the one at index 1
    // is skipped, being an unknown code with no place; the one at index 3 has no place either, but
    // its code is known, so it counts. That leaves three.
    std::vector<core::MapProblem> found;
    for (auto next = community::problem_to_finding(Lang::Pt, list, 0); next;
         next = community::problem_to_finding(Lang::Pt, list, next->next))
        found.push_back(next->finding);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, core::ProblemKind::BordaAberta);
    EXPECT_EQ(found[0].cell, (core::GridCell{3, 0}));
    EXPECT_EQ(found[1].kind, core::ProblemKind::Other);
    EXPECT_EQ(found[1].other_key, "novidade");
    EXPECT_EQ(found[1].message, "novidade");
    EXPECT_TRUE(found[1].warning);
    EXPECT_EQ(found[2].kind, core::ProblemKind::TesteDemorado);
}

// The caller gets a view into the table, so a stored code must stay at its address while others
// are added and must not be dropped to make room. The loop offers codes 1 to 2 * kMaxUnknownCodes
// - 1, more than fit; after that a stored code is still found and a new one reads as a question
// mark. The table outlives the test, so unknown codes first met later in the same process read
// that way too.
TEST(LevelTexts, TheTableOfUnknownCodesIsBounded) {
    const std::string_view first = community::unknown_problem_code("codigo_0");
    for (std::size_t i = 1; i < 2 * community::kMaxUnknownCodes; ++i)
        (void)community::unknown_problem_code("codigo_" + std::to_string(i));
    EXPECT_EQ(first, "codigo_0") << "an early code stays where it was";
    EXPECT_EQ(community::unknown_problem_code("codigo_0"), "codigo_0");
    EXPECT_EQ(community::unknown_problem_code("mais_um_codigo"), "?");
}

// Playing an arena level does not start a match by itself: it stores and registers the map, makes
// it the choice of a mode it can take and sends the player to the new match page.
TEST_F(Browser, AnArenaLevelOpensNewMatchWithTheMapChosenOnceInTheCache) {
    sign_in("zeca");  // the author's nickname in another case
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::BattleRoyale;
    const std::string body = body_of(core::classic_layout(core::MapKind::Arena, 15, 13));
    auto level = card("ARN234", body);
    level.autor = "ZECA";
    for (int twice = 0; twice < 2; ++twice) {
        kestrova::protocol::LevelDetail d;
        d.card = level;
        // Both rounds play the same body, so the second must find the entry of the first. The last
        // argument is true only in the second, and ask.voted below shows that it reaches the
        // existing entry.
        EXPECT_EQ(community::play_level(world(), d, false, twice == 1), std::nullopt);
    }
    const auto& entries = world().resource<client::maps_cache::MapCache>().entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].mine);
    EXPECT_TRUE(entries[0].ask.voted);
    // The cache key is the written form of the map's id; that one id must lead to the registered
    // map, to its name and to the choice in the setup.
    const auto id = core::parse_map_id(entries[0].key);
    ASSERT_TRUE(id);
    ASSERT_TRUE(core::find_map(*id));
    EXPECT_EQ(world().resource<client::custom_meta::CustomMeta>().names.at(*id), "Nível ARN234");

    const auto& setup = world().resource<client::session::LocalSetup>();
    EXPECT_EQ(setup.mode, core::Mode::Classic) << "a mode the arena does not take gives way to its first";
    EXPECT_EQ(setup.maps.at(core::Mode::Classic), core::MapChoice(core::map_choice::Custom{*id}));
    const auto& menu = world().resource<client::menu::MenuState>();
    EXPECT_EQ(menu.page, client::menu::MenuPage::NewMatch);
    EXPECT_EQ(menu.selected, 1u) << "the map row, not Start";
    EXPECT_EQ(world().resource<engine::NextState<AppState>>().pending, AppState::Menu);

    world().insert_resource(client::input::InputKind::Touch);
    kestrova::protocol::LevelDetail d;
    d.card = level;
    community::play_level(world(), d, false, false);
    EXPECT_EQ(world().resource<client::menu::MenuState>().selected, 1u) << "touch: the map row too";
}

// play_level returns the text to show when it refuses and nothing when play goes ahead. A missing
// body has its own text, which invites another try; a body that cannot be played here does not.
TEST_F(Browser, UnplayableLevelsSayWhy) {
    kestrova::protocol::LevelDetail d;
    d.card = card("BRX234");
    EXPECT_EQ(community::play_level(world(), d, false, false), "This map did not arrive in full. Try again.");
    d.card.corpo = body_of(core::classic_layout(core::MapKind::Br, 40, 40));
    EXPECT_EQ(community::play_level(world(), d, false, false), "This map can't be played here.");
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    EXPECT_EQ(community::register_level_map(client::Lang::Pt, "não é um mapa").error(),
              "Este mapa não pode ser jogado aqui.");
    // A refused level must leave no entry, or the cache would hold a map that does not play.
    EXPECT_TRUE(world().resource<client::maps_cache::MapCache>().entries.empty());
}

// A card can come without its body, so PlayCard opens the detail and marks the view to play when
// it loads. The first detail uses the mark up; the menu page then shows whether play began.
TEST_F(Browser, ACardWithoutBodyIsPlayedWhenItsDetailArrivesOnce) {
    world().resource_mut<community::LevelBrowser>()->cards = {card("ARN234")};
    run(Code::PlayCard, 0);
    ASSERT_TRUE(browser().view);
    EXPECT_TRUE(browser().view->play_when_loaded);
    const std::string body = body_of(core::classic_layout(core::MapKind::Arena, 15, 13));
    community::apply_level_answer(world(), answer(browser().view->request, sent->back(), detail_of(card("ARN234", body))));
    EXPECT_FALSE(browser().view->play_when_loaded);
    EXPECT_EQ(world().resource<client::maps_cache::MapCache>().entries.size(), 1u);
    EXPECT_EQ(world().resource<client::menu::MenuState>().page, client::menu::MenuPage::NewMatch);

    // A later detail of the same view (after an update) starts nothing.
    world().resource_mut<client::menu::MenuState>()->page = client::menu::MenuPage::Home;
    // The same new id on the view and in the answer makes this a current answer, not a stale one,
    // so the used-up mark is what keeps play from starting.
    world().resource_mut<community::LevelBrowser>()->view->request = 99;
    community::apply_level_answer(world(), answer(99, sent->back(), detail_of(card("ARN234", body))));
    EXPECT_EQ(world().resource<client::menu::MenuState>().page, client::menu::MenuPage::Home);
}

// For a challenge play_level only opens the sheet; the run exists after StartChallenge. Without an
// open sheet that action does nothing.
TEST_F(Browser, AChallengeWaitsOnItsSheetAndStartsFromIt) {
    run(Code::StartChallenge);
    EXPECT_EQ(world().get_resource<client::testrun::TestRun>(), nullptr) << "no sheet: nothing";

    kestrova::protocol::LevelDetail d;
    d.card = card("DSF234", body_of(challenge_map()));
    d.card.tipo = "desafio";
    ASSERT_EQ(community::play_level(world(), d, false, false), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<editor::dialog::ChallengeSetup>(world().resource<editor::Editor>().dialog));
    // The sheet opens at 1 person and difficulty 1. The step -5 travels as the byte 251 and is
    // read back as signed. The choices go round at their ends: if they stopped there, 1 - 5 would
    // give 1 person and 1 + 9 the highest difficulty, not the 4 and 0 expected below.
    run(Code::AdjustChallenge, 0, static_cast<std::uint8_t>(-5), 9);
    // A reference into the dialog, good only while the sheet is open: StartChallenge puts another
    // dialog in its place, so the sheet is read before that.
    const auto& sheet = std::get<editor::dialog::ChallengeSetup>(world().resource<editor::Editor>().dialog);
    EXPECT_EQ(sheet.choices[0], 4) << "people";
    EXPECT_EQ(sheet.choices[1], 0) << "difficulty";
    run(Code::SetChallengePeople, 0, 2);
    run(Code::StartChallenge);
    const auto* test = world().get_resource<client::testrun::TestRun>();
    ASSERT_NE(test, nullptr);
    const auto& rules = std::get<client::testrun::plan::CampaignRules>(test->plan);
    EXPECT_EQ(rules.people, 2);
    EXPECT_EQ(rules.difficulty, 0);
    EXPECT_FALSE(rules.record);
    EXPECT_EQ(test->origin, client::testrun::TestOrigin::Maps);
    EXPECT_TRUE(std::holds_alternative<editor::dialog::None>(world().resource<editor::Editor>().dialog));
}

// There is no sheet in between: the run exists as soon as play_level returns. 16 players with 15
// bots leave one place for the person playing.
TEST_F(Browser, ABattleRoyaleLevelStartsAgainstBotsAtOnce) {
    kestrova::protocol::LevelDetail d;
    d.card = card("BRR234", body_of(core::br_world_layout(45, 3)));
    d.card.tipo = "br";
    ASSERT_EQ(community::play_level(world(), d, false, false), std::nullopt);
    const auto* test = world().get_resource<client::testrun::TestRun>();
    ASSERT_NE(test, nullptr);
    const auto& setup = std::get<client::testrun::plan::Local>(test->plan).setup;
    EXPECT_EQ(setup.mode, core::Mode::BattleRoyale);
    EXPECT_EQ(setup.players, 16);
    EXPECT_EQ(setup.bots, 15);
}

// The three choices are the mode, the bots and the people. Modes go round, so one step back from 0
// gives modes - 1, while the others stop at their limits: 1 + 5 bots end at 3, and 0 people become
// 1.
TEST_F(Browser, TheTestSheetTurnsThroughTheModesAndKeepsItsBounds) {
    const core::CustomMap map = core::classic_layout(core::MapKind::Arena, 15, 13);
    const std::size_t modes = client::testrun::custom_map_test_request(map)->modes.size();
    // With three modes or more the last index is at least 2, so it cannot be mistaken for a choice
    // that stayed at 0 or moved to 1.
    ASSERT_GE(modes, 3u);
    editor::new_draft(world(), "Teste", "", map);
    world().resource_mut<editor::Editor>()->dialog = editor::dialog::Test{{0, 1, 1}};
    run(Code::AdjustTest, 0, static_cast<std::uint8_t>(-1), 5);
    const auto& test = std::get<editor::dialog::Test>(world().resource<editor::Editor>().dialog);
    EXPECT_EQ(test.choices[0], modes - 1) << "back from the first mode to the last";
    EXPECT_EQ(test.choices[1], 3) << "bots at most 3";
    run(Code::SetTestPeople, 0, 0);
    EXPECT_EQ(test.choices[2], 1);
}

// A detail is fetched ahead once the selection has stood still for a while: nothing is sent 340 ms
// after the last move, and one request is out by 360 ms. The loop selects cards 0, 1, 2, 0, 1 at
// 6000 to 6800 ms and looks 190 ms after each move, so the card that comes to rest is BBB234.
TEST_F(Browser, TheSelectedCardsDetailIsFetchedOnceTheSelectionRests) {
    const auto at = [&](std::int64_t ms) {
        world().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(ms);
        community::prefetch_selected_level(world());
    };
    const auto details_sent = [&] {
        return std::count_if(sent->begin(), sent->end(),
                             [](const api::ApiRequest& r) { return std::holds_alternative<api::GetLevel>(r); });
    };
    world().resource_mut<editor::Editor>()->hub_tab = editor::HubTab::Explore;
    at(5000);
    EXPECT_EQ(details_sent(), 0) << "no cards";
    world().resource_mut<community::LevelBrowser>()->cards = {card("AAA234"), card("BBB234"), card("CCC234")};
    for (std::int64_t t = 0; t < 5; ++t) {
        // The clock moves before the selection, because the rest is counted from the time of the
        // selection.
        world().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(6000 + 200 * t);
        community::select_card(world(), static_cast<std::size_t>(t % 3));
        at(6000 + 200 * t + 190);
    }
    EXPECT_EQ(details_sent(), 0) << "moving every 0.2 s";
    at(6800 + 340);
    EXPECT_EQ(details_sent(), 0);
    at(6800 + 360);
    ASSERT_EQ(details_sent(), 1);
    EXPECT_EQ(std::get<api::GetLevel>(sent->back()).code, "BBB234");
    community::select_card(world(), 2);
    at(9000);
    EXPECT_EQ(details_sent(), 1) << "one at a time";
    community::apply_level_answer(world(), answer(browser().prefetch->request, sent->back(), detail_of(card("BBB234"))));
    EXPECT_FALSE(browser().prefetch);
    EXPECT_TRUE(browser().details.contains("BBB234"));
    at(9100);
    EXPECT_EQ(std::get<api::GetLevel>(sent->back()).code, "CCC234") << "the next resting card";
    community::apply_level_answer(world(), answer(browser().prefetch->request, sent->back(),
                                                  failed(service_error(api::ApiErrorCode::Internal, 500))));
    EXPECT_FALSE(browser().view) << "a failed prefetch shows nothing";

    // A cached card, another tab, an open detail, offline: nothing.
    const auto count = details_sent();
    community::select_card(world(), 1);
    at(20000);
    // BBB234 is selected and was held back by its kept detail. With the details gone, the tab and
    // then the offline mark are what must hold the request back.
    world().resource_mut<community::LevelBrowser>()->details.clear();
    world().resource_mut<editor::Editor>()->hub_tab = editor::HubTab::MyMaps;
    at(21000);
    world().resource_mut<editor::Editor>()->hub_tab = editor::HubTab::Explore;
    world().resource_mut<community::LevelBrowser>()->offline = true;
    at(22000);
    EXPECT_EQ(details_sent(), count);
}

// The filters are replaced for the visit only: order and period stay as saved, tags go, and kind
// and mode follow the mode asked for. Asking for two modes in a row must not make the first one's
// filters the ones to return to.
TEST_F(Browser, TheCommunityItemOpensExploreFilteredForTheModeUntilTheMenu) {
    client::settings::MapsView saved = client::settings::maps_view_default();
    saved.order = "mais_jogados";
    saved.period = "mes";
    saved.tags = {"caotico"};
    world().resource_mut<client::settings::Settings>()->maps_view = saved;
    // The browser read its filters when the fixture started, so changing the settings alone would
    // not reach it.
    world().resource_mut<community::LevelBrowser>()->filters = saved;
    world().resource_mut<client::online_menu::OnlineUi>()->picking_room_map = true;

    community::open_community_maps(world(), core::Mode::Paint);
    EXPECT_EQ(world().resource<editor::Editor>().hub_tab, editor::HubTab::Explore);
    EXPECT_FALSE(world().resource<client::online_menu::OnlineUi>().picking_room_map);
    const auto& f = browser().filters;
    EXPECT_EQ(f.order, "mais_jogados");
    EXPECT_EQ(f.period, "mes");
    EXPECT_EQ(f.kind, "arena");
    EXPECT_EQ(f.mode, "paint");
    EXPECT_TRUE(f.tags.empty());
    EXPECT_TRUE(browser().temporary_filters);
    ASSERT_FALSE(sent->empty());
    EXPECT_EQ(query_sent(sent->size() - 1), "?modo=paint&ordem=mais_jogados&pagina=1&periodo=mes&tipo=arena");

    community::open_community_maps(world(), core::Mode::BattleRoyale);
    EXPECT_EQ(browser().filters.kind, "br");
    EXPECT_FALSE(browser().filters.mode);

    // Back in the menu the saved filters return, to be fetched again.
    app.update();
    engine::set_next_state(world(), AppState::Menu);
    app.update();
    EXPECT_EQ(browser().filters, saved);
    EXPECT_FALSE(browser().temporary_filters);
    // Idle makes the next visit ask again; cards fetched for the temporary filters need not fit
    // the saved ones.
    EXPECT_TRUE(std::holds_alternative<community::load::Idle>(browser().page_state));
}

// SetUp calls before_start after it clears the switches and before the first frame, so these
// values are in place when they are read.
class StartedWithMap : public Browser {
protected:
    void before_start() override {
        env_.set("KESTROVA_MAP", " DSF234\t");
        env_.set("KESTROVA_MAP_PLAY", "");
    }
};

// The switches act in the player's place: the first frame opens the level, and a later one, once
// the detail is there, presses Play and starts the challenge with the sheet's opening choices, 1
// person and difficulty 1.
TEST_F(StartedWithMap, TheChallengeNamedAtStartIsPlayedOnceFromItsSheet) {
    ASSERT_TRUE(browser().view) << "white space trimmed";
    EXPECT_EQ(browser().view->code, "DSF234");
    EXPECT_EQ(world().resource<engine::NextState<AppState>>().pending, AppState::Editor) << "on the hub";
    app.update();
    EXPECT_EQ(world().get_resource<client::testrun::TestRun>(), nullptr) << "Play waits for the detail";

    auto level = card("DSF234", body_of(challenge_map()));
    level.tipo = "desafio";
    // The request is written out because SetUp emptied sent; the view still holds the id to answer
    // under.
    community::apply_level_answer(world(), answer(browser().view->request, api::GetLevel{"DSF234"}, detail_of(level)));
    app.update();
    const auto* test = world().get_resource<client::testrun::TestRun>();
    ASSERT_NE(test, nullptr) << "Play pressed and the challenge started from its sheet in one frame";
    EXPECT_EQ(std::get<client::testrun::plan::CampaignRules>(test->plan).people, 1);
    EXPECT_EQ(std::get<client::testrun::plan::CampaignRules>(test->plan).difficulty, 1);

    // Puts back what a second start would need: no run, an open sheet and a map for the challenge.
    // Two frames then pass, so a start that came one frame late would show as well.
    world().remove_resource<client::testrun::TestRun>();
    world().resource_mut<editor::Editor>()->dialog = editor::dialog::ChallengeSetup{};
    world().resource_mut<community::LevelBrowser>()->challenge_map = core::MapId{};
    app.update();
    app.update();
    EXPECT_EQ(world().get_resource<client::testrun::TestRun>(), nullptr) << "once only, whatever the switch says";
}

class StartedWithLowerCaseMap : public Browser {
protected:
    void before_start() override { env_.set("KESTROVA_MAP", "dsf234"); }
};

// Unlike a code given to open_level_by_code, the switch is not raised to capitals, so dsf234 opens
// nothing. The check uses last_id because SetUp empties sent, where a request of the first frame
// would no longer show.
TEST_F(StartedWithLowerCaseMap, OpensNothing) {
    EXPECT_FALSE(browser().view);
    EXPECT_EQ(last_id(), 0u) << "nothing asked of the service";
}

}  // namespace
