/*
 * Turns pointer events on rows, arrows, mode cards and the back button into changes of the menu
 * state. Handlers first check that the menu is free, then move the selection, then run the row's
 * action, so an action finds its own row already selected. The closures built here carry a copy of
 * the entry and receive the row index when they fire.
 */
#include "client/menu/pointer.hpp"

#include "client/audio/audio.hpp"
#include "client/input/input.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/match.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/select.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

bool menu_free(const MenuState& state) { return !state.capture && !state.edit; }

namespace {

bool free_now(const engine::World& world) { return menu_free(world.resource<MenuState>()); }

void select_row(engine::World& world, std::size_t row) {
    // Mutable access is taken only when the row differs, so pressing the selected row again writes
    // nothing here.
    if (world.resource<MenuState>().selected != row) world.resource_mut<MenuState>()->selected = row;
}

}  // namespace

void row_press(engine::World& world, const MenuEntry& entry, std::size_t row) {
    if (!free_now(world)) return;
    select_row(world, row);
    run_menu_action(world, entry, +1, true);
    // Applies what the action queued before this returns, rather than leaving it for a later
    // point.
    world.apply_commands();
}

void row_hover(engine::World& world, std::size_t row) {
    const auto* kind = world.get_resource<input::InputKind>();
    // A missing InputKind counts as not touch, so hovering then depends on the gate alone.
    const bool live = !(kind && *kind == input::InputKind::Touch) && world.resource<HoverGate>().open;
    const MenuState& state = world.resource<MenuState>();
    if (!live || !menu_free(state) || state.selected == row) return;
    world.resource_mut<MenuState>()->selected = row;
    // Runs after the selection has moved, and the hook may be unset.
    if (state.page == MenuPage::Players || state.page == MenuPage::Friends)
        if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->clear_row_prompts)
            hooks->clear_row_prompts(world);
    // Reached only when the selection really changed; resting on the selected row is silent.
    world.write_message(audio::PlaySfx{17});
}

void row_arrow(engine::World& world, const MenuEntry& entry, std::size_t row, int step) {
    if (!free_now(world)) return;
    select_row(world, row);
    run_menu_action(world, entry, step, false);
    world.apply_commands();
}

ui::ArrowPress arrow_press(const MenuEntry& entry) {
    return [entry](engine::World& world, std::size_t row, int step) { row_arrow(world, entry, row, step); };
}

void watch_row(engine::EntityCommands& row, const MenuEntry& entry, std::size_t index, bool press) {
    ui::ItemCall on_press;
    // Captured by value, since the closure outlives the reference passed in. Without `press` the
    // call stays empty and the row only hovers.
    if (press) on_press = [entry](engine::World& world, std::size_t i) { row_press(world, entry, i); };
    ui::watch_item(row, index, row_hover, std::move(on_press));
}

void mode_card(engine::World& world, core::Mode mode) {
    if (!free_now(world)) return;
    select_row(world, 0);
    // The selection has already gone to row 0; choosing the current mode again neither writes the
    // set-up nor plays the sound.
    if (world.resource<session::LocalSetup>().mode == mode) return;
    world.resource_mut<session::LocalSetup>()->mode = mode;
    world.write_message(audio::PlaySfx{17});
}

void page_back(engine::World& world) {
    if (!free_now(world) || world.resource<MenuState>().page == MenuPage::Home) return;
    menu_back(world);
    world.write_message(audio::PlaySfx{19});
    world.apply_commands();
}

}  // namespace kestrova::client::menu
