#pragma once
// The line under an online page's content: the connection's status when it
// has one to tell, else the hint the page chose.

#include <optional>
#include <string>

#include "engine/app/commands.hpp"

namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::lobby {

void spawn_page_footer(engine::ChildSpawner& parent, const menu::PageBuild& b, float x, float width,
                       std::optional<std::string> fallback);

}  // namespace kestrova::client::lobby
