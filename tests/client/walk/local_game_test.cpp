// The local game's set-ups as a player makes them on New match, started with
// the Start row and checked in the match they give, in the whole program
// headless: every mode with each head count, battle royale's sizes and
// teams, every arena and Random, the player-made maps of the cache, each
// keyboard set and two pads moving their own miners, a key rebound on
// Player controls and used in the next match, and the texts of Home, New
// match, the results and the pause in each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/pause/pause.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/headless_program.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/game/game.hpp"
#include "core/game/player.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;
using client::Lang;
using client::menu::EntryKind;
using client::menu::MenuPage;
using engine::GamepadButton;
using engine::KeyCode;

// Runs the whole program inside a test, driven by injected input and by writes to the menu state.
// A test prepares the environment and files, calls build() once, fills in setup(), then begins a
// match with start() and leaves it with back_to_menu(). SetUp leaves build() to the test because
// some tests change variables or write the map cache before the program exists.
class LocalGame : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SEED"}) env_.unset(n);
        // A small picture: the frames are the software renderer's.
        env_.set("KELMIT_WINDOW", "640x360");
        env_.set("KELMIT_SEED", "20261217");
        // Open help pages hold a match at step 0, so they are kept out here; the test of the first
        // match unsets this to get them.
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    void build() {
        client::app::build(application, {.headless = true, .before_plugin = {}});
        // The checks read the program's state, never a picture.
        kestrova::testing::draw_no_pictures(application);
        // The clock moves by hand, one fixed timestep an update, so frames(5) means five steps of
        // game time however fast the machine runs.
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
    }
    engine::World& world() { return application.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    engine::InjectedInput& injected() { return *world().resource_mut<engine::InjectedInput>(); }
    void tap(KeyCode key) {
        engine::inject_key_tap(injected(), key);
        frames(2);
    }
    AppState app_state() { return world().resource<engine::State<AppState>>().get(); }
    const client::menu::MenuState& menu() { return world().resource<client::menu::MenuState>(); }
    const client::session::Match& match() { return world().resource<client::session::Match>(); }
    // Gives the live set-up for writing, which skips the rows a player would use. The values
    // outlast a match, so a second start() repeats them unless the test changes them.
    client::session::LocalSetup& setup() { return *world().resource_mut<client::session::LocalSetup>(); }

    // Built anew at each call from the present page, its argument and the mode, so a position in
    // the list holds only until one of these changes.
    std::vector<client::menu::MenuEntry> entries() {
        return client::menu::page_entries(menu().page, menu().arg, world().resource<client::session::LocalSetup>().mode,
                                          client::menu::page_context(world(), menu()), false);
    }
    // Selects the page's first row of that kind, as the keys would.
    void select(EntryKind kind) {
        const auto list = entries();
        const auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.kind == kind; });
        // A failed ASSERT leaves only this helper; the test is marked as failed, but its caller
        // carries on.
        ASSERT_NE(at, list.end()) << int(kind);
        world().resource_mut<client::menu::MenuState>()->selected = std::size_t(at - list.begin());
        frames(1);
    }
    void open_new_match() {
        auto state = world().resource_mut<client::menu::MenuState>();
        // The trail is reset to Home first, so New match opens the same way whatever page an
        // earlier step left behind.
        state->back.clear();
        state->page = MenuPage::Home;
        client::menu::push_menu_page(*state, MenuPage::NewMatch, 0);
        frames(2);
    }
    // New match's Start, pressed; false when no match began.
    bool start() {
        open_new_match();
        select(EntryKind::Start);
        tap(KeyCode::Enter);
        // The resource is asked for as well as the state because match() reads it; after false a
        // test must not go on to match().
        return app_state() == AppState::InGame && world().has_resource<client::session::Match>();
    }
    void back_to_menu() {
        engine::set_next_state(world(), AppState::Menu);
        frames(2);
    }
    // Past the countdown: fifteen steps a frame for a while.
    void past_countdown() {
        auto clock = world().resource_mut<engine::Clock>();
        clock->manual_delta = engine::Duration::nanos(world().resource<engine::FixedTime>().timestep.ns * 15);
        frames(16);
        // The sixteen frames above put 16 x 15 = 240 timesteps on the clock. Without the one-step
        // pace restored, a key held for frames(5) would be down for 75 timesteps instead of 5.
        world().resource_mut<engine::Clock>()->manual_delta = world().resource<engine::FixedTime>().timestep;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { out.push_back(t.value); });
        return out;
    }
    // Compares whole strings, so Start is not found in a node that says Start match. Size and
    // place are not looked at: a text found here need not lie inside the window.
    bool shows(const std::string& text) {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The input bytes of the players' latest step, by slot.
    std::vector<core::PlayerInput> inputs() {
        std::vector<core::PlayerInput> out;
        for (const core::Player& p : match().game.players) out.push_back(p.input);
        return out;
    }

    engine::App application;
};

