// The level browser's filter rows, the open level's small actions, the
// rating question's opening, the report and the two-press unpublish.

#include <gtest/gtest.h>

#include "client/audio/audio.hpp"
#include "client/community/browser_fixture.hpp"
#include "engine/window/clipboard.hpp"

namespace {

using namespace community_test;
namespace protocol = kestrova::protocol;

// Drives the level browser through `run`, which takes an action code with an index and sometimes a
// value, and then checks three things: the browser's own state, the filters kept in the settings,
// and the requests gathered in `sent`. No server answers; a test that needs a loaded level opens
// it and applies the answer itself. Reporting, rating and unpublishing are tried after `sign_in`,
// and one test leaves it out to see the refusal.
class Actions : public Browser {
protected:
    void SetUp() override {
        Browser::SetUp();
        world().init_resource<engine::Messages<client::audio::PlaySfx>>();
    }
    const client::settings::MapsView& filters() { return browser().filters; }
    // The copy in the settings, which parts from `filters()` when a change is made under
    // `temporary_filters`.
    const client::settings::MapsView& saved() { return world().resource<client::settings::Settings>().maps_view; }
    // Collects the ids of the sounds now in the queue. Tests clear the queue before the step they
    // listen to, or earlier sounds would be counted too.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    // A loaded detail of `code`.
    void open_loaded(protocol::LevelDetail d) {
        // Opening comes first because it creates the view and sends the request; the answer below
        // is then matched to both. The code is read here, before `d` is moved away.
        community::open_level_by_code(world(), d.card.codigo);
        community::apply_level_answer(world(), answer(browser().view->request, sent->back(),
                                                      api::ApiReply{api::reply::LevelDetail{std::move(d)}}));
    }
    // Needs an open level, since it reads through `view` without checking it.
    std::optional<std::string> notice() { return browser().view->notice; }
};

// A public level with no vote, no base and no mark of being played or owned; each test sets just
// what it needs.
protocol::LevelDetail level(std::string code) {
    protocol::LevelDetail d;
    d.card = community_test::card(std::move(code));
    d.estado = "public";
    return d;
}

TEST_F(Actions, PressingSelectsWithASoundThenOpensAndHoverOnlySelects) {
    community::apply_level_answer(
        world(), answer(browser().page_request, api::ListLevels{}, page_of({community_test::card("AAA222"), community_test::card("BBB333")}, 1, 1)));
    world().resource_mut<engine::Messages<client::audio::PlaySfx>>()->clear();
    run(Code::PressCard, 1);
    EXPECT_EQ(browser().selected, 1u);
    EXPECT_FALSE(browser().view);
    EXPECT_EQ(sounds(), std::vector<std::uint8_t>{17});
    // The same press again: card 1 is already selected, so this time it opens.
    run(Code::PressCard, 1);
    ASSERT_TRUE(browser().view);
    EXPECT_EQ(browser().view->code, "BBB333");

    community::close_level_detail(world());
    world().resource_mut<engine::Messages<client::audio::PlaySfx>>()->clear();
    // Hovering twice over one card, unlike pressing it twice, neither opens it nor makes a sound.
    run(Code::HoverCard, 0);
    run(Code::HoverCard, 0);
    EXPECT_EQ(browser().selected, 0u);
    EXPECT_FALSE(browser().view);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Actions, SlotsAndStarsFlipOnTheSameValue) {
    run(Code::SetSlots, 0, 3);
    EXPECT_EQ(filters().slots, 3);
    run(Code::SetSlots, 0, 3);
    EXPECT_EQ(filters().slots, std::nullopt);
    // The value was cleared just above, so this sets 3 afresh; a different value, 4, then replaces
    // it instead of clearing it.
    run(Code::SetSlots, 0, 3);
    run(Code::SetSlots, 0, 4);
    EXPECT_EQ(filters().slots, 4);
    run(Code::SetStars, 0, 4);
    run(Code::SetStars, 0, 4);
    EXPECT_EQ(filters().stars, std::nullopt);
    // Every change is saved and asks for the first page again.
    EXPECT_EQ(saved(), filters());
    ASSERT_FALSE(sent->empty());
    // Back to page 1, because a page number from the old filters means nothing in the new list.
    EXPECT_EQ(std::get<api::ListLevels>(sent->back()).query.pagina, 1u);
}

TEST_F(Actions, AKindDropsWhatDoesNotFitIt) {
    // Sets every filter that a kind may drop, but leaves the kind itself as the step before left
    // it.
    auto full = [&] {
        auto f = world().resource_mut<community::LevelBrowser>();
        f->filters.tags = {"equilibrado", "quebra_cabeca", "labirinto", "desequilibrado", "sobrevivencia"};
        f->filters.mode = "paint";
        f->filters.tricks = {"paiol"};
        f->filters.symmetric = true;
        f->filters.slots = 4;
    };
    full();
    run(Code::SetKind, 1);
    EXPECT_EQ(filters().kind, "desafio");
    // Both balance tags go and the other three keep their order; mode, tricks, symmetry and slots
    // are dropped as well.
    EXPECT_EQ(filters().tags, (std::vector<std::string>{"quebra_cabeca", "labirinto", "sobrevivencia"}));
    EXPECT_EQ(filters().mode, std::nullopt);
    EXPECT_TRUE(filters().tricks.empty());
    EXPECT_FALSE(filters().symmetric);
    EXPECT_EQ(filters().slots, std::nullopt);

    full();
    run(Code::SetKind, 0);
    // This kind drops the puzzle and survival tags instead, and keeps mode, tricks and symmetry.
    // The maze tag fits both kinds.
    EXPECT_EQ(filters().tags, (std::vector<std::string>{"equilibrado", "labirinto", "desequilibrado"}));
    EXPECT_EQ(filters().mode, "paint");
    EXPECT_EQ(filters().tricks, std::vector<std::string>{"paiol"});
    EXPECT_TRUE(filters().symmetric);

    full();
    // An index past the kinds means no kind, not the last one. All five tags stay, but the slots
    // are still dropped.
    run(Code::SetKind, 9);
    EXPECT_EQ(filters().kind, std::nullopt);
    EXPECT_EQ(filters().tags.size(), 5u);
    EXPECT_EQ(filters().slots, std::nullopt);
}

TEST_F(Actions, KeyListsToggleAndIndexesPastTheEndTakeTheLast) {
    run(Code::ToggleTag, 99);
    run(Code::ToggleTrick, 99);
    run(Code::SetMode, 3);
    EXPECT_EQ(filters().tags, std::vector<std::string>{"bom_em_grupo"});
    EXPECT_EQ(filters().tricks, std::vector<std::string>{"alagada"});
    EXPECT_EQ(filters().mode, "paint");
    // Index 13 is the tag that 99 fell back to, so this toggles it off again.
    run(Code::ToggleTag, 13);
    // The mode does not fall back to its last entry: an index past the end clears it.
    run(Code::SetMode, 6);
    EXPECT_TRUE(filters().tags.empty());
    EXPECT_EQ(filters().mode, std::nullopt);
    run(Code::SetOrder, 40);
    run(Code::SetPeriod, 1);
    EXPECT_EQ(filters().order, "dos_amigos");
    EXPECT_EQ(filters().period, "mes");
    // The value is what toggles here: 2 goes in, 4 goes in, 2 comes out, and 4 is left.
    run(Code::ToggleDifficulty, 0, 2);
    run(Code::ToggleDifficulty, 0, 4);
    run(Code::ToggleDifficulty, 0, 2);
    EXPECT_EQ(filters().difficulty, std::vector<std::int32_t>{4});

    // Clearing resets the filters but keeps order and period, so the expected view is the default
    // with those two put back.
    run(Code::ClearFilters);
    client::settings::MapsView expected = client::settings::maps_view_default();
    expected.order = "dos_amigos";
    expected.period = "mes";
    EXPECT_EQ(filters(), expected);
}

TEST_F(Actions, FiltersSetForAVisitAreNotSaved) {
    world().resource_mut<community::LevelBrowser>()->temporary_filters = true;
    const client::settings::MapsView before = saved();
    sent->clear();
    run(Code::ToggleUnplayed);
    run(Code::ToggleSymmetric);
    EXPECT_TRUE(filters().unplayed);
    EXPECT_EQ(saved(), before);
    // Each toggle still asks for the list again; only the saving is left out.
    EXPECT_EQ(sent->size(), 2u);
}

TEST_F(Actions, TheShareLinkIsCopiedOrShownBare) {
    // The secure socket scheme becomes https and the plain one http; host and port stay, and the
    // socket's path gives way to the level's.
    EXPECT_EQ(community::level_link("wss://play.example:9443/ws", "ABC234"), "https://play.example:9443/m/ABC234");
    EXPECT_EQ(community::level_link("ws://localhost:7878/ws", "ABC234"), "http://localhost:7878/m/ABC234");
    world().resource_mut<client::settings::Settings>()->server_url = "wss://play.example:9443/ws";
    community::open_level_by_code(world(), "ABC234");

    // Without a clipboard the notice is the bare link, so the player can still read it; with one,
    // the notice says it was copied.
    world().remove_resource<engine::Clipboard>();
    run(Code::CopyLink);
    EXPECT_EQ(notice(), "https://play.example:9443/m/ABC234");

    world().insert_resource(engine::Clipboard{});
    run(Code::CopyLink);
    EXPECT_EQ(notice(), "Link copied: https://play.example:9443/m/ABC234");
    EXPECT_EQ(engine::clipboard_text(world().resource<engine::Clipboard>()), "https://play.example:9443/m/ABC234");
}

TEST_F(Actions, TheBaseLevelOpensInPlaceOfTheDetail) {
    protocol::LevelDetail d = level("ABC234");
    d.baseado_em = protocol::LevelRef{"BAS222", "Origem"};
    open_loaded(d);
    run(Code::OpenBase);
    EXPECT_EQ(browser().view->code, "BAS222");
    EXPECT_EQ(std::get<api::GetLevel>(sent->back()).code, "BAS222");
    // A level made from nothing: nothing happens.
    open_loaded(level("ABC234"));
    // Counted after the level is opened, because opening sends a request of its own.
    const std::size_t before = sent->size();
    run(Code::OpenBase);
    EXPECT_EQ(browser().view->code, "ABC234");
    EXPECT_EQ(sent->size(), before);
}

TEST_F(Actions, SignedOutTheReportAndTheVoteAskToSignIn) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    open_loaded(level("ABC234"));
    run(Code::OpenReport);
    EXPECT_EQ(browser().view->detail_mode, 0);
    EXPECT_EQ(notice(), "Entre na conta para fazer isso.");
    // The refusal is written in two places, the open level's view and the editor's notice.
    EXPECT_EQ(world().resource<editor::Editor>().notice, "Entre na conta para fazer isso.");
    run(Code::RateLevel);
    EXPECT_FALSE(browser().rating);
}

