/*
 * Draws a row's three values as chips and handles a press on one. Each chip carries a RowClick
 * with the signed distance from the current value, so the press needs no lookup of what the row
 * holds. The press is queued as a command, and options_chip_click then moves the selection and
 * runs the ordinary menu action.
 */
#include "client/options_screen/chips.hpp"

#include "client/input/input.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/pointer.hpp"
#include "client/options_screen/pieces.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::options_screen {

namespace eui = engine::ui;

void spawn_choice_chips(engine::ChildSpawner& parent, bool large, const assets::GameAssets& assets,
                        const menu::MenuEntry& entry, std::size_t index, const std::array<std::string_view, 3>& labels,
                        std::uint8_t current, bool selected) {
    const engine::render::Color accent = selected ? ui::colors::kWhite : gold();
    for (std::uint8_t k = 0; k < 3; ++k) {
        eui::Node chip;
        chip.padding = {eui::px(4), eui::px(4), eui::px(0), eui::px(0)};
        chip.height = eui::px(large ? 18 : 12);
        chip.flex_shrink = 0;
        chip.align_items = eui::AlignItems::Center;
        chip.justify_content = eui::JustifyContent::Center;
        // With current 2 the chips carry -2, -1 and 0; the current chip's 0 means select the row
        // and change nothing.
        const RowClick click{entry, index, static_cast<std::int8_t>(k - current)};
        parent.spawn(chip, eui::Button{}, eui::ActivateOnPress{})
            .with_children([&](engine::ChildSpawner& c) {
                ui::spawn_frame(c, assets, ui::pictures::kChip, ui::kChipSlice);
                if (k == current) {
                    // Under its own colour the label would not read: the plate takes a
                    // glaze of the colour, the label the colour itself.
                    engine::render::Color glaze = accent;
                    glaze.a = 0.3f;
                    ui::spawn_frame(c, assets, ui::pictures::kBox, ui::kChipSlice, glaze);
                }
                ui::spawn_text(c, std::string(labels[k]),
                               {ui::touch_or(6.0f, 7.5f), k == current ? accent : grey()});
            })
            .observe<eui::Activate>([click](engine::Trigger<eui::Activate>& t, engine::World& world) {
                // Ends the event here, so that one press is not handled again further up. The
                // click is captured by value because the handler outlives this call.
                t.stop_propagation();
                world.commands().queue([click](engine::World& w) { options_chip_click(w, click); });
            });
    }
}

// A press while the menu is not free is dropped whole, selection included.
void options_chip_click(engine::World& world, const RowClick& click) {
    if (!menu::menu_free(world.resource<menu::MenuState>())) return;
    if (world.resource<menu::MenuState>().selected != click.index)
        world.resource_mut<menu::MenuState>()->selected = click.index;
    if (click.step != 0) menu::run_menu_action(world, click.entry, click.step, false);
    // Applies what the action queued now rather than at a later flush.
    world.apply_commands();
}

}  // namespace kestrova::client::options_screen
