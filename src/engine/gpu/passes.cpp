// A camera's pass: straight into its target, or, with high dynamic range,
// into a picture of its own that bloom reads and that is then composed onto
// the target with the overlay (the UI) drawn over it.

#include <algorithm>
#include <array>
#include <optional>

#include "engine/gpu/bloom.hpp"
#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

namespace {

// The compose's tent reaches whole texels of the finest level only at the
// bloom's own scale; then it can be filtered once at that level's texels.
bool one_tap_bloom(const BloomSettings& settings) { return settings.scale[0] == 1.0f && settings.scale[1] == 1.0f; }

// The scissor equals the viewport, so draws are cut off at its edge. Both stay in force until set
// again.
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
    // Without a clear colour the old contents are loaded, which the blending passes depend on.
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

// Must be called between beginning and ending rendering. Attachment clears ignore the scissor, so
// the rectangle is passed in full.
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

// Maps the area, given as left, bottom, right, top, to clip space with y turned over, since
// Vulkan's y points down. For 0, 0, 800, 600, x = 800 gives 2 - 1 = 1 and y = 600 gives -2 + 1 =
// -1, the top edge.
ViewRows view_rows(const float area[4]) {
    const float l = area[0], b = area[1], r = area[2], t = area[3];
    // An area without width or height divides by 1 instead of zero.
    const float w = (r - l) != 0.0f ? (r - l) : 1.0f;
    const float h = (t - b) != 0.0f ? (t - b) : 1.0f;
    return ViewRows{{2.0f / w, 0.0f, -(r + l) / w, 0.0f}, {0.0f, -2.0f / h, (t + b) / h, 0.0f}};
}

}  // namespace

// Hands out the slot kept for this ordinal, making its images at first use and remaking them when
// sizes change. The reference holds until a higher ordinal grows the list.
Offscreen& Renderer::State::offscreen_for(size_t ordinal, Extent size, const std::optional<BloomSettings>& bloom) {
    if (offscreens.size() <= ordinal) offscreens.resize(ordinal + 1);
    Offscreen& off = offscreens[ordinal];
    const SamplerDesc linear{};
    if (!off.picture) {
        off.picture = add_image(size, Format::Rgba16Float, linear, true);
    } else if (image(off.picture).size != size) {
        remake_image(off.picture, size);
    }
    // With bloom off nothing is built, and levels from earlier stay; record_offscreen checks the
    // intensity again before using them.
    if (bloom && bloom->intensity > 0.0f) {
        bloom_levels_for(off, size, *bloom);
        if (one_tap_bloom(*bloom) && !off.bloom.empty()) {
            // Kept as a value, since add_image below may move the records.
            const Extent finest = image(off.bloom[0]).size;
            if (!off.tent) {
                off.tent = add_image(finest, Format::Rgba16Float, linear, true);
            } else if (image(off.tent).size != finest) {
                remake_image(off.tent, finest);
            }
        }
    }
    return off;
}

// Brings the list of levels in line with the chain for this size, reusing images whose size still
// fits. An empty chain leaves no levels, so callers test for that before blooming.
void Renderer::State::bloom_levels_for(Offscreen& off, Extent size, const BloomSettings& bloom) {
    const BloomChain chain = bloom_chain(size, bloom.max_mip_dimension);
    for (size_t i = 0; i < chain.levels.size(); ++i) {
        if (i >= off.bloom.size()) {
            off.bloom.push_back(add_image(chain.levels[i], Format::Rgba16Float, SamplerDesc{}, true));
        } else if (image(off.bloom[i]).size != chain.levels[i]) {
            remake_image(off.bloom[i], chain.levels[i]);
        }
    }
    while (off.bloom.size() > chain.levels.size()) {
        // Levels beyond the chain are retired last level first. Their records stay in the image
        // list, marked dead, so other ids keep their meaning.
        ImageRec& rec = image(off.bloom.back());
        destroy_vk_image_later(rec);
        rec.alive = false;
        off.bloom.pop_back();
    }
}

