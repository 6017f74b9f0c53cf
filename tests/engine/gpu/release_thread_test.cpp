#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/gpu/release_thread.hpp"

namespace {

using kestrova::engine::gpu::ReleaseThread;

// Every job handed over runs once, in order, off the caller's thread, and
// the last ones still run when the thread is ended right after handing them
// over (a renderer going away frees what it let go of before its device).
TEST(ReleaseThread, RunsEveryJobInOrderOffTheCallersThreadBeforeItEnds) {
    for (const int jobs : {1, 3, 500}) {
        std::vector<int> ran;
        std::atomic<int> on_caller{0};
        const std::thread::id caller = std::this_thread::get_id();
        {
            ReleaseThread releaser;
            for (int i = 0; i < jobs; ++i)
                releaser.hand_over([&ran, &on_caller, caller, i] {
                    if (std::this_thread::get_id() == caller) ++on_caller;
                    ran.push_back(i);
                });
        }
        std::vector<int> want(jobs);
        for (int i = 0; i < jobs; ++i) want[i] = i;
        EXPECT_EQ(ran, want) << jobs << " jobs";
        EXPECT_EQ(on_caller.load(), 0) << jobs << " jobs";
    }
}

}  // namespace
