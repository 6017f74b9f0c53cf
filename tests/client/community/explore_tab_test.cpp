// The Explore tab built under a bare root from a level browser the test
// fills: chips, the list's states, the footer and the selected level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/community/community.hpp"
#include "client/community/explore_tab.hpp"
#include "client/community/filter_sheet.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/widget_test_support.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace community = kestrova::client::community;
using namespace kestrova::client::editor;
using client::Lang;

// Fills only the fields these tests read back; the rest keep their defaults, so a card has no body
// and is not featured until a test says so.
kestrova::protocol::LevelCard card(std::string code, std::string name, std::string tipo = "arena") {
    kestrova::protocol::LevelCard c;
    c.codigo = std::move(code);
    c.nome = std::move(name);
    c.autor = "Zeca";
    c.tipo = std::move(tipo);
    return c;
}

// Builds the very action a control should carry. Since carries() compares whole actions, the
// number matters as much as the code: act(SetOrder, 0, 5) matches the sixth order chip and no
// other.
EditorAction act(community::Code code, std::int32_t a = 0, std::uint64_t n = 0) {
    return action::Community{CommunityCommand{static_cast<std::uint8_t>(code), a, 0, n}};
}

// Tests change the browser, the frame or the language, call shown() to build the tab afresh, and
// then look at its texts and at the actions its controls carry. Nothing updates by itself: a
// change is seen only after the next shown().
class ExploreTab : public widget_test::WidgetWorld {
protected:
    void SetUp() override {
        // A wide window is the starting point; tests of the narrow layout change the frame
        // themselves.
        frame.width = 800;
        frame.height = 450;
        editor.hub_tab = HubTab::Explore;
        world.insert_resource(community::LevelBrowser{});
    }
    community::LevelBrowser& browser() { return *world.resource_mut<community::LevelBrowser>(); }
    // Builds the tab from the present state and returns its texts. The context points at members
    // of the fixture, so they are still there after the call.
    std::vector<std::string> shown() {
        panels::PanelContext c;
        c.text_entry = &entry;
        c.assets = &assets;
        c.icons = &icon_set;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = lang;
        c.thumbs = &thumbs;
        c.world = &world;
        // The earlier tree goes first, because carries() searches the whole world and would
        // otherwise find controls of the previous build. The despawn is only queued, hence the
        // explicit apply. On the first call root is still the null entity and there is nothing to
        // remove.
        if (root != engine::Entity{}) {
            world.commands().despawn(root);
            world.apply_commands();
        }
        root = build([&](engine::ChildSpawner& p) { community::build_explore_tab(p, c, 0); });
        return texts(root);
    }
    // Compares whole strings, so a text that merely contains the wanted words does not count.
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // Tells whether some control of the last build carries this action. A chip or button that is
    // drawn but inert is recognised by its action being absent here while its label is still among
    // the texts.
    bool carries(const EditorAction& a) {
        bool found = false;
        world.query<const hub_nav::Nav>().each([&](engine::Entity, const hub_nav::Nav& n) { found |= n.action == a; });
        return found;
    }
    // Puts the browser in the state after an answer, with cards CODE0, CODE1 and so on, named Mapa
    // 0, Mapa 1. The total is given apart from the card count because the footer shows both. The
    // selection, the filters and the open level are left as they were.
    void loaded(std::size_t cards, std::uint32_t page, std::uint32_t pages, std::uint64_t total) {
        auto& b = browser();
        b.cards.clear();
        for (std::size_t i = 0; i < cards; ++i) b.cards.push_back(card("CODE" + std::to_string(i), "Mapa " + std::to_string(i)));
        b.page = page;
        b.pages = pages;
        b.total = total;
        b.page_state = community::load::Loaded{};
    }
    std::optional<client::text_input::TextEdit> entry;
    icons::Icons icon_set;
    view::Frame frame;
    Editor editor;
    Lang lang = Lang::Pt;
    hub_art::Thumbs thumbs;
    engine::Entity root;
};

