// A community level's page in the hub: its columns, facts, buttons and
// notes, the page built from the browser's state, the dialogs over it and
// the Challenge's play sheet, under a bare root.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/editor/hub/challenge_sheet.hpp"
#include "client/editor/hub/detail_page.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_facts.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/level_stats.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/map_thumb.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"
#include "protocol/web_levels.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace protocol = kestrova::protocol;
using namespace kestrova::client::editor;
using client::Lang;

// Fills in just enough for a page. The kind is a free string, so a test can also pass one the
// client does not know, such as "Arena" with a capital. The 14 matches give a row that shows up
// for each known kind tested.
protocol::LevelDetail level(std::string tipo) {
    protocol::LevelDetail d;
    d.card.codigo = "PAXAL2";
    d.card.nome = "Paiol do Zé";
    d.card.autor = "Zeca";
    d.card.tipo = std::move(tipo);
    d.card.partidas = 14;
    return d;
}

// Keeps the order of the facts, so comparing the result checks both which rows exist and how they
// are sorted.
std::vector<std::string> labels(const std::vector<hub::LevelFact>& facts) {
    std::vector<std::string> out;
    for (const auto& f : facts) out.push_back(f.label);
    return out;
}
// Looks a row up by its translated label, so the label has to be in the language the facts were
// built with.
std::string value_of(const std::vector<hub::LevelFact>& facts, const std::string& label) {
    for (const auto& f : facts)
        if (f.label == label) return f.value;
    // Stands for a missing row, which lets a table expect an absent fact in the same way as a
    // value.
    return "<none>";
}

// Checks both sides of each threshold: a width of 399 is narrow and 400 is not, and a button area
// of 249 holds two columns while 250 holds three.
TEST(LevelDetailColumns, ByTheContentWidth) {
    EXPECT_EQ(hub::detail_columns(560), (hub::DetailColumns{290, 128, 264, 278, 250}));
    EXPECT_EQ(hub::detail_columns(400), (hub::DetailColumns{208, 46, 186, 196, 172}));
    EXPECT_TRUE(hub::hub_layout(399, 300, false).narrow);
    EXPECT_FALSE(hub::hub_layout(400, 300, false).narrow);
    EXPECT_EQ(hub::detail_button_columns(249), 2u);
    EXPECT_EQ(hub::detail_button_columns(250), 3u);
}

TEST(LevelFacts, DifficultyAndModes) {
    auto d = level("arena");
    d.card.dificuldade = 2;
    d.card.dificuldade_do_criador = true;
    // The creator's mark is part of the translated value, so all three languages are compared in
    // full.
    const std::pair<Lang, const char*> creator[] = {
        {Lang::Pt, "Médio (do criador)"}, {Lang::En, "Medium (by the creator)"}, {Lang::Es, "Medio (del creador)"}};
    // Using front() also pins the difficulty as the first row.
    for (const auto& [lang, text] : creator)
        EXPECT_EQ(hub::level_facts(lang, d).front().value, text) << static_cast<int>(lang);
    d.card.dificuldade_do_criador = false;
    // Out-of-range numbers take the nearest end: -3 reads like 0 and 7 gives the hardest name.
    const std::pair<int, const char*> levels[] = {{0, "Fácil"}, {-3, "Fácil"}, {3, "Difícil"}, {7, "Muito difícil"}};
    for (const auto& [n, text] : levels) {
        d.card.dificuldade = n;
        EXPECT_EQ(value_of(hub::level_facts(Lang::Pt, d), "Dificuldade"), text) << n;
    }
    // No difficulty at all differs from 0: the row disappears instead of reading as easy.
    d.card.dificuldade.reset();
    // Unknown keys are skipped and the known ones keep their order. "ouro" is no key here; the
    // gold mode's key is "gold".
    d.card.modos = {"paint", "ouro", "classic"};
    auto facts = hub::level_facts(Lang::En, d);
    EXPECT_EQ(value_of(facts, "Difficulty"), "<none>");
    EXPECT_EQ(value_of(facts, "Modes"), "Paint, Classic");
    // Keys are compared with their case, so neither entry is known and the row is left out instead
    // of showing empty.
    d.card.modos = {"Classic", "ouro"};
    EXPECT_EQ(value_of(hub::level_facts(Lang::En, d), "Modes"), "<none>") << "no known key";
    EXPECT_EQ(value_of(hub::level_facts(Lang::Pt, d), "Partidas"), "14") << "the label's first letter raised";
}

