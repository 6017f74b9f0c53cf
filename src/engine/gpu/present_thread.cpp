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

void PresentThread::present(VkSwapchainKHR swapchain, uint32_t image, VkSemaphore rendered, Recycle recycle) {
    {
        std::lock_guard lock(mutex_);
        KESTROVA_CHECK(!pending_, "a present was handed over before the last one was waited for");
        swapchain_ = swapchain;
        image_ = image;
        rendered_ = rendered;
        recycle_ = recycle;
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

void PresentThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return pending_ || stopping_; });
        // A present handed over before the stop is still made: its image
        // was acquired and must go back to the swapchain.
        if (!pending_) return;
        VkPresentInfoKHR pi{};
        pi.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        pi.waitSemaphoreCount = 1;
        pi.pWaitSemaphores = &rendered_;
        pi.swapchainCount = 1;
        pi.pSwapchains = &swapchain_;
        pi.pImageIndices = &image_;
        lock.unlock();
        Done d;
        {
            std::lock_guard queue_lock(queue_mutex_);
            d.result = vkQueuePresentKHR(queue_, &pi);
        }
        // Only a buffer the GPU has finished with: this thread never waits
        // for the GPU, so the frames in flight stay as they are.
        if (recycle_.cmd && vkGetFenceStatus(device_, recycle_.fence) == VK_SUCCESS) {
            KESTROVA_VK(vkResetCommandBuffer(recycle_.cmd, 0));
            d.recycled = true;
        }
        lock.lock();
        done_ = d;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace kestrova::engine::gpu
