#pragma once
// The moment a cell starts burning: a scorch mark on the floor, embers, or
// in paint mode a splash of the painter's colour. Found by comparing the
// flame grid with what the last look saw.

#include <cstdint>
#include <optional>
#include <vector>

#include "client/fx/particles.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::client::camera {
struct View;
}

namespace kestrova::client::fx {

struct ScorchSpawn {
    std::uint32_t sprite = 20;
    bool flip_x = false;
    float x = 0, y = 0;
};

// The picture of a cell's mark: 20, 21 or 22, mirrored on even c + r.
ScorchSpawn scorch_mark(std::int32_t col, std::int32_t row);

// One look at the visible flames; `last` is brought up to date.
void flame_effects(const core::Game& game, const camera::View& view, settings::EffectsLevel level, std::size_t live,
                   LastFlames& last, std::vector<ParticleSpawn>& particles, std::vector<ScorchSpawn>& marks);

// A mark's alpha `age` seconds after it was made; none once it is gone.
std::optional<float> scorch_alpha(float age);

}  // namespace kestrova::client::fx
