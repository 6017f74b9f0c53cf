/*
 * Wires up touch play and adapts the game to a touch device. The plugin registers the control,
 * scroll and layout systems, with the hooks that make buttons shrink under a finger and act on
 * release. Further systems here lower the graphics quality when frames stay slow and hold local
 * play to one human. The button hooks and the one-human cap act only for touch input, while the
 * render scale is lowered for any kind.
 */
#include "client/touch/touch.hpp"

#include <optional>

#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/systems.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::touch {

namespace {

namespace eui = engine::ui;
using settings::EffectsLevel;
using settings::Resolution;

constexpr float kPressedScale = 0.95f;

bool touch_kind(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

void mirror_touch_layout(engine::World& world) {
    if (!world.resource_changed<input::InputKind>()) return;
    ui::set_touch_layout(touch_kind(world));
}

// A finger hides what it presses: the pressed button shrinks a little so its
// edge shows round the finger.
void scale_pressed(engine::World& world, engine::Entity e, bool pressed) {
    if (!touch_kind(world)) return;
    // Queued, so the entity may be gone by the time this runs. Release multiplies by the inverse
    // of the press factor, which respects a button's own scale: 1.2 goes to 1.14 and back to 1.2.
    world.commands().queue([e, pressed](engine::World& w) {
        if (!w.alive(e)) return;
        const float f = pressed ? kPressedScale : 1.0f / kPressedScale;
        if (auto t = w.get_mut<eui::UiTransform>(e)) {
            t->scale[0] *= f;
            t->scale[1] *= f;
        } else if (pressed) {
            eui::UiTransform scaled;
            scaled.scale[0] = scaled.scale[1] = f;
            w.insert(e, scaled);
        }
    });
}

void activate_on_release(engine::World& world, engine::Entity e) {
    // On glass a press may still become a scroll, so buttons wait for the lift.
    if (touch_kind(world)) world.commands().entity(e).remove<eui::ActivateOnPress>();
}

// The settings one rung lower, or none when nothing is left to lower.
std::optional<std::pair<EffectsLevel, std::optional<Resolution>>> lower_rung(EffectsLevel e,
                                                                             std::optional<Resolution> r) {
    // An unset resolution is treated as High. From High effects with none set, the steps are Low
    // and High, Low and Medium, Low and Low, Minimal and Low, then none.
    if (!r) {
        if (e == EffectsLevel::High) return {{EffectsLevel::Low, Resolution::High}};
        return {{e, Resolution::Medium}};
    }
    if (e == EffectsLevel::High) return {{EffectsLevel::Low, r}};
    switch (*r) {
        case Resolution::High:
            return {{e, Resolution::Medium}};
        case Resolution::Medium:
            return {{e, Resolution::Low}};
        case Resolution::Low:
            if (e == EffectsLevel::Low) return {{EffectsLevel::Minimal, r}};
            return std::nullopt;
    }
    return std::nullopt;
}

// The current window's time and frames, and how many windows in a row were slow.
struct FrameRateWatch {
    float sum = 0;
    std::uint32_t frames = 0;
    std::uint32_t slow = 0;
};

void watch_frame_rate(engine::World& world) {
    auto& watch = world.local<FrameRateWatch>();
    if (!world.has_resource<input::InputKind>() || world.has_resource<QualityHeld>()) return;
    const auto* time = world.get_resource<engine::Time>();
    // The first seconds load and warm up; they say nothing of the device.
    if (!time || time->raw_elapsed.as_secs_f32() < 12.0f) return;
    const float dt = time->raw_delta.as_secs_f32();
    // A frame this long is a stall, not a pace, so the window starts over; the count of slow
    // windows stands.
    if (dt > 0.25f) {
        watch.sum = 0;
        watch.frames = 0;
        return;
    }
    watch.sum += dt;
    watch.frames += 1;
    if (watch.sum < 4.0f) return;
    // 100 frames in 4 seconds is 25 fps, a slow window. Two in a row are needed for a step, and
    // the count then restarts, so steps come at least about 8 seconds apart.
    const float fps = static_cast<float>(watch.frames) / watch.sum;
    watch.slow = fps < 28.0f ? watch.slow + 1 : 0;
    watch.sum = 0;
    watch.frames = 0;
    if (watch.slow < 2) return;
    watch.slow = 0;
    auto scale = world.get_resource_mut<camera::WorldRenderScale>();
    if (!scale) return;
    // The world's render scale goes first, one level per step; only at Low, and only on touch, are
    // the settings lowered.
    switch (scale.get()) {
        case camera::WorldRenderScale::Full:
            *scale = camera::WorldRenderScale::Medium;
            return;
        case camera::WorldRenderScale::Medium:
            *scale = camera::WorldRenderScale::Low;
            return;
        case camera::WorldRenderScale::Low:
            scale.set_changed();
            break;
    }
    if (!touch_kind(world)) return;
    auto s = world.get_resource_mut<settings::Settings>();
    if (!s) return;
    if (const auto next = lower_rung(s.get().effects, s.get().resolution)) {
        s->effects = next->first;
        s->resolution = next->second;
    }
}

void cap_touch_humans(engine::World& world) {
    if (!touch_kind(world)) return;
    // One connected remote pad is enough to leave the chosen number of humans alone.
    if (const auto* pads = world.get_resource<remote_pad::RemotePads>())
        for (const auto& slot : pads->seats)
            if (slot.connected) return;
    auto setup = world.get_resource_mut<session::LocalSetup>();
    // Several players cannot share one glass; phones bring their own.
    if (setup && setup.get().humans >= 2) setup->humans = 1;
}

}  // namespace

void plugin(engine::App& app) {
    app.require_plugin(input::plugin, "the touch pad and the input kind");
    app.init_resource<Fingers>();
    app.on_enter(AppState::InGame, spawn_systems());
    app.on_exit(AppState::InGame, reset_systems());
    app.add_systems(engine::First, mirror_touch_layout);
    app.init_resource<ScrollDrag>();
    auto& world = app.world();
    world.on_add<eui::ActivateOnPress>(activate_on_release);
    // drag_scroll takes Pressed off when a touch turns into a scroll, so the remove hook also
    // gives the button its size back then.
    world.on_add<eui::Pressed>([](engine::World& w, engine::Entity e) { scale_pressed(w, e, true); });
    world.on_remove<eui::Pressed>([](engine::World& w, engine::Entity e) { scale_pressed(w, e, false); });
    app.add_systems(engine::Update, engine::group(scroll_systems(), watch_frame_rate, cap_touch_humans));
    // After the event pump so the touches are this frame's, and before the latch so the pad is
    // ready when input is latched.
    app.add_systems(engine::PreUpdate, read_systems()
                                           .after(engine::pump_platform_events)
                                           .before(input::InputSet::Latch)
                                           .in_set(TouchSet::Read));
    app.add_systems(engine::Update, show_systems().run_if(engine::in_state(AppState::InGame) &&
                                                          engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::touch
