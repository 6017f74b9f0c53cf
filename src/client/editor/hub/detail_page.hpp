#pragma once
// A community level's page in the hub, in place of the tabs while a level
// is open: the loading box (or the request's failure) until the level is
// there, then the map's picture, its title and facts, and what can be done
// with it; on a wide screen the map stands in a column of its own with a
// legend of its pieces. Rebuilt whole from the browser's state every time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::map_thumb {
struct LegendLabel;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct HubLayout;

// The wide layout's columns for a content width: the map column, the legend
// beside the picture, the right column, and the widths inside them.
struct DetailColumns {
    float left = 0, legend = 0, right = 0;
    float left_inner = 0, right_inner = 0;
    friend bool operator==(const DetailColumns&, const DetailColumns&) = default;
};
DetailColumns detail_columns(float content_width);

// The legend's name of an entry: the cart, the changing crates, or the
// glyph's name ('A' and '/' only up to the first space).
std::string legend_entry_name(Lang lang, const map_thumb::LegendLabel& label);
// The legend rows shown: the first six.
inline constexpr std::size_t kLegendRows = 6;

void build_level_detail_page(engine::ChildSpawner& root, const panels::PanelContext& context,
                             const HubLayout& layout, float scroll);

}  // namespace kestrova::client::editor::hub
