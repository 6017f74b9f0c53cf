/*
 * Moves a keyboard, gamepad or phone focus over the hub and a few document dialogs. navigate_hub
 * condenses the editor state into a HubView, gathers the laid-out Nav elements as targets and
 * hands both to navigate, which updates HubFocus and returns what to play, scroll to and send;
 * navigate_hub then carries that out. Focus is held as an action rather than an entity, so it
 * survives the elements being rebuilt. draw_focus_ring reads the same HubFocus and puts the ring
 * on the element whose action matches.
 */
#include "client/editor/hub_nav.hpp"

#include <algorithm>
#include <cmath>

#include "client/audio/audio.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::editor::hub_nav {

namespace {

namespace eui = engine::ui;
using input::NavAction;

// The level browser's actions navigation knows by code.
constexpr std::uint8_t kFilterSheet = 2;
constexpr std::uint8_t kRefreshTab = 16;
constexpr std::uint8_t kPressCard = 18;
constexpr std::uint8_t kSelectCard = 19;
constexpr std::uint8_t kPlayOpenLevel = 25;
constexpr std::uint8_t kCloseDetailPanel = 32;
constexpr std::uint8_t kPublishLevel = 50;

// The arguments stay zero. As a default this is enough, since default_matches compares codes; as a
// Back action the command is sent just so.
EditorAction community(std::uint8_t code) { return action::Community{CommunityCommand{code, 0, 0, 0}}; }

// Defaults of the level browser match by code: their arguments are the
// browser's (a card index), not known here.
bool default_matches(const EditorAction& wanted, const EditorAction& have) {
    // A default with code 18 thus matches the first target that presses a card, whichever card it
    // is. Every other kind of action must be equal in full.
    const auto* w = std::get_if<action::Community>(&wanted);
    const auto* h = std::get_if<action::Community>(&have);
    if (w && h) return w->command.code == h->command.code;
    return wanted == have;
}

bool sheet_over_explore(const engine::World& world) {
    const auto* hooks = world.get_resource<Hooks>();
    // A missing Hooks resource or an unset callback counts as a closed sheet.
    return hooks && hooks->filter_sheet_open && hooks->filter_sheet_open(world);
}

// The published levels My maps lists, as the level browser holds them.
std::size_t published_levels(const engine::World& world) {
    const auto* builders = world.get_resource<panels::Builders>();
    if (!builders || !builders->published) return 0;
    hub::PublishedLevels levels;
    builders->published(world, levels);
    return hub::published_count(levels);
}

}  // namespace

