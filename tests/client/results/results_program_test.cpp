// The results screen in the whole program, headless: it opens in the first
// match-over frame with the podium in order and the headline in each
// language, keeps the options dead for a second, plays again or quits, and
// leaves a still podium unchanged. Screenshots when asked for.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/hud/cards.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/looks.hpp"
#include "client/net/net.hpp"
#include "client/rank_panel/rank_panel.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/render/player_figures.hpp"
#include "client/results/offers.hpp"
#include "client/results/results.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/deaths.hpp"
#include "core/game/game.hpp"
#include "core/game/gold_rush.hpp"
#include "core/game/paint.hpp"
#include "core/game/rules.hpp"
#include "core/modes/standings.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace results = kestrova::client::results;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
using client::AppState;

client::session::LocalSetup setup_of(core::Mode mode, std::uint8_t humans, std::uint8_t bots) {
    client::session::LocalSetup setup;
    setup.mode = mode;
    setup.humans = humans;
    setup.bots = bots;
    setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
    return setup;
}

class ResultsProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    // Texts, options, states and the podium's order: no check reads a picture.
    ResultsProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsOfATieOnSmallAndTallWindows", "KESTROVA_RENDER_SHOTS"}};
    }
    void start(core::Mode mode, std::uint8_t humans, std::uint8_t bots) {
        world().insert_resource(setup_of(mode, humans, bots));
        enter(AppState::InGame);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    void tap(engine::KeyCode key) {
        engine::inject_key_tap(engine::injected_input(world()), key);
        application.update();
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    void end_match(std::optional<std::uint8_t> winner) { game().phase = core::Phase::match_over(winner); }
    // The scores a match named `winner` ends with, for the pictures: the
    // winner ahead by its mode's score, the others behind it in slot order;
    // in battle royale the others fall one a step, the winner's team last.
    void give_the_lead(std::uint8_t winner) {
        core::Game& g = game();
        const std::size_t n = std::min<std::size_t>(g.players.size(), 4);
        const auto behind = [&](std::size_t slot, int top) { return slot == winner ? top : int(slot % n) % top; };
        if (auto* dm = std::get_if<core::DeathmatchState>(&g.mode_state))
            for (std::size_t i = 0; i < n; ++i) dm->counters[i] = behind(i, 6);
        else if (auto* gold = std::get_if<core::GoldRushState>(&g.mode_state))
            for (std::size_t i = 0; i < n; ++i) gold->banked[i] = 3 * behind(i, 4);
        else if (auto* paint = std::get_if<core::PaintState>(&g.mode_state))
            for (std::size_t i = 0; i < n; ++i) paint->counts[i] = std::uint16_t(4 * behind(i, 6));
        else if (g.mode == core::Mode::Classic)
            for (std::size_t i = 0; i < n; ++i)
                g.players[i].wins = std::uint8_t(behind(i, g.rules.wins_to_match));
        else if (g.mode == core::Mode::BattleRoyale) {
            const std::uint8_t team = g.players[winner].team;
            for (std::size_t v = g.players.size(); v-- > 0;) {
                if (g.players[v].team == team || !g.players[v].alive) continue;
                core::kill_player(g, std::uint8_t(v), core::DeathCauseKind::Flame, winner);
                ++g.round_steps;
            }
        }
    }
    void set_lang(client::Lang lang) { world().resource_mut<client::settings::Settings>()->lang = lang; }

    std::size_t overlays() { return world().query<const results::ResultsOverlay>().count(); }
    std::string headline() {
        std::string out;
        world().query<const results::Headline, const tx::Text>().each(
            [&](const results::Headline&, const tx::Text& t) { out = t.value; });
        return out;
    }
    bool shows_text(const std::string& text) {
        bool found = false;
        world().query<const tx::Text>().each([&](const tx::Text& t) { found = found || t.value == text; });
        return found;
    }
    // The slots of the podium columns from left to right.
    std::vector<std::size_t> podium_slots() {
        std::vector<std::pair<float, std::size_t>> columns;
        world().query<const results::PodiumBalloon, const eui::ComputedNode>().each(
            [&](const results::PodiumBalloon& b, const eui::ComputedNode& n) { columns.push_back({n.x, b.slot}); });
        std::sort(columns.begin(), columns.end());
        std::vector<std::size_t> out;
        for (const auto& c : columns) out.push_back(c.second);
        return out;
    }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
};

TEST_F(ResultsProgram, OpensInTheFirstMatchOverFrameWithThePodiumInOrder) {
    struct Case {
        client::Lang lang;
        std::optional<std::uint8_t> winner;
        const char* headline;
        const char* subtitle;
    };
    const Case cases[] = {
        {client::Lang::En, 2, "Green wins the match!", "Classic - final"},
        {client::Lang::Pt, 2, "Verde venceu a partida!", "Clássico - fim"},
        {client::Lang::Es, 2, "¡Verde gana la partida!", "Clásico - fin"},
        {client::Lang::En, std::nullopt, "Draw!", "Classic - final"},
        {client::Lang::Pt, std::nullopt, "Empate!", "Clássico - fim"},
        {client::Lang::Es, std::nullopt, "¡Empate!", "Clásico - fin"},
    };
    for (const Case& c : cases) {
        start(core::Mode::Classic, 1, 3);
        set_lang(c.lang);
        game().players[2].wins = 3;
        game().players[0].wins = 2;
        game().players[3].wins = 1;
        end_match(c.winner);
        EXPECT_EQ(overlays(), 0u);
        frames(1);
        ASSERT_EQ(overlays(), 1u) << c.headline;
        EXPECT_EQ(headline(), c.headline);
        EXPECT_TRUE(shows_text(c.subtitle)) << c.subtitle;
        frames(1);  // laid out
        const std::vector<core::Standing> rows = core::standings(game());
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(podium_slots(), (std::vector<std::size_t>{rows[1].slot, rows[0].slot, rows[2].slot, rows[3].slot}));
        enter(AppState::Menu);
        EXPECT_EQ(overlays(), 0u);
    }
}

// Every podium mode's score counts up to the row's own score, with the word
// for one or for many; Paint counts its share of the floor.
TEST_F(ResultsProgram, ScoresCountUpToEachRowsScore) {
    struct Case {
        core::Mode mode;
        std::uint8_t winner;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {core::Mode::Classic, 1, {"3 wins", "2 wins", "0 wins"}},
        {core::Mode::Deathmatch, 0, {"6 points", "1 point", "2 points", "3 points"}},
        {core::Mode::GoldRush, 2, {"12 nuggets", "9 nuggets", "3 nuggets", "0 nuggets"}},
    };
    for (const Case& c : cases) {
        start(c.mode, 1, 3);
        set_lang(client::Lang::En);
        give_the_lead(c.winner);
        end_match(c.winner);
        frames(1);
        ASSERT_EQ(overlays(), 1u);
        run_steps(90);  // past the count-up
        frames(1);
        for (const std::string& text : c.texts) EXPECT_TRUE(shows_text(text)) << int(c.mode) << ": " << text;
        enter(AppState::Menu);
    }
}

TEST_F(ResultsProgram, OptionsWaitASecondThenPlayAgainInTheSameFrame) {
    start(core::Mode::Classic, 1, 3);
    const core::MatchSetup before = client::session::match_config(game());
    end_match(1);
    frames(1);
    frames(29);
    tap(engine::KeyCode::Enter);  // 0.5 s after opening
    EXPECT_EQ(game().phase.kind, core::PhaseKind::MatchOver);
    EXPECT_EQ(overlays(), 1u);
    frames(30);
    tap(engine::KeyCode::Enter);  // past 1 s
    EXPECT_NE(game().phase.kind, core::PhaseKind::MatchOver);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(state(), AppState::InGame);
    const core::MatchSetup after = client::session::match_config(game());
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.players, before.players);
    // The next end opens a fresh screen on the first option.
    end_match(0);
    frames(1);
    EXPECT_EQ(overlays(), 1u);
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 0u);
}

