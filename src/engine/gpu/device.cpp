// The device and what lives as long as it: the instance and the choice of
// device, the queue, the frame slots, the layouts and shader modules every
// pipeline shares, buffers, descriptor sets, and the releases deferred until
// the frames that used something are done.

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/log.hpp"
#include "embedded/bloom_down_frag.hpp"
#include "embedded/bloom_up_frag.hpp"
#include "embedded/compose_frag.hpp"
#include "embedded/fullscreen_vert.hpp"
#include "embedded/mesh_vert.hpp"
#include "embedded/sprite_frag.hpp"
#include "embedded/sprite_vert.hpp"
#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

// Codes without a case of their own, such as VK_ERROR_FRAGMENTED_POOL, get the general text. The
// result is a string literal, so it is never null and nobody has to free it.
const char* vk_result_name(VkResult r) {
    switch (r) {
        case VK_SUCCESS: return "VK_SUCCESS";
        case VK_NOT_READY: return "VK_NOT_READY";
        case VK_TIMEOUT: return "VK_TIMEOUT";
        case VK_INCOMPLETE: return "VK_INCOMPLETE";
        case VK_SUBOPTIMAL_KHR: return "VK_SUBOPTIMAL_KHR";
        case VK_ERROR_OUT_OF_HOST_MEMORY: return "VK_ERROR_OUT_OF_HOST_MEMORY";
        case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
        case VK_ERROR_INITIALIZATION_FAILED: return "VK_ERROR_INITIALIZATION_FAILED";
        case VK_ERROR_DEVICE_LOST: return "VK_ERROR_DEVICE_LOST";
        case VK_ERROR_LAYER_NOT_PRESENT: return "VK_ERROR_LAYER_NOT_PRESENT";
        case VK_ERROR_EXTENSION_NOT_PRESENT: return "VK_ERROR_EXTENSION_NOT_PRESENT";
        case VK_ERROR_FEATURE_NOT_PRESENT: return "VK_ERROR_FEATURE_NOT_PRESENT";
        case VK_ERROR_INCOMPATIBLE_DRIVER: return "VK_ERROR_INCOMPATIBLE_DRIVER";
        case VK_ERROR_OUT_OF_POOL_MEMORY: return "VK_ERROR_OUT_OF_POOL_MEMORY";
        case VK_ERROR_SURFACE_LOST_KHR: return "VK_ERROR_SURFACE_LOST_KHR";
        case VK_ERROR_OUT_OF_DATE_KHR: return "VK_ERROR_OUT_OF_DATE_KHR";
        default: return "Vulkan call failed";
    }
}

namespace {

// The user pointer is the State's own validation member, set in open_instance, so that member must
// stay at the same address for as long as the instance can report. Errors are counted, kept and
// logged; warnings are only logged.
VKAPI_ATTR VkBool32 VKAPI_CALL debug_callback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                              VkDebugUtilsMessageTypeFlagsEXT,
                                              const VkDebugUtilsMessengerCallbackDataEXT* data, void* user) {
    auto* sink = static_cast<ValidationSink*>(user);
    const char* text = data->pMessage ? data->pMessage : "";
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) {
        ++sink->errors;
        sink->messages.emplace_back(text);
        log::error("vulkan: {}", text);
    } else if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) {
        log::warn("vulkan: {}", text);
    }
    // VK_TRUE would make the Vulkan call that raised the message fail; VK_FALSE lets it go on as
    // it would without the callback.
    return VK_FALSE;
}

}  // namespace

