// The image store: images and their views and samplers, their descriptor
// sets, layouts, and reading one back to the CPU.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

// Keeps images as records in one list, where an id is the record's index plus one, and builds the
// Vulkan image, memory, view and sampler behind each. Pixels given to an image wait in its record,
// marked dirty, until uploads are recorded into a command buffer. Two counters carry changes to
// users of an image: version rises when its view or sampler changes, so that descriptor sets are
// made again, and writes rises as contents are replaced. Old Vulkan objects are handed to deferred
// work rather than destroyed on the spot. Reading back waits for the GPU first and returns four
// bytes a pixel whatever the format.
uint32_t bytes_per_pixel(Format format) { return format == Format::Rgba16Float ? 8 : 4; }

VkFormat vk_format(Format f) {
    switch (f) {
        case Format::Rgba8Srgb: return VK_FORMAT_R8G8B8A8_SRGB;
        case Format::Rgba8Unorm: return VK_FORMAT_R8G8B8A8_UNORM;
        case Format::Rgba16Float: return VK_FORMAT_R16G16B16A16_SFLOAT;
    }
    // A value the switch does not name falls back to sRGB bytes, four bytes a pixel as in
    // bytes_per_pixel.
    return VK_FORMAT_R8G8B8A8_SRGB;
}

namespace {

VkFilter vk_filter(Filter f) { return f == Filter::Linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST; }
VkSamplerAddressMode vk_address(Address a) {
    return a == Address::Repeat ? VK_SAMPLER_ADDRESS_MODE_REPEAT : VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
}

// Decodes an IEEE half: one sign bit, five of exponent, ten of mantissa. 0x3C00 has exponent 15
// and mantissa 0, so it becomes 1024 * 2^(15 - 25) = 1.
float half_to_float(uint16_t h) {
    const uint32_t sign = uint32_t(h >> 15) << 31;
    const uint32_t exp = (h >> 10) & 0x1F;
    const uint32_t mant = h & 0x3FF;
    float f;
    if (exp == 0) {
        // Zero and the subnormals have no implied leading bit; a mantissa of 1 is 2^-24, the
        // smallest step.
        f = std::ldexp(float(mant), -24);
    } else if (exp == 31) {
        // The encoders below turn NaN into 0 and positive infinity into 255.
        f = mant ? NAN : INFINITY;
    } else {
        // 0x400 puts back the implied leading bit. 25 is the exponent bias of 15 plus the ten
        // mantissa bits, now counted as whole units.
        f = std::ldexp(float(mant | 0x400), int(exp) - 25);
    }
    return sign ? -f : f;
}

uint8_t encode_srgb(float v) {
    // Written as a negation so that NaN, which fails every comparison, ends here with zero and the
    // negatives instead of reaching lround.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // The sRGB curve is a straight line near black and a power above it. Linear 0.5 gives about
    // 0.7354, which is stored as 188.
    const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    return uint8_t(std::lround(s * 255.0f));
}
// For values that stay linear, such as alpha: 0.5 becomes 127.5 and rounds up to 128, against 188
// on the sRGB curve.
uint8_t encode_unorm(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint8_t(std::lround(v * 255.0f));
}

}  // namespace