// Space and Enter are bomb keys, a pad's South its bomb button: one still
// held as the match ends confirms nothing, also as the platform repeats it
// (a release and a press in one frame, 30 times a second), however long
// the screen has been up; let go and pressed again, it plays again.
TEST_F(ResultsProgram, AKeyOrButtonHeldFromTheMatchConfirmsNothing) {
    constexpr std::uint32_t kPad = 7;
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad South" : "Space");
        const auto set = [&](bool down) {
            auto& in = engine::injected_input(world());
            if (pad)
                engine::inject_gamepad_button(in, kPad, engine::GamepadButton::South, down);
            else
                engine::inject_key(in, engine::KeyCode::Space, down);
        };
        start(core::Mode::Classic, 1, 3);
        if (pad) {
            engine::inject_gamepad_connected(engine::injected_input(world()), kPad);
            frames(1);
        }
        set(true);
        frames(1);  // held through the match's last step
        end_match(1);
        frames(1);
        ASSERT_EQ(overlays(), 1u);
        for (int f = 0; f < 120; ++f) {  // 2 s
            if (f % 2 == 1) {
                set(false);
                set(true);
            }
            frames(1);
        }
        EXPECT_EQ(game().phase.kind, core::PhaseKind::MatchOver);
        EXPECT_EQ(overlays(), 1u);
        set(false);
        frames(1);
        set(true);
        frames(1);
        EXPECT_NE(game().phase.kind, core::PhaseKind::MatchOver);
        EXPECT_EQ(overlays(), 0u);
        set(false);
        frames(1);
        if (pad) engine::inject_gamepad_disconnected(engine::injected_input(world()), kPad);
        enter(AppState::Menu);
    }
}

