/*
 * Drives the input layer with injected events, without opening a real window, and checks both of
 * its results: the state that lives on across frames and the messages returned for one frame. Each
 * test fills an InjectedInput and passes it to Rig::frame, which starts the input frame and then
 * applies the events in order. Order matters within a frame, since each event acts on the state
 * left by the one before. Every test makes its own Rig, so state carries between the frames of a
 * test but not between tests.
 */
#include "engine/window/platform_event.hpp"

#include <gtest/gtest.h>

#include "engine/window/inject.hpp"

namespace engine = kestrova::engine;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

// The resources of one window and one pump helper.
struct Rig {
    engine::KeyInput keys;
    engine::MouseButtons mouse;
    engine::Touches touches;
    engine::Gamepads pads;
    engine::Window window;
    // Refers to the members above, which is how changes made through targets show up in rig.keys
    // and the rest. A copied Rig would go on acting on the members of the first.
    engine::InputTargets targets{keys, mouse, touches, pads, window};

    // What a frame left for the next comes first, as the window plugin does.
    std::vector<engine::PlatformEvent> later;

    engine::InputMessages frame(const engine::InjectedInput& in) {
        engine::InputMessages out;
        std::vector<engine::PlatformEvent> events;
        // The swap leaves later empty before apply_platform_events gets to fill it again, so an
        // event put off is replayed once. Those events go in ahead of the new ones, which keeps
        // the order of arrival.
        events.swap(later);
        events.insert(events.end(), in.events.begin(), in.events.end());
        // Must come before the events are applied: it ends the "just pressed" and "just released"
        // marks of the previous frame, and run afterwards it would wipe the ones this frame sets.
        engine::begin_input_frame(targets);
        engine::apply_platform_events(targets, out, events, later);
        return out;
    }
    engine::InputMessages frame() { return frame(engine::InjectedInput{}); }
};

}  // namespace

TEST(PlatformEvents, KeysHeldPressedAndReleasedPerFrame) {
    Rig rig;
    engine::InjectedInput in;
    engine::inject_key(in, KeyCode::KeyW, true);
    engine::inject_key_tap(in, KeyCode::Space);
    engine::inject_key(in, KeyCode::Unidentified, true);
    auto out = rig.frame(in);
    EXPECT_TRUE(rig.keys.pressed(KeyCode::KeyW));
    EXPECT_TRUE(rig.keys.just_pressed(KeyCode::KeyW));
    EXPECT_FALSE(rig.keys.pressed(KeyCode::Space)) << "a tap within one frame";
    EXPECT_TRUE(rig.keys.just_pressed(KeyCode::Space));
    EXPECT_TRUE(rig.keys.just_released(KeyCode::Space));
    EXPECT_EQ(rig.keys.get_pressed(), std::vector<KeyCode>{KeyCode::KeyW}) << "unidentified keys are never held";
    // One message for KeyW, two for the tap of Space and one for the unidentified key. Index 2 is
    // thus the release of the tap, and index 3 shows that a key without a code is still reported
    // although the held state ignores it.
    ASSERT_EQ(out.keyboard.size(), 4u);
    EXPECT_EQ(out.keyboard[0].logical_key, "w");
    EXPECT_EQ(out.keyboard[2].state, engine::ButtonState::Released);
    EXPECT_EQ(out.keyboard[3].key_code, KeyCode::Unidentified);

    // Next frame: still held, no longer "just"; a repeat is a message but no new press.
    engine::InjectedInput repeat;
    // The first flag is the press, the second marks it as a repeat.
    repeat.events.emplace_back(engine::KeyEvent{KeyCode::KeyW, "w", true, true, ""});
    out = rig.frame(repeat);
    EXPECT_TRUE(rig.keys.pressed(KeyCode::KeyW));
    EXPECT_FALSE(rig.keys.just_pressed(KeyCode::KeyW));
    EXPECT_FALSE(rig.keys.just_released(KeyCode::Space));
    ASSERT_EQ(out.keyboard.size(), 1u);
    EXPECT_TRUE(out.keyboard[0].repeat);

    // Losing the focus lets go of everything held.
    engine::InjectedInput blur;
    blur.events.emplace_back(engine::WindowFocusEvent{false});
    out = rig.frame(blur);
    EXPECT_FALSE(rig.keys.any_pressed());
    // No key-up event was injected. The release is made from the focus loss, so code that waits
    // for just_released still sees the key end.
    EXPECT_TRUE(rig.keys.just_released(KeyCode::KeyW));
    ASSERT_EQ(out.focused.size(), 1u);
    EXPECT_FALSE(rig.window.focused);
}