TEST_F(LocalGame, EveryModeWithEachHeadCountAndBattleRoyaleSizesAndTeams) {
    build();
    struct Case {
        core::Mode mode;
        std::uint8_t humans, bots;
        std::uint8_t slots = 32, team_size = 1;
        std::size_t players, local;
    };
    // Outside battle royale the players expected are humans plus bots, as 3 + 1 = 4 for GoldRush.
    // In battle royale the slots decide: one human and no bots with 8 slots give 8 players.
    const Case cases[] = {
        {core::Mode::Classic, 1, 0, 32, 1, 1, 1},      {core::Mode::Classic, 1, 3, 32, 1, 4, 1},
        {core::Mode::Deathmatch, 2, 1, 32, 1, 3, 2},   {core::Mode::GoldRush, 3, 1, 32, 1, 4, 3},
        {core::Mode::Paint, 4, 0, 32, 1, 4, 4},        {core::Mode::Paint, 2, 2, 32, 1, 4, 2},
        {core::Mode::BattleRoyale, 1, 0, 8, 1, 8, 1},  {core::Mode::BattleRoyale, 1, 0, 32, 1, 32, 1},
        {core::Mode::BattleRoyale, 1, 0, 8, 4, 8, 1},  {core::Mode::BattleRoyale, 1, 0, 32, 4, 32, 1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(core::mode_name(c.mode)) + " " + std::to_string(c.humans) + "+" +
                                 std::to_string(c.bots) + " slots " + std::to_string(c.slots) + " teams of " +
                                 std::to_string(c.team_size);
        setup().mode = c.mode;
        setup().humans = c.humans;
        setup().bots = c.bots;
        // Each battle-royale row writes its rules afresh from the mode's defaults, so the 32 slots
        // of one row can't linger into the next row's 8. The other rows keep the rules as they
        // stand and only expect a team size of 1.
        if (c.mode == core::Mode::BattleRoyale) {
            core::Rules rules = core::default_rules(c.mode);
            rules.slots = c.slots;
            rules.team_size = c.team_size;
            setup().rules[c.mode] = rules;
        }
        ASSERT_TRUE(start()) << name;
        const core::Game& game = match().game;
        EXPECT_EQ(game.mode, c.mode) << name;
        EXPECT_EQ(game.players.size(), c.players) << name;
        EXPECT_EQ(match().local_players, c.local) << name;
        EXPECT_EQ(game.rules.team_size, c.team_size) << name;
        // Teams of four: every team full, the local player's own among them.
        std::vector<int> team_count(64, 0);
        // at() throws on a team number of 64 or more instead of writing past the end. With 8 slots
        // and teams of four, two entries should reach 4 and the rest stay 0; the loop below goes
        // through the players, so it looks up only teams that have somebody.
        for (const core::Player& p : game.players) ++team_count.at(p.team);
        for (const core::Player& p : game.players)
            EXPECT_EQ(team_count[p.team], c.mode == core::Mode::BattleRoyale ? c.team_size : 1) << name;
        // The next row must begin from the menu, so that the InGame state start() looks for comes
        // from its own match.
        back_to_menu();
        EXPECT_EQ(app_state(), AppState::Menu) << name;
    }
}

// A player's first match on a fresh profile: the help pages stand before the
// first step, Enter pages through them and closes them, and the next
// identical match starts straight away.
TEST_F(LocalGame, TheFirstMatchMeetsTheHelpPagesOnce) {
    env_.unset("KESTROVA_TUTORIAL");
    build();
    setup().mode = core::Mode::Classic;
    setup().humans = 1;
    setup().bots = 1;
    setup().maps[core::Mode::Classic] = core::map_choice::Fixed{core::Trick::Galeria};
    ASSERT_TRUE(start());
    // The written return type matters: without it the lambda would return a copy of the resource.
    // Each call looks the resource up again, so the checks see its present state.
    const auto& tutorial = [&]() -> const client::tutorial::Tutorial& {
        return world().resource<client::tutorial::Tutorial>();
    };
    ASSERT_TRUE(tutorial().open);
    const std::size_t pages = tutorial().pages.size();
    EXPECT_EQ(pages, 3u) << "the mode, the controls and the power-ups";
    // The clock runs the same 240 timesteps that let the match step further down, so a count of 0
    // shows that the pages hold it back.
    past_countdown();
    EXPECT_EQ(match().game.total_steps, 0u) << "the match waits for the pages";
    for (std::size_t i = 0; i < pages; ++i) tap(KeyCode::Enter);
    EXPECT_FALSE(tutorial().open);
    // One entry is kept for each page shown, 3 here. The second start below uses the same set-up
    // and must open no pages.
    EXPECT_EQ(world().resource<client::settings::Settings>().tutorials_seen.size(), pages);
    past_countdown();
    EXPECT_GT(match().game.total_steps, 0u);
    back_to_menu();

    ASSERT_TRUE(start());
    EXPECT_FALSE(tutorial().open);
    back_to_menu();
}

TEST_F(LocalGame, EveryArenaOfTheModeAndRandom) {
    build();
    setup().mode = core::Mode::Classic;
    const std::vector<core::MapChoice> choices = client::menu::current_map_choices(world());
    std::size_t fixed = 0;
    bool random = false;
    for (const core::MapChoice& choice : choices) {
        if (std::holds_alternative<core::map_choice::Fixed>(choice)) ++fixed;
        const bool is_random = std::holds_alternative<core::map_choice::Random>(choice);
        random = random || is_random;
        if (!std::holds_alternative<core::map_choice::Fixed>(choice) && !is_random) continue;
        setup().maps[core::Mode::Classic] = choice;
        ASSERT_TRUE(start());
        // With Random the game keeps Random itself as its choice, so one comparison serves both
        // kinds. The trick is checked for a fixed arena only, since Random names none.
        EXPECT_EQ(match().game.map_choice, choice);
        if (const auto* arena = std::get_if<core::map_choice::Fixed>(&choice)) {
            EXPECT_EQ(match().game.trick, arena->trick) << "the arena's own trick";
        }
        back_to_menu();
    }
    // The counts keep the test from passing on a list that is empty or has lost an arena, when the
    // loop would simply play fewer matches.
    EXPECT_EQ(fixed, 9u);
    EXPECT_TRUE(random);
}

// A map body in TOML, with 13 rows of 15 characters in a multi-line literal. TOML drops the
// newline right after the opening quotes, so the first row is the top wall. The map's id is worked
// out from this text, so read_custom_map has to accept it.
const char* const kCachedArena =
    "versao = 1\ntipo = \"arena\"\ncaixotes = 75\nlayout = '''\n"
    "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
    "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
    "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";

// Escapes newlines and double quotes only, so a line break becomes a backslash and an n. Other
// characters pass unchanged: the text must hold no backslash, tab or other control character.
std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

// Builds one entry of the cache's JSON and hands the map's id back through id, which the caller
// needs to choose the map. The key is that same id in hex, taken from the parsed body, so key and
// body agree. Code, name and kind go in unescaped and must hold no quote or backslash. The played
// value of 7 marks an entry that has not been played yet.
std::string cache_entry(const std::string& code, const std::string& name, const char* kind, const std::string& body,
                        core::MapId& id) {
    const auto map = core::read_custom_map(body);
    EXPECT_TRUE(map) << map.error().message;
    id = core::custom_map_id(map.value()).value();
    return R"({"code":")" + code + R"(","key":")" + core::key_hex(id) + R"(","name":")" + name + R"(","kind":")" +
           kind + R"(","body":)" + json_string(body) + R"(,"played":7})";
}