// English places are ordinals; a tie shares its place and the next place
// skips; Portuguese and Spanish keep the masculine ordinal sign.
TEST_F(ResultsProgram, PlacesReadAsOrdinalsInEachLanguage) {
    struct Case {
        client::Lang lang;
        std::vector<std::string> places;
    };
    const Case cases[] = {
        {client::Lang::En, {"1st", "2nd", "2nd", "4th"}},
        {client::Lang::Pt, {"1º", "2º", "2º", "4º"}},
        {client::Lang::Es, {"1º", "2º", "2º", "4º"}},
    };
    start(core::Mode::Deathmatch, 1, 3);
    for (const Case& c : cases) {
        set_lang(c.lang);
        auto& dm = std::get<core::DeathmatchState>(game().mode_state);
        dm.counters = {5, 3, 3, 1};
        end_match(0);
        frames(2);
        ASSERT_EQ(overlays(), 1u);
        // Each place shows twice: on its podium block and its list row.
        std::vector<std::string> seen;
        world().query<const tx::Text>().each([&](const tx::Text& t) {
            if (std::find(c.places.begin(), c.places.end(), t.value) != c.places.end()) seen.push_back(t.value);
        });
        std::sort(seen.begin(), seen.end());
        std::vector<std::string> twice;
        for (const std::string& place : c.places) twice.insert(twice.end(), 2, place);
        std::sort(twice.begin(), twice.end());
        EXPECT_EQ(seen, twice) << int(c.lang);
        game().phase = core::Phase::playing();
        frames(1);
        ASSERT_EQ(overlays(), 0u);
    }
}

TEST_F(ResultsProgram, DownAndConfirmQuitsToTheMenuAndOneFrameIsSelected) {
    start(core::Mode::Deathmatch, 1, 1);
    end_match(0);
    frames(61);
    auto selected_frames = [&] {
        std::size_t n = 0;
        world().query<const client::ui::SelectFrame, const eui::ImageNode>().each(
            [&](const client::ui::SelectFrame&, const eui::ImageNode& image) {
                if (!client::sprites::node_sprite_differs(image, 139)) ++n;
            });
        return n;
    };
    EXPECT_EQ(selected_frames(), 1u);
    tap(engine::KeyCode::ArrowDown);
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 1u);
    EXPECT_EQ(selected_frames(), 1u);
    tap(engine::KeyCode::ArrowDown);  // wraps over the two options
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 0u);
    tap(engine::KeyCode::ArrowUp);
    tap(engine::KeyCode::Enter);
    frames(1);
    EXPECT_EQ(state(), AppState::Menu);
}

