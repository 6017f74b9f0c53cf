#include "engine/gpu/present_thread.hpp"

#include <pthread.h>

namespace kestrova::engine::gpu {

PresentThread::PresentThread(VkDevice device, VkQueue queue, std::mutex& queue_mutex)
    : device_(device), queue_(queue), queue_mutex_(queue_mutex), thread_([this] { run(); }) {
    pthread_setname_np(thread_.native_handle(), "present");
}

PresentThread::~PresentThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PresentThread::hand_over(const Frame& frame) {
    {
        std::lock_guard lock(mutex_);
        KESTROVA_CHECK(!pending_, "a frame was handed over before the last one was waited for");
        frame_ = frame;
        done_ = {};
        pending_ = true;
    }
    changed_.notify_all();
}

PresentThread::Done PresentThread::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_; });
    const Done d = done_;
    done_ = {};
    return d;
}

PresentThread::Done PresentThread::make(const Frame& f) {
    Done d;
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    VkSubmitInfo si{};
    si.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    si.waitSemaphoreCount = 1;
    si.pWaitSemaphores = &f.acquired;
    si.pWaitDstStageMask = &wait_stage;
    si.commandBufferCount = 1;
    si.pCommandBuffers = &f.cmd;
    si.signalSemaphoreCount = 1;
    si.pSignalSemaphores = &f.rendered;
    VkPresentInfoKHR pi{};
    pi.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    pi.waitSemaphoreCount = 1;
    pi.pWaitSemaphores = &f.rendered;
    pi.swapchainCount = 1;
    pi.pSwapchains = &f.swapchain;
    pi.pImageIndices = &f.image;
    {
        std::lock_guard queue_lock(queue_mutex_);
        KESTROVA_VK(vkQueueSubmit(queue_, 1, &si, f.fence));
        d.result = vkQueuePresentKHR(queue_, &pi);
    }
    // Only a buffer the GPU has finished with: this thread waits for no
    // frame but the one whose wait on the next image's semaphore must be over.
    if (f.recycle.cmd && vkGetFenceStatus(device_, f.recycle.fence) == VK_SUCCESS) {
        KESTROVA_VK(vkResetCommandBuffer(f.recycle.cmd, 0));
        d.recycled = true;
    }
    // A swapchain the present found out of date or no longer a match for the
    // window is made again by the next frame, which then acquires itself.
    if (!f.next_acquired || d.result != VK_SUCCESS) return d;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return d;
    }
    if (f.next_guard) KESTROVA_VK(vkWaitForFences(device_, 1, &f.next_guard, VK_TRUE, UINT64_MAX));
    d.acquire_result =
        vkAcquireNextImageKHR(device_, f.swapchain, UINT64_MAX, f.next_acquired, VK_NULL_HANDLE, &d.next_image);
    return d;
}

void PresentThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return pending_ || stopping_; });
        // A frame handed over before the stop is still made: its image was
        // acquired and must go back to the swapchain, and its fence signal.
        if (!pending_) return;
        const Frame f = frame_;
        lock.unlock();
        const Done d = make(f);
        lock.lock();
        done_ = d;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace kestrova::engine::gpu
