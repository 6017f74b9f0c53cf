// The match set-up page in the whole program, headless: the mode cards and
// their arrows from the keys, battle royale's rows, the map picker's step
// arrows and dots, a match put together with the mouse alone, and pictures
// of the page when KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/panel.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/select.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/game/map_id.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
using namespace kestrova::client::menu;
using engine::KeyCode;

// Drives the match set-up page with injected keys and clicks, then reads back three things: the
// texts drawn, the LocalSetup behind them and the Match that Start makes of it.
class PlayTabProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    PlayTabProgram() {
        no_pictures = true;
        // This entry has to agree with the Screenshots test below in both the test's name and the
        // variable it reads.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    std::vector<int> sfx() {
        std::vector<int> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    // Gives the sounds of all the keys in order, read after each frame. Sounds made in the extra
    // frame at the end are not in the result.
    std::vector<int> keys(std::initializer_list<KeyCode> list) {
        std::vector<int> out;
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
            for (int id : sfx()) out.push_back(id);
        }
        application.update();  // the page drawn after the last key
        return out;
    }
    // Gives the sounds of the press and the release together, so an empty list means that the
    // click was silent. The box is a reference into the world and is read before the first update,
    // which may rebuild the page.
    std::vector<int> click(engine::Entity e) {
        const auto& box = *world().get<eui::ComputedNode>(e);
        auto& in = *world().resource_mut<engine::InjectedInput>();
        engine::inject_cursor(in, {box.x + box.width / 2, box.y + box.height / 2});
        application.update();
        sfx();  // hovering is not what is asked about
        engine::inject_mouse_button(*world().resource_mut<engine::InjectedInput>(), engine::MouseButton::Left, true);
        application.update();
        std::vector<int> out = sfx();
        engine::inject_mouse_button(*world().resource_mut<engine::InjectedInput>(), engine::MouseButton::Left, false);
        application.update();
        for (int id : sfx()) out.push_back(id);
        application.update();
        return out;
    }
    const MenuState& state() { return world().resource<MenuState>(); }
    const client::session::LocalSetup& setup() { return world().resource<client::session::LocalSetup>(); }

    // Goes depth first, a node's own text before those of its children, so the list follows the
    // order of the tree.
    void texts_under(engine::Entity e, std::vector<std::string>& out) {
        if (const auto* t = world().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) texts_under(k, out);
    }
    std::vector<std::string> texts_of(engine::Entity e) {
        std::vector<std::string> out;
        texts_under(e, out);
        return out;
    }
    // Starts from the menu's roots, so texts drawn outside the menu do not count. The list is
    // gathered anew at each call and is never older than the last frame.
    std::vector<std::string> page_texts() {
        std::vector<std::string> out;
        for (const engine::Entity root : world().query<engine::With<MenuRoot>>().entities()) texts_under(root, out);
        return out;
    }
    bool shows(const std::string& text) {
        const auto all = page_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Counts repeated texts, which shows() cannot tell apart: three bot seats give "CPU" three
    // times.
    std::size_t count(const std::string& text) {
        const auto all = page_texts();
        return std::size_t(std::count(all.begin(), all.end(), text));
    }
    // Nodes of the page of exactly that size, left to right.
    std::vector<engine::Entity> sized(float w, float h, bool button) {
        std::vector<engine::Entity> out;
        world().query<const eui::Node>().each([&](engine::Entity e, const eui::Node& n) {
            // Compares the size asked for in the style, not the computed one, so the window's
            // scale does not matter. With button false the plain nodes of that size are counted
            // along with the buttons.
            if (n.width == eui::px(w) && n.height == eui::px(h) && (!button || world().has<eui::Button>(e)))
                out.push_back(e);
        });
        std::sort(out.begin(), out.end(), [&](engine::Entity a, engine::Entity b) {
            return world().get<eui::ComputedNode>(a)->x < world().get<eui::ComputedNode>(b)->x;
        });
        return out;
    }
    // Finds a mode card by a text inside it. The selectable row around the cards holds the same
    // texts, so selectable nodes are passed over; otherwise a click could land on the middle of
    // the row. A name that is not found gives an empty entity, which must not be clicked.
    engine::Entity card(const std::string& name) {
        engine::Entity found{};
        world().query<const eui::Button, const eui::UiTransform>().each(
            [&](engine::Entity e, const eui::Button&, const eui::UiTransform&) {
                const auto t = texts_of(e);
                if (!world().has<kestrova::client::ui::Selectable>(e) &&
                    std::find(t.begin(), t.end(), name) != t.end())
                    found = e;
            });
        return found;
    }
    // Gives the row's node, or an empty entity when the page has no such entry: the search then
    // ends at the list's size, one past the last index a row can carry. The tests use this to
    // prove that a row is absent.
    engine::Entity row(EntryKind kind) {
        const auto& entries = page_entries(state().page, state().arg, setup().mode, page_context(world(), state()), false);
        const auto at = std::find(entries.begin(), entries.end(), entry(kind));
        engine::Entity found{};
        world().query<const kestrova::client::ui::Selectable>().each(
            [&](engine::Entity e, const kestrova::client::ui::Selectable& r) {
                if (r.index == std::size_t(at - entries.begin())) found = e;
            });
        return found;
    }
    // The buttons inside a row, left to right.
    std::vector<engine::Entity> buttons_in(engine::Entity e) {
        std::vector<engine::Entity> out;
        std::function<void(engine::Entity)> walk = [&](engine::Entity x) {
            if (const auto* c = world().get<engine::Children>(x))
                for (const engine::Entity k : c->list) {
                    if (world().has<eui::Button>(k)) out.push_back(k);
                    walk(k);
                }
        };
        walk(e);
        std::sort(out.begin(), out.end(), [&](engine::Entity a, engine::Entity b) {
            return world().get<eui::ComputedNode>(a)->x < world().get<eui::ComputedNode>(b)->x;
        });
        return out;
    }
    void open_new_match() {
        application.update();
        // Play lies left of the campaign's card, where Home's focus starts.
        keys({KeyCode::ArrowLeft, KeyCode::Enter});
        // A failed ASSERT leaves only this helper, not the test that called it. The helper returns
        // void because ASSERT needs that.
        ASSERT_EQ(state().page, MenuPage::NewMatch);
        // Drops the sounds of the way here, so the first list a test reads holds its own steps
        // only.
        sfx();
    }
};

