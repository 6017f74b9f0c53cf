/*
 * Drives the touch controls and list scrolling by injecting touches, wheel notches and mouse input
 * into a headless engine, then reads back the resources and nodes they change. One fixture runs a
 * match: a finger put down becomes a claim in Fingers and shows in TouchPad after the same frame,
 * and the control nodes follow. The other has no match and moves lists through the offset in
 * ScrollDrag. Both use a manual clock, so a frame lasts an exact time, and injected input takes
 * effect only once frame() has run.
 */
#include "client/touch/touch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace touch = kestrova::client::touch;
namespace eui = kestrova::engine::ui;
using client::AppState;
using client::input::InputKind;
using client::input::TouchPad;
using engine::TouchPhase;
using touch::Control;

namespace {

// A match on a 480 x 270 canvas at UI scale 3 (a 1440 x 810 window), the
// classic 15 x 13 view, played on the glass by local slot 0.
struct TouchApp {
    engine::App app;
    // The frame length is a parameter because the quality test needs a slow machine, which it gets
    // by passing 0.04.
    explicit TouchApp(float frame_secs = 1.0f / 60.0f) {
        app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(InputKind::Touch);
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(client::camera::Canvas{});
        app.insert_resource(client::camera::View{});
        app.insert_resource(client::camera::WorldRenderScale::Full);
        app.insert_resource(client::session::LocalSetup{});
        app.init_state(AppState::InGame);
        auto clock = app.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::from_secs_f64(frame_secs);
        app.add_plugin(eui::plugin);
        app.add_plugin(client::input::plugin);
        app.add_plugin(touch::plugin);
        // Set after eui::plugin, which brings the UiScale resource; nothing above inserts it. The
        // factor 3 in the touch helpers and in layout() has to agree with this value.
        world().resource_mut<eui::UiScale>()->scale = 3.0f;
        client::session::Match m;
        // Two players but one local, so slot 0 is the only one played on the glass.
        m.game.players.resize(2);
        m.local_players = 1;
        world().insert_resource(std::move(m));
        // One frame runs here with the match in place, so a test starts with the controls already
        // up.
        frame();
    }
    engine::World& world() { return app.world(); }
    engine::InjectedInput& in() { return engine::injected_input(world()); }
    void frame() { app.update(); }
    // Touch at a UI point (the window is three times the canvas).
    void down(std::uint64_t id, touch::Point ui) {
        engine::inject_touch(in(), TouchPhase::Started, id, {ui[0] * 3, ui[1] * 3});
    }
    void move(std::uint64_t id, touch::Point ui) {
        engine::inject_touch(in(), TouchPhase::Moved, id, {ui[0] * 3, ui[1] * 3});
    }
    void up(std::uint64_t id, touch::Point ui) {
        engine::inject_touch(in(), TouchPhase::Ended, id, {ui[0] * 3, ui[1] * 3});
    }
    const TouchPad& pad() { return world().resource<TouchPad>(); }
    const touch::Fingers& fingers() { return world().resource<touch::Fingers>(); }
    // Skips change detection, so an edit made by a test does not mark the match as changed. The
    // controls have to notice it by reading the match in each frame.
    client::session::Match& match() {
        return world().resource_mut<client::session::Match>().bypass_change_detection();
    }
    touch::TouchLayout layout() {
        const auto& c = world().resource<client::camera::Canvas>();
        const auto& v = world().resource<client::camera::View>();
        const float w = static_cast<float>(c.size[0]), h = static_cast<float>(c.size[1]);
        return touch::touch_layout(w, h, touch::arena_rect(w, h, v), 3.0f, v.masked);
    }
    // The control node of a part.
    engine::Entity node(Control c, std::uint8_t slot = 0) {
        // Stays a null entity when no node fits. The helpers below dereference what they look up,
        // so they need a real node.
        engine::Entity found;
        world().query<const touch::Part>().each([&](engine::Entity e, const touch::Part& p) {
            if (p.control == c && p.slot == slot) found = e;
        });
        return found;
    }
    // Reads the node's own Visibility only; a hidden parent does not count.
    bool visible(engine::Entity e) {
        return *world().get<engine::render::Visibility>(e) != engine::render::Visibility::Hidden;
    }
    float alpha(engine::Entity e) { return world().get<eui::ImageNode>(e)->color.a; }
    std::uint16_t cell(engine::Entity e) { return world().get<eui::ImageNode>(e)->atlas->index; }
    // Compares by cell index alone, so a match says nothing about which sheet the picture comes
    // from.
    static std::uint16_t cell_of(client::sprites::SpriteId id) {
        return client::sprites::resolve_sprite(id).index;
    }
};

}  // namespace

