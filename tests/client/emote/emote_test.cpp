// The emote rules: the wheel's pick order, the cooldown, the slots a player
// offers, showing an emote, whose online emotes are shown, where a balloon
// hangs (blending, hops, cages) and how it pops, shrinks and dims.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/controls.hpp"
#include "client/emote/rules.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "core/game/game.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::emote {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

constexpr std::int32_t cell(std::int32_t c) { return c * 256 + 128; }

TEST(EmoteRules, BalloonPopsStaysAndShrinks) {
    struct Case {
        float age;
        float scale;
    };
    const Case cases[] = {{0.0f, 0.2f}, {0.07f, 1.138f}, {0.14f, 1.0f},
                          {0.7f, 1.0f}, {1.32f, 1.0f},   {1.41f, 0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(balloon_scale(c.age), c.scale, 2e-3f) << c.age;
    EXPECT_TRUE(balloon_alive(0.0f));
    EXPECT_TRUE(balloon_alive(1.499f));
    EXPECT_FALSE(balloon_alive(1.5f));
    EXPECT_FALSE(balloon_alive(-0.01f));
    // Never below 0.2 while popping in.
    for (float t = 0; t < 0.14f; t += 0.005f) EXPECT_GE(balloon_scale(t), 0.2f) << t;
    // Two frames, switching every 0.2 s from frame 0; numbers cap at 13.
    EXPECT_EQ(balloon_sprite(3, 0.0f), 10483u + 6u);
    EXPECT_EQ(balloon_sprite(3, 0.21f), 10483u + 7u);
    EXPECT_EQ(balloon_sprite(3, 0.41f), 10483u + 6u);
    EXPECT_EQ(balloon_sprite(40, 0.0f), 10509u);
}

TEST(EmoteRules, WheelPickOrderAndTheSlotsOffered) {
    const controls::SlotControls slot = controls::default_bindings()[0];
    const KeyCode up = *slot.keys[0], right = *slot.keys[3];
    engine::Gamepad pad;
    const auto press = [](engine::KeyInput& k, KeyCode key) {
        k.press(key);
        return &k;
    };
    {  // Up and right in one frame: up wins.
        engine::KeyInput keys;
        press(keys, right);
        press(keys, up);
        EXPECT_EQ(wheel_pick(keys, slot, nullptr), 0);
    }
    {  // A key press elsewhere and the d-pad right: the d-pad decides.
        engine::KeyInput keys;
        press(keys, KeyCode::KeyZ);
        pad.buttons.press(GamepadButton::DPadRight);
        EXPECT_EQ(wheel_pick(keys, slot, &pad), 1);
        // Right key and d-pad down: right comes first.
        press(keys, right);
        pad.buttons.clear_just_pressed(GamepadButton::DPadRight);
        pad.buttons.press(GamepadButton::DPadDown);
        EXPECT_EQ(wheel_pick(keys, slot, &pad), 1);
    }
    {  // No key this frame: the d-pad alone.
        engine::KeyInput keys;
        engine::Gamepad left;
        left.buttons.press(GamepadButton::DPadLeft);
        EXPECT_EQ(wheel_pick(keys, slot, &left), 3);
        EXPECT_FALSE(wheel_pick(keys, slot, nullptr));
    }

    EXPECT_FALSE(cooling_down(WheelState{}, 5.0f));
    EXPECT_TRUE(cooling_down(WheelState{2.0f, false, false}, 4.99f));
    EXPECT_FALSE(cooling_down(WheelState{2.0f, false, false}, 5.0f));

    session::Match match;
    const std::vector<std::string> two{"emote_pipoca", "emote_zzz"};
    EXPECT_EQ(slot_emotes(match, two, 0).count, 2u);
    EXPECT_EQ(slot_emotes(match, two, 0).ids[1], "emote_zzz");
    // Local players 2 to 4 always offer the free emotes.
    const EmoteSlots free = slot_emotes(match, two, 2);
    ASSERT_EQ(free.count, 4u);
    EXPECT_EQ(free.ids[0], "emote_oi");
    EXPECT_EQ(free.ids[3], "emote_gg");
    const std::vector<std::string> six{"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(emote_slots_of(six).count, 4u);
    // Online: the own seat's looks, or the free ones when it has none.
    match.online = session::Online{};
    match.online->seat = 1;
    match.online->looks.resize(2);
    match.online->looks[1].emotes = {"emote_caveira"};
    EXPECT_EQ(slot_emotes(match, two, 0).count, 1u);
    match.online->seat = 3;
    EXPECT_EQ(slot_emotes(match, two, 0).count, 4u);
}

TEST(EmoteRules, ShowingAnEmote) {
    Balloons b;
    const auto shown = show_emote(b, 2, "emote_coracao", 7.0f, 3);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->number, 6);
    EXPECT_EQ(shown->race, 3);
    ASSERT_TRUE(b.entries[2]);
    EXPECT_EQ(b.entries[2]->started, 7.0f);
    EXPECT_EQ(emote_number(b.entries[2]->row), 6);
    // Replaced by the next one, the life restarting.
    ASSERT_TRUE(show_emote(b, 2, "emote_trilha_liga", 8.0f, 3));
    EXPECT_EQ(b.entries[2]->started, 8.0f);
    EXPECT_EQ(emote_number(b.entries[2]->row), 13);
    // Above player 31: the sound, no balloon.
    Balloons none;
    EXPECT_TRUE(show_emote(none, 40, "emote_oi", 1.0f, 0));
    EXPECT_EQ(none, Balloons{});
    // Unknown ids and rows of another kind: nothing at all.
    EXPECT_FALSE(show_emote(none, 0, "emote_nada", 1.0f, 0));
    EXPECT_FALSE(show_emote(none, 0, "Emote_oi", 1.0f, 0));
    const std::string_view look = protocol::cosmetic_catalogue()[0].key;
    EXPECT_FALSE(show_emote(none, 0, look, 1.0f, 0));
    EXPECT_EQ(none, Balloons{});
    EXPECT_EQ(icon_sprite("emote_zzz"), 9785u + 11u);
    EXPECT_EQ(icon_sprite("nothing"), 9785u);
}

TEST(EmoteRules, WhoseOnlineEmotesAreShown) {
    session::Match local;
    EXPECT_TRUE(remote_emote_shown(local, settings::EmotesFrom::None, nullptr, 5));

    session::Match online;
    online.online = session::Online{};
    online.online->seat = 0;
    online.online->names = {"eu", "Ana", " Ana", std::nullopt};
    online_menu::OnlineUi ui;
    ui.friends = protocol::FriendsView{};
    protocol::Friend ana;
    ana.nick = "ana";
    ui.friends->friends.push_back(ana);
    struct Case {
        const char* name;
        settings::EmotesFrom from;
        std::size_t seat;
        bool with_friends;
        bool shown;
    };
    const Case cases[] = {
        {"own echo under None", settings::EmotesFrom::None, 0, true, true},
        {"None", settings::EmotesFrom::None, 1, true, false},
        {"All", settings::EmotesFrom::All, 3, false, true},
        {"friend differing by case", settings::EmotesFrom::Friends, 1, true, true},
        {"friend with a blank", settings::EmotesFrom::Friends, 2, true, false},
        {"seat without a name", settings::EmotesFrom::Friends, 3, true, false},
        {"seat past the names", settings::EmotesFrom::Friends, 9, true, false},
        {"no friends view", settings::EmotesFrom::Friends, 1, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remote_emote_shown(online, c.from, c.with_friends ? &ui : nullptr, c.seat), c.shown)
            << c.name;
}

TEST(EmoteRules, AnchorBlendsHopsAndHides) {
    core::Game g;
    g.players.resize(2);
    g.players[0].x = cell(3);
    g.players[0].y = cell(2);
    session::Interp interp;
    interp.alpha = 0.5f;
    // No previous position: the current one; y 4 units down, snapped.
    auto at = emote_anchor(g, &interp, 0);
    ASSERT_TRUE(at);
    EXPECT_FLOAT_EQ((*at)[0], 3 * 16 + 8);
    EXPECT_FLOAT_EQ((*at)[1], -(2 * 16 + 8) - 4);
    // Half-way from 64 units to the left: blended.
    interp.players_before = {{cell(3) - 64, cell(2)}};
    at = emote_anchor(g, &interp, 0);
    EXPECT_FLOAT_EQ((*at)[0], 3 * 16 + 8 - 2);
    // A jump of a cell or more is not blended.
    interp.players_before = {{cell(1), cell(2)}};
    EXPECT_FLOAT_EQ((*emote_anchor(g, &interp, 0))[0], 3 * 16 + 8);
    // Mid-hop: half-way through a two-cell arc rises 9 x 2 + 6 = 24 units.
    interp.players_before.clear();
    g.players[0].body = core::body::Launched{
        .hops_left = 1, .arc = 2, .cells_flown = 1, .dir = core::Dir::Right, .progress = 0};
    EXPECT_FLOAT_EQ((*emote_anchor(g, &interp, 0))[1], -(2 * 16 + 8) - 4 + 24);
    // Dead, absent, off the map, shut in a cage: none.
    g.players[0].body = core::body::Riding{.closing = 0, .travel = 0, .to = {}};
    EXPECT_FALSE(emote_anchor(g, &interp, 0));
    g.players[0].body = core::body::Riding{.closing = 3, .travel = 0, .to = {}};
    EXPECT_TRUE(emote_anchor(g, &interp, 0));
    g.players[1].alive = false;
    EXPECT_FALSE(emote_anchor(g, &interp, 1));
    EXPECT_FALSE(emote_anchor(g, &interp, 2));
    g.players[0].x = -1'000'000;
    EXPECT_FALSE(emote_anchor(g, nullptr, 0));
}

TEST(EmoteRules, BalloonsDimInTheFinalStretch) {
    struct Case {
        const char* name;
        core::Mode mode;
        core::PhaseKind phase;
        std::uint32_t round_steps;
        bool dim;
    };
    const std::uint32_t end = 90 * 60;
    const Case cases[] = {
        {"paint 11 s left", core::Mode::Paint, core::PhaseKind::Playing, end - 601, false},
        {"paint 10 s left", core::Mode::Paint, core::PhaseKind::Playing, end - 600, true},
        {"paint overtime", core::Mode::Paint, core::PhaseKind::Overtime, end + 60, true},
        {"classic before sudden death", core::Mode::Classic, core::PhaseKind::Playing, end - 1, false},
        {"classic sudden death", core::Mode::Classic, core::PhaseKind::Playing, end, true},
        {"gold rush 31 s left", core::Mode::GoldRush, core::PhaseKind::Playing, end - 1801, false},
        {"gold rush last 30 s", core::Mode::GoldRush, core::PhaseKind::Playing, end - 1800, true},
        {"gold rush countdown", core::Mode::GoldRush, core::PhaseKind::Countdown, end, false},
    };
    for (const Case& c : cases) {
        core::Game g;
        g.mode = c.mode;
        if (c.mode == core::Mode::Paint) g.mode_state = core::PaintState{};
        if (c.mode == core::Mode::GoldRush) g.mode_state = core::GoldRushState{};
        g.rules.time_secs = 90;
        g.phase = core::Phase{c.phase, 0, std::nullopt};
        g.round_steps = c.round_steps;
        EXPECT_EQ(balloons_dimmed(g), c.dim) << c.name;
    }
}

}  // namespace
}  // namespace kestrova::client::emote
