#include "engine/window/window_plugin.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/app/app.hpp"
#include "support/display.hpp"
#include "support/scoped_env.hpp"
#include "support/x_input.hpp"

namespace engine = kestrova::engine;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;

namespace {

template <typename M>
std::vector<M> unread(engine::World& world) {
    std::vector<M> out;
    for (const M& m : world.read_messages<M>()) out.push_back(m);
    return out;
}

// Feeds one of each kind of device and checks the next frame sees all of it.
void injected_input_shows_next_frame(engine::App& app) {
    engine::World& world = app.world();
    app.update();
    {
        auto& in = engine::injected_input(world);
        engine::inject_key(in, KeyCode::KeyW, true);
        engine::inject_text(in, "w");
        engine::inject_cursor(in, {320, 240});
        engine::inject_mouse_button(in, engine::MouseButton::Left, true);
        engine::inject_touch(in, engine::TouchPhase::Started, 1, {50, 60});
        engine::inject_gamepad_connected(in, 3, "pad");
        engine::inject_gamepad_button(in, 3, GamepadButton::Start, true);
        engine::inject_gamepad_axis(in, 3, GamepadAxis::LeftStickX, -0.5f);
    }
    EXPECT_FALSE(world.resource<engine::KeyInput>().pressed(KeyCode::KeyW)) << "nothing before the next frame";
    app.update();

    EXPECT_TRUE(world.resource<engine::KeyInput>().just_pressed(KeyCode::KeyW));
    EXPECT_TRUE(world.resource<engine::MouseButtons>().just_pressed(engine::MouseButton::Left));
    EXPECT_EQ(world.resource<engine::Window>().cursor_position, (engine::WindowPoint{320, 240}));
    ASSERT_EQ(world.resource<engine::Touches>().just_pressed.size(), 1u);
    EXPECT_EQ(world.resource<engine::Touches>().pressed[0].position, (engine::WindowPoint{50, 60}));
    const engine::Gamepad* pad = world.resource<engine::Gamepads>().at(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->just_pressed(GamepadButton::Start));
    EXPECT_EQ(pad->axis(GamepadAxis::LeftStickX), -0.5f);
    const auto keys = unread<engine::KeyboardInput>(world);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].text, "w");
    EXPECT_EQ(unread<engine::GamepadConnection>(world).size(), 1u);
    EXPECT_EQ(unread<engine::TouchInput>(world).size(), 1u);

    // A frame later the presses are held, no longer new.
    app.update();
    EXPECT_TRUE(world.resource<engine::KeyInput>().pressed(KeyCode::KeyW));
    EXPECT_FALSE(world.resource<engine::KeyInput>().just_pressed(KeyCode::KeyW));
    EXPECT_FALSE(world.resource<engine::Gamepads>().at(0)->just_pressed(GamepadButton::Start));
}

}  // namespace

TEST(WindowPlugin, HeadlessRunsOnInjectedInputAndEndsOnClose) {
    engine::App app;
    engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    app.add_plugin(engine::WindowPlugin{.primary = settings, .headless = true});
    const auto& window = app.world().resource<engine::Window>();
    EXPECT_TRUE(window.headless);
    EXPECT_EQ(window.width(), 1280);
    EXPECT_EQ(window.height(), 720);
    EXPECT_EQ(engine::primary_native_window(app.world()), nullptr);
    EXPECT_FALSE(app.world().resource<engine::Clipboard>().system);

    injected_input_shows_next_frame(app);

    engine::inject_window_close(engine::injected_input(app.world()));
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(unread<engine::WindowCloseRequested>(app.world()).size(), 1u);
}

TEST(WindowPlugin, CloseCanBeLeftToTheProgram) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true, .exit_on_close = false});
    engine::inject_window_close(engine::injected_input(app.world()));
    app.update();
    EXPECT_EQ(unread<engine::WindowCloseRequested>(app.world()).size(), 1u);
    EXPECT_EQ(app.exit_requested(), std::nullopt);
}

TEST(WindowPlugin, InputResourcesChangeOnlyWithInput) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
    int changes = 0;
    app.add_systems(engine::Update, [&changes](engine::World& w) {
        if (w.resource_changed<engine::KeyInput>()) ++changes;
    });
    app.update();
    const int initial = changes;  // the first run sees the freshly added resource
    app.update();
    app.update();
    EXPECT_EQ(changes, initial) << "quiet frames change nothing";
    engine::inject_key_tap(engine::injected_input(app.world()), KeyCode::KeyE);
    app.update();
    EXPECT_EQ(changes, initial + 1);
    app.update();  // the "just" sets empty again: a change
    app.update();
    EXPECT_EQ(changes, initial + 2);
}

