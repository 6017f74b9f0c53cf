#pragma once
// What the kit's builders read from the world once per build: the pictures,
// the player's language and the device the player uses.

#include <cstdint>

#include "client/texts.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::input {
enum class InputKind : std::uint8_t;
}

namespace kestrova::client::ui {

struct Context {
    const assets::GameAssets* assets = nullptr;
    Lang lang = Lang::En;
    input::InputKind input{};
};

// The world's assets (they must be loaded), the settings' language (English
// before settings exist) and the last input device (keyboard before any).
Context context(const engine::World& world);

}  // namespace kestrova::client::ui
