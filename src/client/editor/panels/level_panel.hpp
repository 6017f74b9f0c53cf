#pragma once
// A Challenge map's level settings in the properties sheet: the objective
// and its data, time and medal target, the start kit, the crate draw, the
// fixed items, the music and the seed. Every button carries one challenge
// operation; the panel only shows values and which buttons can act.

#include "client/editor/doc.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {

struct PanelContext;

// Nothing when the map has no level part.
void build_level_panel(engine::ChildSpawner& parent, const PanelContext& context, const EditorDoc& doc, float width);

}  // namespace kestrova::client::editor::panels
