#pragma once
// The window's presents made on a thread of the renderer's own. With the
// software driver and an X server without DRI3, a present waits for the
// rasteriser to finish the frame and then copies the whole picture through
// the socket (about 2 ms at 1440 x 810); made here, that overlaps the next
// frame's work instead of holding the frame that asked for it.
// Included by the GPU layer's own .cpp files only (it names Vulkan types).

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/gpu/vk.hpp"

namespace kestrova::engine::gpu {

class PresentThread {
public:
    // Every use of `queue`, here and by the caller, holds `queue_mutex`:
    // Vulkan leaves a queue's synchronisation to the program.
    PresentThread(VkQueue queue, std::mutex& queue_mutex);
    // Makes the present still waiting, then ends the thread.
    ~PresentThread();
    PresentThread(const PresentThread&) = delete;
    PresentThread& operator=(const PresentThread&) = delete;

    // Hands over one present; the one before must have been waited for, so
    // the swapchain is never used on two threads at once and no more than
    // one frame waits here.
    void present(VkSwapchainKHR swapchain, uint32_t image, VkSemaphore rendered);
    // Waits until the present handed over has been made and returns its
    // result (VK_SUCCESS when there was none). After it the caller may use
    // the swapchain again.
    VkResult wait();

private:
    void run();

    VkQueue queue_;
    std::mutex& queue_mutex_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;  // handed over, not yet made
    bool stopping_ = false;
    VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
    uint32_t image_ = 0;
    VkSemaphore rendered_ = VK_NULL_HANDLE;
    VkResult result_ = VK_SUCCESS;
    std::thread thread_;
};

}  // namespace kestrova::engine::gpu
