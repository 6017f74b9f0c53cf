/*
 * Adapts an SDL window for a Vulkan renderer: the instance extensions are read at once, while
 * surface creation and the pixel size are left to callbacks.
 */
#include "engine/render/sdl_surface.hpp"

#include <SDL.h>
#include <SDL_vulkan.h>
#include <vulkan/vulkan.h>

#include "base/log.hpp"

namespace kestrova::engine::render {

gpu::SurfaceSource sdl_surface(SDL_Window* window) {
    gpu::SurfaceSource source;
    unsigned count = 0;
    if (window && SDL_Vulkan_GetInstanceExtensions(window, &count, nullptr)) {
        // The first call gave only the count; the second fills this array with that many names.
        std::vector<const char*> names(count);
        SDL_Vulkan_GetInstanceExtensions(window, &count, names.data());
        for (const char* n : names) source.instance_extensions.emplace_back(n);
    } else {
        log::error("window surface: {}", SDL_GetError());
    }
    // Both callbacks keep the bare pointer, so the window must outlive them; a result of 0 means
    // no surface.
    source.create_surface = [window](uint64_t instance) -> uint64_t {
        VkSurfaceKHR surface = VK_NULL_HANDLE;
        if (!window || !SDL_Vulkan_CreateSurface(window, reinterpret_cast<VkInstance>(instance), &surface)) {
            log::error("window surface: {}", SDL_GetError());
            return 0;
        }
        return uint64_t(surface);
    };
    source.drawable_size = [window]() {
        int w = 0, h = 0;
        if (window) SDL_Vulkan_GetDrawableSize(window, &w, &h);
        // Negatives become 0 before the cast, which would turn -1 into 4294967295.
        return gpu::Extent{uint32_t(w > 0 ? w : 0), uint32_t(h > 0 ? h : 0)};
    };
    return source;
}

}  // namespace kestrova::engine::render
