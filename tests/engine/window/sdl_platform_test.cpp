/*
 * Runs the SDL layer against a real X display. Tests open a window through SdlPlatform::open, and
 * the event test pushes hand-made SDL events into SDL's queue and checks what pump turns them
 * into. The fixture selects the x11 driver before a test body opens anything. The other tests
 * cover clipboard text, with the system clipboard and without it, and window sizes too large to
 * open as asked.
 */
#include "engine/window/sdl_platform.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/display.hpp"
#include "support/scoped_env.hpp"
#include "engine/window/clipboard.hpp"

namespace engine = kestrova::engine;

namespace {

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& display = kestrova::testing::ensure_x_display();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no window is opened
        // without a display.
        ASSERT_TRUE(display.ok) << display.error;
        env_.set("SDL_VIDEODRIVER", "x11");
    }
    kestrova::testing::ScopedEnv env_;  // read by SDL: set before any thread starts, put back after the last ends
};

std::vector<engine::PlatformEvent> pump(engine::SdlPlatform& p) {
    std::vector<engine::PlatformEvent> out;
    p.pump(out);
    return out;
}

// Keeps the events of one type in their order. The window system may add events of its own at any
// time, and filtering keeps those of other types out of the counts.
template <typename T>
std::vector<T> only(const std::vector<engine::PlatformEvent>& events) {
    std::vector<T> out;
    for (const auto& e : events)
        if (auto* t = std::get_if<T>(&e)) out.push_back(*t);
    return out;
}

}  // namespace

TEST_F(SdlWindow, OpensAtTheRequestedSizeAndTranslatesEvents) {
    engine::WindowSettings settings;
    settings.title = "Kestrova test";
    settings.width = 800;
    settings.height = 600;
    settings.resizable = false;
    // 2 x 2 pixels at 4 bytes each make the 16 bytes, all 255.
    settings.icon = engine::WindowIcon{2, 2, std::vector<uint8_t>(16, 255)};
    auto opened = engine::SdlPlatform::open(settings);
    ASSERT_TRUE(opened) << opened.error();
    engine::SdlPlatform& p = **opened;
    const engine::Window w = p.describe();
    EXPECT_EQ(w.physical_width, 800u);
    EXPECT_EQ(w.physical_height, 600u);
    EXPECT_EQ(w.scale_factor, 1.0f);
    EXPECT_FALSE(w.resizable);
    EXPECT_EQ(w.title, "Kestrova test");
    pump(p);  // whatever opening the window reported

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = p.window_id();
    e.key.keysym.scancode = SDL_SCANCODE_A;  // the "KeyA" position types "q" on an AZERTY layout
    e.key.keysym.sym = 'q';
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before each reuse; otherwise bytes of the key event
    // would be read as fields of the text event.
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "q");
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_X1;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event into the queue, so the same variable can be pushed twice.
    SDL_PushEvent(&e);  // two requests, one close

    const auto events = pump(p);
    const auto keys = only<engine::KeyEvent>(events);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key_code, engine::KeyCode::KeyA);
    EXPECT_EQ(keys[0].logical_key, "q");
    const auto texts = only<engine::TextEvent>(events);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "q");
    const auto buttons = only<engine::MouseButtonEvent>(events);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].button, engine::MouseButton::Back);
    const auto touches = only<engine::TouchEvent>(events);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].id, 77u);
    // SDL gives finger positions as fractions of the window: 0.5 of 800 is 400 and 0.25 of 600 is
    // 150.
    EXPECT_EQ(touches[0].position, (engine::WindowPoint{400, 150})) << "in window pixels";
    EXPECT_EQ(only<engine::WindowCloseEvent>(events).size(), 1u);
}

TEST_F(SdlWindow, ClipboardRoundTripsWithAWindowAndHeadless) {
    auto opened = engine::SdlPlatform::open(engine::WindowSettings{});
    ASSERT_TRUE(opened) << opened.error();
    struct Case {
        bool system;
    };
    // Both settings must behave alike, so callers need not know whether a system clipboard is
    // behind the text.
    for (const Case c : {Case{true}, Case{false}}) {
        engine::Clipboard clipboard{c.system, std::nullopt};
        ASSERT_TRUE(engine::set_clipboard_text(clipboard, "kestrova.test/m/ABC234 ação")) << c.system;
        EXPECT_EQ(engine::clipboard_text(clipboard), std::optional<std::string>("kestrova.test/m/ABC234 ação"));
        // The length is passed because a string built from the literal alone would stop at the
        // null byte. SDL takes clipboard text as a C string, which would be cut to "a".
        EXPECT_FALSE(engine::set_clipboard_text(clipboard, std::string("a\0b", 3)));
        // The byte 0xFF does not occur in valid UTF-8.
        EXPECT_FALSE(engine::set_clipboard_text(clipboard, "\xFF"));
        EXPECT_EQ(engine::clipboard_text(clipboard), std::optional<std::string>("kestrova.test/m/ABC234 ação"))
            << "a refused text leaves the clipboard as it was";
    }
}

// A side past what the window layer takes opens at the largest it takes,
// rather than failing, or turning negative and opening at 1 x 1.
TEST_F(SdlWindow, ASizePastTheLargestOpensAtTheLargest) {
    engine::WindowSettings settings;
    // This is 2^31, one more than a signed 32-bit int holds. The minimum width below is 2^32 - 1,
    // which would turn into -1, so the minimum needs the same limit as the width.
    settings.width = 2147483648u;
    settings.height = 600;
    settings.min_width = 4294967295u;
    settings.resizable = false;
    auto opened = engine::SdlPlatform::open(settings);
    ASSERT_TRUE(opened) << opened.error();
    const engine::Window w = (*opened)->describe();
    EXPECT_EQ(w.physical_width, engine::kMaxWindowExtent);
    // Each side is limited on its own: the height was in range and stays as asked.
    EXPECT_EQ(w.physical_height, 600u);
}
