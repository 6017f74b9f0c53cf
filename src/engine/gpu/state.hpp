#pragma once
// The renderer's own state, shared by the GPU layer's .cpp files and by no
// one else: the device, its queue and its stores of buffers and descriptor
// sets (device.cpp), the swapchain and the present (swapchain.cpp), images
// and their uploads (images.cpp, uploads.cpp), pipelines (pipelines.cpp),
// one frame (frame.cpp), a camera's pass with its bloom and composition
// (passes.cpp) and the runs of sprites and meshes inside a pass
// (sprite_runs.cpp).

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "engine/gpu/present_thread.hpp"
#include "engine/gpu/release_thread.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/gpu/sort.hpp"
#include "engine/gpu/vk.hpp"

namespace kestrova::engine::gpu {

inline constexpr uint32_t kFramesInFlight = 2;
inline constexpr uint32_t kTimestamps = 96;

VkFormat vk_format(Format f);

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
    uint32_t writes = 0;             // changes whenever the image is given new texels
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
    MaterialTextures textures{};
    VkDescriptorSet set = VK_NULL_HANDLE;
    std::array<uint32_t, kMaterialTextures> set_versions{};
    MaterialTextures set_textures{};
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
    // The last frame whose uploads filled more than a quarter of `staging`.
    uint64_t staging_used_frame = 0;
    Buffer capture;
    bool capture_pending = false;
    Extent capture_size;
    uint64_t frame = 0;
    // Pass timing: one timestamp before the first step, then one after each.
    VkQueryPool timing = VK_NULL_HANDLE;
    std::vector<GpuSpan> timed;  // the steps the timestamps close, ns unknown until read
};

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

// What a pipeline draws and how it blends onto its target.
enum class PipelineKind { Sprite, Opaque, Over, AddWeighted, Mesh, MeshBlend };

// A camera pass's view as the vertex stages read it: two rows of the
// matrix from world units to clip space.
struct ViewRows {
    float row0[4];
    float row1[4];
};

// What a pass draws, in depth order: a run of sprites that share a texture
// is one instanced draw of `count` instances from `instance`; a mesh is a run
// of its own (count 0) naming its item.
struct DrawRun {
    uint32_t instance = 0;
    uint32_t count = 0;
    ImageId image;      // sprites
    uint32_t item = 0;  // meshes
};
struct PassRuns {
    std::vector<DrawRun> runs;
    size_t overlay = 0;  // the first run of the overlay (runs.size() without one)
};

