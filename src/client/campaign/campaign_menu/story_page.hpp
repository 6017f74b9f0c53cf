#pragma once
// The told scene's page and the rules it is laid out by: the picture's
// size from the canvas, the side the speaker's portrait takes, the speaker's
// colour, and the label of the button that goes on. The two builders the
// other pages share (the portrait box and the skip button) live here too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::campaign {
enum class CampaignText : std::uint8_t;
}
namespace kestrova::core {
struct Story;
}

namespace kestrova::client::campaign_menu {

struct BuildInput;
struct StoryThen;

struct PictureSize {
    float width = 0, height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
// As wide as the canvas allows under room for the dialogue and the bar, at
// 200 : 112, never under 120 px wide.
PictureSize story_picture_size(float width, float height, bool touch);

// 0 left, 1 right: the first speaker sits left, and the side flips each time
// the speaking race changes up to the frame at `index`.
std::uint8_t portrait_side(const core::Story& story, const std::vector<std::size_t>& frames, std::size_t index);

// By race (portrait_race); gold for humano and for no race.
engine::render::Color speaker_colour(std::uint8_t race);

// Go on while frames follow, else by what follows the scene.
campaign::CampaignText continue_label(const StoryThen& then, bool last);

// The portrait in its framed box; nothing without sprites.
void spawn_story_portrait(engine::ChildSpawner& parent, const std::optional<std::pair<std::uint32_t, std::uint32_t>>& sprites,
                          engine::render::Color frame, const assets::GameAssets& assets);
// Skips the scene (on the credits: closes them).
void spawn_skip_button(engine::ChildSpawner& parent, const BuildInput& in, std::string label);

}  // namespace kestrova::client::campaign_menu
