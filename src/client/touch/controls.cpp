// The on-screen controls of a match: which touch holds which control, the
// stick following its finger, the touch pad published for local slot 0, and
// the control nodes drawn where the layout and the fingers put them.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "client/records/app_state.hpp"
#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/touch/systems.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/touch.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::touch {

namespace {

namespace eui = engine::ui;
using sprites::SpriteId;

constexpr SpriteId kStickBase = 2488, kStickKnob = 2489, kBomb = 2490, kBombHeld = 2491, kDetonate = 2492,
                   kDetonateHeld = 2493, kPause = 2494, kExtra = 2495, kExtraHeld = 2496, kEmoteIcon = 9785;
constexpr float kStickReach = 40.0f;  // logical pixels from the centre to full deflection
constexpr input::StickThresholds kTouchStick{0.35f, 0.25f, 0.55f};
// Touches count up to 1.3 radii from the centre, so a button of radius 20 answers out to 26.
// touch_layout spaces the small buttons by the same 1.3; change both together or neighbouring hit
// circles overlap.
constexpr float kHitScale = 1.3f;

float length(Point p) { return std::sqrt(p[0] * p[0] + p[1] * p[1]); }
Point minus(Point a, Point b) { return {a[0] - b[0], a[1] - b[1]}; }
bool on(Point p, Point centre, float radius) { return length(minus(p, centre)) <= kHitScale * radius; }

// What both systems need of the match this frame.
struct Scene {
    float width = 0, height = 0, scale = 1;
    TouchLayout layout;
    bool royale = false;
    bool alive = false;
    bool action_ok = false;
    const session::Match* match = nullptr;
    std::optional<std::size_t> player;
};

// The same conditions as the controls' activity, less the canvas.
bool shown_now(const engine::World& world, const session::Match& match) {
    const auto* kind = world.get_resource<input::InputKind>();
    if (!kind || *kind != input::InputKind::Touch) return false;
    if (input::nav_claimed(world, input::NavClaim::Tutorial)) return false;
    const auto* state = world.get_resource<engine::State<AppState>>();
    if (!state || state->get() != AppState::InGame) return false;
    if (match.game.paused) return false;
    if (input::nav_claimed(world, input::NavClaim::Pause)) return false;
    return match.game.phase.kind != core::PhaseKind::MatchOver;
}

// Both systems build their scene here, so the circles a finger is tested against come from the
// same layout as the drawn ones. Sizes and points in the layout are UI pixels.
Scene scene_of(const engine::World& world, const session::Match& match, const camera::Canvas& canvas,
               const camera::View& view) {
    Scene s;
    s.match = &match;
    s.width = static_cast<float>(canvas.size[0]);
    s.height = static_cast<float>(canvas.size[1]);
    const auto* ui_scale = world.get_resource<eui::UiScale>();
    // The floor keeps the divisions by scale finite when the UI scale is zero.
    s.scale = std::max(ui_scale ? ui_scale->scale : 1.0f, 0.01f);
    s.layout = touch_layout(s.width, s.height, arena_rect(s.width, s.height, view), s.scale, view.masked);
    const core::Game& game = match.game;
    s.royale = game.mode == core::Mode::BattleRoyale;
    if (match.online)
        s.player = match.online->seat;
    else if (match.local_players > 0)
        s.player = 0;
    // A seat without a player record, or no local player at all, leaves alive and action_ok false,
    // which closes the emote wheel and hides the second button.
    if (s.player && *s.player >= game.players.size()) s.player.reset();
    if (s.player) {
        const core::Player& p = game.players[*s.player];
        s.alive = p.alive;
        // Outside battle royale a dead miner has nothing to detonate; in it
        // the button switches the spectated player.
        s.action_ok = (p.remote && !p.pierce) || (s.royale && !p.alive);
    }
    return s;
}

// Blanks the pad only when something is held, pressed or picked, so an idle pad is not marked as
// changed every frame. A leftover emote_pick_slot alone does not count.
void clear_pad(engine::World& world) {
    auto pad = world.resource_mut<input::TouchPad>();
    const input::TouchPad& p = pad.get();
    const bool any = p.bomb_held || p.action_held || p.extra_held || p.pause_pressed || p.emote_pick ||
                     p.stick_dirs != 0 || p.pressed_bits != 0;
    if (any) *pad = input::TouchPad{};
}

// Turns this frame's touches into the pad in four steps: new touches claim a control, the stick
// follows its finger, lifted or cancelled touches let go, and the result is published. It works on
// a copy of Fingers and writes it back only if it differs.
void read_touch_controls(engine::World& world) {
    const auto* touches = world.get_resource<engine::Touches>();
    if (!touches || !world.has_resource<Fingers>() || !world.has_resource<input::TouchPad>()) return;
    const auto* match = world.get_resource<session::Match>();
    const auto* canvas = world.get_resource<camera::Canvas>();
    const auto* view = world.get_resource<camera::View>();
    // When the controls go away mid-touch, every claim is dropped. A finger still down then holds
    // nothing when they return, because only a new press can claim.
    if (!match || !canvas || !view || !shown_now(world, *match)) {
        clear_pad(world);
        world.resource_mut<Fingers>().set_if_neq(Fingers{});
        return;
    }
    const Scene s = scene_of(world, *match, *canvas, *view);
    const TouchLayout& l = s.layout;
    Fingers f = world.resource<Fingers>();
    // Dying closes the wheel, and it stays closed after a return until the toggle is touched.
    f.emote_open = f.emote_open && s.alive;

    bool pause_touched = false;
    std::optional<std::uint8_t> pick;
    std::uint8_t pressed_bits = 0;
    // The tests run from the most specific target to the widest: emote toggle, open wheel, pause,
    // then the stick half, and last the action half. The first match ends the search, so a tap on
    // a wheel icon never drops a bomb.
    for (const engine::Touch& t : touches->just_pressed) {
        const Point logical{t.position.x, t.position.y};
        // Buttons are laid out in UI pixels and touches arrive in logical ones; with a scale of 2
        // a touch at 600 is tested at 300. The stick keeps the logical point.
        const Point p{logical[0] / s.scale, logical[1] / s.scale};
        if (s.alive && on(p, l.emote_wheel, l.small_radius)) {
            f.emote_open = !f.emote_open;
            continue;
        }
        if (f.emote_open && s.alive) {
            bool picked = false;
            for (std::uint8_t k = 0; k < 4 && !picked; ++k)
                if (on(p, l.emote_slots[k], l.small_radius)) {
                    f.emote_open = false;
                    pick = k;
                    picked = true;
                }
            // A press that misses all four icons leaves the wheel open and goes on as an ordinary
            // press.
            if (picked) continue;
        }
        if (on(p, l.pause, l.small_radius)) {
            if (!f.pause) {
                f.pause = t.id;
                pause_touched = true;
            }
            continue;
        }
        // In portrait the part above the floor belongs to no control apart from the buttons tested
        // before; in landscape the floor is 0 and the whole height is let through.
        if (p[1] < l.floor) continue;
        if (p[0] < l.split) {
            // The stick has no fixed centre: it starts wherever the finger lands. A second finger
            // on this half is ignored while the first holds it.
            if (!f.stick) f.stick = StickFinger{t.id, logical, logical, 0};
            continue;
        }
        if (s.royale && on(p, l.royale, l.royale_radius)) {
            f.extra = t.id;
            continue;
        }
        // No distance limit applies here: any touch left over is the bomb, or the nearer button
        // when the second one is available. Nearness is counted in radii, so at 60 from the bomb
        // (radius 48) and 40 from detonate (radius 36) the ratios are 1.25 and 1.11, and detonate
        // wins.
        bool bomb = true;
        if (s.action_ok)
            bomb =
                length(minus(p, l.bomb)) / l.bomb_radius <= length(minus(p, l.detonate)) / l.detonate_radius;
        // A button already held is not pressed again by another finger, so it gives no second
        // press bit.
        if (bomb && !f.bomb) {
            f.bomb = t.id;
            pressed_bits |= core::input::kAction;
        } else if (!bomb && !f.action) {
            f.action = t.id;
            pressed_bits |= core::input::kDetonate;
        }
    }

    if (f.stick)
        if (const engine::Touch* t = touches->get_pressed(f.stick->id)) {
            const Point q{t->position.x, t->position.y};
            // With the centre at x 100 and the finger at 160 the distance is 60, so the centre
            // moves to 120 and the deflection is 40 / 40, full right. Turning back then takes
            // effect at once instead of after the extra 20 pixels.
            const Point d = minus(q, f.stick->origin);
            const float len = length(d);
            // The centre is dragged along so the finger never ends far from it.
            if (len > kStickReach)
                f.stick->origin = {q[0] - kStickReach * d[0] / len, q[1] - kStickReach * d[1] / len};
            const Point v = minus(q, f.stick->origin);
            // Last frame's directions go in with the thresholds, so dirs has to survive from frame
            // to frame in Fingers.
            f.stick->dirs =
                input::stick_directions(v[0] / kStickReach, v[1] / kStickReach, f.stick->dirs, kTouchStick);
            f.stick->current = q;
        }

    // Runs after the claims, so a tap that begins and ends within one frame shows as not held but
    // still leaves its bit in pressed_bits.
    const auto release = [&](std::uint64_t id) {
        if (f.stick && f.stick->id == id) f.stick.reset();
        for (auto* held : {&f.bomb, &f.action, &f.extra, &f.pause})
            if (*held == id) held->reset();
    };
    for (const engine::Touch& t : touches->just_released) release(t.id);
    for (const engine::Touch& t : touches->just_canceled) release(t.id);

    const input::TouchPad& old = world.resource<input::TouchPad>();
    input::TouchPad next;
    next.bomb_held = f.bomb.has_value();
    next.action_held = f.action.has_value();
    next.extra_held = f.extra.has_value();
    next.pause_pressed = pause_touched;
    next.emote_pick = pick.has_value();
    next.emote_pick_slot = pick ? *pick : old.emote_pick_slot;
    next.stick_dirs = f.stick ? f.stick->dirs : 0;
    next.pressed_bits = pressed_bits;
    world.resource_mut<input::TouchPad>().set_if_neq(next);
    world.resource_mut<Fingers>().set_if_neq(std::move(f));
}

// Leaving the match lets go of every finger and blanks the pad, so nothing stays held into the
// menus.
void reset_touch_controls(engine::World& world) {
    world.resource_mut<Fingers>().set_if_neq(Fingers{});
    auto pad = world.resource_mut<input::TouchPad>();
    // The emote slot value stays: it is read only with a pick.
    input::TouchPad cleared;
    cleared.emote_pick_slot = pad.get().emote_pick_slot;
    pad.set_if_neq(cleared);
}

constexpr Control kOrder[] = {Control::StickBase,    Control::StickKnob,   Control::BombButton,
                              Control::ActionButton, Control::PauseButton, Control::ExtraButton,
                              Control::EmoteToggle};

// The image a control has when idle, used at spawn and as the default each frame;
// show_touch_controls swaps in the held variants.
SpriteId first_sprite(Control c) {
    switch (c) {
        case Control::StickBase:
            return kStickBase;
        case Control::StickKnob:
            return kStickKnob;
        case Control::BombButton:
            return kBomb;
        case Control::ActionButton:
            return kDetonate;
        case Control::PauseButton:
            return kPause;
        case Control::ExtraButton:
            return kExtra;
        case Control::EmoteToggle:
        case Control::EmoteSlot:
            return kEmoteIcon;
    }
    return kEmoteIcon;
}

void spawn_touch_controls(engine::World& world) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!assets) return;
    // The root covers the window and starts hidden. Its parts are spawned as Inherited, so hiding
    // the root hides them all with one write.
    eui::Node root;
    root.position_type = eui::PositionType::Absolute;
    root.width = eui::percent(100);
    root.height = eui::percent(100);
    const auto control = [&](engine::ChildSpawner& c, Part part) {
        eui::Node node;
        node.position_type = eui::PositionType::Absolute;
        c.spawn(sprites::sprite_image_node(*assets, first_sprite(part.control)), node,
                eui::Pickable::ignore(), engine::render::Visibility::Inherited, part);
    };
    world.commands()
        .spawn(ControlsRoot{}, root, eui::Pickable::ignore(), eui::GlobalZIndex{8},
               engine::render::Visibility::Hidden, engine::StateScoped<AppState>{AppState::InGame})
        .with_children([&](engine::ChildSpawner& c) {
            for (Control k : kOrder) control(c, Part{k, 0});
            for (std::uint8_t slot = 0; slot < 4; ++slot) control(c, Part{Control::EmoteSlot, slot});
        });
}

