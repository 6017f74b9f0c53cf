// The window's side of the renderer: the swapchain, the image a frame draws
// into, and the hand-over of each finished frame to the present thread.

#include <algorithm>
#include <vector>

#include "engine/gpu/state.hpp"

namespace kestrova::engine::gpu {

// Builds or rebuilds the swapchain with its per-image views, semaphores and layouts, and returns
// false while the surface has no area. A frame goes from acquire_window_image, which calls this
// when needed, through finish_window_image to hand_to_present. wait_present then brings back the
// results and the image acquired for the next frame. The old swapchain stays in place until its
// replacement exists.
bool Renderer::State::create_swapchain() {
    // The old swapchain is handed to the new one and then destroyed: its
    // last present must have been made.
    wait_present();
    VkSurfaceCapabilitiesKHR caps;
    KESTROVA_VK(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical, surface, &caps));
    Extent want = options.surface && options.surface->drawable_size ? options.surface->drawable_size() : Extent{};
    VkExtent2D extent = caps.currentExtent;
    // A width of 0xFFFFFFFF is Vulkan's mark for a surface that takes its size from the swapchain,
    // so the window's drawable size decides. Otherwise the surface's own extent holds.
    if (extent.width == 0xFFFFFFFFu) extent = {want.width, want.height};
    extent.width = std::clamp(extent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
    extent.height = std::clamp(extent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
    if (extent.width == 0 || extent.height == 0) return false;

    // Chosen once and kept over rebuilds: collect_capture reads swap_format to order the bytes of
    // a copy that may have been recorded before a rebuild.
    if (swap_format == VK_FORMAT_UNDEFINED) swap_format = choose_swap_format();
    const VkPresentModeKHR mode = choose_present_mode();
    swap_transfer_src = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;

    VkSwapchainCreateInfoKHR ci{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    ci.surface = surface;
    // Asks for three images or the surface's minimum if higher. A maxImageCount of 0 means no
    // limit: min 2, max 0 gives 3, while min 2, max 2 gives 2.
    ci.minImageCount = std::max(caps.minImageCount, 3u);
    if (caps.maxImageCount) ci.minImageCount = std::min(ci.minImageCount, caps.maxImageCount);
    ci.imageFormat = swap_format;
    ci.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    ci.imageExtent = extent;
    ci.imageArrayLayers = 1;
    ci.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | (swap_transfer_src ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
    ci.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    ci.preTransform = caps.currentTransform;
    // compositeAlpha must be a single bit. Without opaque, x & -x keeps the lowest supported one:
    // 0b0110 gives 0b0010.
    ci.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                            ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                            : VkCompositeAlphaFlagBitsKHR(caps.supportedCompositeAlpha & -caps.supportedCompositeAlpha);
    ci.presentMode = mode;
    ci.clipped = VK_TRUE;
    ci.oldSwapchain = swapchain;
    VkSwapchainKHR fresh = VK_NULL_HANDLE;
    KESTROVA_VK(vkCreateSwapchainKHR(device, &ci, nullptr, &fresh));
    // Comes after the creation, which needs the old handle alive as oldSwapchain. It also empties
    // the per-image lists, so that make_swap_views, which appends, keeps them in step with
    // swap_images.
    destroy_swapchain();
    swapchain = fresh;
    swapchain_stale = false;
    swap_extent = {extent.width, extent.height};
    uint32_t n = 0;
    // The driver may make more images than minImageCount, so the count is asked for first.
    vkGetSwapchainImagesKHR(device, swapchain, &n, nullptr);
    swap_images.resize(n);
    vkGetSwapchainImagesKHR(device, swapchain, &n, swap_images.data());
    swap_layouts.assign(n, VK_IMAGE_LAYOUT_UNDEFINED);
    make_swap_views();
    return true;
}

// An sRGB format the surface offers, else its first.
VkFormat Renderer::State::choose_swap_format() const {
    uint32_t n = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(physical, surface, &n, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(n);
    vkGetPhysicalDeviceSurfaceFormatsKHR(physical, surface, &n, formats.data());
    VkFormat chosen = formats.empty() ? VK_FORMAT_B8G8R8A8_SRGB : formats[0].format;
    // The loop runs to the end, so the last match wins: with both sRGB formats offered, the one
    // listed later is taken.
    for (auto& f : formats)
        if ((f.format == VK_FORMAT_B8G8R8A8_SRGB || f.format == VK_FORMAT_R8G8B8A8_SRGB) &&
            f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR)
            chosen = f.format;
    return chosen;
}

// Vertical sync unless the options ask otherwise and the surface allows it.
VkPresentModeKHR Renderer::State::choose_present_mode() const {
    uint32_t n = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(physical, surface, &n, nullptr);
    std::vector<VkPresentModeKHR> modes(n);
    vkGetPhysicalDeviceSurfacePresentModesKHR(physical, surface, &n, modes.data());
    VkPresentModeKHR mode = VK_PRESENT_MODE_FIFO_KHR;  // always available: vertical sync
    auto has = [&](VkPresentModeKHR m) { return std::find(modes.begin(), modes.end(), m) != modes.end(); };
    // Mailbox and Immediate each stand in for the other before falling back to FIFO, so either
    // request avoids vertical sync if the surface offers one of them.
    if (options.present_mode == PresentMode::Mailbox) {
        if (has(VK_PRESENT_MODE_MAILBOX_KHR)) mode = VK_PRESENT_MODE_MAILBOX_KHR;
        else if (has(VK_PRESENT_MODE_IMMEDIATE_KHR)) mode = VK_PRESENT_MODE_IMMEDIATE_KHR;
    } else if (options.present_mode == PresentMode::Immediate) {
        if (has(VK_PRESENT_MODE_IMMEDIATE_KHR)) mode = VK_PRESENT_MODE_IMMEDIATE_KHR;
        else if (has(VK_PRESENT_MODE_MAILBOX_KHR)) mode = VK_PRESENT_MODE_MAILBOX_KHR;
    }
    return mode;
}

// Entry i of swap_views and swap_rendered belongs to swap_images[i]. The semaphore goes with the
// image, not the frame slot, because the present waits on it and may still do so when the slot
// comes round again.
void Renderer::State::make_swap_views() {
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
}

void Renderer::State::destroy_swapchain() {
    if (!swapchain) return;
    wait_present();
    // Submitted frames may still use the views and semaphores, so the GPU must be idle before they
    // are destroyed. wait_present comes first, so the present thread has no frame left to submit.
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

// Folds what the present thread did back into the renderer's state: the slot it recycled, the
// present's result and the image it acquired ahead. Until this has run, ahead and swapchain_stale
// do not reflect the last hand-over.
void Renderer::State::wait_present() {
    if (!presenter) return;
    const PresentThread::Done done = presenter->wait();
    if (recycling) recycling->cmd_reset = recycling->cmd_reset || done.recycled;
    recycling = nullptr;
    // Neither result is an error here: the next acquire_window_image sees the mark and rebuilds
    // the swapchain.
    if (done.result == VK_ERROR_OUT_OF_DATE_KHR || done.result == VK_SUBOPTIMAL_KHR) {
        swapchain_stale = true;
    } else {
        KESTROVA_VK(done.result);
    }
    // A suboptimal acquire still yields an image and signals its semaphore, so it must be held
    // like a success. VK_NOT_READY changes nothing.
    if (done.acquire_result == VK_SUCCESS || done.acquire_result == VK_SUBOPTIMAL_KHR) {
        ahead = {true, done.next_image, next_acquire_semaphore};
    } else if (done.acquire_result == VK_ERROR_OUT_OF_DATE_KHR) {
        swapchain_stale = true;
    } else if (done.acquire_result != VK_NOT_READY) {
        KESTROVA_VK(done.acquire_result);
    }
}

// Gives up an image acquired but never drawn. Its semaphore was signalled with nothing to wait on
// it, and an acquire needs an unsignalled one, so it is replaced. The caller must have let the
// device go idle first.
void Renderer::State::drop_ahead() {
    if (!ahead.held) return;
    ahead.held = false;
    AcquireSemaphore& a = acquire_semaphores[ahead.semaphore];
    vkDestroySemaphore(device, a.semaphore, nullptr);
    VkSemaphoreCreateInfo si{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    KESTROVA_VK(vkCreateSemaphore(device, &si, nullptr, &a.semaphore));
    a.waited_by = 0;
}

// Turns the slot's copied window image into RGBA pixels. The GPU must have finished that slot's
// frame, since the mapped buffer is read directly.
void Renderer::State::collect_capture(Slot& s) {
    if (!s.capture_pending) return;
    s.capture_pending = false;
    Pixels px;
    px.width = s.capture_size.width;
    px.height = s.capture_size.height;
    px.rgba.resize(size_t(px.width) * px.height * 4);
    const auto* src = static_cast<const uint8_t*>(s.capture.mapped);
    // In BGRA formats red and blue change places: bytes 10, 20, 30, 255 become 30, 20, 10, 255.
    const bool bgra = swap_format == VK_FORMAT_B8G8R8A8_SRGB || swap_format == VK_FORMAT_B8G8R8A8_UNORM;
    for (size_t i = 0; i < px.rgba.size(); i += 4) {
        px.rgba[i + 0] = src[i + (bgra ? 2 : 0)];
        px.rgba[i + 1] = src[i + 1];
        px.rgba[i + 2] = src[i + (bgra ? 0 : 2)];
        px.rgba[i + 3] = src[i + 3];
    }
    window_capture = std::move(px);
}

// Yields the image this frame draws into; false means the window is skipped this frame.
bool Renderer::State::acquire_window_image(uint32_t& swap_index) {
    if (swapchain_stale && swapchain && !create_swapchain()) return false;
    if (!swapchain && !create_swapchain()) return false;
    const Extent want = options.surface->drawable_size ? options.surface->drawable_size() : swap_extent;
    // A changed drawable size rebuilds the swapchain; a zero width or height is ignored and the
    // present one kept.
    if (want != swap_extent && want.width && want.height && !create_swapchain()) return false;
    if (!ahead.held) {
        // The first frame, or the first after the swapchain was made
        // again: the present thread acquires every other image.
        const uint32_t k = next_acquire_semaphore;
        // The frame that last waited on this semaphore must be done before an acquire may signal
        // it again.
        if (const VkFence guard = acquire_guard(k))
            KESTROVA_VK(vkWaitForFences(device, 1, &guard, VK_TRUE, UINT64_MAX));
        VkResult r = vkAcquireNextImageKHR(device, swapchain, UINT64_MAX, acquire_semaphores[k].semaphore,
                                           VK_NULL_HANDLE, &swap_index);
        // Nothing was acquired, so this frame is given up; a later call acquires from the new
        // swapchain.
        if (r == VK_ERROR_OUT_OF_DATE_KHR) {
            create_swapchain();
            return false;
        }
        if (r != VK_SUBOPTIMAL_KHR) KESTROVA_VK(r);
        ahead = {true, swap_index, k};
    }
    swap_index = ahead.image;
    // Discards the old contents, and tells finish_window_image that nothing has been drawn yet.
    swap_layouts[swap_index] = VK_IMAGE_LAYOUT_UNDEFINED;
    return true;
}

void Renderer::State::finish_window_image(Slot& slot, uint32_t swap_index) {
    VkImageLayout& layout = swap_layouts[swap_index];
    if (layout == VK_IMAGE_LAYOUT_UNDEFINED) {
        // No camera drew into the window: present black, not garbage.
        barrier(slot.cmd, swap_images[swap_index], layout, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
        VkClearColorValue black_{};
        VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        vkCmdClearColorImage(slot.cmd, swap_images[swap_index], VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &black_, 1, &range);
        layout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    }
    // Without transfer-source support the request stays set and no copy is recorded.
    if (capture_window && swap_transfer_src) {
        capture_window = false;
        barrier(slot.cmd, swap_images[swap_index], layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
        layout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        // Four bytes a pixel, tightly packed: 1920 x 1080 needs 8,294,400 bytes.
        ensure_buffer(slot.capture, VkDeviceSize(swap_extent.width) * swap_extent.height * 4,
                      VK_BUFFER_USAGE_TRANSFER_DST_BIT);
        VkBufferImageCopy copy{};
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageExtent = {swap_extent.width, swap_extent.height, 1};
        vkCmdCopyImageToBuffer(slot.cmd, swap_images[swap_index], VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                               slot.capture.buffer, 1, &copy);
        slot.capture_pending = true;
        // The size is kept with the slot because swap_extent may change before collect_capture
        // reads the copy.
        slot.capture_size = swap_extent;
    }
    barrier(slot.cmd, swap_images[swap_index], layout, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    layout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
}

// Passes the recorded frame to the present thread along with the semaphore for its next acquire.
// wait_present must run before the results are used.
void Renderer::State::hand_to_present(Slot& slot, uint32_t swap_index) {
    if (!presenter) presenter = std::make_unique<PresentThread>(device, queue, queue_mutex);
    PresentThread::Frame handed;
    handed.cmd = slot.cmd;
    handed.fence = slot.fence;
    handed.acquired = acquire_semaphores[ahead.semaphore].semaphore;
    handed.rendered = swap_rendered[swap_index];
    handed.swapchain = swapchain;
    handed.image = swap_index;
    // Ties the semaphore to this frame, whose submission waits on it, so its next use can be held
    // back until then.
    acquire_semaphores[ahead.semaphore].waited_by = frame_number;
    ahead.held = false;
    // The other slot's frame was submitted before this one; by the time
    // this frame is presented it has usually finished.
    Slot& other = slots[frame_number % kFramesInFlight];
    // Frame 0 marks a slot not yet used. The pointer in recycling lets wait_present note the reset
    // on the right slot.
    if (other.frame != 0 && !other.cmd_reset) {
        handed.recycle = {other.cmd, other.fence};
        recycling = &other;
    }
    // The two acquire semaphores take turns: after 0 comes 1, then 0 again.
    next_acquire_semaphore = 1 - ahead.semaphore;
    handed.next_acquired = acquire_semaphores[next_acquire_semaphore].semaphore;
    handed.next_guard = acquire_guard(next_acquire_semaphore);
    presenter->hand_over(handed);
}

}  // namespace kestrova::engine::gpu
