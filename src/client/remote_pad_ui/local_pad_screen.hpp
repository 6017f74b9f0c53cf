#pragma once
// The local pad screen's system and its builder (private to the module).

#include "client/remote_pad/remote_pad.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::remote_pad_ui {

void build_local_pad_screen(engine::Commands& commands, const assets::GameAssets& assets, Lang lang,
                            const remote_pad::LocalPadState& state);
// Rebuilds the screen on pad mode's changes and on a new language; none
// while this device is no pad.
void local_pad_screen(engine::World& world, engine::Commands& commands);

}  // namespace kestrova::client::remote_pad_ui
