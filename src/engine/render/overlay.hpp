#pragma once
// Draw items a module builds itself for a camera (the UI does): placed in the
// camera's target in pixels, y downwards from the top-left, and drawn after
// the camera's own drawables in the order given.

#include <vector>

#include "engine/gpu/types.hpp"

namespace kestrova::engine::render {

// Component on a Camera entity. Sprite items only: `sprite.origin` is the
// quad's (0, 0) corner and `sprite.axes` its edges, all in target pixels.
struct OverlayDraws {
    std::vector<gpu::DrawItem> items;
};

}  // namespace kestrova::engine::render
