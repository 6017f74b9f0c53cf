#include "engine/gpu/renderer.hpp"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>
#include <numeric>
#include <unordered_map>

#include "base/log.hpp"
#include "embedded/bloom_down_frag.hpp"
#include "embedded/bloom_up_frag.hpp"
#include "embedded/compose_frag.hpp"
#include "embedded/fullscreen_vert.hpp"
#include "embedded/mesh_vert.hpp"
#include "embedded/sprite_frag.hpp"
#include "embedded/sprite_vert.hpp"
#include "engine/gpu/bloom.hpp"
#include "engine/gpu/present_thread.hpp"
#include "engine/gpu/release_thread.hpp"
#include "engine/gpu/sort.hpp"
#include "engine/gpu/vk.hpp"

namespace kestrova::engine::gpu {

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

uint32_t bytes_per_pixel(Format format) { return format == Format::Rgba16Float ? 8 : 4; }

namespace {

constexpr uint32_t kFramesInFlight = 2;

// CPU time of the calling thread: what a frame costs, whatever else the
// machine is doing.
uint64_t thread_cpu_ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

VkFormat vk_format(Format f) {
    switch (f) {
        case Format::Rgba8Srgb: return VK_FORMAT_R8G8B8A8_SRGB;
        case Format::Rgba8Unorm: return VK_FORMAT_R8G8B8A8_UNORM;
        case Format::Rgba16Float: return VK_FORMAT_R16G16B16A16_SFLOAT;
    }
    return VK_FORMAT_R8G8B8A8_SRGB;
}

VkFilter vk_filter(Filter f) { return f == Filter::Linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST; }
VkSamplerAddressMode vk_address(Address a) {
    return a == Address::Repeat ? VK_SAMPLER_ADDRESS_MODE_REPEAT : VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
}

float half_to_float(uint16_t h) {
    const uint32_t sign = uint32_t(h >> 15) << 31;
    const uint32_t exp = (h >> 10) & 0x1F;
    const uint32_t mant = h & 0x3FF;
    float f;
    if (exp == 0) {
        f = std::ldexp(float(mant), -24);
    } else if (exp == 31) {
        f = mant ? NAN : INFINITY;
    } else {
        f = std::ldexp(float(mant | 0x400), int(exp) - 25);
    }
    return sign ? -f : f;
}

uint8_t encode_srgb(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    return uint8_t(std::lround(s * 255.0f));
}
uint8_t encode_unorm(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint8_t(std::lround(v * 255.0f));
}

struct Buffer {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkDeviceSize size = 0;
    void* mapped = nullptr;
};

// A rectangle of an image waiting for upload; its texels lie in the
// image's pending bytes from `offset`, row after row.
struct PendingRegion {
    size_t offset = 0;
    ImageRect rect;
};

struct ImageRec {
    bool alive = false;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    Format format = Format::Rgba8Srgb;
    Extent size;
    SamplerDesc sampler_desc;
    VkSampler sampler = VK_NULL_HANDLE;
    bool target = false;
    VkImageLayout layout = VK_IMAGE_LAYOUT_UNDEFINED;
    uint32_t version = 1;            // changes when the view or sampler changes
    VkDescriptorSet set = VK_NULL_HANDLE;  // single-texture set for sprites and bloom
    uint32_t set_version = 0;
    bool needs_init = true;          // cleared to transparent black before first use
    bool upload_pending = false;
    // Texels waiting for the next upload: the regions' rows one after
    // another, each region starting on 16 bytes; regions never overlap.
    std::vector<uint8_t> pending;
    std::vector<PendingRegion> pending_regions;
    bool written_in_rows = false;    // updated a few places at a time (the glyph atlas)
    uint64_t used_frame = 0;         // last frame that drew into it
};

struct MeshRec {
    Buffer vertices;
    Buffer indices;
    uint32_t index_count = 0;
};

struct MaterialTypeRec {
    MaterialTypeDesc desc;
    std::vector<uint8_t> spirv;
    VkShaderModule fragment = VK_NULL_HANDLE;
    VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
    VkPipelineLayout layout = VK_NULL_HANDLE;
    std::vector<std::pair<VkFormat, VkPipeline>> pipelines;
};

struct MaterialRec {
    MaterialTypeId type;
    std::vector<uint8_t> uniform;
    std::array<ImageId, 2> textures{};
    VkDescriptorSet set = VK_NULL_HANDLE;
    std::array<uint32_t, 2> set_versions{};
    std::array<ImageId, 2> set_textures{};
    uint64_t uniform_frame = 0;  // frame whose ring holds its block
    uint32_t uniform_offset = 0;
};

struct Slot {
    // A pool per slot: the present thread may reset one slot's buffer while
    // the next slot records.
    VkCommandPool pool = VK_NULL_HANDLE;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    bool cmd_reset = false;  // reset already, by the present thread
    VkFence fence = VK_NULL_HANDLE;
    Buffer instances;
    Buffer staging;
    Buffer capture;
    bool capture_pending = false;
    Extent capture_size;
    uint64_t frame = 0;
    // Pass timing: one timestamp before the first step, then one after each.
    VkQueryPool timing = VK_NULL_HANDLE;
    std::vector<GpuSpan> timed;  // the steps the timestamps close, ns unknown until read
};

constexpr uint32_t kTimestamps = 96;

// A high-dynamic-range camera's own picture and its bloom chain.
struct Offscreen {
    ImageId picture;
    std::vector<ImageId> bloom;
    ImageId tent;  // the finest level tent-filtered at its own texels, for a one-tap compose
    VkDescriptorSet compose_set = VK_NULL_HANDLE;
    std::array<uint32_t, 2> compose_versions{};
    std::array<ImageId, 2> compose_images{};
};

struct Pipelines {
    VkFormat format;
    VkPipeline sprite = VK_NULL_HANDLE;
    VkPipeline compose_opaque = VK_NULL_HANDLE;  // one bloom tap
    VkPipeline compose_over = VK_NULL_HANDLE;
    VkPipeline compose_opaque_nine = VK_NULL_HANDLE;  // nine bloom taps
    VkPipeline compose_over_nine = VK_NULL_HANDLE;
    VkPipeline bloom_down = VK_NULL_HANDLE;
    VkPipeline bloom_up = VK_NULL_HANDLE;     // adds weight x destination
    VkPipeline bloom_tent = VK_NULL_HANDLE;   // writes the tent of its source
};

struct ValidationSink {
    uint32_t errors = 0;
    std::vector<std::string> messages;
};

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
    return VK_FALSE;
}

}  // namespace

struct Renderer::State {
    RendererOptions options;
    VkInstance instance = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties props{};
    VkPhysicalDeviceMemoryProperties memory_props{};
    VkDevice device = VK_NULL_HANDLE;
    uint32_t queue_family = 0;
    VkQueue queue = VK_NULL_HANDLE;
    // Held for every use of the queue (and for waiting on the whole device,
    // which uses it too): the present thread shares it.
    std::mutex queue_mutex;
    VkCommandPool pool = VK_NULL_HANDLE;
    std::vector<VkDescriptorPool> descriptor_pools;

    ValidationSink validation;

    VkDescriptorSetLayout texture_layout = VK_NULL_HANDLE;  // one combined sampler
    VkDescriptorSetLayout compose_layout = VK_NULL_HANDLE;  // two combined samplers
    VkDescriptorSetLayout empty_layout = VK_NULL_HANDLE;
    VkPipelineLayout texture_pipeline_layout = VK_NULL_HANDLE;
    VkPipelineLayout compose_pipeline_layout = VK_NULL_HANDLE;
    VkShaderModule sprite_vert = VK_NULL_HANDLE, sprite_frag = VK_NULL_HANDLE, mesh_vert = VK_NULL_HANDLE,
                   fullscreen_vert = VK_NULL_HANDLE, bloom_down_frag = VK_NULL_HANDLE,
                   bloom_up_frag = VK_NULL_HANDLE, compose_frag = VK_NULL_HANDLE;
    std::vector<Pipelines> pipelines;

    std::vector<std::pair<SamplerDesc, VkSampler>> samplers;
    std::vector<ImageRec> images;
    std::vector<MeshRec> meshes;
    std::vector<MaterialTypeRec> material_types;
    std::vector<MaterialRec> materials;
    std::vector<uint32_t> dirty_images;  // indices with init or upload pending
    std::vector<VkBufferImageCopy> copies;  // kept room for one image's upload regions
    ImageId white, black;

    Buffer uniforms;  // ring of material blocks, one half per frame slot
    VkDeviceSize uniform_slot_size = 0;

    std::array<Slot, kFramesInFlight> slots;
    uint64_t frame_number = 0;      // frames submitted
    uint64_t completed_frame = 0;   // every frame up to this one is done
    std::deque<std::pair<uint64_t, std::function<void()>>> releases;
    FrameStats stats;
    std::vector<GpuSpan> gpu_spans;  // the last finished frame's, while pass timing is on
    double timestamp_ns = 1.0;       // nanoseconds a timestamp tick
    VkCommandBuffer timing_cmd = VK_NULL_HANDLE;  // the slot being recorded, while timing
    Slot* timing_slot = nullptr;

    std::vector<Offscreen> offscreens;

    // Window presentation.
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    VkFormat swap_format = VK_FORMAT_UNDEFINED;
    Extent swap_extent;
    std::vector<VkImage> swap_images;
    std::vector<VkImageView> swap_views;
    std::vector<VkSemaphore> swap_rendered;
    std::vector<VkImageLayout> swap_layouts;
    bool swap_transfer_src = false;
    bool capture_window = false;
    Pixels window_capture;
    // With a window: makes each frame's present while the next frame is
    // worked out. At most one present waits there; it is waited for before
    // the swapchain is used again, so no frame of latency is added.
    std::unique_ptr<PresentThread> presenter;
    // With a window: frees large memory (a staging buffer, a picture's
    // texels) off the frame. A headless renderer frees at once, so its tests
    // and memory figures do not depend on when a thread got round to it.
    std::unique_ptr<ReleaseThread> releaser;
    bool releasing_off_frame = true;  // false once shutting down
    ReleaseThread& releaser_for_frame() {
        if (!releaser) releaser = std::make_unique<ReleaseThread>();
        return *releaser;
    }
    void free_off_frame(std::function<void()> job) {
        if (!surface || !releasing_off_frame) {
            job();
            return;
        }
        releaser_for_frame().hand_over(std::move(job));
    }
    Slot* recycling = nullptr;     // the slot whose buffer the present thread may reset
    // The semaphores images are acquired with, in turn: the one the frame
    // being handed over waits on is never the one the next image is
    // acquired with.
    struct AcquireSemaphore {
        VkSemaphore semaphore = VK_NULL_HANDLE;
        uint64_t waited_by = 0;  // the frame whose submission waited on it last (0: none)
    };
    std::array<AcquireSemaphore, 2> acquire_semaphores;
    // An image the present thread acquired for a frame to come, with the
    // semaphore (of acquire_semaphores) it signals.
    struct Ahead {
        bool held = false;
        uint32_t image = 0;
        uint32_t semaphore = 0;
    } ahead;
    // The fence of the last submission that waited on acquire semaphore `i`
    // while that submission may not have finished; none otherwise. A slot
    // that moved on to a later frame was waited for before it did.
    VkFence acquire_guard(uint32_t i) const {
        const uint64_t f = acquire_semaphores[i].waited_by;
        if (f == 0) return VK_NULL_HANDLE;
        const Slot& s = slots[(f - 1) % kFramesInFlight];
        return s.frame == f ? s.fence : VK_NULL_HANDLE;
    }
    bool swapchain_stale = false;  // the last present asked for a new swapchain

    // Frame scratch, kept between frames so the steady state allocates nothing.
    std::vector<uint32_t> pass_order;
    std::vector<float> depths;
    std::vector<uint32_t> item_order;
    std::vector<std::vector<uint32_t>> sorted_per_pass;
    std::vector<uint32_t> instance_base;
    DepthSorter sorter;

    ~State();

    // --- small helpers ---
    uint32_t memory_type(uint32_t bits, VkMemoryPropertyFlags flags) const {
        for (uint32_t i = 0; i < memory_props.memoryTypeCount; ++i)
            if ((bits & (1u << i)) && (memory_props.memoryTypes[i].propertyFlags & flags) == flags) return i;
        KESTROVA_CHECK(false, "no suitable GPU memory type");
        return 0;
    }

