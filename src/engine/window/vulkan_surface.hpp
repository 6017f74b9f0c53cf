#pragma once
// The primary window as the renderer's presentation surface. The surface
// source shares ownership of the system window, so a renderer built from it
// can be dropped before or after the window plugin's resources.

#include <optional>

#include "engine/gpu/renderer.hpp"

namespace kestrova::engine {

class World;

// None when headless or when the window has no Vulkan support.
std::optional<gpu::SurfaceSource> primary_surface_source(World& world);

}  // namespace kestrova::engine
