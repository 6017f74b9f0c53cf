#pragma once
// The primary window as the renderer's presentation surface. The surface
// source refers to the system window, so the renderer built from it must be
// dropped before the window plugin's resources are.

#include <optional>

#include "engine/gpu/renderer.hpp"

namespace kestrova::engine {

class World;

// None when headless or when the window has no Vulkan support.
std::optional<gpu::SurfaceSource> primary_surface_source(World& world);

}  // namespace kestrova::engine
