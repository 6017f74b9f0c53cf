#include <cmath>

#include "client/input/test_support.hpp"

namespace input = kestrova::client::input;
using engine::GamepadButton;
using engine::KeyCode;
using kestrova::testing::InputApp;

namespace {

input::InputList take(InputApp& t, std::size_t count, const input::PadInputs* pads = nullptr) {
    auto& w = t.world();
    return input::local_player_inputs(count, w.resource<engine::KeyInput>(), w.resource<engine::Gamepads>(),
                                      w.resource<kestrova::client::settings::Settings>(),
                                      w.resource<input::TouchPad>(), pads,
                                      w.resource_mut<input::PressLatch>().bypass_change_detection());
}

input::InputList bytes(std::initializer_list<uint8_t> v) {
    input::InputList l;
    for (uint8_t b : v) l.push_back(b);
    return l;
}

}  // namespace

TEST(InputStick, DirectionsWithHysteresis) {
    const float d = std::sqrt(0.5f);
    struct Case {
        float x, y;
        uint8_t held, want;
        const char* what;
    };
    const Case cases[] = {
        {0.29f, 0, 0, 0, "below the start length"},
        {0.31f, 0, 0, 8, "just past it"},
        {d, -d, 0, 0x09, "45 degrees up-right gives both"},
        {0, -0.25f, 1, 1, "held up stays above release"},
        {0, -0.20f, 1, 0, "and ends below it"},
        {0.4f * 0.8f, -0.4f * 0.6f, 1, 1, "below re-aim a held push gains nothing"},
        {0.5f * d, -0.5f * d, 1, 0x09, "past re-aim the new direction joins"},
        {0.5f * 0.6f, -0.5f * 0.8f, 1, 1, "right at 0.6 is below 0.643"},
        {0.8f, -0.6f, 9, 0x09, "a held diagonal holds down to 0.53"},
        {0.9f, -0.3f, 9, 8, "and drops past it"},
        {NAN, 0, 1, 0, "no reading is rest"},
    };
    for (const auto& c : cases) EXPECT_EQ(input::stick_directions(c.x, c.y, c.held, input::kPadStick), c.want) << c.what;
}

TEST(InputLocal, TapBetweenStepsCountsOnceAndSlotsAreIndependent) {
    InputApp t;
    t.build();
    t.frame();
    // A bomb tap wholly inside one frame, with no step in it.
    engine::inject_key_tap(t.in(), KeyCode::Space);
    t.frame();
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x10})) << "the latched tap";
    EXPECT_EQ(take(t, 1), bytes({0x00})) << "taken once";

    // Two players on one keyboard with the default keys.
    t.key(KeyCode::KeyW, true);
    t.key(KeyCode::KeyD, true);
    t.key(KeyCode::ArrowLeft, true);
    t.key(KeyCode::ShiftRight, true);
    t.frame();
    const auto both = take(t, 2);
    EXPECT_EQ(both, bytes({0x09, 0x24})) << "W+D for slot 0, left+detonate for slot 1";
    EXPECT_EQ(take(t, 2), bytes({0x09, 0x24})) << "held keys repeat; only taps are latched";

    EXPECT_EQ(take(t, 0).size(), 0u);
    EXPECT_EQ(take(t, 6).size(), 4u);
}

// A slow frame that takes in two taps of one key: each counts, the second
// a frame later. In the menus that is a row per tap; in a match a bomb per
// tap, taken by the steps that follow.
TEST(InputLocal, TwoTapsOfOneKeyInsideAFrameBothCount) {
    InputApp t;
    t.build();
    t.frame();
    auto& in = t.in();
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    engine::inject_key_tap(in, KeyCode::Enter);
    int downs = 0, confirms = 0;
    for (int f = 0; f < 3; ++f) {
        t.frame();
        for (input::NavAction a : input::menu_actions_this_frame(t.world())) {
            downs += a == input::NavAction::Down;
            confirms += a == input::NavAction::Confirm;
        }
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(confirms, 1);

    engine::inject_key_tap(in, KeyCode::Space);
    engine::inject_key_tap(in, KeyCode::Space);
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x10})) << "the first tap";
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x10})) << "and the second";
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x00}));
}

