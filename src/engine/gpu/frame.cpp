// One frame: wait for its slot, order the passes and their items, fill the
// instance stream and the material blocks, record every pass, and submit
// (headless) or hand the frame to the present thread (with a window).

#include <algorithm>
#include <cstring>
#include <ctime>
#include <numeric>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

namespace {

// CPU time of the calling thread: what a frame costs, whatever else the
// machine is doing.
uint64_t thread_cpu_ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

// Material blocks are written this far apart in the ring.
VkDeviceSize uniform_align(const VkPhysicalDeviceProperties& props) {
    return std::max<VkDeviceSize>(props.limits.minUniformBufferOffsetAlignment, 16);
}

}  // namespace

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
    wants_window = wants_window && surface && frame.window;
    uint32_t swap_index = 0;
    if (wants_window && !acquire_window_image(swap_index)) return false;

    const uint64_t started = thread_cpu_ns();
    recording = true;
    stats = FrameStats{};
    stats.gpu = gpu_spans;
    size_t sprite_total = 0;
    VkDeviceSize uniform_need = 0;
    order_frame(frame, sprite_total, uniform_need);
    fill_streams(frame, slot, sprite_total, uniform_need);
    begin_commands(slot);
    record_passes(frame, slot, wants_window, swap_index);
    if (wants_window) finish_window_image(slot, swap_index);
    timing_slot = nullptr;
    KESTROVA_VK(vkEndCommandBuffer(slot.cmd));
    recording = false;

    stats.sprites = uint32_t(sprite_total);
    stats.staging_bytes = slot.staging.size;
    stats.record_ns = thread_cpu_ns() - started;
    ++frame_number;
    slot.frame = frame_number;

    if (wants_window)
        hand_to_present(slot, swap_index);
    else
        submit(slot);
    return true;
}

