#include "client/walk/walk_program.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "client/assets/page_stream.hpp"
#include "client/net/net.hpp"
#include "client/settings/writer.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"
#include "support/display.hpp"
#include "support/x_input.hpp"
#include "support/x_window.hpp"

namespace kestrova::testing {

namespace client = kestrova::client;
using engine::KeyCode;

namespace {

struct WallPing {
    std::chrono::steady_clock::time_point at{};
};

void ping_each_real_second(engine::World& world) {
    auto ping = world.resource_mut<WallPing>();
    const auto wall = std::chrono::steady_clock::now();
    if (wall - ping->at < std::chrono::seconds(1)) return;
    ping->at = wall;
    if (auto net = world.get_resource_mut<client::net::Net>()) net.bypass_change_detection().last_ping = -1e9;
}

}  // namespace

const char* xkb_name(KeyCode key) {
    switch (key) {
        case KeyCode::Enter: return "RTRN";
        case KeyCode::Escape: return "ESC";
        case KeyCode::F2: return "FK02";
        case KeyCode::Backspace: return "BKSP";
        case KeyCode::Space: return "SPCE";
        case KeyCode::Tab: return "TAB";
        case KeyCode::ArrowUp: return "UP";
        case KeyCode::ArrowDown: return "DOWN";
        case KeyCode::ArrowLeft: return "LEFT";
        case KeyCode::ArrowRight: return "RGHT";
        case KeyCode::ShiftRight: return "RTSH";
        case KeyCode::KeyW: return "AD02";
        case KeyCode::KeyQ: return "AD01";
        case KeyCode::KeyE: return "AD03";
        case KeyCode::KeyU: return "AD07";
        case KeyCode::KeyB: return "AB05";
        case KeyCode::KeyT: return "AD05";
        case KeyCode::KeyX: return "AB02";
        case KeyCode::KeyG: return "AC05";
        case KeyCode::KeyA: return "AC01";
        case KeyCode::KeyS: return "AC02";
        case KeyCode::KeyD: return "AC03";
        case KeyCode::KeyI: return "AD08";
        case KeyCode::KeyJ: return "AC07";
        case KeyCode::KeyK: return "AC08";
        case KeyCode::KeyL: return "AC09";
        case KeyCode::KeyO: return "AD09";
        case KeyCode::KeyP: return "AD10";
        case KeyCode::KeyM: return "AB07";
        case KeyCode::KeyZ: return "AB01";
        case KeyCode::Numpad8: return "KP8";
        case KeyCode::Numpad5: return "KP5";
        case KeyCode::Numpad4: return "KP4";
        case KeyCode::Numpad6: return "KP6";
        case KeyCode::Numpad0: return "KP0";
        case KeyCode::NumpadAdd: return "KPAD";
        default: return nullptr;
    }
}

WalkProgram::WalkProgram() {
    const XDisplay& display = ensure_x_display();
    if (!display.ok) {
        display_error_ = display.error;
        return;
    }
    // Read by SDL itself, so from the environment.
    process_env_.set("SDL_VIDEODRIVER", "x11");
    // A key held down while a loaded machine draws a slow frame must not
    // repeat: each press of a walk is one press (a repeated Enter would
    // confirm the field it has just opened).
    display_name_ = display.name;
    repeat_was_on_ = x_set_auto_repeat(display_name_, false);
    if (!repeat_was_on_) display_error_ = "no keyboard on " + display_name_;
}

void WalkProgram::SetUp() {
    ASSERT_TRUE(display_error_.empty()) << display_error_;
    DataFolderTest::SetUp();
    for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SEED"})
        env_.unset(n);
    // The help pages would hold every match still before its first step.
    env_.set("KESTROVA_TUTORIAL", "0");
    env_.set("KELMIT_SEED", "20261217");
    env_.set("KELMIT_AUDIO_CAPTURE", (root_ / "mix.wav").string());
    if (!window_size.empty()) env_.set("KELMIT_WINDOW", window_size);
    if (touch) env_.set("KELMIT_TOUCH", "1");
    for (const auto& [name, value] : program_env) env_.set(name, value);
    for (const auto& [name, bytes] : program_files) write(root_ / name, bytes);
    if (const char* folder = std::getenv("KESTROVA_RENDER_SHOTS")) {
        shots = std::filesystem::path(folder) / "walk";
        std::filesystem::create_directories(shots);
    }

    client::app::build(application);
    ASSERT_EQ(application.exit_requested(), std::nullopt) << "the window should have opened";
    // Stills are taken of every frame as a player sees it; without them no
    // frame draws until a walk looks.
    world().resource_mut<engine::render::RenderContext>().bypass_change_detection().draw = !shots.empty();
    fast(false);
    frame();
    // Without a window manager the keyboard follows the pointer: rest it
    // inside the window so the keys reach it.
    SDL_Window* native = engine::primary_native_window(world());
    ASSERT_NE(native, nullptr);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(native, &x, &y);
    SDL_GetWindowSize(native, &w, &h);
    SDL_RaiseWindow(native);
    ASSERT_TRUE(x_move_pointer(x + w - 2, y + h - 2));
    frame();
}

void WalkProgram::TearDown() {
    // The program may have asked to stop; the renderer lets go of the device
    // at the end of that frame, so nothing more is run. A window's settings
    // are written on a thread of their own, which may still be putting its
    // temporary file in the scratch folder: let it finish before the folder goes.
    if (application.world().has_resource<client::settings::SettingsWriter>())
        application.world().resource_mut<client::settings::SettingsWriter>().bypass_change_detection().wait();
    if (repeat_was_on_.value_or(false)) x_set_auto_repeat(display_name_, true);
    DataFolderTest::TearDown();
}

void WalkProgram::frame() { application.update(); }

bool WalkProgram::frames_until(const std::function<bool()>& seen, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (seen()) return true;
        if (application.exit_requested()) return seen();
        frame();
    }
    return seen();
}