TEST(InputLocal, TauntPadsAndPhones) {
    InputApp t;
    t.build();
    t.frame();
    // Taunt held with W and Space: the direction drops, the bomb stays.
    t.key(KeyCode::KeyQ, true);
    t.key(KeyCode::KeyW, true);
    t.key(KeyCode::Space, true);
    t.frame();
    take(t, 1);  // the Space press was latched; empty it
    EXPECT_EQ(take(t, 1), bytes({0x10}));
    t.key(KeyCode::KeyQ, false);
    t.key(KeyCode::KeyW, false);
    t.key(KeyCode::Space, false);

    // Slot 2 bound to gamepad 2 while two pads are connected: none of its
    // own, keyboard only. Slot 1 uses the second pad.
    t.pad(10);
    t.pad(20);
    t.frame();
    t.button(20, GamepadButton::South, true);
    t.key(KeyCode::KeyI, true);
    t.frame();
    take(t, 3);
    EXPECT_EQ(take(t, 3), bytes({0, 0x10, 0x01}));
    t.button(20, GamepadButton::South, false);
    t.key(KeyCode::KeyI, false);

    // D-pad and stick together: the D-pad alone counts and the stick's
    // memory is reset.
    t.stick(10, 1.0f, 0.0f);
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x08}));
    EXPECT_EQ(t.world().resource<input::PressLatch>().stick_state[0], 0x08);
    t.button(10, GamepadButton::DPadUp, true);
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x01}));
    EXPECT_EQ(t.world().resource<input::PressLatch>().stick_state[0], 0);
    // Stick y points up on the device: pushed up it gives up.
    t.button(10, GamepadButton::DPadUp, false);
    t.stick(10, 0.0f, 1.0f);
    t.frame();
    EXPECT_EQ(take(t, 1), bytes({0x01}));

    // A phone pad's held byte contributes only its six low bits.
    t.stick(10, 0.0f, 0.0f);
    t.frame();
    input::PadInputs pads;
    pads.seats[1].held = 0xFF;
    EXPECT_EQ(take(t, 2, &pads), bytes({0, 0x3F}));
}

TEST(InputLocal, LatchTakesEveryDeviceAndFirstPlayerSeesOnlyNewPresses) {
    InputApp t;
    t.build();
    t.pad(1);
    t.frame();
    auto pads = input::PadInputs{};
    pads.seats[3].press_latch = 0xE0 | 0x20;
    t.world().insert_resource(std::move(pads));
    t.world().resource_mut<input::TouchPad>()->pressed_bits = 0x20;
    t.button(1, GamepadButton::East, true);  // slot 0's pad: detonate
    t.frame();
    t.world().resource_mut<input::TouchPad>()->pressed_bits = 0;
    EXPECT_EQ(t.world().resource<input::PressLatch>().presses, (std::array<uint8_t, 4>{0x20, 0, 0, 0x20}));
    EXPECT_EQ(t.world().resource<input::PadInputs>().seats[3].press_latch, 0) << "the pad's latch is taken";

    const auto first = [&](uint8_t touch_bits, uint8_t action) {
        auto& w = t.world();
        return input::first_player_action_pressed(w.resource<engine::KeyInput>(), w.resource<engine::Gamepads>(),
                                                  w.resource<kestrova::client::settings::Settings>(), touch_bits,
                                                  w.get_resource<input::PadInputs>(), action);
    };
    t.key(KeyCode::Space, true);
    t.frame();
    EXPECT_TRUE(first(0, 0x10));
    EXPECT_FALSE(first(0, 0x20));
    t.frame();
    EXPECT_FALSE(first(0, 0x10)) << "the second frame of a held key";
    EXPECT_TRUE(first(0x10, 0x10)) << "a touch press";
    t.world().resource_mut<input::PadInputs>()->seats[0].frame_presses = 0x20;
    EXPECT_TRUE(first(0, 0x20)) << "a phone's spectator press";
}

TEST(InputLocal, PauseSlots) {
    InputApp t;
    t.build();
    t.pad(5);
    t.pad(6);
    t.frame();
    auto slots = [&](std::size_t count, const input::PadInputs* pads) {
        auto& w = t.world();
        input::SlotList got = input::pause_pressed_slots(count, w.resource<engine::KeyInput>(),
                                                         w.resource<engine::Gamepads>(),
                                                         w.resource<kestrova::client::settings::Settings>(),
                                                         w.resource<input::TouchPad>(), pads);
        return std::vector<uint8_t>(got.begin(), got.end());
    };
    input::PadInputs pads;
    pads.seats[2].pause_requested = true;
    t.key(KeyCode::Backspace, true);                // slot 1's key
    t.button(5, GamepadButton::Start, true);         // slot 0's pad
    t.frame();
    EXPECT_EQ(slots(4, &pads), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(slots(2, &pads), (std::vector<uint8_t>{0, 1}));
    t.frame();
    EXPECT_EQ(slots(4, nullptr), (std::vector<uint8_t>{})) << "held is not pressed";
    t.world().resource_mut<input::TouchPad>()->pause_pressed = true;
    EXPECT_EQ(slots(4, nullptr), (std::vector<uint8_t>{0})) << "the touch button is slot 0's";
}