TEST(TouchLayout, ArenaAndControlsOnTheCanvas) {
    client::camera::View view;
    // The 15 x 13 view takes 240 x 208 at 16 to a cell, and the rectangle is 24 higher than that,
    // 232. It is centred: 120 left over on each side, 19 above and 19 below.
    EXPECT_EQ(touch::arena_rect(480, 270, view), (touch::ArenaRect{120, 19, 360, 251}));
    // Portrait leaves room over the arena and under it for the controls.
    EXPECT_EQ(touch::arena_rect(270, 480, view), (touch::ArenaRect{15, 87, 255, 319}));
    view.masked = true;
    // Of the 248 left over in height, a masked view leaves 62 above and 186 below; the unmasked
    // one above leaves 87 and 161.
    EXPECT_EQ(touch::arena_rect(270, 480, view), (touch::ArenaRect{15, 62, 255, 294}));

    const touch::TouchLayout l = touch::touch_layout(480, 270, {120, 19, 360, 251}, 1.0f, false);
    // 20 in from the arena's right edge and 10 below its top, so in landscape the button lies over
    // the arena.
    EXPECT_EQ(l.pause, (touch::Point{340, 29}));
    EXPECT_EQ(l.spacing, 53.0f);
    EXPECT_EQ(l.emote_wheel, (touch::Point{287, 29}));
    // The slots hang under the wheel button one spacing apart. Slot 0 is one step down, so slot 3
    // is four steps down, at 241.
    EXPECT_EQ(l.emote_slots[3], (touch::Point{287, 29 + 4 * 53}));
    // 78 from the left edge and 78 from the bottom; the bomb button is 62 from the right and 62
    // from the bottom.
    EXPECT_EQ(l.stick_home, (touch::Point{78, 192}));
    EXPECT_EQ(l.bomb, (touch::Point{418, 208}));
    EXPECT_FLOAT_EQ(l.detonate[0], 418 - 0.78f * 92);
    EXPECT_FLOAT_EQ(l.royale[1], l.detonate[1] - 72);
    // Zero in landscape, where the floor closes off no part of the glass.
    EXPECT_EQ(l.floor, 0.0f);
    const touch::TouchLayout masked = touch::touch_layout(270, 480, {15, 62, 255, 294}, 2.0f, true);
    // In portrait the button moves out of the arena: y is 50, above the top edge at 62.
    EXPECT_EQ(masked.pause, (touch::Point{270 - 7 - 10, 62 - 10 - 2}));
    EXPECT_EQ(masked.floor, 290.0f);
}

