// The menu's draw system and binding capture in the whole program, headless:
// when pages are rebuilt, the panel's ease-in, the scroll offset on a page
// change, and capturing keys and pad buttons with injected input.
// Screenshots of the pages when KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "client/headless_program.hpp"
#include "client/menu/capture.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/systems.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/store.hpp"
#include "client/touch/touch.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/input.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
using engine::GamepadButton;
using engine::KeyCode;

// Runs the whole program without a window on screen and counts page builds from outside, by
// watching for new MenuRoot entities after each update. Tests write the menu's resources directly
// and then run frames to let the systems react.
class MenuDraw : public kestrova::testing::HeadlessProgramTest {
  protected:
    // Rebuild counts, eases, scroll requests and captures: none depends on
    // the picture's size (the pictures below choose their own windows).
    MenuDraw() {
        small_window = "480x270";
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
        // No check reads a picture; the pictures asked for are drawn.
        no_pictures = true;
    }
    // Frames run, counting the page roots that appear.
    int frames(int n) {
        int built = 0;
        for (int i = 0; i < n; ++i) {
            application.update();
            // Index and generation together name a root, so a page that reuses a freed index still
            // counts as new. Index 5 with generation 2 gives the key 5 * 2^32 + 2. Roots are
            // looked at after the update, so one that appears and vanishes within a single update
            // is not counted.
            for (const engine::Entity e : world().query<engine::With<menu::MenuRoot>>().entities())
                if (seen_.insert(std::uint64_t(e.index) << 32 | e.generation).second) ++built;
        }
        return built;
    }
    menu::MenuState& state() { return *world().resource_mut<menu::MenuState>(); }
    engine::InjectedInput& injected() { return *world().resource_mut<engine::InjectedInput>(); }
    client::settings::Settings& settings() { return *world().resource_mut<client::settings::Settings>(); }
    // Returns a copy of the panel's transform. Without a panel it returns the default transform,
    // which is also the value of a panel at rest, so a check against the default does not prove
    // that a panel exists.
    engine::ui::UiTransform panel() {
        engine::ui::UiTransform t;
        world().query<const engine::ui::UiTransform, engine::With<menu::MenuPanel>>().each(
            [&](const engine::ui::UiTransform& u) { t = u; });
        return t;
    }
    // Sets the page without touching the back stack. It also puts the selection back to 0, so a
    // test that wants another row must set it after this call.
    void open(menu::MenuPage page, std::uint64_t arg) {
        auto s = world().resource_mut<menu::MenuState>();
        s->page = page;
        s->arg = arg;
        s->selected = 0;
    }

    // Keys of the roots seen so far in this test. They are kept between calls of frames(), so a
    // page counted once is not counted again by a later call.
    std::set<std::uint64_t> seen_;
};

// The first frames build Home and put its root into seen_, which is why the idle count after them
// can be 0.
TEST_F(MenuDraw, RebuildsOnlyWhenThePageChanges) {
    frames(2);
    EXPECT_EQ(frames(120), 0) << "an idle Home is built once";
    state().selected = 1;
    EXPECT_EQ(frames(30), 1) << "a move rebuilds once";
    EXPECT_EQ(panel(), engine::ui::UiTransform{}) << "and does not restart the ease-in";

    open(menu::MenuPage::PlayerControls, 0);
    EXPECT_EQ(frames(30), 1);
    // The page stays the same and only the slot differs, yet this must count as a new page. A
    // single frame follows, so that the panel is still caught on its way in.
    open(menu::MenuPage::PlayerControls, 1);
    EXPECT_EQ(frames(1), 1);
    EXPECT_NE(panel(), engine::ui::UiTransform{}) << "a new slot restarts the ease-in";
    frames(30);
    EXPECT_EQ(panel(), engine::ui::UiTransform{});

    *world().resource_mut<menu::MenuView>() = menu::MenuView{};
    EXPECT_EQ(frames(5), 1) << "a reset view forces a rebuild";

    // Another page with a different argument: the rows and key decide.
    open(menu::MenuPage::Options, 0);
    frames(2);
    state().arg = 7;
    EXPECT_EQ(frames(5), 0);
}

