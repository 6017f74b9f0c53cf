/*
 * Turns the keyboard, mouse, touches and gamepads of one frame into direct changes of the open
 * document and one list of actions. editor_input first sorts out who owns the input: a remote pad,
 * a page without a document, an open dialog, a text field or the map itself. Keys then go through
 * key_actions, dialog_actions or challenge_sheet_actions, while device snapshots built by the
 * small helpers go to the gesture functions with the shared Pointer. Gestures and some keys write
 * to the document at once; the collected actions are queued last. A snapshot taken before and
 * after decides whether the editor resource is marked changed.
 */
#include "client/editor/view/input.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "client/editor/tool_table.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/view/frame.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::editor::view {

namespace {

using engine::KeyCode;
using input::NavAction;

// Command codes carried by action::Community. The Test dialog sends the first two and the
// challenge sheet the last two, so the receiver has to agree on these values.
constexpr std::uint8_t kBrowserMove = 40;
constexpr std::uint8_t kBrowserActivate = 41;
constexpr std::uint8_t kChallengeStart = 45;
constexpr std::uint8_t kChallengeAdjust = 46;
// Applied to each axis separately and scaled by the frame time, which editor_input caps at 0.1 s,
// so one frame pans at most 0.9 cell per axis.
constexpr float kPanCellsPerSecond = 9.0f;

action::Community community(std::uint8_t code, std::int32_t row = 0, std::int32_t column = 0) {
    return {CommunityCommand{code, row, column, 0}};
}

struct Step {
    std::int32_t row, column;
};
// Rows grow downward and columns to the right. Back and Confirm yield nullopt, so callers test for
// those two before asking for a step.
std::optional<Step> nav_step(NavAction a) {
    switch (a) {
        case NavAction::Up: return Step{-1, 0};
        case NavAction::Down: return Step{1, 0};
        case NavAction::Left: return Step{0, -1};
        case NavAction::Right: return Step{0, 1};
        default: return std::nullopt;
    }
}

// A world without a menu state counts as not typing.
bool text_in_edit(const engine::World& world) {
    const auto* menu = world.get_resource<menu::MenuState>();
    return menu && menu->edit;
}

// A phone-pad host's modal or this device serving as another game's pad holds the input.
bool blocked(const engine::World& world) {
    if (const auto* host = world.get_resource<remote_pad::RemotePads>(); host && host->modal_open) return true;
    const auto* local = world.get_resource<remote_pad::LocalController>();
    return local && local->link;
}

// Sums the frame's wheel movement in lines; pixel deltas count 40 to the line, so 120 pixels give
// 3. Reading also uses up the queued messages, which is why editor_input calls this and drops the
// result on paths where the map must not scroll.
float wheel_lines(engine::World& world) {
    float wheel = 0;
    // A program built without a window has no wheel queue.
    if (world.has_resource<engine::Messages<engine::MouseWheel>>())
        for (const engine::MouseWheel& m : world.read_messages<engine::MouseWheel>())
            wheel += m.unit == engine::MouseScrollUnit::Pixel ? m.y / 40 : m.y;
    return wheel;
}

// Flattens the touch lists into points with a phase: 0 for begun, 1 for held, 2 for ended.
// Positions are converted from window to layout space here, so the gesture code sees layout units
// only.
std::vector<TouchPoint> touch_points(const engine::World& world, const Frame& frame) {
    std::vector<TouchPoint> out;
    const auto* touches = world.get_resource<engine::Touches>();
    if (!touches) return out;
    const auto at = [&](engine::WindowPoint p) { return layout_point(frame, {p.x, p.y}); };
    const auto listed = [&](std::uint64_t id) {
        return std::any_of(out.begin(), out.end(), [&](const TouchPoint& t) { return t.id == id; });
    };
    // Begun touches go in first, so that a finger also present in the pressed list is found by
    // listed and keeps phase 0 instead of appearing twice.
    for (const engine::Touch& t : touches->just_pressed) out.push_back({t.id, at(t.position), 0});
    for (const engine::Touch& t : touches->pressed)
        if (!listed(t.id)) out.push_back({t.id, at(t.position), 1});
    // A cancelled touch ends like a released one. There is no listed check here: a tap that starts
    // and ends within one frame must give both its 0 and its 2 entry, in that order.
    for (const auto* ended : {&touches->just_released, &touches->just_canceled})
        for (const engine::Touch& t : *ended) out.push_back({t.id, at(t.position), 2});
    return out;
}

// Missing resources leave their fields at the defaults. This takes the frame's wheel messages, so
// it belongs after the early exits of editor_input, which drain them on their own.
MouseState mouse_state(engine::World& world, const Frame& frame, const engine::KeyInput* keys) {
    MouseState m;
    if (const auto* window = world.get_resource<engine::Window>(); window && window->cursor_position)
        m.cursor = layout_point(frame, {window->cursor_position->x, window->cursor_position->y});
    m.wheel = wheel_lines(world);
    if (const auto* b = world.get_resource<engine::MouseButtons>()) {
        using engine::MouseButton;
        m.left = b->pressed(MouseButton::Left);
        m.right = b->pressed(MouseButton::Right);
        m.middle = b->pressed(MouseButton::Middle);
        m.left_pressed = b->just_pressed(MouseButton::Left);
        m.right_pressed = b->just_pressed(MouseButton::Right);
        m.middle_pressed = b->just_pressed(MouseButton::Middle);
    }
    if (keys) {
        m.space = keys->pressed(KeyCode::Space);
        m.alt = keys->pressed(KeyCode::AltLeft) || keys->pressed(KeyCode::AltRight);
    }
    return m;
}

// Fields ending in _pressed are true only in the frame the button goes down; south and east also
// have a held state.
PadState pad_state(const engine::Gamepad& g) {
    using B = engine::GamepadButton;
    using A = engine::GamepadAxis;
    PadState p;
    // Opposite directions held together cancel to 0. Down is +1, in line with layout space and map
    // rows.
    p.dir_x = (g.pressed(B::DPadRight) ? 1 : 0) - (g.pressed(B::DPadLeft) ? 1 : 0);
    p.dir_y = (g.pressed(B::DPadDown) ? 1 : 0) - (g.pressed(B::DPadUp) ? 1 : 0);
    p.left_stick = {g.axis(A::LeftStickX), g.axis(A::LeftStickY)};
    p.right_stick = {g.axis(A::RightStickX), g.axis(A::RightStickY)};
    // A trigger can show up as an axis or as an analogue button value, so the larger of the two
    // readings is used.
    p.left_trigger = std::max(g.axis(A::LeftZ), g.value(B::LeftTrigger2));
    p.right_trigger = std::max(g.axis(A::RightZ), g.value(B::RightTrigger2));
    p.south = g.pressed(B::South);
    p.south_pressed = g.just_pressed(B::South);
    p.east = g.pressed(B::East);
    p.east_pressed = g.just_pressed(B::East);
    p.west_pressed = g.just_pressed(B::West);
    p.north_pressed = g.just_pressed(B::North);
    // Despite the plain names, the bumpers carry the press edge, so holding one acts once.
    p.left_bumper = g.just_pressed(B::LeftTrigger);
    p.right_bumper = g.just_pressed(B::RightTrigger);
    return p;
}

// Control and Meta are treated alike, so the shortcuts also work with the Command key on macOS.
bool command_held(const engine::KeyInput& keys) {
    return keys.pressed(KeyCode::ControlLeft) || keys.pressed(KeyCode::ControlRight) ||
           keys.pressed(KeyCode::MetaLeft) || keys.pressed(KeyCode::MetaRight);
}
bool shift_held(const engine::KeyInput& keys) {
    return keys.pressed(KeyCode::ShiftLeft) || keys.pressed(KeyCode::ShiftRight);
}

// What the editor compares to tell whether input changed anything shown.
struct Seen {
    std::optional<Cell> hover;
    Cell cursor;
    float zoom;
    ViewPoint centre;
    std::uint64_t preview, revision, edits;
    std::optional<LayoutRect> panel;
    bool stroke;
    char32_t brush;
    Tool tool;
    Mirror mirror;
    std::uint64_t actor_kind;
    // Only the number of events is kept, and a stroke is reduced to whether one exists.
    std::size_t events;
    bool operator==(const Seen&) const = default;
};
// Values are matched to the fields of Seen by position. A field added there needs its value here
// in the same place, or it would stay at its default and never report a change.
Seen seen_of(const EditorDoc& d) {
    return {d.hover, d.cursor, d.zoom, d.view_centre, d.preview_revision, d.revision, d.edits, d.panel_rect,
            d.stroke.has_value(), d.brush, d.tool, d.mirror, d.actor_kind, d.events.size()};
}

}  // namespace

