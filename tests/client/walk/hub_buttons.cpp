/*
 * Turns a wanted editor action, and a label when one is given, into a window point for a click:
 * hub_button tries laid-out nodes against the caller's predicate, which community_code can build,
 * and holds_text searches their subtrees.
 */
#include "client/walk/hub_buttons.hpp"

#include "client/editor/hub_nav.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::testing {

namespace {

bool holds_text(engine::World& world, engine::Entity e, std::string_view label) {
    if (const auto* t = world.get<engine::text::Text>(e); t && t->value == label) return true;
    if (const auto* kids = world.get<engine::Children>(e))
        for (engine::Entity k : kids->list)
            if (holds_text(world, k, label)) return true;
    return false;
}

}  // namespace

std::optional<WindowPoint> hub_button(engine::World& world,
                                      const std::function<bool(const client::editor::EditorAction&)>& wanted,
                                      std::string_view label) {
    std::optional<WindowPoint> at;
    world.query<const client::editor::hub_nav::Nav, const engine::ui::ComputedNode>().each(
        [&](engine::Entity e, const client::editor::hub_nav::Nav& nav, const engine::ui::ComputedNode& n) {
            // The query runs on after a match, so testing at first keeps the earliest hit. Nodes
            // without a size are turned away before the predicate is asked.
            if (at || !(n.width > 0) || !(n.height > 0) || !wanted(nav.action)) return;
            if (!label.empty() && !holds_text(world, e, label)) return;
            // The casts cut fractions: x 10 and width 25 give 22.5, so 22.
            at = WindowPoint{static_cast<int>(n.x + n.width / 2), static_cast<int>(n.y + n.height / 2)};
        });
    return at;
}

std::function<bool(const client::editor::EditorAction&)> community_code(std::uint8_t code) {
    return [code](const client::editor::EditorAction& a) {
        const auto* c = std::get_if<client::editor::action::Community>(&a);
        return c && c->command.code == code;
    };
}

}  // namespace kestrova::testing