// Derives from the state alone whether keys move the focus, which layer they move in, where a new
// focus starts and what Back does. It changes nothing, so navigate_hub and draw_focus_ring can
// both call it.
HubView hub_view(const Editor& editor, const Drafts& drafts, bool filter_sheet_open, DetailNav detail,
                 std::size_t published) {
    HubView v;
    const bool publish = std::holds_alternative<dialog::Publish>(editor.dialog);
    // The problems' rows lead to their cells: the keys walk them as they do
    // the publish form, Enter going to the row's cell.
    const bool problems = std::holds_alternative<dialog::Problems>(editor.dialog);
    const bool none = std::holds_alternative<dialog::None>(editor.dialog);
    // In a document, only the publish and problems dialogs are navigated; in the hub, any open
    // dialog stops navigation.
    v.navigating = editor.doc_page ? publish || problems : none;
    v.context.mode = editor.doc_page ? 1 : 0;
    v.context.tab = static_cast<std::uint8_t>(editor.hub_tab);
    // The variant's index stands for the dialog, so swapping one dialog for another also counts as
    // a change of context.
    v.context.overlay = static_cast<std::uint8_t>(editor.dialog.index());
    v.context.detail_open = !editor.doc_page && detail.open;
    v.context.panel_open =
        !editor.doc_page &&
        (v.context.detail_open ? detail.panel
                               : ((editor.hub_tab == HubTab::MyMaps && editor.pending_delete) ||
                                  (editor.hub_tab == HubTab::Explore && filter_sheet_open)));
    // With scope set, only elements at or below a NavScope are targets, which keeps the focus from
    // wandering into what lies behind the layer.
    v.scope = editor.doc_page || v.context.panel_open;
    if (editor.doc_page) {
        if (!problems) {
            v.defaults = {community(kPublishLevel)};
        } else if (editor.doc) {
            // The first row that leads somewhere, rather than the close button above it.
            for (const core::MapProblem& f : editor.doc->findings)
                if (f.cell) {
                    // If no finding has a cell, the defaults stay empty and navigate falls back to
                    // the first target in reading order.
                    v.defaults = {action::GoToCell{f.cell->col, f.cell->row}};
                    break;
                }
        }
        return v;
    }
    if (v.scope) {
        // Defaults are tried in order and those with no target are passed over, so one list can
        // serve the detail panel, the delete question and the filter sheet.
        v.defaults = {community(kCloseDetailPanel), action::CancelDelete{}, community(kFilterSheet)};
    } else if (v.context.detail_open) {
        v.defaults = {community(kPlayOpenLevel), community(kRefreshTab)};
    } else {
        switch (editor.hub_tab) {
            case HubTab::Explore: v.defaults = {community(kPressCard), action::SetHubTab{HubTab::Explore}}; break;
            case HubTab::MyMaps: {
                // The default is the selection that effective_selection works out from the stored
                // one, the drafts and the published count; the tab button follows as the fallback.
                const HubCard selected = hub::effective_selection(editor.hub_selection, drafts, published);
                if (selected.kind != HubCard::Nothing) v.defaults.push_back(action::SelectCard{selected});
                v.defaults.push_back(action::SetHubTab{HubTab::MyMaps});
                break;
            }
            case HubTab::Create:
                v.defaults = {action::SetNewType{editor.new_type}, action::SetHubTab{HubTab::Create}};
                break;
        }
    }
    // Back closes the innermost layer first: a panel on the detail page, then the page itself,
    // then the filter sheet or the delete question, and only then does it leave by the general
    // Back.
    if (v.context.detail_open && v.context.panel_open)
        v.back = community(kCloseDetailPanel);
    else if (v.context.detail_open)
        v.back = action::Back{};
    else if (editor.hub_tab == HubTab::Explore && filter_sheet_open)
        v.back = community(kFilterSheet);
    else if (editor.hub_tab == HubTab::MyMaps && editor.pending_delete)
        v.back = action::CancelDelete{};
    else
        v.back = action::Back{};
    v.tab_switch = !v.scope;
    return v;
}

// Some targets act as soon as the focus reaches them: a map type is chosen and a card is selected
// without Confirm. Other actions give nothing and wait for Confirm.
std::optional<EditorAction> follow_action(const EditorAction& focused) {
    if (const auto* t = std::get_if<action::SetNewType>(&focused)) return *t;
    if (const auto* c = std::get_if<action::SelectCard>(&focused)) return action::SetCardSelection{c->card};
    if (const auto* c = std::get_if<action::Community>(&focused); c && c->command.code == kPressCard) {
        // The copy keeps the arguments of the press, so the selection goes to the same card; only
        // the code changes.
        CommunityCommand select = c->command;
        select.code = kSelectCard;
        return action::Community{select};
    }
    return std::nullopt;
}

