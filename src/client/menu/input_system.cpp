/*
 * Turns a frame's input into menu changes in a fixed order: put the selection right, step the tab,
 * look for the gift key, then apply navigation actions. Selection moves take effect at once, so
 * later steps read the new row, while row actions, leaving the page and hook calls that change
 * things are queued as commands. The memory resource carries the trophy road's jump state and the
 * last Controls tile from frame to frame. A second system watches the pointer and opens the hover
 * gate once it really moves.
 */
#include "client/menu/input_system.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/camera/camera.hpp"
#include "client/input/input.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_rows.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/systems.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

namespace {

using engine::GamepadButton;
using engine::KeyCode;

// The shop's row kind of a catalogue item (its tag's low byte).
constexpr std::uint64_t kShopItemRowKind = 4;
// The clan page's row tags of its join button and of a member.
constexpr std::uint64_t kClanJoiningTag = 12, kClanMemberTag = 14;

// The pointer's last position, so a resting pointer never opens the gate.
struct PointerMemory {
    // False until the first cursor message, which has nothing to be compared with and so is stored
    // without counting as movement.
    bool seen = false;
    engine::WindowPoint at;
};

// The entry is captured by value, as the command runs later, when the row list it came from may
// have been rebuilt.
void queue_action(engine::World& world, const MenuEntry& entry, int step, bool confirm) {
    world.commands().queue(
        [entry, step, confirm](engine::World& w) { run_menu_action(w, entry, step, confirm); });
}

// The player's move: the selection, its scroll into view and the select
// sound; on the trophy road it also keeps the road from jumping again.
void select(engine::World& world, std::size_t index) {
    // An unchanged index returns before the sound, the scroll request and the road flag, so a move
    // that lands on the same row stays silent and does not count as the player's move.
    auto state = world.resource_mut<MenuState>();
    if (state->selected == index) return;
    state->selected = index;
    if (state.get().page == MenuPage::TrophyRoad) world.local<MenuInputMemory>().road_moved = true;
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) drag->follow_selection = true;
    world.write_message(audio::PlaySfx{17});
}

// A move of the page's own, without a sound: scrolled into view.
void place(engine::World& world, std::size_t index) {
    // Unlike a player's move, this asks for the scroll even when the index is already right, and
    // leaves the road flag alone, so a later jump is still allowed.
    if (world.resource<MenuState>().selected != index) world.resource_mut<MenuState>()->selected = index;
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) drag->follow_selection = true;
}

std::optional<std::size_t> find_entry(const std::vector<MenuEntry>& entries, bool (*wanted)(const MenuEntry&, std::uint64_t),
                                      std::uint64_t value) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (wanted(entries[i], value)) return i;
    return std::nullopt;
}
bool milestone_numbered(const MenuEntry& e, std::uint64_t n) { return e.kind == EntryKind::Milestone && e.number == n; }
// The clan's first row that acts: the join button or a member.
bool clan_acting_row(const MenuEntry& e, std::uint64_t) {
    return e.kind == EntryKind::ClanRow && (e.row.tag == kClanJoiningTag || e.row.tag == kClanMemberTag);
}

// The page opens on its start, and moves there once more when the service's
// view comes after the opening, unless the player has moved meanwhile.
void jump_to_start(engine::World& world, MenuInputMemory& memory, const PageDesc& desc,
                   const std::vector<MenuEntry>& entries) {
    // Time spent on a page without a start clears all three flags, which rearms the jump for the
    // next visit to a page that has one.
    if (!desc.start) {
        memory.road_jumped = memory.road_jumped_with_view = memory.road_moved = false;
        return;
    }
    const PageStart start = desc.start(world);
    // Opened without the view, the first frame jumps and stores false for the view; the following
    // frames return early. When the view arrives, this turns true for one frame, the second jump
    // stores true, and no more follow. A player's move in between sets the moved flag and cancels
    // that second jump.
    const bool again = !memory.road_jumped_with_view && start.with_view && !memory.road_moved;
    if (memory.road_jumped && !again) return;
    memory.road_jumped = true;
    memory.road_jumped_with_view = start.with_view;
    // A milestone that is not in the list falls back to row 0.
    place(world, find_entry(entries, milestone_numbered, start.milestone).value_or(0));
}

// A selection the list no longer holds comes back into it without a sound:
// on the trophy road to the milestone last selected, on a clan's page to
// the first row that acts, elsewhere to the nearest row that can hold it.
void keep_selection_in_list(engine::World& world, const MenuInputMemory& memory, MenuPage page,
                            const std::vector<MenuEntry>& entries) {
    const std::size_t s = world.resource<MenuState>().selected;
    const std::size_t kept = clamp_selection(entries, s);
    // A selection the list can hold is left alone; the page-specific choices below apply when
    // clamping had to change it.
    if (kept == s) return;
    if (page == MenuPage::TrophyRoad) {
        place(world, find_entry(entries, milestone_numbered, memory.road_milestone).value_or(kept));
        return;
    }
    // The clan lookup needs a clan to be loaded; a Clan page without one falls through to the
    // plain clamp.
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const bool clan_shown = page == MenuPage::Clan && online && online->my_clan && online->my_clan->clan;
    if (clan_shown) {
        place(world, find_entry(entries, clan_acting_row, 0).value_or(kept));
        return;
    }
    // This path asks for no scroll, unlike the two cases above.
    world.resource_mut<MenuState>()->selected = kept;
}

