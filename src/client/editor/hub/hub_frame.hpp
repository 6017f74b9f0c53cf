#pragma once
// The level hub's frame: the page's top bar (Home > Maps, with the way
// back), the tab bar, and on Explore the search field and the Filters
// button. The tabs' contents, the detail page, the sheets and the key hints
// stand inside this frame, placed by its one set of metrics.

#include <cstdint>

#include "client/editor/drafts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::settings {
struct MapsView;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

// Layout metrics of one build, from the view size and the touch layout.
struct HubLayout {
    float width = 0, height = 0;
    bool narrow = false;
    bool touch_layout = false;
    float content_width = 0;
    float left = 0;
    float tab_top = 31;
    float tab_height = 16;
    float body_top = 51;
    float body_bottom = 0;
    float side_width = 152;
    float grid_width = 0;
    float gap = 4;
    std::uint32_t columns = 2;
    float grid_card_width = 0;
    float card_height = 77;
    float thumb_height = 44;
    float field_height = 13;
    float row_height = 18;
    float pad = 6;
};
HubLayout hub_layout(float width, float height, bool touch_layout);

// The width of one tab button on `tab` (0 Explore, 1 My maps, 2 Create).
float tab_button_width(const HubLayout& layout, std::uint8_t tab);

// The search row's rectangle on Explore: below the tabs when narrow, else in
// the top bar at the right edge.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
Rect explore_header_rect(const HubLayout& layout);

// How many of the saved browser filters are set.
std::uint8_t active_filter_count(const settings::MapsView& view);

void build_level_hub(engine::ChildSpawner& root, const panels::PanelContext& context, const Drafts& drafts,
                     float scroll);

}  // namespace kestrova::client::editor::hub
