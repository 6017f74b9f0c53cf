/*
 * Turns keys, gamepads, touch and remote pads into input bits for the local players and navigation
 * actions for the menus. Once per frame, after the platform events, four systems refresh the
 * shared state. Presses are stored in PressLatch until local_player_inputs takes them, so a tap
 * that ends between two game steps still counts. Stick pushes become entries in MenuNav, which
 * menu_actions_this_frame merges with keys, buttons and remote codes, unless a running match keeps
 * the stick and no overlay has claimed navigation. The device used last sets InputKind and with it
 * the touch layout.
 */
#include "client/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "client/records/app_state.hpp"
#include "client/env.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::input {

namespace {

using controls::ControlAction;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;

constexpr PlayerInput kBomb = core::input::kAction;
constexpr PlayerInput kDetonate = core::input::kDetonate;
// The six lowest bits, 0 to 5: four directions and two actions. Remote pads are masked with it so
// that other bits cannot reach the game.
constexpr PlayerInput kPadBits = 0x3F;

// Pad button slots of SlotControls::pad.
constexpr std::size_t kPadBomb = 0;
constexpr std::size_t kPadDetonate = 1;
constexpr std::size_t kPadPause = 2;
constexpr std::size_t kPadTaunt = 3;

// Empty for an action without a key; the two helpers below then answer false.
std::optional<KeyCode> key_of(const controls::SlotControls& slot, ControlAction action) {
    return slot.keys[static_cast<std::size_t>(action)];
}

bool key_held(const engine::KeyInput& keys, const controls::SlotControls& slot, ControlAction action) {
    const auto k = key_of(slot, action);
    return k && keys.pressed(*k);
}

bool key_went_down(const engine::KeyInput& keys, const controls::SlotControls& slot, ControlAction action) {
    const auto k = key_of(slot, action);
    return k && keys.just_pressed(*k);
}

// A NaN would pass through clamp unchanged and spoil the comparisons that follow, so a value that
// is not finite counts as a centred stick.
float clamped_axis(const engine::Gamepad& pad, GamepadAxis axis) {
    const float v = pad.axis(axis);
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

// The index is the direction code used throughout the menus: 0 up, 1 down, 2 left, 3 right.
// menu_stick_dir returns the same codes, and both are cast straight to NavAction, so the orders
// must agree.
constexpr GamepadButton kDPad[4] = {GamepadButton::DPadUp, GamepadButton::DPadDown, GamepadButton::DPadLeft,
                                    GamepadButton::DPadRight};

// The first D-pad direction held on any gamepad, in pad order, each checked
// up, down, left, right.
std::uint8_t first_dpad_held(const engine::Gamepads& gamepads) {
    for (const auto& pad : gamepads.list)
        for (std::uint8_t d = 0; d < 4; ++d)
            if (pad.pressed(kDPad[d])) return d;
    return kNoDir;
}

// `dir` must be below 4, since it indexes the table; the callers rule out kNoDir first.
bool dpad_went_down(const engine::Gamepads& gamepads, std::uint8_t dir) {
    for (const auto& pad : gamepads.list)
        if (pad.just_pressed(kDPad[dir])) return true;
    return false;
}

// Direction of the menu stick from its previous direction: a dead zone that
// is wider from rest, and an axis choice that favours the held axis.
std::uint8_t menu_stick_dir(float x, float y, std::uint8_t prev) {
    const float len = std::sqrt(x * x + y * y);
    // A length of 0.45 starts nothing from rest but keeps a push that is already held, so a stick
    // trembling near one limit does not fire again and again.
    if (len < (prev == kNoDir ? 0.55f : 0.35f)) return kNoDir;
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    bool horizontal;
    // From rest the longer axis wins, and a tie goes to horizontal. With up held, (0.5, 0.45)
    // stays vertical because 0.5 is not above 1.15 * 0.45 = 0.5175; from rest the same push would
    // be horizontal.
    if (prev == kNoDir) horizontal = ax >= ay;
    else if (prev <= 1) horizontal = ax > 1.15f * ay;
    else horizontal = 1.15f * ax >= ay;
    if (horizontal) return x < 0 ? 2 : 3;
    return y < 0 ? 1 : 0;
}

// Menus keep the stick for themselves while a text field is edited; during a running match the stick steers nothing unless an
// overlay that takes navigation is up.
bool stick_nav_suppressed(const engine::World& world) {
    // Tested first, so an edited text field keeps the stick from steering in every state and under
    // every overlay.
    if (nav_claimed(world, NavClaim::TextField)) return true;
    const auto* state = world.get_resource<engine::State<AppState>>();
    if (!state || state->value != AppState::InGame) return false;
    // A paused or finished match has no use for the stick, so the menus may have it.
    if (const auto* m = world.get_resource<session::Match>();
        m && (m->game.paused || m->game.phase.kind == core::PhaseKind::MatchOver))
        return false;
    // The pause overlay, the tutorial, the rating and crate overlays and the
    // phone pads steer with the stick while they are up.
    for (const NavClaim overlay : {NavClaim::Pause, NavClaim::Tutorial, NavClaim::RatePrompt, NavClaim::CrateOpening,
                                   NavClaim::PhonePads, NavClaim::LinkedPad})
        if (nav_claimed(world, overlay)) return false;
    return true;
}

// Two devices giving the same action in one frame count once, and the order of first appearance is
// kept.
void add_once(std::vector<NavAction>& out, NavAction a) {
    if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
}

}  // namespace

// Each claim has its own bit, so releasing one leaves the others held. Two users of the same claim
// share the bit, and the first to let go clears it for both. The mask is eight bits wide, so a
// claim's number must stay below 8. The resource is made on first use and written when the mask
// really changes.
void set_nav_claim(engine::World& world, NavClaim claim, bool held) {
    if (!world.has_resource<NavClaims>()) world.insert_resource(NavClaims{});
    NavClaims next = world.resource<NavClaims>();
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(claim));
    next.held = static_cast<std::uint8_t>(held ? next.held | bit : next.held & ~bit);
    if (next != world.resource<NavClaims>()) *world.resource_mut<NavClaims>() = next;
}

