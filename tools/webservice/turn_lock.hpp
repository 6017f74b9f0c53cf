#pragma once
// The service's one lock, taken by turns once a request has waited long.
//
// A plain mutex lets whoever asks at the moment it is let go have it: the
// thread that lets it go is still on its core and takes it again for its
// next request before a waiter is even awake. That is fast, but under a
// steady stream one request could wait while thousands passed it. Here the
// waiters queue in the order they came, and the first of them is woken when
// the lock is let go; a newcomer may still get in first (the fast hand-over
// stays), but once the first waiter has been first for kMostWaitBeforeTurn,
// the lock is handed to it as it is let go, with no gap for a newcomer. A
// request then waits about that long for each one queued before it, at
// most. The queue is bounded by the threads that serve requests: each waits
// in it at most once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kestrova::webservice {

inline constexpr std::chrono::microseconds kMostWaitBeforeTurn{1'000};

class TurnLock {
public:
    TurnLock() = default;
    TurnLock(const TurnLock&) = delete;
    TurnLock& operator=(const TurnLock&) = delete;

    void lock();
    void unlock();

private:
    struct Waiter {
        std::condition_variable wake;
        std::chrono::steady_clock::time_point first_since;  // first in the queue from
        bool woken = false;   // told the lock is free, not yet awake
        bool handed = false;  // given the lock by the one that let it go
        Waiter* next = nullptr;
    };
    bool take() {
        bool free = false;
        return held_.compare_exchange_strong(free, true);
    }
    void join_queue(Waiter& w);
    void leave_queue(Waiter& w);

    // Taken and let go without the queue's mutex while nobody waits, so
    // the thread that lets the lock go takes it back as fast as a mutex's.
    std::atomic<bool> held_{false};
    std::atomic<int> waiting_{0};  // in the queue
    std::mutex mutex_;             // guards the queue and the waiters' flags
    Waiter* first_ = nullptr;      // came first
    Waiter* last_ = nullptr;
};

}  // namespace kestrova::webservice