void Renderer::State::order_frame(const FrameDesc& frame, size_t& sprite_total, VkDeviceSize& uniform_need) {
    pass_order.resize(frame.count);
    std::iota(pass_order.begin(), pass_order.end(), 0u);
    std::stable_sort(pass_order.begin(), pass_order.end(),
                     [&](uint32_t a, uint32_t b) { return frame.passes[a].order < frame.passes[b].order; });
    if (sorted_per_pass.size() < frame.count) sorted_per_pass.resize(frame.count);
    if (runs_per_pass.size() < frame.count) runs_per_pass.resize(frame.count);
    if (textures_per_pass.size() < frame.count) textures_per_pass.resize(frame.count);
    const uint64_t this_frame = frame_number + 1;
    const VkDeviceSize align = uniform_align(props);
    for (size_t k = 0; k < frame.count; ++k) {
        const CameraPass& pass = frame.passes[k];
        const size_t scene = std::min(pass.overlay_first, pass.items.size());
        depths.resize(scene);
        std::vector<uint32_t>& textures = textures_per_pass[k];
        textures.resize(pass.items.size());
        // Runs of sprites share a page: the last texture looked up is kept.
        ImageId last_image{UINT32_MAX};
        uint32_t last_texture = white.value;
        for (size_t i = 0; i < pass.items.size(); ++i) {
            if (i < scene) depths[i] = pass.items[i].sprite.origin[2];
            const DrawItem& it = pass.items[i];
            if (it.kind == DrawKind::Sprite) {
                ++sprite_total;
                if (!(it.image == last_image)) {
                    last_image = it.image;
                    last_texture = image_alive(it.image) ? it.image.value : white.value;
                }
                textures[i] = last_texture;
                continue;
            }
            textures[i] = kMeshItem;
            if (it.material && it.material.value <= materials.size()) {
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
}

void Renderer::State::fill_streams(const FrameDesc& frame, Slot& slot, size_t sprite_total,
                                   VkDeviceSize uniform_need) {
    const uint64_t this_frame = frame_number + 1;
    const VkDeviceSize align = uniform_align(props);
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
        const std::vector<uint32_t>& order = sorted_per_pass[k];
        const std::vector<uint32_t>& textures = textures_per_pass[k];
        PassRuns& runs = runs_per_pass[k];
        runs.runs.clear();
        const size_t scene = std::min(pass.overlay_first, order.size());
        runs.overlay = SIZE_MAX;
        // The runs and each sprite's place come from the textures alone; the
        // instances then go out in the items' own order, so a frame of many
        // sprites reads its items front to back instead of hopping through
        // them by depth, waiting on memory at every hop.
        instance_of.resize(order.size());
        for (size_t at = 0; at < order.size(); ++at) {
            // The overlay starts runs of its own: it is drawn after the picture.
            if (at == scene) runs.overlay = runs.runs.size();
            const uint32_t idx = order[at];
            if (textures[idx] != kMeshItem) {
                const ImageId tex{textures[idx]};
                if (runs.runs.empty() || at == scene || runs.runs.back().count == 0 || runs.runs.back().image != tex)
                    runs.runs.push_back({written, 0, tex, 0});
                ++runs.runs.back().count;
                instance_of[idx] = written++;
                continue;
            }
            instance_of[idx] = kMeshItem;
            const DrawItem& it = pass.items[idx];
            runs.runs.push_back({written, 0, ImageId{}, idx});
            if (it.material && it.material.value <= materials.size()) {
                MaterialRec& m = materials[it.material.value - 1];
                if (m.uniform_frame == this_frame) {
                    std::memcpy(ubytes + uat, m.uniform.data(), m.uniform.size());
                    m.uniform_offset = uint32_t((frame_number % kFramesInFlight) * uniform_slot_size + uat);
                    uat += (m.uniform.size() + align - 1) / align * align;
                    m.uniform_frame = this_frame + 0x8000000000000000ull;  // written this frame
                }
            }
        }
        if (runs.overlay == SIZE_MAX) runs.overlay = runs.runs.size();
        for (size_t i = 0; i < order.size(); ++i)
            if (instance_of[i] != kMeshItem) inst[instance_of[i]] = pass.items[i].sprite;
    }
    for (auto& m : materials)
        if (m.uniform_frame == this_frame + 0x8000000000000000ull) m.uniform_frame = this_frame;
}

void Renderer::State::begin_commands(Slot& slot) {
    KESTROVA_VK(vkResetFences(device, 1, &slot.fence));
    if (!slot.cmd_reset) KESTROVA_VK(vkResetCommandBuffer(slot.cmd, 0));
    slot.cmd_reset = false;
    VkCommandBufferBeginInfo bi{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    KESTROVA_VK(vkBeginCommandBuffer(slot.cmd, &bi));
    trim_staging(slot);
    timing_slot = slot.timing ? &slot : nullptr;
    timing_cmd = slot.cmd;
    slot.timed.clear();
    if (timing_slot) {
        vkCmdResetQueryPool(slot.cmd, slot.timing, 0, kTimestamps);
        vkCmdWriteTimestamp(slot.cmd, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, slot.timing, 0);
    }
    record_uploads(slot.cmd, slot.staging);
    mark(0, GpuStep::Uploads);
}

void Renderer::State::record_passes(const FrameDesc& frame, Slot& slot, bool wants_window, uint32_t swap_index) {
    size_t hdr_ordinal = 0, into_ordinal = 0;
    for (uint32_t k : pass_order) {
        const CameraPass& pass = frame.passes[k];
        if (!pass.target.image && !wants_window) continue;
        if (pass.target.image && !image_alive(pass.target.image)) continue;
        if (pass.target.image && !image(pass.target.image).target) continue;
        // Left out with the window once it was drawn: the software driver
        // makes a pipeline's code at its first draw, which the first frame
        // shown should not wait for.
        if (pass.window_only && !frame.window && image(pass.target.image).used_frame != 0) continue;
        Offscreen* off = nullptr;
        if (blooms_into(pass)) {
            off = bloom_into_for(into_ordinal++, pass);
            record_uploads(slot.cmd, slot.staging);  // a chain level or the image made anew starts cleared
        } else if (pass.hdr && !draws_direct(pass)) {
            Extent tsize = pass.target.image ? image(pass.target.image).size : swap_extent;
            Extent vsize = tsize;
            if (pass.viewport) {
                vsize = {std::min((*pass.viewport)[2], tsize.width), std::min((*pass.viewport)[3], tsize.height)};
            }
            if (vsize.width == 0 || vsize.height == 0) continue;
            off = &offscreen_for(hdr_ordinal++, vsize, pass.bloom);
            record_uploads(slot.cmd, slot.staging);  // a new picture or chain level starts cleared
        }
        record_pass(slot.cmd, pass, runs_per_pass[k], off, swap_index);
        if (pass.target.image) image(pass.target.image).used_frame = frame_number + 1;
    }
}

void Renderer::State::submit(Slot& slot) {
    // The software driver draws inside the submission, on its queue's
    // thread; that is the GPU's time, not ours.
    VkSubmitInfo si{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    si.commandBufferCount = 1;
    si.pCommandBuffers = &slot.cmd;
    std::lock_guard lock(queue_mutex);
    KESTROVA_VK(vkQueueSubmit(queue, 1, &si, slot.fence));
}

void Renderer::State::collect_timing(Slot& s) {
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

}  // namespace kestrova::engine::gpu