std::vector<EditorAction> key_actions(const engine::KeyInput& keys, const engine::Gamepads* pads, EditorDoc& doc,
                                      float dt, const EditorTools* added) {
    std::vector<EditorAction> out;
    const bool challenge = doc.map.kind == core::MapKind::Desafio;
    if (keys.just_pressed(KeyCode::Escape)) {
        // Escape leaves paste mode first; the menu opens only on a press made outside that mode.
        if (doc.paste_mode) {
            doc.paste_mode = false;
            clear_preview(doc);
        } else {
            out.emplace_back(action::OpenMenu{});
        }
    }
    // Start and Select work from any connected pad, whereas the map cursor follows only the first
    // one.
    if (pads)
        for (const engine::Gamepad& pad : pads->list) {
            if (pad.just_pressed(engine::GamepadButton::Start)) out.emplace_back(action::OpenMenu{});
            if (challenge && pad.just_pressed(engine::GamepadButton::Select))
                out.emplace_back(action::Challenge{{ChallengeOpKind::ToggleLayer}});
        }
    if (challenge && keys.just_pressed(KeyCode::Tab)) out.emplace_back(action::Challenge{{ChallengeOpKind::ToggleLayer}});
    // With a modifier held the function ends here, so that Ctrl+X cuts without also cycling the
    // mirror, and tool letters, digits and arrows stay quiet. Escape, Tab and the pad buttons were
    // handled above and work either way.
    if (command_held(keys)) {
        if (keys.just_pressed(KeyCode::KeyZ)) {
            if (shift_held(keys))
                out.emplace_back(action::Redo{});
            else
                out.emplace_back(action::Undo{});
        }
        if (keys.just_pressed(KeyCode::KeyY)) out.emplace_back(action::Redo{});
        if (keys.just_pressed(KeyCode::KeyC)) out.emplace_back(action::CopySelection{});
        if (keys.just_pressed(KeyCode::KeyX)) out.emplace_back(action::CutSelection{});
        if (keys.just_pressed(KeyCode::KeyV)) out.emplace_back(action::Paste{});
        return out;
    }
    // Tools without a key are skipped.
    for (const Tool tool : editor_tools(added))
        if (const auto key = tool.desc().key; key && keys.just_pressed(*key)) out.emplace_back(action::SetTool{tool});
    if (keys.just_pressed(KeyCode::KeyR)) out.emplace_back(action::RotateBrush{});
    if (keys.just_pressed(KeyCode::KeyX)) out.emplace_back(action::CycleMirror{});
    if (keys.just_pressed(KeyCode::KeyT)) out.emplace_back(action::OpenTest{});
    if (keys.just_pressed(KeyCode::BracketLeft)) cycle_brush(doc, -1);
    if (keys.just_pressed(KeyCode::BracketRight)) cycle_brush(doc, +1);
    const auto palette = glyph_palette_groups(doc.map.kind);
    // Relies on Digit1 to Digit9 being consecutive in KeyCode: Digit3 gives i = 2 and picks the
    // third palette group, or enemy kind 2 on a Challenge map's actor layer. Digits past the end
    // of the palette do nothing.
    for (std::size_t i = 0; i < 9; ++i) {
        if (!keys.just_pressed(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + static_cast<int>(i)))) continue;
        if (challenge && on_actor_layer(doc))
            select_enemy_kind(doc, i);
        else if (i < palette.size())
            pick_brush_glyph(doc, palette[i].glyph);
    }
    if (keys.just_pressed(KeyCode::Delete)) out.emplace_back(action::DeleteSelection{});
    const float dx = (keys.pressed(KeyCode::ArrowRight) ? 1.0f : 0.0f) - (keys.pressed(KeyCode::ArrowLeft) ? 1.0f : 0.0f);
    const float dy = (keys.pressed(KeyCode::ArrowDown) ? 1.0f : 0.0f) - (keys.pressed(KeyCode::ArrowUp) ? 1.0f : 0.0f);
    if (dx != 0 || dy != 0) {
        // At dt = 0.02 a held right arrow moves the centre by 0.02 * 9 = 0.18 cell. The clamp has
        // to follow both additions to keep the final centre within bounds.
        doc.view_centre.x += dt * dx * kPanCellsPerSecond;
        doc.view_centre.y += dt * dy * kPanCellsPerSecond;
        clamp_view(doc);
    }
    return out;
}

