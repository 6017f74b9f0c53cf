#pragma once
// What the play tab's builders share: texts in the menus' look, the map
// picker and the who-plays panel. Private to the play tab's pages.

#include <cstddef>
#include <string>
#include <vector>

#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "engine/app/commands.hpp"
#include "engine/text/text_layout.hpp"

namespace kestrova::client::play_tab {

struct PlayTabContext;

struct Words {
    float size = 6;
    Color color = look::primary();
    float max_width = 0;  // 0: no limit, one line
    bool wrap = false;
    engine::text::Justify justify = engine::text::Justify::Left;
};
// A shadowed text of the UI font that pointers pass through; `size` is
// grown by the touch layout's rule.
engine::EntityCommands words(engine::ChildSpawner& parent, std::string value, const Words& look);

void spawn_map_picker(engine::ChildSpawner& parent, const PlayTabContext& context, Rect region, bool narrow,
                      bool legend_room);
void spawn_who_plays(engine::ChildSpawner& parent, const PlayTabContext& context, Rect region,
                     const std::vector<std::size_t>& rows, float row_height);

}  // namespace kestrova::client::play_tab
