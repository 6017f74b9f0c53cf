// The My maps tab and the delete confirmation, built under a bare root from
// an editor state and a drafts list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/editor/hub/hint_bar.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/hub/panel_widgets.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/style.hpp"
#include "client/ui/widget_test_support.hpp"
#include "core/maps/custom.hpp"
#include "protocol/web_levels.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
using namespace kestrova::client::editor;
using client::Lang;

// Only the id is required. A draft made with the id alone is listed with a saved time of 0, which
// the tab prints as 1970-01-01, so tests that don't care about dates can leave it out.
Draft draft(std::uint64_t id, std::string name = "", std::string body = "", std::uint64_t saved = 0) {
    Draft d;
    d.id = id;
    d.name = std::move(name);
    d.body = std::move(body);
    d.saved = saved;
    return d;
}

// The argument counts seconds since the epoch and is cut down to whole days of 86400 seconds.
// 1772841600 is exactly 20519 days, the first second of 2026-03-07, so an error of one second or
// any time zone offset to the west would show up as the day before.
TEST(MyMapsDates, CalendarDaysInUtc) {
    EXPECT_EQ(hub::date_text(0), "1970-01-01");
    // The last second of day 0: rounding up or to the nearest day would give January 2nd.
    EXPECT_EQ(hub::date_text(86399), "1970-01-01");
    EXPECT_EQ(hub::date_text(86400), "1970-01-02");
    EXPECT_EQ(hub::date_text(1772841600), "2026-03-07");
    EXPECT_EQ(hub::date_text(951782400), "2000-02-29") << "a leap day";
    // This value doesn't fit in 32 bits, so it also fails if the seconds are narrowed on the way,
    // and the year must not be cut or padded to four digits.
    EXPECT_EQ(hub::date_text(253402300800ull), "10000-01-01") << "more than four digits";
}

// Drafts are matched by id and levels by index, the last argument being how many levels there are.
// A stored choice that no longer exists falls back to the first draft, then to level 0, then to an
// empty card.
TEST(MyMapsSelection, TheStoredMapOrTheFirstThereIs) {
    Drafts drafts;
    drafts.list = {draft(4), draft(9)};
    EXPECT_EQ(hub::effective_selection({HubCard::Draft, 9}, drafts, 0), (HubCard{HubCard::Draft, 9}));
    EXPECT_EQ(hub::effective_selection({HubCard::Draft, 5}, drafts, 0), (HubCard{HubCard::Draft, 4})) << "gone";
    EXPECT_EQ(hub::effective_selection({}, drafts, 0), (HubCard{HubCard::Draft, 4}));
    EXPECT_EQ(hub::effective_selection({HubCard::Level, 1}, drafts, 2), (HubCard{HubCard::Level, 1}));
    // With two levels the valid indices are 0 and 1, so index 2 is already out of range and the
    // first draft, id 4, takes over.
    EXPECT_EQ(hub::effective_selection({HubCard::Level, 2}, drafts, 2), (HubCard{HubCard::Draft, 4}));
    EXPECT_EQ(hub::effective_selection({}, Drafts{}, 2), (HubCard{HubCard::Level, 0}));
    EXPECT_EQ(hub::effective_selection({HubCard::Draft, 4}, Drafts{}, 0), HubCard{});
}

// The arguments are the view's width, its height and the width the dialog would like. A narrow
// view wins over the wish, 150 giving 140, while a wide one never stretches the dialog past 220.
// Padding and gap depend on the height, with the step between 259 and 260.
TEST(MyMapsDialog, WidthAndPaddingByTheView) {
    EXPECT_EQ(hub::dialog_metrics(150, 300, 220).width, 140);
    EXPECT_EQ(hub::dialog_metrics(1000, 300, 220).width, 220);
    EXPECT_EQ(hub::dialog_metrics(800, 259, 220).padding, 6);
    EXPECT_EQ(hub::dialog_metrics(800, 259, 220).gap, 3);
    EXPECT_EQ(hub::dialog_metrics(800, 260, 220).padding, 9);
    EXPECT_EQ(hub::dialog_metrics(800, 260, 220).gap, 5);
}

