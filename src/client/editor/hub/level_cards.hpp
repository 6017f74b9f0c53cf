#pragma once
// The community levels as the hub's lists show them: the card of the Explore
// grid and the published list, the stats block beside a selected card, and
// the compact player count they print (the detail page's pieces are in
// level_stats.hpp).

#include <cstdint>
#include <string>

#include "client/editor/editor.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::protocol {
struct LevelCard;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

// 999, "1,2 mil" / "1.2k", "12 mil" / "12k"; no larger unit.
std::string compact_count_text(Lang lang, std::int32_t count);

engine::EntityCommands build_level_card(engine::ChildSpawner& parent, const panels::PanelContext& context,
                                        float width, float height, float preview_height,
                                        const protocol::LevelCard& card, bool selected, const EditorAction& action);
void spawn_level_stats_block(engine::ChildSpawner& parent, const panels::PanelContext& context,
                             const protocol::LevelCard& card, float width);

}  // namespace kestrova::client::editor::hub