// Back closes whichever dialog is open, but Confirm and the directions mean something only to the
// Menu and Test dialogs.
std::vector<EditorAction> dialog_actions(const EditorDialog& dialog, std::span<const NavAction> nav, bool command,
                                         bool shift, bool z_pressed) {
    std::vector<EditorAction> out;
    const bool menu = std::holds_alternative<dialog::Menu>(dialog);
    const bool test = std::holds_alternative<dialog::Test>(dialog);
    for (const NavAction a : nav) {
        if (a == NavAction::Back) {
            out.emplace_back(action::CloseDialog{});
        } else if (a == NavAction::Confirm) {
            if (menu) out.emplace_back(action::MenuActivate{});
            if (test) out.emplace_back(community(kBrowserActivate));
        } else if (const auto step = nav_step(a)) {
            if (test) {
                out.emplace_back(community(kBrowserMove, step->row, step->column));
            } else if (menu) {
                // A step has either a row or a column part, never both: Up and Down move the
                // selection, Left undoes and Right redoes.
                if (step->row != 0)
                    out.emplace_back(action::MenuMove{step->row});
                else if (step->column < 0)
                    out.emplace_back(action::Undo{});
                else
                    out.emplace_back(action::Redo{});
            }
        }
    }
    // This shortcut does not depend on the dialog's type.
    if (command && z_pressed) {
        if (shift)
            out.emplace_back(action::Redo{});
        else
            out.emplace_back(action::Undo{});
    }
    return out;
}