// Tests set the fields below, call shown() to build the hub from them, then look at texts and
// actions. Changing a field does nothing to a hub already built, so each change needs another
// shown() before the next check.
class MyMapsTab : public widget_test::WidgetWorld {
protected:
    // Rebuilds the whole hub and returns its texts. The context points at the fixture's own
    // members, so what the build stores in thumbs carries over to the next call, while the
    // entities are made anew.
    std::vector<std::string> shown() {
        panels::PanelContext c;
        c.text_entry = &entry;
        c.assets = &assets;
        c.icons = &icon_set;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = lang;
        c.thumbs = &thumbs;
        if (published) c.published = &*published;
        if (root != engine::Entity{}) {
            world.commands().despawn(root);
            // The despawn is only queued until this runs. Without it the old buttons would still
            // be in the world and actions() would report them along with the new ones.
            world.apply_commands();
        }
        root = build([&](engine::ChildSpawner& p) { hub::build_level_hub(p, c, drafts, 0); });
        return texts(root);
    }
    // Matches a whole text, not a part of one: "Publicados" is not found in a list that has only
    // "Publicados (2)".
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // Looks through the entire world rather than under root, which is why shown() must clear the
    // last build first. Duplicates are kept and the order is the query's, so callers test for
    // membership only.
    std::vector<EditorAction> actions() {
        std::vector<EditorAction> out;
        world.query<const hub_nav::Nav>().each([&](engine::Entity, const hub_nav::Nav& n) { out.push_back(n.action); });
        return out;
    }
    // Equality covers the payload as well as the kind of action, so a button for draft 3 does not
    // satisfy a check for draft 8.
    bool carries(const EditorAction& a) {
        const auto list = actions();
        return std::find(list.begin(), list.end(), a) != list.end();
    }
    // The text of the map the Create tab's first choices make.
    static std::string arena_body() {
        // A default Editor gives an arena of 15×13, the size the tests look for. Calling value()
        // takes for granted that this map can be written.
        return kestrova::core::write_custom_map(generate_hub_map(Editor{})).value();
    }
    void SetUp() override {
        frame.width = 800;
        frame.height = 450;
        editor.hub_tab = HubTab::MyMaps;
    }
    std::optional<client::text_input::TextEdit> entry;
    icons::Icons icon_set;
    view::Frame frame;
    Editor editor;
    Drafts drafts;
    // Texts are compared in this language unless a test changes it before shown().
    Lang lang = Lang::Pt;
    hub_art::Thumbs thumbs;
    engine::Entity root;
    // Left unset, the context gets no published levels and the tab shows its signed-out side. When
    // set, it holds a pointer to the test's vector, which must outlive every shown() that follows.
    std::optional<hub::PublishedLevels> published;
};

TEST_F(MyMapsTab, NoDraftsSignedOut) {
    const auto list = shown();
    EXPECT_TRUE(has(list, "Rascunhos (0)"));
    EXPECT_TRUE(has(list, "Você ainda não tem mapas. Crie o primeiro na aba Criar."));
    EXPECT_TRUE(has(list, "Criar o primeiro"));
    EXPECT_TRUE(has(list, "Publicados"));
    EXPECT_TRUE(has(list, "Entre na conta para publicar e ver os seus mapas publicados."));
    EXPECT_TRUE(has(list, "Entrar"));
    EXPECT_TRUE(has(list, "Escolha um mapa da lista."));
    EXPECT_TRUE(carries(action::SetHubTab{HubTab::Create}));
}