// A slow frame can take in two taps of one key or button; folded into one
// frame they would count once. Each waits for a frame of its own, with that
// device's events after it (and a key's text) behind it, in order; the other
// devices do not wait.
TEST(WindowPlugin, EveryTapOfAKeyOrButtonWithinOneFrameIsSeen) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
    auto& in = engine::injected_input(app.world());
    engine::inject_gamepad_connected(in, 7);
    app.update();
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    engine::inject_key_tap(in, KeyCode::KeyA, "a");
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    for (int i = 0; i < 2; ++i) {
        engine::inject_mouse_button(in, engine::MouseButton::Left, true);
        engine::inject_mouse_button(in, engine::MouseButton::Left, false);
        engine::inject_gamepad_button(in, 7, GamepadButton::South, true);
        engine::inject_gamepad_button(in, 7, GamepadButton::South, false);
    }
    engine::inject_gamepad_button(in, 7, GamepadButton::East, true);
    struct Frame {
        std::vector<KeyCode> pressed;
        std::vector<std::string> typed;
        bool click;
        std::vector<GamepadButton> pad;
    };
    const Frame frames[] = {
        {{KeyCode::ArrowDown}, {"", ""}, true, {GamepadButton::South}},
        {{KeyCode::ArrowDown, KeyCode::KeyA}, {"", "", "a", ""}, true, {GamepadButton::South, GamepadButton::East}},
        {{KeyCode::ArrowDown}, {"", ""}, false, {}},
        {{}, {}, false, {}},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        app.update();
        const auto& keys = app.world().resource<engine::KeyInput>();
        EXPECT_EQ(keys.get_just_pressed(), frames[f].pressed) << "frame " << f;
        EXPECT_EQ(keys.get_just_released(), frames[f].pressed) << "frame " << f;
        EXPECT_FALSE(keys.any_pressed()) << "frame " << f;
        std::vector<std::string> typed;
        for (const auto& m : unread<engine::KeyboardInput>(app.world())) typed.push_back(m.text);
        EXPECT_EQ(typed, frames[f].typed) << "frame " << f;
        EXPECT_EQ(app.world().resource<engine::MouseButtons>().just_pressed(engine::MouseButton::Left),
                  frames[f].click)
            << "frame " << f;
        const engine::Gamepad* pad = app.world().resource<engine::Gamepads>().by_id(7);
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->buttons.get_just_pressed(), frames[f].pad) << "frame " << f;
    }
    EXPECT_TRUE(app.world().resource<engine::Gamepads>().by_id(7)->pressed(GamepadButton::East)) << "still held";
}

TEST(WindowPlugin, XWindowOpensAtTheRequestedSizeAndClosesCleanly) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    env.set("SDL_VIDEODRIVER", "x11");
    {
        engine::App app;
        engine::WindowSettings settings;
        settings.title = "Kestrova";
        settings.width = 800;
        settings.height = 600;
        settings.resizable = false;
        app.add_plugin(engine::WindowPlugin{.primary = settings});
        ASSERT_EQ(app.exit_requested(), std::nullopt) << "the window should have opened";
        SDL_Window* native = engine::primary_native_window(app.world());
        ASSERT_NE(native, nullptr);
        int w = 0, h = 0;
        SDL_GetWindowSize(native, &w, &h);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        const auto& window = app.world().resource<engine::Window>();
        EXPECT_FALSE(window.headless);
        EXPECT_EQ(window.physical_width, 800u);
        EXPECT_EQ(window.physical_height, 600u);
        EXPECT_FALSE(window.resizable);
        EXPECT_TRUE(app.world().resource<engine::Clipboard>().system);

        injected_input_shows_next_frame(app);

        // The platform's own close request (what the window's close button sends).
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_EQ(app.run(), 0);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window and video are shut down with the app";
}

