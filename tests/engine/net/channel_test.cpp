/*
 * Tests a channel with copyable senders and one receiver, first across threads and then step by
 * step on one thread. The channel counts as closed once the last sender has gone and the waiting
 * values are taken, so the tests reset their own tx at chosen points.
 */
#include "engine/net/channel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kestrova::engine::net {
namespace {

TEST(Channel, KeepsEachSendersOrderAcrossThreadsAndClosesAfterTheLastSender) {
    auto [tx, rx] = channel<std::pair<int, int>>();
    constexpr int kSenders = 4, kEach = 2000;
    std::vector<std::thread> threads;
    for (int s = 0; s < kSenders; ++s)
        threads.emplace_back([s, copy = tx] {
            for (int i = 0; i < kEach; ++i) ASSERT_TRUE(copy.send({s, i}));
        });
    // The threads hold their own copies. If this one stayed, the channel would not close and the
    // loop below would end only after a 20 second wait.
    tx.reset();

    // Senders may interleave freely, but each one's numbers must arrive as 0, 1, 2 and so on.
    std::vector<int> next_of(kSenders, 0);
    int total = 0;
    while (auto item = rx.recv_for(std::chrono::seconds(20))) {
        EXPECT_EQ(item->second, next_of[item->first]++) << "sender " << item->first;
        ++total;
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(total, kSenders * kEach);
    EXPECT_TRUE(rx.closed());
}

TEST(Channel, EachEndSeesTheOtherGo) {
    {
        auto [tx, rx] = channel<int>();
        ASSERT_TRUE(tx.send(1));
        tx.reset();
        EXPECT_FALSE(rx.closed()) << "a value is still waiting";
        EXPECT_EQ(rx.try_recv(), 1);
        EXPECT_TRUE(rx.closed());
        EXPECT_EQ(rx.try_recv(), std::nullopt);
    }
    {
        auto [tx, rx] = channel<int>();
        auto copy = tx;
        tx.reset();
        EXPECT_FALSE(rx.closed()) << "a copy still sends";
        rx.reset();
        EXPECT_FALSE(copy.send(2));
    }
    {
        auto [tx, rx] = channel<int>();
        tx.send(1);
        tx.send(2);
        tx.send(3);
        EXPECT_EQ(rx.drain(), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(rx.drain().empty());
    }
}

TEST(Channel, WakerHearsEverySendAndTheLastSenderLeaving) {
    auto [tx, rx] = channel<int>();
    std::atomic<int> wakes{0};
    rx.set_waker([&] { ++wakes; });
    auto copy = tx;
    tx.send(1);
    copy.send(2);
    // Nothing has been received yet, so the wakes come from the sends themselves.
    EXPECT_EQ(wakes, 2);
    tx.reset();
    EXPECT_EQ(wakes, 2) << "another sender is left";
    copy.reset();
    EXPECT_EQ(wakes, 3);
    // wakes is declared after the channel and so destroyed before it; removing the waker first
    // leaves no call that could reach it.
    rx.set_waker(nullptr);
    EXPECT_EQ(rx.drain(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace kestrova::engine::net
