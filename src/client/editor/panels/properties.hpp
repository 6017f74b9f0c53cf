#pragma once
// The properties sheet: the map's name and description, its scenery theme,
// its crate chance and sample, its size, and on a Challenge map the level
// panel below them.

#include <cstdint>
#include <string>

#include "client/texts.hpp"
#include "core/maps/custom.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {

struct PanelContext;

// The label of a size button: "21x13", "45 (16 slots)".
std::string size_label(core::MapKind kind, std::int32_t width, std::int32_t height, Lang lang);

void build_properties_sheet(engine::ChildSpawner& body, const PanelContext& context, float width);

}  // namespace kestrova::client::editor::panels