TEST(LevelFacts, PeopleSlotsWinRateAndDates) {
    struct Case {
        const char* tipo;
        std::int32_t wins, players;
        std::vector<std::string> labels;
        const char* rate;
    };
    // The rate is cut, not rounded: 2 of 3 gives 66. No wins among 3 players still shows 0%, while
    // no players at all drops the row. With 30 million wins, the product with 100 is 3 billion,
    // more than a signed 32-bit integer holds, so the sum needs a wider type.
    const Case cases[] = {
        {"arena", 3, 4, {"Partidas"}, "<none>"},
        {"br", 3, 4, {"Vagas", "Partidas"}, "<none>"},
        {"desafio", 3, 4, {"Pessoas", "Partidas", "Vencem", "Vencido pelo criador"}, "75%"},
        {"desafio", 2, 3, {"Pessoas", "Partidas", "Vencem", "Vencido pelo criador"}, "66%"},
        {"desafio", 0, 3, {"Pessoas", "Partidas", "Vencem", "Vencido pelo criador"}, "0%"},
        {"desafio", 0, 0, {"Pessoas", "Partidas", "Vencido pelo criador"}, "<none>"},
        {"desafio", 30'000'000, 40'000'000, {"Pessoas", "Partidas", "Vencem", "Vencido pelo criador"}, "75%"},
    };
    for (const Case& c : cases) {
        auto d = level(c.tipo);
        // The same 4 goes to each kind: the arena shows no such row, the others show one labelled
        // "Vagas" or "Pessoas".
        d.card.vagas = 4;
        d.card.vitorias = c.wins;
        d.card.jogadores = c.players;
        const auto facts = hub::level_facts(Lang::Pt, d);
        EXPECT_EQ(labels(facts), c.labels) << c.tipo << " " << c.wins;
        EXPECT_EQ(value_of(facts, "Vencem"), c.rate) << c.wins << "/" << c.players;
    }
    EXPECT_EQ(value_of(hub::level_facts(Lang::En, level("desafio")), "Beaten by the creator"), "solo, on normal");

    auto d = level("arena");
    // This is a whole number of days since the epoch, 20519 * 86400. A date worked out in a zone
    // behind UTC would come out one day early.
    d.card.publicado = 1772841600;
    d.card.atualizado = 1772841600;
    auto facts = hub::level_facts(Lang::Pt, d);
    EXPECT_EQ(value_of(facts, "Publicado em"), "2026-03-07");
    EXPECT_EQ(value_of(facts, "Atualizado em"), "<none>") << "not later";
    // A publish time of 0 means no date and hides its row, yet the update row still shows because
    // its time is later than 0.
    d.card.publicado = 0;
    d.card.atualizado = 1'700'000'000;
    facts = hub::level_facts(Lang::Pt, d);
    EXPECT_EQ(value_of(facts, "Publicado em"), "<none>");
    EXPECT_EQ(value_of(facts, "Atualizado em"), "2023-11-14");
}