TEST(PlatformEvents, TextJoinsItsKeyPressAndInputMethodsCommit) {
    Rig rig;
    engine::InjectedInput in;
    // A press followed by its text (how the platform reports typing).
    in.events.emplace_back(engine::KeyEvent{KeyCode::KeyC, "c", true, false, ""});
    engine::inject_text(in, "ç");
    // Text after a release does not join anything: it stands alone.
    engine::inject_key(in, KeyCode::KeyC, false);
    engine::inject_text(in, "!");
    // An input method composes, then commits.
    in.events.emplace_back(engine::ImePreeditEvent{"ni", 2, 2});
    in.events.emplace_back(engine::ImePreeditEvent{"你", 3, 3});
    engine::inject_text(in, "你");
    auto out = rig.frame(in);

    // Two key events and three texts make four messages: "ç" is folded into the press at index 0,
    // the release is index 1, and "!" and "你" each get a message of their own.
    ASSERT_EQ(out.keyboard.size(), 4u);
    EXPECT_EQ(out.keyboard[0].key_code, KeyCode::KeyC);
    EXPECT_EQ(out.keyboard[0].text, "ç");
    EXPECT_EQ(out.keyboard[1].state, engine::ButtonState::Released);
    EXPECT_EQ(out.keyboard[2].key_code, KeyCode::Unidentified);
    EXPECT_EQ(out.keyboard[2].text, "!");
    EXPECT_EQ(out.keyboard[3].text, "你");
    EXPECT_FALSE(rig.keys.any_pressed());

    // Two preedits and one commit. Only the text that arrives while a composition is open counts
    // as a commit; "ç" and "!" came before any preedit and leave no entry here.
    ASSERT_EQ(out.ime.size(), 3u);
    EXPECT_EQ(out.ime[0].kind, engine::Ime::Kind::Preedit);
    EXPECT_EQ(out.ime[1].text, "你");
    EXPECT_EQ(out.ime[2].kind, engine::Ime::Kind::Commit);
    EXPECT_EQ(out.ime[2].text, "你");
    EXPECT_FALSE(rig.window.ime_composing);
}

TEST(PlatformEvents, MouseButtonsCursorAndWheel) {
    Rig rig;
    engine::InjectedInput in;
    engine::inject_cursor(in, {10, 20});
    engine::inject_mouse_button(in, engine::MouseButton::Left, true);
    engine::inject_wheel(in, 0, -2);
    engine::inject_wheel(in, 3.5f, 0, engine::MouseScrollUnit::Pixel);
    auto out = rig.frame(in);
    EXPECT_TRUE(rig.mouse.just_pressed(engine::MouseButton::Left));
    EXPECT_EQ(rig.window.cursor_position, (engine::WindowPoint{10, 20}));
    // The two wheel turns stay separate messages in order, each with its own unit, and are not
    // summed.
    ASSERT_EQ(out.wheel.size(), 2u);
    EXPECT_EQ(out.wheel[0].y, -2);
    EXPECT_EQ(out.wheel[1].unit, engine::MouseScrollUnit::Pixel);
    ASSERT_EQ(out.cursor_moved.size(), 1u);

    engine::InjectedInput leave;
    leave.events.emplace_back(engine::CursorLeftEvent{});
    engine::inject_mouse_button(leave, engine::MouseButton::Left, false);
    out = rig.frame(leave);
    // Leaving clears the position instead of keeping the last {10, 20}, so readers must handle an
    // empty one. The button release that follows is still recorded.
    EXPECT_EQ(rig.window.cursor_position, std::nullopt);
    EXPECT_TRUE(rig.mouse.just_released(engine::MouseButton::Left));
    EXPECT_FALSE(rig.mouse.just_pressed(engine::MouseButton::Left));
}