TEST_F(LocalGame, PlayerMadeMapsOfTheCacheArePlayedAndMarked) {
    const auto br = core::write_custom_map(core::br_world_layout(31, 7));
    ASSERT_TRUE(br);
    core::MapId arena_id, br_id;
    const std::string arena_entry = cache_entry("A1", "Grota", "arena", kCachedArena, arena_id);
    const std::string br_entry = cache_entry("B1", "Poço", "br", br.value(), br_id);
    // Written before build(), so the cache is in place when the program comes up. The cache_entry
    // calls above have already filled in both ids.
    write(file("kestrova", "mapas.json"), R"({"entries":[)" + arena_entry + "," + br_entry + "]}");
    build();

    setup().mode = core::Mode::Classic;
    const auto arena = core::MapChoice{core::map_choice::Custom{arena_id}};
    const auto choices = client::menu::current_map_choices(world());
    ASSERT_NE(std::find(choices.begin(), choices.end(), arena), choices.end()) << "offered on New match";
    setup().maps[core::Mode::Classic] = arena;
    open_new_match();
    EXPECT_TRUE(shows("Grota")) << "its name on New match";
    ASSERT_TRUE(start());
    EXPECT_EQ(match().game.map_choice, arena);
    frames(1);
    // The match marks its map as played now, in the file at once.
    const auto cache = client::maps_cache::load_map_cache();
    // These entries come from the saved file and not from the program's own state, so they show
    // that the mark was written while the match still runs. The size is asserted before the
    // entries are indexed.
    ASSERT_EQ(cache.entries.size(), 2u);
    EXPECT_EQ(cache.entries[0].code, "A1") << "the map played last comes first";
    EXPECT_GT(cache.entries[0].played, 1700000000u);
    EXPECT_EQ(cache.entries[1].played, 7u);
    back_to_menu();

    setup().mode = core::Mode::BattleRoyale;
    setup().maps[core::Mode::BattleRoyale] = core::map_choice::Custom{br_id};
    ASSERT_TRUE(start());
    EXPECT_EQ(match().game.map_choice, (core::MapChoice{core::map_choice::Custom{br_id}}));
    EXPECT_EQ(match().game.players.size(), 8u) << "a side of 31 seats eight";
    frames(1);
    const auto marked = client::maps_cache::load_map_cache();
    ASSERT_EQ(marked.entries.size(), 2u);
    // B1 was still second after the arena's match, so its place at the front shows that this match
    // reordered the list too.
    EXPECT_EQ(marked.entries[0].code, "B1") << "the battle-royale map played last comes first";
    EXPECT_GT(marked.entries[0].played, 1700000000u);
}