// Works on HubFocus and its arguments alone and leaves all effects to the caller. The order
// matters: the context change settles the focus first, then the focus is matched to a target, then
// the actions run on it.
NavResult navigate(HubFocus& f, const HubView& view, std::span<const NavTarget> targets, const NavFrame& frame) {
    NavResult out;
    if (!view.navigating) {
        // Clearing this makes the next navigated frame a fresh one, whose actions are dropped
        // below.
        f.live = false;
        return out;
    }
    const bool fresh = !f.live;
    f.live = true;
    // Steps 1-2: a new screen or layer starts its focus afresh; a layer
    // closing or the detail page closing gives back the focus it kept.
    const HubContext& now = view.context;
    // hub_view only yields modes 0 and 1, so mode 2 marks a context that has not been set yet. It
    // is adopted without touching the focus.
    if (f.context.mode == 2) {
        f.context = now;
    } else if (!(f.context == now)) {
        const HubContext& was = f.context;
        // True when, of the fields hub_view fills in, just panel_open differs: a panel opened or
        // closed over the same page.
        const bool panel_only = was.mode == now.mode && was.tab == now.tab && was.detail_open == now.detail_open &&
                                was.overlay == now.overlay;
        if (panel_only) {
            if (now.panel_open) {
                // The emptied focus makes the code below choose one of the panel's defaults, while
                // the old focus waits for the panel to close.
                f.saved_panel = f.focus;
                f.focus.reset();
            } else {
                f.focus = f.saved_panel;
                f.saved_panel.reset();
                f.scroll_pending = true;
            }
        } else {
            // A wider change drops the focus kept for a panel, since the page beneath that panel
            // is no longer the current one.
            f.saved_panel.reset();
            if (now.detail_open && !was.detail_open) {
                f.saved_detail = f.focus;
                f.focus.reset();
            } else if (!now.detail_open && was.detail_open) {
                f.focus = f.saved_detail;
                f.saved_detail.reset();
                f.scroll_pending = true;
            } else {
                f.focus.reset();
            }
        }
        f.context = now;
        // The remembered point belongs to the previous layout and would lead the nearest-item
        // search to an unrelated element.
        f.has_point = false;
        f.misses = 0;
    }
    // Taken after the context change, so a focus that was just restored does not count as a move
    // and sends no follow action.
    const std::optional<EditorAction> before = f.focus;
    // The context above is tracked even while idle, so a layer that opens or closes in the
    // meantime still saves or restores its focus.
    if (frame.idle) return out;
    if (fresh && !frame.actions.empty()) {
        // Actions that arrive in the first navigated frame are dropped, so the press that led here
        // does not also act on the new screen. The second call goes no deeper: live is now set,
        // the actions are empty and the context already matches.
        NavFrame quiet = frame;
        quiet.actions.clear();
        quiet.tab_step = 0;
        return navigate(f, view, targets, quiet);
    }

    std::optional<std::size_t> at;
    std::vector<ui::ScreenRect> rects;
    rects.reserve(targets.size());
    // Rectangles and targets share their indices; `at` indexes both.
    for (const NavTarget& t : targets) rects.push_back(t.rect);
    const auto choose = [&](std::size_t i) {
        at = i;
        f.focus = targets[i].action;
        f.has_point = true;
        f.point = {rects[i].centre_x(), rects[i].centre_y()};
        f.scroll_pending = true;
    };
    // The order of the defaults counts before the order of the targets. The last line needs at
    // least one rectangle, which the check for empty targets below ensures.
    const auto choose_default = [&] {
        for (const EditorAction& d : view.defaults)
            for (std::size_t i = 0; i < targets.size(); ++i)
                if (default_matches(d, targets[i].action)) return choose(i);
        choose(ui::reading_order(rects).front());
    };
    bool waiting = false;
    if (!targets.empty()) {
        if (f.focus) {
            // When several targets carry the same action, the first one holds the focus.
            for (std::size_t i = 0; i < targets.size() && !at; ++i)
                if (targets[i].action == *f.focus) at = i;
        }
        if (at) {
            f.misses = 0;
            f.has_point = true;
            // Refreshed in each frame that finds the element, so if it later disappears its last
            // position is known.
            f.point = {rects[*at].centre_x(), rects[*at].centre_y()};
        } else if (!f.focus) {
            choose_default();
        } else {
            const std::uint8_t misses_before = f.misses;
            // With no actions, a lost focus is waited for during two frames: the counter goes 0 to
            // 1, then 1 to 2, and the third frame picks the nearest target. Any action ends the
            // wait at once. The counter stops at 255 instead of wrapping back to 0, which would
            // start the wait again.
            f.misses = static_cast<std::uint8_t>(std::min(f.misses + 1, 255));
            // The interface may be between a rebuild and its layout.
            if (frame.actions.empty() && misses_before <= 1) {
                waiting = true;
            } else if (f.has_point) {
                choose(*ui::nearest_item(rects, f.point[0], f.point[1]));
            } else {
                choose_default();
            }
        }
        if (!waiting)
            for (const NavAction a : frame.actions) {
                if (!at) break;
                switch (a) {
                    case NavAction::Up:
                    case NavAction::Down:
                    case NavAction::Left:
                    case NavAction::Right:
                        // The cast needs the four directions to have the same values in NavAction
                        // and FocusStep.
                        if (auto next = ui::step_focus(rects, *at, static_cast<ui::FocusStep>(a))) choose(*next);
                        break;
                    case NavAction::Confirm: out.send.push_back(targets[*at].action); break;
                    default: break;
                }
            }
    }
    // Back needs no target, so it works on an empty page, and it is sent once however many Back
    // presses the frame holds.
    if (view.back && std::find(frame.actions.begin(), frame.actions.end(), NavAction::Back) != frame.actions.end())
        out.send.push_back(*view.back);
    if (f.focus && !(before && *before == *f.focus)) {
        const bool moved = std::any_of(frame.actions.begin(), frame.actions.end(), [](NavAction a) {
            return a != NavAction::Confirm && a != NavAction::Back;
        });
        // The sound needs an earlier focus and a press other than Confirm or Back, so a default
        // chosen on a new page is silent, though it still sends its follow action.
        if (before && moved) out.sound = true;
        if (auto paired = follow_action(*f.focus)) out.send.push_back(*paired);
    }
    if (view.tab_switch && frame.tab_step != 0) {
        // The remainder of a negative number is negative in C++, hence the added 3: from tab 0 a
        // step of -1 gives 2, and from tab 2 a step of 1 gives 0.
        const int tab = ((static_cast<int>(now.tab) + frame.tab_step) % 3 + 3) % 3;
        out.send.push_back(action::SetHubTab{static_cast<HubTab>(tab)});
        out.sound = true;
    }
    // The request is repeated every frame until the caller clears scroll_pending, because the
    // element may not be laid out yet.
    if (f.scroll_pending && at) out.scroll_to = at;
    return out;
}

