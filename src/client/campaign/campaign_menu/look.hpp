#pragma once
// What every campaign page shares of its look: the three colours, the two
// text sizes of the touch layout and the chip buttons.

#include <cstdint>
#include <string>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::campaign {
enum class CampaignText : std::uint8_t;
}
namespace kestrova::core {
struct Names;
}

namespace kestrova::client::campaign_menu {

struct BuildInput;

const engine::render::Color& gold();
const engine::render::Color& lavender();
const engine::render::Color& white();

// `touch` in the touch layout, else `normal`.
float sized(const BuildInput& in, float touch, float normal);

// A text of the page in the UI font with the standard shadow.
engine::EntityCommands page_text(engine::ChildSpawner& parent, const BuildInput& in, std::string value,
                                 float touch_size, float size, const engine::render::Color& color);

// A word of the campaign's table in the page's language.
const std::string& word(const BuildInput& in, campaign::CampaignText key);

// A content text (a depth's or a level's name) in the language.
const std::string& name_in(const core::Names& names, Lang lang);

inline constexpr sprites::SpriteId kHeart = 2660;
inline constexpr sprites::SpriteId kChip = 138, kChipFocused = 139;
inline constexpr sprites::SpriteId kCard = 2468, kCardChosen = 2469;
inline constexpr sprites::SpriteId kPanel = 137, kSpeakerChip = 10607;

}  // namespace kestrova::client::campaign_menu