bool WalkProgram::pages_in() {
    // The pages decode on other threads on the wall clock, slower than fast
    // frames on a loaded machine: the wait is bounded by the wall clock too.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!client::assets::asked_pages_in(world())) {
        if (application.exit_requested() || std::chrono::steady_clock::now() > end) return false;
        frame();
    }
    return true;
}

void WalkProgram::hold(KeyCode key, bool down) {
    const char* name = xkb_name(key);
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(x_key(name, down));
    // The X server delivers asynchronously, and on a loaded machine it is
    // one more process waiting for a core: the wait is bounded by the wall
    // clock, not by a count of frames that a fast frame rate uses up.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        if (application.exit_requested()) return;
        SDL_Delay(1);
        frame();
        if (world().resource<engine::KeyInput>().pressed(key) == down) return;
    } while (std::chrono::steady_clock::now() < end);
    FAIL() << "the key " << name << (down ? " down" : " up") << " never reached the program";
}

void WalkProgram::press(KeyCode key) {
    hold(key, true);
    hold(key, false);
}

bool WalkProgram::press_until(KeyCode key, const std::function<bool()>& seen) {
    for (int i = 0; i < 3 && !seen(); ++i) {
        press(key);
        frames_until(seen, 5);
    }
    return seen();
}

void WalkProgram::draw_frames(bool on) {
    world().resource_mut<engine::render::RenderContext>().bypass_change_detection().draw = on;
    if (!on) return;
    // A window held back for its first complete picture has shown nothing
    // yet, so there is nothing to look at: a walk can get there that early.
    const auto held = [&] { return world().resource<engine::render::RenderContext>().hold_window; };
    if (held() && !frames_until([&] { return !held(); }, 600)) ADD_FAILURE() << "the window never showed a picture";
}

