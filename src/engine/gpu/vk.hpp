#pragma once
// The one place the Vulkan headers enter: included by the GPU layer's own
// .cpp files only.

#include <vulkan/vulkan.h>

// Vulkan's create-info records are written as {sType} with the rest zeroed.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <fmt/core.h>

#include "base/check.hpp"

namespace kestrova::engine::gpu {

const char* vk_result_name(VkResult r);

}  // namespace kestrova::engine::gpu

// A Vulkan call that must succeed: failure here means the device is gone or
// the program misuses the API, and nothing sensible can continue.
#define KESTROVA_VK(call)                                                                  \
    do {                                                                                   \
        VkResult kestrova_vk_r = (call);                                                   \
        KESTROVA_CHECK(kestrova_vk_r == VK_SUCCESS, ::kestrova::engine::gpu::vk_result_name(kestrova_vk_r)); \
    } while (false)