// A stale offset of 80 must not carry over to a new page, but a request to follow the selection
// made together with the page change must still be met.
TEST_F(MenuDraw, PageChangeResetsTheScrollButServesTheRequest) {
    frames(2);
    world().resource_mut<client::touch::ScrollDrag>()->offset = 80;
    open(menu::MenuPage::SoundTest, 0);
    frames(1);
    EXPECT_EQ(world().resource<client::touch::ScrollDrag>().offset, 0);

    open(menu::MenuPage::Home, 0);
    frames(1);
    world().resource_mut<client::touch::ScrollDrag>()->offset = 80;
    open(menu::MenuPage::SoundTest, 0);
    // Set after open(), which clears the selection. The request has to be served after the reset
    // within the same frame: in the other order the offset would end at 0 and the selected row
    // would be out of view.
    state().selected = 100;
    world().resource_mut<client::touch::ScrollDrag>()->follow_selection = true;
    frames(1);
    const auto& drag = world().resource<client::touch::ScrollDrag>();
    EXPECT_FALSE(drag.follow_selection);
    EXPECT_GT(drag.offset, 0);
}

TEST_F(MenuDraw, SelectionBeyondTheEndAndUnselectableRows) {
    using menu::EntryKind;
    // Rows 0 and 2 can be selected, 1 and 3 cannot. Index 99 is first cut to 3, which is a
    // section, and the search forward wraps to 0; index 1 moves on to 2. When no row can be
    // selected the index stays as it is, and an empty list gives 0.
    const std::vector<menu::MenuEntry> rows{
        menu::entry(EntryKind::Play), menu::indexed(EntryKind::Section, 1), menu::entry(EntryKind::Quit),
        menu::indexed(EntryKind::Section, 2)};
    EXPECT_EQ(menu::clamp_selection(rows, 99), 0u) << "the last is a section: wraps to the first row";
    EXPECT_EQ(menu::clamp_selection(rows, 1), 2u);
    EXPECT_EQ(menu::clamp_selection(rows, 2), 2u);
    const std::vector<menu::MenuEntry> sections(3, menu::indexed(EntryKind::Section, 0));
    EXPECT_EQ(menu::clamp_selection(sections, 1), 1u);
    EXPECT_EQ(menu::clamp_selection({}, 5), 0u);

    frames(2);
    // Home ends in a row that can hold the selection, so 500 is cut to the last index without
    // wrapping.
    state().selected = 500;
    frames(1);
    const auto& view = world().resource<menu::MenuView>();
    EXPECT_EQ(view.selected, view.rows.size() - 1);
}

// The offset starts at 8 and is down to 1 after 0.09 seconds, an eighth of the way left, so the
// panel slows as it arrives. By half a second it rests at exactly 0 and scale 1.
TEST(MenuDrawEase, NinetyMillisecondsIn) {
    const menu::PanelEase e = menu::panel_ease(0.09f);
    EXPECT_NEAR(e.translation_y, 1.0f, 1e-5);
    EXPECT_NEAR(e.scale, 0.995f, 1e-6);
    EXPECT_EQ(menu::panel_ease(0.5f), (menu::PanelEase{0, 1}));
    EXPECT_EQ(menu::panel_ease(0).translation_y, 8);
}

// Global because the counting system is a plain function with no state of its own. Tests set it to
// zero before each stretch they measure.
std::uint32_t panel_writes = 0;
void count_panel_writes(engine::World& world) {
    world.query<engine::Changed<engine::ui::UiTransform>, engine::With<menu::MenuPanel>>().each(
        [&](engine::Entity) { ++panel_writes; });
}

// Comparing transforms cannot show a panel that is rewritten with the same value every frame, so
// this counts change marks instead. The counter is cleared once the ease-in is over, and from then
// on it must stay at 0.
TEST_F(MenuDraw, IdlePanelIsNotWritten) {
    application.add_systems(engine::Last, count_panel_writes);
    frames(2);
    open(menu::MenuPage::Options, 0);  // Home's play hub has no list panel
    panel_writes = 0;
    frames(3);
    EXPECT_GT(panel_writes, 0u) << "easing in";
    frames(20);
    panel_writes = 0;
    frames(5);
    EXPECT_EQ(panel_writes, 0u);
}

// ---- capture ----------------------------------------------------------------------------