void WalkProgram::shot(const std::string& name) {
    if (shots.empty()) return;
    draw_frames(true);
    // A screen just built asks for the pages of its pictures (the shop's
    // outfits): the still waits for them, as a player's eye would.
    if (!pages_in()) ADD_FAILURE() << "the pages asked for never came in before " << name;
    ++shot_number;
    const std::string number = (shot_number < 10 ? "0" : "") + std::to_string(shot_number) + "-";
    engine::render::screenshot(world(), (shots / (number + name + ".png")).string());
    frame();
}

void WalkProgram::fast(bool on) {
    auto clock = world().resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    const engine::Duration step = world().resource<engine::FixedTime>().timestep;
    clock->manual_delta = on ? engine::Duration::nanos(step.ns * 15) : step;
}

void WalkProgram::ping_on_wall_clock() {
    application.insert_resource(WallPing{});
    application.add_systems(engine::First, ping_each_real_second);
}

bool WalkProgram::select_row(const std::string& label, KeyCode key) {
    for (int tries = 0; tries < 40; ++tries) {
        if (selected_row().rfind(label, 0) == 0) return true;
        press(key);
    }
    ADD_FAILURE() << "no row " << label << " on page " << int(menu().page) << " (at " << selected_row() << ")";
    return false;
}

bool WalkProgram::results_open() { return world().query<const client::results::ResultsOverlay>().count() > 0; }

bool WalkProgram::play_to_results(int limit) {
    fast(true);
    // A match's first frames wait for its pages on the wall clock, and the
    // match does not step meanwhile: those frames are not counted, and
    // their wait is bounded by the wall clock as pages_in's is.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int played = 0; played < limit && !results_open() && !application.exit_requested();) {
        const bool held = client::assets::picture_held_for_pages(world());
        frame();
        if (!held) ++played;
        else if (std::chrono::steady_clock::now() > end) break;
    }
    fast(false);
    return results_open();
}

std::vector<std::string> WalkProgram::texts() {
    std::vector<std::string> out;
    world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
        [&](const engine::text::Text& t) { out.push_back(t.value); });
    return out;
}

bool WalkProgram::shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

bool WalkProgram::holds_text(engine::Entity e, const std::string& text) {
    if (const auto* t = world().get<engine::text::Text>(e); t && t->value == text) return true;
    if (const auto* kids = world().get<engine::Children>(e))
        for (const engine::Entity k : kids->list)
            if (holds_text(k, text)) return true;
    return false;
}

void WalkProgram::click(const std::function<bool(engine::Entity)>& wanted, const std::string& what) {
    namespace eui = engine::ui;
    // The smallest such button: a row that is a button itself holds its
    // buttons' texts too.
    std::optional<std::array<int, 2>> at;
    float area = 0;
    world().query<const eui::Button, const eui::ComputedNode>().each(
        [&](engine::Entity e, const eui::Button&, const eui::ComputedNode& n) {
            if (!n.visible || !(n.width > 0) || !(n.height > 0) || (at && n.width * n.height >= area)) return;
            const float x = n.x + n.width / 2, y = n.y + n.height / 2;
            if (n.clipped && !(x >= n.clip[0] && x < n.clip[2] && y >= n.clip[1] && y < n.clip[3])) return;
            if (!wanted(e)) return;
            at = std::array<int, 2>{static_cast<int>(x), static_cast<int>(y)};
            area = n.width * n.height;
        });
    ASSERT_TRUE(at.has_value()) << "no button on screen: " << what;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_Window* native = engine::primary_native_window(world());
    SDL_GetWindowPosition(native, &x, &y);
    SDL_GetWindowSize(native, &w, &h);
    ASSERT_TRUE(x_move_pointer(x + (*at)[0], y + (*at)[1]));
    frames(2);
    ASSERT_TRUE(x_button(1, true));
    frames(2);
    ASSERT_TRUE(x_button(1, false));
    frames(2);
    ASSERT_TRUE(x_move_pointer(x + w - 2, y + h - 2));
    frames(1);
}

}  // namespace kestrova::testing