// Looks for an equal description before making a sampler, so images with the same settings share
// one handle. A record therefore does not own its sampler, and destroying an image leaves it
// alone.
VkSampler Renderer::State::sampler_for(const SamplerDesc& d) {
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

// Builds image, memory and view from the record's format, size and target flag. It overwrites the
// handles without freeing old ones, so remake_image must retire those first.
void Renderer::State::create_vk_image(ImageRec& rec) {
    VkImageCreateInfo ci{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    ci.imageType = VK_IMAGE_TYPE_2D;
    ci.format = vk_format(rec.format);
    // Vulkan refuses an extent of zero, so an empty image gets one texel while rec.size keeps the
    // size asked for.
    ci.extent = {std::max(1u, rec.size.width), std::max(1u, rec.size.height), 1};
    ci.mipLevels = 1;
    ci.arrayLayers = 1;
    ci.samples = VK_SAMPLE_COUNT_1_BIT;
    ci.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Uploads need the transfer destination use; read_image and copy_start need the source use.
    // Drawing into the image is allowed for targets alone.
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
    // Memory has to be bound before the view below can be made.
    KESTROVA_VK(vkBindImageMemory(device, rec.image, rec.memory, 0));
    VkImageViewCreateInfo vi{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    vi.image = rec.image;
    vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
    vi.format = ci.format;
    vi.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    KESTROVA_VK(vkCreateImageView(device, &vi, nullptr, &rec.view));
    // A fresh image holds nothing yet. record_pass takes the undefined layout as the sign of a
    // first use and has it cleared.
    rec.layout = VK_IMAGE_LAYOUT_UNDEFINED;
    rec.needs_init = true;
}

// Retires the Vulkan objects while submitted commands may still use them. The handles are copied
// out first, so the deferred work keeps the old ones even if the record is filled anew at once.
void Renderer::State::destroy_vk_image_later(ImageRec& rec) {
    VkImage img = rec.image;
    VkImageView view = rec.view;
    VkDeviceMemory mem = rec.memory;
    VkDescriptorSet set = rec.set;
    defer([this, img, view, mem, set] {
        if (set) free_set(set);
        // Captures the device by value, so this inner step does not reach back into the state. The
        // view goes before its image, and the image before the memory bound to it.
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

// Gives a living image new storage under the same id; its old contents are lost. The old objects
// must be retired before create_vk_image overwrites their handles.
void Renderer::State::remake_image(ImageId id, Extent size) {
    ImageRec& rec = image(id);
    destroy_vk_image_later(rec);
    rec.size = size;
    create_vk_image(rec);
    // The record's own set is already gone, but sets held elsewhere, such as the compose set,
    // learn of the new view by this number.
    ++rec.version;
    ++rec.writes;
    mark_dirty(id.value - 1);
}

// The push may move every record, so a reference to an ImageRec taken before this call must be
// looked up again after it.
ImageId Renderer::State::add_image(Extent size, Format format, SamplerDesc sampler, bool target) {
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
    // The size is taken after the push, which makes it index plus one: the first image is id 1.
    return ImageId{uint32_t(images.size())};
}

// Returns the cached set as long as it was written for the record's present version, and otherwise
// makes another.
VkDescriptorSet Renderer::State::texture_set(ImageRec& rec) {
    if (rec.set && rec.set_version == rec.version) return rec.set;
    // A set that pending commands use must not be rewritten, so a changed view or sampler gets a
    // new set instead of an update in place.
    if (rec.set) release_set(rec.set);
    rec.set = allocate_set(texture_layout);
    // The layout is a promise about the moment of drawing: whoever binds this set must have moved
    // the image there.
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

// Records the change but does not note it: the caller has to store the new layout itself. An
// undefined `from` lets the driver drop the contents.
void Renderer::State::barrier(VkCommandBuffer cmd, VkImage image, VkImageLayout from, VkImageLayout to) {
    VkImageMemoryBarrier2 b{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2};
    b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    // Earlier writes must be made available; for earlier reads, waiting on their stages is enough.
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

Result<Pixels, std::string> Renderer::State::read_image(ImageId id) {
    wait_all();
    if (!image_alive(id)) return Err{std::string("unknown image")};
    ImageRec& rec = image(id);
    const uint32_t bpp = bytes_per_pixel(rec.format);
    // Stays alive until the one-shot commands have ended, since the recorded uploads may copy out
    // of it.
    Buffer staging;
    Buffer readback = make_buffer(VkDeviceSize(rec.size.width) * rec.size.height * bpp, VK_BUFFER_USAGE_TRANSFER_DST_BIT, true);
    VkCommandBuffer cmd = begin_one_shot();
    // Uploads are recorded ahead of the copy, so pixels still waiting in records are not missed.
    record_uploads(cmd, staging);
    to_layout(cmd, rec, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    // A row length and height of zero mean tightly packed rows, which the plain loop and memcpy
    // below count on.
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {rec.size.width, rec.size.height, 1};
    vkCmdCopyImageToBuffer(cmd, rec.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback.buffer, 1, &copy);
    to_layout(cmd, rec, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    end_one_shot(cmd);
    destroy_buffer(staging);

    Pixels out;
    out.width = rec.size.width;
    out.height = rec.size.height;
    // Four bytes a pixel for every format: a 2 x 2 float image reads 32 bytes and gives 16.
    out.rgba.resize(size_t(out.width) * out.height * 4);
    const auto* src = static_cast<const uint8_t*>(readback.mapped);
    if (rec.format == Format::Rgba16Float) {
        const auto* h = reinterpret_cast<const uint16_t*>(src);
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            // Colour is encoded from linear light, while alpha has no curve.
            for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = encode_srgb(half_to_float(h[i + c]));
            out.rgba[i + 3] = encode_unorm(half_to_float(h[i + 3]));
        }
    } else {
        // The byte formats are passed on as stored, without any conversion.
        std::memcpy(out.rgba.data(), src, out.rgba.size());
    }
    destroy_buffer(readback);
    return out;
}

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
    // Tested before the image is made, so an oversized picture comes back as an error and leaves
    // no record behind.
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
    // Widened before multiplying, so a large image does not overflow 32 bits. 2 x 2 needs 16 bytes
    // in the byte formats and 32 in the float one.
    const size_t need = size_t(rec.size.width) * rec.size.height * bytes_per_pixel(rec.format);
    KESTROVA_CHECK(pixels.size() == need, "pixel data does not match the image's size and format");
    rec.pending = std::move(pixels);
    rec.pending_regions.assign(1, PendingRegion{0, {0, 0, rec.size.width, rec.size.height}});
    rec.upload_pending = true;
    state_->mark_dirty(id.value - 1);
    return id;
}

// Copies the pixels, so the caller may reuse its memory as soon as this returns.
void Renderer::write_image(ImageId id, std::span<const uint8_t> pixels) {
    write_image(id, std::vector<uint8_t>(pixels.begin(), pixels.end()));
}

void Renderer::write_image(ImageId id, std::vector<uint8_t>&& pixels) {
    ImageRec& rec = state_->image(id);
    const size_t need = size_t(rec.size.width) * rec.size.height * bytes_per_pixel(rec.format);
    KESTROVA_CHECK(pixels.size() == need, "pixel data does not match the image's size and format");
    // Replaces pixels still waiting from an earlier write, and the single region covers the whole
    // image, so the last write wins.
    rec.pending = std::move(pixels);
    rec.pending_regions.assign(1, PendingRegion{0, {0, 0, rec.size.width, rec.size.height}});
    rec.upload_pending = true;
    ++rec.writes;
    state_->mark_dirty(id.value - 1);
}

void Renderer::resize_image(ImageId id, Extent size) {
    ImageRec& rec = state_->image(id);
    if (rec.size == size) return;
    // Waiting pixels were measured for the old size and would not fit the new image. A resize to
    // the same size returned above and keeps them.
    rec.upload_pending = false;
    rec.pending.clear();
    state_->remake_image(id, size);
}

void Renderer::swap_images(ImageId a, ImageId b) {
    ImageRec& ra = state_->image(a);
    ImageRec& rb = state_->image(b);
    KESTROVA_CHECK(ra.alive && rb.alive && ra.format == rb.format && !ra.target && !rb.target,
                   "only two living pictures of one format trade places");
    // The whole records change places, so size, sampler and waiting pixels go along with the view.
    std::swap(ra, rb);
    // Sets made for either id (its own, a material's) name the other's view
    // now: a version neither had makes them all again.
    const uint32_t version = std::max(ra.version, rb.version) + 1;
    // With versions 3 and 7 both become 8. A plain exchange would not do: two images both at 3
    // would show no change.
    ra.version = rb.version = version;
    const uint32_t writes = std::max(ra.writes, rb.writes) + 1;
    ra.writes = rb.writes = writes;
    // Dirty marks go by index, and both indices now hold another record.
    state_->mark_dirty(a.value - 1);
    state_->mark_dirty(b.value - 1);
}

void Renderer::set_sampler(ImageId id, SamplerDesc sampler) {
    ImageRec& rec = state_->image(id);
    if (rec.sampler_desc == sampler) return;
    rec.sampler_desc = sampler;
    rec.sampler = state_->sampler_for(sampler);
    // Descriptor sets hold the sampler too, so they must be made again; the pixels are untouched,
    // so writes stays.
    ++rec.version;
}

// Removing a dead id does nothing. The record keeps its place in the list, since erasing it would
// shift the ids after it.
void Renderer::remove_image(ImageId id) {
    if (!state_->image_alive(id)) return;
    ImageRec& rec = state_->image(id);
    state_->destroy_vk_image_later(rec);
    rec.alive = false;
    rec.pending = {};
}

Extent Renderer::image_size(ImageId id) const { return state_->image(id).size; }
Format Renderer::image_format(ImageId id) const { return state_->image(id).format; }
uint32_t Renderer::image_writes(ImageId id) const {
    // A dead id reads as 0 here, while size and format look the record up without asking.
    return state_->image_alive(id) ? state_->image(id).writes : 0;
}

Result<Pixels, std::string> Renderer::read_target(Target target) {
    if (target.image) return state_->read_image(target.image);
    State& s = *state_;
    s.wait_all();
    if (s.window_capture.width == 0) return Err{std::string("no window picture was captured")};
    Pixels out = std::move(s.window_capture);
    // Moving the picture out need not reset its width, and the test above goes by width. Clearing
    // it makes a second read report that there is no picture.
    s.window_capture = {};
    return out;
}

void Renderer::capture_window() { state_->capture_window = true; }

}  // namespace kestrova::engine::gpu