TEST_F(ResultsProgram, TheMatchHudGivesWayToTheScreenAndComesBackForTheNextMatch) {
    // The HUD's frame, clock and cards as drawn: none may show through the
    // screen's veil, all must be back once the next match starts.
    const auto drawn_hud_nodes = [&] {
        std::size_t drawn = 0;
        const auto count = [&](const eui::ComputedNode& n) { drawn += n.visible ? 1 : 0; };
        world().query<const eui::ComputedNode, engine::With<client::hud::HudFrame>>().each(count);
        world().query<const eui::ComputedNode, engine::With<client::hud::HudClock>>().each(count);
        world().query<const eui::ComputedNode, engine::With<client::hud::Card>>().each(count);
        return drawn;
    };
    const auto root_visibility = [&] {
        std::vector<engine::render::Visibility> out;
        world().query<const client::hud::HudRoot, const engine::render::Visibility>().each(
            [&](const client::hud::HudRoot&, const engine::render::Visibility& v) { out.push_back(v); });
        return out;
    };
    using engine::render::Visibility;
    struct Case {
        core::Mode mode;
        std::uint8_t bots;
    };
    for (const Case c : {Case{core::Mode::Classic, 3}, Case{core::Mode::BattleRoyale, 7}}) {
        const std::string name(core::mode_name(c.mode));
        start(c.mode, 1, c.bots);
        const std::size_t in_match = drawn_hud_nodes();
        EXPECT_GT(in_match, 0u) << name;
        EXPECT_EQ(root_visibility(), std::vector<Visibility>{Visibility::Inherited}) << name;

        end_match(0);
        frames(1);
        ASSERT_EQ(overlays(), 1u) << name;
        EXPECT_EQ(root_visibility(), std::vector<Visibility>{Visibility::Hidden})
            << name << ": in the screen's first frame";
        EXPECT_EQ(drawn_hud_nodes(), 0u) << name;

        frames(60);
        tap(engine::KeyCode::Enter);  // Play again
        ASSERT_EQ(overlays(), 0u) << name;
        frames(2);
        EXPECT_EQ(root_visibility(), std::vector<Visibility>{Visibility::Inherited}) << name;
        EXPECT_EQ(drawn_hud_nodes(), in_match) << name << ": the next match has its HUD";
        enter(AppState::Menu);
    }
}

TEST_F(ResultsProgram, StillPodiumWritesNothingToTheMiners) {
    start(core::Mode::Classic, 1, 3);
    end_match(std::nullopt);  // a draw: nobody jumps for joy
    frames(2);
    std::size_t changed = 0;
    const auto id = world().register_system([&](engine::World& w) {
        changed = w.query<engine::Changed<eui::UiTransform>, engine::With<results::PodiumMiner>>().count() +
                  w.query<engine::Changed<eui::ImageNode>, engine::With<client::ui::SelectFrame>>().count();
    });
    world().run_system(id);
    // Idle miners only change picture; their transforms stay as written.
    for (int i = 0; i < 3; ++i) {
        frames(1);
        world().run_system(id);
        EXPECT_EQ(changed, 0u) << i;
    }
}

TEST_F(ResultsProgram, PortraitsWearTheLookTheMatchDrew) {
    // Slot 1 plays as a goblin: its podium figure and its list face must be
    // the goblin's, as every slot's must be its own race's.
    start(core::Mode::Classic, 1, 3);
    const auto* races = world().get_resource<client::looks::Races>();
    ASSERT_NE(races, nullptr);
    // Bots may draw an outfit, which hides the race: everyone in plain looks.
    for (auto& row : world().resource_mut<client::looks::Outfits>()->rows) row.reset();
    end_match(0);
    frames(2);
    ASSERT_EQ(overlays(), 1u);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const std::uint8_t race = client::looks::race_of(*races, slot);
        const auto block = client::render::race_block(static_cast<client::render::Race>(race));
        std::size_t layers = 0, outside = 0;
        world().query<const results::PodiumMiner>().each([&](const results::PodiumMiner& m) {
            if (m.slot != slot) return;
            ++layers;
            outside += m.sprite_base < block || m.sprite_base >= block + 161 ? 1 : 0;
        });
        EXPECT_EQ(layers, 5u) << "slot " << slot << ": back, body, clothing, face and hat";
        EXPECT_EQ(outside, 0u) << "slot " << slot << " is race " << int(race) << " in the match";

        const auto face = client::hud::card_face_sprite(std::nullopt, race, 0, true);
        std::size_t faces = 0;
        world().query<const eui::ImageNode, engine::Without<client::hud::CardFace>>().each(
            [&](const eui::ImageNode& image) { faces += client::sprites::node_sprite_differs(image, face) ? 0 : 1; });
        EXPECT_EQ(faces, 1u) << "slot " << slot << ": its standings row shows the face of its HUD card";
    }
}