namespace {

// The element itself counts, then each ancestor up to the root.
bool under_scope(const engine::World& world, engine::Entity e) {
    if (world.has<NavScope>(e)) return true;
    for (const engine::ChildOf* up = world.get<engine::ChildOf>(e); up; up = world.get<engine::ChildOf>(up->parent))
        if (world.has<NavScope>(up->parent)) return true;
    return false;
}

// Returns -1, 0 or 1. Opposite presses cancel out, and several presses in one direction still move
// a single tab.
int tab_step(const engine::World& world) {
    const auto* keys = world.get_resource<engine::KeyInput>();
    const auto* pads = world.get_resource<engine::Gamepads>();
    const auto pressed = [&](engine::KeyCode key, engine::GamepadButton button) {
        if (keys && keys->just_pressed(key)) return true;
        if (pads)
            for (const auto& pad : pads->list)
                if (pad.just_pressed(button)) return true;
        return false;
    };
    int e = (pressed(engine::KeyCode::KeyE, engine::GamepadButton::RightTrigger) ? 1 : 0) -
            (pressed(engine::KeyCode::KeyQ, engine::GamepadButton::LeftTrigger) ? 1 : 0);
    if (const auto* phones = world.get_resource<remote_pad::RemotePads>()) {
        int sum = 0;
        for (const std::uint8_t code : phones->seats[0].nav) {
            if (code == static_cast<std::uint8_t>(NavAction::PrevTab)) --sum;
            if (code > static_cast<std::uint8_t>(NavAction::PrevTab)) ++sum;
        }
        // The phone's codes are reduced to one step before they are added, so three next-tab codes
        // weigh no more than one key. A key and a phone both going forward make 2, which the
        // return cuts to 1.
        e += (sum > 0) - (sum < 0);
    }
    return (e > 0) - (e < 0);
}

// True while something else holds the input: a menu edit, a phone's modal or one of three claims.
// navigate then leaves the focus where it is and ignores all presses.
bool inputs_idle(const engine::World& world) {
    if (const auto* menu = world.get_resource<menu::MenuState>(); menu && menu->edit) return true;
    if (const auto* phones = world.get_resource<remote_pad::RemotePads>(); phones && phones->modal_open) return true;
    const auto* claims = world.get_resource<input::NavClaims>();
    return claims && (claims->has(input::NavClaim::LinkedPad) || claims->has(input::NavClaim::RatePrompt) ||
                      claims->has(input::NavClaim::PhonePads));
}

// Scrolls the list the element lies in so that it shows whole, 6 px clear
// of the list's edges; false while the two are not laid out yet.
bool scroll_into_view(engine::World& world, engine::Entity element) {
    engine::Entity list{};
    // Climbs to the nearest ancestor that scrolls by dragging, so with nested lists the innermost
    // one is used.
    for (const engine::ChildOf* up = world.get<engine::ChildOf>(element); up;
         up = world.get<engine::ChildOf>(up->parent))
        if (world.has<touch::DragScroll>(up->parent)) {
            list = up->parent;
            break;
        }
    // With no list there is nothing to scroll, and true lets the caller drop the request.
    if (list == engine::Entity{}) return true;
    const auto* e = world.get<eui::ComputedNode>(element);
    const auto* l = world.get<eui::ComputedNode>(list);
    if (!e || !l) return false;
    // Physical pixels per logical pixel, 1 when the list has no scale yet. The lower bound keeps
    // the division below away from zero.
    const float s = std::max(l->inverse_scale_factor > 0 ? 1.0f / l->inverse_scale_factor : 1.0f, 0.0001f);
    const auto shift = ui::scroll_to_show(e->y - l->y, e->height, l->height, 6 * s);
    if (!shift) return false;
    if (*shift != 0) {
        auto drag = world.resource_mut<touch::ScrollDrag>();
        // Node positions are physical while the offset is logical: at a scale of 2, a shift of 30
        // moves the offset by 15. The offset does not go below 0, the top of the list.
        drag->offset = std::max(0.0f, drag->offset + *shift / s);
    }
    return true;
}

}  // namespace