struct SetKeys {
    KeyCode up, down, left, right;
};
// The index is the player's slot: row 0 steers the first miner, row 3 the fourth. The rows have to
// agree with the keys the program gives a fresh profile, as the test binds none itself.
constexpr SetKeys kSets[] = {
    {KeyCode::KeyW, KeyCode::KeyS, KeyCode::KeyA, KeyCode::KeyD},
    {KeyCode::ArrowUp, KeyCode::ArrowDown, KeyCode::ArrowLeft, KeyCode::ArrowRight},
    {KeyCode::KeyI, KeyCode::KeyK, KeyCode::KeyJ, KeyCode::KeyL},
    {KeyCode::Numpad8, KeyCode::Numpad5, KeyCode::Numpad4, KeyCode::Numpad6},
};

TEST_F(LocalGame, EachKeyboardSetAndEachPadMovesItsOwnMiner) {
    build();
    setup().mode = core::Mode::Classic;
    // Without bots each miner belongs to a person. A bot would steer by itself and upset both the
    // check on the others' input and the one that nobody has moved.
    setup().bots = 0;
    setup().maps[core::Mode::Classic] = core::map_choice::Fixed{core::Trick::Galeria};
    // Held until some step moves the miner; whichever way its corner opens.
    const auto moves_only = [&](std::size_t slot, auto&& hold) {
        const core::Player before = match().game.players.at(slot);
        const std::vector<core::Player> others = match().game.players;
        bool moved = false;
        // The ways are right, down, left and up, and the search ends at the first that shifts the
        // miner. One standing in a corner may press against a wall for a way or two before it
        // moves.
        for (int way = 0; way < 4 && !moved; ++way) {
            hold(way, true);
            frames(5);
            const core::Player& now = match().game.players.at(slot);
            moved = now.x != before.x || now.y != before.y;
            for (std::size_t o = 0; o < others.size(); ++o) {
                if (o == slot) continue;
                // The direction bits are checked and not the position, because a miner pushed
                // against a wall would stay put even if the wrong key steered it.
                EXPECT_EQ(match().game.players[o].input & core::input::kDirs, 0)
                    << "slot " << o << " held by " << slot;
            }
            // Released after a success too, or the key would still be down when the next slot is
            // tried.
            hold(way, false);
            frames(2);
        }
        EXPECT_TRUE(moved) << "slot " << slot;
    };
    // One, two, three and four people: each set moves its own miner alone,
    // and the sets of people not playing move nobody.
    for (std::uint8_t people = 1; people <= 4; ++people) {
        setup().humans = people;
        ASSERT_TRUE(start()) << int(people);
        ASSERT_EQ(match().local_players, people);
        past_countdown();
        for (std::size_t slot = 0; slot < people; ++slot)
            moves_only(slot, [&](int way, bool down) {
                const SetKeys& k = kSets[slot];
                const KeyCode key = way == 0 ? k.right : way == 1 ? k.down : way == 2 ? k.left : k.up;
                engine::inject_key(injected(), key, down);
            });
        const std::vector<core::Player> before = match().game.players;
        // Every idle set's keys one way at a time, all sets at once.
        for (int way = 0; way < 4; ++way) {
            for (bool down : {true, false}) {
                // Sets from index people on have no player: with one person rows 1 to 3 are
                // pressed, with four none are and the frames merely pass.
                for (std::size_t set = people; set < 4; ++set) {
                    const SetKeys& k = kSets[set];
                    engine::inject_key(injected(), way == 0 ? k.right : way == 1 ? k.down : way == 2 ? k.left : k.up,
                                       down);
                }
                frames(down ? 3 : 1);
            }
        }
        for (std::size_t slot = 0; slot < before.size(); ++slot) {
            EXPECT_EQ(match().game.players[slot].x, before[slot].x) << int(people) << " people, slot " << slot;
            EXPECT_EQ(match().game.players[slot].y, before[slot].y) << int(people) << " people, slot " << slot;
        }
        back_to_menu();
    }

    // Two people on pads: each pad is its player's by Player controls.
    engine::inject_gamepad_connected(injected(), 40);
    engine::inject_gamepad_connected(injected(), 41);
    frames(2);
    const auto& players = world().resource<client::settings::Settings>().players;
    ASSERT_EQ(players[0].gamepad, std::optional<std::uint8_t>(0));
    ASSERT_EQ(players[1].gamepad, std::optional<std::uint8_t>(1));
    setup().humans = 2;
    // Plays one match in which pad_of_slot gives, for each slot, the id of the pad that should
    // steer it. A failed ASSERT in here ends only this lambda.
    const auto pads_move = [&](const std::uint32_t (&pad_of_slot)[2]) {
        ASSERT_TRUE(start());
        past_countdown();
        for (std::size_t slot = 0; slot < 2; ++slot)
            moves_only(slot, [&](int way, bool down) {
                const GamepadButton b = way == 0   ? GamepadButton::DPadRight
                                        : way == 1 ? GamepadButton::DPadDown
                                        : way == 2 ? GamepadButton::DPadLeft
                                                   : GamepadButton::DPadUp;
                engine::inject_gamepad_button(injected(), pad_of_slot[slot], b, down);
            });
        back_to_menu();
    };
    pads_move({40, 41});

    // Swapped on Player controls: the first player takes the second pad
    // (the second player is left without), then the second takes the first.
    for (std::uint64_t player = 0; player < 2; ++player) {
        auto state = world().resource_mut<client::menu::MenuState>();
        // The trail is laid as though the page had been reached through Options and Controls, and
        // arg says whose controls it shows.
        state->back = {{MenuPage::Home, 0, 0}, {MenuPage::Options, 0, 0}, {MenuPage::Controls, 0, 0}};
        state->page = MenuPage::PlayerControls;
        state->arg = player;
        frames(2);
        select(EntryKind::PadSlot);
        tap(KeyCode::ArrowRight);
    }
    ASSERT_EQ(players[0].gamepad, std::optional<std::uint8_t>(1));
    ASSERT_EQ(players[1].gamepad, std::optional<std::uint8_t>(0));
    // The same moves with the ids exchanged. As moves_only also wants the other slot free of
    // directions, a pad still steering its old player would fail here.
    pads_move({41, 40});
}

