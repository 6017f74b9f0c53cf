#pragma once
// The players' hands on the game: the action byte of every local player for
// the next match step, the presses latched between steps, the menu
// navigation actions of a frame, and which kind of device was used last.
// Everything runs on the main thread inside the frame's systems.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/controls.hpp"
#include "core/game/player.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::settings {
struct Settings;
}

namespace kestrova::client::input {

using core::PlayerInput;

inline constexpr std::size_t kLocalSlots = 4;

// Resource: presses that began since a slot's input was last taken, so a tap
// between two steps is never lost; and the stick's held directions.
struct PressLatch {
    std::array<std::uint8_t, kLocalSlots> presses{};
    std::array<std::uint8_t, kLocalSlots> stick_state{};
    friend bool operator==(const PressLatch&, const PressLatch&) = default;
};

// Resource: what the on-screen touch controls report each frame; they always
// belong to local slot 0.
struct TouchPad {
    bool bomb_held = false;
    bool action_held = false;
    bool extra_held = false;
    bool pause_pressed = false;       // this frame only
    bool emote_pick = false;          // an emote slot was picked this frame
    std::uint8_t emote_pick_slot = 0;  // 0..3, with emote_pick
    std::uint8_t stick_dirs = 0;      // 1 up, 2 down, 4 left, 8 right
    std::uint8_t pressed_bits = 0;    // 0x10 bomb, 0x20 detonate touched this frame
    friend bool operator==(const TouchPad&, const TouchPad&) = default;
};

// Resource: what the phone pads seated at this game give the local players.
// The pads' module writes it each time it has read the relay, before the
// latch; its values hold until that module's next reading, so a reader sees
// a frame's values once whether it runs before or after it.
struct PadSeatInput {
    std::vector<std::uint8_t> nav;   // menu codes queued this frame; only seat 0 gets any
    std::uint8_t held = 0;           // action bits 0..5 held now
    std::uint8_t press_latch = 0;    // bits turned on, until the latch takes them
    std::uint8_t frame_presses = 0;  // bits turned on in this frame's reading
    bool pause_requested = false;
    friend bool operator==(const PadSeatInput&, const PadSeatInput&) = default;
};
struct PadInputs {
    std::array<PadSeatInput, kLocalSlots> seats{};
    bool activity = false;  // seat 0 sent input bits or a menu event in this frame's reading
    friend bool operator==(const PadInputs&, const PadInputs&) = default;
};

// Resource: the overlays that have taken the keys and the stick from the
// screen under them. An overlay claims its bit as it opens and releases it as
// it closes; input, the menu and the results read only this record to know
// whether someone else holds the navigation.
//
// Two claims are not overlays. PauseKeys: the tutorial's pages keep the
// players' pause presses from the match while they are open and through the
// frame that closed them, so the press that closed them pauses nothing.
// TextField: a menu's text field is being edited; the menu keeps the stick,
// and typing on the glass leaves the device kind alone.
enum class NavClaim : std::uint8_t {
    Pause, Tutorial, RatePrompt, CrateOpening, PhonePads, LinkedPad, PauseKeys, TextField
};
// Counted from the last claim: a new claim goes after it and moves this.
inline constexpr unsigned kNavClaimCount = static_cast<unsigned>(NavClaim::TextField) + 1;
struct NavClaims {
    std::uint8_t held = 0;
    // One bit a claim: a claim past the byte's width would be shifted out and
    // never seen as held.
    static_assert(kNavClaimCount <= 8 * sizeof(held), "NavClaims::held has no bit left for every claim");
    constexpr bool has(NavClaim claim) const { return (held >> static_cast<unsigned>(claim)) & 1u; }
    friend bool operator==(const NavClaims&, const NavClaims&) = default;
};
// Claims or releases `claim`, writing only when it changes.
void set_nav_claim(engine::World& world, NavClaim claim, bool held);
// Whether `claim` is held; without the record nothing is.
bool nav_claimed(const engine::World& world, NavClaim claim);

// One byte each; the value is the code every menu reads.
enum class NavAction : std::uint8_t { Up, Down, Left, Right, Confirm, Back, PrevTab, NextTab };

inline constexpr std::uint8_t kNoDir = 255;

// Resource: the stick's navigation of this frame and the auto-repeat state.
struct MenuNav {
    std::vector<NavAction> actions;  // produced by the stick this frame
    float repeat_timer = 0;          // seconds to the next repeat of repeat_dir
    bool stick_moved = false;        // the stick entered a new direction this frame
    std::uint8_t stick_dir = kNoDir;   // 0..3 or none
    std::uint8_t repeat_dir = kNoDir;  // 0..3 or none
    friend bool operator==(const MenuNav&, const MenuNav&) = default;
};

// Resource: the kind of device the player used last.
enum class InputKind : std::uint8_t { Keyboard, Gamepad, Touch };

// The touch switch (KESTROVA_TOUCH, or KELMIT_TOUCH): on unless absent or
// exactly "0"; an empty value is on.
bool touch_switch_on();

// The controls in force: the settings' bindings, or the default ones while
// no settings are loaded.
const settings::Settings& settings_in_force(const engine::World& world);

// Up to four bytes or slots; what the per-step queries return.
template <typename T>
struct SmallList {
    std::array<T, kLocalSlots> items{};
    std::size_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](std::size_t i) const { return items[i]; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
    void push_back(T v) { items[count++] = v; }
    friend bool operator==(const SmallList& a, const SmallList& b) {
        if (a.count != b.count) return false;
        for (std::size_t i = 0; i < a.count; ++i)
            if (!(a.items[i] == b.items[i])) return false;
        return true;
    }
};
using InputList = SmallList<PlayerInput>;
using SlotList = SmallList<std::uint8_t>;

// Thresholds of the stick-to-direction rule: a new push must reach `start`,
// a held one drops below `release`, and past `reaim` it may change.
struct StickThresholds {
    float start = 0.30f;
    float release = 0.22f;
    float reaim = 0.45f;
};
inline constexpr StickThresholds kPadStick{0.30f, 0.22f, 0.45f};

// Direction bits (1 up, 2 down, 4 left, 8 right) of a stick at (x, y), x to
// the right and y downwards, given the bits it gave last time.
std::uint8_t stick_directions(float x, float y, std::uint8_t held, StickThresholds t);

// The input bytes of the first min(count, 4) local slots for the next step.
// Consumes their latched presses and updates their stick memory.
InputList local_player_inputs(std::size_t count, const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                              const settings::Settings& settings, const TouchPad& touch_pad,
                              const PadInputs* remote_pads, PressLatch& latch);

// The slot's gamepad, when its index names a connected one.
const engine::Gamepad* slot_gamepad(const controls::SlotControls& slot, const engine::Gamepads& gamepads);

// The slot's taunt control is held.
bool binding_pressed(const engine::KeyInput& keys, const controls::SlotControls& slot,
                     const engine::Gamepads& gamepads);

// Local slot 0 pressed bomb (`action` = 0x10) or detonate (0x20) this frame.
bool first_player_action_pressed(const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                                 const settings::Settings& settings, std::uint8_t touch_pressed_bits,
                                 const PadInputs* remote_pads, PlayerInput action);

// The local slots among the first min(count, 4) that asked for pause this
// frame, ascending.
SlotList pause_pressed_slots(std::size_t count, const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                             const settings::Settings& settings, const TouchPad& touch_pad,
                             const PadInputs* remote_pads);

// Every navigation action of this frame, each at most once, in the order
// found: keys, gamepad buttons, the stick's actions, the phone pads.
std::vector<NavAction> menu_actions_this_frame(const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                                               const PadInputs* remote_pads, const MenuNav* menu_nav);

// The same, from the world's resources.
std::vector<NavAction> menu_actions_this_frame(const engine::World& world);

// The points other modules order against. Latch: the systems of PreUpdate
// that read the devices the platform has just refreshed (the presses latched
// for the next step, the stick's menu navigation, the device used last).
enum class InputSet : std::uint8_t { Latch };

void plugin(engine::App& app);

}  // namespace kestrova::client::input