// Where a pass's picture finally lands: an image or a swapchain image.
struct PassTarget {
    VkImage image = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    VkImageLayout* layout = nullptr;
    Extent size;
    VkFormat format = VK_FORMAT_UNDEFINED;
    // The pass's viewport inside it, clamped to the target.
    int32_t x = 0, y = 0;
    uint32_t width = 0, height = 0;
};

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
    bool recording = false;         // a frame's commands are being recorded
    uint64_t completed_frame = 0;   // every frame up to this one is done
    std::deque<std::pair<uint64_t, std::function<void()>>> releases;
    FrameStats stats;
    std::vector<GpuSpan> gpu_spans;  // the last finished frame's, while pass timing is on
    double timestamp_ns = 1.0;       // nanoseconds a timestamp tick
    VkCommandBuffer timing_cmd = VK_NULL_HANDLE;  // the slot being recorded, while timing
    Slot* timing_slot = nullptr;

    std::vector<Offscreen> offscreens;
    std::vector<Offscreen> bloom_chains;  // of passes that bloom into an image (no picture of their own)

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
    // A buffer no frame uses any more, destroyed by free_off_frame; empty after.
    void free_buffer_off_frame(Buffer& b) {
        free_off_frame([device = device, old = b] {
            vkDestroyBuffer(device, old.buffer, nullptr);
            vkFreeMemory(device, old.memory, nullptr);
        });
        b = Buffer{};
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
    uint32_t next_acquire_semaphore = 0;  // the one handed to the present thread last

    // Frame scratch, kept between frames so the steady state allocates nothing.
    std::vector<uint32_t> pass_order;
    std::vector<float> depths;
    std::vector<std::vector<uint32_t>> sorted_per_pass;
    // Per pass, each item's texture as drawn (kMeshItem for a mesh), read in
    // depth order without touching the items themselves.
    std::vector<std::vector<uint32_t>> textures_per_pass;
    static constexpr uint32_t kMeshItem = UINT32_MAX;
    // Each sprite item's place in the instance stream (the pass being filled).
    std::vector<uint32_t> instance_of;
    std::vector<PassRuns> runs_per_pass;
    DepthSorter sorter;

    std::unordered_map<VkDescriptorSet, VkDescriptorPool> set_pools;

    ~State();

    // --- device (device.cpp) ---
    Result<void, std::string> open_instance();
    Result<void, std::string> choose_device();
    Result<void, std::string> open_device();
    void make_frame_slots();
    void make_layouts_and_modules();
    uint32_t memory_type(uint32_t bits, VkMemoryPropertyFlags flags) const;
    Buffer make_buffer(VkDeviceSize size, VkBufferUsageFlags usage, bool host);
    void destroy_buffer(Buffer& b);
    // Grows a per-slot buffer; the slot's last frame is known to be finished.
    void ensure_buffer(Buffer& b, VkDeviceSize size, VkBufferUsageFlags usage);
    VkShaderModule make_module(std::span<const uint8_t> spirv);
    VkDescriptorSet allocate_set(VkDescriptorSetLayout layout);
    void release_set(VkDescriptorSet set) {
        if (set) defer([this, set] { free_set(set); });
    }
    void free_set(VkDescriptorSet set);
    // Defers a destruction until every frame submitted so far is finished,
    // and the frame being recorded, which may already use what goes.
    void defer(std::function<void()> fn) { releases.emplace_back(frame_number + (recording ? 1 : 0), std::move(fn)); }
    void run_releases();
    VkCommandBuffer begin_one_shot();
    void end_one_shot(VkCommandBuffer cmd);
    void wait_all();
    void device_wait_idle();

    // --- images (images.cpp) ---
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
    VkSampler sampler_for(const SamplerDesc& d);
    void create_vk_image(ImageRec& rec);
    void destroy_vk_image_later(ImageRec& rec);
    // Gives an image of the renderer's own a new size (content undefined).
    void remake_image(ImageId id, Extent size);
    void mark_dirty(uint32_t index) {
        if (std::find(dirty_images.begin(), dirty_images.end(), index) == dirty_images.end())
            dirty_images.push_back(index);
    }
    ImageId add_image(Extent size, Format format, SamplerDesc sampler, bool target);
    VkDescriptorSet texture_set(ImageRec& rec);
    static void barrier(VkCommandBuffer cmd, VkImage image, VkImageLayout from, VkImageLayout to);
    void to_layout(VkCommandBuffer cmd, ImageRec& rec, VkImageLayout layout) {
        if (rec.layout == layout) return;
        barrier(cmd, rec.image, rec.layout, layout);
        rec.layout = layout;
    }
    Result<Pixels, std::string> read_image(ImageId id);

    // --- uploads (uploads.cpp) ---
    // With a window, a frame slot's staging buffer is made and its pages
    // faulted in off the frame: a fresh buffer's pages cost the kernel a
    // fault and a zeroed page each the first time they are written (about
    // 0.3 ms for a page's new glyph rows and a map preview, 1 MiB). A spare
    // is kept ready for the next slot that needs more room, or whose room
    // went back after a large upload; up to 4 MiB, as a slot keeps.
    static constexpr VkDeviceSize kSpareStaging = VkDeviceSize(1) << 20;
    static constexpr VkDeviceSize kKeptStaging = VkDeviceSize(4) << 20;
    // Frames a staging buffer of up to kLingeringStaging outlives its last
    // large upload, and room made ready outlives the last upload announced;
    // a larger one (the start-up's pages) goes back at once.
    static constexpr uint64_t kStagingLinger = 60;
    static constexpr VkDeviceSize kLingeringStaging = VkDeviceSize(8) << 20;
    Buffer spare_staging;
    VkDeviceSize prepared_need = 0;  // the largest upload announced lately
    uint64_t prepared_frame = 0;     // the frame it was last announced on
    static VkDeviceSize staging_size_for(VkDeviceSize need) {
        VkDeviceSize n = kSpareStaging;
        while (n < need) n *= 2;
        return n;
    }
    VkDeviceSize prepared_want() const {
        return frame_number - prepared_frame <= kStagingLinger ? prepared_need : 0;
    }
    void prepare_staging(VkDeviceSize need);
    // A spare large enough for what was announced, while a slot lacks room.
    void keep_spare_ready();
    void populate_off_frame(const Buffer& b);
    void make_spare_staging(VkDeviceSize size);
    void ensure_staging_off_frame(Buffer& staging, VkDeviceSize need);
    VkDeviceSize pending_upload_bytes() const;
    // Records pending clears and uploads; staging grows as needed.
    void record_uploads(VkCommandBuffer cmd, Buffer& staging);
    // Gives a large staging buffer back once the frame's uploads need far less.
    void trim_staging(Slot& slot);

    // --- swapchain and present (swapchain.cpp) ---
    bool create_swapchain();
    VkFormat choose_swap_format() const;
    VkPresentModeKHR choose_present_mode() const;
    void make_swap_views();
    void destroy_swapchain();
    // Waits for the present handed to the present thread; a present that
    // found the swapchain out of date or no longer a match for the window
    // has a new one made before the next frame acquires an image.
    void wait_present();
    // An image acquired ahead and never drawn goes with its swapchain; its
    // semaphore stays signalled, so it is made anew.
    void drop_ahead();
    // The window's image this frame draws into; false when the window cannot
    // be drawn this frame.
    bool acquire_window_image(uint32_t& swap_index);
    // Records what the window's image needs after the passes: black where
    // no camera drew, the capture asked for, the layout to present in.
    void finish_window_image(Slot& slot, uint32_t swap_index);
    void hand_to_present(Slot& slot, uint32_t swap_index);
    // Hands out what finished frames captured.
    void finish_slots() {
        for (Slot& s : slots) collect_capture(s);
    }
    void collect_capture(Slot& s);

    // --- pipelines (pipelines.cpp) ---
    Pipelines& pipelines_for(VkFormat format);
    // `flag` is the fragment stage's first specialisation constant (a bool).
    VkPipeline make_pipeline(VkFormat format, VkPipelineLayout layout, VkShaderModule vert, VkShaderModule frag,
                             PipelineKind kind, bool flag = false);
    VkPipeline material_pipeline(MaterialTypeRec& type, VkFormat format);
    VkDescriptorSet material_set(MaterialRec& m);

    // --- one frame (frame.cpp) ---
    bool render(const FrameDesc& frame);
    // Orders the passes and each pass's items, and counts the sprites and
    // the material blocks the frame needs.
    void order_frame(const FrameDesc& frame, size_t& sprite_total, VkDeviceSize& uniform_need);
    // Fills the slot's instance stream and the material blocks' ring, in
    // one walk of each pass's items in depth order that also cuts them into
    // runs.
    void fill_streams(const FrameDesc& frame, Slot& slot, size_t sprite_total, VkDeviceSize uniform_need);
    void begin_commands(Slot& slot);
    void record_passes(const FrameDesc& frame, Slot& slot, bool wants_window, uint32_t swap_index);
    void submit(Slot& slot);
    // A finished slot's timestamps become the spans of its frame.
    void collect_timing(Slot& s);
    // Closes a step with a timestamp, while the frame is timed.
    void mark(int32_t order, GpuStep step, uint32_t level = 0) {
        if (!timing_slot || timing_slot->timed.size() + 1 >= kTimestamps) return;
        timing_slot->timed.push_back(GpuSpan{order, step, uint8_t(level), 0});
        vkCmdWriteTimestamp(timing_cmd, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, timing_slot->timing,
                            uint32_t(timing_slot->timed.size()));
    }

    // --- a camera's pass (passes.cpp) ---
    // A high-dynamic-range pass whose target already holds half floats, that
    // clears its area and adds no bloom, draws straight into the target: the
    // picture of its own would only be copied there texel for texel.
    bool draws_direct(const CameraPass& pass) const {
        if (!pass.clear || !pass.target.image || !image_alive(pass.target.image)) return false;
        if (pass.bloom && pass.bloom->intensity > 0.0f) return false;
        return image(pass.target.image).format == Format::Rgba16Float;
    }
    Offscreen& offscreen_for(size_t ordinal, Extent size, const std::optional<BloomSettings>& bloom);
    // The bloom levels of a picture of `size`, made or resized as the settings ask.
    void bloom_levels_for(Offscreen& off, Extent size, const BloomSettings& bloom);
    // A pass that blooms into an image draws straight into its target.
    bool blooms_into(const CameraPass& pass) const {
        return pass.bloom_into && image_alive(pass.bloom_into) && pass.target.image;
    }
    // The chain of a pass that blooms into an image, that image as its
    // filtered finest level; none while its bloom is off, and the image then
    // holds one black texel.
    Offscreen* bloom_into_for(size_t ordinal, const CameraPass& pass);
    void record_pass(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs, Offscreen* offscreen,
                     uint32_t swap_index);
    PassTarget pass_target(const CameraPass& pass, uint32_t swap_index);
    void record_direct(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs, const PassTarget& target,
                       bool first_use);
    // Copies the pass's start_from picture into its whole image target, as
    // the clear would fill it; false (nothing recorded) where it cannot.
    bool copy_start(VkCommandBuffer cmd, const CameraPass& pass, const PassTarget& target);
    void record_offscreen(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs, Offscreen& off,
                          const PassTarget& target, bool first_use);
    // The composition's two textures, bound once for as long as they hold.
    void update_compose_set(Offscreen& off, ImageId bloom_image);
    // The chain down from `source` and back up; with `tent`, the finest
    // level filtered into off.tent as well.
    void record_bloom(VkCommandBuffer cmd, const BloomSettings& settings, ImageId source, Offscreen& off, bool tent,
                      int32_t order);

    // --- sprite runs and meshes (sprite_runs.cpp) ---
    // Draws runs [from, to) of the pass.
    void record_items(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs, size_t from, size_t to,
                      const ViewRows& view, VkFormat format);
    // False for an item whose mesh or material is not in the stores.
    bool record_mesh(VkCommandBuffer cmd, const DrawItem& item, const ViewRows& view, VkFormat format);
};

}  // namespace kestrova::engine::gpu