bool nav_claimed(const engine::World& world, NavClaim claim) {
    const auto* claims = world.get_resource<NavClaims>();
    return claims && claims->has(claim);
}

// The fallback is a function static, so the returned reference stays valid after the call. The
// other reference points into the world and lasts as long as the resource does.
const settings::Settings& settings_in_force(const engine::World& world) {
    if (const auto* s = world.get_resource<settings::Settings>()) return *s;
    static const settings::Settings defaults = settings::default_settings();
    return defaults;
}

// An unset variable and the value "0" both mean off.
bool touch_switch_on() {
    const auto v = env::env_lookup("KELMIT_TOUCH");
    return v && *v != "0";
}

// Converts a stick position into direction bits, with y growing downwards. `held` is the previous
// result and makes the limits sticky: starting takes the length t.start, holding just t.release.
// Two bits may be set at once, which gives diagonals.
std::uint8_t stick_directions(float x, float y, std::uint8_t held, StickThresholds t) {
    const float len = std::sqrt(x * x + y * y);
    if (!(len >= (held == 0 ? t.start : t.release))) return 0;  // NaN counts as rest
    // Dividing by the length leaves the pure direction, so the limits below depend on the angle
    // and not on how far the stick is pushed.
    const float nx = x / len;
    const float ny = y / len;
    const float comp[4] = {-ny, ny, -nx, nx};  // up, down, left, right
    std::uint8_t out = 0;
    // If the stick has swung away from all held directions within this band, the result is 0, and
    // the next call then needs the full t.start again.
    if (held != 0 && len < t.reaim) {
        // Between release and re-aim a held push keeps its directions and
        // gains none.
        for (int d = 0; d < 4; ++d) {
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << d);
            if ((held & bit) && comp[d] > 0.53f) out |= bit;
        }
        return out;
    }
    for (int d = 0; d < 4; ++d) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << d);
        // A new direction needs a larger share than a held one. A 45 degree push has 0.707 on both
        // axes and sets both bits. For (0.6, 0.8) the 0.6 is too little to add right, yet enough
        // to keep it when it was already held.
        if (comp[d] > ((held & bit) ? 0.53f : 0.643f)) out |= bit;
    }
    return out;
}

// Null for a slot without an assigned gamepad, so callers test the pointer before use.
const engine::Gamepad* slot_gamepad(const controls::SlotControls& slot, const engine::Gamepads& gamepads) {
    return slot.gamepad ? gamepads.at(*slot.gamepad) : nullptr;
}

// Looks at the Taunt control alone, by key or by pad button.
bool binding_pressed(const engine::KeyInput& keys, const controls::SlotControls& slot,
                     const engine::Gamepads& gamepads) {
    if (key_held(keys, slot, ControlAction::Taunt)) return true;
    const engine::Gamepad* pad = slot_gamepad(slot, gamepads);
    return pad && pad->pressed(slot.pad[kPadTaunt]);
}