TEST(LevelFacts, PushedLabelsAndValues) {
    std::vector<hub::LevelFact> list;
    hub::push_level_fact(list, Lang::Pt, hub::CommunityText::Matches, "");
    EXPECT_TRUE(list.empty()) << "an empty value adds nothing";
    // The label comes back with its first letter raised, as the comparison below expects.
    hub::push_level_fact(list, Lang::Es, hub::CommunityText::Matches, "3");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (hub::LevelFact{"Partidas", "3"}));
    EXPECT_EQ(hub::win_rate(30'000'000, 40'000'000), 75);
    // Zero or negative players give no rate, which also keeps the division from ever seeing a
    // zero.
    EXPECT_EQ(hub::win_rate(1, 0), std::nullopt);
    EXPECT_EQ(hub::win_rate(1, -2), std::nullopt);
}

std::vector<std::string> button_labels(const std::vector<hub::DetailButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.label);
    return out;
}
// The last two arguments of the command stay 0. Actions are compared whole, so a button with the
// right code but another argument does not match.
EditorAction community_action(std::uint8_t code, std::int32_t a = 0) {
    return action::Community{CommunityCommand{code, a, 0, 0}};
}

// Walks one level through the viewer's possible relations to it: signed in, played, signed out,
// host of a room, author. The indices used below follow the order of the labels, so [2] is the
// rating and [6] the unpublishing.
TEST(LevelDetailActions, ButtonsByTheRelationToTheLevel) {
    hub::LevelPageState state;
    state.signed_in = true;
    auto d = level("arena");
    auto buttons = hub::level_detail_buttons(Lang::Pt, d, state);
    EXPECT_EQ(button_labels(buttons),
              (std::vector<std::string>{"Criar sala", "Compartilhar", "Avaliar", "Denunciar", "Remixar"}));
    EXPECT_EQ(buttons[0].action, community_action(27));
    // A button without an action stays in the row, so the layout does not shift; the note below it
    // says why it can't be used.
    EXPECT_EQ(buttons[2].action, std::nullopt) << "signed in, not played";
    EXPECT_EQ(hub::level_detail_notes(Lang::Pt, d, state), std::vector<std::string>{"Só vota quem já jogou o mapa."});

    d.ja_joguei = true;
    // Having played gives the rating its action and removes the note in the same step.
    EXPECT_EQ(hub::level_detail_buttons(Lang::Pt, d, state)[2].action, community_action(29));
    EXPECT_TRUE(hub::level_detail_notes(Lang::Pt, d, state).empty());
    state.signed_in = false;
    d.ja_joguei = false;
    EXPECT_EQ(hub::level_detail_buttons(Lang::Pt, d, state)[2].action, community_action(29)) << "signed out: the notice";
    EXPECT_TRUE(hub::level_detail_notes(Lang::Pt, d, state).empty());

    // Kinds are matched with their case, so "Arena" counts as unknown: it loses Remix and gets the
    // note.
    auto odd = level("Arena");
    buttons = hub::level_detail_buttons(Lang::Pt, odd, state);
    EXPECT_EQ(buttons.size(), 4u) << "no Remix for an unknown kind";
    EXPECT_EQ(hub::level_detail_notes(Lang::Pt, odd, state),
              std::vector<std::string>{"O Desafio e o Battle Royale da comunidade ainda não rodam por aqui."});

    state.signed_in = true;
    state.room_host = true;
    state.offline = true;
    d = level("desafio");
    // Being the author replaces Remix with Edit, Update and Unpublish.
    d.sou_autor = true;
    buttons = hub::level_detail_buttons(Lang::En, d, state);
    EXPECT_EQ(button_labels(buttons), (std::vector<std::string>{"Use in the room", "Share", "Rate", "Report", "Edit",
                                                                "Update", "Unpublish"}));
    // Hosting a room changes the first button's command from 27 to 26 as well as its label.
    EXPECT_EQ(buttons[0].action, community_action(26));
    EXPECT_EQ(buttons[0].color, client::ui::colors::kWhite);
    EXPECT_EQ(buttons[2].action, std::nullopt) << "one's own level";
    EXPECT_EQ(buttons[6].action, community_action(37));
    EXPECT_EQ(buttons[6].color, engine::render::srgb(1.0f, 128 / 255.0f, 102 / 255.0f)) << "a warning";
    // Being offline is the only note. The inactive rating brings none here, since the reason is
    // authorship and not an unplayed map.
    EXPECT_EQ(hub::level_detail_notes(Lang::En, d, state),
              std::vector<std::string>{"No internet: data saved on this device."});
}