    Buffer make_buffer(VkDeviceSize size, VkBufferUsageFlags usage, bool host) {
        Buffer b;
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
        ai.memoryTypeIndex = memory_type(req.memoryTypeBits, host ? VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                                                        VK_MEMORY_PROPERTY_HOST_COHERENT_BIT
                                                                  : VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        KESTROVA_VK(vkAllocateMemory(device, &ai, nullptr, &b.memory));
        KESTROVA_VK(vkBindBufferMemory(device, b.buffer, b.memory, 0));
        if (host) KESTROVA_VK(vkMapMemory(device, b.memory, 0, VK_WHOLE_SIZE, 0, &b.mapped));
        return b;
    }
    void destroy_buffer(Buffer& b) {
        if (b.buffer) vkDestroyBuffer(device, b.buffer, nullptr);
        if (b.memory) vkFreeMemory(device, b.memory, nullptr);
        b = Buffer{};
    }
    // Grows a per-slot buffer; the slot's last frame is known to be finished.
    void ensure_buffer(Buffer& b, VkDeviceSize size, VkBufferUsageFlags usage) {
        if (b.size >= size && b.buffer) return;
        destroy_buffer(b);
        VkDeviceSize n = 64 * 1024;
        while (n < size) n *= 2;
        b = make_buffer(n, usage, true);
    }

    VkShaderModule make_module(std::span<const uint8_t> spirv) {
        std::vector<uint32_t> words((spirv.size() + 3) / 4);
        std::memcpy(words.data(), spirv.data(), spirv.size());
        VkShaderModuleCreateInfo ci{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
        ci.codeSize = spirv.size();
        ci.pCode = words.data();
        VkShaderModule m = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateShaderModule(device, &ci, nullptr, &m));
        return m;
    }

    VkSampler sampler_for(const SamplerDesc& d) {
        for (auto& [desc, s] : samplers)
            if (desc == d) return s;
        VkSamplerCreateInfo ci{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
        ci.magFilter = vk_filter(d.mag);
        ci.minFilter = vk_filter(d.min);
        ci.mipmapMode = d.mip == Filter::Linear ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
        ci.addressModeU = vk_address(d.u);
        ci.addressModeV = vk_address(d.v);
        ci.addressModeW = vk_address(d.w);
        ci.minLod = d.lod_min;
        ci.maxLod = d.lod_max;
        ci.maxAnisotropy = 1.0f;
        VkSampler s = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateSampler(device, &ci, nullptr, &s));
        samplers.emplace_back(d, s);
        return s;
    }

    VkDescriptorSet allocate_set(VkDescriptorSetLayout layout) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!descriptor_pools.empty()) {
                VkDescriptorSetAllocateInfo ai{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
                ai.descriptorPool = descriptor_pools.back();
                ai.descriptorSetCount = 1;
                ai.pSetLayouts = &layout;
                VkDescriptorSet set = VK_NULL_HANDLE;
                VkResult r = vkAllocateDescriptorSets(device, &ai, &set);
                if (r == VK_SUCCESS) {
                    set_pools.emplace(set, descriptor_pools.back());
                    return set;
                }
                if (r != VK_ERROR_OUT_OF_POOL_MEMORY && r != VK_ERROR_FRAGMENTED_POOL) KESTROVA_VK(r);
            }
            const VkDescriptorPoolSize sizes[] = {
                {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 2048},
                {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 512},
                {VK_DESCRIPTOR_TYPE_SAMPLER, 512},
                {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 512},
            };
            VkDescriptorPoolCreateInfo ci{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
            ci.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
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
    void release_set(VkDescriptorSet set) {
        if (set) defer([this, set] { free_set(set); });
    }
    void free_set(VkDescriptorSet set) {
        auto it = set_pools.find(set);
        if (it == set_pools.end()) return;
        vkFreeDescriptorSets(device, it->second, 1, &set);
        set_pools.erase(it);
    }
    std::unordered_map<VkDescriptorSet, VkDescriptorPool> set_pools;

    // Defers a destruction until every frame submitted so far is finished.
    void defer(std::function<void()> fn) { releases.emplace_back(frame_number, std::move(fn)); }
    void run_releases() {
        while (!releases.empty() && releases.front().first <= completed_frame) {
            releases.front().second();
            releases.pop_front();
        }
    }

    ImageRec& image(ImageId id) {
        KESTROVA_CHECK(id.value > 0 && id.value <= images.size() && images[id.value - 1].alive, "unknown image");
        return images[id.value - 1];
    }
    const ImageRec& image(ImageId id) const {
        KESTROVA_CHECK(id.value > 0 && id.value <= images.size() && images[id.value - 1].alive, "unknown image");
        return images[id.value - 1];
    }
    bool image_alive(ImageId id) const {
        return id.value > 0 && id.value <= images.size() && images[id.value - 1].alive;
    }

    void create_vk_image(ImageRec& rec) {
        VkImageCreateInfo ci{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
        ci.imageType = VK_IMAGE_TYPE_2D;
        ci.format = vk_format(rec.format);
        ci.extent = {std::max(1u, rec.size.width), std::max(1u, rec.size.height), 1};
        ci.mipLevels = 1;
        ci.arrayLayers = 1;
        ci.samples = VK_SAMPLE_COUNT_1_BIT;
        ci.tiling = VK_IMAGE_TILING_OPTIMAL;
        ci.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                   (rec.target ? VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT : 0);
        ci.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        KESTROVA_VK(vkCreateImage(device, &ci, nullptr, &rec.image));
        VkMemoryRequirements req;
        vkGetImageMemoryRequirements(device, rec.image, &req);
        VkMemoryAllocateInfo ai{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
        ai.allocationSize = req.size;
        ai.memoryTypeIndex = memory_type(req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        KESTROVA_VK(vkAllocateMemory(device, &ai, nullptr, &rec.memory));
        KESTROVA_VK(vkBindImageMemory(device, rec.image, rec.memory, 0));
        VkImageViewCreateInfo vi{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        vi.image = rec.image;
        vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
        vi.format = ci.format;
        vi.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        KESTROVA_VK(vkCreateImageView(device, &vi, nullptr, &rec.view));
        rec.layout = VK_IMAGE_LAYOUT_UNDEFINED;
        rec.needs_init = true;
    }
    void destroy_vk_image_later(ImageRec& rec) {
        VkImage img = rec.image;
        VkImageView view = rec.view;
        VkDeviceMemory mem = rec.memory;
        VkDescriptorSet set = rec.set;
        defer([this, img, view, mem, set] {
            if (set) free_set(set);
            free_off_frame([device = device, img, view, mem] {
                vkDestroyImageView(device, view, nullptr);
                vkDestroyImage(device, img, nullptr);
                vkFreeMemory(device, mem, nullptr);
            });
        });
        rec.image = VK_NULL_HANDLE;
        rec.view = VK_NULL_HANDLE;
        rec.memory = VK_NULL_HANDLE;
        rec.set = VK_NULL_HANDLE;
        rec.set_version = 0;
    }
    void mark_dirty(uint32_t index) {
        if (std::find(dirty_images.begin(), dirty_images.end(), index) == dirty_images.end())
            dirty_images.push_back(index);
    }

    ImageId add_image(Extent size, Format format, SamplerDesc sampler, bool target) {
        ImageRec rec;
        rec.alive = true;
        rec.format = format;
        rec.size = size;
        rec.sampler_desc = sampler;
        rec.sampler = sampler_for(sampler);
        rec.target = target;
        create_vk_image(rec);
        images.push_back(std::move(rec));
        mark_dirty(uint32_t(images.size() - 1));
        return ImageId{uint32_t(images.size())};
    }

    VkDescriptorSet texture_set(ImageRec& rec) {
        if (rec.set && rec.set_version == rec.version) return rec.set;
        if (rec.set) release_set(rec.set);
        rec.set = allocate_set(texture_layout);
        VkDescriptorImageInfo ii{rec.sampler, rec.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        w.dstSet = rec.set;
        w.dstBinding = 0;
        w.descriptorCount = 1;
        w.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        w.pImageInfo = &ii;
        vkUpdateDescriptorSets(device, 1, &w, 0, nullptr);
        rec.set_version = rec.version;
        return rec.set;
    }

    static void barrier(VkCommandBuffer cmd, VkImage image, VkImageLayout from, VkImageLayout to) {
        VkImageMemoryBarrier2 b{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2};
        b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
        b.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
        b.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
        b.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
        b.oldLayout = from;
        b.newLayout = to;
        b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        b.image = image;
        b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkDependencyInfo d{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
        d.imageMemoryBarrierCount = 1;
        d.pImageMemoryBarriers = &b;
        vkCmdPipelineBarrier2(cmd, &d);
    }
    void to_layout(VkCommandBuffer cmd, ImageRec& rec, VkImageLayout layout) {
        if (rec.layout == layout) return;
        barrier(cmd, rec.image, rec.layout, layout);
        rec.layout = layout;
    }

    // With a window, a frame slot's staging buffer is made and its pages
    // faulted in off the frame: a fresh buffer's pages cost the kernel a
    // fault and a zeroed page each the first time they are written (about
    // 0.3 ms for a page's new glyph rows and a map preview, 1 MiB). A spare
    // is kept ready for the next slot that needs more room, or whose room
    // went back after a large upload; up to 4 MiB, as a slot keeps.
    static constexpr VkDeviceSize kSpareStaging = VkDeviceSize(1) << 20;
    static constexpr VkDeviceSize kKeptStaging = VkDeviceSize(4) << 20;
    Buffer spare_staging;
    void populate_off_frame(const Buffer& b) {
        const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
        const uintptr_t from = (uintptr_t(b.mapped) + page - 1) & ~(page - 1);
        const uintptr_t to = (uintptr_t(b.mapped) + uintptr_t(b.size)) & ~(page - 1);
        if (to <= from) return;
        // The kernel faults the pages in as a write would, leaving what the
        // frame may be writing there meanwhile as it is.
        releaser_for_frame().hand_over([from, to] { madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
    }
    void make_spare_staging(VkDeviceSize size) {
        spare_staging = make_buffer(size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, true);
        populate_off_frame(spare_staging);
    }
    void ensure_staging_off_frame(Buffer& staging, VkDeviceSize need) {
        if (staging.buffer && staging.size >= need) return;
        // This slot's earlier frame has finished with the buffer it had.
        if (staging.buffer)
            free_off_frame([device = device, old = staging] {
                vkDestroyBuffer(device, old.buffer, nullptr);
                vkFreeMemory(device, old.memory, nullptr);
            });
        VkDeviceSize n = kSpareStaging;
        while (n < need) n *= 2;
        if (spare_staging.buffer && spare_staging.size >= need) {
            staging = spare_staging;
            spare_staging = Buffer{};
        } else {
            staging = make_buffer(n, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, true);
            populate_off_frame(staging);
        }
        if (!spare_staging.buffer && staging.size <= kKeptStaging) make_spare_staging(staging.size);
    }
    // Records pending clears and uploads; staging grows as needed.
    VkDeviceSize pending_upload_bytes() const {
        VkDeviceSize need = 0;
        for (uint32_t i : dirty_images)
            if (images[i].alive && images[i].upload_pending) need += images[i].pending.size() + 16;
        return need;
    }
    void record_uploads(VkCommandBuffer cmd, Buffer& staging) {
        const VkDeviceSize need = pending_upload_bytes();
        const bool slot_staging =
            std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return &s.staging == &staging; });
        if (need && slot_staging && surface && releasing_off_frame)
            ensure_staging_off_frame(staging, need);
        else if (need)
            ensure_buffer(staging, need, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
        VkDeviceSize at = 0;
        for (uint32_t i : dirty_images) {
            ImageRec& rec = images[i];
            if (!rec.alive) continue;
            if (rec.upload_pending) {
                std::memcpy(static_cast<uint8_t*>(staging.mapped) + at, rec.pending.data(), rec.pending.size());
                to_layout(cmd, rec, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
                copies.clear();
                for (const PendingRegion& r : rec.pending_regions) {
                    VkBufferImageCopy& copy = copies.emplace_back();
                    copy.bufferOffset = at + r.offset;
                    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
                    copy.imageOffset = {int32_t(r.rect.x), int32_t(r.rect.y), 0};
                    copy.imageExtent = {r.rect.width, r.rect.height, 1};
                }
                vkCmdCopyBufferToImage(cmd, staging.buffer, rec.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                                       uint32_t(copies.size()), copies.data());
                at += (rec.pending.size() + 15) & ~VkDeviceSize(15);
                const size_t row_bytes = size_t(rec.size.width) * bytes_per_pixel(rec.format);
                // The texels now live in the staging buffer and then the image;
                // keeping the CPU copy would hold every picture twice. A
                // picture updated a few places at a time keeps the room (up to a
                // quarter of its size) for its next texels: fresh memory each
                // time is faulted in and zeroed by the kernel inside the frame.
                const size_t room_kept = size_t(rec.size.height) * row_bytes / 4;
                if (rec.written_in_rows && rec.pending.capacity() <= room_kept)
                    rec.pending.clear();
                else
                    std::vector<uint8_t>().swap(rec.pending);
                rec.pending_regions.clear();
                rec.upload_pending = false;
                rec.needs_init = false;
            } else if (rec.needs_init) {
                to_layout(cmd, rec, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
                VkClearColorValue zero{};
                VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
                vkCmdClearColorImage(cmd, rec.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &zero, 1, &range);
                rec.needs_init = false;
            }
            to_layout(cmd, rec, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        }
        dirty_images.clear();
    }

    VkCommandBuffer begin_one_shot() {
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
    void end_one_shot(VkCommandBuffer cmd) {
        KESTROVA_VK(vkEndCommandBuffer(cmd));
        VkSubmitInfo si{VK_STRUCTURE_TYPE_SUBMIT_INFO};
        si.commandBufferCount = 1;
        si.pCommandBuffers = &cmd;
        {
            std::lock_guard lock(queue_mutex);
            KESTROVA_VK(vkQueueSubmit(queue, 1, &si, VK_NULL_HANDLE));
            KESTROVA_VK(vkQueueWaitIdle(queue));
        }
        vkFreeCommandBuffers(device, pool, 1, &cmd);
    }

    void wait_all() {
        if (!device) return;
        wait_present();
        device_wait_idle();
        finish_slots();
        completed_frame = frame_number;
        run_releases();
    }
    void device_wait_idle() {
        std::lock_guard lock(queue_mutex);
        KESTROVA_VK(vkDeviceWaitIdle(device));
    }
    // Waits for the present handed to the present thread; a present that
    // found the swapchain out of date or no longer a match for the window
    // has a new one made before the next frame acquires an image.
    void wait_present() {
        if (!presenter) return;
        const PresentThread::Done done = presenter->wait();
        if (recycling) recycling->cmd_reset = recycling->cmd_reset || done.recycled;
        recycling = nullptr;
        if (done.result == VK_ERROR_OUT_OF_DATE_KHR || done.result == VK_SUBOPTIMAL_KHR) {
            swapchain_stale = true;
        } else {
            KESTROVA_VK(done.result);
        }
        if (done.acquire_result == VK_SUCCESS || done.acquire_result == VK_SUBOPTIMAL_KHR) {
            ahead = {true, done.next_image, next_acquire_semaphore};
        } else if (done.acquire_result == VK_ERROR_OUT_OF_DATE_KHR) {
            swapchain_stale = true;
        } else if (done.acquire_result != VK_NOT_READY) {
            KESTROVA_VK(done.acquire_result);
        }
    }
    uint32_t next_acquire_semaphore = 0;  // the one handed to the present thread last
    // An image acquired ahead and never drawn goes with its swapchain; its
    // semaphore stays signalled, so it is made anew.
    void drop_ahead() {
        if (!ahead.held) return;
        ahead.held = false;
        AcquireSemaphore& a = acquire_semaphores[ahead.semaphore];
        vkDestroySemaphore(device, a.semaphore, nullptr);
        VkSemaphoreCreateInfo si{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        KESTROVA_VK(vkCreateSemaphore(device, &si, nullptr, &a.semaphore));
        a.waited_by = 0;
    }
    // Hands out what finished frames captured.
    void finish_slots() {
        for (Slot& s : slots) collect_capture(s);
    }
    void collect_capture(Slot& s) {
        if (!s.capture_pending) return;
        s.capture_pending = false;
        Pixels px;
        px.width = s.capture_size.width;
        px.height = s.capture_size.height;
        px.rgba.resize(size_t(px.width) * px.height * 4);
        const auto* src = static_cast<const uint8_t*>(s.capture.mapped);
        const bool bgra = swap_format == VK_FORMAT_B8G8R8A8_SRGB || swap_format == VK_FORMAT_B8G8R8A8_UNORM;
        for (size_t i = 0; i < px.rgba.size(); i += 4) {
            px.rgba[i + 0] = src[i + (bgra ? 2 : 0)];
            px.rgba[i + 1] = src[i + 1];
            px.rgba[i + 2] = src[i + (bgra ? 0 : 2)];
            px.rgba[i + 3] = src[i + 3];
        }
        window_capture = std::move(px);
    }
    // A finished slot's timestamps become the spans of its frame.
    void collect_timing(Slot& s) {
        if (!s.timing || s.timed.empty()) return;
        std::array<uint64_t, kTimestamps> ticks{};
        const uint32_t n = uint32_t(s.timed.size()) + 1;
        if (vkGetQueryPoolResults(device, s.timing, 0, n, sizeof(uint64_t) * n, ticks.data(), sizeof(uint64_t),
                                  VK_QUERY_RESULT_64_BIT | VK_QUERY_RESULT_WAIT_BIT) != VK_SUCCESS)
            return;
        gpu_spans = s.timed;
        for (uint32_t i = 0; i + 1 < n; ++i)
            gpu_spans[i].ns = ticks[i + 1] > ticks[i] ? uint64_t(double(ticks[i + 1] - ticks[i]) * timestamp_ns) : 0;
        s.timed.clear();
    }
    // Closes a step with a timestamp, while the frame is timed.
    void mark(int32_t order, GpuStep step, uint32_t level = 0) {
        if (!timing_slot || timing_slot->timed.size() + 1 >= kTimestamps) return;
        timing_slot->timed.push_back(GpuSpan{order, step, uint8_t(level), 0});
        vkCmdWriteTimestamp(timing_cmd, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, timing_slot->timing,
                            uint32_t(timing_slot->timed.size()));
    }

    Pipelines& pipelines_for(VkFormat format) {
        for (auto& p : pipelines)
            if (p.format == format) return p;
        Pipelines p{format};
        p.sprite = make_pipeline(format, texture_pipeline_layout, sprite_vert, sprite_frag, PipelineKind::Sprite);
        p.compose_opaque = make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Opaque);
        p.compose_over = make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Over);
        p.compose_opaque_nine =
            make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Opaque, true);
        p.compose_over_nine =
            make_pipeline(format, compose_pipeline_layout, fullscreen_vert, compose_frag, PipelineKind::Over, true);
        if (format == VK_FORMAT_R16G16B16A16_SFLOAT) {
            p.bloom_down = make_pipeline(format, texture_pipeline_layout, fullscreen_vert, bloom_down_frag, PipelineKind::Opaque);
            p.bloom_up = make_pipeline(format, texture_pipeline_layout, fullscreen_vert, bloom_up_frag, PipelineKind::AddWeighted);
            p.bloom_tent =
                make_pipeline(format, texture_pipeline_layout, fullscreen_vert, bloom_up_frag, PipelineKind::Opaque, true);
        }
        pipelines.push_back(p);
        return pipelines.back();
    }

    enum class PipelineKind { Sprite, Opaque, Over, AddWeighted, Mesh, MeshBlend };

    // `flag` is the fragment stage's first specialisation constant (a bool).
    VkPipeline make_pipeline(VkFormat format, VkPipelineLayout layout, VkShaderModule vert, VkShaderModule frag,
                             PipelineKind kind, bool flag = false) {
        const VkBool32 flag_value = flag ? VK_TRUE : VK_FALSE;
        const VkSpecializationMapEntry flag_entry{0, 0, sizeof(VkBool32)};
        const VkSpecializationInfo flag_info{1, &flag_entry, sizeof flag_value, &flag_value};
        VkPipelineShaderStageCreateInfo stages[2]{};
        stages[0] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_VERTEX_BIT, vert, "main", nullptr};
        stages[1] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_FRAGMENT_BIT, frag, "main",
                     flag ? &flag_info : nullptr};

        VkVertexInputBindingDescription binding{};
        VkVertexInputAttributeDescription attrs[4]{};
        VkPipelineVertexInputStateCreateInfo vi{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
        VkPipelineInputAssemblyStateCreateInfo ia{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
        ia.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
        if (kind == PipelineKind::Sprite) {
            binding = {0, sizeof(SpriteInstance), VK_VERTEX_INPUT_RATE_INSTANCE};
            for (uint32_t i = 0; i < 4; ++i) attrs[i] = {i, 0, VK_FORMAT_R32G32B32A32_SFLOAT, i * 16};
            vi.vertexBindingDescriptionCount = 1;
            vi.pVertexBindingDescriptions = &binding;
            vi.vertexAttributeDescriptionCount = 4;
            vi.pVertexAttributeDescriptions = attrs;
            ia.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
        } else if (kind == PipelineKind::Mesh || kind == PipelineKind::MeshBlend) {
            binding = {0, sizeof(MeshVertex), VK_VERTEX_INPUT_RATE_VERTEX};
            attrs[0] = {0, 0, VK_FORMAT_R32G32_SFLOAT, 0};
            attrs[1] = {1, 0, VK_FORMAT_R32G32_SFLOAT, 8};
            vi.vertexBindingDescriptionCount = 1;
            vi.pVertexBindingDescriptions = &binding;
            vi.vertexAttributeDescriptionCount = 2;
            vi.pVertexAttributeDescriptions = attrs;
        }
        VkPipelineViewportStateCreateInfo vp{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
        vp.viewportCount = 1;
        vp.scissorCount = 1;
        VkPipelineRasterizationStateCreateInfo rs{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
        rs.polygonMode = VK_POLYGON_MODE_FILL;
        rs.cullMode = VK_CULL_MODE_NONE;
        rs.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
        rs.lineWidth = 1.0f;
        VkPipelineMultisampleStateCreateInfo ms{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
        ms.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
        VkPipelineColorBlendAttachmentState att{};
        att.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
        switch (kind) {
            case PipelineKind::Sprite:
            case PipelineKind::Over:
            case PipelineKind::MeshBlend:
                att.blendEnable = VK_TRUE;
                att.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
                att.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
                att.colorBlendOp = VK_BLEND_OP_ADD;
                att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
                att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
                att.alphaBlendOp = VK_BLEND_OP_ADD;
                break;
            case PipelineKind::AddWeighted:
                att.blendEnable = VK_TRUE;
                att.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
                att.dstColorBlendFactor = VK_BLEND_FACTOR_CONSTANT_COLOR;
                att.colorBlendOp = VK_BLEND_OP_ADD;
                att.srcAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
                att.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
                att.alphaBlendOp = VK_BLEND_OP_ADD;
                break;
            default: break;
        }
        VkPipelineColorBlendStateCreateInfo cb{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
        cb.attachmentCount = 1;
        cb.pAttachments = &att;
        VkDynamicState dyn[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR, VK_DYNAMIC_STATE_BLEND_CONSTANTS};
        VkPipelineDynamicStateCreateInfo ds{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
        ds.dynamicStateCount = 3;
        ds.pDynamicStates = dyn;
        VkPipelineRenderingCreateInfo ri{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
        ri.colorAttachmentCount = 1;
        ri.pColorAttachmentFormats = &format;
        VkGraphicsPipelineCreateInfo ci{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
        ci.pNext = &ri;
        ci.stageCount = 2;
        ci.pStages = stages;
        ci.pVertexInputState = &vi;
        ci.pInputAssemblyState = &ia;
        ci.pViewportState = &vp;
        ci.pRasterizationState = &rs;
        ci.pMultisampleState = &ms;
        ci.pColorBlendState = &cb;
        ci.pDynamicState = &ds;
        ci.layout = layout;
        VkPipeline p = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &ci, nullptr, &p));
        return p;
    }

    VkPipeline material_pipeline(MaterialTypeRec& type, VkFormat format) {
        for (auto& [f, p] : type.pipelines)
            if (f == format) return p;
        VkPipeline p = make_pipeline(format, type.layout, mesh_vert, type.fragment,
                                     type.desc.blend ? PipelineKind::MeshBlend : PipelineKind::Mesh);
        type.pipelines.emplace_back(format, p);
        return p;
    }

    VkDescriptorSet material_set(MaterialRec& m) {
        MaterialTypeRec& type = material_types[m.type.value - 1];
        std::array<ImageId, 2> tex;
        std::array<uint32_t, 2> versions{};
        for (size_t i = 0; i < 2; ++i) {
            tex[i] = image_alive(m.textures[i]) ? m.textures[i] : white;
            versions[i] = image(tex[i]).version;
        }
        if (m.set && m.set_textures == tex && m.set_versions == versions) return m.set;
        if (m.set) release_set(m.set);
        m.set = allocate_set(type.set_layout);
        m.set_textures = tex;
        m.set_versions = versions;
        std::vector<VkWriteDescriptorSet> writes;
        std::vector<VkDescriptorImageInfo> infos(type.desc.bindings.size());
        VkDescriptorBufferInfo bi{uniforms.buffer, 0, std::max<VkDeviceSize>(type.desc.uniform_size, 16)};
        for (size_t i = 0; i < type.desc.bindings.size(); ++i) {
            const MaterialBinding& b = type.desc.bindings[i];
            VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
            w.dstSet = m.set;
            w.dstBinding = b.binding;
            w.descriptorCount = 1;
            const ImageRec& img = image(tex[std::min<size_t>(b.slot, 1)]);
            switch (b.kind) {
                case BindingKind::Uniform:
                    w.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
                    w.pBufferInfo = &bi;
                    break;
                case BindingKind::Texture:
                    infos[i] = {VK_NULL_HANDLE, img.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
                    w.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
                    w.pImageInfo = &infos[i];
                    break;
                case BindingKind::Sampler:
                    infos[i] = {img.sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
                    w.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLER;
                    w.pImageInfo = &infos[i];
                    break;
                case BindingKind::TextureSampler:
                    infos[i] = {img.sampler, img.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
                    w.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
                    w.pImageInfo = &infos[i];
                    break;
            }
            writes.push_back(w);
        }
        vkUpdateDescriptorSets(device, uint32_t(writes.size()), writes.data(), 0, nullptr);
        return m.set;
    }

    // --- swapchain ---
    bool create_swapchain();
    void destroy_swapchain();

    // --- frame ---
    // A high-dynamic-range pass whose target already holds half floats, that
    // clears its area and adds no bloom, draws straight into the target: the
    // picture of its own would only be copied there texel for texel.
    bool draws_direct(const CameraPass& pass) const {
        if (!pass.clear || !pass.target.image || !image_alive(pass.target.image)) return false;
        if (pass.bloom && pass.bloom->intensity > 0.0f) return false;
        return image(pass.target.image).format == Format::Rgba16Float;
    }
    bool render(const FrameDesc& frame);
    void record_pass(VkCommandBuffer cmd, const CameraPass& pass, const std::vector<uint32_t>& order,
                     uint32_t instance_base, Offscreen* offscreen, uint32_t swap_index);
    void record_bloom(VkCommandBuffer cmd, const BloomSettings& settings, Offscreen& off, int32_t order);
    Offscreen& offscreen_for(size_t ordinal, Extent size, const std::optional<BloomSettings>& bloom);
};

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
        std::lock_guard lock(queue_mutex);
        vkDeviceWaitIdle(device);
    }
    completed_frame = frame_number;
    run_releases();
    destroy_swapchain();
    if (surface) vkDestroySurfaceKHR(instance, surface, nullptr);
    for (auto& s : slots) {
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
    for (VkDescriptorPool p : descriptor_pools) vkDestroyDescriptorPool(device, p, nullptr);
    if (pool) vkDestroyCommandPool(device, pool, nullptr);
    vkDestroyDevice(device, nullptr);
    if (messenger) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) destroy(instance, messenger, nullptr);
    }
    vkDestroyInstance(instance, nullptr);
}


// --- presentation ---

bool Renderer::State::create_swapchain() {
    // The old swapchain is handed to the new one and then destroyed: its
    // last present must have been made.
    wait_present();
    VkSurfaceCapabilitiesKHR caps;
    KESTROVA_VK(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical, surface, &caps));
    Extent want = options.surface && options.surface->drawable_size ? options.surface->drawable_size() : Extent{};
    VkExtent2D extent = caps.currentExtent;
    if (extent.width == 0xFFFFFFFFu) extent = {want.width, want.height};
    extent.width = std::clamp(extent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
    extent.height = std::clamp(extent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
    if (extent.width == 0 || extent.height == 0) return false;

    if (swap_format == VK_FORMAT_UNDEFINED) {
        uint32_t n = 0;
        vkGetPhysicalDeviceSurfaceFormatsKHR(physical, surface, &n, nullptr);
        std::vector<VkSurfaceFormatKHR> formats(n);
        vkGetPhysicalDeviceSurfaceFormatsKHR(physical, surface, &n, formats.data());
        swap_format = formats.empty() ? VK_FORMAT_B8G8R8A8_SRGB : formats[0].format;
        for (auto& f : formats)
            if ((f.format == VK_FORMAT_B8G8R8A8_SRGB || f.format == VK_FORMAT_R8G8B8A8_SRGB) &&
                f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR)
                swap_format = f.format;
    }
    uint32_t n = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(physical, surface, &n, nullptr);
    std::vector<VkPresentModeKHR> modes(n);
    vkGetPhysicalDeviceSurfacePresentModesKHR(physical, surface, &n, modes.data());
    VkPresentModeKHR mode = VK_PRESENT_MODE_FIFO_KHR;  // always available: vertical sync
    auto has = [&](VkPresentModeKHR m) { return std::find(modes.begin(), modes.end(), m) != modes.end(); };
    if (options.present_mode == PresentMode::Mailbox) {
        if (has(VK_PRESENT_MODE_MAILBOX_KHR)) mode = VK_PRESENT_MODE_MAILBOX_KHR;
        else if (has(VK_PRESENT_MODE_IMMEDIATE_KHR)) mode = VK_PRESENT_MODE_IMMEDIATE_KHR;
    } else if (options.present_mode == PresentMode::Immediate) {
        if (has(VK_PRESENT_MODE_IMMEDIATE_KHR)) mode = VK_PRESENT_MODE_IMMEDIATE_KHR;
        else if (has(VK_PRESENT_MODE_MAILBOX_KHR)) mode = VK_PRESENT_MODE_MAILBOX_KHR;
    }
    swap_transfer_src = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;

    VkSwapchainCreateInfoKHR ci{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    ci.surface = surface;
    ci.minImageCount = std::max(caps.minImageCount, 3u);
    if (caps.maxImageCount) ci.minImageCount = std::min(ci.minImageCount, caps.maxImageCount);
    ci.imageFormat = swap_format;
    ci.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    ci.imageExtent = extent;
    ci.imageArrayLayers = 1;
    ci.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | (swap_transfer_src ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
    ci.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    ci.preTransform = caps.currentTransform;
    ci.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                            ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                            : VkCompositeAlphaFlagBitsKHR(caps.supportedCompositeAlpha & -caps.supportedCompositeAlpha);
    ci.presentMode = mode;
    ci.clipped = VK_TRUE;
    ci.oldSwapchain = swapchain;
    VkSwapchainKHR fresh = VK_NULL_HANDLE;
    KESTROVA_VK(vkCreateSwapchainKHR(device, &ci, nullptr, &fresh));
    destroy_swapchain();
    swapchain = fresh;
    swapchain_stale = false;
    swap_extent = {extent.width, extent.height};
    vkGetSwapchainImagesKHR(device, swapchain, &n, nullptr);
    swap_images.resize(n);
    vkGetSwapchainImagesKHR(device, swapchain, &n, swap_images.data());
    swap_layouts.assign(n, VK_IMAGE_LAYOUT_UNDEFINED);
    for (VkImage img : swap_images) {
        VkImageViewCreateInfo vi{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        vi.image = img;
        vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
        vi.format = swap_format;
        vi.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        VkImageView view = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateImageView(device, &vi, nullptr, &view));
        swap_views.push_back(view);
        VkSemaphoreCreateInfo si{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        VkSemaphore sem = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateSemaphore(device, &si, nullptr, &sem));
        swap_rendered.push_back(sem);
    }
    return true;
}

void Renderer::State::destroy_swapchain() {
    if (!swapchain) return;
    wait_present();
    device_wait_idle();
    drop_ahead();
    for (VkImageView v : swap_views) vkDestroyImageView(device, v, nullptr);
    for (VkSemaphore s : swap_rendered) vkDestroySemaphore(device, s, nullptr);
    swap_views.clear();
    swap_rendered.clear();
    swap_images.clear();
    swap_layouts.clear();
    vkDestroySwapchainKHR(device, swapchain, nullptr);
    swapchain = VK_NULL_HANDLE;
}

// --- one frame ---

// The compose's tent reaches whole texels of the finest level only at the
// bloom's own scale; then it can be filtered once at that level's texels.
bool one_tap_bloom(const BloomSettings& settings) { return settings.scale[0] == 1.0f && settings.scale[1] == 1.0f; }

Offscreen& Renderer::State::offscreen_for(size_t ordinal, Extent size, const std::optional<BloomSettings>& bloom) {
    if (offscreens.size() <= ordinal) offscreens.resize(ordinal + 1);
    Offscreen& off = offscreens[ordinal];
    const SamplerDesc linear{};
    if (!off.picture) {
        off.picture = add_image(size, Format::Rgba16Float, linear, true);
    } else if (image(off.picture).size != size) {
        ImageRec& rec = image(off.picture);
        destroy_vk_image_later(rec);
        rec.size = size;
        create_vk_image(rec);
        ++rec.version;
        mark_dirty(off.picture.value - 1);
    }
    if (bloom && bloom->intensity > 0.0f) {
        const BloomChain chain = bloom_chain(size, bloom->max_mip_dimension);
        for (size_t i = 0; i < chain.levels.size(); ++i) {
            if (i >= off.bloom.size()) {
                off.bloom.push_back(add_image(chain.levels[i], Format::Rgba16Float, linear, true));
            } else if (image(off.bloom[i]).size != chain.levels[i]) {
                ImageRec& rec = image(off.bloom[i]);
                destroy_vk_image_later(rec);
                rec.size = chain.levels[i];
                create_vk_image(rec);
                ++rec.version;
                mark_dirty(off.bloom[i].value - 1);
            }
        }
        while (off.bloom.size() > chain.levels.size()) {
            ImageRec& rec = image(off.bloom.back());
            destroy_vk_image_later(rec);
            rec.alive = false;
            off.bloom.pop_back();
        }
        if (one_tap_bloom(*bloom) && !chain.levels.empty()) {
            if (!off.tent) {
                off.tent = add_image(chain.levels[0], Format::Rgba16Float, linear, true);
            } else if (image(off.tent).size != chain.levels[0]) {
                ImageRec& rec = image(off.tent);
                destroy_vk_image_later(rec);
                rec.size = chain.levels[0];
                create_vk_image(rec);
                ++rec.version;
                mark_dirty(off.tent.value - 1);
            }
        }
    }
    return off;
}

namespace {
void set_viewport(VkCommandBuffer cmd, int32_t x, int32_t y, uint32_t w, uint32_t h) {
    VkViewport vp{float(x), float(y), float(w), float(h), 0.0f, 1.0f};
    VkRect2D sc{{x, y}, {w, h}};
    vkCmdSetViewport(cmd, 0, 1, &vp);
    vkCmdSetScissor(cmd, 0, 1, &sc);
}

void begin_rendering(VkCommandBuffer cmd, VkImageView view, Extent size, std::optional<Color> clear) {
    VkRenderingAttachmentInfo color{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    color.imageView = view;
    color.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    color.loadOp = clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
    color.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    if (clear) color.clearValue.color = {{clear->r, clear->g, clear->b, clear->a}};
    VkRenderingInfo ri{VK_STRUCTURE_TYPE_RENDERING_INFO};
    ri.renderArea = {{0, 0}, {size.width, size.height}};
    ri.layerCount = 1;
    ri.colorAttachmentCount = 1;
    ri.pColorAttachments = &color;
    vkCmdBeginRendering(cmd, &ri);
}

void clear_rect(VkCommandBuffer cmd, const Color& c, int32_t x, int32_t y, uint32_t w, uint32_t h) {
    VkClearAttachment att{};
    att.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    att.colorAttachment = 0;
    att.clearValue.color = {{c.r, c.g, c.b, c.a}};
    VkClearRect rect{{{x, y}, {w, h}}, 0, 1};
    vkCmdClearAttachments(cmd, 1, &att, 1, &rect);
}

// Opens rendering on a whole target; an image drawn for the first time starts
// transparent black. The pass's own clear is a clear of its viewport inside
// the rendering: the software driver fills the image on the recording thread
// then, which for a frame that only clears spares waking its rasteriser
// threads (ten times cheaper than a clear on load, measured).
void begin_target(VkCommandBuffer cmd, VkImageView view, Extent size, bool first_use) {
    begin_rendering(cmd, view, size, first_use ? std::optional<Color>(Color{0, 0, 0, 0}) : std::nullopt);
}

struct ViewRows {
    float row0[4];
    float row1[4];
};
ViewRows view_rows(const float area[4]) {
    const float l = area[0], b = area[1], r = area[2], t = area[3];
    const float w = (r - l) != 0.0f ? (r - l) : 1.0f;
    const float h = (t - b) != 0.0f ? (t - b) : 1.0f;
    return ViewRows{{2.0f / w, 0.0f, -(r + l) / w, 0.0f}, {0.0f, -2.0f / h, (t + b) / h, 0.0f}};
}
}  // namespace

void Renderer::State::record_bloom(VkCommandBuffer cmd, const BloomSettings& settings, Offscreen& off,
                                   int32_t order) {
    Pipelines& p = pipelines_for(VK_FORMAT_R16G16B16A16_SFLOAT);
    const uint32_t levels = uint32_t(off.bloom.size());
    // Every step of the chain is one full-screen triangle reading `src` into `dst`.
    const auto filter = [&](ImageRec& src, ImageRec& dst, VkPipeline pipeline, const float* push,
                            uint32_t push_size) {
        to_layout(cmd, src, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        to_layout(cmd, dst, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        begin_rendering(cmd, dst.view, dst.size, std::nullopt);
        set_viewport(cmd, 0, 0, dst.size.width, dst.size.height);
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        VkDescriptorSet set = texture_set(src);
        vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, texture_pipeline_layout, 0, 1, &set, 0, nullptr);
        vkCmdPushConstants(cmd, texture_pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                           push_size, push);
        vkCmdDraw(cmd, 3, 1, 0, 0);
        vkCmdEndRendering(cmd);
    };
    // Down the chain.
    for (uint32_t i = 0; i < levels; ++i) {
        ImageRec& src = image(i == 0 ? off.picture : off.bloom[i - 1]);
        const float threshold = std::max(0.0f, settings.threshold);
        // The coarsest level is only ever read with its weight, so it is
        // written weighted: one small pass fewer.
        const float push[6] = {1.0f / float(src.size.width), 1.0f / float(src.size.height), threshold,
                               threshold * std::clamp(settings.threshold_softness, 0.0f, 1.0f),
                               (i == 0 && threshold > 0.0f) ? 1.0f : 0.0f,
                               i + 1 == levels ? bloom_weight(settings, i, levels) : 1.0f};
        filter(src, image(off.bloom[i]), p.bloom_down, push, sizeof push);
        mark(order, GpuStep::BloomDown, i);
    }
    // Back up: every level but the coarsest adds the tent-filtered level below it.
    for (int32_t i = int32_t(levels) - 2; i >= 0; --i) {
        ImageRec& src = image(off.bloom[size_t(i) + 1]);
        const float w = bloom_weight(settings, uint32_t(i), levels);
        const float constants[4] = {w, w, w, w};
        // Dynamic in the up pipeline, so it holds across the bind below.
        vkCmdSetBlendConstants(cmd, constants);
        const float push[2] = {settings.scale[0] / float(src.size.width), settings.scale[1] / float(src.size.height)};
        filter(src, image(off.bloom[size_t(i)]), p.bloom_up, push, sizeof push);
        mark(order, GpuStep::BloomUp, uint32_t(i));
    }
    to_layout(cmd, image(off.bloom[0]), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    if (!off.tent || !one_tap_bloom(settings)) return;
    // The compose's 3x3 tent, once a texel of the finest level instead of
    // nine filtered taps for every pixel of the picture.
    ImageRec& src = image(off.bloom[0]);
    ImageRec& dst = image(off.tent);
    const float push[2] = {1.0f / float(src.size.width), 1.0f / float(src.size.height)};
    filter(src, dst, p.bloom_tent, push, sizeof push);
    mark(order, GpuStep::BloomTent);
    to_layout(cmd, dst, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}

void Renderer::State::record_pass(VkCommandBuffer cmd, const CameraPass& pass, const std::vector<uint32_t>& order,
                                  uint32_t base, Offscreen* off, uint32_t swap_index) {
    // The pass's final target.
    VkImage target_image;
    VkImageView target_view;
    VkImageLayout* target_layout;
    Extent target_size;
    VkFormat target_format;
    if (pass.target.image) {
        ImageRec& rec = image(pass.target.image);
        target_image = rec.image;
        target_view = rec.view;
        target_layout = &rec.layout;
        target_size = rec.size;
        target_format = vk_format(rec.format);
        rec.needs_init = false;
    } else {
        target_image = swap_images[swap_index];
        target_view = swap_views[swap_index];
        target_layout = &swap_layouts[swap_index];
        target_size = swap_extent;
        target_format = swap_format;
    }
    int32_t vx = 0, vy = 0;
    uint32_t vw = target_size.width, vh = target_size.height;
    if (pass.viewport) {
        vx = int32_t(std::min((*pass.viewport)[0], target_size.width));
        vy = int32_t(std::min((*pass.viewport)[1], target_size.height));
        vw = std::min((*pass.viewport)[2], target_size.width - uint32_t(vx));
        vh = std::min((*pass.viewport)[3], target_size.height - uint32_t(vy));
    }
    if (vw == 0 || vh == 0) return;

    const ViewRows view = view_rows(pass.area);
    // Draws order[i, n) from sprite instance `instance` on; returns the
    // instance after the last sprite drawn.
    auto draw_items = [&](VkFormat format, uint32_t i, uint32_t n, uint32_t instance) {
        Pipelines& p = pipelines_for(format);
        // What a run of sprites needs bound is bound again only after a mesh
        // changed it: recording a command costs the software driver an
        // allocation and its replay a state check, and a menu frame has a
        // hundred runs on one pipeline, one view and one instance stream.
        bool sprite_state = false;
        VkDescriptorSet sprite_set = VK_NULL_HANDLE;
        while (i < n) {
            const DrawItem& item = pass.items[order[i]];
            if (item.kind == DrawKind::Sprite) {
                // A run of sprites with one texture is one instanced draw.
                const ImageId tex = image_alive(item.image) ? item.image : white;
                uint32_t j = i + 1;
                while (j < n) {
                    const DrawItem& next = pass.items[order[j]];
                    if (next.kind != DrawKind::Sprite) break;
                    const ImageId nt = image_alive(next.image) ? next.image : white;
                    if (nt != tex) break;
                    ++j;
                }
                if (!sprite_state) {
                    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, p.sprite);
                    vkCmdPushConstants(cmd, texture_pipeline_layout,
                                       VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof view, &view);
                    VkDeviceSize zero = 0;
                    vkCmdBindVertexBuffers(cmd, 0, 1, &slots[frame_number % kFramesInFlight].instances.buffer, &zero);
                    sprite_state = true;
                    sprite_set = VK_NULL_HANDLE;
                }
                VkDescriptorSet set = texture_set(image(tex));
                if (set != sprite_set) {
                    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, texture_pipeline_layout, 0, 1, &set, 0,
                                            nullptr);
                    sprite_set = set;
                }
                vkCmdDraw(cmd, 4, j - i, 0, instance);
                ++stats.draw_calls;
                instance += j - i;
                i = j;
                continue;
            }
            ++i;
            if (!item.mesh || item.mesh.value > meshes.size() || !item.material ||
                item.material.value > materials.size())
                continue;
            MaterialRec& m = materials[item.material.value - 1];
            MaterialTypeRec& type = material_types[m.type.value - 1];
            const MeshRec& mesh = meshes[item.mesh.value - 1];
            // A mesh binds a pipeline, a layout, push constants and a vertex
            // buffer of its own; the next sprite run binds its state again.
            sprite_state = false;
            vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, material_pipeline(type, format));
            VkDescriptorSet set = material_set(m);
            const uint32_t dynamic_offset = m.uniform_offset;
            const bool has_uniform = std::any_of(type.desc.bindings.begin(), type.desc.bindings.end(),
                                                 [](const MaterialBinding& b) { return b.kind == BindingKind::Uniform; });
            vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, type.layout, type.desc.group, 1, &set,
                                    has_uniform ? 1 : 0, &dynamic_offset);
            struct {
                ViewRows view;
                float axes[4];
                float origin[4];
            } push{view,
                   {item.sprite.axes[0], item.sprite.axes[1], item.sprite.axes[2], item.sprite.axes[3]},
                   {item.sprite.origin[0], item.sprite.origin[1], item.sprite.origin[2], 0.0f}};
            vkCmdPushConstants(cmd, type.layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof push, &push);
            VkDeviceSize zero = 0;
            vkCmdBindVertexBuffers(cmd, 0, 1, &mesh.vertices.buffer, &zero);
            vkCmdBindIndexBuffer(cmd, mesh.indices.buffer, 0, VK_INDEX_TYPE_UINT32);
            vkCmdDrawIndexed(cmd, mesh.index_count, 1, 0, 0, 0);
            ++stats.draw_calls;
        }
        return instance;
    };
    const uint32_t all = uint32_t(order.size());
    const uint32_t scene = uint32_t(std::min(pass.overlay_first, order.size()));

    const bool first_use = *target_layout == VK_IMAGE_LAYOUT_UNDEFINED;
    if (!off) {
        barrier(cmd, target_image, *target_layout, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        *target_layout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        begin_target(cmd, target_view, target_size, first_use);
        set_viewport(cmd, vx, vy, vw, vh);
        if (pass.clear) clear_rect(cmd, *pass.clear, vx, vy, vw, vh);
        draw_items(target_format, 0, all, base);
        vkCmdEndRendering(cmd);
        mark(pass.order, GpuStep::Draw);
    } else {
        ImageRec& pic = image(off->picture);
        pic.needs_init = false;
        to_layout(cmd, pic, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        begin_rendering(cmd, pic.view, pic.size, std::nullopt);
        set_viewport(cmd, 0, 0, pic.size.width, pic.size.height);
        clear_rect(cmd, pass.clear.value_or(Color{0, 0, 0, 0}), 0, 0, pic.size.width, pic.size.height);
        const uint32_t overlay_instance = draw_items(VK_FORMAT_R16G16B16A16_SFLOAT, 0, scene, base);
        vkCmdEndRendering(cmd);
        mark(pass.order, GpuStep::Draw);
        const bool bloom_on = pass.bloom && pass.bloom->intensity > 0.0f && !off->bloom.empty();
        if (bloom_on) record_bloom(cmd, *pass.bloom, *off, pass.order);
        to_layout(cmd, pic, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

        // Compose onto the target.
        const bool one_tap = bloom_on && off->tent && one_tap_bloom(*pass.bloom);
        const ImageId bloom_image = !bloom_on ? black : one_tap ? off->tent : off->bloom[0];
        const std::array<ImageId, 2> ids{off->picture, bloom_image};
        const std::array<uint32_t, 2> versions{image(ids[0]).version, image(ids[1]).version};
        if (!off->compose_set || off->compose_images != ids || off->compose_versions != versions) {
            if (off->compose_set) release_set(off->compose_set);
            off->compose_set = allocate_set(compose_layout);
            off->compose_images = ids;
            off->compose_versions = versions;
            VkDescriptorImageInfo infos[2];
            VkWriteDescriptorSet writes[2];
            for (uint32_t k = 0; k < 2; ++k) {
                const ImageRec& r = image(ids[k]);
                infos[k] = {r.sampler, r.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
                writes[k] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
                writes[k].dstSet = off->compose_set;
                writes[k].dstBinding = k;
                writes[k].descriptorCount = 1;
                writes[k].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
                writes[k].pImageInfo = &infos[k];
            }
            vkUpdateDescriptorSets(device, 2, writes, 0, nullptr);
        }
        barrier(cmd, target_image, *target_layout, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        *target_layout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        begin_target(cmd, target_view, target_size, first_use);
        set_viewport(cmd, vx, vy, vw, vh);
        Pipelines& p = pipelines_for(target_format);
        const bool nine = bloom_on && !one_tap;
        vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS,
                          nine ? (pass.clear ? p.compose_opaque_nine : p.compose_over_nine)
                               : (pass.clear ? p.compose_opaque : p.compose_over));
        vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, compose_pipeline_layout, 0, 1, &off->compose_set, 0,
                                nullptr);
        const Extent bsize = image(bloom_image).size;
        const float scale_x = pass.bloom ? pass.bloom->scale[0] : 1.0f;
        const float scale_y = pass.bloom ? pass.bloom->scale[1] : 1.0f;
        const float push[2] = {scale_x / float(bsize.width), scale_y / float(bsize.height)};
        vkCmdPushConstants(cmd, compose_pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                           sizeof push, push);
        vkCmdDraw(cmd, 3, 1, 0, 0);
        // The overlay lies over the composed picture, bloom and all, blended
        // on the target itself (in linear light: the targets are sRGB).
        draw_items(target_format, scene, all, overlay_instance);
        vkCmdEndRendering(cmd);
        mark(pass.order, GpuStep::Compose);
    }
    if (pass.target.image) {
        barrier(cmd, target_image, *target_layout, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        *target_layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    }
}

bool Renderer::State::render(const FrameDesc& frame) {
    Slot& slot = slots[frame_number % kFramesInFlight];
    KESTROVA_VK(vkWaitForFences(device, 1, &slot.fence, VK_TRUE, UINT64_MAX));
    // The last frame's present is made (and this slot's buffer given back)
    // before the swapchain or this slot's pool is touched.
    wait_present();
    collect_capture(slot);
    collect_timing(slot);
    completed_frame = std::max(completed_frame, slot.frame);
    run_releases();

    bool wants_window = false;
    for (size_t i = 0; i < frame.count; ++i)
        if (!frame.passes[i].target.image) wants_window = true;
    uint32_t swap_index = 0;
    if (wants_window) {
        if (!surface) wants_window = false;
        if (wants_window && swapchain_stale && swapchain && !create_swapchain()) return false;
        if (wants_window && !swapchain && !create_swapchain()) return false;
        if (wants_window) {
            const Extent want = options.surface->drawable_size ? options.surface->drawable_size() : swap_extent;
            if (want != swap_extent && want.width && want.height && !create_swapchain()) return false;
            if (!ahead.held) {
                // The first frame, or the first after the swapchain was made
                // again: the present thread acquires every other image.
                const uint32_t k = next_acquire_semaphore;
                if (const VkFence guard = acquire_guard(k))
                    KESTROVA_VK(vkWaitForFences(device, 1, &guard, VK_TRUE, UINT64_MAX));
                VkResult r = vkAcquireNextImageKHR(device, swapchain, UINT64_MAX, acquire_semaphores[k].semaphore,
                                                   VK_NULL_HANDLE, &swap_index);
                if (r == VK_ERROR_OUT_OF_DATE_KHR) {
                    create_swapchain();
                    return false;
                }
                if (r != VK_SUBOPTIMAL_KHR) KESTROVA_VK(r);
                ahead = {true, swap_index, k};
            }
            swap_index = ahead.image;
            swap_layouts[swap_index] = VK_IMAGE_LAYOUT_UNDEFINED;
        }
    }

    const uint64_t started = thread_cpu_ns();
    stats = FrameStats{};
    stats.gpu = gpu_spans;
    // Order the passes and their items; fill the instance stream and the
    // material blocks before recording.
    pass_order.resize(frame.count);
    std::iota(pass_order.begin(), pass_order.end(), 0u);
    std::stable_sort(pass_order.begin(), pass_order.end(),
                     [&](uint32_t a, uint32_t b) { return frame.passes[a].order < frame.passes[b].order; });
    if (sorted_per_pass.size() < frame.count) sorted_per_pass.resize(frame.count);
    instance_base.resize(frame.count);
    size_t sprite_total = 0;
    VkDeviceSize uniform_need = 0;
    const uint64_t this_frame = frame_number + 1;
    const VkDeviceSize align = std::max<VkDeviceSize>(props.limits.minUniformBufferOffsetAlignment, 16);
    for (size_t k = 0; k < frame.count; ++k) {
        const CameraPass& pass = frame.passes[k];
        const size_t scene = std::min(pass.overlay_first, pass.items.size());
        depths.resize(scene);
        for (size_t i = 0; i < pass.items.size(); ++i) {
            if (i < scene) depths[i] = pass.items[i].sprite.origin[2];
            const DrawItem& it = pass.items[i];
            if (it.kind == DrawKind::Sprite) {
                ++sprite_total;
            } else if (it.material && it.material.value <= materials.size()) {
                MaterialRec& m = materials[it.material.value - 1];
                if (m.uniform_frame != this_frame) {
                    m.uniform_frame = this_frame;
                    uniform_need += (m.uniform.size() + align - 1) / align * align;
                }
            }
        }
        // The scene by depth; the overlay after it in its own order.
        sorter.sort(depths, sorted_per_pass[k]);
        for (size_t i = scene; i < pass.items.size(); ++i) sorted_per_pass[k].push_back(uint32_t(i));
    }
    if (uniform_need > uniform_slot_size) {
        // Rare: the material blocks outgrew their ring. Every set that points
        // at the old buffer is rebuilt.
        device_wait_idle();
        VkDeviceSize n = std::max<VkDeviceSize>(uniform_slot_size, 64 * 1024);
        while (n < uniform_need) n *= 2;
        destroy_buffer(uniforms);
        uniforms = make_buffer(n * kFramesInFlight, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, true);
        uniform_slot_size = n;
        for (auto& m : materials) {
            if (m.set) free_set(m.set);
            m.set = VK_NULL_HANDLE;
        }
    }
    ensure_buffer(slot.instances, std::max<size_t>(sprite_total, 1) * sizeof(SpriteInstance),
                  VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    auto* inst = static_cast<SpriteInstance*>(slot.instances.mapped);
    auto* ubytes = static_cast<uint8_t*>(uniforms.mapped) + (frame_number % kFramesInFlight) * uniform_slot_size;
    VkDeviceSize uat = 0;
    uint32_t written = 0;
    for (size_t k = 0; k < frame.count; ++k) {
        const CameraPass& pass = frame.passes[k];
        instance_base[k] = written;
        for (uint32_t idx : sorted_per_pass[k]) {
            const DrawItem& it = pass.items[idx];
            if (it.kind == DrawKind::Sprite) {
                inst[written++] = it.sprite;
            } else if (it.material && it.material.value <= materials.size()) {
                MaterialRec& m = materials[it.material.value - 1];
                if (m.uniform_frame == this_frame) {
                    std::memcpy(ubytes + uat, m.uniform.data(), m.uniform.size());
                    m.uniform_offset = uint32_t((frame_number % kFramesInFlight) * uniform_slot_size + uat);
                    uat += (m.uniform.size() + align - 1) / align * align;
                    m.uniform_frame = this_frame + 0x8000000000000000ull;  // written this frame
                }
            }
        }
    }
    for (auto& m : materials)
        if (m.uniform_frame == this_frame + 0x8000000000000000ull) m.uniform_frame = this_frame;

    KESTROVA_VK(vkResetFences(device, 1, &slot.fence));
    if (!slot.cmd_reset) KESTROVA_VK(vkResetCommandBuffer(slot.cmd, 0));
    slot.cmd_reset = false;
    VkCommandBufferBeginInfo bi{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    KESTROVA_VK(vkBeginCommandBuffer(slot.cmd, &bi));
    // A large upload (the start-up's pages, a page loaded in a match)
    // leaves a large staging buffer behind. This slot's earlier frame has
    // finished with it, so it goes back once this frame's uploads need less
    // than half of it: a program that writes a small picture every frame
    // must not keep that buffer for good. A few MiB stay, so small uploads
    // do not make and free a buffer each frame.
    if (slot.staging.size > (VkDeviceSize(4) << 20) && pending_upload_bytes() * 2 <= slot.staging.size) {
        free_off_frame([device = device, staging = slot.staging] {
            vkDestroyBuffer(device, staging.buffer, nullptr);
            vkFreeMemory(device, staging.memory, nullptr);
#ifdef __GLIBC__
            // The start-up's texels went through the heap in large pieces
            // (decoded pages, their copies, this buffer); the allocator keeps
            // what they leave between live blocks unless asked to hand it back.
            malloc_trim(0);
#endif
        });
        slot.staging = Buffer{};
        // The slot's next upload takes the spare, already faulted in.
        if (surface && !spare_staging.buffer) make_spare_staging(kSpareStaging);
    }
    timing_slot = slot.timing ? &slot : nullptr;
    timing_cmd = slot.cmd;
    slot.timed.clear();
    if (timing_slot) {
        vkCmdResetQueryPool(slot.cmd, slot.timing, 0, kTimestamps);
        vkCmdWriteTimestamp(slot.cmd, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, slot.timing, 0);
    }
    record_uploads(slot.cmd, slot.staging);
    mark(0, GpuStep::Uploads);

    size_t hdr_ordinal = 0;
    for (uint32_t k : pass_order) {
        const CameraPass& pass = frame.passes[k];
        if (!pass.target.image && !wants_window) continue;
        if (pass.target.image && !image_alive(pass.target.image)) continue;
        if (pass.target.image && !image(pass.target.image).target) continue;
        Offscreen* off = nullptr;
        if (pass.hdr && !draws_direct(pass)) {
            Extent tsize = pass.target.image ? image(pass.target.image).size : swap_extent;
            Extent vsize = tsize;
            if (pass.viewport) {
                vsize = {std::min((*pass.viewport)[2], tsize.width), std::min((*pass.viewport)[3], tsize.height)};
            }
            if (vsize.width == 0 || vsize.height == 0) continue;
            off = &offscreen_for(hdr_ordinal++, vsize, pass.bloom);
            record_uploads(slot.cmd, slot.staging);  // a new picture or chain level starts cleared
        }
        record_pass(slot.cmd, pass, sorted_per_pass[k], instance_base[k], off, swap_index);
    }

    if (wants_window) {
        VkImageLayout& layout = swap_layouts[swap_index];
        if (layout == VK_IMAGE_LAYOUT_UNDEFINED) {
            // No camera drew into the window: present black, not garbage.
            barrier(slot.cmd, swap_images[swap_index], layout, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
            VkClearColorValue black_{};
            VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
            vkCmdClearColorImage(slot.cmd, swap_images[swap_index], VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &black_, 1, &range);
            layout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        }
        if (capture_window && swap_transfer_src) {
            capture_window = false;
            barrier(slot.cmd, swap_images[swap_index], layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
            layout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
            ensure_buffer(slot.capture, VkDeviceSize(swap_extent.width) * swap_extent.height * 4,
                          VK_BUFFER_USAGE_TRANSFER_DST_BIT);
            VkBufferImageCopy copy{};
            copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
            copy.imageExtent = {swap_extent.width, swap_extent.height, 1};
            vkCmdCopyImageToBuffer(slot.cmd, swap_images[swap_index], VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                   slot.capture.buffer, 1, &copy);
            slot.capture_pending = true;
            slot.capture_size = swap_extent;
        }
        barrier(slot.cmd, swap_images[swap_index], layout, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
        layout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    }
    timing_slot = nullptr;
    KESTROVA_VK(vkEndCommandBuffer(slot.cmd));

    stats.sprites = uint32_t(sprite_total);
    stats.staging_bytes = slot.staging.size;
    stats.record_ns = thread_cpu_ns() - started;
    ++frame_number;
    slot.frame = frame_number;

    if (!wants_window) {
        // The software driver draws inside the submission, on its queue's
        // thread; that is the GPU's time, not ours.
        VkSubmitInfo si{VK_STRUCTURE_TYPE_SUBMIT_INFO};
        si.commandBufferCount = 1;
        si.pCommandBuffers = &slot.cmd;
        std::lock_guard lock(queue_mutex);
        KESTROVA_VK(vkQueueSubmit(queue, 1, &si, slot.fence));
        return true;
    }
    if (!presenter) presenter = std::make_unique<PresentThread>(device, queue, queue_mutex);
    PresentThread::Frame handed;
    handed.cmd = slot.cmd;
    handed.fence = slot.fence;
    handed.acquired = acquire_semaphores[ahead.semaphore].semaphore;
    handed.rendered = swap_rendered[swap_index];
    handed.swapchain = swapchain;
    handed.image = swap_index;
    acquire_semaphores[ahead.semaphore].waited_by = frame_number;
    ahead.held = false;
    // The other slot's frame was submitted before this one; by the time
    // this frame is presented it has usually finished.
    Slot& other = slots[frame_number % kFramesInFlight];
    if (other.frame != 0 && !other.cmd_reset) {
        handed.recycle = {other.cmd, other.fence};
        recycling = &other;
    }
    next_acquire_semaphore = 1 - ahead.semaphore;
    handed.next_acquired = acquire_semaphores[next_acquire_semaphore].semaphore;
    handed.next_guard = acquire_guard(next_acquire_semaphore);
    presenter->hand_over(handed);
    return true;
}

// --- the public face ---

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
Renderer::~Renderer() = default;

Result<std::unique_ptr<Renderer>, std::string> Renderer::create(RendererOptions options) {
    auto s = std::make_unique<State>();
    s->options = std::move(options);

    std::vector<const char*> layers;
    std::vector<const char*> extensions;
    if (s->options.surface)
        for (const auto& e : s->options.surface->instance_extensions) extensions.push_back(e.c_str());
    if (s->options.validation) {
        uint32_t n = 0;
        vkEnumerateInstanceLayerProperties(&n, nullptr);
        std::vector<VkLayerProperties> available(n);
        vkEnumerateInstanceLayerProperties(&n, available.data());
        const bool found = std::any_of(available.begin(), available.end(), [](const VkLayerProperties& l) {
            return std::strcmp(l.layerName, "VK_LAYER_KHRONOS_validation") == 0;
        });
        if (!found) return Err{std::string("the Vulkan validation layer is not installed")};
        layers.push_back("VK_LAYER_KHRONOS_validation");
        extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    }
    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "kestrova";
    app.pEngineName = "kestrova";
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
    dci.pUserData = &s->validation;
    if (s->options.validation) {
        features.pNext = &dci;
        ici.pNext = &features;
    }
    VkResult r = vkCreateInstance(&ici, nullptr, &s->instance);
    if (r != VK_SUCCESS) return Err{fmt::format("cannot create a Vulkan 1.3 instance: {}", vk_result_name(r))};
    if (s->options.validation) {
        auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(s->instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create) create(s->instance, &dci, nullptr, &s->messenger);
    }
    if (s->options.surface && s->options.surface->create_surface) {
        s->surface = VkSurfaceKHR(s->options.surface->create_surface(uint64_t(s->instance)));
        if (!s->surface) return Err{std::string("cannot create the window's Vulkan surface")};
    }

    // A device with Vulkan 1.3, dynamic rendering and one queue that draws
    // (and presents, with a window). Discrete GPUs first, the software driver last.
    uint32_t n = 0;
    vkEnumeratePhysicalDevices(s->instance, &n, nullptr);
    std::vector<VkPhysicalDevice> devices(n);
    vkEnumeratePhysicalDevices(s->instance, &n, devices.data());
    int best_score = -1;
    for (VkPhysicalDevice pd : devices) {
        VkPhysicalDeviceProperties props;
        vkGetPhysicalDeviceProperties(pd, &props);
        if (props.apiVersion < VK_API_VERSION_1_3) continue;
        VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
        VkPhysicalDeviceFeatures2 f2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2, &f13};
        vkGetPhysicalDeviceFeatures2(pd, &f2);
        if (!f13.dynamicRendering || !f13.synchronization2) continue;
        uint32_t qn = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(pd, &qn, nullptr);
        std::vector<VkQueueFamilyProperties> qs(qn);
        vkGetPhysicalDeviceQueueFamilyProperties(pd, &qn, qs.data());
        for (uint32_t q = 0; q < qn; ++q) {
            if (!(qs[q].queueFlags & VK_QUEUE_GRAPHICS_BIT)) continue;
            if (s->surface) {
                VkBool32 present = VK_FALSE;
                vkGetPhysicalDeviceSurfaceSupportKHR(pd, q, s->surface, &present);
                if (!present) continue;
            }
            int score = props.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU     ? 3
                        : props.deviceType == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU ? 2
                        : props.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU            ? 0
                                                                                     : 1;
            if (score > best_score) {
                best_score = score;
                s->physical = pd;
                s->queue_family = q;
            }
            break;
        }
    }
    if (!s->physical) return Err{std::string("no Vulkan 1.3 device with dynamic rendering was found")};
    vkGetPhysicalDeviceProperties(s->physical, &s->props);
    vkGetPhysicalDeviceMemoryProperties(s->physical, &s->memory_props);

    const float priority = 1.0f;
    VkDeviceQueueCreateInfo qci{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    qci.queueFamilyIndex = s->queue_family;
    qci.queueCount = 1;
    qci.pQueuePriorities = &priority;
    VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    f13.dynamicRendering = VK_TRUE;
    f13.synchronization2 = VK_TRUE;
    std::vector<const char*> dev_ext;
    if (s->surface) dev_ext.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    VkDeviceCreateInfo dci2{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    dci2.pNext = &f13;
    dci2.queueCreateInfoCount = 1;
    dci2.pQueueCreateInfos = &qci;
    dci2.enabledExtensionCount = uint32_t(dev_ext.size());
    dci2.ppEnabledExtensionNames = dev_ext.data();
    r = vkCreateDevice(s->physical, &dci2, nullptr, &s->device);
    if (r != VK_SUCCESS) return Err{fmt::format("cannot create the Vulkan device: {}", vk_result_name(r))};
    vkGetDeviceQueue(s->device, s->queue_family, 0, &s->queue);

    VkCommandPoolCreateInfo pci{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pci.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pci.queueFamilyIndex = s->queue_family;
    KESTROVA_VK(vkCreateCommandPool(s->device, &pci, nullptr, &s->pool));
    for (Slot& slot : s->slots) {
        KESTROVA_VK(vkCreateCommandPool(s->device, &pci, nullptr, &slot.pool));
        VkCommandBufferAllocateInfo ai{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        ai.commandPool = slot.pool;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        KESTROVA_VK(vkAllocateCommandBuffers(s->device, &ai, &slot.cmd));
        VkFenceCreateInfo fi{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
        fi.flags = VK_FENCE_CREATE_SIGNALED_BIT;
        KESTROVA_VK(vkCreateFence(s->device, &fi, nullptr, &slot.fence));
    }
    for (auto& a : s->acquire_semaphores) {
        VkSemaphoreCreateInfo si{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        KESTROVA_VK(vkCreateSemaphore(s->device, &si, nullptr, &a.semaphore));
    }
    if (s->options.pass_timing) {
        uint32_t qn = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(s->physical, &qn, nullptr);
        std::vector<VkQueueFamilyProperties> qs(qn);
        vkGetPhysicalDeviceQueueFamilyProperties(s->physical, &qn, qs.data());
        if (qs[s->queue_family].timestampValidBits > 0) {
            s->timestamp_ns = double(s->props.limits.timestampPeriod);
            for (Slot& slot : s->slots) {
                VkQueryPoolCreateInfo qi{VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO};
                qi.queryType = VK_QUERY_TYPE_TIMESTAMP;
                qi.queryCount = kTimestamps;
                KESTROVA_VK(vkCreateQueryPool(s->device, &qi, nullptr, &slot.timing));
            }
        }
    }

    // Layouts: one texture (sprites, bloom), two textures (composition), and
    // the empty groups in front of a material's group.
    auto set_layout = [&](uint32_t count) {
        std::vector<VkDescriptorSetLayoutBinding> b(count);
        for (uint32_t i = 0; i < count; ++i)
            b[i] = {i, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
        VkDescriptorSetLayoutCreateInfo ci{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
        ci.bindingCount = count;
        ci.pBindings = b.data();
        VkDescriptorSetLayout l = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreateDescriptorSetLayout(s->device, &ci, nullptr, &l));
        return l;
    };
    s->texture_layout = set_layout(1);
    s->compose_layout = set_layout(2);
    s->empty_layout = set_layout(0);
    auto pipeline_layout = [&](VkDescriptorSetLayout l) {
        VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, 32};
        VkPipelineLayoutCreateInfo ci{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
        ci.setLayoutCount = 1;
        ci.pSetLayouts = &l;
        ci.pushConstantRangeCount = 1;
        ci.pPushConstantRanges = &range;
        VkPipelineLayout pl = VK_NULL_HANDLE;
        KESTROVA_VK(vkCreatePipelineLayout(s->device, &ci, nullptr, &pl));
        return pl;
    };
    s->texture_pipeline_layout = pipeline_layout(s->texture_layout);
    s->compose_pipeline_layout = pipeline_layout(s->compose_layout);
    s->sprite_vert = s->make_module(embedded::sprite_vert());
    s->sprite_frag = s->make_module(embedded::sprite_frag());
    s->mesh_vert = s->make_module(embedded::mesh_vert());
    s->fullscreen_vert = s->make_module(embedded::fullscreen_vert());
    s->bloom_down_frag = s->make_module(embedded::bloom_down_frag());
    s->bloom_up_frag = s->make_module(embedded::bloom_up_frag());
    s->compose_frag = s->make_module(embedded::compose_frag());

    s->uniform_slot_size = 64 * 1024;
    s->uniforms = s->make_buffer(s->uniform_slot_size * kFramesInFlight, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, true);

    const uint8_t white_px[4] = {255, 255, 255, 255};
    const uint8_t black_px[4] = {0, 0, 0, 0};
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(s)));
    renderer->state_->white = renderer->create_image_from_pixels({1, 1}, Format::Rgba8Unorm, SamplerDesc{}, white_px);
    renderer->state_->black = renderer->create_image_from_pixels({1, 1}, Format::Rgba8Unorm, SamplerDesc{}, black_px);
    // With a window, its size is known before the first frame is extracted.
    if (renderer->state_->surface) renderer->state_->create_swapchain();
    return renderer;
}

std::string Renderer::device_name() const { return state_->props.deviceName; }
uint32_t Renderer::validation_errors() const { return state_->validation.errors; }
const std::vector<std::string>& Renderer::validation_messages() const { return state_->validation.messages; }

ImageId Renderer::create_image(Extent size, Format format, SamplerDesc sampler, bool render_target) {
    return state_->add_image(size, format, sampler, render_target);
}

ImageId Renderer::create_image_from_pixels(Extent size, Format format, SamplerDesc sampler,
                                          std::span<const uint8_t> pixels) {
    ImageId id = state_->add_image(size, format, sampler, false);
    write_image(id, pixels);
    return id;
}

Result<ImageId, std::string> Renderer::create_image_png(std::span<const uint8_t> encoded, SamplerDesc sampler,
                                                        bool srgb) {
    auto decoded = decode_png(encoded);
    if (!decoded) return Err{decoded.error()};
    if (decoded->width > state_->props.limits.maxImageDimension2D ||
        decoded->height > state_->props.limits.maxImageDimension2D)
        return Err{fmt::format("image of {} x {} pixels is larger than the GPU allows", decoded->width, decoded->height)};
    return create_image_from_pixels({decoded->width, decoded->height}, srgb ? Format::Rgba8Srgb : Format::Rgba8Unorm, sampler,
                        decoded->rgba);
}

ImageId Renderer::create_image_from_pixels(Extent size, Format format, SamplerDesc sampler,
                                          std::vector<uint8_t>&& pixels) {
    ImageId id = state_->add_image(size, format, sampler, false);
    ImageRec& rec = state_->image(id);
    const size_t need = size_t(rec.size.width) * rec.size.height * bytes_per_pixel(rec.format);
    KESTROVA_CHECK(pixels.size() == need, "pixel data does not match the image's size and format");
    rec.pending = std::move(pixels);
    rec.pending_regions.assign(1, PendingRegion{0, {0, 0, rec.size.width, rec.size.height}});
    rec.upload_pending = true;
    state_->mark_dirty(id.value - 1);
    return id;
}

void Renderer::write_image(ImageId id, std::span<const uint8_t> pixels) {
    write_image(id, std::vector<uint8_t>(pixels.begin(), pixels.end()));
}

void Renderer::write_image(ImageId id, std::vector<uint8_t>&& pixels) {
    ImageRec& rec = state_->image(id);
    const size_t need = size_t(rec.size.width) * rec.size.height * bytes_per_pixel(rec.format);
    KESTROVA_CHECK(pixels.size() == need, "pixel data does not match the image's size and format");
    rec.pending = std::move(pixels);
    rec.pending_regions.assign(1, PendingRegion{0, {0, 0, rec.size.width, rec.size.height}});
    rec.upload_pending = true;
    state_->mark_dirty(id.value - 1);
}

void Renderer::write_image_rows(ImageId id, uint32_t first_row, uint32_t row_count,
                                std::span<const uint8_t> pixels) {
    write_image_rect(id, {0, first_row, state_->image(id).size.width, row_count}, pixels);
}

namespace {

bool overlaps(const ImageRect& a, const ImageRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const ImageRect& outer, const ImageRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

ImageRect united(const ImageRect& a, const ImageRect& b) {
    const uint32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// Copies `rect` of the whole picture `pixels` to `out`, row after row.
void copy_rect(uint8_t* out, const uint8_t* pixels, size_t row_bytes, size_t texel, const ImageRect& rect) {
    const size_t width_bytes = size_t(rect.width) * texel;
    const uint8_t* from = pixels + size_t(rect.y) * row_bytes + size_t(rect.x) * texel;
    if (width_bytes == row_bytes) {
        std::memcpy(out, from, width_bytes * rect.height);
        return;
    }
    for (uint32_t row = 0; row < rect.height; ++row) std::memcpy(out + row * width_bytes, from + row * row_bytes, width_bytes);
}

size_t rect_bytes(const ImageRect& rect, size_t texel) {
    return (size_t(rect.width) * rect.height * texel + 15) & ~size_t(15);
}

}  // namespace

void Renderer::write_image_rect(ImageId id, ImageRect rect, std::span<const uint8_t> pixels) {
    ImageRec& rec = state_->image(id);
    const size_t texel = bytes_per_pixel(rec.format);
    const size_t row_bytes = size_t(rec.size.width) * texel;
    KESTROVA_CHECK(pixels.size() == row_bytes * rec.size.height, "pixel data does not match the image's size and format");
    KESTROVA_CHECK(rect.x <= rec.size.width && rect.width <= rec.size.width - rect.x && rect.y <= rec.size.height &&
                       rect.height <= rec.size.height - rect.y,
                   "rectangle outside the image");
    if (rect.width == 0 || rect.height == 0) return;
    // Texels never uploaded would stay undefined next to a partial upload.
    if (rec.needs_init) rect = {0, 0, rec.size.width, rec.size.height};
    if (!rec.upload_pending) {
        rec.pending.clear();
        rec.pending_regions.clear();
    }
    rec.upload_pending = true;
    state_->mark_dirty(id.value - 1);
    // Inside a region already waiting: its texels there are taken again.
    for (const PendingRegion& r : rec.pending_regions) {
        if (!contains(r.rect, rect)) continue;
        const size_t width_bytes = size_t(r.rect.width) * texel;
        const ImageRect at = rect;
        uint8_t* out = rec.pending.data() + r.offset + size_t(at.y - r.rect.y) * width_bytes +
                       size_t(at.x - r.rect.x) * texel;
        for (uint32_t row = 0; row < at.height; ++row)
            std::memcpy(out + row * width_bytes, pixels.data() + size_t(at.y + row) * row_bytes + size_t(at.x) * texel,
                        size_t(at.width) * texel);
        return;
    }
    // Regions it overlaps join it (one copy may not write a texel twice);
    // the joined region is taken again from the newer whole picture.
    bool joined = false;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rec.pending_regions.size(); ++i) {
            if (!overlaps(rec.pending_regions[i].rect, rect)) continue;
            rect = united(rec.pending_regions[i].rect, rect);
            rec.pending_regions.erase(rec.pending_regions.begin() + ptrdiff_t(i));
            joined = again = true;
            break;
        }
    }
    if (joined) {
        // The other regions' texels move up to close the gaps left.
        size_t end = 0;
        for (PendingRegion& r : rec.pending_regions) {
            const size_t bytes = std::min(rect_bytes(r.rect, texel), rec.pending.size() - r.offset);
            if (r.offset != end) std::memmove(rec.pending.data() + end, rec.pending.data() + r.offset, bytes);
            r.offset = end;
            end += bytes;
        }
        rec.pending.resize(end);
    }
    const size_t offset = rec.pending.size();
    rec.pending.resize(offset + rect_bytes(rect, texel));
    copy_rect(rec.pending.data() + offset, pixels.data(), row_bytes, texel, rect);
    rec.pending_regions.push_back({offset, rect});
    rec.written_in_rows = rec.pending.size() < row_bytes * rec.size.height;
}

void Renderer::resize_image(ImageId id, Extent size) {
    ImageRec& rec = state_->image(id);
    if (rec.size == size) return;
    state_->destroy_vk_image_later(rec);
    rec.size = size;
    rec.upload_pending = false;
    rec.pending.clear();
    state_->create_vk_image(rec);
    ++rec.version;
    state_->mark_dirty(id.value - 1);
}

void Renderer::set_sampler(ImageId id, SamplerDesc sampler) {
    ImageRec& rec = state_->image(id);
    if (rec.sampler_desc == sampler) return;
    rec.sampler_desc = sampler;
    rec.sampler = state_->sampler_for(sampler);
    ++rec.version;
}

void Renderer::remove_image(ImageId id) {
    if (!state_->image_alive(id)) return;
    ImageRec& rec = state_->image(id);
    state_->destroy_vk_image_later(rec);
    rec.alive = false;
    rec.pending = {};
}

Extent Renderer::image_size(ImageId id) const { return state_->image(id).size; }
Format Renderer::image_format(ImageId id) const { return state_->image(id).format; }

MeshId Renderer::create_mesh(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices) {
    MeshRec m;
    m.vertices = state_->make_buffer(std::max<size_t>(vertices.size_bytes(), 16), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, true);
    m.indices = state_->make_buffer(std::max<size_t>(indices.size_bytes(), 16), VK_BUFFER_USAGE_INDEX_BUFFER_BIT, true);
    if (!vertices.empty()) std::memcpy(m.vertices.mapped, vertices.data(), vertices.size_bytes());
    if (!indices.empty()) std::memcpy(m.indices.mapped, indices.data(), indices.size_bytes());
    for (uint32_t i : indices) KESTROVA_CHECK(i < vertices.size(), "mesh index out of range");
    m.index_count = uint32_t(indices.size());
    state_->meshes.push_back(m);
    return MeshId{uint32_t(state_->meshes.size())};
}

Result<MaterialTypeId, std::string> Renderer::register_material_type(const MaterialTypeDesc& desc) {
    if (desc.fragment_spirv.size() < 20 || desc.fragment_spirv.size() % 4 != 0)
        return Err{fmt::format("material {}: the fragment stage is not SPIR-V", desc.name)};
    if (desc.group > 3) return Err{fmt::format("material {}: bind group {} is out of range", desc.name, desc.group)};
    State& s = *state_;
    MaterialTypeRec t;
    t.desc = desc;
    t.spirv.assign(desc.fragment_spirv.begin(), desc.fragment_spirv.end());
    t.desc.fragment_spirv = t.spirv;
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (const MaterialBinding& b : desc.bindings) {
        if (b.slot > 1) return Err{fmt::format("material {}: texture slot {} is out of range", desc.name, b.slot)};
        VkDescriptorSetLayoutBinding lb{};
        lb.binding = b.binding;
        lb.descriptorCount = 1;
        lb.stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        switch (b.kind) {
            case BindingKind::Uniform: lb.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC; break;
            case BindingKind::Texture: lb.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE; break;
            case BindingKind::Sampler: lb.descriptorType = VK_DESCRIPTOR_TYPE_SAMPLER; break;
            case BindingKind::TextureSampler: lb.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER; break;
        }
        bindings.push_back(lb);
    }
    t.fragment = s.make_module(t.spirv);
    VkDescriptorSetLayoutCreateInfo ci{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    ci.bindingCount = uint32_t(bindings.size());
    ci.pBindings = bindings.data();
    KESTROVA_VK(vkCreateDescriptorSetLayout(s.device, &ci, nullptr, &t.set_layout));
    std::vector<VkDescriptorSetLayout> layouts(desc.group + 1, s.empty_layout);
    layouts[desc.group] = t.set_layout;
    VkPushConstantRange range{VK_SHADER_STAGE_VERTEX_BIT, 0, 64};
    VkPipelineLayoutCreateInfo pci{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    pci.setLayoutCount = uint32_t(layouts.size());
    pci.pSetLayouts = layouts.data();
    pci.pushConstantRangeCount = 1;
    pci.pPushConstantRanges = &range;
    KESTROVA_VK(vkCreatePipelineLayout(s.device, &pci, nullptr, &t.layout));
    s.material_types.push_back(std::move(t));
    return MaterialTypeId{uint32_t(s.material_types.size())};
}

MaterialId Renderer::create_material(MaterialTypeId type, std::span<const uint8_t> uniform,
                                     std::array<ImageId, 2> textures) {
    KESTROVA_CHECK(type.value > 0 && type.value <= state_->material_types.size(), "unknown material type");
    const MaterialTypeRec& t = state_->material_types[type.value - 1];
    KESTROVA_CHECK(uniform.size() == t.desc.uniform_size, "uniform block size does not match its material type");
    MaterialRec m;
    m.type = type;
    m.uniform.assign(uniform.begin(), uniform.end());
    if (m.uniform.empty()) m.uniform.resize(16);
    m.textures = textures;
    state_->materials.push_back(std::move(m));
    return MaterialId{uint32_t(state_->materials.size())};
}

void Renderer::set_material_uniform(MaterialId id, std::span<const uint8_t> uniform) {
    KESTROVA_CHECK(id.value > 0 && id.value <= state_->materials.size(), "unknown material");
    MaterialRec& m = state_->materials[id.value - 1];
    KESTROVA_CHECK(uniform.size() == state_->material_types[m.type.value - 1].desc.uniform_size,
                   "uniform block size does not match its material type");
    std::copy(uniform.begin(), uniform.end(), m.uniform.begin());
}

void Renderer::set_material_texture(MaterialId id, uint32_t slot, ImageId image) {
    KESTROVA_CHECK(id.value > 0 && id.value <= state_->materials.size(), "unknown material");
    KESTROVA_CHECK(slot < 2, "texture slot out of range");
    state_->materials[id.value - 1].textures[slot] = image;
}

Extent Renderer::window_size() const { return state_->swap_extent; }

bool Renderer::render(const FrameDesc& frame) { return state_->render(frame); }

void Renderer::wait_idle() { state_->wait_all(); }
const FrameStats& Renderer::last_frame_stats() const { return state_->stats; }

Result<Pixels, std::string> Renderer::read_target(Target target) {
    State& s = *state_;
    s.wait_all();
    if (!target.image) {
        if (s.window_capture.width == 0) return Err{std::string("no window picture was captured")};
        Pixels out = std::move(s.window_capture);
        s.window_capture = {};
        return out;
    }
    if (!s.image_alive(target.image)) return Err{std::string("unknown image")};
    ImageRec& rec = s.image(target.image);
    const uint32_t bpp = bytes_per_pixel(rec.format);
    Buffer staging;
    Buffer readback = s.make_buffer(VkDeviceSize(rec.size.width) * rec.size.height * bpp, VK_BUFFER_USAGE_TRANSFER_DST_BIT, true);
    VkCommandBuffer cmd = s.begin_one_shot();
    s.record_uploads(cmd, staging);
    s.to_layout(cmd, rec, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {rec.size.width, rec.size.height, 1};
    vkCmdCopyImageToBuffer(cmd, rec.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback.buffer, 1, &copy);
    s.to_layout(cmd, rec, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    s.end_one_shot(cmd);
    s.destroy_buffer(staging);

    Pixels out;
    out.width = rec.size.width;
    out.height = rec.size.height;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    const auto* src = static_cast<const uint8_t*>(readback.mapped);
    if (rec.format == Format::Rgba16Float) {
        const auto* h = reinterpret_cast<const uint16_t*>(src);
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = encode_srgb(half_to_float(h[i + c]));
            out.rgba[i + 3] = encode_unorm(half_to_float(h[i + 3]));
        }
    } else {
        std::memcpy(out.rgba.data(), src, out.rgba.size());
    }
    s.destroy_buffer(readback);
    return out;
}

void Renderer::capture_window() { state_->capture_window = true; }

}  // namespace kestrova::engine::gpu