std::array<float, 2> canvas_size(const engine::World& world) {
    if (const auto* canvas = world.get_resource<camera::Canvas>())
        return {static_cast<float>(canvas->size[0]), static_cast<float>(canvas->size[1])};
    return {static_cast<float>(camera::kCanvasSize[0]), static_cast<float>(camera::kCanvasSize[1])};
}

// The callable is copied into the command, so the deferred run does not depend on looking up the
// hooks again.
void clear_row_prompts(engine::World& world) {
    if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->clear_row_prompts)
        world.commands().queue([clear = hooks->clear_row_prompts](engine::World& w) { clear(w); });
}

// Typing and key capture need the keys for themselves, and the claims mark other screens that have
// taken over navigation. The menu must then neither move nor confirm on the same press.
bool input_suspended(const engine::World& world, const MenuState& state) {
    if (state.edit || state.capture) return true;
    const auto* claims = world.get_resource<input::NavClaims>();
    return claims && (claims->has(input::NavClaim::CrateOpening) || claims->has(input::NavClaim::LinkedPad) ||
                      claims->has(input::NavClaim::PhonePads));
}

}  // namespace

// Keys and pads share one flag per direction, so Q with two left triggers still counts once. Phone
// codes are added up and reduced to their sign before joining in: Q with two phone presses of the
// next tab gives 0 - 1 + 1 = 0, and E with one gives 2, cut to +1.
int page_switch_step(const engine::KeyInput& keys, const engine::Gamepads& gamepads,
                     const std::vector<std::uint8_t>* phone_codes) {
    int prev = keys.just_pressed(KeyCode::KeyQ) ? 1 : 0;
    int next = keys.just_pressed(KeyCode::KeyE) ? 1 : 0;
    for (const auto& pad : gamepads.list) {
        if (pad.just_pressed(GamepadButton::LeftTrigger)) prev = 1;
        if (pad.just_pressed(GamepadButton::RightTrigger)) next = 1;
    }
    int phone = 0;
    if (phone_codes)
        for (std::uint8_t code : *phone_codes) {
            if (code == static_cast<std::uint8_t>(input::NavAction::PrevTab)) --phone;
            if (code == static_cast<std::uint8_t>(input::NavAction::NextTab)) ++phone;
        }
    const int sum = next - prev + (phone > 0) - (phone < 0);
    return (sum > 0) - (sum < 0);
}