TEST(LevelStats, RatingAndStars) {
    // 14 / 3 is 4.67, shown with one decimal and with the language's own separator.
    EXPECT_EQ(hub::rating_text(Lang::Pt, 14, 3), "4,7");
    EXPECT_EQ(hub::rating_text(Lang::En, 14, 3), "4.7");
    EXPECT_EQ(hub::rating_text(Lang::Pt, 15, 3), "5,0");
    // Two votes are too few for a mean, so the text says new; the three votes above are enough.
    EXPECT_EQ(hub::rating_text(Lang::Es, 9, 2), "Nuevo");
    // The results fit a star being lit once the mean passes its lower quarter: 0.2 lights none,
    // 3.25 stops at three and 3.26 lights the fourth.
    EXPECT_EQ(hub::lit_stars(1, 5), 0) << "mean 0.2";
    EXPECT_EQ(hub::lit_stars(15, 3), 5);
    EXPECT_EQ(hub::lit_stars(326, 100), 4) << "3.26";
    EXPECT_EQ(hub::lit_stars(325, 100), 3) << "3.25";
    // The mean is 5, but with two votes the level is still new and shows no lit star.
    EXPECT_EQ(hub::lit_stars(10, 2), 0) << "new";
    EXPECT_EQ(hub::level_mode_from_key("gold"), kestrova::core::Mode::GoldRush);
    EXPECT_EQ(hub::level_mode_from_key("Gold"), std::nullopt);
}

TEST(LevelLegend, EntryNames) {
    using client::map_thumb::LegendKind;
    using client::map_thumb::LegendLabel;
    // For a Glyph entry the second member is the map character; the other kinds are named by the
    // kind alone and pass 0 there.
    EXPECT_EQ(hub::legend_entry_name(Lang::Pt, LegendLabel{LegendKind::Glyph, 'A'}), "Gaiola");
    EXPECT_EQ(hub::legend_entry_name(Lang::En, LegendLabel{LegendKind::Glyph, '/'}), "Crystal");
    EXPECT_EQ(hub::legend_entry_name(Lang::Pt, LegendLabel{LegendKind::Glyph, '#'}), "Parede");
    EXPECT_EQ(hub::legend_entry_name(Lang::Es, LegendLabel{LegendKind::StationCart, 0}), "Vagoneta");
    EXPECT_EQ(hub::legend_entry_name(Lang::En, LegendLabel{LegendKind::RandomCrates, 0}), "Crates: change every match");
}

TEST(ChallengeSheet, PlacementAndSizes) {
    // Only the width varies here. The results agree with 46 percent of it, held between 180 and
    // 230: 300 would give 138 and takes 180, 600 would give 276 and takes 230, and 450 gives 207.
    const auto side = [](float w) {
        const auto r = hub::challenge_sheet_rect(w, 500, 28, false);
        return r.right - r.left;
    };
    EXPECT_EQ(side(300), 180);
    EXPECT_EQ(side(600), 230);
    EXPECT_FLOAT_EQ(side(450), 207);
    // Read as left, top, right, bottom. The sheet keeps 3 from the right and bottom edges and
    // starts 3 under the 28 given as the third argument.
    EXPECT_EQ(hub::challenge_sheet_rect(600, 500, 28, false), (hub::SheetRect{367, 31, 597, 497}));
    // In portrait it spans the width less 3 on each side and rests on the bottom edge.
    EXPECT_EQ(hub::challenge_sheet_rect(300, 400, 40, true), (hub::SheetRect{3, 136, 297, 397}));
    for (const bool portrait : {false, true}) {
        // The margins alone take 6 of a width of 4, so plain subtraction would go negative; the
        // sizes have to be held at zero or more.
        const auto tiny = hub::challenge_sheet_rect(4, 5, 28, portrait);
        EXPECT_GT(tiny.bottom - tiny.top, 0) << portrait;
        EXPECT_GE(tiny.right - tiny.left, 0) << portrait;
    }
    const auto small = hub::challenge_sheet_sizes(16);
    EXPECT_EQ(small.header, 24);
    EXPECT_EQ(small.close, 20);
    EXPECT_EQ(small.chip, 20);
    // The chip follows the argument: 20 at 16, but 24 at 26.
    EXPECT_EQ(hub::challenge_sheet_sizes(26).chip, 24);
}