TEST_F(ExploreTab, SignedOutTheFriendsChipDoesNothingAndTheOthersWork) {
    const auto list = shown();
    EXPECT_TRUE(has(list, "Dos amigos"));
    // The first five orders work without an account; number 5, the friends' levels, is shown but
    // carries no action until someone is signed in.
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_TRUE(carries(act(community::Code::SetOrder, 0, i))) << i;
    EXPECT_FALSE(carries(act(community::Code::SetOrder, 0, 5)));
    browser().signed_in = true;
    shown();
    EXPECT_TRUE(carries(act(community::Code::SetOrder, 0, 5)));
}

TEST_F(ExploreTab, PeriodChipsOnlyForTheMostPlayed) {
    browser().filters.order = "mais_jogados";
    browser().filters.period = "semana";
    auto list = shown();
    for (const char* p : {"Semana", "Mês", "Sempre"}) EXPECT_TRUE(has(list, p)) << p;
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_TRUE(carries(act(community::Code::SetPeriod, 0, i)));
    // The period stays "semana" throughout, so the chips vanish because of the order alone and not
    // because the period was emptied.
    for (const char* order : {"em_alta", "mais_bem_avaliados", "novos", "destaques", "dos_amigos"}) {
        browser().filters.order = order;
        list = shown();
        EXPECT_FALSE(has(list, "Semana")) << order;
        EXPECT_FALSE(carries(act(community::Code::SetPeriod, 0, 0))) << order;
    }
}

TEST(ExploreChips, TheBlockHeightComesFromTheLabelsEstimate) {
    // Portuguese, size 6: the six labels count 291.3 px; with the divider and
    // the period chips 394.8.
    struct Case {
        const char* order;
        float width;
        std::uint32_t rows;
        float height;
    };
    // The row count is the labels' width divided by the block's, rounded up: 291.3 over 290 gives
    // 2, and 394.8 over 197 gives 3. Each row is 13 high with 3 between rows, so two rows make 29
    // and three make 45. The widths sit just above and just below the limits, where a small change
    // in the estimate would show.
    for (const Case& k : {Case{"em_alta", 292, 1, 13}, Case{"em_alta", 290, 2, 29}, Case{"mais_jogados", 395, 1, 13},
                          Case{"mais_jogados", 394, 2, 29}, Case{"mais_jogados", 197, 3, 45},
                          Case{"novos", 150, 2, 29}}) {
        const community::ChipBlock b = community::explore_chip_block(Lang::Pt, k.order, 6, k.width, 13);
        EXPECT_EQ(b.rows, k.rows) << k.order << " " << k.width;
        EXPECT_FLOAT_EQ(b.height, k.height) << k.order << " " << k.width;
    }
}

TEST(ExploreFooter, TheCountInEachLanguage) {
    // Portuguese and Spanish give the same kind of sentence with the same first word, which is why
    // the search for a footer in the next test needs only two openings for three languages.
    EXPECT_EQ(community::explore_count_text(Lang::Pt, 12, 30), "Mostrando 12 de 30 mapas");
    EXPECT_EQ(community::explore_count_text(Lang::En, 12, 30), "Showing 12 of 30 maps");
    EXPECT_EQ(community::explore_count_text(Lang::Es, 24, 30), "Mostrando 24 de 30 mapas");
}