// Each direction is passed on as a row and column change, so Right sends 0, 1.
std::vector<EditorAction> challenge_sheet_actions(std::span<const NavAction> nav) {
    std::vector<EditorAction> out;
    for (const NavAction a : nav) {
        if (a == NavAction::Back)
            out.emplace_back(action::CloseDialog{});
        else if (a == NavAction::Confirm)
            out.emplace_back(community(kChallengeStart));
        else if (const auto step = nav_step(a))
            out.emplace_back(community(kChallengeAdjust, step->row, step->column));
    }
    return out;
}

std::optional<LayoutRect> floating_panel_rect(const EditorDoc& doc, const LayoutRect& c, float button_size) {
    if (doc.map.kind != core::MapKind::Desafio) return std::nullopt;
    // The selection is a position and can outlast its actor, so the inspector counts only if an
    // actor is still found there. The level is tested before it is dereferenced.
    const bool inspector = doc.actor_layer && doc.selected_actor && doc.map.level &&
                           actor_at(*doc.map.level, *doc.selected_actor) != nullptr;
    if (!doc.item_brush && !inspector) return std::nullopt;
    // For the canvas 90, 28, 390, 270 and a button of 26, the panel is 93, 31, 333, 75: inset by
    // 3, 240 wide at most and 26 + 18 high. On a canvas under 6 units wide the width turns
    // negative, and the min and max below put the corners back in order.
    const float x0 = c.x0 + 3, y0 = c.y0 + 3;
    const float x1 = x0 + std::min(c.x1 - c.x0 - 6, 240.0f), y1 = y0 + button_size + 18;
    return LayoutRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void editor_input(engine::World& world) {
    // Every way out before the map takes input leaves it not live.
    const bool was_live = std::exchange(world.resource_mut<Pointer>().bypass_change_detection().map_live, false);
    // The wheel is drained here and on the other early exits, so that scrolling done elsewhere
    // does not zoom the map once it is live again.
    if (blocked(world)) {
        wheel_lines(world);
        return;
    }
    const Editor& seen = world.resource<Editor>();
    const bool typing = text_in_edit(world);
    const auto* keys = world.get_resource<engine::KeyInput>();
    const auto* pads = world.get_resource<engine::Gamepads>();
    // Evaluated only on the paths that use navigation; without both the key and gamepad resources
    // it yields nothing.
    const auto nav = [&] {
        return keys && pads ? input::menu_actions_this_frame(world) : std::vector<NavAction>{};
    };
    if (!seen.doc_page) {
        wheel_lines(world);
        if (std::holds_alternative<dialog::ChallengeSetup>(seen.dialog) && !typing)
            if (auto list = challenge_sheet_actions(nav()); !list.empty()) run_action_list_command(world, std::move(list));
        return;
    }
    if (!seen.doc) {
        wheel_lines(world);
        return;
    }
    const auto& time = world.resource<engine::Time>();
    // The cap keeps a long stall from throwing the view: after a 2 s hitch, panning advances 0.9
    // cell instead of 18.
    const float dt = std::min(time.raw_delta.as_secs_f32(), 0.1f);
    const float now = time.raw_elapsed.as_secs_f32();
    const Frame& frame = world.resource<Frame>();
    const auto kind = world.get_resource<input::InputKind>() ? world.resource<input::InputKind>() : input::InputKind::Keyboard;
    auto& pointer = world.resource_mut<Pointer>().bypass_change_detection();

    if (!std::holds_alternative<dialog::None>(seen.dialog)) {
        wheel_lines(world);
        // Opening a dialog in the middle of a gesture abandons the stroke or drag. The test keeps
        // the editor from being marked changed on every frame a dialog is open.
        if (seen.magnifier || seen.doc->stroke || seen.doc->actor_drag) {
            auto editor = world.resource_mut<Editor>();
            cancel_edit(*editor->doc);
            editor->magnifier.reset();
        }
        // A nonzero touch mode makes touch_input run on the next live frame that is not typing,
        // even with no finger down.
        pointer.touch_mode = 5;
        pointer.mouse_mode = 0;
        if (typing || !keys) return;
        auto list = dialog_actions(seen.dialog, nav(), command_held(*keys), shift_held(*keys),
                                   keys->just_pressed(KeyCode::KeyZ));
        if (!list.empty()) run_action_list_command(world, std::move(list));
        return;
    }

    MouseState mouse = mouse_state(world, frame, keys);
    pointer.map_live = true;
    // A press that lands on the first live frame may be the one that closed the dialog, so it must
    // not also act on the map. The pad's south and east presses are dropped below for the same
    // reason.
    if (!was_live) drop_fresh_presses(pointer, mouse);
    const std::vector<TouchPoint> touches = typing ? std::vector<TouchPoint>{} : touch_points(world, frame);
    // Only a real change of what the map shows marks the editor changed.
    auto editor_ref = world.resource_mut<Editor>();
    Editor& editor = editor_ref.bypass_change_detection();
    EditorDoc& doc = *editor.doc;
    // Has to be taken before key_actions, which already changes the brush and the view.
    const Seen before = seen_of(doc);
    const auto magnifier_before = editor.magnifier;
    std::vector<EditorAction> actions;
    const auto* added = world.get_resource<EditorTools>();
    if (!typing && keys) actions = key_actions(*keys, pads, doc, dt, added);
    // Refreshed before the gestures so that they work with this frame's panel.
    doc.panel_rect = floating_panel_rect(doc, frame.canvas_rect, frame.button_size);
    if (!typing) {
        // A nonzero mode keeps touch_input running after the last finger has gone, letting it
        // finish the gesture.
        if (!touches.empty() || pointer.touch_mode != 0) {
            const auto at = touch_input(pointer, touches, now, frame.ui_scale, doc, frame.canvas_rect);
            editor.magnifier = at ? std::optional<LayoutPoint>(LayoutPoint{at->x, at->y}) : std::nullopt;
        }
        const bool button_held = mouse.left || mouse.right || mouse.middle;
        // While touch is the current input kind, a mouse with no button held is ignored, so a
        // resting cursor does not steer the map.
        if (kind != input::InputKind::Touch || button_held) pointer_input(pointer, mouse, doc, frame.canvas_rect);
        if (kind == input::InputKind::Gamepad && pads && !pads->list.empty()) {
            PadState pad = pad_state(pads->list.front());
            if (!was_live) pad.south_pressed = pad.east_pressed = false;
            pad_cursor_input(pointer, pad, now, dt, doc, frame.canvas_rect, added);
        }
    }
    // doc_page is already true on this path; writing it through the tracked reference only serves
    // to mark the editor changed.
    if (!(seen_of(doc) == before) || editor.magnifier != magnifier_before) editor_ref->doc_page = true;
    if (!actions.empty()) run_action_list_command(world, std::move(actions));
}

}  // namespace kestrova::client::editor::view
