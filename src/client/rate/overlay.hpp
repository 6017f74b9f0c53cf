#pragma once
// The rating question drawn as a panel of rows: the title naming the map,
// five stars, four difficulty chips, the tag chips the map's kind offers, a
// message line, and Send and dismiss. Each button carries its rating action
// as the hub's navigation code, so a click or a tap runs it; keys and pads
// reach the same actions through the question's focus. The level browser
// builds the panel inside its page; over the results it sits on a dimmed
// overlay of its own.

#include <string_view>

#include "client/rate/rate.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::editor::icons {
struct Icons;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::rate {

struct PanelLook {
    float width = 300;       // UI pixels, frame included
    float row_height = 15;   // of the stars and the chips
    bool focus_ring = true;  // the question's focus drawn in gold
};

// The panel under `parent`; returns the panel.
engine::EntityCommands build_rate_overlay(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                          const editor::icons::Icons& icons, Lang lang, const Question& question,
                                          const PanelLook& look);

// The panel's width for a screen `screen_width` UI pixels wide.
float overlay_panel_width(float screen_width);

// The level browser's question inside the backdrop the level's page gives
// (the editor's panel builder for it).
void build_page_rating(engine::ChildSpawner& backdrop, const editor::panels::PanelContext& context, float width,
                       float row_height);

// A tag's label by its key; "?" for a key outside the tag table.
std::string_view map_tag_label(Lang lang, std::string_view key);

// System, in InGame: rebuilds the overlay whenever the question or the
// input device changed.
void show_rate_overlay(engine::World& world);

}  // namespace kestrova::client::rate