// Builds one input per slot by joining the bits of every source. The call consumes the latch, so a
// second call for the same step would miss the short taps. The taunt mask comes last so that it
// covers all sources: 0x15 & 0xF0 leaves 0x10, the action without the directions.
InputList local_player_inputs(std::size_t count, const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                              const settings::Settings& settings, const TouchPad& touch_pad,
                              const PadInputs* remote_pads, PressLatch& latch) {
    InputList out;
    static constexpr ControlAction kStepActions[6] = {ControlAction::Up,   ControlAction::Down,
                                                      ControlAction::Left, ControlAction::Right,
                                                      ControlAction::Bomb, ControlAction::Detonate};
    const bool any_key = keys.any_pressed();
    const std::size_t n = std::min(count, kLocalSlots);
    for (std::size_t i = 0; i < n; ++i) {
        const controls::SlotControls& slot = settings.players[i];
        // Starting from the latched presses lets a key that is already up again count for one
        // step; clearing them at once keeps it from counting in the next.
        PlayerInput b = latch.presses[i];
        latch.presses[i] = 0;
        // The index of an action is also its bit, so Left at index 2 sets 1 << 2 = 4. kStepActions
        // must therefore keep the bit order of core::input.
        if (any_key)
            for (int a = 0; a < 6; ++a)
                if (key_held(keys, slot, kStepActions[a])) b |= static_cast<PlayerInput>(1u << a);
        std::uint8_t stick = 0;
        if (const engine::Gamepad* pad = slot_gamepad(slot, gamepads)) {
            // Opposite buttons cancel: left and right together give 0, and neither direction is
            // set.
            const float x = pad->value(GamepadButton::DPadRight) - pad->value(GamepadButton::DPadLeft);
            const float y = pad->value(GamepadButton::DPadUp) - pad->value(GamepadButton::DPadDown);
            if (y > 0.5f) b |= core::input::kUp;
            if (y < -0.5f) b |= core::input::kDown;
            if (x < -0.5f) b |= core::input::kLeft;
            if (x > 0.5f) b |= core::input::kRight;
            // The stick is read just while the D-pad is neutral, so the two cannot mix. Using the
            // D-pad also resets the remembered stick state to 0, after which the stick has to pass
            // its start limit again. The y axis is negated because stick_directions counts
            // downwards as positive.
            if (x == 0.0f && y == 0.0f)
                stick = stick_directions(clamped_axis(*pad, GamepadAxis::LeftStickX),
                                         -clamped_axis(*pad, GamepadAxis::LeftStickY), latch.stick_state[i], kPadStick);
            b |= stick;
            if (pad->pressed(slot.pad[kPadBomb])) b |= kBomb;
            if (pad->pressed(slot.pad[kPadDetonate])) b |= kDetonate;
        }
        // A slot without a gamepad has no stick to remember.
        latch.stick_state[i] = stick;
        // The touch controls belong to the first slot. Their stick bits are masked so that they
        // can set nothing but directions.
        if (i == 0) {
            if (touch_pad.bomb_held) b |= kBomb;
            if (touch_pad.action_held) b |= kDetonate;
            b |= touch_pad.stick_dirs & core::input::kDirs;
        }
        if (remote_pads) b |= remote_pads->seats[i].held & kPadBits;
        // Taunting holds the miner still: the directions drop, actions stay.
        if (binding_pressed(keys, slot, gamepads)) b &= 0xF0;
        out.push_back(b);
    }
    return out;
}

// Asks whether the first player's action went down in this frame, unlike local_player_inputs,
// which also reports held buttons. An action other than kBomb is looked up as Detonate, so callers
// should pass one of these two.
bool first_player_action_pressed(const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                                 const settings::Settings& settings, std::uint8_t touch_pressed_bits,
                                 const PadInputs* remote_pads, PlayerInput action) {
    if (touch_pressed_bits & action) return true;
    if (remote_pads && (remote_pads->seats[0].frame_presses & action)) return true;
    const controls::SlotControls& slot = settings.players[0];
    const bool bomb = action == kBomb;
    if (key_went_down(keys, slot, bomb ? ControlAction::Bomb : ControlAction::Detonate)) return true;
    const engine::Gamepad* pad = slot_gamepad(slot, gamepads);
    return pad && pad->just_pressed(slot.pad[bomb ? kPadBomb : kPadDetonate]);
}