// Follows one focus through the page, so each block starts where the one before ended: the cards,
// the map, the seats and then the map again by mouse.
TEST_F(PlayTabProgram, CardsRowsMapArrowsAndDotsFromTheKeys) {
    open_new_match();
    for (const char* text : {"Classic", "Deathmatch", "Gold Rush", "Paint", "Battle Royale", "MAP", "Gallery",
                             "the usual arena, no surprises", "Who plays", "P1", "Rules", "Start",
                             "3 wins · 1:30 · Sudden death"})
        EXPECT_TRUE(shows(text)) << text;
    // One person and three bots fill the four seats of the Classic page.
    EXPECT_EQ(count("CPU"), 3u);
    EXPECT_EQ(sized(8, 8, false).size(), 2u) << "the card row is focused: arrows beside the chosen card";

    EXPECT_EQ(keys({KeyCode::ArrowRight}), std::vector<int>{17});
    EXPECT_EQ(setup().mode, core::Mode::Deathmatch);
    EXPECT_EQ(sized(8, 8, false).size(), 2u);

    // The cards stand in the order Classic, Deathmatch, Gold Rush, Paint, Battle Royale, so three
    // more steps from Deathmatch reach the last one.
    keys({KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::ArrowRight});
    ASSERT_EQ(setup().mode, core::Mode::BattleRoyale);
    EXPECT_TRUE(shows("Generated"));
    EXPECT_TRUE(shows("63x63 mine"));
    // The person counts as one of the slots: 32 by default, less one, leaves 31 bots.
    EXPECT_TRUE(shows("+ 31 bots"));
    EXPECT_TRUE(shows("You against everyone. The other slots are bots."));
    EXPECT_TRUE(shows("example"));
    EXPECT_FALSE(shows("P1"));
    EXPECT_NE(row(EntryKind::Slots), engine::Entity{});
    EXPECT_NE(row(EntryKind::Teams), engine::Entity{});
    // Battle royale has rows for slots and teams in place of the count of people, so the entry
    // list itself changes with the mode.
    EXPECT_EQ(row(EntryKind::Humans), engine::Entity{});

    // One step right of the last card wraps round to Classic. The step down then moves the focus
    // to the map row, which takes the arrows beside the card away.
    keys({KeyCode::ArrowRight, KeyCode::ArrowDown});
    ASSERT_EQ(setup().mode, core::Mode::Classic);
    EXPECT_EQ(sized(8, 8, false).size(), 0u) << "the card row is no longer focused";
    // The rows are the cards at 0, the map at 1, the people at 2 and the bots at 3. The focus is
    // put on the bots so that the click below has to bring it back to 1.
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown});
    ASSERT_EQ(page_entries(state().page, 0, setup().mode, page_context(world(), state()), false).at(state().selected),
              entry(EntryKind::Bots));

    // The picture's left arrow: the map takes the focus and steps back from
    // the first arena onto the community entry.
    const auto steps = sized(12, 126, true);
    ASSERT_EQ(steps.size(), 2u);
    click(steps[0]);
    EXPECT_EQ(state().selected, 1u);
    EXPECT_TRUE(setup().community);
    EXPECT_TRUE(shows("Community"));
    EXPECT_TRUE(shows("Enter opens the community maps for this mode"));

    const auto dots = sized(7, 7, true);
    // There is one dot per choice in the picker. The dots are sorted by x, so a dot's place in the
    // list is the place of its choice.
    ASSERT_EQ(dots.size(), current_map_choices(world()).size());
    EXPECT_EQ(click(dots[2]), std::vector<int>{17});
    // Picking an arena also leaves the community entry. The flag and the stored map are separate
    // fields, and both must be right for the page to show the arena.
    EXPECT_FALSE(setup().community);
    EXPECT_EQ(setup().maps.at(core::Mode::Classic), core::MapChoice(core::map_choice::Fixed{core::Trick(2)}));
    EXPECT_TRUE(shows("Crystal Grotto"));
}

