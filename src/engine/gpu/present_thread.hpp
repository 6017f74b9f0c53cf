#pragma once
// The window's presents made on a thread of the renderer's own. With the
// software driver and an X server without DRI3, a present waits for the
// rasteriser to finish the frame and then copies the whole picture through
// the socket (about 2 ms at 1440 x 810); made here, that overlaps the next
// frame's work instead of holding the frame that asked for it. The thread
// also resets the command buffer of the frame before, once the GPU is done
// with it: the software driver frees every recorded command one by one
// there, a few tenths of a millisecond a frame.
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
    PresentThread(VkDevice device, VkQueue queue, std::mutex& queue_mutex);
    // Makes the present still waiting, then ends the thread.
    ~PresentThread();
    PresentThread(const PresentThread&) = delete;
    PresentThread& operator=(const PresentThread&) = delete;


    // A command buffer to reset after the present, if its fence has
    // signalled by then; its pool is left to this thread until `wait`.
    struct Recycle {
        VkCommandBuffer cmd = VK_NULL_HANDLE;
        VkFence fence = VK_NULL_HANDLE;
    };
    struct Done {
        VkResult result = VK_SUCCESS;
        bool recycled = false;  // the command buffer handed over was reset
    };

    // Hands over one present; the one before must have been waited for, so
    // the swapchain is never used on two threads at once and no more than
    // one frame waits here.
    void present(VkSwapchainKHR swapchain, uint32_t image, VkSemaphore rendered, Recycle recycle);
    // Waits until the present handed over has been made and says how it
    // went (VK_SUCCESS, nothing recycled, when there was none). After it the
    // caller may use the swapchain and the recycled buffer's pool again.
    Done wait();

private:
    void run();

    VkDevice device_;
    VkQueue queue_;
    std::mutex& queue_mutex_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;  // handed over, not yet made
    bool stopping_ = false;
    VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
    uint32_t image_ = 0;
    VkSemaphore rendered_ = VK_NULL_HANDLE;
    Recycle recycle_;
    Done done_;
    std::thread thread_;
};

}  // namespace kestrova::engine::gpu