class MenuCapture : public MenuDraw {
  protected:
    // Builds the controls page of slot 1 before a test starts its capture. Tests that capture for
    // another slot name it in begin().
    void SetUp() override {
        MenuDraw::SetUp();
        open(menu::MenuPage::PlayerControls, 1);
        frames(1);
    }
    // Device 0 captures a key and 1 a pad button. The action is the index into the slot's keys or
    // pad array, and slots count from 0.
    void begin(std::uint8_t device, std::uint8_t action, std::uint64_t slot) {
        menu::begin_binding_capture(world(), device, action, slot);
    }
    bool capturing() { return world().resource<menu::MenuState>().capture.has_value(); }
};

// The same key is tapped twice: in the frame the capture starts it is ignored, in the next it is
// bound. A key belongs to one action across all slots here, so slot 0 is left without a key for Up
// instead of getting one in exchange. Loading the settings again shows that the change was stored
// too.
TEST_F(MenuCapture, KeyTakenAfterTheArmingFrameAndSaved) {
    ASSERT_EQ(settings().players[0].keys[0], KeyCode::KeyW);
    begin(0, 4, 1);  // slot 1's Bomb
    engine::inject_key_tap(injected(), KeyCode::KeyW);
    frames(1);
    EXPECT_TRUE(capturing()) << "the arming frame takes nothing";
    engine::inject_key_tap(injected(), KeyCode::KeyW);
    frames(2);
    EXPECT_FALSE(capturing());
    EXPECT_EQ(settings().players[1].keys[4], KeyCode::KeyW);
    EXPECT_FALSE(settings().players[0].keys[0]) << "slot 0's Up lost W";
    const auto saved = client::settings::load_settings().settings;
    EXPECT_EQ(saved.players[1].keys[4], KeyCode::KeyW);
}

TEST_F(MenuCapture, UnboundKeysWaitAndTimeOut) {
    begin(0, 0, 0);
    frames(1);
    engine::inject_key_tap(injected(), KeyCode::Unidentified);
    frames(2);
    EXPECT_TRUE(capturing());
    // The longest frame the clock allows, so the five seconds pass quickly.
    world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(250);
    // 17 frames of 250 ms make 4.25 seconds, still within the limit; 4 more make 5.25 and pass it.
    // The few short frames before them have the remaining 0.75 seconds as room. A timeout leaves
    // the old key in place.
    frames(17);
    EXPECT_TRUE(capturing());
    frames(4);
    EXPECT_FALSE(capturing());
    EXPECT_EQ(settings().players[0].keys[0], KeyCode::KeyW);
}

// Key and click arrive in the same frame, after the arming frame, and the click must win: Q is not
// bound and W stays.
TEST_F(MenuCapture, ClickCancelsEvenWithAKey) {
    begin(0, 0, 0);
    frames(1);
    engine::inject_key_tap(injected(), KeyCode::KeyQ);
    engine::inject_mouse_button(injected(), engine::MouseButton::Left, true);
    frames(1);
    EXPECT_FALSE(capturing());
    EXPECT_EQ(settings().players[0].keys[0], KeyCode::KeyW);
}

TEST_F(MenuCapture, PadButtonsSwapWithinTheSlot) {
    engine::inject_gamepad_connected(injected(), 7);
    frames(1);
    // Without a pad of its own the slot listens to whichever pad is connected, here number 7.
    settings().players[0].gamepad.reset();
    ASSERT_EQ(settings().players[0].pad[1], GamepadButton::East);
    begin(1, 0, 0);  // Bomb, South now
    frames(1);
    engine::inject_gamepad_button(injected(), 7, GamepadButton::DPadUp, true);  // never taken
    frames(1);
    EXPECT_TRUE(capturing());
    engine::inject_gamepad_button(injected(), 7, GamepadButton::East, true);
    frames(1);
    EXPECT_FALSE(capturing()) << "any connected pad serves a slot without one";
    // Unlike keys, pad buttons are exchanged inside the slot, so no action is left without one:
    // Bomb goes from South to East, and Detonate from East to South.
    EXPECT_EQ(settings().players[0].pad[0], GamepadButton::East);
    EXPECT_EQ(settings().players[0].pad[1], GamepadButton::South) << "Detonate took Bomb's old button";

    // A slot whose pad is not connected never takes a button.
    settings().players[2].gamepad = 3;
    begin(1, 1, 2);
    frames(1);
    // East is still held from the first capture. It is released so that the press of North is the
    // one new input this capture could take.
    engine::inject_gamepad_button(injected(), 7, GamepadButton::East, false);
    frames(1);
    engine::inject_gamepad_button(injected(), 7, GamepadButton::North, true);
    frames(2);
    EXPECT_TRUE(capturing());
}

