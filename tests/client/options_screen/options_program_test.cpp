// The options pages in the whole program, headless, as a player meets them:
// reached from Home and left with Esc, the fresh settings in three languages,
// values stepped by keys and chips and saved, the preview built, the controls
// cards, and a key bound on a player's page. Pictures of the pages when
// KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/options_screen/options_screen.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/store.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace menu = kestrova::client::menu;
using engine::KeyCode;
using menu::MenuPage;

// Runs the whole client without a window and judges the options pages by the texts in their entity
// trees, the menu's row list and the settings. Most tests use the fixture's program, where the
// helpers find rows and buttons by their words and then run a frame, because rows and texts are
// rebuilt by the frame and not by the change itself. The tests of the hints and the pictures build
// a program per case, since window and touch come from environment variables set before the build.
// Texts are gathered depth first, with the entity that owns each one at the same index of a second
// list.
void texts_under_of(engine::World& w, engine::Entity e, std::vector<std::string>& out,
                    std::vector<engine::Entity>& owners) {
    if (const auto* t = w.get<engine::text::Text>(e)) {
        out.push_back(t->value);
        owners.push_back(e);
    }
    if (const auto* c = w.get<engine::Children>(e))
        for (const engine::Entity k : c->list) texts_under_of(w, k, out, owners);
}

// Starts every test in Portuguese, so the tests can look for rows and buttons by fixed words. The
// helpers that change something end with a frame, so rows and texts can be read right after them.
class OptionsProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    OptionsProgram() {
        no_pictures = true;
        // Names the picture test at the end of the file and the variable that turns it on, so a
        // new name for either has to be changed here as well.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        // A skip inside the base's SetUp returns from that function alone, so this one has to stop
        // by itself before it touches the world.
        if (IsSkipped()) return;
        world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
        application.update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Gives each key a frame of its own, so in ArrowRight, Enter the second key acts on the
    // selection the first one moved. The frame after the list lets the last key's effect reach the
    // rows and texts.
    void keys(std::initializer_list<KeyCode> list) {
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
        }
        application.update();
    }
    const menu::MenuState& state() { return world().resource<menu::MenuState>(); }
    // Refers to the live list, so it shows the rows of the latest frame and is no snapshot.
    const std::vector<std::string>& rows() { return world().resource<menu::MenuView>().rows; }
    client::settings::Settings& settings() { return *world().resource_mut<client::settings::Settings>(); }
    // Selects the row whose key text starts with `text`.
    void select(const std::string& text) {
        const auto& r = rows();
        // Matches only at the start of the row, and the first match wins. "Música" finds "Música:
        // 60%", but "Efeitos" alone could also find "Efeitos visuais: leves", so the sound row is
        // asked for with its colon.
        const auto it = std::find_if(r.begin(), r.end(), [&](const std::string& s) { return s.rfind(text, 0) == 0; });
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_NE(it, r.end()) << text;
        // Sets the index directly, so the arrow keys and their moves between columns play no part
        // in it.
        world().resource_mut<menu::MenuState>()->selected = static_cast<std::size_t>(it - r.begin());
        application.update();
    }
    // A text comes before the texts of its children. Both lists grow together, so an index found
    // in one is valid in the other, as long as both start empty.
    void texts_under(engine::Entity e, std::vector<std::string>& out, std::vector<engine::Entity>* owners) {
        if (const auto* t = world().get<engine::text::Text>(e)) {
            out.push_back(t->value);
            if (owners) owners->push_back(e);
        }
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) texts_under(k, out, owners);
    }
    std::vector<std::string> page_texts(std::vector<engine::Entity>* owners = nullptr) {
        std::vector<std::string> out;
        for (const engine::Entity root : world().query<engine::With<menu::MenuRoot>>().entities())
            texts_under(root, out, owners);
        return out;
    }
    // Compares whole texts, so "0%" is not found in a page that draws only "100%".
    bool shows(const std::string& text) {
        const auto all = page_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Presses the button that holds the text, as a click would.
    void press(const std::string& text) {
        std::vector<engine::Entity> owners;
        const auto all = page_texts(&owners);
        // When several texts are equal, the first in tree order is taken.
        const auto it = std::find(all.begin(), all.end(), text);
        ASSERT_NE(it, all.end()) << text;
        engine::Entity e = owners[static_cast<std::size_t>(it - all.begin())];
        // The text usually sits somewhere inside the button, so the search climbs parent by
        // parent. Reaching a root without a button fails the test instead of looping on.
        while (!world().has<eui::Button>(e)) {
            const auto* parent = world().get<engine::ChildOf>(e);
            ASSERT_NE(parent, nullptr) << text << " is on no button";
            e = parent->parent;
        }
        world().trigger(e, eui::Activate{});
        // Carries out the commands the press has queued before the next frame rebuilds the page.
        world().apply_commands();
        application.update();
    }
    // Jumps to a page without walking there. Home is the only entry below it, so one Escape from
    // the page leads back to Home.
    void open(MenuPage page, std::uint64_t arg = 0) {
        auto s = world().resource_mut<menu::MenuState>();
        s->back = {{MenuPage::Home, 0, 0}};
        s->page = page;
        s->arg = arg;
        s->selected = 0;
        application.update();
    }
    // Needs the whole row text, value included, where select is content with its beginning.
    bool has_row(const std::string& text) { return std::find(rows().begin(), rows().end(), text) != rows().end(); }
};