// Lists the slots that asked for a pause in this frame, in ascending order and each at most once,
// even if several of its devices did so together. The touch button speaks for slot 0.
SlotList pause_pressed_slots(std::size_t count, const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                             const settings::Settings& settings, const TouchPad& touch_pad,
                             const PadInputs* remote_pads) {
    SlotList out;
    const std::size_t n = std::min(count, kLocalSlots);
    for (std::size_t i = 0; i < n; ++i) {
        const controls::SlotControls& slot = settings.players[i];
        const engine::Gamepad* pad = slot_gamepad(slot, gamepads);
        if ((i == 0 && touch_pad.pause_pressed) || (remote_pads && remote_pads->seats[i].pause_requested) ||
            key_went_down(keys, slot, ControlAction::Pause) || (pad && pad->just_pressed(slot.pad[kPadPause])))
            out.push_back(static_cast<std::uint8_t>(i));
    }
    return out;
}

// The keys and buttons here are fixed and ignore the players' bindings, so the menus stay usable
// whatever has been bound. Every connected gamepad may steer, whether or not a slot uses it.
std::vector<NavAction> menu_actions_this_frame(const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                                               const PadInputs* remote_pads, const MenuNav* menu_nav) {
    // A rule has three places; where there are just two keys, the last one is repeated, which
    // changes nothing in the test.
    struct KeyRule {
        KeyCode a, b, c;
        NavAction action;
    };
    static constexpr KeyRule kKeys[] = {
        {KeyCode::ArrowUp, KeyCode::KeyW, KeyCode::KeyW, NavAction::Up},
        {KeyCode::ArrowDown, KeyCode::KeyS, KeyCode::KeyS, NavAction::Down},
        {KeyCode::ArrowLeft, KeyCode::KeyA, KeyCode::KeyA, NavAction::Left},
        {KeyCode::ArrowRight, KeyCode::KeyD, KeyCode::KeyD, NavAction::Right},
        {KeyCode::Enter, KeyCode::NumpadEnter, KeyCode::Space, NavAction::Confirm},
        {KeyCode::Escape, KeyCode::Backspace, KeyCode::Backspace, NavAction::Back},
    };
    struct PadRule {
        GamepadButton a, b;
        NavAction action;
    };
    static constexpr PadRule kPad[] = {
        {GamepadButton::DPadUp, GamepadButton::DPadUp, NavAction::Up},
        {GamepadButton::DPadDown, GamepadButton::DPadDown, NavAction::Down},
        {GamepadButton::DPadLeft, GamepadButton::DPadLeft, NavAction::Left},
        {GamepadButton::DPadRight, GamepadButton::DPadRight, NavAction::Right},
        {GamepadButton::South, GamepadButton::Start, NavAction::Confirm},
        {GamepadButton::East, GamepadButton::Select, NavAction::Back},
    };
    std::vector<NavAction> out;
    if (keys.any_just_pressed())
        for (const auto& r : kKeys)
            if (keys.just_pressed(r.a) || keys.just_pressed(r.b) || keys.just_pressed(r.c)) add_once(out, r.action);
    for (const auto& pad : gamepads.list) {
        if (!pad.buttons.any_just_pressed()) continue;
        for (const auto& r : kPad)
            if (pad.just_pressed(r.a) || pad.just_pressed(r.b)) add_once(out, r.action);
    }
    if (menu_nav)
        for (NavAction a : menu_nav->actions) add_once(out, a);
    // Remote navigation is taken from the first seat. Codes arrive as plain bytes, so those of 6
    // and above are dropped before the cast to NavAction.
    if (remote_pads)
        for (std::uint8_t code : remote_pads->seats[0].nav)
            if (code < 6) add_once(out, static_cast<NavAction>(code));
    return out;
}

// KeyInput and Gamepads must exist in the world; the pad inputs and the stick navigation may be
// missing and then add nothing.
std::vector<NavAction> menu_actions_this_frame(const engine::World& world) {
    return menu_actions_this_frame(world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(),
                                   world.get_resource<PadInputs>(), world.get_resource<MenuNav>());
}

