// The who-plays panel of New match keeps its heading, tiles, rows and the
// rules line inside its card, wide, at 800 x 600 and on the narrow portrait
// touch layout, in the three languages and every mode: the line under the
// rows once sat on the card's bottom edge on the tall screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;

// Runs the whole client headless and measures laid-out nodes to see that the who-plays card holds
// its texts. For one window, on_screen opens New match and goes through three languages and five
// modes in the same running program, changing settings between frames. In each combination it
// finds the rules line by its exact wording, takes that line's parent as the card, gathers
// everything below it and compares each text's top and bottom with the card's inner box. Widths
// are not checked.
class WhoPlaysFit : public kestrova::testing::DataFolderTest {
protected:
    void on_screen(const char* window, bool touch);
};

// The entity holding a text of exactly that value under the menu root.
engine::Entity who_plays_text_entity(engine::World& w, const std::string& value) {
    // Stays the default entity when nothing matches, which callers test for. With several matches
    // the last one visited is returned.
    engine::Entity found{};
    w.query<const engine::text::Text>().each([&](engine::Entity e, const engine::text::Text& t) {
        if (t.value == value) found = e;
    });
    return found;
}

// Adds `e` itself, then its descendants depth first. It appends to `out` without clearing it, so
// the caller passes an empty list.
void who_plays_collect(engine::World& w, engine::Entity e, std::vector<engine::Entity>& out) {
    out.push_back(e);
    if (const auto* c = w.get<engine::Children>(e))
        for (const engine::Entity k : c->list) who_plays_collect(w, k, out);
}

void WhoPlaysFit::on_screen(const char* window, bool touch) {
    // The window and touch choices are in the environment before the app is built. Touch is unset
    // explicitly for the other windows, so a value from outside cannot switch the layout.
    env_.set("KELMIT_WINDOW", window);
    if (touch)
        env_.set("KELMIT_TOUCH", "1");
    else
        env_.unset("KELMIT_TOUCH");
    engine::App program;
    client::app::build(program, {.headless = true, .before_plugin = {}});
    kestrova::testing::draw_no_pictures(program);
    engine::World& w = program.world();
    auto clock = w.resource_mut<engine::Clock>();
    // With a manual clock each update advances by one fixed timestep, so the frames do not depend
    // on the machine's speed.
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = w.resource<engine::FixedTime>().timestep;
    program.update();
    {
        auto state = w.resource_mut<client::menu::MenuState>();
        // An emptied back list and Home as the current page give the push to New match a known
        // starting point.
        state->back.clear();
        state->page = client::menu::MenuPage::Home;
        state->selected = 0;
        client::menu::push_menu_page(*state, client::menu::MenuPage::NewMatch, 0);
    }
    const std::pair<client::Lang, const char*> langs[] = {
        {client::Lang::Pt, "pt"}, {client::Lang::En, "en"}, {client::Lang::Es, "es"}};
    const core::Mode modes[] = {core::Mode::Classic, core::Mode::Deathmatch, core::Mode::GoldRush, core::Mode::Paint,
                                core::Mode::BattleRoyale};
    for (const auto& [lang, lang_name] : langs) {
        for (const core::Mode mode : modes) {
            w.resource_mut<client::settings::Settings>()->lang = lang;
            auto setup = w.resource_mut<client::session::LocalSetup>();
            setup->mode = mode;
            setup->humans = 2;
            setup->bots = 1;
            // The new language and mode must reach the page and its layout before anything is
            // measured, hence some frames between the change and the reads.
            for (int i = 0; i < 3; ++i) program.update();
            // The expected line comes from the same function and rules as the setup in force, so
            // rewording it does not break the test, but its wording is not checked here either.
            const std::string line =
                client::play_tab::wins_and_return_text(lang, mode, client::play_tab::rules_in_force(*setup));
            const engine::Entity text = who_plays_text_entity(w, line);
            // An assertion rather than an expectation, since the next line dereferences this
            // entity's parent. A failure leaves on_screen, so the remaining languages and modes
            // are not run.
            ASSERT_NE(text, engine::Entity{}) << window << " " << lang_name << " " << line;
            const engine::Entity card = w.get<engine::ChildOf>(text)->parent;
            // Where the panel has the room, its heading stays.
            if (!touch) {
                const char* heading = lang == client::Lang::Pt   ? "Quem joga"
                                      : lang == client::Lang::En ? "Who plays"
                                                                 : "Quién juega";
                EXPECT_NE(who_plays_text_entity(w, heading), engine::Entity{})
                    << window << " " << lang_name << " mode " << int(mode);
            }
            const eui::ComputedNode& box = *w.get<eui::ComputedNode>(card);
            // Indices 2 and 3 are the top and bottom sides. A card at y 100, 200 high, with border
            // 2 and padding 8 on both, has its inside from 110 to 290.
            const float top = box.y + box.border[2] + box.padding[2];
            const float bottom = box.y + box.height - box.border[3] - box.padding[3];
            std::vector<engine::Entity> inside;
            // Starts from the card's children, so the card is not measured against its own inside.
            for (const engine::Entity k : w.get<engine::Children>(card)->list) who_plays_collect(w, k, inside);
            for (const engine::Entity e : inside) {
                const auto* t = w.get<engine::text::Text>(e);
                if (!t) continue;
                const eui::ComputedNode& n = *w.get<eui::ComputedNode>(e);
                // One unit of slack on either side absorbs rounding in the layout: with an inside
                // of 110 to 290, a text may span 109 to 291.
                EXPECT_GE(n.y, top - 1.0f) << window << " " << lang_name << " mode " << int(mode) << ": " << t->value;
                EXPECT_LE(n.y + n.height, bottom + 1.0f)
                    << window << " " << lang_name << " mode " << int(mode) << ": " << t->value << " ends at "
                    << n.y + n.height << ", the card's inside at " << bottom;
            }
        }
    }
}

TEST_F(WhoPlaysFit, WideInThreeLanguages) { on_screen("1440x810", false); }
TEST_F(WhoPlaysFit, At800x600InThreeLanguages) { on_screen("800x600", false); }
// Touch drops only the heading check; any text present must still fit the card.
TEST_F(WhoPlaysFit, TallOnTouchInThreeLanguages) { on_screen("810x1440", true); }

}  // namespace
