#pragma once
// The level hub's frame: the page's top bar (Home > Maps, with the way
// back) and the tab bar. The tabs' contents, the detail page, the sheets and
// the key hints stand inside this frame.

#include "client/editor/drafts.hpp"
#include "engine/app/commands.hpp"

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
};
HubLayout hub_layout(float width, float height, bool touch_layout);

void build_level_hub(engine::ChildSpawner& root, const panels::PanelContext& context, const Drafts& drafts,
                     float scroll);

}  // namespace kestrova::client::editor::hub