TEST(TouchControls, ClaimsAndThePad) {
    TouchApp t;
    const touch::TouchLayout l = t.layout();

    // A tap within one frame on the bomb button: the latch still sees it.
    t.down(1, l.bomb);
    t.up(1, l.bomb);
    t.frame();
    EXPECT_FALSE(t.pad().bomb_held);
    // 0x10 is the bomb's bit. It is latched at the touch, so a finger already gone by the end of
    // the frame still counts as a press.
    EXPECT_EQ(t.pad().pressed_bits, 0x10);
    t.frame();
    // The latch lasts one frame; otherwise a single tap would go on dropping bombs.
    EXPECT_EQ(t.pad().pressed_bits, 0);

    // Held bomb and stick ignore second fingers.
    t.down(2, l.bomb);
    t.down(3, {40, 200});
    t.frame();
    // Has to be a copy. fingers() returns a reference to the live resource, and comparing that
    // with itself later would always succeed.
    const touch::Fingers held = t.fingers();
    t.down(4, l.bomb);
    t.down(5, {60, 150});
    t.frame();
    EXPECT_EQ(t.fingers(), held);
    EXPECT_TRUE(t.pad().bomb_held);
    // Finger 2 still holds the button, but holding is not a new press, so the bit stays clear.
    EXPECT_EQ(t.pad().pressed_bits, 0);

    // The stick finger slides 100 px right: the centre trails 40 px behind.
    engine::inject_touch(t.in(), TouchPhase::Moved, 3, {120 + 100, 600});
    t.frame();
    ASSERT_TRUE(t.fingers().stick);
    // Fingers are kept in window pixels. The stick went down at UI (40, 200), which is (120, 600);
    // with the finger now at 220 the centre follows to 220 - 40 = 180.
    EXPECT_EQ(t.fingers().stick->origin, (touch::Point{180, 600}));
    EXPECT_EQ(t.pad().stick_dirs, 0x08);
    // Back 10 px: the knob moves inside, the centre stays.
    engine::inject_touch(t.in(), TouchPhase::Moved, 3, {210, 600});
    t.frame();
    // 210 is only 30 from the centre at 180, inside the 40 allowed, so nothing pulls the centre
    // along.
    EXPECT_EQ(t.fingers().stick->origin, (touch::Point{180, 600}));
    t.up(3, {70, 200});
    t.frame();
    EXPECT_FALSE(t.fingers().stick);
    EXPECT_EQ(t.pad().stick_dirs, 0);

    // Pause is reported in the frame of the touch only.
    t.down(6, l.pause);
    t.frame();
    EXPECT_TRUE(t.pad().pause_pressed);
    t.frame();
    EXPECT_FALSE(t.pad().pause_pressed);
    // The finger keeps its claim on the button after the one-frame report, so resting on pause
    // does not pause again.
    EXPECT_TRUE(t.fingers().pause);
}

TEST(TouchControls, EmoteWheelDetonateAndPortrait) {
    TouchApp t;
    const touch::TouchLayout l = t.layout();
    // With the wheel closed a slot's place is an ordinary touch (right half:
    // the bomb button).
    t.down(1, l.emote_slots[0]);
    t.frame();
    EXPECT_TRUE(t.fingers().bomb);
    EXPECT_FALSE(t.pad().emote_pick);
    t.up(1, l.emote_slots[0]);
    t.down(2, l.emote_wheel);
    t.frame();
    EXPECT_TRUE(t.fingers().emote_open);
    // Finger 2 still rests on the wheel button. A pick by another finger must close the wheel all
    // the same.
    t.down(3, l.emote_slots[1]);
    t.frame();
    EXPECT_FALSE(t.fingers().emote_open);
    EXPECT_TRUE(t.pad().emote_pick);
    // The slot number is worth reading only together with emote_pick.
    EXPECT_EQ(t.pad().emote_pick_slot, 1);

    // A dead miner: no wheel outside battle royale, the detonate button in it.
    t.match().game.players[0].alive = false;
    t.down(4, l.emote_wheel);
    t.frame();
    EXPECT_FALSE(t.fingers().emote_open);
    t.match().game.mode = kestrova::core::Mode::BattleRoyale;
    // Player 0 is still dead. Battle royale gives even a dead player this button, and it sets its
    // own bit, 0x20.
    t.down(5, l.detonate);
    t.frame();
    EXPECT_TRUE(t.fingers().action);
    EXPECT_EQ(t.pad().pressed_bits, 0x20);

    // Portrait: above the arena's bottom edge only the small buttons answer.
    TouchApp p;
    // The canvas is resized after the fixture has run its first frame in landscape, so the layout
    // has to be taken again, as the next line does.
    p.world().resource_mut<client::camera::Canvas>()->size = {270, 480};
    const touch::TouchLayout pl = p.layout();
    // One point above the floor on the left half and, below, on the right half: places that would
    // otherwise give the stick and the bomb.
    p.down(1, {60, pl.floor - 1});
    p.down(2, {200, pl.floor - 1});
    p.frame();
    // Neither touch may leave a claim, so the whole record still equals an empty one.
    EXPECT_EQ(p.fingers(), touch::Fingers{});
    p.down(3, {60, pl.floor + 1});
    p.frame();
    EXPECT_TRUE(p.fingers().stick);
}

