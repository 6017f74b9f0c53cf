/*
 * Checks which device kind the input module picks at start and how that kind moves as devices are
 * used. The first test builds a new InputApp for each pair of environment values and reads the
 * resources before a frame has run. The second keeps one app through a chain of presses, so each
 * step starts from the kind and the held keys the last one left, and their order matters. The kind
 * is read after a frame has taken in the injected events.
 */
#include "client/input/test_support.hpp"
#include "client/settings_test_support.hpp"
#include "client/ui/sizes.hpp"

namespace client = kestrova::client;
namespace input = kestrova::client::input;
namespace ui = kestrova::client::ui;
using engine::GamepadButton;
using engine::KeyCode;
using input::InputKind;
using kestrova::testing::InputApp;

TEST(InputModule, StartKindFollowsTheTouchSwitch) {
    struct Case {
        const char* current;  // KESTROVA_TOUCH, or null for unset
        const char* legacy;   // KELMIT_TOUCH
        InputKind want;
    };
    // KESTROVA_TOUCH decides whenever it is set: "0" there with "1" in KELMIT_TOUCH gives
    // Keyboard. Of its values here only "0" means off; an empty one or "no" still turns touch on.
    const Case cases[] = {
        {nullptr, nullptr, InputKind::Keyboard}, {"0", nullptr, InputKind::Keyboard},
        {"", nullptr, InputKind::Touch},         {"1", nullptr, InputKind::Touch},
        {"no", nullptr, InputKind::Touch},       {nullptr, "yes", InputKind::Touch},
        {nullptr, "0", InputKind::Keyboard},     {"0", "1", InputKind::Keyboard},
    };
    for (const auto& c : cases) {
        kestrova::testing::ScopedSwitches env;
        if (c.current) env.set("KESTROVA_TOUCH", c.current);
        else env.unset("KESTROVA_TOUCH");
        if (c.legacy) env.set("KELMIT_TOUCH", c.legacy);
        else env.unset("KELMIT_TOUCH");
        InputApp t;
        t.build();
        // Every resource is there before any frame or match.
        EXPECT_EQ(t.world().resource<InputKind>(), c.want) << (c.current ? c.current : "-") << (c.legacy ? c.legacy : "-");
        EXPECT_EQ(t.world().resource<input::PressLatch>(), input::PressLatch{});
        EXPECT_EQ(t.world().resource<input::TouchPad>(), input::TouchPad{});
        EXPECT_EQ(t.world().resource<input::MenuNav>(), input::MenuNav{});
    }
}

TEST(InputKindTracking, FollowsTheDeviceUsedLast) {
    InputApp t;
    // Inserted before build, which has to keep a kind already there: the first check below still
    // finds Touch.
    t.world().insert_resource(InputKind::Touch);
    t.build();
    t.pad(1);
    t.frame();
    auto kind = [&] { return t.world().resource<InputKind>(); };

    t.key(KeyCode::Escape, true);
    t.frame();
    EXPECT_EQ(kind(), InputKind::Touch) << "Escape alone changes nothing";

    // Typing into a field on the glass keeps the touch layout.
    client::input::set_nav_claim(t.world(), client::input::NavClaim::TextField, true);
    t.key(KeyCode::KeyH, true);
    t.frame();
    EXPECT_EQ(kind(), InputKind::Touch);
    client::input::set_nav_claim(t.world(), client::input::NavClaim::TextField, false);
    // H is still down, so it takes another key to make a new press.
    t.key(KeyCode::KeyJ, true);
    t.frame();
    EXPECT_EQ(kind(), InputKind::Keyboard);
    EXPECT_FALSE(ui::touch_layout());

    t.key(KeyCode::KeyK, true);
    t.button(1, GamepadButton::West, true);
    t.frame();
    EXPECT_EQ(kind(), InputKind::Gamepad) << "key and button together";

    engine::inject_mouse_button(t.in(), engine::MouseButton::Left, true);
    t.frame();
    EXPECT_EQ(kind(), InputKind::Keyboard) << "a click";

    t.key(KeyCode::KeyL, true);
    engine::inject_touch(t.in(), engine::TouchPhase::Started, 7, {10, 10});
    t.frame();
    EXPECT_EQ(kind(), InputKind::Touch) << "key and touch together";
    EXPECT_TRUE(ui::touch_layout());

    // A phone pad does not take the kind away from touch; the stick moving a
    // menu does.
    input::PadInputs pads;
    // The West button has been down since an earlier step, so this flag is the only new thing in
    // the frame.
    pads.activity = true;
    t.world().insert_resource(std::move(pads));
    t.frame();
    EXPECT_EQ(kind(), InputKind::Touch);
    t.stick(1, 1.0f, 0);
    t.frame();
    t.frame();  // the stick's flag may land a frame late
    EXPECT_EQ(kind(), InputKind::Gamepad);
    EXPECT_FALSE(ui::touch_layout());
}