// Prepares bloom that ends in an image of its own rather than on the pass's target. Returns null
// when there is nothing to add, after shrinking that image to one texel.
Offscreen* Renderer::State::bloom_into_for(size_t ordinal, const CameraPass& pass) {
    ImageRec& into = image(pass.bloom_into);
    // Both images must be half float, because record_bloom draws the chain with pipelines made for
    // that format.
    const bool on = pass.hdr && pass.bloom && pass.bloom->intensity > 0.0f && into.format == Format::Rgba16Float &&
                    image(pass.target.image).format == Format::Rgba16Float;
    Offscreen* chain = nullptr;
    if (on) {
        if (bloom_chains.size() <= ordinal) bloom_chains.resize(ordinal + 1);
        Offscreen& off = bloom_chains[ordinal];
        bloom_levels_for(off, image(pass.target.image).size, *pass.bloom);
        if (!off.bloom.empty()) {
            // The given image takes the place of the tent, so record_bloom's last step writes
            // straight into it.
            off.tent = pass.bloom_into;
            chain = &off;
        }
    }
    // A new size starts the image cleared; one black texel adds nothing.
    // Looked up again: making the chain's levels may have moved every record.
    const Extent want = chain ? image(chain->bloom[0]).size : Extent{1, 1};
    if (image(pass.bloom_into).size != want) remake_image(pass.bloom_into, want);
    return chain;
}

