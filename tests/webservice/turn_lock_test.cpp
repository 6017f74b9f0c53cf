// The service's lock: one holder at a time, and a request that waits is not
// passed by thousands of others while the holders keep coming back for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "webservice/turn_lock.hpp"

namespace kestrova::webservice::testing {
namespace {

TEST(TurnLock, OneHolderAtATime) {
    TurnLock lock;
    std::int64_t count = 0;  // guarded by the lock alone
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20'000; ++i) {
                std::lock_guard held(lock);
                ++count;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(count, 8 * 20'000);
}

// Four threads take the lock again as soon as they let it go, each holding
// it a little while; a fifth asks now and then. A plain mutex lets the four
// pass it thousands of times while it waits.
TEST(TurnLock, AWaiterIsNotPassedByThousands) {
    TurnLock lock;
    std::atomic<std::uint64_t> passes{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> holders;
    for (int t = 0; t < 4; ++t)
        holders.emplace_back([&] {
            while (!done.load()) {
                std::lock_guard held(lock);
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
                while (std::chrono::steady_clock::now() < until) {
                }
                passes.fetch_add(1);
            }
        });
    std::uint64_t most = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t before = passes.load();
        {
            std::lock_guard held(lock);
            most = std::max(most, passes.load() - before);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    done = true;
    for (auto& t : holders) t.join();
    // Its wait as the first of the queue, and each holder's before it, at
    // about fifty passes each; far below what a plain mutex lets by.
    EXPECT_LT(most, 1'000u);
}

}  // namespace
}  // namespace kestrova::webservice::testing