TEST_F(ResultsProgram, SkinnedMinersWearTheSheetTheMatchDrew) {
    // A bot in the gold miner skin (row 50, yellow clothes by its art) stands
    // on the podium in that sheet, as it walked the arena, in every mode.
    for (const core::Mode mode : {core::Mode::GoldRush, core::Mode::Classic}) {
        start(mode, 1, 3);
        auto& rows = world().resource_mut<client::looks::Outfits>()->rows;
        for (auto& row : rows) row.reset();
        ASSERT_GE(rows.size(), 2u);
        rows[1] = 50;
        end_match(0);
        frames(2);
        ASSERT_EQ(overlays(), 1u);
        const client::render::WornOutfit worn{kestrova::protocol::cosmetic_kind_index(50), 50};
        const auto& races = world().resource<client::looks::Races>();
        const auto race = static_cast<client::render::Race>(client::looks::race_of(races, 1));
        std::vector<std::uint64_t> bases;
        world().query<const results::PodiumMiner>().each([&](const results::PodiumMiner& m) {
            if (m.slot == 1) bases.push_back(m.sprite_base);
        });
        EXPECT_EQ(bases, std::vector<std::uint64_t>{client::render::body_sprite(0, worn, race)});
        enter(AppState::Menu);
        frames(2);
    }
}

// Pictures of the results for looking at by eye, into the render tests'
// shots folder; skipped unless KESTROVA_RENDER_SHOTS names it.
TEST_F(ResultsProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        core::Mode mode;
        std::uint8_t humans, bots;
        client::Lang lang;
        std::optional<std::uint8_t> winner;
        bool touch = false;
        std::uint8_t team_size = 1;
        std::optional<std::size_t> winner_outfit = std::nullopt;
    };
    const Shot shots[] = {
        {"results-classic-4", core::Mode::Classic, 1, 3, client::Lang::En, 1},
        {"results-classic-4-pt", core::Mode::Classic, 1, 3, client::Lang::Pt, 1},
        {"results-deathmatch-2-es", core::Mode::Deathmatch, 1, 1, client::Lang::Es, 0},
        {"results-goldrush-4-es", core::Mode::GoldRush, 1, 3, client::Lang::Es, 2},
        {"results-paint-4", core::Mode::Paint, 1, 3, client::Lang::En, 3},
        {"results-classic-1", core::Mode::Classic, 1, 0, client::Lang::En, 0},
        {"results-draw", core::Mode::Classic, 2, 2, client::Lang::En, std::nullopt},
        {"results-br-solo", core::Mode::BattleRoyale, 1, 11, client::Lang::En, 4},
        {"results-br-team-pt", core::Mode::BattleRoyale, 1, 7, client::Lang::Pt, 5, false, 2},
        {"results-classic-4-touch", core::Mode::Classic, 1, 3, client::Lang::En, 1, true},
        {"results-goldrush-4-es-touch", core::Mode::GoldRush, 1, 3, client::Lang::Es, 2, true},
        {"results-br-solo-touch", core::Mode::BattleRoyale, 1, 11, client::Lang::Es, 4, true},
        // The black-clad ninja on top: a dark figure against the dark veil.
        {"results-classic-dark-winner", core::Mode::Classic, 1, 3, client::Lang::En, 2, false, 1, 44},
    };
    for (const Shot& s : shots) {
        client::ui::set_touch_layout(s.touch);
        auto setup = setup_of(s.mode, s.humans, s.bots);
        core::Rules rules = core::default_rules(s.mode);
        rules.team_size = s.team_size;
        setup.rules[s.mode] = rules;
        world().insert_resource(setup);
        enter(AppState::InGame);
        frames(2);
        set_lang(s.lang);
        frames(30);
        if (s.winner_outfit) world().resource_mut<client::looks::Outfits>()->rows.at(*s.winner) = *s.winner_outfit;
        if (s.winner) give_the_lead(*s.winner);
        end_match(s.winner);
        frames(20);
        run_steps(90);  // the scores counted up to the end
        frames(20);
        engine::render::screenshot(world(), (dir / (std::string(s.name) + ".png")).string());
        frames(2);
        enter(AppState::Menu);
    }
    client::ui::set_touch_layout(false);
}