TEST_F(LocalGame, AKeyReboundOnPlayerControlsIsUsedInTheNextMatch) {
    build();
    auto state = world().resource_mut<client::menu::MenuState>();
    state->back = {{MenuPage::Home, 0, 0}, {MenuPage::Options, 0, 0}, {MenuPage::Controls, 0, 0}};
    state->page = MenuPage::PlayerControls;
    state->arg = 0;
    frames(2);
    const auto list = entries();
    // Looks for the whole entry, since select() goes by kind and would stop at the first key row.
    // The 4 is the same index that keys[4] is read at below.
    const auto bomb = std::find(list.begin(), list.end(),
                                client::menu::MenuEntry{EntryKind::KeyBinding, 4, 0, {}});
    ASSERT_NE(bomb, list.end());
    world().resource_mut<client::menu::MenuState>()->selected = std::size_t(bomb - list.begin());
    frames(1);
    tap(KeyCode::Enter);
    ASSERT_TRUE(menu().capture.has_value()) << "waiting for the new key";
    tap(KeyCode::KeyZ);
    EXPECT_FALSE(menu().capture.has_value());
    const auto& keys = world().resource<client::settings::Settings>().players[0].keys;
    ASSERT_EQ(keys[4], std::optional<KeyCode>(KeyCode::KeyZ));

    setup().mode = core::Mode::Classic;
    setup().humans = 1;
    setup().bots = 0;
    ASSERT_TRUE(start());
    past_countdown();
    const auto bombs_of_first = [&] {
        return std::count_if(match().game.bombs.begin(), match().game.bombs.end(),
                             [](const core::Bomb& b) { return b.owner == 0; });
    };
    // The old key goes first, while the first player has no bomb down, so the count of 0 speaks
    // for Space alone. The bomb of KeyZ then has to bring it to exactly 1.
    engine::inject_key(injected(), KeyCode::Space, true);
    frames(3);
    engine::inject_key(injected(), KeyCode::Space, false);
    frames(2);
    EXPECT_EQ(bombs_of_first(), 0) << "the old key no longer lays dynamite";
    engine::inject_key(injected(), KeyCode::KeyZ, true);
    frames(3);
    engine::inject_key(injected(), KeyCode::KeyZ, false);
    frames(2);
    EXPECT_EQ(bombs_of_first(), 1) << "the new one does";
}