// Uses no key after the page is open: the card, the two steppers and Start must each work by click
// alone.
TEST_F(PlayTabProgram, PaintForTwoPeopleAndABotWithTheMouseAlone) {
    open_new_match();
    EXPECT_EQ(click(card("Paint")), std::vector<int>{17});
    ASSERT_EQ(setup().mode, core::Mode::Paint);
    // Clicking the card that is already chosen makes no sound at all, neither on the press nor on
    // the release.
    EXPECT_EQ(click(card("Paint")), std::vector<int>{}) << "the current mode's card";

    const auto people = buttons_in(row(EntryKind::Humans));
    ASSERT_EQ(people.size(), 2u);
    click(people[1]);
    EXPECT_EQ(setup().humans, 2);
    // The row is looked up only now because the click on the people may have rebuilt the page, and
    // an entity taken earlier could be gone.
    const auto bots = buttons_in(row(EntryKind::Bots));
    ASSERT_EQ(bots.size(), 2u);
    click(bots[0]);
    // One press leaves one bot, so the second person had already taken a bot's seat: 3 became 2,
    // then 1. Two people, one bot and one open seat make the four.
    EXPECT_EQ(setup().bots, 1);
    EXPECT_TRUE(shows("P2"));
    EXPECT_EQ(count("CPU"), 1u);
    EXPECT_EQ(count("open"), 1u);

    click(row(EntryKind::Start));
    ASSERT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::InGame);
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Paint);
    // The open seat does not become a player: two people and one bot give three.
    EXPECT_EQ(match.game.players.size(), 3u);
    EXPECT_EQ(match.local_players, 2u);
}