TEST(TouchControls, InactiveClearsEverything) {
    TouchApp t;
    t.down(1, t.layout().bomb);
    t.frame();
    EXPECT_TRUE(t.pad().bomb_held);
    // The finger is never lifted. Pausing has to drop its claim by itself, or the bomb would still
    // be held when play resumes.
    t.match().game.paused = true;
    t.frame();
    EXPECT_EQ(t.pad(), TouchPad{});
    EXPECT_EQ(t.fingers(), touch::Fingers{});
}

TEST(TouchDisplay, NodesFollowFingersAndMatch) {
    TouchApp t;
    t.frame();
    const engine::Entity bomb = t.node(Control::BombButton);
    // Checked first because the calls below dereference this entity's components.
    ASSERT_FALSE(bomb.is_null());
    t.down(1, t.layout().bomb);
    t.frame();
    // The button swaps sprites: 2491 while held and 2490, fainter, once released.
    EXPECT_EQ(t.cell(bomb), TouchApp::cell_of(2491));
    EXPECT_NEAR(t.alpha(bomb), 0.95f, 1e-6);  // sRGB 1 at 0.95 stays 0.95 alpha
    t.up(1, t.layout().bomb);
    t.frame();
    EXPECT_EQ(t.cell(bomb), TouchApp::cell_of(2490));
    EXPECT_NEAR(t.alpha(bomb), 0.7f, 1e-6);

    // A stick put down at the edge keeps its base whole on screen.
    t.down(2, {2, 200});
    t.frame();
    const auto* base = t.world().get<eui::Node>(t.node(Control::StickBase));
    // Centred on x = 2, the base would hang over the left edge, so it is drawn from 0 instead.
    EXPECT_EQ(base->left, eui::px(0));
    // Only the drawing shifts. The control keeps the true touch point, 2 * 3 = 6 pixels, so
    // steering is measured from the finger.
    EXPECT_EQ(t.fingers().stick->origin, (touch::Point{6, 600}));

    // The detonate button comes with the remote.
    const engine::Entity detonate = t.node(Control::ActionButton);
    EXPECT_FALSE(t.visible(detonate));
    t.match().game.players[0].remote = true;
    t.frame();
    EXPECT_TRUE(t.visible(detonate));

    // The wheel: two worn emotes show two slots; none worn, the four free ones.
    auto& looks = t.world().resource_mut<client::settings::Settings>()->looks;
    looks.emotes = {"laugh", "wave"};
    t.down(3, t.layout().emote_wheel);
    t.frame();
    std::vector<bool> shown;
    // Each of the four slots has its own node, told apart by the slot number; unused ones are
    // hidden.
    for (std::uint8_t k = 0; k < 4; ++k) shown.push_back(t.visible(t.node(Control::EmoteSlot, k)));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    // The wheel is still open here, so the slots have to follow a change of settings without being
    // opened again.
    t.world().resource_mut<client::settings::Settings>()->looks.emotes.clear();
    t.frame();
    shown.clear();
    for (std::uint8_t k = 0; k < 4; ++k) shown.push_back(t.visible(t.node(Control::EmoteSlot, k)));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true}));

    // Leaving the match takes every node with it.
    t.world().resource_mut<engine::NextState<AppState>>()->set(AppState::Menu);
    // A single frame both changes the state and removes the nodes.
    t.frame();
    EXPECT_EQ(t.world().query<const touch::Part>().count(), 0u);
    EXPECT_EQ(t.world().query<const touch::ControlsRoot>().count(), 0u);
}