// A four-way deathmatch with a tie for second on the small window and the
// tall touch one, in each language, each in a program of its own window;
// skipped unless KESTROVA_RENDER_SHOTS names the shots folder.
TEST_F(ResultsProgram, ScreenshotsOfATieOnSmallAndTallWindows) {
    const std::filesystem::path dir(std::getenv("KESTROVA_RENDER_SHOTS"));
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* window;
        bool touch;
        client::Lang lang;
        const char* name;
    };
    const Shot shots[] = {
        {"800x600", false, client::Lang::En, "results-tie-800x600-en"},
        {"800x600", false, client::Lang::Pt, "results-tie-800x600-pt"},
        {"800x600", false, client::Lang::Es, "results-tie-800x600-es"},
        {"810x1440", true, client::Lang::En, "results-tie-810x1440-touch-en"},
        {"810x1440", true, client::Lang::Pt, "results-tie-810x1440-touch-pt"},
        {"810x1440", true, client::Lang::Es, "results-tie-810x1440-touch-es"},
    };
    for (const Shot& s : shots) {
        env_.set("KESTROVA_WINDOW", s.window);
        if (s.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        auto& w = program.world();
        auto clock = w.resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = w.resource<engine::FixedTime>().timestep;
        program.update();
        w.insert_resource(setup_of(core::Mode::Deathmatch, 1, 3));
        engine::set_next_state(w, AppState::InGame);
        for (int i = 0; i < 3; ++i) program.update();
        w.resource_mut<client::settings::Settings>()->lang = s.lang;
        core::Game& g = w.resource_mut<client::session::Match>().bypass_change_detection().game;
        std::get<core::DeathmatchState>(g.mode_state).counters = {5, 3, 3, 1};
        g.phase = core::Phase::match_over(0);
        for (int i = 0; i < 120; ++i) program.update();  // the scores counted up
        engine::render::screenshot(w, (dir / (std::string(s.name) + ".png")).string());
        for (int i = 0; i < 2; ++i) program.update();
    }
    client::ui::set_touch_layout(false);
}

}  // namespace

