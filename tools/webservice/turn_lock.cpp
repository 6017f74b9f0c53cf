#include "webservice/turn_lock.hpp"

namespace kestrova::webservice {

void TurnLock::lock() {
    // Free: the first waiter, if any, has not been first for long, or it
    // would have been handed the lock.
    if (take()) return;
    std::unique_lock guard(mutex_);
    Waiter w;
    join_queue(w);
    for (;;) {
        // Also right after joining: a lock let go before this waiter was
        // counted told nobody.
        w.woken = false;
        if (take()) {
            leave_queue(w);
            return;
        }
        w.wake.wait(guard);
        if (w.handed) return;  // already out of the queue
    }
}

void TurnLock::unlock() {
    if (waiting_.load() == 0) {
        held_.store(false);
        if (waiting_.load() == 0) return;
        // One joined meanwhile and may have found the lock still held.
        std::lock_guard guard(mutex_);
        if (first_ && !first_->woken) {
            first_->woken = true;
            first_->wake.notify_one();
        }
        return;
    }
    std::lock_guard guard(mutex_);
    Waiter* first = first_;
    if (!first) {
        held_.store(false);
        return;
    }
    if (std::chrono::steady_clock::now() - first->first_since >= kMostWaitBeforeTurn) {
        // Its turn: the lock stays held, now by it, so no newcomer gets in.
        leave_queue(*first);
        first->handed = true;
    } else {
        held_.store(false);
        if (first->woken) return;  // told already, and on its way
        first->woken = true;
    }
    // Under the guard: a waiter handed the lock may return and be gone as
    // soon as the guard is let go.
    first->wake.notify_one();
}

void TurnLock::join_queue(Waiter& w) {
    if (!first_) w.first_since = std::chrono::steady_clock::now();
    (last_ ? last_->next : first_) = &w;
    last_ = &w;
    waiting_.fetch_add(1);
}

void TurnLock::leave_queue(Waiter& w) {
    Waiter* before = nullptr;
    for (Waiter* at = first_; at != &w; at = at->next) before = at;
    (before ? before->next : first_) = w.next;
    if (last_ == &w) last_ = before;
    // The next one's time as first begins now.
    if (!before && first_) first_->first_since = std::chrono::steady_clock::now();
    w.next = nullptr;
    waiting_.fetch_sub(1);
}

}  // namespace kestrova::webservice