TEST_F(ExploreTab, TheListByItsState) {
    struct Case {
        Lang lang;
        const char* loading;
        const char* empty;
    };
    for (const Case& k : {Case{Lang::Pt, "Carregando...", "Nenhum mapa por aqui. Mude os filtros ou a busca."},
                          Case{Lang::En, "Loading...", "No maps here. Change the filters or the search."},
                          Case{Lang::Es, "Cargando...", "Ningún mapa por aquí. Cambia los filtros o la búsqueda."}}) {
        lang = k.lang;
        // A fresh browser has asked for nothing yet, and the tab already shows the loading text
        // rather than claiming that there are no maps.
        browser() = community::LevelBrowser{};
        EXPECT_TRUE(has(shown(), k.loading)) << "not asked yet";
        browser().page_state = community::load::Loading{};
        EXPECT_TRUE(has(shown(), k.loading));
        // One page, no cards and a total of zero: only an answer that has arrived may show the
        // empty text.
        loaded(0, 1, 1, 0);
        const auto list = shown();
        EXPECT_TRUE(has(list, k.empty));
        // Looks for the start of the sentence, since the numbers in it could be anything.
        EXPECT_FALSE(std::any_of(list.begin(), list.end(), [](const std::string& s) {
            return s.starts_with("Mostrando") || s.starts_with("Showing");
        })) << "no footer";
    }
    // The browser is still the empty one of the last pass, so the pane for the selected level has
    // only its hint to show.
    lang = Lang::Pt;
    EXPECT_TRUE(has(shown(), "Escolha um mapa da lista.")) << "nothing to select";
    // With no cards to keep, the failure takes the place of the list and offers a button that asks
    // again.
    browser().page_state = community::load::Failed{"Sem conexão."};
    auto list = shown();
    EXPECT_TRUE(has(list, "Sem conexão."));
    EXPECT_TRUE(has(list, "Tentar de novo"));
    EXPECT_TRUE(carries(act(community::Code::Reload)));
}

TEST_F(ExploreTab, TheFooterShowsMoreWhilePagesRemain) {
    loaded(12, 1, 3, 30);
    auto list = shown();
    EXPECT_TRUE(has(list, "Mostrando 12 de 30 mapas"));
    EXPECT_TRUE(has(list, "Ver mais"));
    EXPECT_TRUE(carries(act(community::Code::NextPage)));
    // Each card's action holds its index in the list, so all twelve must be found, each under its
    // own number.
    for (std::uint64_t i = 0; i < 12; ++i) EXPECT_TRUE(carries(act(community::Code::PressCard, 0, i))) << i;

    // Loading with cards already there means a further page is on its way. The list stays, and the
    // button turns into a text without an action, so the same page cannot be asked for twice.
    browser().page_state = community::load::Loading{};
    list = shown();
    EXPECT_TRUE(has(list, "Carregando...")) << "the button while the next page comes";
    EXPECT_FALSE(carries(act(community::Code::NextPage)));
    EXPECT_TRUE(has(list, "Mapa 11")) << "the cards stay";

    // A failed further page also keeps the cards; its message joins the footer, and the button
    // returns so that the player can try again.
    browser().page_state = community::load::Failed{"O servidor não respondeu."};
    list = shown();
    EXPECT_TRUE(has(list, "O servidor não respondeu.")) << "under the footer";
    EXPECT_TRUE(has(list, "Ver mais"));

    // Page 3 of 3 is what removes the button.
    loaded(30, 3, 3, 30);
    list = shown();
    EXPECT_TRUE(has(list, "Mostrando 30 de 30 mapas"));
    EXPECT_FALSE(has(list, "Ver mais")) << "the last page";
    EXPECT_FALSE(carries(act(community::Code::NextPage)));
}

TEST_F(ExploreTab, TheSelectedLevelsPane) {
    loaded(3, 1, 1, 3);
    // The selection is an index into the cards, not a code, so 1 means Mapa 1 with the code CODE1.
    browser().selected = 1;
    browser().cards[1].destaque = true;
    // A type unknown to this program, used at the end of the test; this card is not selected until
    // then.
    browser().cards[2].tipo = "futuro";
    lang = Lang::Es;
    auto list = shown();
    EXPECT_TRUE(has(list, "Mapa 1"));
    EXPECT_TRUE(has(list, "@Zeca"));
    EXPECT_TRUE(has(list, "Abrir página"));
    EXPECT_TRUE(has(list, "Jugar"));
    EXPECT_TRUE(has(list, "Destacado")) << "the featured caption, wide";
    EXPECT_TRUE(carries(act(community::Code::PlayCard, 0, 1)));
    EXPECT_TRUE(carries(act(community::Code::OpenCard, 0, 1)));
    // Until a detail is cached the pane says nothing about a description, as it cannot yet know
    // whether there is one.
    EXPECT_FALSE(has(list, "Sin descripción.")) << "no detail cached yet";

    kestrova::protocol::LevelDetail detail;
    detail.card = browser().cards[1];
    // Details are found by the level's code. This one has an empty description, which brings the
    // placeholder; a filled one replaces it below.
    browser().details["CODE1"] = detail;
    EXPECT_TRUE(has(shown(), "Sin descripción."));
    browser().details["CODE1"].descricao = "Barris no meio.";
    EXPECT_TRUE(has(shown(), "Barris no meio."));

    // One pixel under 400, where the layout becomes narrow; the pane then drops the picture box
    // with its caption and the description, though both are still in the browser.
    frame.width = 399;
    frame.height = 700;
    list = shown();
    EXPECT_FALSE(has(list, "Destacado")) << "narrow: no picture box";
    EXPECT_FALSE(has(list, "Barris no meio.")) << "narrow: no description";

    // Back to the wide frame, so that the missing play action below is due to the type of the map
    // and not to the layout. Its page can still be opened.
    frame.width = 800;
    frame.height = 450;
    browser().selected = 2;
    shown();
    EXPECT_FALSE(carries(act(community::Code::PlayCard, 0, 2))) << "a type this program does not play";
    EXPECT_TRUE(carries(act(community::Code::OpenCard, 0, 2)));
}