TEST_F(MyMapsTab, CardsThePaneAndABrokenBody) {
    // The ids differ from the positions on purpose: an action carrying 0 or 1 instead of 3 or 8
    // would fail. No selection is stored, so draft 3 fills the pane.
    drafts.list = {draft(3, "Caverna", arena_body(), 0), draft(8, "Quebrado", "isto não é um mapa", 1772841600)};
    lang = Lang::En;
    auto list = shown();
    EXPECT_TRUE(has(list, "Drafts (2)"));
    EXPECT_TRUE(has(list, "1970-01-01"));
    EXPECT_TRUE(has(list, "15×13")) << "the first draft is selected";
    EXPECT_TRUE(carries(action::SelectCard{{HubCard::Draft, 3}}));
    EXPECT_TRUE(carries(action::SelectCard{{HubCard::Draft, 8}}));
    EXPECT_TRUE(carries(action::Community{CommunityCommand{23, 0, 0, 3}})) << "Play";
    EXPECT_TRUE(carries(action::OpenDraft{3}));
    EXPECT_TRUE(carries(action::DuplicateDraft{3}));
    EXPECT_TRUE(carries(action::AskDeleteDraft{3}));

    editor.hub_selection = {HubCard::Draft, 8};
    list = shown();
    EXPECT_TRUE(has(list, "Has errors"));
    EXPECT_TRUE(has(list, "?"));
    EXPECT_FALSE(carries(action::Community{CommunityCommand{23, 0, 0, 8}})) << "a broken map does not play";
    // Only Play is withdrawn for an unreadable body; opening, duplicating and deleting need just
    // the id.
    EXPECT_TRUE(carries(action::OpenDraft{8}));
    EXPECT_TRUE(carries(action::DuplicateDraft{8}));
    EXPECT_TRUE(carries(action::AskDeleteDraft{8}));
}

TEST_F(MyMapsTab, TheDeleteConfirmation) {
    drafts.list = {draft(3, "Caverna", arena_body())};
    lang = Lang::Es;
    EXPECT_FALSE(has(shown(), "¿Borrar el borrador?"));
    editor.pending_delete = 3;
    auto list = shown();
    EXPECT_TRUE(has(list, "¿Borrar el borrador?"));
    EXPECT_TRUE(has(list, "Caverna"));
    EXPECT_TRUE(has(list, "Desaparece de este dispositivo y no se puede deshacer."));
    EXPECT_TRUE(carries(action::DeleteDraft{3}));
    EXPECT_TRUE(carries(action::CancelDelete{}));
    // Counted over the whole world with the tab still built behind the dialog: exactly one
    // navigation scope may exist while it is open.
    std::size_t scopes = 0;
    world.query<const hub_nav::NavScope>().each([&](engine::Entity, const hub_nav::NavScope&) { ++scopes; });
    EXPECT_EQ(scopes, 1u);

    editor.pending_delete = 77;
    list = shown();
    EXPECT_TRUE(has(list, "¿Borrar el borrador?")) << "an id no draft has still asks";
    EXPECT_TRUE(carries(action::DeleteDraft{77}));
    // The pending id is still 77 here, so it is the tab alone that keeps the question off the
    // screen.
    editor.hub_tab = HubTab::Create;
    EXPECT_FALSE(has(shown(), "¿Borrar el borrador?"));
}

}  // namespace

