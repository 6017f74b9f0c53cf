#pragma once
// The Explore tab of the level hub: the sort chips (and the period chips of
// the most played), the list of community levels as a grid of cards with its
// loading, empty and failed states and its "show more" footer, and the
// selected level beside it with Play and Open page. Rebuilt from the
// browser's state every time; it keeps nothing of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::community {

struct LevelBrowser;

// The chip block's rows and height, estimated before layout from the labels'
// lengths: `text_size` is the chips' size after the large-text rule.
struct ChipBlock {
    std::uint32_t rows = 1;
    float height = 0;
};
ChipBlock explore_chip_block(Lang lang, std::string_view order, float text_size, float grid_width,
                             float field_height);

// "Mostrando 12 de 30 mapas" (Spanish keeps the Portuguese words).
std::string explore_count_text(Lang lang, std::size_t shown, std::uint64_t total);

void build_explore_tab(engine::ChildSpawner& root, const editor::panels::PanelContext& context, float scroll);

// What of the browser the tab shows, for the hub's rebuild signature.
std::uint64_t explore_signature(const engine::World& world);

}  // namespace kestrova::client::community