namespace {

// The systems of InputSet::Latch. No order among the three: each reads the
// devices the platform has just refreshed.

void latch_presses(engine::World& world) {
    // Collects the presses of this frame in `add` first and merges them into the latch at the end.
    // All local slots are covered, whether or not someone plays them.
    const auto& keys = world.resource<engine::KeyInput>();
    const auto& gamepads = world.resource<engine::Gamepads>();
    const auto& settings = settings_in_force(world);
    const auto& touch = world.resource<TouchPad>();
    auto pads = world.get_resource_mut<PadInputs>();
    std::array<std::uint8_t, kLocalSlots> add{};
    add[0] = touch.pressed_bits;
    for (std::size_t i = 0; i < kLocalSlots; ++i) {
        const controls::SlotControls& slot = settings.players[i];
        if (key_went_down(keys, slot, ControlAction::Bomb)) add[i] |= kBomb;
        if (key_went_down(keys, slot, ControlAction::Detonate)) add[i] |= kDetonate;
        if (const engine::Gamepad* pad = slot_gamepad(slot, gamepads)) {
            if (pad->just_pressed(slot.pad[kPadBomb])) add[i] |= kBomb;
            if (pad->just_pressed(slot.pad[kPadDetonate])) add[i] |= kDetonate;
        }
        // The remote latch is moved over, not copied: left standing, it would be added again in
        // the next frame. It is cleared just when it holds something, so idle pads are not marked
        // as changed.
        if (pads && pads.get().seats[i].press_latch != 0) {
            add[i] |= pads.get().seats[i].press_latch & kPadBits;
            pads->seats[i].press_latch = 0;
        }
    }
    // Written only when a bit is new, so a still frame marks nothing.
    const auto& latch = world.resource<PressLatch>();
    bool grows = false;
    // With 0x10 latched, another 0x10 adds nothing and the resource stays untouched; 0x30 brings
    // the new bit 0x20 and causes a write.
    for (std::size_t i = 0; i < kLocalSlots; ++i) grows |= (add[i] & ~latch.presses[i]) != 0;
    if (!grows) return;
    auto l = world.resource_mut<PressLatch>();
    for (std::size_t i = 0; i < kLocalSlots; ++i) l->presses[i] |= add[i];
}

void menu_stick_nav(engine::World& world) {
    const auto& gamepads = world.resource<engine::Gamepads>();
    const float dt = world.resource<engine::Time>().raw_delta.as_secs_f32();
    const bool suppressed = stick_nav_suppressed(world);
    // The work is done on a copy that is stored at the end if it differs. Actions and stick_moved
    // are cleared first, so they last for one frame.
    MenuNav nav = world.resource<MenuNav>();
    nav.actions.clear();
    nav.stick_moved = false;

    // The pad pushed furthest steers; a later pad wins a tie.
    float x = 0, y = 0, best = -1;
    // Starting from -1 lets even a resting pad be taken, and without any pad x and y stay 0, which
    // reads as a stick at rest.
    for (const auto& pad : gamepads.list) {
        const float px = clamped_axis(pad, GamepadAxis::LeftStickX);
        const float py = clamped_axis(pad, GamepadAxis::LeftStickY);
        const float sq = px * px + py * py;
        if (sq >= best) {
            best = sq;
            x = px;
            y = py;
        }
    }
    const std::uint8_t d = menu_stick_dir(x, y, nav.stick_dir);
    const std::uint8_t dpad = first_dpad_held(gamepads);

    if (suppressed) {
        // The state keeps following the stick, so a push still held when
        // navigation comes back neither fires at once nor skips its delay.
        nav.stick_dir = d;
        nav.repeat_dir = dpad != kNoDir ? dpad : d;
        nav.repeat_timer = 0.34f;
    } else {
        if (d == kNoDir) {
            nav.stick_dir = kNoDir;
        } else if (d != nav.stick_dir) {
            nav.stick_dir = d;
            nav.stick_moved = true;
            // A D-pad press of that direction reaches the menus as a button.
            if (!dpad_went_down(gamepads, d)) nav.actions.push_back(static_cast<NavAction>(d));
        }
        // A held D-pad goes before the stick for the repeats. A change of direction waits 0.34 s,
        // and further steps follow about every 0.11 s while it is held.
        const std::uint8_t h = dpad != kNoDir ? dpad : nav.stick_dir;
        if (h == kNoDir) {
            if (nav.repeat_dir != kNoDir) {
                nav.repeat_dir = kNoDir;
                nav.repeat_timer = 0.34f;
            }
        } else if (h != nav.repeat_dir) {
            nav.repeat_dir = h;
            nav.repeat_timer = 0.34f;
        } else {
            // The frame time is capped at 0.1 s, so a long stall gives one step and not a burst.
            // The overshoot is carried over: with 0.02 s left and a frame of 0.05 s, t falls to
            // -0.03, a step fires and the next one is due in 0.08 s.
            float t = nav.repeat_timer - std::min(dt, 0.1f);
            if (t <= 0) {
                t = std::max(t + 0.11f, 0.0f);
                if (t == 0) t = 0.11f;
                // A D-pad press of this frame is already reported as a button by
                // menu_actions_this_frame.
                if (!dpad_went_down(gamepads, h)) add_once(nav.actions, static_cast<NavAction>(h));
            }
            nav.repeat_timer = t;
        }
    }
    world.get_resource_mut<MenuNav>().set_if_neq(std::move(nav));
}

void track_input_kind(engine::World& world) {
    const InputKind k = world.resource<InputKind>();
    const auto& gamepads = world.resource<engine::Gamepads>();
    bool g = false;
    for (const auto& pad : gamepads.list) g |= pad.buttons.any_just_pressed();
    // stick_moved stands until menu_stick_nav runs again, so a push is noticed whichever of the
    // two systems comes first.
    if (const auto* nav = world.get_resource<MenuNav>()) g |= nav->stick_moved;
    // Activity on remote pads does not take a device in touch use out of its touch layout.
    if (const auto* pads = world.get_resource<PadInputs>(); pads && k != InputKind::Touch)
        g |= pads->activity;

    // Key events that come while a text field is edited on a touch device do not switch the kind,
    // so the layout does not jump during typing.
    const bool typing_on_glass = k == InputKind::Touch && nav_claimed(world, NavClaim::TextField);
    bool keyboard = false;
    if (!typing_on_glass)
        for (KeyCode key : world.resource<engine::KeyInput>().get_just_pressed())
            keyboard |= key != KeyCode::Escape && key != KeyCode::Unidentified;
    // The mouse counts as Keyboard, and it does so even while typing on glass.
    keyboard |= world.resource<engine::MouseButtons>().any_just_pressed();
    const bool t = world.resource<engine::Touches>().any_just_pressed();

    // Touch goes before gamepad and gamepad before keyboard, so a tap that also arrives as a mouse
    // click still counts as touch.
    InputKind next = k;
    if (t) next = InputKind::Touch;
    else if (g) next = InputKind::Gamepad;
    else if (keyboard) next = InputKind::Keyboard;
    if (next == k) return;
    *world.resource_mut<InputKind>() = next;
    ui::set_touch_layout(next == InputKind::Touch);
}

// The menus of a window taller than wide take the touch layout, whatever the
// device, and so do the campaign's screens and the editor with its hub; a
// match keeps the layout of its device, its canvas being narrow enough
// there. Read again on entering each state, before the screens of that
// state are built.
void follow_tall_menus(engine::World& world) {
    const auto* window = world.get_resource<engine::Window>();
    const auto* state = world.get_resource<engine::State<AppState>>();
    // A missing window or state means not tall. A square window is not tall either, since the
    // height must exceed the width: 720 by 1280 qualifies, 1280 by 720 does not.
    ui::set_tall_menus(window && state && state->value != AppState::InGame &&
                       window->physical_height > window->physical_width);
}

}  // namespace