// Fills the instance, the messenger when validation is on, and the surface when there is a window.
// It has to run before choose_device, which lists devices from the instance and asks each queue
// family whether it can present to the surface.
Result<void, std::string> Renderer::State::open_instance() {
    std::vector<const char*> layers;
    std::vector<const char*> extensions;
    // The pointers refer to the strings held in options.surface, so that list must stay unchanged
    // until vkCreateInstance has returned.
    if (options.surface)
        for (const auto& e : options.surface->instance_extensions) extensions.push_back(e.c_str());
    if (options.validation) {
        uint32_t n = 0;
        vkEnumerateInstanceLayerProperties(&n, nullptr);
        std::vector<VkLayerProperties> available(n);
        vkEnumerateInstanceLayerProperties(&n, available.data());
        const bool found = std::any_of(available.begin(), available.end(), [](const VkLayerProperties& l) {
            return std::strcmp(l.layerName, "VK_LAYER_KHRONOS_validation") == 0;
        });
        // Asking for a layer that is not there would make vkCreateInstance fail with a general
        // code; looking first gives the caller a clear reason.
        if (!found) return Err{std::string("the Vulkan validation layer is not installed")};
        layers.push_back("VK_LAYER_KHRONOS_validation");
        extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    }
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "kestrova";
    app.pEngineName = "kestrova";
    // This is the highest version the program means to use, not a filter on devices: a 1.3
    // instance can still list older ones, which is why choose_device checks each device's own
    // version.
    app.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo ici{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ici.pApplicationInfo = &app;
    ici.enabledLayerCount = uint32_t(layers.size());
    ici.ppEnabledLayerNames = layers.data();
    ici.enabledExtensionCount = uint32_t(extensions.size());
    ici.ppEnabledExtensionNames = extensions.data();
    const VkValidationFeatureEnableEXT enables[] = {VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT};
    VkValidationFeaturesEXT features{VK_STRUCTURE_TYPE_VALIDATION_FEATURES_EXT};
    features.enabledValidationFeatureCount = 1;
    features.pEnabledValidationFeatures = enables;
    VkDebugUtilsMessengerCreateInfoEXT dci{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    dci.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    dci.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                      VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
    dci.pfnUserCallback = debug_callback;
    dci.pUserData = &validation;
    // The chain runs from ici to features to dci. With dci in it, messages raised inside
    // vkCreateInstance and vkDestroyInstance reach debug_callback too, when no messenger exists.
    // Without validation the chain stays empty and both structures are ignored.
    if (options.validation) {
        features.pNext = &dci;
        ici.pNext = &features;
    }
    VkResult r = vkCreateInstance(&ici, nullptr, &instance);
    if (r != VK_SUCCESS) return Err{fmt::format("cannot create a Vulkan 1.3 instance: {}", vk_result_name(r))};
    if (options.validation) {
        // The function belongs to an extension, so it is looked up at run time through the
        // instance. If the lookup gives null, messenger stays null and the destructor skips its
        // removal.
        auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create) create(instance, &dci, nullptr, &messenger);
    }
    if (options.surface && options.surface->create_surface) {
        // The window side makes the surface itself; handles cross that border as plain 64-bit
        // numbers, and zero means failure.
        surface = VkSurfaceKHR(options.surface->create_surface(uint64_t(instance)));
        if (!surface) return Err{std::string("cannot create the window's Vulkan surface")};
    }
    return {};
}

// Sets physical and queue_family together, from the same candidate, then reads the properties and
// memory types that later steps rely on.
Result<void, std::string> Renderer::State::choose_device() {
    // A device with Vulkan 1.3, dynamic rendering and one queue that draws
    // (and presents, with a window). Discrete GPUs first, the software driver last.
    uint32_t n = 0;
    vkEnumeratePhysicalDevices(instance, &n, nullptr);
    std::vector<VkPhysicalDevice> devices(n);
    vkEnumeratePhysicalDevices(instance, &n, devices.data());
    // Starting below zero lets a software driver, which scores 0, win when it is the only device
    // that fits.
    int best_score = -1;
    for (VkPhysicalDevice pd : devices) {
        VkPhysicalDeviceProperties props;
        vkGetPhysicalDeviceProperties(pd, &props);
        // This check comes before the feature query because the Vulkan 1.3 feature structure may
        // only be chained for a device of that version.
        if (props.apiVersion < VK_API_VERSION_1_3) continue;
        VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
        // f13 hangs on f2, so the one query below fills both; synchronization2 is as much a
        // requirement as dynamic rendering.
        VkPhysicalDeviceFeatures2 f2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2, &f13};
        vkGetPhysicalDeviceFeatures2(pd, &f2);
        if (!f13.dynamicRendering || !f13.synchronization2) continue;
        uint32_t qn = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(pd, &qn, nullptr);
        std::vector<VkQueueFamilyProperties> qs(qn);
        vkGetPhysicalDeviceQueueFamilyProperties(pd, &qn, qs.data());
        for (uint32_t q = 0; q < qn; ++q) {
            if (!(qs[q].queueFlags & VK_QUEUE_GRAPHICS_BIT)) continue;
            // Without a window, surface is null and any graphics family will do. With one, a
            // family that draws but cannot present is passed over and the next is tried.
            if (surface) {
                VkBool32 present = VK_FALSE;
                vkGetPhysicalDeviceSurfaceSupportKHR(pd, q, surface, &present);
                if (!present) continue;
            }
            int score = props.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU     ? 3
                        : props.deviceType == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU ? 2
                        : props.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU            ? 0
                                                                                     : 1;
            // Only a strictly higher score replaces the choice, so among equals the first one
            // listed stays. With an integrated GPU (2), a discrete one (3) and a second discrete
            // one (3), the middle device is taken.
            if (score > best_score) {
                best_score = score;
                physical = pd;
                queue_family = q;
            }
            // The first family that fits settles this device; its other families would score the
            // same.
            break;
        }
    }
    if (!physical) return Err{std::string("no Vulkan 1.3 device with dynamic rendering was found")};
    // The props inside the loop is a local that hides the member of the same name. The member is
    // filled only here, for the chosen device, and the uniform alignment and the timestamp period
    // are read from it later.
    vkGetPhysicalDeviceProperties(physical, &props);
    vkGetPhysicalDeviceMemoryProperties(physical, &memory_props);
    return {};
}