TEST(MenuCaptureRule, BindPadButton) {
    client::controls::SlotControls slot;
    // The action that loses South receives the button the other one had, North. Binding the same
    // button a second time must change nothing.
    menu::bind_pad_button(slot, 3, GamepadButton::South);  // Taunt takes Bomb's South
    EXPECT_EQ(slot.pad[3], GamepadButton::South);
    EXPECT_EQ(slot.pad[0], GamepadButton::North);
    menu::bind_pad_button(slot, 3, GamepadButton::South);
    EXPECT_EQ(slot.pad[3], GamepadButton::South);
}

// Uses a schedule of its own, so the test decides how often the systems run. The first two runs do
// nothing, the third starts a capture, and a fourth does not start another. The slot comes from
// the page opened in SetUp, device and action from the selected row.
TEST_F(MenuCapture, ScriptedCaptureOnItsThirdRun) {
    state().selected = 10;  // the second pad-button row
    engine::Schedule scripted;
    scripted.add(menu::scripted_capture_systems());
    for (int i = 0; i < 2; ++i) scripted.run(world());
    EXPECT_FALSE(capturing());
    scripted.run(world());
    ASSERT_TRUE(capturing());
    const menu::BindCapture c = *world().resource<menu::MenuState>().capture;
    EXPECT_EQ(c.device, 1);
    EXPECT_EQ(c.action, 1);
    EXPECT_EQ(c.slot, 1u);
    state().capture.reset();
    scripted.run(world());
    EXPECT_FALSE(capturing());
}

// ---- pictures ---------------------------------------------------------------------------

TEST_F(MenuDraw, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    // One picture: file name without extension, window size, input kind, page, selected row and
    // language.
    struct Shot {
        const char* name;
        const char* window;
        bool touch;
        menu::MenuPage page;
        std::size_t selected;
        client::Lang lang;
    };
    const Shot shots[] = {
        {"menu-home-wide", "1440x810", false, menu::MenuPage::Home, 0, client::Lang::En},
        {"menu-home-800", "800x600", false, menu::MenuPage::Home, 2, client::Lang::Pt},
        {"menu-home-tall", "810x1440", true, menu::MenuPage::Home, 0, client::Lang::Es},
        {"menu-newmatch-wide", "1440x810", false, menu::MenuPage::NewMatch, 1, client::Lang::Pt},
        {"menu-options-wide", "1440x810", false, menu::MenuPage::Options, 1, client::Lang::Es},
        {"menu-controls-800", "800x600", false, menu::MenuPage::PlayerControls, 3, client::Lang::En},
        {"menu-soundtest-tall", "810x1440", true, menu::MenuPage::SoundTest, 40, client::Lang::En},
    };
    for (const Shot& s : shots) {
        // Set before the program is built, as each shot starts a new one. Touch is unset
        // explicitly, or the picture after a tall touch one would inherit it.
        env_.set("KESTROVA_WINDOW", s.window);
        if (s.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        kestrova::client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        w.resource_mut<client::settings::Settings>()->lang = s.lang;
        {
            auto st = w.resource_mut<menu::MenuState>();
            // Pages other than Home get Home to go back to, as if they had been opened from it.
            if (s.page != menu::MenuPage::Home) st->back.push_back({menu::MenuPage::Home, 0, 0});
            st->page = s.page;
            st->arg = 0;
            st->selected = s.selected;
        }
        // Starts a capture so that the picture shows a row waiting for a key.
        if (s.page == menu::MenuPage::PlayerControls) menu::begin_binding_capture(w, 0, 2, 0);
        for (int i = 0; i < 20; ++i) program.update();
        engine::render::screenshot(w, (dir / (std::string(s.name) + ".png")).string());
        // The program is destroyed at the end of each pass, so these frames give the requested
        // picture time to be finished first.
        for (int i = 0; i < 3; ++i) program.update();
    }
}

}  // namespace
