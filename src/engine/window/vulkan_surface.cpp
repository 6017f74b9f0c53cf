#include "engine/window/vulkan_surface.hpp"

#include <vulkan/vulkan.h>
// After Vulkan, so SDL uses its handle types.
#include <SDL2/SDL.h>
#include <SDL2/SDL_vulkan.h>

#include "base/log.hpp"
#include "engine/window/sdl_platform.hpp"

namespace kestrova::engine {

std::optional<gpu::SurfaceSource> primary_surface_source(World& world) {
    // The source holds the platform: the renderer keeps it, so the window and
    // SDL's display connection, which the swapchain is built on, stay open
    // until the renderer is gone, in whatever order the world drops its
    // resources.
    std::shared_ptr<SdlPlatform> platform = primary_platform(world);
    SDL_Window* window = platform ? platform->native() : nullptr;
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_VULKAN) == 0) return std::nullopt;
    unsigned count = 0;
    if (SDL_Vulkan_GetInstanceExtensions(window, &count, nullptr) != SDL_TRUE) {
        log::warn("no Vulkan surface for the window: {}", SDL_GetError());
        return std::nullopt;
    }
    std::vector<const char*> names(count);
    if (SDL_Vulkan_GetInstanceExtensions(window, &count, names.data()) != SDL_TRUE) return std::nullopt;

    gpu::SurfaceSource source;
    source.instance_extensions.assign(names.begin(), names.begin() + count);
    source.create_surface = [platform, window](uint64_t instance) -> uint64_t {
        VkSurfaceKHR surface = VK_NULL_HANDLE;
        if (SDL_Vulkan_CreateSurface(window, reinterpret_cast<VkInstance>(instance), &surface) != SDL_TRUE) {
            log::error("cannot create the window's Vulkan surface: {}", SDL_GetError());
            return 0;
        }
        return reinterpret_cast<uint64_t>(surface);
    };
    source.drawable_size = [platform, window]() {
        int w = 0, h = 0;
        SDL_Vulkan_GetDrawableSize(window, &w, &h);
        return gpu::Extent{static_cast<uint32_t>(std::max(w, 0)), static_cast<uint32_t>(std::max(h, 0))};
    };
    return source;
}

}  // namespace kestrova::engine
