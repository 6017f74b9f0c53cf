#pragma once
// The window's frames handed over to a thread of the renderer's own once
// recorded: it submits the frame, presents it and acquires the image the
// next frame draws into. With the software driver and an X server without
// DRI3, a present waits for the rasteriser to finish the frame and then
// copies the whole picture through the socket (about 2 ms at 1440 x 810),
// and an acquire asks the X server for the window's size and waits for the
// answer behind that copy; the submission wakes the driver's queue thread.
// Made here, none of them holds the frame that asked for them, and the one
// wake and one wait the frame keeps cannot meet the others' stalls. The
// thread also resets the command buffer of the frame before, once the GPU is
// done with it: the software driver frees every recorded command one by one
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
    // Makes the frame still waiting (submission and present), then ends the
    // thread; it acquires no further image then.
    ~PresentThread();
    PresentThread(const PresentThread&) = delete;
    PresentThread& operator=(const PresentThread&) = delete;

    // A command buffer to reset after the present, if its fence has
    // signalled by then; its pool is left to this thread until `wait`.
    struct Recycle {
        VkCommandBuffer cmd = VK_NULL_HANDLE;
        VkFence fence = VK_NULL_HANDLE;
    };
    struct Frame {
        // The submission: `cmd` waits for `acquired` and signals `rendered`
        // and `fence`.
        VkCommandBuffer cmd = VK_NULL_HANDLE;
        VkFence fence = VK_NULL_HANDLE;
        VkSemaphore acquired = VK_NULL_HANDLE;
        VkSemaphore rendered = VK_NULL_HANDLE;
        // The present of `image`, after `rendered`.
        VkSwapchainKHR swapchain = VK_NULL_HANDLE;
        uint32_t image = 0;
        Recycle recycle;
        // The next frame's image is acquired with `next_acquired`, once
        // `next_guard` (the last submission that waited on it, if it may not
        // have finished) has signalled. None: no image is acquired.
        VkSemaphore next_acquired = VK_NULL_HANDLE;
        VkFence next_guard = VK_NULL_HANDLE;
    };
    struct Done {
        VkResult result = VK_SUCCESS;  // the present's
        bool recycled = false;         // the command buffer handed over was reset
        // The acquire's: VK_NOT_READY when none was made (no semaphore given,
        // or the present found the swapchain out of date or suboptimal).
        VkResult acquire_result = VK_NOT_READY;
        uint32_t next_image = 0;
    };

    // Hands over one frame; the one before must have been waited for, so
    // the swapchain is never used on two threads at once and no more than
    // one frame waits here.
    void hand_over(const Frame& frame);
    // Waits until the frame handed over has been submitted and presented,
    // and the next image acquired, and says how it went (VK_SUCCESS, nothing
    // recycled nor acquired, when there was none). After it the caller may
    // use the queue, the swapchain and the recycled buffer's pool again.
    Done wait();

private:
    void run();
    Done make(const Frame& frame);

    VkDevice device_;
    VkQueue queue_;
    std::mutex& queue_mutex_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;  // handed over, not yet made
    bool stopping_ = false;
    Frame frame_;
    Done done_;
    std::thread thread_;
};

}  // namespace kestrova::engine::gpu
