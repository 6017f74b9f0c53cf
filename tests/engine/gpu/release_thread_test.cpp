#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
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

// What a job holds (a picture's texels) is let go of on the thread as well,
// and while it is, a frame handing over its next job does not wait for it.
TEST(ReleaseThread, WhatAJobHoldsIsFreedOnTheThreadWhileTheNextIsHandedOver) {
    struct Held {
        Held(std::promise<void>& started, std::shared_future<void> handed_over, std::atomic<bool>& on_caller,
             std::atomic<bool>& went_on)
            : caller(std::this_thread::get_id()),
              started(started),
              handed_over(std::move(handed_over)),
              on_caller(on_caller),
              went_on(went_on) {}
        Held(const Held&) = delete;
        ~Held() {
            on_caller = std::this_thread::get_id() == caller;
            started.set_value();
            // Held for at most this long: a thread freeing it under its lock
            // keeps the next hand-over waiting until then.
            went_on = handed_over.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        }
        std::thread::id caller;
        std::promise<void>& started;
        std::shared_future<void> handed_over;
        std::atomic<bool>& on_caller;
        std::atomic<bool>& went_on;
    };
    std::promise<void> started, handed;
    std::atomic<bool> on_caller{true}, went_on{false};
    {
        ReleaseThread releaser;
        auto held = std::make_shared<Held>(started, handed.get_future().share(), on_caller, went_on);
        releaser.hand_over([held = std::move(held)] {});
        started.get_future().wait();
        releaser.hand_over([] {});
        handed.set_value();
    }
    EXPECT_FALSE(on_caller.load());
    EXPECT_TRUE(went_on.load());
}

}  // namespace