// The page and its layers, built by the hub from a browser state.
class LevelPage : public widget_test::WidgetWorld {
protected:
    // Builds the hub afresh from the fixture's members and returns the texts in it. A test changes
    // state, editor, frame or lang and calls this again; nothing already on screen updates by
    // itself.
    std::vector<std::string> shown() {
        panels::PanelContext c;
        c.text_entry = &entry;
        c.assets = &assets;
        c.icons = &icon_set;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = lang;
        // A null page means no level is open, so the hub shows its ordinary tabs.
        c.level_page = open ? &state : nullptr;
        c.rate_overlay = rate_overlay;
        // The old tree has to be gone before the new one is built, since navs() and scopes()
        // search the whole world and would find its entities too. Commands are deferred, hence the
        // apply.
        if (root != engine::Entity{}) {
            world.commands().despawn(root);
            world.apply_commands();
        }
        root = build([&](engine::ChildSpawner& p) { hub::build_level_hub(p, c, drafts, 0); });
        return texts(root);
    }
    // Matches whole strings, so a text that merely contains s does not count.
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    // Collects the actions of the whole world, which after shown() means those of the latest
    // build.
    std::vector<std::pair<engine::Entity, EditorAction>> navs() {
        std::vector<std::pair<engine::Entity, EditorAction>> out;
        world.query<const hub_nav::Nav>().each(
            [&](engine::Entity e, const hub_nav::Nav& n) { out.emplace_back(e, n.action); });
        return out;
    }
    // Gives the first entity with this action; if two carry the same one, the query's order
    // decides.
    std::optional<engine::Entity> carrier(const EditorAction& a) {
        for (const auto& [e, action] : navs())
            if (action == a) return e;
        return std::nullopt;
    }
    bool carries(const EditorAction& a) { return carrier(a).has_value(); }
    // Counts the areas that confine navigation; an open dialog is expected to bring exactly one.
    std::size_t scopes() {
        std::size_t n = 0;
        world.query<const hub_nav::NavScope>().each([&](engine::Entity, const hub_nav::NavScope&) { ++n; });
        return n;
    }
    void SetUp() override {
        // Wide enough for the two-column layout; a test that wants the narrow one lowers the width
        // itself.
        frame.width = 576;
        frame.height = 324;
        editor.hub_tab = HubTab::Explore;
        state.code = "PAXAL2";
        state.signed_in = true;
    }
    std::optional<client::text_input::TextEdit> entry;
    icons::Icons icon_set;
    view::Frame frame;
    Editor editor;
    Drafts drafts;
    Lang lang = Lang::Pt;
    hub::LevelPageState state;
    // Not part of the page until a test points state.detail at it. From then on, changes made here
    // show in the next shown().
    protocol::LevelDetail detail = level("arena");
    // Whether shown() passes the level state to the hub.
    bool open = true;
    // Stays null unless a test sets a builder of its own.
    panels::RateOverlayBuilder rate_overlay = nullptr;
    engine::Entity root;
};