TEST_F(OptionsProgram, ReachedFromHomeAndLeftStepByStep) {
    select("Opções");
    keys({KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::Options);
    EXPECT_TRUE(shows("OPÇÕES"));
    EXPECT_TRUE(shows("Prévia")) << "the preview under the video rows";
    select("Controles");
    keys({KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::Controls);
    for (const char* t : {"Jogador 1", "Jogador 4", "Vermelho", "Roxo", "Restaurar padrão", "Controle 4"})
        EXPECT_TRUE(shows(t)) << t;
    // The first card is selected on arrival, so one step right and Enter opens the second player.
    // Players count from 0 in the argument, hence 1.
    keys({KeyCode::ArrowRight, KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::PlayerControls);
    EXPECT_EQ(state().arg, 1u);
    EXPECT_TRUE(shows("Teclado"));
    EXPECT_TRUE(shows("Azul"));
    keys({KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Controls);
    keys({KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Options);
    keys({KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Home);
}

TEST_F(OptionsProgram, FreshSettingsInEachLanguage) {
    open(MenuPage::Options);
    // The row list joins label and value in one string, such as "Música: 60%", while the page
    // draws the value as a text of its own. That is why rows and shown texts are checked
    // separately.
    for (const char* row : {"Clarões: Não", "Efeitos visuais: leves", "Provocações dos outros: todas", "Música: 60%",
                            "Efeitos: 80%", "Tremor da tela: 30%"})
        EXPECT_TRUE(has_row(row)) << row;
    for (const char* t : {"Não", "leves", "todas", "60%", "80%", "30%", "27 + 133", "QR", "Jogo", "Áudio", "Vídeo"})
        EXPECT_TRUE(shows(t)) << t;
    EXPECT_FALSE(has_row("Resolução: alta")) << "only in the touch layout";
    // Changing the setting alone redraws nothing; the frame after it rebuilds the rows in the new
    // language.
    settings().lang = client::Lang::En;
    frames(1);
    for (const char* row : {"Flashes: No", "Visual effects: light", "Others' taunts: all"})
        EXPECT_TRUE(has_row(row)) << row;
    EXPECT_TRUE(shows("Preview"));
    settings().lang = client::Lang::Es;
    frames(1);
    for (const char* row : {"Destellos: No", "Efectos visuales: ligeros"}) EXPECT_TRUE(has_row(row)) << row;
    EXPECT_TRUE(shows("Vista previa"));
}

TEST_F(OptionsProgram, TouchLayoutHasTheResolutionRowAndNoPreview) {
    *world().resource_mut<client::input::InputKind>() = client::input::InputKind::Touch;
    client::ui::set_touch_layout(true);
    open(MenuPage::Options);
    frames(1);
    // Gives the place of a row in the list. A missing row gives the length of the list, so the
    // test first asserts that the resolution row is there.
    const auto at = [&](const std::string& s) { return std::find(rows().begin(), rows().end(), s) - rows().begin(); };
    ASSERT_TRUE(has_row("Resolução: alta"));
    EXPECT_EQ(at("Resolução: alta"), at("Efeitos visuais: leves") + 1) << "second in the video section";
    EXPECT_EQ(at("Tremor da tela: 30%"), at("Resolução: alta") + 1);
    EXPECT_FALSE(shows("Prévia"));
    // The layout flag is set through a free function and not in this world, so it is put back for
    // the tests that follow.
    client::ui::set_touch_layout(false);
}

TEST_F(OptionsProgram, KeysAndChipsChangeTheSettingsAndSaveThem) {
    open(MenuPage::Options);
    // Starts at the top of the range to test the wrap: one step right goes from 10 to 0, and one
    // step left goes from 0 back to 10.
    settings().music_volume = 10;
    frames(1);
    select("Música");
    EXPECT_TRUE(shows("100%"));
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(settings().music_volume, 0);
    EXPECT_TRUE(shows("0%"));
    keys({KeyCode::ArrowLeft});
    EXPECT_EQ(settings().music_volume, 10);

    ASSERT_EQ(settings().emotes_from, client::settings::EmotesFrom::All);
    // Pressing the chip that is already on must not step the value on to the next one, though it
    // does move the selection to its row.
    press("todas");
    EXPECT_EQ(settings().emotes_from, client::settings::EmotesFrom::All) << "the current chip only selects";
    EXPECT_EQ(rows().at(state().selected), "Provocações dos outros: todas");
    press("nenhuma");
    EXPECT_EQ(settings().emotes_from, client::settings::EmotesFrom::None) << "in one step";

    select("Idioma");
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(settings().lang, client::Lang::En);
    for (const char* t : {"OPTIONS", "Language", "Music", "none", "Preview", "Game", "Audio"}) EXPECT_TRUE(shows(t)) << t;
    // The old words must be gone too, which shows that the page was rebuilt and not added to.
    for (const char* t : {"Idioma", "Música", "nenhuma", "Prévia"}) EXPECT_FALSE(shows(t)) << t;

    // Gives the program a few frames to save, then loads the settings from the store, so the
    // checks below do not simply read the world again.
    frames(3);
    const auto saved = client::settings::load_settings().settings;
    EXPECT_EQ(saved.lang, client::Lang::En);
    EXPECT_EQ(saved.music_volume, 10);
    EXPECT_EQ(saved.emotes_from, client::settings::EmotesFrom::None);
}

TEST_F(OptionsProgram, ColumnMovesOnTheSettingsPage) {
    open(MenuPage::Options);
    select("Controles");
    // A step right from the left column lands on a row of the right column, here from the controls
    // row to the shake row.
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(rows().at(state().selected), "Tremor da tela: 30%");
    select("Servidor");
    keys({KeyCode::ArrowLeft});
    EXPECT_EQ(rows().at(state().selected), "Teste de som");
    // The selection is already in the left column, so another step left stays where it is and does
    // not wrap round.
    keys({KeyCode::ArrowLeft});
    EXPECT_EQ(rows().at(state().selected), "Teste de som");
}

TEST_F(OptionsProgram, KeysKeepTheSelectedRowInView) {
    open(MenuPage::Options);
    select("Efeitos:");
    keys({KeyCode::ArrowDown});
    ASSERT_EQ(rows().at(state().selected), "Teste de som");
    frames(1);  // laid out
    // Both start at -1, so a page without a scrolling body fails the checks below instead of
    // passing with zeros.
    float scrolled = -1, room = -1;
    const float offset = world().resource<client::touch::ScrollDrag>().offset;
    world().query<const eui::ScrollPosition, const eui::Node, const eui::ComputedNode>().each(
        [&](const eui::ScrollPosition& p, const eui::Node& n, const eui::ComputedNode& c) {
            // Other nodes can carry a scroll position as well; only one that scrolls vertically is
            // the body.
            if (n.overflow.y != eui::OverflowAxis::Scroll) return;
            scrolled = p.y;
            // The heights are in physical pixels. The inverse scale factor turns the difference
            // into UI pixels, the unit of the scroll offset.
            room = (c.content_height - c.height) * c.inverse_scale_factor;
        });
    EXPECT_GT(offset, 0) << "the keep-in-view rule reaches past the body's end";
    EXPECT_EQ(scrolled, offset) << "and the body takes its offset";
    EXPECT_GE(room, 0);
}

TEST_F(OptionsProgram, ControlsCardsShowPadsAndArrowKeys) {
    settings().players[0].gamepad.reset();
    // Pads count from 0 in the settings and from 1 on the page, so pad 0 reads "Controle 1". The
    // other three players have none and give the "nenhum" text.
    settings().players[1].gamepad = 0;
    settings().players[2].gamepad.reset();
    settings().players[3].gamepad.reset();
    open(MenuPage::Controls);
    EXPECT_TRUE(shows("Controle 1"));
    EXPECT_TRUE(shows("Controle: nenhum"));
    // Player 1's default cross is W A S D, player 2's the arrows, drawn as arrows.
    EXPECT_TRUE(shows("W"));
    EXPECT_FALSE(shows("ArrowLeft"));
    EXPECT_FALSE(shows("←"));
}

// Restoring the defaults shows at once: the cards redraw with the keys that
// came back, and the button itself answers for a moment, also when the key
// that changed is one no card shows (the taunt).
TEST_F(OptionsProgram, RestoringTheDefaultsAnswersOnThePage) {
    struct Case {
        client::Lang lang;
        const char* button;
        const char* answer;
    };
    const Case cases[] = {
        {client::Lang::Pt, "Restaurar padrão", "Controles restaurados!"},
        {client::Lang::En, "Restore defaults", "Defaults restored!"},
        {client::Lang::Es, "Restaurar valores", "¡Controles restaurados!"},
    };
    open(MenuPage::Controls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        settings().lang = c.lang;
        settings().players[0].keys[7] = KeyCode::KeyZ;  // player 1's taunt, on no card
        // The key with no card must leave the page as it was, so the check after this frame finds
        // no Z.
        frames(1);
        EXPECT_FALSE(shows("Z"));
        select(c.button);
        keys({KeyCode::Enter});
        // Compares the bindings of all players, not just the key that was changed.
        EXPECT_EQ(settings().players, client::controls::default_bindings());
        EXPECT_TRUE(shows(c.answer));
        EXPECT_FALSE(shows(c.button));
        frames(100);  // past the moment
        EXPECT_TRUE(shows(c.button));
        EXPECT_FALSE(shows(c.answer));
    }
    // A key a card shows: the card redraws with the key that came back.
    settings().players[0].keys[4] = KeyCode::KeyZ;  // bomb
    frames(1);
    EXPECT_TRUE(shows("Z"));
    // The loop above ended in Spanish, so the button is looked for by its Spanish words.
    select("Restaurar valores");
    keys({KeyCode::Enter});
    EXPECT_FALSE(shows("Z"));
}

TEST_F(OptionsProgram, BindingAKeyFromThePlayersPage) {
    open(MenuPage::Controls);
    keys({KeyCode::ArrowRight, KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::PlayerControls);
    ASSERT_EQ(state().arg, 1u);
    EXPECT_TRUE(shows("Enter numa linha e aperte a tecla nova. Uma tecla só faz uma coisa: ligar uma tecla tira "
                      "ela de onde estava."));
    select("Bomba");
    keys({KeyCode::Enter});
    ASSERT_TRUE(state().capture);
    EXPECT_TRUE(shows("Aperte uma tecla… (clique ou espere 5 s para cancelar)"));
    EXPECT_TRUE(shows("…"));
    // Switches the language while the capture is open: the prompt has to follow it, and the
    // capture has to survive the switch for the key press below.
    settings().lang = client::Lang::En;
    frames(1);
    EXPECT_TRUE(shows("Press a key… (click or wait 5 s to cancel)"));
    settings().lang = client::Lang::Es;
    frames(1);
    EXPECT_TRUE(shows("Pulsa una tecla… (haz clic o espera 5 s para cancelar)"));
    // W starts as player 1's Up. Binding it to player 2's bomb, key 4, must empty key 0 of player
    // 1, because a key does one thing across all players.
    keys({KeyCode::KeyW});
    EXPECT_FALSE(state().capture);
    EXPECT_EQ(settings().players[1].keys[4], KeyCode::KeyW);
    EXPECT_FALSE(settings().players[0].keys[0]);
    keys({KeyCode::Escape});
    keys({KeyCode::Enter});  // player 1's page: the first card held the selection
    ASSERT_EQ(state().page, MenuPage::PlayerControls);
    // Which card Enter opens depends on the selection the controls page kept. If it was not player
    // 1's, the page is opened directly, since the dash is looked for on that player's page.
    if (state().arg != 0) {
        open(MenuPage::PlayerControls, 0);
    }
    EXPECT_TRUE(shows("—")) << "player 1's Up lost W";
}

TEST_F(OptionsProgram, ChipRowHintsShowWholeInsideTheirRows) {
    // The long hints of the chip rows (effects, others' taunts) read whole
    // in every language and window, inside their row, and the row stays
    // within a few pixels of the others' height, which scrolling counts on.
    using K = menu::EntryKind;
    struct Case {
        const char* window;
        client::Lang lang;
    };
    // The narrow window leaves the least room for the hints, so the two longer languages are tried
    // there as well.
    const Case cases[] = {{"1440x810", client::Lang::Pt}, {"1440x810", client::Lang::En},
                          {"1440x810", client::Lang::Es}, {"800x600", client::Lang::Pt},
                          {"800x600", client::Lang::Es}};
    for (const Case& c : cases) {
        // Set before the build, so that the new program starts with this window and without touch.
        env_.set("KESTROVA_WINDOW", c.window);
        env_.unset("KESTROVA_TOUCH");
        engine::App program;
        kestrova::client::app::build(program, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(program);
        auto& w = program.world();
        program.update();
        w.resource_mut<client::settings::Settings>()->lang = c.lang;
        {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{MenuPage::Home, 0, 0}};
            st->page = MenuPage::Options;
            st->selected = 2;
        }
        // The language, the page and the selection have all changed, so a few frames pass before
        // positions and heights are read.
        for (int i = 0; i < 3; ++i) program.update();
        // A hint's row is its grandparent: the hint sits in the label's
        // column or in a line of its own, and both are children of the row.
        const auto row_of = [&](engine::Entity e) {
            for (int up = 0; up < 2; ++up) {
                const auto* parent = w.get<engine::ChildOf>(e);
                // A tree that is too shallow gives an empty entity, and the assertions on the
                // row's node catch that later.
                if (!parent) return engine::Entity{};
                e = parent->parent;
            }
            return e;
        };
        std::vector<engine::Entity> owners;
        std::vector<std::string> texts;
        for (const engine::Entity root : w.query<engine::With<menu::MenuRoot>>().entities())
            texts_under_of(w, root, texts, owners);
        // The height of a row with a one-line hint and a plain value.
        const auto row_height_of = [&](const std::string& words) {
            const auto it = std::find(texts.begin(), texts.end(), words);
            // Zero stands for a text that was not found, and the assertion that the plain height
            // is above zero then fails.
            if (it == texts.end()) return 0.0f;
            const auto* n = w.get<eui::ComputedNode>(row_of(owners[static_cast<std::size_t>(it - texts.begin())]));
            return n ? n->height : 0.0f;
        };
        // The shake row is the measure for the others: the rows with chips may be at most 2 UI
        // pixels higher.
        const float plain = row_height_of(std::string(*menu::entry_description(menu::entry(K::Shake), c.lang)));
        ASSERT_GT(plain, 0) << c.window;
        for (const K kind : {K::Effects, K::Taunts}) {
            const std::string hint(*menu::entry_description(menu::entry(kind), c.lang));
            const std::string name = std::string(c.window) + " " + hint;
            // Searches by the first 12 bytes only, so a hint that was cut short is still found and
            // the comparison with the full text can report it. Cutting inside an accented letter
            // does no harm, because both sides are compared byte by byte.
            const std::string start = hint.substr(0, 12);
            const auto it = std::find_if(texts.begin(), texts.end(),
                                         [&](const std::string& t) { return t.rfind(start, 0) == 0; });
            ASSERT_NE(it, texts.end()) << name;
            EXPECT_EQ(*it, hint) << name << ": the hint is cut";
            const engine::Entity text = owners[static_cast<std::size_t>(it - texts.begin())];
            const engine::Entity row = row_of(text);
            ASSERT_TRUE(w.get<eui::ComputedNode>(row)) << name;
            const auto& t = *w.get<eui::ComputedNode>(text);
            const auto& r = *w.get<eui::ComputedNode>(row);
            EXPECT_GE(t.x, r.x) << name;
            // The hint has to end before the row's right padding. The half pixel allows for
            // rounding in the layout.
            EXPECT_LE(t.x + t.width, r.x + r.width - r.padding[1] + 0.5f) << name << ": the hint runs out of its row";
            // The row's frame draws its border inside the last 1.5 UI pixels.
            EXPECT_LE(t.y + t.height, r.y + r.height - 1.5f / r.inverse_scale_factor + 0.5f)
                << name << ": the hint runs into the row's border";
            // Only a clipped node has a clip edge worth comparing; there the right edge of the
            // clip must not cut into the text.
            if (t.clipped) {
                EXPECT_GE(t.clip[2] + 0.5f, t.x + t.width) << name << ": the hint is clipped";
            }
            // Heights are in physical pixels, so the difference is scaled first and the limit of 2
            // means the same in both window sizes.
            EXPECT_LE((r.height - plain) * r.inverse_scale_factor, 2.0f) << name << ": the row grew";
        }
    }
    client::ui::set_touch_layout(false);
}

TEST_F(OptionsProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        const char* window;
        bool touch;
        MenuPage page;
        std::uint64_t arg;
        std::size_t selected;
        client::Lang lang;
        bool capture;
        float at;  // clock seconds of the picture
        bool restored = false;  // the defaults restored just before it
    };
    const Shot shots[] = {
        {"options-settings-pt", "1440x810", false, MenuPage::Options, 0, 2, client::Lang::Pt, false, 1.0f},
        {"options-settings-blast-en", "1440x810", false, MenuPage::Options, 0, 14, client::Lang::En, false, 1.62f},
        {"options-settings-narrow-es", "810x1440", true, MenuPage::Options, 0, 12, client::Lang::Es, false, 1.0f},
        {"options-settings-touch-pt", "1440x810", true, MenuPage::Options, 0, 13, client::Lang::Pt, false, 1.0f},
        {"options-controls-en", "1440x810", false, MenuPage::Controls, 0, 1, client::Lang::En, false, 1.0f},
        {"options-player-narrow-en", "810x1440", true, MenuPage::PlayerControls, 2, 0, client::Lang::En, false, 1.0f},
        {"options-controls-narrow-pt", "810x1440", true, MenuPage::Controls, 0, 0, client::Lang::Pt, false, 1.0f},
        {"options-player-es", "1440x810", false, MenuPage::PlayerControls, 1, 5, client::Lang::Es, false, 1.0f},
        {"options-player-capture-pt", "1440x810", false, MenuPage::PlayerControls, 0, 3, client::Lang::Pt, true, 1.0f},
        {"options-settings-small-es", "800x600", false, MenuPage::Options, 0, 12, client::Lang::Es, false, 1.0f},
        {"options-settings-small-pt", "800x600", false, MenuPage::Options, 0, 2, client::Lang::Pt, false, 1.0f},
        {"options-controls-restored-en", "1440x810", false, MenuPage::Controls, 0, 4, client::Lang::En, false, 1.0f,
         true},
        {"options-controls-restored-pt", "800x600", false, MenuPage::Controls, 0, 4, client::Lang::Pt, false, 1.0f,
         true},
        {"options-controls-restored-es", "810x1440", true, MenuPage::Controls, 0, 4, client::Lang::Es, false, 1.0f,
         true},
    };
    // Builds a new program for each picture, so the page, settings and clock of one cannot show in
    // the next.
    for (const Shot& s : shots) {
        env_.set("KESTROVA_WINDOW", s.window);
        if (s.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        kestrova::client::app::build(program, {.headless = true, .before_plugin = {}});
        auto clock = program.world().resource_mut<engine::Clock>();
        // With a manual clock, time moves by a fixed step per frame, so animations stand at the
        // same point however fast the machine is.
        clock->mode = engine::ClockMode::Manual;
        // Eight frames to the moment of the picture.
        clock->manual_delta = engine::Duration::from_secs_f64(s.at / 8.0);
        program.update();
        auto& w = program.world();
        w.resource_mut<client::settings::Settings>()->lang = s.lang;
        w.resource_mut<client::settings::Settings>()->flashes = true;
        w.resource_mut<client::settings::Settings>()->effects = client::settings::EffectsLevel::High;
        {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{MenuPage::Home, 0, 0}};
            // A player's page is reached through the controls page, so the stack gets that entry
            // too, as it would have after walking there.
            if (s.page == MenuPage::PlayerControls) st->back.push_back({MenuPage::Controls, 0, 0});
            st->page = s.page;
            st->arg = s.arg;
            st->selected = s.selected;
        }
        while (w.resource<engine::Time>().elapsed_secs() + 1e-4f < s.at) program.update();
        if (s.capture) menu::begin_binding_capture(w, 0, 2, 0);
        // Stamps the restore with the current clock time, so the button shows its answer without
        // being pressed.
        if (s.restored) w.resource_mut<menu::ControlsRestored>()->at = w.resource<engine::Time>().elapsed_secs();
        // Stops the clock before the picture is asked for. The frames that follow can then draw
        // and save it without moving past the chosen moment.
        w.resource_mut<engine::Clock>()->manual_delta = engine::Duration{};
        program.update();
        engine::render::screenshot(w, (dir / (std::string(s.name) + ".png")).string());
        // The program ends with this pass of the loop, so it runs a few more frames for the
        // picture to be finished.
        for (int i = 0; i < 3; ++i) program.update();
    }
    // Some of the programs above were built for touch, so the shared layout flag is set back to
    // off.
    client::ui::set_touch_layout(false);
}

}  // namespace