// After a ranked match everything on the results lies inside the window
// (the title, the rank panel, the options and the ad's), each case in a
// program of its own window: the rank panel beside the rows where the width
// allows (on a 4:3 window a squad's battle royale once ran the panel past
// the bottom, under its rows), and the page in the middle of a wide one (at
// 1280 x 720 it once stood in the left half, its title over the top and
// the ad's option under the bottom). Pictures of each under
// KESTROVA_RENDER_SHOTS.
TEST_F(ResultsProgram, RankedResultsFitTheWindow) {
    struct Case {
        const char* window;
        bool touch;
        core::Mode mode;
        std::uint8_t team_size;
        bool beside;  // the panel right of the rows
    };
    const Case cases[] = {
        {"800x600", false, core::Mode::BattleRoyale, 4, true},
        {"800x600", false, core::Mode::BattleRoyale, 1, true},
        {"1440x810", false, core::Mode::BattleRoyale, 4, true},
        {"800x600", false, core::Mode::Classic, 1, true},
        {"1280x720", false, core::Mode::Classic, 1, true},
        {"1440x810", false, core::Mode::Classic, 1, true},
        {"810x1440", false, core::Mode::Classic, 1, false},
        {"810x1440", true, core::Mode::Classic, 1, false},
    };
    const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
    for (const Case& c : cases) {
        const std::string name =
            fmt::format("{}{} mode {} teams of {}", c.window, c.touch ? " touch" : "", int(c.mode), c.team_size);
        env_.set("KESTROVA_WINDOW", c.window);
        if (c.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        if (!(shots && *shots)) kestrova::testing::draw_no_pictures(program);
        auto& w = program.world();
        {
            auto clock = w.resource_mut<engine::Clock>();
            clock->mode = engine::ClockMode::Manual;
            clock->manual_delta = w.resource<engine::FixedTime>().timestep;
        }
        program.update();
        const float width = static_cast<float>(w.resource<engine::Window>().physical_width);
        const float height = static_cast<float>(w.resource<engine::Window>().physical_height);
        client::session::LocalSetup setup = setup_of(c.mode, 1, 3);
        core::Rules rules = core::default_rules(c.mode);
        rules.team_size = c.team_size;
        setup.rules[c.mode] = rules;
        w.insert_resource(setup);
        engine::set_next_state(w, AppState::InGame);
        for (int i = 0; i < 3; ++i) program.update();
        {
            auto match = w.resource_mut<client::session::Match>();
            client::session::Online online;
            online.ranked = true;
            online.names.assign(match->game.players.size(), std::nullopt);
            online.looks.assign(match->game.players.size(), {});
            online.ranks.assign(match->game.players.size(), std::nullopt);
            match.bypass_change_detection().online = online;
        }
        // The tallest panel: a league up with the pass column, and an abandon.
        kestrova::protocol::server_msg::RankedResult outcome;
        outcome.points_before = 1290;
        outcome.points_after = 1310;
        outcome.position = 1;
        outcome.humans = 4;
        outcome.coins = 30;
        outcome.balance = 1280;
        outcome.abandons = 2;
        kestrova::protocol::OutcomeExtra pass;
        pass.season = 2;
        pass.match_xp = 30;
        pass.mission_xp = 250;
        pass.xp = 3100;
        pass.level_before = 2;
        pass.level = 3;
        pass.missions_done = {{kestrova::protocol::MissionPeriod::Daily, kestrova::protocol::mission_goal::Win{}}};
        pass.rewards = {{false, 0}, {false, 1}};
        outcome.pass = pass;
        w.resource_mut<client::net::Net>()->rank_result = outcome;
        // An ad ready to be watched: its option joins the results'.
        {
            auto& offer = w.resource_mut<client::online_menu::OnlineUi>()->rewarded;
            offer.ads = kestrova::protocol::AdsView{true, 2, 50};
            offer.state = client::rewarded::kReady;
        }
        w.resource_mut<client::session::Match>().bypass_change_detection().game.phase = core::Phase::match_over(0);
        for (int i = 0; i < 90; ++i) program.update();
        ASSERT_EQ(w.query<const results::ResultsOverlay>().count(), 1u) << name;
        ASSERT_EQ(w.query<const results::AdOption>().count(), 1u) << name << ": the ad's option";
        std::vector<eui::ComputedNode> panel;
        w.query<const kestrova::client::rank_panel::RankPanel, const eui::ComputedNode>().each(
            [&](const kestrova::client::rank_panel::RankPanel&, const eui::ComputedNode& n) { panel.push_back(n); });
        ASSERT_EQ(panel.size(), 1u) << name;
        float rows_right = 0, left = width, right = 0;
        std::size_t outside = 0;
        std::string first_outside;
        w.query<const eui::ComputedNode>().each([&](engine::Entity e, const eui::ComputedNode& n) {
            if (!n.visible || n.clipped || w.get<results::Confetto>(e) || n.width <= 0) return;
            if (n.x < -0.5f || n.y < -0.5f || n.x + n.width > width + 0.5f || n.y + n.height > height + 0.5f) {
                if (outside++ == 0) first_outside = fmt::format("{} x {} at {}, {}", n.width, n.height, n.x, n.y);
            }
            if (w.get<tx::Text>(e)) {
                left = std::min(left, n.x);
                right = std::max(right, n.x + n.width);
            }
            // The rows' frames: the widest nodes left of the panel, at its height.
            if (n.x + n.width <= panel[0].x + 0.5f && n.y >= panel[0].y - 0.5f && n.y < panel[0].y + panel[0].height)
                rows_right = std::max(rows_right, n.x + n.width);
        });
        EXPECT_EQ(outside, 0u) << name << ": out of the window, the first " << first_outside;
        EXPECT_EQ(rows_right > 0, c.beside) << name << ": the panel beside the rows";
        EXPECT_NEAR((left + right) / 2, width / 2, width * 0.05f) << name << ": the page in the middle";
        if (shots && *shots) {
            const std::filesystem::path dir(shots);
            std::filesystem::create_directories(dir);
            const std::string file =
                fmt::format("results-ranked-{}{}-mode{}-teams{}.png", c.window, c.touch ? "-touch" : "", int(c.mode),
                            c.team_size);
            engine::render::screenshot(w, (dir / file).string());
            for (int i = 0; i < 2; ++i) program.update();
        }
    }
    client::ui::set_touch_layout(false);
}