TEST(PlatformEvents, TouchesKeepTheirIdsPhasesAndPreviousPositions) {
    Rig rig;
    engine::InjectedInput in;
    engine::inject_touch(in, TouchPhase::Started, 7, {100, 200});
    engine::inject_touch(in, TouchPhase::Started, 9, {5, 5});
    engine::inject_touch(in, TouchPhase::Ended, 9, {6, 6});  // a tap within the frame
    auto out = rig.frame(in);
    // Finger 9 started and ended within the frame, so it appears in just_pressed and just_released
    // but not in pressed. Code that looks only at pressed would miss the tap.
    ASSERT_EQ(rig.touches.pressed.size(), 1u);
    EXPECT_EQ(rig.touches.pressed[0].id, 7u);
    ASSERT_EQ(rig.touches.just_pressed.size(), 2u);
    EXPECT_EQ(rig.touches.just_pressed[1].id, 9u);
    ASSERT_EQ(rig.touches.just_released.size(), 1u);
    EXPECT_EQ(rig.touches.just_released[0].position, (engine::WindowPoint{6, 6}));
    EXPECT_EQ(out.touches.size(), 3u);

    engine::InjectedInput move;
    engine::inject_touch(move, TouchPhase::Moved, 7, {110, 190});
    engine::inject_touch(move, TouchPhase::Moved, 7, {140, 180});
    engine::inject_touch(move, TouchPhase::Moved, 99, {1, 1});  // unknown finger: ignored
    rig.frame(move);
    const engine::Touch* t = rig.touches.get_pressed(7);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->start_position, (engine::WindowPoint{100, 200}));
    // The previous position is the one before the latest move, not the one at the end of the last
    // frame. The finger went {100, 200}, {110, 190}, {140, 180}, so position minus previous gives
    // (30, -10), while the whole frame covered (40, -20).
    EXPECT_EQ(t->previous_position, (engine::WindowPoint{110, 190}));
    EXPECT_EQ(t->position, (engine::WindowPoint{140, 180}));
    EXPECT_TRUE(rig.touches.just_pressed.empty());
    EXPECT_EQ(rig.touches.pressed.size(), 1u);

    engine::InjectedInput cancel;
    engine::inject_touch(cancel, TouchPhase::Canceled, 7, {140, 180});
    rig.frame(cancel);
    EXPECT_TRUE(rig.touches.pressed.empty());
    ASSERT_EQ(rig.touches.just_canceled.size(), 1u);
    // A cancelled touch is listed apart from released ones, so code acting on a release does not
    // fire for it.
    EXPECT_TRUE(rig.touches.just_released.empty());
}