TEST_F(LocalGame, HomeNewMatchResultsAndPauseInEachLanguage) {
    build();
    struct Case {
        Lang lang;
        const char *play, *start, *again, *paused, *resume;
    };
    const Case cases[] = {
        {Lang::Pt, "Jogar!", "Começar", "Jogar de novo", "PAUSADO", "Continuar"},
        {Lang::En, "Play!", "Start", "Play again", "PAUSED", "Resume"},
        {Lang::Es, "¡Jugar!", "Empezar", "Jugar otra vez", "PAUSA", "Continuar"},
    };
    setup().mode = core::Mode::Classic;
    setup().humans = 1;
    setup().bots = 1;
    for (const Case& c : cases) {
        const std::string lang = std::to_string(int(c.lang));
        // Switched on Options' Language row, as a player switches it.
        {
            auto options = world().resource_mut<client::menu::MenuState>();
            options->back = {{MenuPage::Home, 0, 0}};
            options->page = MenuPage::Options;
            options->arg = 0;
        }
        frames(2);
        select(EntryKind::Language);
        // The limit makes a row that never reaches the language fail at the ASSERT below instead
        // of looping for ever.
        for (int i = 0; i < 3 && world().resource<client::settings::Settings>().lang != c.lang; ++i)
            tap(KeyCode::ArrowRight);
        ASSERT_EQ(world().resource<client::settings::Settings>().lang, c.lang);
        auto state = world().resource_mut<client::menu::MenuState>();
        state->back.clear();
        state->page = MenuPage::Home;
        state->selected = 0;
        frames(2);
        EXPECT_TRUE(shows(c.play)) << lang;
        open_new_match();
        EXPECT_TRUE(shows(c.start)) << lang;
        ASSERT_TRUE(start()) << lang;
        past_countdown();
        tap(KeyCode::Escape);
        ASSERT_TRUE(world().resource<client::pause::PauseState>().open) << lang;
        EXPECT_TRUE(shows(c.paused)) << lang;
        EXPECT_TRUE(shows(c.resume)) << lang;
        tap(KeyCode::Escape);
        ASSERT_FALSE(world().resource<client::pause::PauseState>().open) << lang;
        // The phase is written into the live match, so the results come up without a match being
        // played out. The pause is closed by then, which leaves the results to be checked on their
        // own.
        world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
            core::Phase::match_over(std::uint8_t{0});
        frames(3);
        EXPECT_TRUE(shows(c.again)) << lang;
        back_to_menu();
    }
}

