/*
 * Works out a row's on/off mark, the list's scroll offset and the position of the current map,
 * purely from the arguments. The mark comes from the row table, while the other two recompute
 * their answer on each call and store nothing.
 */
#include "client/menu/row_ops.hpp"

#include <algorithm>

#include "client/menu/row_table.hpp"
#include "client/menu/rules_store.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::client::menu {

std::uint8_t entry_toggle_state(const MenuEntry& e, bool flashes, const session::LocalSetup& setup,
                                const net::Net* net, const online_menu::OnlineUi*) {
    const auto toggle = row_desc(e).toggle;
    // A kind without a toggle function is what yields 2.
    return toggle ? toggle({e, flashes, setup, net}) : 2;
}

namespace {
float row_height_of(const MenuEntry& e, float row_height, bool touch) {
    // These shop rows are lower than the rest. The offsets summed below are right only while these
    // heights match the drawn ones.
    if (e.kind == EntryKind::ShopRow && (e.row.tag == 9 || e.row.tag == 12)) return touch ? 34.f : 24.f;
    return row_height;
}
}  // namespace

float scroll_to_entry(float offset, const std::vector<MenuEntry>& entries, std::size_t selected,
                      float row_height, float row_gap, float view_height, bool touch) {
    // The first row scrolls fully back, which also shows the 10 px above it.
    if (selected == 0) return 0;
    float top = 10;
    for (std::size_t i = 0; i < selected && i < entries.size(); ++i)
        top += row_height_of(entries[i], row_height, touch) + row_gap;
    const float own =
        selected < entries.size() ? row_height_of(entries[selected], row_height, touch) : row_height;
    // With rows of 40, a gap of 6 and row 3 selected, top is 10 + 3 * 46 = 148. An offset of 200
    // drops to 142; an offset of 0 in a view of 100 rises to 148 + 40 + 6 - 100 = 94.
    if (offset > top - 6) return std::max(top - 6, 0.f);
    if (top + own + 6 > offset + view_height) return top + own + 6 - view_height;
    return offset;
}

std::size_t mode_map_index(const session::LocalSetup& setup, const std::vector<core::MapChoice>& choices) {
    // The empty check keeps size() - 1 from wrapping round.
    if (setup.community) return choices.empty() ? 0 : choices.size() - 1;
    core::MapChoice pick = core::map_choice::Fixed{};
    if (const auto it = setup.maps.find(setup.mode); it != setup.maps.end()) {
        pick = it->second;
        if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&pick);
            fixed && setup.mode == core::Mode::BattleRoyale && fixed->trick != core::Trick::Galeria)
            pick = core::map_choice::Fixed{};
        // A stored custom map may no longer resolve or may not suit the mode; either way the
        // default Fixed choice is looked up instead.
        if (std::holds_alternative<core::map_choice::Custom>(pick)) {
            const core::MapDef* map = core::choice_map(pick);
            if (!map || !core::map_supports_mode(*map, setup.mode)) pick = core::map_choice::Fixed{};
        }
    }
    const auto found = std::find(choices.begin(), choices.end(), pick);
    return found == choices.end() ? 0 : static_cast<std::size_t>(found - choices.begin());
}

}  // namespace kestrova::client::menu