namespace {

TEST_F(MyMapsTab, CreateTabChoicesByType) {
    editor.hub_tab = HubTab::Create;
    lang = Lang::En;
    auto list = shown();
    EXPECT_TRUE(has(list, "Create map"));
    EXPECT_TRUE(has(list, "15×13"));
    EXPECT_FALSE(has(list, "Generate base")) << "an arena is not generated";
    EXPECT_FALSE(carries(action::SetSizeIndex{0})) << "the arena's one size is inert";
    // has() can't tell one match from two, hence the count.
    EXPECT_EQ(std::count(list.begin(), list.end(), std::string("Example")), 2);
    EXPECT_TRUE(carries(action::CreateMap{}));
    EXPECT_TRUE(carries(action::SetNewType{kestrova::core::MapKind::Br}));

    editor.new_type = kestrova::core::MapKind::Desafio;
    list = shown();
    EXPECT_FALSE(has(list, "Copy an official map"));
    // Index 1 being offered means this type has at least two sizes, unlike the arena above.
    EXPECT_TRUE(carries(action::SetSizeIndex{1}));

    editor.new_type = kestrova::core::MapKind::Br;
    editor.new_generator = NewGenerator::GenerateBase;
    list = shown();
    EXPECT_TRUE(has(list, "Generate base"));
    EXPECT_TRUE(has(list, "Another"));
    EXPECT_TRUE(has(list, "63×63"));
    EXPECT_TRUE(carries(action::RerollSeed{}));

    // Both fields persist between builds, so the type goes back to arena together with the new
    // generator choice.
    editor.new_type = kestrova::core::MapKind::Arena;
    editor.new_generator = NewGenerator::CopyOfficial;
    list = shown();
    EXPECT_TRUE(has(list, "Crusher Plant"));
    EXPECT_TRUE(carries(action::SetOfficialMap{8}));
}

}  // namespace

namespace {

// Pictures are made once: a rebuild that changes nothing adds no picture, on
// My maps (a picture per readable draft, none for a broken one) and on
// Create (three cards; a new choice adds its own map only).
TEST_F(MyMapsTab, RebuildsMakeNoNewPictures) {
    drafts.list = {draft(3, "A", arena_body(), 0), draft(8, "B", "broken", 0), draft(9, "C", arena_body(), 0)};
    shown();
    EXPECT_EQ(thumbs.previews.size(), 1u) << "two drafts of one text share a picture";
    EXPECT_EQ(thumbs.bodies.size(), 1u) << "only the selected draft is made playable";
    shown();
    EXPECT_EQ(thumbs.previews.size(), 1u);
    editor.hub_tab = HubTab::Create;
    shown();
    // Read rather than fixed, since what matters is that the next rebuild leaves it unchanged.
    const std::size_t create = thumbs.previews.size();
    EXPECT_EQ(thumbs.create_maps.size(), 3u);
    shown();
    EXPECT_EQ(thumbs.previews.size(), create);
    EXPECT_EQ(thumbs.create_maps.size(), 3u);
    editor.new_size_index = 0;
    editor.new_type = kestrova::core::MapKind::Br;
    editor.new_generator = NewGenerator::GenerateBase;
    shown();
    // The three earlier entries stay and two join them: 3 + 2 = 5.
    EXPECT_EQ(thumbs.create_maps.size(), 5u) << "the chosen world and the arena's sample";
}

}  // namespace

