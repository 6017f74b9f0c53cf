#pragma once
// The words a campaign level is introduced with: its title (the level's name
// over its objective line), as the arena banner and the campaign HUD show it.

#include <string>

#include "client/texts.hpp"

namespace kestrova::core {
struct Stage;
}

namespace kestrova::client::campaign_texts {

// The one line telling what a stage asks, by its objective kind.
const std::string& objective_line(Lang lang, const core::Stage& stage);

// The level's name in the language; the final heart keeps its disguise
// until `heart_known`.
const std::string& level_name(Lang lang, const core::Stage& stage, bool heart_known);

// The level's name, a line break and its objective line. The final heart
// keeps its disguise until `heart_known`.
std::string node_title(Lang lang, const core::Stage& stage, bool heart_known);

}  // namespace kestrova::client::campaign_texts