TEST_F(Actions, WhoMayRateAndWhatAnEarlierVoteLeavesChosen) {
    sign_in();
    protocol::LevelDetail own = level("ABC234");
    own.sou_autor = true;
    // Marked as played too, so the refusal can only come from being the author.
    own.ja_joguei = true;
    open_loaded(own);
    run(Code::RateLevel);
    EXPECT_FALSE(browser().rating);
    EXPECT_EQ(notice(), "You can't vote on your own map.");

    open_loaded(level("ABC234"));
    run(Code::RateLevel);
    EXPECT_FALSE(browser().rating);
    EXPECT_EQ(notice(), "Only people who played the map can vote.");

    protocol::LevelDetail played = level("ABC234");
    played.ja_joguei = true;
    // 7 and 9 are above the ranges and come back as 5 stars and difficulty 4. The first tag sets
    // bit 5, and the unknown one sets no bit.
    played.seu_voto = protocol::LevelVote{7, 9, {"rapido", "nao_existe"}};
    open_loaded(played);
    run(Code::RateLevel);
    ASSERT_TRUE(browser().rating);
    EXPECT_EQ(browser().rating->code, "ABC234");
    EXPECT_EQ(browser().rating->tags, 1u << 5);
    EXPECT_EQ(browser().rating->stars, 5);
    EXPECT_EQ(browser().rating->difficulty, 4);
    EXPECT_FALSE(browser().rating->is_auto);
    EXPECT_EQ(world().resource<client::rate::Rate>().question, browser().rating) << "the browser draws Rate's";

    // Below the range the choice becomes 0, and so does a missing value; no earlier vote at all
    // gives the same untouched choices.
    EXPECT_EQ(community::earlier_vote_choices(protocol::LevelVote{-2, std::nullopt, {}}), (community::VoteChoices{0, 0, 0}));
    EXPECT_EQ(community::earlier_vote_choices(std::nullopt), community::VoteChoices{});
    // Back closes the question as it disarms.
    run(Code::Back);
    EXPECT_FALSE(browser().rating);
}