// Changes two rules on the page and follows them into the match, then opens the page again to see
// that each mode keeps rules of its own.
TEST_F(PlayTabProgram, RulesPageTimeAndAPowerUpReachTheMatch) {
    open_new_match();
    // Four steps down from the cards pass the map, the people and the bots and stop at the rules
    // row.
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::Rules);
    for (const char* text : {"Classic", "Match", "Wins to take the match", "Time", "1:30", "Sudden death",
                             "Bot level", "Normal", "Items", "Which items", "Restore defaults",
                             "Rounds someone must win to take the match"})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_FALSE(shows("Respawn after"));
    // The tiles of the item grid are the only buttons of 22 by 22 here, so their number is the
    // size of the mode's pool.
    EXPECT_EQ(sized(22, 22, true).size(), 14u) << "the Classic pool";

    keys({KeyCode::ArrowDown, KeyCode::ArrowRight});
    EXPECT_TRUE(shows("2:00"));
    // Five steps from the time row at 1 reach 6, the first tile. The tiles continue the same
    // numbering, so four steps right stand on 10, the Kick tile.
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown});
    ASSERT_EQ(state().selected, 6u) << "into the grid, on its first tile";
    EXPECT_TRUE(shows("Dynamite +1 · Yes"));
    keys({KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::Enter});
    EXPECT_TRUE(shows("Kick · No"));
    EXPECT_TRUE(shows("custom"));

    keys({KeyCode::Escape});
    ASSERT_EQ(state().page, MenuPage::NewMatch);
    // Escape brought the set-up page back with the changes kept. Nothing has to be confirmed
    // before Start.
    click(row(EntryKind::Start));
    ASSERT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::InGame);
    const auto& rules = world().resource<client::session::Match>().game.rules;
    // The 2:00 shown on the page is held in seconds. The item set lists what is switched off, so a
    // Kick set to "No" is found in it.
    EXPECT_EQ(rules.time_secs, 120);
    EXPECT_TRUE(rules.items_off.contains(core::Item::Kick));

    enter(client::AppState::Menu);
    // Opens the rules page directly after the match. The 2:00 checked below shows that playing did
    // not reset Classic's rules.
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Rules, 0);
    application.update();
    application.update();
    EXPECT_TRUE(shows("2:00"));
    // The mode is changed behind the open page, which must follow it. Deathmatch shows its own
    // 3:00 and not the 2:00 set for Classic, and a respawn row replaces the wins row.
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::Deathmatch;
    application.update();
    application.update();
    for (const char* text : {"Deathmatch", "3:00", "Respawn after", "3 s"}) EXPECT_TRUE(shows(text)) << text;
    EXPECT_FALSE(shows("Wins to take the match"));
    EXPECT_EQ(sized(22, 22, true).size(), 14u);
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::GoldRush;
    application.update();
    application.update();
    EXPECT_EQ(sized(22, 22, true).size(), 13u);
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::Paint;
    application.update();
    application.update();
    EXPECT_EQ(sized(22, 22, true).size(), 15u);
    EXPECT_TRUE(shows("Hide score at the end"));
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::BattleRoyale;
    application.update();
    application.update();
    // Battle royale has no time row, and a sentence stands in its place. The check for "Time"
    // compares whole texts, so no longer text that contains the word can upset it.
    EXPECT_TRUE(shows("No clock: the gas closes the mine until one is left."));
    EXPECT_FALSE(shows("Time"));
}

// A small arena of 15 by 13 cells in the text form that read_custom_map takes. It holds line
// breaks and quotes, which the Screenshots test has to escape before it puts the text into JSON.
const std::string kArena =
    "versao = 1\ntipo = \"arena\"\ncaixotes = 75\nlayout = '''\n"
    "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
    "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
    "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";