struct WalkBox {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge don't meet: for 0 to 10 beside
    // 10 to 20, the test 10 < 10 is false.
    bool meets(const WalkBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The line under the set-up grows upwards as it wraps: on the narrow page
// two lines of it once covered the Start button's lower edge.
class NewMatchLine : public LocalGame {
protected:
    void check(const char* window, bool touch, bool shown) {
        const char* const description =
            "dynamite bursts into paint of your color; most floor painted in 2 minutes wins";
        // Replaces the 640x360 of SetUp, and has to come before build() like the touch setting.
        env_.set("KELMIT_WINDOW", window);
        if (touch) env_.set("KELMIT_TOUCH", "1");
        build();
        setup().mode = core::Mode::Paint;
        open_new_match();
        select(EntryKind::Mode);
        frames(2);
        std::optional<WalkBox> line, start;
        world().query<const engine::text::Text, const engine::ui::ComputedNode>().each(
            [&](engine::Entity e, const engine::text::Text& t, const engine::ui::ComputedNode& n) {
                if (t.value == description) line = WalkBox{n.x, n.y, n.x + n.width, n.y + n.height};
                if (t.value != "Start") return;
                // The button: the first enclosing node well taller than its label.
                for (const auto* up = world().get<engine::ChildOf>(e); up;
                     up = world().get<engine::ChildOf>(up->parent)) {
                    const auto* p = world().get<engine::ui::ComputedNode>(up->parent);
                    // A label 20 high needs a parent of at least 30 to count as the button, so a
                    // wrapper of 24 is climbed past. So is a parent without a ComputedNode, and
                    // the climb ends at a node that has no ChildOf.
                    if (p && p->height >= 1.5f * n.height) {
                        start = WalkBox{p->x, p->y, p->x + p->width, p->y + p->height};
                        break;
                    }
                }
            });
        // Needed before the box is dereferenced below; it is empty when there is no Start label or
        // no tall enough node around one.
        ASSERT_TRUE(start.has_value());
        // Being there or not is part of the check: left out means that no laid-out node carries
        // the text. Only a line that exists is compared with the button.
        EXPECT_EQ(line.has_value(), shown);
        if (line) {
            EXPECT_FALSE(line->meets(*start));
        }
    }
};

TEST_F(NewMatchLine, WideUnderTheStartButton) { check("1440x810", false, true); }
// On the tall touch window the line must be missing altogether, which leaves nothing to overlap
// the button.
TEST_F(NewMatchLine, NarrowTouchLeftOutRatherThanOverStart) { check("810x1440", true, false); }

}  // namespace
