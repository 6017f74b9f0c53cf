// Uploads: new texels for an image wait as rectangles of its pending bytes
// and go to the GPU through the frame slot's staging buffer when the next
// frame is recorded.

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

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

size_t rect_bytes(const ImageRect& rect, size_t texel) {
    return (size_t(rect.width) * rect.height * texel + 15) & ~size_t(15);
}

// Appends `rect` of the whole picture `pixels` to `out`, row after row, padded
// to 16 bytes. Appending copies each byte once: growing the vector first would
// zero a whole page's worth of bytes only to overwrite them.
void append_rect(std::vector<uint8_t>& out, const uint8_t* pixels, size_t row_bytes, size_t texel,
                 const ImageRect& rect) {
    const size_t end = out.size() + rect_bytes(rect, texel);
    if (out.capacity() < end) out.reserve(std::max(end, out.capacity() * 2));
    const size_t width_bytes = size_t(rect.width) * texel;
    const uint8_t* from = pixels + size_t(rect.y) * row_bytes + size_t(rect.x) * texel;
    if (width_bytes == row_bytes) {
        out.insert(out.end(), from, from + width_bytes * rect.height);
    } else {
        for (uint32_t row = 0; row < rect.height; ++row)
            out.insert(out.end(), from + row * row_bytes, from + row * row_bytes + width_bytes);
    }
    out.resize(end);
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
    ++rec.writes;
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
    append_rect(rec.pending, pixels.data(), row_bytes, texel, rect);
    rec.pending_regions.push_back({offset, rect});
    rec.written_in_rows = rec.pending.size() < row_bytes * rec.size.height;
}

void Renderer::State::populate_off_frame(const Buffer& b) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(b.mapped) + page - 1) & ~(page - 1);
    const uintptr_t to = (uintptr_t(b.mapped) + uintptr_t(b.size)) & ~(page - 1);
    if (to <= from) return;
    // The kernel faults the pages in as a write would, leaving what the
    // frame may be writing there meanwhile as it is.
    releaser_for_frame().hand_over([from, to] { madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
}

void Renderer::prepare_upload(size_t bytes) { state_->prepare_staging(VkDeviceSize(bytes)); }

void Renderer::State::prepare_staging(VkDeviceSize need) {
    // Headless, staging is made on demand and nothing is faulted in apart.
    if (!surface || !releasing_off_frame || need <= kSpareStaging || need > kLingeringStaging) return;
    prepared_need = std::max(prepared_want(), need);
    prepared_frame = frame_number;
    keep_spare_ready();
}

void Renderer::State::keep_spare_ready() {
    const VkDeviceSize want = prepared_want();
    if (want == 0 || (spare_staging.buffer && spare_staging.size >= want)) return;
    const bool lacking = std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.staging.size < want; });
    if (!lacking) return;
    if (spare_staging.buffer) free_buffer_off_frame(spare_staging);
    // Slack for the small uploads of the same frame (glyphs, a preview).
    make_spare_staging(staging_size_for(std::min(want + (VkDeviceSize(256) << 10), kLingeringStaging)));
}

void Renderer::State::make_spare_staging(VkDeviceSize size) {
    spare_staging = make_buffer(size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, true);
    populate_off_frame(spare_staging);
}

void Renderer::State::ensure_staging_off_frame(Buffer& staging, VkDeviceSize need) {
    if (staging.buffer && staging.size >= need) return;
    // This slot's earlier frame has finished with the buffer it had.
    if (staging.buffer) free_buffer_off_frame(staging);
    if (spare_staging.buffer && spare_staging.size >= need) {
        staging = spare_staging;
        spare_staging = Buffer{};
    } else {
        staging = make_buffer(staging_size_for(need), VK_BUFFER_USAGE_TRANSFER_SRC_BIT, true);
        populate_off_frame(staging);
    }
    // The other slot's next large upload takes a spare faulted in by then.
    keep_spare_ready();
    if (!spare_staging.buffer && staging.size <= kKeptStaging) make_spare_staging(staging.size);
}

VkDeviceSize Renderer::State::pending_upload_bytes() const {
    VkDeviceSize need = 0;
    for (uint32_t i : dirty_images)
        if (images[i].alive && images[i].upload_pending) need += images[i].pending.size() + 16;
    return need;
}

void Renderer::State::record_uploads(VkCommandBuffer cmd, Buffer& staging) {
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
            else if (surface && releasing_off_frame)
                // A picture's texels, several MiB: handing its pages back
                // to the system costs the frame a millisecond.
                releaser_for_frame().hand_over(
                    [bytes = std::exchange(rec.pending, {})]() mutable { std::vector<uint8_t>().swap(bytes); });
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

void Renderer::State::trim_staging(Slot& slot) {
    // A large upload (the start-up's pages, a page loaded in a match)
    // leaves a large staging buffer behind. This slot's earlier frame has
    // finished with it, so it goes back once this frame's uploads need less
    // than half of it: a program that writes a small picture every frame
    // must not keep that buffer for good. A few MiB stay, so small uploads
    // do not make and free a buffer each frame. Its memory goes straight
    // back to the system where blocks of a MiB or more are mapped on their
    // own (as the program sets at start). The heaps are not trimmed here: a
    // trim holds a heap's lock while it walks every free block, and the main
    // thread's next allocation waited seconds for it on a loaded machine.
    // With a window, while pages keep coming (a screen's pictures arrive
    // over a few dozen frames) the buffer stays: made again, its fresh
    // pages would be faulted in inside a frame each time.
    const VkDeviceSize need = pending_upload_bytes();
    if (need > slot.staging.size / 4) slot.staging_used_frame = frame_number;
    const uint64_t linger = surface && slot.staging.size <= kLingeringStaging ? kStagingLinger : 0;
    bool trimmed = false;
    if (slot.staging.size > kKeptStaging && need * 2 <= slot.staging.size &&
        frame_number - slot.staging_used_frame > linger) {
        free_buffer_off_frame(slot.staging);
        trimmed = true;
    }
    // Room made ready for uploads that never came goes back the same way.
    if (spare_staging.size > kKeptStaging && prepared_want() == 0) {
        free_buffer_off_frame(spare_staging);
        trimmed = true;
    }
    // The slot's next upload takes the spare, already faulted in.
    if (trimmed && surface && !spare_staging.buffer) make_spare_staging(kSpareStaging);
}

}  // namespace kestrova::engine::gpu