// Leaves the bloom in level 0, or in the tent image when asked for. With four levels it writes 0,
// 1, 2, 3 going down, then adds 3 into 2, 2 into 1 and 1 into 0. There must be at least one level,
// since level 0 is used without a test.
void Renderer::State::record_bloom(VkCommandBuffer cmd, const BloomSettings& settings, ImageId source,
                                   Offscreen& off, bool tent, int32_t order) {
    Pipelines& p = pipelines_for(VK_FORMAT_R16G16B16A16_SFLOAT);
    const uint32_t levels = uint32_t(off.bloom.size());
    // Every step of the chain is one full-screen triangle reading `src` into `dst`.
    const auto filter = [&](ImageRec& src, ImageRec& dst, VkPipeline pipeline, const float* push,
                            uint32_t push_size) {
        // Layout changes come before rendering begins, because these barriers are not allowed
        // inside it.
        to_layout(cmd, src, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        to_layout(cmd, dst, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        // Loads the target's contents: on the way up the result is blended onto what the way down
        // left there.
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
        ImageRec& src = image(i == 0 ? source : off.bloom[i - 1]);
        // A negative threshold counts as zero. With 0.8 and a softness of 0.25 the fourth value is
        // 0.2. The fifth is 1 for level 0 alone, so later levels do not apply the threshold again.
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
        // The loop counter is signed for the case of a single level: it starts at -1 and nothing
        // is added, where an unsigned one would wrap around.
        ImageRec& src = image(off.bloom[size_t(i) + 1]);
        const float w = bloom_weight(settings, uint32_t(i), levels);
        const float constants[4] = {w, w, w, w};
        // Dynamic in the up pipeline, so it holds across the bind below.
        vkCmdSetBlendConstants(cmd, constants);
        // The step between taps is in texels of the source, the smaller level: a scale of 2 on a
        // level 64 wide gives 2 / 64.
        const float push[2] = {settings.scale[0] / float(src.size.width), settings.scale[1] / float(src.size.height)};
        filter(src, image(off.bloom[size_t(i)]), p.bloom_up, push, sizeof push);
        mark(order, GpuStep::BloomUp, uint32_t(i));
    }
    // The last pass left level 0 as a colour attachment, and whatever reads it next needs it
    // readable.
    to_layout(cmd, image(off.bloom[0]), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    if (!tent) return;
    // The compose's 3x3 tent, once a texel of the finest level instead of
    // nine filtered taps for every pixel of the picture.
    ImageRec& src = image(off.bloom[0]);
    ImageRec& dst = image(off.tent);
    const float push[2] = {1.0f / float(src.size.width), 1.0f / float(src.size.height)};
    filter(src, dst, p.bloom_tent, push, sizeof push);
    mark(order, GpuStep::BloomTent);
    to_layout(cmd, dst, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
}


// Resolves an image or a window picture to one description. Its layout pointer reaches into the
// record or the swap list, so it must be used before any image is added.
PassTarget Renderer::State::pass_target(const CameraPass& pass, uint32_t swap_index) {
    PassTarget t;
    if (pass.target.image) {
        ImageRec& rec = image(pass.target.image);
        t.image = rec.image;
        t.view = rec.view;
        t.layout = &rec.layout;
        t.size = rec.size;
        t.format = vk_format(rec.format);
        // The pass is about to give the image its contents.
        rec.needs_init = false;
    } else {
        t.image = swap_images[swap_index];
        t.view = swap_views[swap_index];
        t.layout = &swap_layouts[swap_index];
        t.size = swap_extent;
        t.format = swap_format;
    }
    t.width = t.size.width;
    t.height = t.size.height;
    if (pass.viewport) {
        // The corner is clamped first, so the subtraction below cannot wrap. On a target 800 wide,
        // x 700 with width 200 leaves 100; x 900 becomes 800 and leaves 0, which record_pass
        // skips.
        t.x = int32_t(std::min((*pass.viewport)[0], t.size.width));
        t.y = int32_t(std::min((*pass.viewport)[1], t.size.height));
        t.width = std::min((*pass.viewport)[2], t.size.width - uint32_t(t.x));
        t.height = std::min((*pass.viewport)[3], t.size.height - uint32_t(t.y));
    }
    return t;
}

// Draws one camera directly or through its own picture, then leaves an image target readable for
// later passes. A window picture stays a colour attachment.
void Renderer::State::record_pass(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs, Offscreen* off,
                                  uint32_t swap_index) {
    const PassTarget target = pass_target(pass, swap_index);
    if (target.width == 0 || target.height == 0) return;
    // Asked before any barrier, because each one moves the layout on and would hide a first use.
    const bool first_use = *target.layout == VK_IMAGE_LAYOUT_UNDEFINED;
    const bool into = blooms_into(pass);
    // When bloom goes to another image, the slot in `off` is just its chain, with no picture to
    // draw into, so the target is drawn directly.
    if (!off || into)
        record_direct(cmd, pass, runs, target, first_use);
    else
        record_offscreen(cmd, pass, runs, *off, target, first_use);
    if (pass.target.image) {
        barrier(cmd, target.image, *target.layout, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        *target.layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    }
    // The chain reads the finished target; its filtered finest level is the
    // image a material adds.
    if (into && off) record_bloom(cmd, *pass.bloom, pass.target.image, *off, true, pass.order);
}

// Starts the target as a copy of another image in place of a clear. On true the target is left as
// a transfer destination and the caller must move it on; on false nothing was recorded.
bool Renderer::State::copy_start(VkCommandBuffer cmd, const CameraPass& pass, const PassTarget& target) {
    // An image cannot start from itself, as it would have to be in two layouts at once.
    if (!pass.start_from || !pass.target.image || pass.start_from == pass.target.image ||
        !image_alive(pass.start_from))
        return false;
    ImageRec& src = image(pass.start_from);
    // A picture never drawn, or of another shape, would not stand for the clear.
    if (src.layout == VK_IMAGE_LAYOUT_UNDEFINED || src.needs_init || src.size != target.size ||
        src.format != image(pass.target.image).format || target.x != 0 || target.y != 0 ||
        target.width != target.size.width || target.height != target.size.height)
        return false;
    to_layout(cmd, src, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    // Contents dropped from an undefined layout do not matter, since the copy covers the whole
    // image.
    barrier(cmd, target.image, *target.layout, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    *target.layout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    // An image copy neither scales nor converts, hence the tests above for equal size and format.
    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.extent = {target.size.width, target.size.height, 1};
    vkCmdCopyImage(cmd, src.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, target.image,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    to_layout(cmd, src, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    return true;
}

void Renderer::State::record_direct(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs,
                                    const PassTarget& target, bool first_use) {
    const ViewRows view = view_rows(pass.area);
    // Has to come before rendering begins: transfers are not allowed inside it.
    const bool copied = copy_start(cmd, pass, target);
    barrier(cmd, target.image, *target.layout, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    *target.layout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    // A copied target already holds its contents; clearing it here or below would wipe the copy.
    begin_target(cmd, target.view, target.size, first_use && !copied);
    set_viewport(cmd, target.x, target.y, target.width, target.height);
    if (pass.clear && !copied) clear_rect(cmd, *pass.clear, target.x, target.y, target.width, target.height);
    // The full range of runs, overlay included, since everything goes onto the same target.
    record_items(cmd, pass, runs, 0, runs.runs.size(), view, target.format);
    vkCmdEndRendering(cmd);
    mark(pass.order, GpuStep::Draw);
}

// Draws the runs before the overlay into the float picture, blooms it, composes both onto the
// target and draws the overlay there. The steps cannot change places, as each reads what the one
// before wrote.
void Renderer::State::record_offscreen(VkCommandBuffer cmd, const CameraPass& pass, const PassRuns& runs,
                                       Offscreen& off, const PassTarget& target, bool first_use) {
    const ViewRows view = view_rows(pass.area);
    ImageRec& pic = image(off.picture);
    pic.needs_init = false;
    to_layout(cmd, pic, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    begin_rendering(cmd, pic.view, pic.size, std::nullopt);
    // The picture is filled edge to edge; the pass's viewport comes in at the compose.
    set_viewport(cmd, 0, 0, pic.size.width, pic.size.height);
    // Without a clear colour the picture starts transparent, so the target shows through where
    // nothing was drawn.
    clear_rect(cmd, pass.clear.value_or(Color{0, 0, 0, 0}), 0, 0, pic.size.width, pic.size.height);
    record_items(cmd, pass, runs, 0, runs.overlay, view, VK_FORMAT_R16G16B16A16_SFLOAT);
    vkCmdEndRendering(cmd);
    mark(pass.order, GpuStep::Draw);
    const bool bloom_on = pass.bloom && pass.bloom->intensity > 0.0f && !off.bloom.empty();
    if (bloom_on)
        record_bloom(cmd, *pass.bloom, off.picture, off, off.tent && one_tap_bloom(*pass.bloom), pass.order);
    // Bloom has already made the picture readable; without it, this is the step that does.
    to_layout(cmd, pic, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Compose onto the target.
    const bool one_tap = bloom_on && off.tent && one_tap_bloom(*pass.bloom);
    // The compose set has two images in either case, so with bloom off a black one fills the
    // second place and adds nothing.
    const ImageId bloom_image = !bloom_on ? black : one_tap ? off.tent : off.bloom[0];
    // Done after the bloom image is chosen and before the set is bound, as the set may be replaced
    // here.
    update_compose_set(off, bloom_image);
    barrier(cmd, target.image, *target.layout, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    *target.layout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    begin_target(cmd, target.view, target.size, first_use);
    set_viewport(cmd, target.x, target.y, target.width, target.height);
    Pipelines& p = pipelines_for(target.format);
    const bool nine = bloom_on && !one_tap;
    // A pass with a clear colour overwrites its viewport; one without is blended over what the
    // target holds. The nine-tap pair serves bloom that was not put through the tent beforehand.
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS,
                      nine ? (pass.clear ? p.compose_opaque_nine : p.compose_over_nine)
                           : (pass.clear ? p.compose_opaque : p.compose_over));
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, compose_pipeline_layout, 0, 1, &off.compose_set, 0,
                            nullptr);
    const Extent bsize = image(bloom_image).size;
    const float scale_x = pass.bloom ? pass.bloom->scale[0] : 1.0f;
    const float scale_y = pass.bloom ? pass.bloom->scale[1] : 1.0f;
    // Tap spacing in texels of the bound bloom image: a scale of 1 on a width of 256 gives 1 /
    // 256.
    const float push[2] = {scale_x / float(bsize.width), scale_y / float(bsize.height)};
    vkCmdPushConstants(cmd, compose_pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                       sizeof push, push);
    vkCmdDraw(cmd, 3, 1, 0, 0);
    // The overlay lies over the composed picture, bloom and all, blended
    // on the target itself (in linear light: the targets are sRGB).
    record_items(cmd, pass, runs, runs.overlay, runs.runs.size(), view, target.format);
    vkCmdEndRendering(cmd);
    mark(pass.order, GpuStep::Compose);
}

// Reuses the set while both ids and both versions match. Ids alone would miss a resize: the
// picture keeps its id, but its version goes from, say, 4 to 5 and the old view is on its way out.
void Renderer::State::update_compose_set(Offscreen& off, ImageId bloom_image) {
    const std::array<ImageId, 2> ids{off.picture, bloom_image};
    const std::array<uint32_t, 2> versions{image(ids[0]).version, image(ids[1]).version};
    if (!off.compose_set || off.compose_images != ids || off.compose_versions != versions) {
        if (off.compose_set) release_set(off.compose_set);
        off.compose_set = allocate_set(compose_layout);
        off.compose_images = ids;
        off.compose_versions = versions;
        // The writes point into this array, so it has to outlive the loop, up to the update call.
        VkDescriptorImageInfo infos[2];
        VkWriteDescriptorSet writes[2];
        for (uint32_t k = 0; k < 2; ++k) {
            const ImageRec& r = image(ids[k]);
            infos[k] = {r.sampler, r.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
            writes[k] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
            writes[k].dstSet = off.compose_set;
            // The order of ids is the order of bindings: the picture at 0, the bloom at 1.
            writes[k].dstBinding = k;
            writes[k].descriptorCount = 1;
            writes[k].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            writes[k].pImageInfo = &infos[k];
        }
        vkUpdateDescriptorSets(device, 2, writes, 0, nullptr);
    }
}

}  // namespace kestrova::engine::gpu