// With a cap, frames keep their share of a second apart however fast they
// are drawn; a slow frame is not made up by frames in a rush.
TEST(WindowPlugin, AFrameRateCapSpacesTheFrames) {
    struct Case {
        std::int64_t last, now, period, next;
    };
    const Case cases[] = {
        {0, 1'000, 50, 1'000},     // the first frame ends when it ends
        {1'000, 1'010, 50, 1'050},  // a quick frame waits out its period
        {1'000, 1'050, 50, 1'050},
        {1'000, 1'200, 50, 1'200},  // a slow frame starts the pace anew
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::next_frame_deadline(c.last, c.now, c.period), c.next) << c.last << " " << c.now;

    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    kestrova::testing::ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "x11");
    engine::App app;
    engine::WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.frame_rate_cap = 50;
    app.add_plugin(engine::WindowPlugin{.primary = settings});
    ASSERT_EQ(app.exit_requested(), std::nullopt);
    app.update();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) app.update();
    // Five frames after the first: five periods of 20 ms at the least.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// A display that does not answer, and no display at all (where SDL would
// settle for its invisible offscreen window), both end the run with an error.
TEST(WindowPlugin, NoDisplayEndsTheRunWithAnError) {
    for (const bool named_driver : {true, false}) {
        kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
        if (named_driver) env.set("SDL_VIDEODRIVER", "x11").set("DISPLAY", ":4999");
        else env.unset("SDL_VIDEODRIVER").unset("DISPLAY").unset("WAYLAND_DISPLAY");
        engine::App app;
        app.add_plugin(engine::WindowPlugin{});
        EXPECT_EQ(engine::primary_native_window(app.world()), nullptr) << named_driver;
        EXPECT_EQ(app.run(), 1) << named_driver;
    }
}

TEST(WindowPlugin, XWindowResizeReachesTheResourceAndMessages) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    env.set("SDL_VIDEODRIVER", "x11");
    engine::App app;
    engine::WindowSettings settings;
    settings.width = 640;
    settings.height = 480;
    settings.min_width = 100;
    settings.min_height = 100;
    app.add_plugin(engine::WindowPlugin{.primary = settings});
    SDL_Window* native = engine::primary_native_window(app.world());
    ASSERT_NE(native, nullptr);
    app.update();
    unread<engine::WindowResized>(app.world());

    SDL_SetWindowSize(native, 1024, 576);
    // The X server answers asynchronously; a few frames bound the wait.
    std::vector<engine::WindowResized> resized;
    for (int frame = 0; frame < 200 && resized.empty(); ++frame) {
        app.update();
        resized = unread<engine::WindowResized>(app.world());
        if (resized.empty()) SDL_Delay(5);
    }
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized.back().width, 1024);
    EXPECT_EQ(resized.back().height, 576);
    EXPECT_EQ(app.world().resource<engine::Window>().physical_width, 1024u);
    EXPECT_EQ(app.world().resource<engine::Window>().physical_height, 576u);
}

// Input sent through the X server itself reaches the input resources: the
// whole path from a device event to KeyInput, the typed text and the cursor.
// (Mouse buttons are covered through SDL's queue in sdl_platform_test: SDL
// may drop a synthetic click that follows a pointer move too closely.)
TEST(WindowPlugin, RealXInputReachesTheResources) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    env.set("SDL_VIDEODRIVER", "x11");
    engine::App app;
    engine::WindowSettings settings;
    settings.width = 400;
    settings.height = 300;
    app.add_plugin(engine::WindowPlugin{.primary = settings});
    SDL_Window* native = engine::primary_native_window(app.world());
    ASSERT_NE(native, nullptr);
    app.update();
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(native, &wx, &wy);

    // The X server delivers asynchronously; a bounded number of frames waits for it.
    auto frames_until = [&](auto&& seen) {
        for (int frame = 0; frame < 200; ++frame) {
            app.update();
            if (seen()) return true;
            SDL_Delay(5);
        }
        return false;
    };
    ASSERT_TRUE(kestrova::testing::x_move_pointer(wx + 100, wy + 50));
    EXPECT_TRUE(frames_until([&] {
        auto p = app.world().resource<engine::Window>().cursor_position;
        return p && *p == engine::WindowPoint{100, 50};
    }));
    ASSERT_TRUE(kestrova::testing::x_key("AC01", true));  // the A position
    EXPECT_TRUE(frames_until([&] { return app.world().resource<engine::KeyInput>().pressed(KeyCode::KeyA); }));
    ASSERT_TRUE(kestrova::testing::x_key("AC01", false));
    EXPECT_TRUE(frames_until([&] { return !app.world().resource<engine::KeyInput>().pressed(KeyCode::KeyA); }));
    bool typed = false;
    for (const auto& k : unread<engine::KeyboardInput>(app.world()))
        if (k.key_code == KeyCode::KeyA && k.state == engine::ButtonState::Pressed) typed = k.text == "a";
    EXPECT_TRUE(typed) << "the press carries the text it typed";
}