// The page in each mode and language, wide and narrow.
TEST_F(PlayTabProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "play_tab";
    std::filesystem::create_directories(dir);
    const auto map = core::read_custom_map(kArena);
    ASSERT_TRUE(map);
    // The id is worked out from the map itself. The file below stores it as the key and the
    // player-made shot selects it, so both speak of the same arena even when the text above
    // changes.
    const core::MapId id = core::custom_map_id(map.value()).value();
    std::string body;
    // Escapes line breaks and quotes only, which is enough for this arena. A text with a backslash
    // or a tab would need more cases here.
    for (char c : kArena) body += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    // Written before the programs in the loop are built, so that they can find the map at their
    // start.
    write(file("kestrova", "mapas.json"), R"({"entries":[{"code":"X1","key":")" + core::key_hex(id) +
                                              R"(","name":"Grota Funda","body":")" + body + R"(","played":7}]})");
    // The rows below fill this by position, so a new field belongs at the end and needs a default.
    // An empty `set` leaves the mode's setup as it is, and `selected` counts rows and tiles in the
    // order of the page.
    struct Shot {
        std::string name;
        bool narrow;
        client::Lang lang;
        core::Mode mode;
        std::function<void(client::session::LocalSetup&)> set;
        client::settings::EffectsLevel effects = client::settings::EffectsLevel::Low;
        MenuPage page = MenuPage::NewMatch;
        std::size_t selected = 0;
    };
    // Starts from the default rules, so Kick is the only difference. Shared by the two rules shots
    // that select 10, which is the Kick tile.
    const auto kick_off = [](client::session::LocalSetup& s) {
        core::Rules r = core::default_rules(core::Mode::Classic);
        r.items_off.insert(core::Item::Kick);
        s.rules[core::Mode::Classic] = r;
    };
    using core::Mode;
    const std::vector<Shot> shots = {
        {"classic-en", false, client::Lang::En, Mode::Classic, {}},
        {"classic-en-effects-minimal", false, client::Lang::En, Mode::Classic, {},
         client::settings::EffectsLevel::Minimal},
        {"classic-en-effects-full", false, client::Lang::En, Mode::Classic, {}, client::settings::EffectsLevel::High},
        {"deathmatch-pt-random", false, client::Lang::Pt, Mode::Deathmatch,
         [](auto& s) { s.maps[Mode::Deathmatch] = core::map_choice::Random{}; }},
        {"gold-es-cages", false, client::Lang::Es, Mode::GoldRush,
         [](auto& s) { s.maps[Mode::GoldRush] = core::map_choice::Fixed{core::Trick(6)}; }},
        {"paint-en-player-made", false, client::Lang::En, Mode::Paint,
         [id](auto& s) { s.maps[Mode::Paint] = core::map_choice::Custom{id}; }},
        {"classic-pt-community", false, client::Lang::Pt, Mode::Classic, [](auto& s) { s.community = true; }},
        {"royale-en-32", false, client::Lang::En, Mode::BattleRoyale, {}},
        {"royale-es-8", false, client::Lang::Es, Mode::BattleRoyale,
         [](auto& s) {
             core::Rules r = core::default_rules(Mode::BattleRoyale);
             // Eight slots leave the person with seven bots.
             r.slots = 8;
             s.rules[Mode::BattleRoyale] = r;
         }},
        {"narrow-classic-en", true, client::Lang::En, Mode::Classic, {}},
        {"rules-classic-pt-kick-off", false, client::Lang::Pt, Mode::Classic, kick_off, client::settings::EffectsLevel::Low,
         MenuPage::Rules, 10},
        {"rules-paint-es", false, client::Lang::Es, Mode::Paint, {}, client::settings::EffectsLevel::Low,
         MenuPage::Rules, 1},
        {"rules-royale-en", false, client::Lang::En, Mode::BattleRoyale, {}, client::settings::EffectsLevel::Low,
         MenuPage::Rules, 0},
        {"narrow-rules-classic-es", true, client::Lang::Es, Mode::Classic, kick_off,
         client::settings::EffectsLevel::Low, MenuPage::Rules, 10},
        {"narrow-royale-pt", true, client::Lang::Pt, Mode::BattleRoyale,
         [](auto& s) {
             core::Rules r = core::default_rules(Mode::BattleRoyale);
             r.team_size = 4;
             s.rules[Mode::BattleRoyale] = r;
         }},
    };
    for (const Shot& shot : shots) {
        // The window and touch variables are set before the program is built. Touch must be
        // cleared for a wide shot, or the value of a narrow shot before it would still stand.
        env_.set("KESTROVA_WINDOW", shot.narrow ? "810x1440" : "1440x810");
        if (shot.narrow)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        // Each shot has a program of its own, so the mode, map and rules set for one do not carry
        // over into the next.
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        // One frame runs first, so the start-up is over before the settings and the setup are
        // changed below.
        program.update();
        auto& w = program.world();
        w.resource_mut<client::settings::Settings>()->lang = shot.lang;
        w.resource_mut<client::settings::Settings>()->effects = shot.effects;
        {
            auto s = w.resource_mut<client::session::LocalSetup>();
            s->mode = shot.mode;
            if (shot.set) shot.set(*s);
        }
        push_menu_page(*w.resource_mut<MenuState>(), shot.page, 0);
        // Set after the page is pushed, because the number refers to the rows of the new page.
        w.resource_mut<MenuState>()->selected = shot.selected;
        // Several frames let the page be built in its language and mode, and settle, before the
        // picture is asked for.
        for (int i = 0; i < 12; ++i) program.update();
        engine::render::screenshot(w, (dir / (shot.name + ".png")).string());
        // The request alone does not finish the picture. These frames give it time to be drawn and
        // saved before the program ends with the loop's body.
        for (int i = 0; i < 3; ++i) program.update();
    }
}

}  // namespace
