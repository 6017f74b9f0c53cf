/*
 * Gives the index stepping its unfiltered form and wires an item's pointer events to calls that
 * carry the item's index.
 */
#include "client/ui/select.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

std::size_t step_selection(std::size_t count, std::size_t selected, int step) {
    return step_selection(count, selected, step, [](std::size_t) { return true; });
}

void watch_item(engine::EntityCommands& item, std::size_t index, ItemCall hover, ItemCall press) {
    if (hover)
        item.observe<eui::PointerOver>(
            [hover = std::move(hover), index](engine::Trigger<eui::PointerOver>&, engine::World& world) {
                // Queued, so the call does not run inside the observer. `hover` is copied, not
                // moved, because the pointer can come over the item again.
                world.commands().queue([hover, index](engine::World& w) { hover(w, index); });
            });
    // Without a press call the item gets no Button.
    if (!press) return;
    item.insert(eui::Button{}, eui::ActivateOnPress{});
    item.observe<eui::Activate>(
        [press = std::move(press), index](engine::Trigger<eui::Activate>& t, engine::World& world) {
            t.stop_propagation();
            world.commands().queue([press, index](engine::World& w) { press(w, index); });
        });
}

}  // namespace kestrova::client::ui
