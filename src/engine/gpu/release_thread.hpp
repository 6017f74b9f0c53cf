#pragma once
// Memory handed back off the frame. Freeing a large block returns its pages
// to the system (the C library maps blocks of a MiB or more on their own),
// and the kernel's unmapping of a staging buffer or a picture's texels
// costs milliseconds; made here, the frame that let go of the memory goes on. The work only frees: nothing waits for it but shutdown.
// Included by the GPU layer's own .cpp files only.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrova::engine::gpu {

class ReleaseThread {
public:
    ReleaseThread();
    // Does what was handed over, then ends the thread.
    ~ReleaseThread();
    ReleaseThread(const ReleaseThread&) = delete;
    ReleaseThread& operator=(const ReleaseThread&) = delete;

    // Runs `job` on the thread, after the jobs handed over before it.
    void hand_over(std::function<void()> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kestrova::engine::gpu
