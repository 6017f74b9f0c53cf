#include "engine/gpu/present_thread.hpp"

#include <pthread.h>

namespace kestrova::engine::gpu {

PresentThread::PresentThread(VkQueue queue, std::mutex& queue_mutex)
    : queue_(queue), queue_mutex_(queue_mutex), thread_([this] { run(); }) {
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

void PresentThread::present(VkSwapchainKHR swapchain, uint32_t image, VkSemaphore rendered) {
    {
        std::lock_guard lock(mutex_);
        KESTROVA_CHECK(!pending_, "a present was handed over before the last one was waited for");
        swapchain_ = swapchain;
        image_ = image;
        rendered_ = rendered;
        result_ = VK_SUCCESS;
        pending_ = true;
    }
    changed_.notify_all();
}

VkResult PresentThread::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_; });
    const VkResult r = result_;
    result_ = VK_SUCCESS;
    return r;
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
        VkResult r;
        {
            std::lock_guard queue_lock(queue_mutex_);
            r = vkQueuePresentKHR(queue_, &pi);
        }
        lock.lock();
        result_ = r;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace kestrova::engine::gpu
