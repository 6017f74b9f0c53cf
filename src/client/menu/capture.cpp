/*
 * Turns the next suitable press into a control binding while MenuState holds a capture.
 * capture_binding first arms the capture, and on later runs checks for cancelling, then for a key
 * or pad button. A press it accepts goes into the Settings resource, and end_capture clears the
 * capture and sends the sound. scripted_binding_capture starts such a capture from the selected
 * row, without any input.
 */
#include "client/menu/capture.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/systems.hpp"
#include "client/settings/ops.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::menu {

namespace {

constexpr std::uint8_t kSfxStored = 18;
constexpr std::uint8_t kSfxCancelled = 19;

// Keys that controls::key_row does not know are skipped, so pressing one leaves the capture
// listening.
std::optional<engine::KeyCode> bindable_key(const engine::World& world) {
    const auto* keys = world.get_resource<engine::KeyInput>();
    if (!keys) return std::nullopt;
    for (const engine::KeyCode key : keys->get_just_pressed())
        if (controls::key_row(key)) return key;
    return std::nullopt;
}

std::optional<engine::GamepadButton> first_button(const engine::Gamepad& pad) {
    for (const auto b : kBindablePadButtons)
        if (pad.just_pressed(b)) return b;
    return std::nullopt;
}

// A slot with a pad of its own hears only that pad; if the pad is not found, no other pad stands
// in for it. A slot without one takes the first press in list order.
std::optional<engine::GamepadButton> bindable_button(const engine::World& world,
                                                     const controls::SlotControls& slot) {
    const auto* pads = world.get_resource<engine::Gamepads>();
    if (!pads) return std::nullopt;
    if (slot.gamepad) {
        const engine::Gamepad* pad = pads->at(*slot.gamepad);
        return pad ? first_button(*pad) : std::nullopt;
    }
    for (const auto& pad : pads->list)
        if (const auto b = first_button(pad)) return b;
    return std::nullopt;
}

void end_capture(engine::World& world, std::uint8_t sfx) {
    world.resource_mut<MenuState>()->capture.reset();
    world.write_message(audio::PlaySfx{sfx});
}

}  // namespace

// Swaps rather than overwrites, so no button ends up on two actions. With South, East, West,
// North, giving West to action 0 first turns action 2 into South, then sets action 0: West, East,
// South, North. The old button must be read before the loop.
void bind_pad_button(controls::SlotControls& slot, std::uint8_t action, engine::GamepadButton button) {
    if (action >= controls::kPadCount) return;
    const engine::GamepadButton previous = slot.pad[action];
    for (auto& b : slot.pad)
        if (b == button) b = previous;
    slot.pad[action] = button;
}

namespace {

void capture_binding(engine::World& world) {
    const auto& state = world.resource<MenuState>();
    if (!state.capture) return;
    const BindCapture capture = *state.capture;
    // The first run only arms, so a press that is still reported as new when the capture opens is
    // not taken as the binding.
    if (!capture.armed) {
        world.resource_mut<MenuState>()->capture->armed = true;
        return;
    }
    const auto* mouse = world.get_resource<engine::MouseButtons>();
    const float now = world.resource<engine::Time>().elapsed_secs();
    // Tested before keys and buttons, so a click in the same run as a key press cancels. The time
    // counts from started_at, not from arming.
    if ((mouse && mouse->any_just_pressed()) || now - capture.started_at > kCaptureTimeoutSecs) {
        end_capture(world, kSfxCancelled);
        return;
    }
    auto* settings = world.get_resource<settings::Settings>();
    if (!settings || capture.slot >= settings->players.size()) return;
    // Device 0 listens to the keyboard, any other value to pads.
    if (capture.device == 0) {
        const auto key = bindable_key(world);
        if (!key || capture.action >= controls::kActionCount) return;
        settings::bind_control(*world.resource_mut<settings::Settings>(), capture.slot,
                               static_cast<controls::ControlAction>(capture.action), *key);
    } else {
        const auto button = bindable_button(world, settings->players[capture.slot]);
        if (!button) return;
        bind_pad_button(world.resource_mut<settings::Settings>()->players[capture.slot], capture.action,
                        *button);
    }
    end_capture(world, kSfxStored);
}

void scripted_binding_capture(engine::World& world) {
    struct Runs {
        unsigned count = 0;
    };
    auto& runs = world.local<Runs>();
    // The count is kept between runs, and only the third one acts.
    if (++runs.count != 3) return;
    const auto& state = world.resource<MenuState>();
    if (state.page != MenuPage::PlayerControls) return;
    // The page's rows: the pad slot, eight keys, four pad buttons.
    const std::size_t row = state.selected;
    const std::uint64_t slot = state.arg;
    // Row 0, the pad slot, starts nothing. With eight keys, row 3 is key action 2 and row 10 is
    // pad action 10 - 1 - 8 = 1.
    if (row >= 1 && row <= controls::kActionCount)
        begin_binding_capture(world, 0, static_cast<std::uint8_t>(row - 1), slot);
    else if (row > controls::kActionCount && row <= controls::kActionCount + controls::kPadCount)
        begin_binding_capture(world, 1, static_cast<std::uint8_t>(row - 1 - controls::kActionCount), slot);
}

}  // namespace

engine::SystemConfigs capture_systems() { return capture_binding; }
engine::SystemConfigs scripted_capture_systems() { return scripted_binding_capture; }

}  // namespace kestrova::client::menu
