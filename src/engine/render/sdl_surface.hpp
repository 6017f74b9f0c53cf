#pragma once
// The presentation surface of an SDL window (made with SDL_WINDOW_VULKAN),
// for RenderSettings::surface.

#include "engine/gpu/renderer.hpp"

struct SDL_Window;

namespace kestrova::engine::render {

gpu::SurfaceSource sdl_surface(SDL_Window* window);

}  // namespace kestrova::engine::render