// The wheel's icons: the worn emotes of this seat online, else of the
// settings; an emote missing from the catalogue shows the first icon.
std::vector<SpriteId> emote_icons(const engine::World& world, const session::Match& match) {
    std::span<const std::string> worn;
    if (match.online && match.online->seat < match.online->looks.size())
        worn = match.online->looks[match.online->seat].emotes;
    else if (const auto* settings = world.get_resource<settings::Settings>())
        worn = settings->looks.emotes;
    std::vector<SpriteId> icons;
    for (const std::string& id : protocol::emote_slots(worn)) icons.push_back(kEmoteIcon + protocol::emote_icon(id));
    return icons;
}

void set_visibility(const engine::Mut<engine::render::Visibility>& v, bool shown) {
    // Inherited, not Visible, keeps a part from showing under a hidden root.
    v.set_if_neq(shown ? engine::render::Visibility::Inherited : engine::render::Visibility::Hidden);
}

void show_touch_controls(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* canvas = world.get_resource<camera::Canvas>();
    const auto* view = world.get_resource<camera::View>();
    const auto* fingers = world.get_resource<Fingers>();
    if (!match || !canvas || !view || !fingers) return;
    const bool shown = shown_now(world, *match);
    world.query<const ControlsRoot, engine::render::Visibility>().each(
        [&](const ControlsRoot&, const engine::Mut<engine::render::Visibility>& v) {
            set_visibility(v, shown);
        });
    if (!shown) return;

    const Scene s = scene_of(world, *match, *canvas, *view);
    const TouchLayout& l = s.layout;
    const float u = 1.0f / s.scale;
    Point base = l.stick_home, knob = l.stick_home;
    if (fingers->stick) {
        // The base stays whole on screen; the direction is still measured
        // from the true origin.
        const float r = l.stick_radius;
        const Point o{fingers->stick->origin[0] / s.scale, fingers->stick->origin[1] / s.scale};
        // The inner max keeps the upper bound at or above r on a window narrower than the stick,
        // as std::clamp requires. With r 64, an origin at x 20 draws the base at 64.
        base = {std::clamp(o[0], r, std::max(s.width - r, r)),
                std::clamp(o[1], r, std::max(s.height - r, r))};
        const Point d = minus(fingers->stick->current, fingers->stick->origin);
        // The offset is scaled so that full reach puts the knob's centre on the rim: a finger 20
        // pixels from the origin gives 20 / 40 * 64 = 32 UI pixels at scale 1.
        knob = {base[0] + d[0] / kStickReach * r, base[1] + d[1] / kStickReach * r};
    }
    const std::vector<SpriteId> icons =
        fingers->emote_open ? emote_icons(world, *match) : std::vector<SpriteId>{};

    world.query<const Part, eui::Node, eui::ImageNode, engine::render::Visibility>().each(
        [&](const Part& part, const engine::Mut<eui::Node>& node, const engine::Mut<eui::ImageNode>& image,
            const engine::Mut<engine::render::Visibility>& visibility) {
            Point c{0, 0};
            float r = 0;
            SpriteId sprite = first_sprite(part.control);
            bool active = false, on_screen = true;
            switch (part.control) {
                case Control::StickBase:
                    // Dividing by the UI scale holds each part at one size in logical pixels.
                    // These radii repeat those in touch_layout and have to change with them, or
                    // the drawn buttons stop matching their hit circles.
                    c = base, r = 64 * u, active = fingers->stick.has_value();
                    break;
                case Control::StickKnob:
                    c = knob, r = 30 * u, active = fingers->stick.has_value();
                    break;
                case Control::BombButton:
                    c = l.bomb, r = 48 * u, active = fingers->bomb.has_value();
                    sprite = active ? kBombHeld : kBomb;
                    break;
                case Control::ActionButton:
                    c = l.detonate, r = 36 * u, active = fingers->action.has_value();
                    sprite = active ? kDetonateHeld : kDetonate;
                    on_screen = s.action_ok;
                    break;
                case Control::PauseButton:
                    c = l.pause, r = 20 * u, active = fingers->pause.has_value();
                    break;
                case Control::ExtraButton:
                    c = l.royale, r = 28 * u, active = fingers->extra.has_value();
                    sprite = active ? kExtraHeld : kExtra;
                    on_screen = s.royale;
                    break;
                case Control::EmoteToggle:
                    c = l.emote_wheel, r = 20 * u, active = fingers->emote_open;
                    on_screen = s.alive;
                    break;
                case Control::EmoteSlot:
                    c = l.emote_slots[part.slot % 4], r = 20 * u, active = true;
                    // A slot shows only while the wheel is open and has an icon for it; the same
                    // test guards the index below.
                    on_screen = fingers->emote_open && part.slot < icons.size();
                    sprite = on_screen ? icons[part.slot] : kEmoteIcon;
                    break;
            }
            set_visibility(visibility, on_screen);
            const eui::Val left = eui::px(c[0] - r), top = eui::px(c[1] - r), size = eui::px(2 * r);
            const eui::Node& n = node.get();
            // Comparing first avoids marking the node changed when nothing moved. Height is
            // written together with width, so it needs no test of its own.
            if (!(n.left == left) || !(n.top == top) || !(n.width == size)) {
                node->left = left;
                node->top = top;
                node->width = size;
                node->height = size;
            }
            const engine::render::Color color = engine::render::srgb(1, 1, 1, active ? 0.95f : 0.7f);
            if (!(image.get().color == color)) image->color = color;
            if (sprites::node_sprite_differs(image.get(), sprite)) sprites::set_node_sprite(*image, sprite);
        });
}

}  // namespace

engine::SystemConfigs read_systems() { return read_touch_controls; }
engine::SystemConfigs show_systems() { return show_touch_controls; }
engine::SystemConfigs spawn_systems() { return spawn_touch_controls; }
engine::SystemConfigs reset_systems() { return reset_touch_controls; }

}  // namespace kestrova::client::touch