void navigate_hub(engine::World& world) {
    const Editor& editor = world.resource<Editor>();
    const auto* drafts = world.get_resource<Drafts>();
    if (!drafts || !world.has_resource<HubFocus>()) return;
    DetailNav detail;
    if (const auto* builders = world.get_resource<panels::Builders>(); builders && builders->level_page) {
        hub::LevelPageState page;
        detail.open = builders->level_page(world, page);
        // The page state only counts while the page is open; a rating prompt is treated as a panel
        // like any other.
        detail.panel = detail.open && (page.panel != 0 || page.rate_prompt);
    }
    const HubView view = hub_view(editor, *drafts, sheet_over_explore(world), detail, published_levels(world));
    if (!view.navigating) {
        // Written past change detection, so this routine update does not mark HubFocus as changed.
        world.resource_mut<HubFocus>().bypass_change_detection().live = false;
        return;
    }

    std::vector<NavTarget> targets;
    std::vector<engine::Entity> entities;
    world.query<const Nav, const eui::ComputedNode>().each(
        [&](engine::Entity e, const Nav& nav, const eui::ComputedNode& node) {
            // The negated comparisons also turn away a size that is not a number, along with
            // elements that have no area yet.
            if (!(node.width > 0) || !(node.height > 0)) return;
            if (view.scope && !under_scope(world, e)) return;
            // Targets and entities grow in step, since the index that navigate returns in
            // scroll_to is used to look up the entity.
            targets.push_back({nav.action, {node.x, node.y, node.x + node.width, node.y + node.height}});
            entities.push_back(e);
        });
    NavFrame frame;
    frame.idle = inputs_idle(world);
    // Unless both input resources exist the frame carries no actions, but navigate still runs and
    // can place a default focus.
    if (!frame.idle && world.has_resource<engine::KeyInput>() && world.has_resource<engine::Gamepads>()) {
        frame.actions = input::menu_actions_this_frame(world);
        if (view.tab_switch) frame.tab_step = tab_step(world);
    }
    HubFocus& focus = world.resource_mut<HubFocus>().bypass_change_detection();
    NavResult result = navigate(focus, view, targets, frame);
    if (result.sound) world.write_message(audio::PlaySfx{17});
    // The request is cleared only once the scroll reports success; otherwise the next frame tries
    // again.
    if (result.scroll_to && scroll_into_view(world, entities[*result.scroll_to]))
        world.resource_mut<HubFocus>().bypass_change_detection().scroll_pending = false;
    // The actions go last, after the scroll has used the entity list, because they can change the
    // hub it was gathered from.
    if (!result.send.empty()) run_action_list_command(world, std::move(result.send));
}

