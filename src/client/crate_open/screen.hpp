#pragma once
// The reveal screen's node tree and its animation, drawn from the crate
// state: rebuilt whole when the state is marked dirty, moved every frame.

#include <cstdint>
#include <string>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine {
class App;
}
namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::crate_open {

// One reward chip, as the parent's last child: the chip frame, the icon,
// the value in the chip's colour and the caption under it.
void spawn_reward_chip(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::uint16_t icon,
                       std::string value, std::string caption, engine::render::Color colour);

// The overlay and animation systems, in the per-frame update.
void add_screen_systems(engine::App& app);

}  // namespace kestrova::client::crate_open