namespace {

// The second argument swaps keyboard caps for gamepad ones, the third says a layer is open.
// Comparing whole vectors pins the order of the hints and of the caps in them, not just their
// presence.
TEST(HubHints, ByLayerDeviceAndLanguage) {
    using hub::Hint;
    using hub::KeyCap;
    const std::vector<KeyCap> arrows{{"", 0}, {"", 180}, {"", 270}, {"", 90}};
    EXPECT_EQ(hub::hub_hints(Lang::En, false, false),
              (std::vector<Hint>{{arrows, "select"}, {{{"Q", 0}, {"E", 0}}, "switch tab"}, {{{"Enter", 0}}, "confirm"},
                                 {{{"Esc", 0}}, "back"}}));
    EXPECT_EQ(hub::hub_hints(Lang::Pt, true, false),
              (std::vector<Hint>{{arrows, "escolher"}, {{{"LB", 0}, {"RB", 0}}, "trocar aba"},
                                 {{{"A", 0}}, "confirmar"}, {{{"B", 0}}, "voltar"}}));
    EXPECT_EQ(hub::hub_hints(Lang::Es, false, true),
              (std::vector<Hint>{{arrows, "elegir"}, {{{"Enter", 0}}, "confirmar"}, {{{"Esc", 0}}, "volver"}}))
        << "a layer open: confirm without the tab switch";
    // Index 1 is the tab switch only while no layer is open; with one open, confirm moves into
    // that place.
    EXPECT_EQ(hub::hub_hints(Lang::Es, false, false)[1].caption, "cambiar pestaña");
}

// The bar names the keys on a keyboard screen and is gone on a touch one;
// the notice shows on both.
TEST_F(MyMapsTab, HintBarAndNotice) {
    lang = Lang::En;
    editor.notice = "Copied";
    auto list = shown();
    EXPECT_TRUE(has(list, "switch tab"));
    EXPECT_TRUE(has(list, "Copied"));
    // The drafts list is empty here, yet a pending id is enough to open the layer.
    editor.pending_delete = 3;
    list = shown();
    EXPECT_FALSE(has(list, "switch tab")) << "the delete confirmation is a layer";
    EXPECT_TRUE(has(list, "confirm"));
    // Closed again first, so that the missing hints below are due to touch and not to the layer.
    editor.pending_delete.reset();
    frame.touch = true;
    list = shown();
    EXPECT_FALSE(has(list, "select"));
    EXPECT_FALSE(has(list, "back"));
    EXPECT_TRUE(has(list, "Copied"));
}

}  // namespace