void plugin(engine::App& app) {
    // These resources have to exist before the systems run, as several of them are fetched without
    // a check.
    app.init_resource<PressLatch>();
    app.init_resource<MenuNav>();
    app.init_resource<TouchPad>();
    app.init_resource<NavClaims>();
    app.init_resource<PadInputs>();
    // A kind that was set beforehand is kept; the environment switch decides just when there is
    // none.
    if (!app.world().has_resource<InputKind>())
        app.insert_resource(touch_switch_on() ? InputKind::Touch : InputKind::Keyboard);
    // The flag follows the kind from the start, so screens built before the
    // first touch already take the touch sizes.
    ui::set_touch_layout(app.world().resource<InputKind>() == InputKind::Touch);
    // Run once by hand for the start, since the hooks below act on entering a state.
    follow_tall_menus(app.world());
    for (const AppState state : {AppState::Menu, AppState::InGame, AppState::Campaign, AppState::Editor})
        app.on_enter(state, follow_tall_menus);
    // The touch controls' reader joins before InputSet::Latch.
    app.add_systems(engine::PreUpdate, engine::group(menu_stick_nav, track_input_kind, follow_tall_menus, latch_presses)
                                           .after(engine::pump_platform_events)
                                           .in_set(InputSet::Latch));
}

}  // namespace kestrova::client::input