TEST_F(ExploreTab, NothingWhileALevelIsOpen) {
    loaded(3, 1, 1, 3);
    // An open level replaces the tab entirely: not even the chips are built, although the cards
    // are still loaded.
    browser().view = community::LevelView{};
    EXPECT_TRUE(shown().empty());
}

}  // namespace

TEST_F(ExploreTab, TheFilterSheetShowsTheSectionsThatFitTheKind) {
    using community::Code;
    struct Case {
        const char* kind;
        std::vector<std::string> present, absent;
        std::vector<std::uint64_t> tags;
    };
    // Fourteen tags, known by their index. In the table below 0 to 7 fit every kind, 8 and 9 are
    // missing for "desafio", and 10 to 13 are missing for "arena" and "br"; with no kind chosen
    // all are offered.
    const std::vector<std::uint64_t> all_tags{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const Case cases[] = {
        {"",
         {"Tipo", "Modo", "Dificuldade", "Estrelas mínimas", "Etiquetas (todas as marcadas)", "Truques",
          "Só simétricos", "Ainda não joguei", "Gruta Alagada", "Muito difícil", "5+"},
         {"Pessoas", "Vagas"},
         all_tags},
        {"desafio", {"Pessoas", "1", "4", "Quebra-cabeça"}, {"Modo", "Truques", "Só simétricos", "Vagas"},
         {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13}},
        {"br", {"Vagas", "8", "32"}, {"Modo", "Truques", "Pessoas"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"arena", {"Modo", "Truques", "Garimpo"}, {"Pessoas", "Vagas"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        auto& b = browser();
        b.filters_open = true;
        if (*c.kind)
            b.filters.kind = c.kind;
        else
            b.filters.kind.reset();
        const auto list = shown();
        EXPECT_TRUE(has(list, "Filtros")) << c.kind;
        for (const auto& s : c.present) EXPECT_TRUE(has(list, s)) << c.kind << ": " << s;
        for (const auto& s : c.absent) EXPECT_FALSE(has(list, s)) << c.kind << ": " << s;
        // Every index is checked, so a tag offered for the wrong kind fails just as a missing one
        // does.
        for (std::uint64_t i = 0; i < 14; ++i) {
            const bool want = std::find(c.tags.begin(), c.tags.end(), i) != c.tags.end();
            EXPECT_EQ(carries(act(Code::ToggleTag, 0, i)), want) << c.kind << ": tag " << i;
        }
        // "Todos" asks for no type.
        EXPECT_TRUE(carries(act(Code::SetKind, 0, 99))) << c.kind;
        EXPECT_TRUE(carries(act(Code::ToggleFilters))) << c.kind;
        // The sheet's height follows the kind; its top does not, so the
        // chip just chosen stays under the pointer.
        std::vector<float> tops;
        // The sheet's outer node is found by having a global z-index. Exactly one is expected, and
        // the count is asserted before the first entry is read.
        world.query<const engine::ui::Node, const engine::ui::GlobalZIndex>().each(
            [&](engine::Entity, const engine::ui::Node& n, const engine::ui::GlobalZIndex&) {
                EXPECT_EQ(n.align_items, engine::ui::AlignItems::Start) << c.kind;
                tops.push_back(widget_test::px(n.padding.top));
            });
        ASSERT_EQ(tops.size(), 1u) << c.kind;
        EXPECT_EQ(tops[0], 125) << c.kind << ": where the full sheet centres";
    }
}

TEST_F(ExploreTab, TheFilterSheetsClearAndUnplayedAreInertUntilTheyCanDoSomething) {
    using community::Code;
    browser().filters_open = true;
    auto list = shown();
    // The browser holds its default filters, so the clear button is drawn without an action.
    EXPECT_FALSE(carries(act(Code::ClearFilters))) << "nothing to clear";
    EXPECT_FALSE(carries(act(Code::ToggleUnplayed))) << "signed out";
    EXPECT_TRUE(has(list, "\"Dos amigos\" e \"Ainda não joguei\" pedem conta."));

    // One filter and an account change both buttons at once: the stars give something to clear,
    // and signing in frees the unplayed switch and takes away the hint about accounts.
    browser().filters.stars = 3;
    browser().signed_in = true;
    list = shown();
    EXPECT_TRUE(carries(act(Code::ClearFilters)));
    EXPECT_TRUE(carries(act(Code::ToggleUnplayed)));
    EXPECT_FALSE(has(list, "\"Dos amigos\" e \"Ainda não joguei\" pedem conta."));

    // A level page open hides the sheet whatever its flag says.
    browser().view = community::LevelView{};
    list = shown();
    EXPECT_FALSE(has(list, "Filtros"));
}

TEST(FilterSheet, SizesFollowTheWindow) {
    struct Case {
        float w, h;
        bool touch;
        float width, padding, gap, column, button, body_max;
        bool one_column;
    };
    // Below 400 wide there is one column, and below 260 high the padding and gap shrink. Two
    // columns share the width less both paddings and 10: (520 - 18 - 10) / 2 is 246, and with
    // padding 6 it is 249. A single column takes it all, 389 - 18 = 371, and its buttons half of
    // that less the gap, 183. The body's limit is the height less 70, so 600 gives 530, but not
    // under 80, as the window 100 high shows.
    const Case cases[] = {
        // The narrow layout: the content width, one column, half-width buttons.
        {399, 600, false, 389, 9, 5, 371, 183, 530, true},
        {400, 600, false, 390, 9, 5, 181, 90, 530, false},
        {800, 259, false, 520, 6, 3, 249, 90, 189, false},
        {800, 260, false, 520, 9, 5, 246, 90, 190, false},
        {1920, 1080, false, 520, 9, 5, 246, 90, 1010, false},
        {800, 100, false, 520, 6, 3, 249, 90, 80, false},
    };
    for (const Case& c : cases) {
        const auto l = kestrova::client::editor::hub::hub_layout(c.w, c.h, c.touch);
        const auto s = community::filter_sheet_size(l);
        EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(s.padding, c.padding) << c.w << "x" << c.h;
        EXPECT_EQ(s.gap, c.gap) << c.w << "x" << c.h;
        EXPECT_EQ(s.column, c.column) << c.w << "x" << c.h;
        EXPECT_EQ(s.button_width, c.button) << c.w << "x" << c.h;
        EXPECT_EQ(s.body_max, c.body_max) << c.w << "x" << c.h;
        EXPECT_EQ(s.one_column, c.one_column) << c.w << "x" << c.h;
    }
    // While a count is being fetched the number passed in, here 9, is not shown, as it belongs to
    // the filters before the change.
    EXPECT_EQ(community::filter_count_line(Lang::Pt, true, 9), "Carregando...");
    EXPECT_EQ(community::filter_count_line(Lang::En, false, 12), "12 maps");
    EXPECT_EQ(community::filter_count_line(Lang::Es, false, 0), "0 mapas");
}