namespace {

// A backdrop has no frame unless it is given an accent, then one of 1 px on
// every side; neither takes the pointer.
TEST_F(MyMapsTab, PanelBackdrops) {
    engine::Entity plain{}, framed{};
    root = build([&](engine::ChildSpawner& p) {
        plain = hub::spawn_hub_panel_backdrop(p, {0, 0, 50, 40}).id();
        framed = hub::spawn_hub_panel_backdrop(p, {0, 0, 50, 40}, client::ui::colors::kGold).id();
    });
    const auto& a = *world.get<eui::Node>(plain);
    EXPECT_EQ(a.border, eui::UiRect{});
    EXPECT_FALSE(world.has<eui::BorderColor>(plain));
    const auto& b = *world.get<eui::Node>(framed);
    EXPECT_EQ(b.border, eui::UiRect::all(eui::px(1)));
    EXPECT_FLOAT_EQ(world.get<eui::BorderColor>(framed)->color.a, 0.35f);
    EXPECT_TRUE(world.has<eui::Pickable>(framed));
}

// The match count is fixed at 12, which the pane test reads back as "12 partidas".
kestrova::protocol::MyLevel my_level(std::string code, std::string name, std::string state = "visible",
                                     std::int32_t reports = 0) {
    kestrova::protocol::MyLevel m;
    m.card.codigo = std::move(code);
    m.card.nome = std::move(name);
    m.card.tipo = "arena";
    m.card.partidas = 12;
    m.estado = std::move(state);
    m.denuncias = reports;
    return m;
}

// The published list by the browser's state: signed out, failed (an older
// list still held gives way to the error), received with none, asked with
// none, and the levels held while a new request is on its way.
TEST_F(MyMapsTab, PublishedListByItsState) {
    using State = hub::PublishedLevels::State;
    // The table rows and the published state keep pointers to these vectors, so they are declared
    // ahead of both.
    const std::vector<kestrova::protocol::MyLevel> two = {my_level("ABC234", "Ponte Velha"),
                                                          my_level("XYZ777", "Paiol", "hidden", 3)};
    const std::vector<kestrova::protocol::MyLevel> none;
    const CommunityCommand sign_in{52, 0, 0, 0}, retry{16, 0, 0, 0};
    const struct {
        const char* name;
        bool signed_in;
        State state;
        const std::vector<kestrova::protocol::MyLevel>* levels;
        std::vector<std::string> shows, hides;
        // Whether level cards are drawn, checked through the action that selects index 1, which
        // needs two levels on show.
        bool cards;
    } cases[] = {
        {"signed out", false, State::Received, &two,
         {"Publicados", "Entre na conta para publicar e ver os seus mapas publicados.", "Entrar"},
         {"Publicados (2)", "Ponte Velha"}, false},
        {"failed", true, State::Failed, &two, {"Publicados (2)", "Sem conexão", "Tentar de novo"}, {}, false},
        {"received, none", true, State::Received, &none,
         {"Publicados", "Você ainda não publicou nenhum mapa. Abra um rascunho e use Publicar no menu."},
         {"Entrar", "Carregando..."}, false},
        {"asked, none", true, State::Asked, &none, {"Carregando..."}, {"Entrar"}, false},
        {"asked, two held", true, State::Asked, &two, {"Publicados (2)", "Ponte Velha", "Paiol"}, {"Carregando..."},
         true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // Every row replaces the whole state in the same world, so a button left from the row
        // before would break the checks below. The signed-out row holds two received levels and
        // still must hide them.
        published = hub::PublishedLevels{t.levels, t.state, "Sem conexão", t.signed_in};
        const auto list = shown();
        for (const auto& s : t.shows) EXPECT_TRUE(has(list, s)) << s;
        for (const auto& s : t.hides) EXPECT_FALSE(has(list, s)) << s;
        // Compared with the expected value rather than just expected, so sign-in and retry must
        // also be absent in the other rows.
        EXPECT_EQ(carries(action::Community{sign_in}), !t.signed_in);
        EXPECT_EQ(carries(action::Community{retry}), t.state == State::Failed && t.signed_in);
        EXPECT_EQ(carries(action::SelectCard{{HubCard::Level, 1}}), t.cards);
    }
}

// With no drafts the first level is selected and its pane shows; a tap
// carries the level's index, the pane plays and opens it by that index.
TEST_F(MyMapsTab, PublishedLevelCardsAndPane) {
    const std::vector<kestrova::protocol::MyLevel> two = {my_level("ABC234", "Ponte Velha"),
                                                          my_level("XYZ777", "Paiol", "hidden", 3)};
    published = hub::PublishedLevels{&two, hub::PublishedLevels::State::Received, "", true};
    auto list = shown();
    EXPECT_TRUE(has(list, "ABC234")) << "the pane's subtitle";
    EXPECT_TRUE(has(list, "12 partidas"));
    EXPECT_TRUE(carries(action::SelectCard{{HubCard::Level, 0}}));
    EXPECT_TRUE(carries(action::SelectCard{{HubCard::Level, 1}}));
    EXPECT_TRUE(carries(action::Community{CommunityCommand{22, 0, 0, 0}})) << "Play";
    EXPECT_TRUE(carries(action::Community{CommunityCommand{21, 0, 0, 0}})) << "Open page";

    editor.hub_selection = {HubCard::Level, 1};
    lang = Lang::En;
    list = shown();
    EXPECT_TRUE(has(list, "XYZ777"));
    // The reports part joins only when there are some: the first level, with 0, reads "12
    // partidas" and nothing more.
    EXPECT_TRUE(has(list, "12 matches · 3 reports"));
    EXPECT_TRUE(has(list, "Under review")) << "a hidden level";
    EXPECT_TRUE(carries(action::Community{CommunityCommand{22, 0, 0, 1}}));

    // A draft on the list comes first when the stored level is gone.
    drafts.list = {draft(3, "Caverna", arena_body())};
    // One past the last of two levels, so the selection falls to draft 3 and not to level 0, whose
    // Play must be gone.
    editor.hub_selection = {HubCard::Level, 2};
    list = shown();
    EXPECT_TRUE(carries(action::OpenDraft{3}));
    EXPECT_FALSE(carries(action::Community{CommunityCommand{22, 0, 0, 0}}));
}
}  // namespace