void draw_focus_ring(engine::World& world) {
    const auto* focus = world.get_resource<HubFocus>();
    const auto* kind = world.get_resource<input::InputKind>();
    const auto* drafts = world.get_resource<Drafts>();
    engine::Entity target{};
    bool found = false;
    // Touch input shows no ring, but HubFocus itself is left alone, so the ring comes back on the
    // same element when another input kind takes over.
    if (focus && focus->focus && drafts && !(kind && *kind == input::InputKind::Touch)) {
        const HubView view =
            hub_view(world.resource<Editor>(), *drafts, sheet_over_explore(world), {}, published_levels(world));
        if (view.navigating)
            world.query<const Nav>().each([&](engine::Entity e, const Nav& nav) {
                if (found || !(nav.action == *focus->focus)) return;
                if (view.scope && !under_scope(world, e)) return;
                target = e;
                found = true;
            });
        // A target marked NoRing keeps the focus but is treated as not found, so any ring still on
        // screen is removed.
        if (found && world.has<NoRing>(target)) found = false;
    }
    bool kept = false;
    // One ring already on the target is kept rather than spawned anew; rings elsewhere and
    // duplicates are despawned.
    for (const engine::Entity ring : world.query<engine::With<Ring>>().entities()) {
        const auto* up = world.get<engine::ChildOf>(ring);
        if (!kept && found && up && up->parent == target) {
            kept = true;
            continue;
        }
        world.commands().despawn(ring);
    }
    if (!found || kept) return;
    eui::Node ring;
    // Absolute with all four sides at 0, the ring covers its parent without taking room in its
    // layout. It ignores the pointer, so presses still reach the element.
    ring.position_type = eui::PositionType::Absolute;
    ring.left = eui::px(0);
    ring.right = eui::px(0);
    ring.top = eui::px(0);
    ring.bottom = eui::px(0);
    ring.border = eui::UiRect::all(eui::px(1));
    world.commands().entity(target).with_children([&](engine::ChildSpawner& c) {
        c.spawn(ring, eui::BorderColor{engine::render::srgb(1.0f, 0.831f, 0.298f)}, eui::Pickable::ignore(), Ring{});
    });
}

}  // namespace kestrova::client::editor::hub_nav