// Needs the choice made by choose_device. Features not set here stay off on the device, so code
// that starts to use another one must switch it on in this function and should test for it in
// choose_device.
Result<void, std::string> Renderer::State::open_device() {
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo qci{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    qci.queueFamilyIndex = queue_family;
    qci.queueCount = 1;
    qci.pQueuePriorities = &priority;
    VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    f13.dynamicRendering = VK_TRUE;
    f13.synchronization2 = VK_TRUE;
    std::vector<const char*> dev_ext;
    // A headless renderer never presents, so it does not ask for the swapchain extension and can
    // run on drivers that lack it.
    if (surface) dev_ext.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    VkDeviceCreateInfo dci2{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    dci2.pNext = &f13;
    dci2.queueCreateInfoCount = 1;
    dci2.pQueueCreateInfos = &qci;
    dci2.enabledExtensionCount = uint32_t(dev_ext.size());
    dci2.ppEnabledExtensionNames = dev_ext.data();
    const VkResult r = vkCreateDevice(physical, &dci2, nullptr, &device);
    if (r != VK_SUCCESS) return Err{fmt::format("cannot create the Vulkan device: {}", vk_result_name(r))};
    vkGetDeviceQueue(device, queue_family, 0, &queue);
    return {};
}

// Makes the shared pool for one-shot commands, and for each slot a pool, a command buffer and a
// fence of its own, so that one frame can be recorded while the GPU still works on another.
void Renderer::State::make_frame_slots() {
    VkCommandPoolCreateInfo pci{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    // begin_commands resets a slot's command buffer by itself, which Vulkan allows only for pools
    // made with this flag.
    pci.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pci.queueFamilyIndex = queue_family;
    KESTROVA_VK(vkCreateCommandPool(device, &pci, nullptr, &pool));
    for (Slot& slot : slots) {
        KESTROVA_VK(vkCreateCommandPool(device, &pci, nullptr, &slot.pool));
        VkCommandBufferAllocateInfo ai{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        ai.commandPool = slot.pool;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        KESTROVA_VK(vkAllocateCommandBuffers(device, &ai, &slot.cmd));
        VkFenceCreateInfo fi{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        // render waits on the slot's fence without a time limit before doing anything else.
        // Nothing has been submitted the first time a slot is used, so a fence that began
        // unsignaled would block that wait forever.
        fi.flags = VK_FENCE_CREATE_SIGNALED_BIT;
        KESTROVA_VK(vkCreateFence(device, &fi, nullptr, &slot.fence));
    }
    for (auto& a : acquire_semaphores) {
        VkSemaphoreCreateInfo si{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        KESTROVA_VK(vkCreateSemaphore(device, &si, nullptr, &a.semaphore));
    }
    if (options.pass_timing) {
        uint32_t qn = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(physical, &qn, nullptr);
        std::vector<VkQueueFamilyProperties> qs(qn);
        vkGetPhysicalDeviceQueueFamilyProperties(physical, &qn, qs.data());
        // Zero valid bits mean that this queue family cannot write timestamps. The slots then keep
        // a null query pool, and begin_commands and collect_timing leave the timing out.
        if (qs[queue_family].timestampValidBits > 0) {
            // The period is the number of nanoseconds per tick; collect_timing multiplies tick
            // differences by it. With a period of 2.5, a pass of 4000 ticks took 10000 ns.
            timestamp_ns = double(props.limits.timestampPeriod);
            for (Slot& slot : slots) {
                VkQueryPoolCreateInfo qi{VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
                qi.queryType = VK_QUERY_TYPE_TIMESTAMP;
                qi.queryCount = kTimestamps;
                KESTROVA_VK(vkCreateQueryPool(device, &qi, nullptr, &slot.timing));
            }
        }
    }
}

// Needs the device, and memory_props from choose_device for the uniform buffer at the end.
void Renderer::State::make_layouts_and_modules() {
    // the empty groups in front of a material's group.
    auto set_layout = [&](uint32_t count) {
        // A count of 0 gives an empty list and a valid layout without bindings. Otherwise the
        // bindings are numbered from 0 without gaps, each one image with its sampler, visible to
        // the fragment shader only.
        std::vector<VkDescriptorSetLayoutBinding> b(count);
        for (uint32_t i = 0; i < count; ++i)
            b[i] = {i, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
        VkDescriptorSetLayoutCreateInfo ci{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
        ci.bindingCount = count;
        ci.pBindings = b.data();
        VkDescriptorSetLayout l = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateDescriptorSetLayout(device, &ci, nullptr, &l));
        return l;
    };
    texture_layout = set_layout(1);
    compose_layout = set_layout(2);
    empty_layout = set_layout(0);
    auto pipeline_layout = [&](VkDescriptorSetLayout l) {
        // Both stages share one range of 32 bytes, so every push through these layouts has to name
        // both stages and stay within bytes 0 to 31.
        VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, 32};
        VkPipelineLayoutCreateInfo ci{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
        ci.setLayoutCount = 1;
        ci.pSetLayouts = &l;
        ci.pushConstantRangeCount = 1;
        ci.pPushConstantRanges = &range;
        VkPipelineLayout pl = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreatePipelineLayout(device, &ci, nullptr, &pl));
        return pl;
    };
    texture_pipeline_layout = pipeline_layout(texture_layout);
    compose_pipeline_layout = pipeline_layout(compose_layout);
    sprite_vert = make_module(embedded::sprite_vert());
    sprite_frag = make_module(embedded::sprite_frag());
    mesh_vert = make_module(embedded::mesh_vert());
    fullscreen_vert = make_module(embedded::fullscreen_vert());
    bloom_down_frag = make_module(embedded::bloom_down_frag());
    bloom_up_frag = make_module(embedded::bloom_up_frag());
    compose_frag = make_module(embedded::compose_frag());

    uniform_slot_size = 64 * 1024;
    // One host-mapped buffer holds a slice for each frame in flight, so the CPU never writes
    // blocks the GPU may still be reading. Slot 0 starts at byte 0 and slot 1 at 65536. When a
    // frame needs more than a slice, fill_streams replaces the buffer and updates
    // uniform_slot_size.
    uniforms = make_buffer(uniform_slot_size * kFramesInFlight, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, true);
}

Renderer::State::~State() {
    if (!device) {
        if (instance) vkDestroyInstance(instance, nullptr);
        return;
    }
    // The thread makes the present it holds and ends before the swapchain goes.
    presenter.reset();
    // What is still to free is freed here, before the device goes.
    releasing_off_frame = false;
    releaser.reset();
    {
        // Waiting for the device counts as using its queues, so it takes the same lock as a
        // submission. The result is not checked: teardown goes on even if the device was lost.
        std::lock_guard lock(queue_mutex);
        vkDeviceWaitIdle(device);
    }
    // The device is idle, so every frame numbered so far is done and the releases waiting for them
    // are due. They must run now, while the device they use still exists.
    completed_frame = frame_number;
    run_releases();
    // Vulkan requires the swapchain to go before the surface it was made for.
    destroy_swapchain();
    if (surface) vkDestroySurfaceKHR(instance, surface, nullptr);
    for (auto& s : slots) {
        // Destroying the pool also frees the slot's command buffer, so slot.cmd needs no call of
        // its own.
        if (s.pool) vkDestroyCommandPool(device, s.pool, nullptr);
        destroy_buffer(s.instances);
        destroy_buffer(s.staging);
        destroy_buffer(s.capture);
        if (s.timing) vkDestroyQueryPool(device, s.timing, nullptr);
        if (s.fence) vkDestroyFence(device, s.fence, nullptr);
    }
    for (auto& a : acquire_semaphores)
        if (a.semaphore) vkDestroySemaphore(device, a.semaphore, nullptr);
    destroy_buffer(uniforms);
    destroy_buffer(spare_staging);
    for (auto& img : images) {
        if (img.view) vkDestroyImageView(device, img.view, nullptr);
        if (img.image) vkDestroyImage(device, img.image, nullptr);
        if (img.memory) vkFreeMemory(device, img.memory, nullptr);
    }
    for (auto& m : meshes) {
        destroy_buffer(m.vertices);
        destroy_buffer(m.indices);
    }
    for (auto& t : material_types) {
        for (auto& [f, p] : t.pipelines) vkDestroyPipeline(device, p, nullptr);
        vkDestroyPipelineLayout(device, t.layout, nullptr);
        vkDestroyDescriptorSetLayout(device, t.set_layout, nullptr);
        vkDestroyShaderModule(device, t.fragment, nullptr);
    }
    for (auto& p : pipelines)
        for (VkPipeline pl : {p.sprite, p.compose_opaque, p.compose_over, p.compose_opaque_nine, p.compose_over_nine,
                              p.bloom_down, p.bloom_up, p.bloom_tent})
            if (pl) vkDestroyPipeline(device, pl, nullptr);
    for (VkShaderModule m : {sprite_vert, sprite_frag, mesh_vert, fullscreen_vert, bloom_down_frag, bloom_up_frag, compose_frag})
        if (m) vkDestroyShaderModule(device, m, nullptr);
    if (texture_pipeline_layout) vkDestroyPipelineLayout(device, texture_pipeline_layout, nullptr);
    if (compose_pipeline_layout) vkDestroyPipelineLayout(device, compose_pipeline_layout, nullptr);
    for (VkDescriptorSetLayout l : {texture_layout, compose_layout, empty_layout})
        if (l) vkDestroyDescriptorSetLayout(device, l, nullptr);
    for (auto& [d, s] : samplers) vkDestroySampler(device, s, nullptr);
    // Sets still allocated go with their pool, so set_pools need not be walked.
    for (VkDescriptorPool p : descriptor_pools) vkDestroyDescriptorPool(device, p, nullptr);
    if (pool) vkDestroyCommandPool(device, pool, nullptr);
    vkDestroyDevice(device, nullptr);
    // The messenger outlives the device so that complaints about the teardown above, such as
    // objects left undestroyed, still reach debug_callback. It must go before the instance.
    if (messenger) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) destroy(instance, messenger, nullptr);
    }
    vkDestroyInstance(instance, nullptr);
}

// Bit i of bits says whether the resource may live in memory type i. The first allowed type that
// has all the wanted flags is taken; extra flags do not matter. With bits 0b0110, types 1 and 2
// are looked at and type 0 is not.
uint32_t Renderer::State::memory_type(uint32_t bits, VkMemoryPropertyFlags flags) const {
    for (uint32_t i = 0; i < memory_props.memoryTypeCount; ++i)
        if ((bits & (1u << i)) && (memory_props.memoryTypes[i].propertyFlags & flags) == flags) return i;
    KESTROVA_CHECK(false, "no suitable GPU memory type");
    return 0;
}

// Each buffer gets a memory allocation of its own, and drivers limit how many may exist at once,
// so this suits a few large buffers rather than many small ones. size must be above zero.
Buffer Renderer::State::make_buffer(VkDeviceSize size, VkBufferUsageFlags usage, bool host) {
    Buffer b;
    // This is the size asked for; the allocation may be larger, because the driver rounds it up in
    // req.size.
    b.size = size;
    VkBufferCreateInfo ci{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    ci.size = size;
    ci.usage = usage;
    ci.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    KESTROVA_VK(vkCreateBuffer(device, &ci, nullptr, &b.buffer));
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(device, b.buffer, &req);
    VkMemoryAllocateInfo ai{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    // Coherent memory makes CPU writes visible to the GPU without flushes. Device-local memory is
    // never mapped here, so it has to be filled by copy commands.
    ai.memoryTypeIndex = memory_type(req.memoryTypeBits, host ? VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                                                    VK_MEMORY_PROPERTY_HOST_COHERENT_BIT
                                                              : VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    KESTROVA_VK(vkAllocateMemory(device, &ai, nullptr, &b.memory));
    KESTROVA_VK(vkBindBufferMemory(device, b.buffer, b.memory, 0));
    // The mapping stays open for the buffer's whole life; freeing the memory ends it.
    if (host) KESTROVA_VK(vkMapMemory(device, b.memory, 0, VK_WHOLE_SIZE, 0, &b.mapped));
    return b;
}

// Frees at once, so the GPU must be done with the buffer. Clearing the record makes a second call
// harmless.
void Renderer::State::destroy_buffer(Buffer& b) {
    if (b.buffer) vkDestroyBuffer(device, b.buffer, nullptr);
    if (b.memory) vkFreeMemory(device, b.memory, nullptr);
    b = Buffer{};
}

// Grows a host-mapped buffer but never shrinks it. The old contents are lost and mapped changes,
// so call it before writing and fetch the pointer afterwards. The old buffer is destroyed at once,
// which fill_streams may do because render has already waited for the slot's fence.
void Renderer::State::ensure_buffer(Buffer& b, VkDeviceSize size, VkBufferUsageFlags usage) {
    if (b.size >= size && b.buffer) return;
    destroy_buffer(b);
    // Doubling from 64 KiB keeps slowly growing needs from making a new buffer every frame: a
    // request for 100000 bytes gets 131072.
    VkDeviceSize n = 64 * 1024;
    while (n < size) n *= 2;
    b = make_buffer(n, usage, true);
}

VkShaderModule Renderer::State::make_module(std::span<const uint8_t> spirv) {
    // Vulkan reads the code as 32-bit words, and a byte span need not be aligned for that, so it
    // is copied. The vector can go afterwards, since the module does not refer to it once created.
    std::vector<uint32_t> words((spirv.size() + 3) / 4);
    std::memcpy(words.data(), spirv.data(), spirv.size());
    VkShaderModuleCreateInfo ci{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    ci.codeSize = spirv.size();
    ci.pCode = words.data();
    VkShaderModule m = VK_NULL_HANDLE;
    KESTROVA_VK(vkCreateShaderModule(device, &ci, nullptr, &m));
    return m;
}

VkDescriptorSet Renderer::State::allocate_set(VkDescriptorSetLayout layout) {
    // The first round tries the newest pool. If there is none or it is full, a new pool is added
    // and the second round allocates from it. Older pools are not tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!descriptor_pools.empty()) {
            VkDescriptorSetAllocateInfo ai{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
            ai.descriptorPool = descriptor_pools.back();
            ai.descriptorSetCount = 1;
            ai.pSetLayouts = &layout;
            VkDescriptorSet set = VK_NULL_HANDLE;
            VkResult r = vkAllocateDescriptorSets(device, &ai, &set);
            if (r == VK_SUCCESS) {
                // Vulkan wants the owning pool when a set is freed, and the set's handle does not
                // tell it, so free_set looks it up here.
                set_pools.emplace(set, descriptor_pools.back());
                return set;
            }
            // Only a full or fragmented pool is cured by adding another; other errors go to the
            // usual check.
            if (r != VK_ERROR_OUT_OF_POOL_MEMORY && r != VK_ERROR_FRAGMENTED_POOL) KESTROVA_VK(r);
        }
        const VkDescriptorPoolSize sizes[] = {
            {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2048},
            {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 512},
            {VK_DESCRIPTOR_TYPE_SAMPLER, 512},
            {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 512},
        };
        VkDescriptorPoolCreateInfo ci{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
        // Without this flag, free_set could not give back single sets.
        ci.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
        // A pool is used up by whichever limit is met first. Sets of compose_layout take two image
        // samplers each, so 1024 of them use up the 2048 samplers while half the set count is
        // left.
        ci.maxSets = 2048;
        ci.poolSizeCount = uint32_t(std::size(sizes));
        ci.pPoolSizes = sizes;
        VkDescriptorPool pool_ = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateDescriptorPool(device, &ci, nullptr, &pool_));
        descriptor_pools.push_back(pool_);
    }
    KESTROVA_CHECK(false, "descriptor set allocation failed");
    return VK_NULL_HANDLE;
}

// A null or unknown handle is ignored. The GPU must no longer use the set; fill_streams waits for
// the device to be idle before it calls this.
void Renderer::State::free_set(VkDescriptorSet set) {
    auto it = set_pools.find(set);
    if (it == set_pools.end()) return;
    vkFreeDescriptorSets(device, it->second, 1, &set);
    set_pools.erase(it);
}

void Renderer::State::run_releases() {
    // The loop stops at the first entry that is not yet due, so entries must be queued in rising
    // frame order. With completed_frame 7 and entries for 6, 7 and 9, the first two run and 9
    // stays.
    while (!releases.empty() && releases.front().first <= completed_frame) {
        releases.front().second();
        releases.pop_front();
    }
}

// For work outside a frame. The buffer comes from the shared pool, apart from the slots' pools,
// and must be passed to end_one_shot, which submits and frees it.
VkCommandBuffer Renderer::State::begin_one_shot() {
    VkCommandBufferAllocateInfo ai{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    ai.commandPool = pool;
    ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    ai.commandBufferCount = 1;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    KESTROVA_VK(vkAllocateCommandBuffers(device, &ai, &cmd));
    VkCommandBufferBeginInfo bi{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    KESTROVA_VK(vkBeginCommandBuffer(cmd, &bi));
    return cmd;
}

void Renderer::State::end_one_shot(VkCommandBuffer cmd) {
    KESTROVA_VK(vkEndCommandBuffer(cmd));
    VkSubmitInfo si{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    si.commandBufferCount = 1;
    si.pCommandBuffers = &cmd;
    {
        std::lock_guard lock(queue_mutex);
        KESTROVA_VK(vkQueueSubmit(queue, 1, &si, VK_NULL_HANDLE));
        // The caller is held until the queue is empty, including frames submitted earlier, so
        // whatever the commands used may be freed on return. The lock is held throughout, so other
        // submissions wait as well.
        KESTROVA_VK(vkQueueWaitIdle(queue));
    }
    vkFreeCommandBuffers(device, pool, 1, &cmd);
}

// Brings the renderer to a standstill: afterwards no submitted frame is running and the releases
// due by the last frame have run. Without a device there is nothing to wait for.
void Renderer::State::wait_all() {
    if (!device) return;
    // The present still pending has to be made first; otherwise its work could reach the queue
    // after the wait for idle.
    wait_present();
    device_wait_idle();
    finish_slots();
    // frame_number is the number of the last recorded frame, since render raises it before handing
    // the frame on. With the device idle, that frame counts as done.
    completed_frame = frame_number;
    run_releases();
}

void Renderer::State::device_wait_idle() {
    std::lock_guard lock(queue_mutex);
    KESTROVA_VK(vkDeviceWaitIdle(device));
}

}  // namespace kestrova::engine::gpu