TEST(PlatformEvents, GamepadsInAStableListByIdentifier) {
    Rig rig;
    engine::InjectedInput in;
    engine::inject_gamepad_connected(in, 5, "second");
    engine::inject_gamepad_connected(in, 2, "first");
    engine::inject_gamepad_connected(in, 5, "again");  // already known: nothing new
    engine::inject_gamepad_button(in, 5, GamepadButton::South, true);
    engine::inject_gamepad_button(in, 42, GamepadButton::South, true);  // no such pad
    engine::inject_gamepad_axis(in, 2, GamepadAxis::LeftStickY, 1.7f);
    auto out = rig.frame(in);
    // The list is ordered by identifier, not by connection: pad 5 connected first, yet pad 2 is at
    // index 0. at() takes an index, so at(2) is null here even though a pad with identifier 2
    // exists.
    ASSERT_EQ(rig.pads.list.size(), 2u);
    EXPECT_EQ(rig.pads.at(0)->name, "first");
    EXPECT_EQ(rig.pads.at(1)->id, 5u);
    EXPECT_EQ(rig.pads.at(2), nullptr);
    EXPECT_EQ(out.gamepad_connections.size(), 2u);
    EXPECT_TRUE(rig.pads.at(1)->just_pressed(GamepadButton::South));
    EXPECT_EQ(rig.pads.at(1)->value(GamepadButton::South), 1.0f);
    EXPECT_EQ(rig.pads.at(0)->axis(GamepadAxis::LeftStickY), 1.0f) << "clamped";

    // Triggers become buttons past a threshold, with a gap before release.
    struct Step {
        float value;
        bool pressed;
    };
    // The steps run in order on one pad, each starting from the state the last one left. 0.5 does
    // not press and 0.75 does; 0.7 and 0.66 then keep the button held, and 0.6 lets go. A trigger
    // hovering around one value therefore does not flicker.
    const Step steps[] = {{0.5f, false}, {0.75f, true}, {0.7f, true}, {0.66f, true}, {0.6f, false}, {1.2f, true}};
    for (const auto& s : steps) {
        engine::InjectedInput t;
        engine::inject_gamepad_axis(t, 2, GamepadAxis::RightZ, s.value);
        rig.frame(t);
        EXPECT_EQ(rig.pads.at(0)->pressed(GamepadButton::RightTrigger2), s.pressed) << s.value;
    }
    // The last step sent 1.2, so the trigger's analogue value is clamped to 1 as the stick's is,
    // and can be read through the button.
    EXPECT_EQ(rig.pads.at(0)->value(GamepadButton::RightTrigger2), 1.0f);

    engine::InjectedInput gone;
    engine::inject_gamepad_disconnected(gone, 2);
    out = rig.frame(gone);
    ASSERT_EQ(rig.pads.list.size(), 1u);
    // An index is not a lasting handle: 0 meant pad 2 a frame ago and now means pad 5. Code that
    // follows one pad across frames needs its identifier.
    EXPECT_EQ(rig.pads.at(0)->name, "second") << "the remaining pad moves up";
    ASSERT_EQ(out.gamepad_connections.size(), 1u);
    EXPECT_FALSE(out.gamepad_connections[0].connected);
    // The message carries the name itself, since the pad can no longer be looked up in the list.
    EXPECT_EQ(out.gamepad_connections[0].name, "first");
}

TEST(PlatformEvents, WindowSizeScaleAndClose) {
    Rig rig;
    // Sets the size the first event repeats, so that event has nothing to change.
    rig.window.physical_width = 800;
    rig.window.physical_height = 600;
    engine::InjectedInput in;
    in.events.emplace_back(engine::WindowSizeEvent{800, 600, 1.0f});  // unchanged: no message
    in.events.emplace_back(engine::WindowSizeEvent{2000, 1000, 2.0f});
    in.events.emplace_back(engine::WindowSizeEvent{2000, 1000, 0.0f});  // nonsense scale counts as 1
    engine::inject_window_close(in);
    in.events.emplace_back(engine::LifecycleEvent{engine::AppLifecycle::Suspended});
    auto out = rig.frame(in);
    // Messages carry the physical size divided by the scale: 2000 x 1000 at 2.0 gives 1000 x 500.
    // The third event keeps the physical size, but its scale of 0 is taken as 1, so the width
    // becomes 2000; a change of scale alone is enough for a message.
    ASSERT_EQ(out.resized.size(), 2u);
    EXPECT_EQ(out.resized[0].width, 1000);
    EXPECT_EQ(out.resized[0].height, 500);
    EXPECT_EQ(out.resized[1].width, 2000);
    EXPECT_EQ(rig.window.scale_factor, 1.0f);
    EXPECT_EQ(out.close_requested.size(), 1u);
    EXPECT_EQ(out.lifecycle, std::vector<engine::AppLifecycle>{engine::AppLifecycle::Suspended});
}
