#include "engine/gpu/release_thread.hpp"

namespace kestrova::engine::gpu {

ReleaseThread::ReleaseThread() : thread_([this] { run(); }) {}

ReleaseThread::~ReleaseThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ReleaseThread::hand_over(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void ReleaseThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        {
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            // What the job holds is freed here too, before the lock is
            // taken again: a frame handing over a job never waits for it.
        }
        lock.lock();
    }
}

}  // namespace kestrova::engine::gpu