// Follows a page from waiting to failed to loaded. The error takes the place of the loading text,
// and the buttons come only with the detail.
TEST_F(LevelPage, LoadingFailedAndShown) {
    auto list = shown();
    EXPECT_TRUE(has(list, "Carregando..."));
    EXPECT_FALSE(has(list, "Explorar")) << "no tabs while a level is open";
    state.error = "Mapa não encontrado.";
    list = shown();
    EXPECT_TRUE(has(list, "Mapa não encontrado."));
    EXPECT_FALSE(has(list, "Carregando..."));
    EXPECT_FALSE(carries(community_action(25))) << "the loading box holds no buttons";

    // The error is cleared first so that the loaded page is not built with an old failure still
    // set.
    state.error.reset();
    state.detail = &detail;
    state.notice = "Link copiado: kestrova://mapa/PAXAL2";
    list = shown();
    EXPECT_TRUE(has(list, "Paiol do Zé"));
    EXPECT_TRUE(has(list, "@Zeca   \u00b7   PAXAL2"));
    EXPECT_TRUE(has(list, "Mapa")) << "the wide layout's section header";
    EXPECT_TRUE(has(list, "Ver de perto"));
    EXPECT_TRUE(has(list, "Link copiado: kestrova://mapa/PAXAL2"));
    EXPECT_TRUE(carries(community_action(25)));
    EXPECT_FALSE(carries(community_action(24))) << "no body to look at closer";

    // Closing drops the page although state still holds the detail.
    open = false;
    list = shown();
    EXPECT_FALSE(has(list, "Paiol do Zé"));
}

TEST_F(LevelPage, NarrowTouchAndTheAccentWithoutPreview) {
    state.detail = &detail;
    // Text that is no map still counts as a body: the button for a closer look appears, while the
    // border falls back to the tint for theme 255.
    detail.card.corpo = "isto não é um mapa";
    shown();
    const auto look = carrier(community_action(24));
    ASSERT_TRUE(look) << "a body, even one that does not read, can be looked at";
    EXPECT_EQ(widget_test::px(node(*look).height), 18);
    bool accent = false;
    world.query<const eui::BorderColor>().each([&](engine::Entity, const eui::BorderColor& b) {
        accent |= b.color == client::ui::with_alpha(hub::theme_tint(255), 0.35f);
    });
    EXPECT_TRUE(accent) << "the map column's border in the no-theme tint";

    // The touch setting lives outside the fixture. The destructor puts it back even when an ASSERT
    // leaves the test early, so later tests don't inherit it.
    struct TouchLayout {
        TouchLayout() { client::ui::set_touch_layout(true); }
        ~TouchLayout() { client::ui::set_touch_layout(false); }
    } touch;
    // The frame has its own touch flag beside that setting, and both are set before the taller 24
    // is expected.
    frame.touch = true;
    shown();
    ASSERT_TRUE(carrier(community_action(24)));
    EXPECT_EQ(widget_test::px(node(*carrier(community_action(24))).height), 24);
    EXPECT_EQ(widget_test::px(node(*carrier(community_action(28))).height), 24);

    frame.touch = false;
    // One under the limit of 400: the section header and the closer look go, while the action with
    // code 28 stays.
    frame.width = 399;
    const auto list = shown();
    EXPECT_FALSE(has(list, "Mapa"));
    EXPECT_FALSE(has(list, "Ver de perto"));
    EXPECT_TRUE(carries(community_action(28)));
}