namespace {

// The list is brought in line with the selection before the suspension test, so rows that change
// during typing or a capture still leave a valid selection. Input is read after that test.
void navigate_menu(engine::World& world) {
    auto& memory = world.local<MenuInputMemory>();
    const MenuState& state = world.resource<MenuState>();
    const MenuPage page = state.page;
    // Remembers the tile while the selection is among the first four rows; navigation receives it
    // later, when the selection may be on another row.
    if (page == MenuPage::Controls && state.selected <= 3) memory.controls_slot = state.selected;

    const PageRows& rows = page_rows(world);
    const std::vector<MenuEntry>& entries = rows.entries;
    const bool touch = ui::touch_layout();
    const auto* pads = world.get_resource<remote_pad::RemotePads>();

    jump_to_start(world, memory, page_desc(page, rows.context.extra), entries);
    // The selection is read again because the jump may have moved it. This must come before the
    // repair below: once the list shrinks, the index is out of range, the memory keeps the last
    // milestone, and the repair searches for that one.
    if (const std::size_t s = world.resource<MenuState>().selected;
        s < entries.size() && entries[s].kind == EntryKind::Milestone)
        memory.road_milestone = entries[s].number;
    keep_selection_in_list(world, memory, page, entries);

    if (input_suspended(world, world.resource<MenuState>())) return;

    const auto& keys = world.resource<engine::KeyInput>();
    const auto& gamepads = world.resource<engine::Gamepads>();
    const auto [width, height] = canvas_size(world);
    // Of the phone seats, the first alone can switch tabs.
    if (const int step = page_switch_step(keys, gamepads, pads ? &pads->seats[0].nav : nullptr); step != 0) {
        switch (page_desc(page, rows.context.extra).tab) {
            case PageTab::Mode:
                // A fresh entry stands in for the row, so the step works wherever the selection
                // is. The race and board cases do the same.
                queue_action(world, menu::entry(EntryKind::Mode), step, false);
                break;
            case PageTab::Section:
                select(world, options_section_step(entries, world.resource<MenuState>().selected, step));
                break;
            case PageTab::Race:
                queue_action(world, menu::entry(EntryKind::Race), step, false);
                break;
            case PageTab::Board: {
                MenuEntry board = menu::entry(EntryKind::AccountRow);
                board.row.tag = static_cast<std::uint64_t>(AccountRowTag::Board);
                queue_action(world, board, step, false);
                break;
            }
            case PageTab::Shop: {
                // The tab row's step, wherever the selection is; a dialog
                // lists no tab row and keeps its own.
                if (!entries.empty() && entries.front().kind == EntryKind::ShopRow && entries.front().row.tag == 0)
                    queue_action(world, entries.front(), step, false);
                break;
            }
            case PageTab::Groups:
                if (const auto group_step = page_desc(page, rows.context.extra).group_step) {
                    const std::size_t to = group_step(entries, world.resource<MenuState>().selected, step);
                    // Row prompts are cleared when the group step really changes the row; a step
                    // with nowhere to go leaves them open.
                    if (to != world.resource<MenuState>().selected) {
                        select(world, to);
                        clear_row_prompts(world);
                    }
                }
                break;
            case PageTab::None:
                break;
        }
    }

    // The gift key on an item row of the shop, after the tab step: G, or a
    // pad's West button.
    if (page == MenuPage::Shop && !entries.empty()) {
        // Clamped for the lookup, with the empty list already excluded, since size() - 1 would
        // wrap around on it.
        const MenuEntry& on = entries[std::min(world.resource<MenuState>().selected, entries.size() - 1)];
        bool from_pad = false;
        for (const auto& pad : gamepads.list) from_pad = from_pad || pad.just_pressed(GamepadButton::West);
        // The tag's higher bits may carry other data, so the low byte alone is compared: 0x0204 &
        // 0xff is 4 and counts as an item row.
        const bool item_row = on.kind == EntryKind::ShopRow && (on.row.tag & 0xff) == kShopItemRowKind;
        const auto* hooks = world.get_resource<Hooks>();
        if (item_row && (from_pad || keys.just_pressed(KeyCode::KeyG)) && hooks && hooks->open_gift_dialog)
            world.commands().queue([open = hooks->open_gift_dialog, item = on.row.value, from_pad](engine::World& w) {
                open(w, item, from_pad);
            });
    }

    for (const input::NavAction action : input::menu_actions_this_frame(world)) {
        // Back is handled ahead of the empty-list test, so a page without rows can still be left.
        // On Home it does nothing.
        if (action == input::NavAction::Back) {
            // The leaving sound, as the page's back button plays it.
            if (page != MenuPage::Home)
                world.commands().queue([](engine::World& w) {
                    menu_back(w);
                    w.write_message(audio::PlaySfx{19});
                });
            continue;
        }
        // Codes 0 to 4 go on to the cast to NavMove below, which relies on both enums numbering
        // these moves alike. The empty test also protects the size() - 1 used for the current row.
        if (entries.empty() || static_cast<std::uint8_t>(action) > 4) continue;
        NavContext nav;
        nav.page = page;
        nav.entries = &entries;
        // Read anew for each action, so two downward moves in one frame build on each other
        // instead of starting from the same row. The entries stay the same throughout, because
        // actions that could change them are queued.
        nav.selected = world.resource<MenuState>().selected;
        nav.width = width;
        nav.height = height;
        nav.touch = touch;
        nav.controls_slot = memory.controls_slot;
        nav.extra = rows.context.extra;
        const MenuEntry& current = entries[std::min(nav.selected, entries.size() - 1)];
        // Without the hook, the button count and focus keep the context's defaults.
        if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->row_buttons) {
            const auto [count, focused] = hooks->row_buttons(world, current);
            nav.buttons = count;
            nav.button = focused;
        }
        const NavOutcome out = page_rule(nav, static_cast<NavMove>(action));
        switch (out.kind) {
            case NavOutcome::Kind::Nothing:
                break;
            case NavOutcome::Kind::Select:
                // Another row's prompts would answer for the wrong person.
                if (out.index != world.resource<MenuState>().selected &&
                    (page == MenuPage::Friends || page == MenuPage::Players))
                    clear_row_prompts(world);
                select(world, out.index);
                break;
            // Both kinds of step act on the current row with the rule's own step and confirm
            // false; a confirmation sends +1 and true, which is how the action tells them apart.
            case NavOutcome::Kind::ValueStep:
            case NavOutcome::Kind::SubButtonStep:
                queue_action(world, current, out.step, false);
                break;
            case NavOutcome::Kind::Confirm:
                queue_action(world, current, +1, true);
                break;
        }
    }
}

// Every message of the frame is read even after movement is found, so the stored position ends at
// the latest one. A message that repeats the stored point does not count. This system opens the
// gate but does not close it.
void gate_hover(engine::World& world) {
    auto& memory = world.local<PointerMemory>();
    bool moved = false;
    for (const engine::CursorMoved& m : world.read_messages<engine::CursorMoved>()) {
        if (memory.seen && !(m.position == memory.at)) moved = true;
        memory.seen = true;
        memory.at = m.position;
    }
    if (moved && !world.resource<HoverGate>().open) world.resource_mut<HoverGate>()->open = true;
}

}  // namespace

engine::SystemConfigs navigation_systems() { return navigate_menu; }
engine::SystemConfigs hover_gate_systems() { return gate_hover; }

}  // namespace kestrova::client::menu
