#pragma once
// Inside the pause module: the overlay's builder, what its rows do, and the
// signature that says when the overlay must be built again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/menu/texts.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::looks {
struct Outfits;
}
namespace kestrova::client::session {
struct Match;
}
namespace kestrova::client::settings {
struct Settings;
}
namespace kestrova::core {
struct Game;
}

namespace kestrova::client::pause {

struct PauseState;

// The values the overlay shows, as one text.
std::string pause_signature(const PauseState& state, const settings::Settings& settings);
// The portrait of a player slot.
sprites::SpriteId pause_portrait_sprite(const core::Game& game, const looks::Outfits* outfits, std::size_t slot);

struct PauseMenuInput {
    const assets::GameAssets* assets = nullptr;
    const session::Match* match = nullptr;
    const settings::Settings* settings = nullptr;
    std::size_t slot = 0;  // who paused
    sprites::SpriteId portrait = 0;
    // The last row's words: the way back the kind of match offers.
    menu::MenuText way_back = menu::MenuText::QuitToMenu;
    bool touch = false;
};
void build_pause_menu(engine::Commands& commands, const PauseMenuInput& in, const PauseState& state,
                      std::string signature);

// What a row does, and one step of an options row (0..4; -1 or +1).
void pause_menu_action(engine::World& world, std::size_t row);
void adjust_pause_setting(engine::World& world, std::size_t row, std::int8_t step);

// The commands the rows and keys queue.
void confirm_pause_option(engine::World& world, std::size_t row);
void step_pause_setting_command(engine::World& world, std::size_t row, std::int8_t step);
void raise_pause_setting(engine::World& world, std::size_t row);
void pick_pause_setting(engine::World& world, std::size_t row, std::int8_t step);

}  // namespace kestrova::client::pause
