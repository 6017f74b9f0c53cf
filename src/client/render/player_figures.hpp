#pragma once
// Which sprites dress each player: the body sheet (its outfit's, or its
// race's), the race layers of back, clothing, face and hat, the player's
// colour and the ground shadow. Pure rules; the figure systems apply them.

#include <array>
#include <cstdint>
#include <optional>

#include "client/render/player_pose.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::session {
struct Interp;
}

namespace kestrova::client::render {

enum class Race : std::uint8_t { Humano, Goblin, Anao, Esqueleto };

// An outfit worn from the cosmetic catalogue: its index within its kind and
// its row number.
struct WornOutfit {
    std::uint32_t index = 0;
    std::uint32_t row = 0;
};

// The race of a slot when no race was chosen for it.
Race default_race(std::size_t slot);

std::uint32_t race_block(Race race);
std::uint32_t outfit_sheet(WornOutfit outfit);
std::uint32_t body_sprite(std::uint32_t frame, std::optional<WornOutfit> outfit, Race race);

// sRGB, alpha 1.
std::array<float, 3> player_color(const core::Game& game, std::size_t slot);

enum class Layer : std::uint8_t { Back, Clothing, Face, Hat };

struct LayerLook {
    bool shown = false;
    std::uint32_t sprite = 0;
    float dz = 0;  // added to the pose's depth
};
LayerLook layer_look(Layer layer, Race race, const core::Player& p, bool pose_visible, Face face,
                     std::uint32_t frame);

struct ShadowPlace {
    bool shown = false;
    float x = 0, y = 0, z = 0;
    float scale = 1;
};
ShadowPlace shadow_place(const session::Interp& interp, std::size_t slot, const core::Player& p, float lift);

}  // namespace kestrova::client::render