TEST_F(LevelPage, UnpublishReportAndRating) {
    lang = Lang::En;
    // Panel 2 is the unpublish confirmation. The detail is still null, so the page has no buttons
    // of its own and code 37 can only come from the dialog.
    state.panel = 2;
    auto list = shown();
    EXPECT_TRUE(has(list, "Really unpublish? The map leaves the list and the link stops working."));
    EXPECT_TRUE(has(list, "")) << "the name line is empty while the detail loads";
    EXPECT_TRUE(has(list, "Cancel"));
    EXPECT_TRUE(carries(community_action(37)));
    EXPECT_TRUE(carries(community_action(32)));
    EXPECT_EQ(scopes(), 1u);

    state.detail = &detail;
    state.panel = 1;
    rate_overlay = [](engine::ChildSpawner& p, const panels::PanelContext&, float width, float row) {
        client::ui::spawn_text(p, "rate " + std::to_string(int(width)) + " " + std::to_string(int(row)), {6, {}});
    };
    state.rate_prompt = true;
    list = shown();
    // The four reasons share code 31 and differ only in the argument, 0 to 3.
    for (std::int32_t reason = 0; reason < 4; ++reason) EXPECT_TRUE(carries(community_action(31, reason))) << reason;
    EXPECT_TRUE(has(list, "Offensive"));
    EXPECT_TRUE(has(list, "Why report?"));
    const auto report = std::find(list.begin(), list.end(), "Report");
    const auto rate = std::find(list.begin(), list.end(), "rate 250 17");
    ASSERT_NE(rate, list.end()) << "the overlay at min(W - 10, 250) with rows of the field height + 4";
    EXPECT_LT(report - list.begin(), rate - list.begin()) << "the rating over the report";

    // Both languages use the same two words, so one pair of checks serves them.
    for (const Lang l : {Lang::Pt, Lang::Es}) {
        lang = l;
        state.rate_prompt = false;
        list = shown();
        EXPECT_TRUE(has(list, "Cancelar")) << static_cast<int>(l);
        EXPECT_TRUE(has(list, "Denunciar")) << static_cast<int>(l);
    }
}

// An open level hides the confirmation but does not cancel it: pending_delete stays 3, and the
// question appears once the level is closed.
TEST_F(LevelPage, NoDeleteConfirmationOverALevel) {
    editor.hub_tab = HubTab::MyMaps;
    editor.pending_delete = 3;
    EXPECT_FALSE(has(shown(), "Apagar o rascunho?"));
    open = false;
    EXPECT_TRUE(has(shown(), "Apagar o rascunho?"));
}

TEST_F(LevelPage, TheChallengeSheet) {
    state.detail = &detail;
    // Assigning in place keeps the address, so the pointer taken on the line before now leads to
    // the new level.
    detail = level("desafio");
    lang = Lang::Es;
    dialog::ChallengeSetup setup;
    setup.choices[0] = 2;
    setup.choices[1] = 2;
    editor.dialog = setup;
    const auto list = shown();
    EXPECT_TRUE(has(list, "Jugar el Desafío"));
    EXPECT_TRUE(has(list, "Vidas estándar, sin Kit y sin monedas."));
    // Code 43 carries 1 to 4 and code 44 carries 0 to 2, one button for each choice.
    for (std::int32_t n = 1; n <= 4; ++n) EXPECT_TRUE(carries(community_action(43, n))) << n;
    for (std::int32_t d = 0; d <= 2; ++d) EXPECT_TRUE(carries(community_action(44, d))) << d;
    EXPECT_TRUE(carries(community_action(45)));
    EXPECT_TRUE(carries(action::CloseDialog{}));
    // Clearing the dialog alone removes the sheet; the level page stays open.
    editor.dialog = dialog::None{};
    EXPECT_FALSE(has(shown(), "Jugar el Desafío"));
}

// Each change that shows on the page must give a different signature.
TEST(LevelPageSignature, FollowsWhatThePageShows) {
    hub::LevelPageState s;
    s.code = "PAXAL2";
    const auto bare = hub::level_page_signature(s);
    auto d = level("arena");
    s.detail = &d;
    const auto loaded = hub::level_page_signature(s);
    EXPECT_NE(bare, loaded);
    s.notice = "Link copiado:";
    EXPECT_NE(hub::level_page_signature(s), loaded);
    // Brings the state back to the loaded one, so the next difference can only come from the star
    // count.
    s.notice.reset();
    // The pointer is unchanged and only the data behind it differs, so the signature has to read
    // the detail's contents and not just its address.
    d.card.estrelas_n = 4;
    EXPECT_NE(hub::level_page_signature(s), loaded);
}

}  // namespace