TEST(TouchModule, PressFeedbackAndActivateOnRelease) {
    // The keyboard pass is the counterpart: the same button must be left as it was.
    for (const InputKind kind : {InputKind::Touch, InputKind::Keyboard}) {
        TouchApp t;
        *t.world().resource_mut<InputKind>() = kind;
        const engine::Entity button = t.world().spawn(eui::Node{}, eui::Button{}, eui::ActivateOnPress{});
        // No frame runs in this test. The changes have to come from inserting and removing the
        // components themselves, once the commands are applied.
        t.world().apply_commands();
        t.world().insert(button, eui::Pressed{});
        t.world().apply_commands();
        // A button without a UiTransform counts as unscaled, because under the keyboard none need
        // be added.
        const float pressed = t.world().get<eui::UiTransform>(button)
                                  ? t.world().get<eui::UiTransform>(button)->scale[0]
                                  : 1.0f;
        t.world().remove<eui::Pressed>(button);
        t.world().apply_commands();
        const float released = t.world().get<eui::UiTransform>(button)
                                   ? t.world().get<eui::UiTransform>(button)->scale[0]
                                   : 1.0f;
        const bool touch_kind = kind == InputKind::Touch;
        EXPECT_FLOAT_EQ(pressed, touch_kind ? 0.95f : 1.0f);
        EXPECT_FLOAT_EQ(released, 1.0f);
        // On the glass the button must wait for the release, so that a finger starting a scroll on
        // it does not set it off.
        EXPECT_EQ(t.world().has<eui::ActivateOnPress>(button), !touch_kind);
    }
}

TEST(TouchModule, SlowFramesLowerQualityStepByStep) {
    TouchApp t(0.04);  // 25 frames a second
    auto scale = [&] { return t.world().resource<client::camera::WorldRenderScale>(); };
    // Turns seconds into a number of 0.04 s frames, rounded to the nearest, so 8.2 s becomes 205
    // frames.
    auto run = [&](float secs) {
        for (int i = 0; i < static_cast<int>(std::lround(secs / 0.04f)); ++i) t.frame();
    };
    // Stops at 19.9 s, just short of the first step down; the 0.2 s run below carries it over.
    run(12.0f + 7.9f);
    EXPECT_EQ(scale(), client::camera::WorldRenderScale::Full) << "one slow window is not enough";
    run(0.2f);
    EXPECT_EQ(scale(), client::camera::WorldRenderScale::Medium);

    // A long frame restarts the window in progress.
    run(6.0f);
    // A single 300 ms frame, after which the clock goes back to 40 ms.
    t.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(300);
    t.frame();
    t.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(40);
    // Without the restart, 6.0 + 0.3 + 2.1 = 8.4 s would have gone by, more than the 8.2 s that
    // bring a step further below.
    run(2.1f);
    EXPECT_EQ(scale(), client::camera::WorldRenderScale::Medium) << "the restarted window has not ended";
    // Together with the 2.1 s before it, this makes 8.1 s of unbroken slow frames, enough for the
    // next step.
    run(6.0f);
    EXPECT_EQ(scale(), client::camera::WorldRenderScale::Low);

    // At Low, the settings rungs in order.
    using client::settings::EffectsLevel;
    using client::settings::Resolution;
    // Edited without marking the settings as changed. They start from high effects and no chosen
    // resolution, so the first rung has both to lower.
    auto& s = t.world().resource_mut<client::settings::Settings>().bypass_change_detection();
    s.effects = EffectsLevel::High;
    s.resolution.reset();
    struct Rung {
        EffectsLevel e;
        std::optional<Resolution> r;
    };
    // One row for each step. Resolution goes down to its lowest before effects drop to Minimal,
    // and the repeated last row shows that the bottom rung stays put.
    const Rung want[] = {{EffectsLevel::Low, Resolution::High},
                         {EffectsLevel::Low, Resolution::Medium},
                         {EffectsLevel::Low, Resolution::Low},
                         {EffectsLevel::Minimal, Resolution::Low},
                         {EffectsLevel::Minimal, Resolution::Low}};
    for (const Rung& w : want) {
        run(8.2f);
        const auto& now = t.world().resource<client::settings::Settings>();
        EXPECT_EQ(now.effects, w.e);
        EXPECT_EQ(now.resolution, w.r);
    }
}