TEST_F(Actions, AReportSendsItsReasonOnlyForAKnownOne) {
    sign_in();
    open_loaded(level("ABC234"));
    run(Code::OpenReport);
    EXPECT_EQ(browser().view->detail_mode, 1);
    const std::size_t before = sent->size();
    // A reason past the known ones is not taken as the last one: nothing is sent and the report
    // stays open for another choice.
    run(Code::Report, 4);
    EXPECT_EQ(sent->size(), before);
    EXPECT_EQ(browser().view->detail_mode, 1);
    run(Code::Report, 2);
    ASSERT_EQ(sent->size(), before + 1);
    EXPECT_EQ(std::get<api::ReportLevel>(sent->back()), (api::ReportLevel{"ABC234", "copia"}));
    // The request's id is kept to recognize its answer, while the report closes at once without
    // waiting for it.
    EXPECT_EQ(browser().report_request, last_id());
    EXPECT_EQ(browser().view->detail_mode, 0);
}

TEST_F(Actions, UnpublishTakesTwoPressesAndBackDisarms) {
    sign_in();
    open_loaded(level("ABC234"));
    const std::size_t before = sent->size();
    run(Code::Unpublish);
    EXPECT_EQ(browser().view->detail_mode, 2);
    run(Code::Back);
    EXPECT_EQ(browser().view->detail_mode, 0);
    // Back has disarmed the first press, so this one arms again and does not send; only the press
    // after it does.
    run(Code::Unpublish);
    EXPECT_EQ(sent->size(), before);
    run(Code::Unpublish);
    ASSERT_EQ(sent->size(), before + 1);
    EXPECT_EQ(std::get<api::UnpublishLevel>(sent->back()).code, "ABC234");
    EXPECT_EQ(browser().unpublish_request, last_id());
    EXPECT_EQ(browser().view->detail_mode, 0);
}

TEST_F(Actions, AnOpenLevelIsHandedToTheRoom) {
    // With no level open there is nothing to hand over, so the room's maps stay unset.
    run(Code::PickForRoom);
    EXPECT_FALSE(world().resource<client::online_menu::OnlineUi>().room_maps);
    open_loaded(level("ABC234"));
    world().resource_mut<client::online_menu::OnlineUi>()->picking_room_map = true;
    run(Code::PickForRoom);
    const auto& ui = world().resource<client::online_menu::OnlineUi>();
    EXPECT_EQ(ui.room_maps, "ABC234");
    // The choice is made, so the browser is no longer picking for a room.
    EXPECT_FALSE(ui.picking_room_map);
    EXPECT_TRUE(ui.create_room_pending) << "no room yet: one is made";
}

TEST_F(Actions, SigningInLeavesForTheSignInPageWithTheDraftsSaved) {
    run(Code::SignIn);
    EXPECT_EQ(world().resource<client::menu::MenuState>().page, client::menu::MenuPage::SignIn);
    // The change of state is only queued here: the test reads it as pending, with no frame run to
    // carry it out.
    EXPECT_EQ(world().resource<engine::NextState<AppState>>().pending, AppState::Menu);
}

}  // namespace