TEST(TouchModule, OneHumanOnTheGlassWithoutPhones) {
    TouchApp t;
    t.world().resource_mut<client::session::LocalSetup>()->humans = 3;
    client::remote_pad::RemotePads pads;
    // A connected phone in a seat means that other humans can play, so the count of 3 has to
    // stand.
    pads.seats[2].connected = true;
    t.world().insert_resource(std::move(pads));
    t.frame();
    EXPECT_EQ(t.world().resource<client::session::LocalSetup>().humans, 3);
    // Without the pads there is only the glass, and the count falls to one in the next frame.
    t.world().remove_resource<client::remote_pad::RemotePads>();
    t.frame();
    EXPECT_EQ(t.world().resource<client::session::LocalSetup>().humans, 1);
}

namespace {

// The touch module without a match or a layout pass: list nodes carry a
// hand-set computed size (physical pixels at UI scale 3).
struct ScrollApp {
    engine::App app;
    explicit ScrollApp(double frame_secs = 1.0 / 60.0) {
        app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(InputKind::Touch);
        // Inserted by hand because eui::plugin is not added here; without its layout pass nothing
        // overwrites the sizes that list() sets.
        app.insert_resource(eui::UiScale{3.0f});
        app.init_state(AppState::Menu);
        auto clock = app.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::from_secs_f64(frame_secs);
        app.add_plugin(client::input::plugin);
        app.add_plugin(touch::plugin);
        app.update();
    }
    engine::World& world() { return app.world(); }
    engine::InjectedInput& in() { return engine::injected_input(world()); }
    void frame() { app.update(); }
    // A list whose content scrolls `max` UI pixels.
    engine::Entity list(float max, bool sideways = false) {
        // The box is 300 physical pixels and its content 3 * max more, which at scale 3 leaves max
        // UI pixels to scroll. For 100 the content is 600.
        eui::ComputedNode c;
        c.width = c.height = 300;
        (sideways ? c.content_width : c.content_height) = 300 + 3 * max;
        c.inverse_scale_factor = 1.0f / 3.0f;
        eui::Node n;
        n.overflow = sideways ? eui::Overflow::scroll_x() : eui::Overflow::scroll_y();
        return world().spawn(touch::DragScroll{}, n, c, eui::ScrollPosition{});
    }
    touch::ScrollDrag& drag() { return world().resource_mut<touch::ScrollDrag>().bypass_change_detection(); }
    // Vertical offset only; the sideways test reads x for itself.
    float shown(engine::Entity e) { return world().get<eui::ScrollPosition>(e)->y; }
    // One finger, id 9, at a fixed x, so a test can only move it up or down.
    void touch_at(TouchPhase phase, float y) { engine::inject_touch(in(), phase, 9, {400, y}); }
};

}  // namespace

TEST(DragScroll, AFingerScrollsOnlyPastNinePixels) {
    {
        ScrollApp t;
        const engine::Entity l = t.list(100);
        const engine::Entity button = t.world().spawn(eui::Node{}, eui::Button{}, eui::Pressed{});
        t.touch_at(TouchPhase::Started, 300);
        t.frame();
        // Eight pixels, still under the threshold of nine, so this remains a tap.
        t.touch_at(TouchPhase::Moved, 308);
        t.frame();
        t.touch_at(TouchPhase::Ended, 308);
        t.frame();
        EXPECT_EQ(t.shown(l), 0.0f);
        EXPECT_TRUE(t.world().has<eui::Pressed>(button)) << "the button still activates on the lift";
    }
    {
        ScrollApp t;
        const engine::Entity l = t.list(100);
        const engine::Entity button = t.world().spawn(eui::Node{}, eui::Button{}, eui::Pressed{});
        // Starts in the middle of the list, because a finger moving down scrolls towards the
        // start, and at 0 that would not show.
        t.drag().offset = 50;
        t.touch_at(TouchPhase::Started, 300);
        t.frame();
        t.touch_at(TouchPhase::Moved, 305);
        t.frame();
        EXPECT_FLOAT_EQ(t.shown(l), 50) << "movement before the drag starts is not applied";
        EXPECT_TRUE(t.world().has<eui::Pressed>(button));
        // Now 10 pixels from where the finger went down, which passes nine and starts the drag.
        t.touch_at(TouchPhase::Moved, 310);
        t.frame();
        EXPECT_FALSE(t.world().has<eui::Pressed>(button)) << "the drag cancels the press";
        // Only the step from 305 to 310 counts: 5 window pixels, or 5 / 3 UI pixels. The first
        // five are not caught up, so the list does not jump.
        EXPECT_FLOAT_EQ(t.shown(l), 50 - 5.0f / 3);
        t.touch_at(TouchPhase::Moved, 330);
        t.frame();
        // 330 - 305 = 25 window pixels since the drag began to count, so about 41.67 is left.
        EXPECT_FLOAT_EQ(t.drag().offset, 50 - 25.0f / 3);
        // 270 pixels more would be 90 UI pixels, past the 41.67 left, so the offset stops at zero.
        t.touch_at(TouchPhase::Moved, 600);
        t.frame();
        EXPECT_EQ(t.shown(l), 0.0f) << "never before the start";
    }
}

TEST(DragScroll, FlingWheelAndAxes) {
    {
        // A fling decays by e^(-5 dt), a long frame counting as 0.1 s.
        ScrollApp t(0.25);
        const engine::Entity l = t.list(1000);
        t.drag().velocity = 100;
        t.frame();
        // The 0.25 s frame counts as 0.1 s, so 100 per second moves the list 10, at the speed it
        // had before the decay.
        EXPECT_FLOAT_EQ(t.shown(l), 10);
        // 5 * 0.1 gives e^(-0.5), leaving a speed of about 60.65.
        EXPECT_FLOAT_EQ(t.drag().velocity, 100 * std::exp(-0.5f));
    }
    {
        ScrollApp t;
        const engine::Entity l = t.list(100);
        t.drag().offset = 50;
        engine::inject_wheel(t.in(), 0, 1);
        t.frame();
        EXPECT_FLOAT_EQ(t.shown(l), 36) << "a notch up: 14 towards the start";
        engine::inject_wheel(t.in(), 0, 30, engine::MouseScrollUnit::Pixel);
        t.frame();
        // Pixel scrolling is divided by the scale, 30 / 3 = 10, while a notch is a fixed 14 UI
        // pixels.
        EXPECT_FLOAT_EQ(t.shown(l), 26) << "30 pixels at UI scale 3";
        t.drag().offset = 500;
        t.frame();
        EXPECT_EQ(t.shown(l), 100) << "an offset set past the end is clamped";
    }
    {
        ScrollApp t;
        const engine::Entity l = t.list(100, true);
        // An ordinary vertical wheel notch moves a sideways list along x; a negative one goes
        // towards the end.
        engine::inject_wheel(t.in(), 0, -1);
        t.frame();
        EXPECT_EQ(t.world().get<eui::ScrollPosition>(l)->x, 14);
        EXPECT_EQ(t.world().get<eui::ScrollPosition>(l)->y, 0) << "the other axis is never touched";
    }
    {
        // A mouse drag is not a scroll.
        ScrollApp t;
        const engine::Entity l = t.list(100);
        engine::inject_cursor(t.in(), {400, 300});
        engine::inject_mouse_button(t.in(), engine::MouseButton::Left, true);
        t.frame();
        // The cursor goes up 200 pixels with the button held. A finger doing the same would move
        // the list towards its end, so a scroll would show.
        engine::inject_cursor(t.in(), {400, 100});
        t.frame();
        EXPECT_EQ(t.shown(l), 0);
    }
}

TEST(DragScroll, ListsOnScreenShareOneOffset) {
    ScrollApp t;
    const engine::Entity longer = t.list(100);
    const engine::Entity shorter = t.list(40);
    // Four notches of 14 towards the end make 56, between the ranges of the two lists.
    engine::inject_wheel(t.in(), 0, -4);
    t.frame();
    // Adding the movement once for each list would give 112, which the longer list would cut to
    // 100.
    EXPECT_EQ(t.drag().offset, 56) << "the frame's movement counts once";
    EXPECT_EQ(t.shown(longer), 56);
    // The short list stops at its own end, but that does not pull the shared offset back from 56.
    EXPECT_EQ(t.shown(shorter), 40);
}
