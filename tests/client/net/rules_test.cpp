/*
 * Drives the link's free functions on plain Net values. A test sets the fields a rule depends on,
 * calls the function, then reads the outcome from the Net, the events list or the returned hello.
 * The cases cover the wall-clock jitter, the queue of a link not yet welcomed, what survives a
 * drop, when a failure is reported and what a hello carries.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "client/env.hpp"
#include "client/net/intake.hpp"
#include "client/net/net.hpp"

namespace kestrova::client::net {
namespace {

using namespace std::chrono;

TEST(NetJitter, TheWallClocksFractionOfASecondSpreadOverFourSeconds) {
    const auto at = [](std::int64_t ticks_100ns) { return system_clock::time_point(duration_cast<system_clock::duration>(duration<std::int64_t, std::ratio<1, 10000000>>(ticks_100ns))); };
    struct Case {
        std::int64_t ticks;
        std::int64_t ms;
    };
    // The fraction of the second is multiplied by four and cut to whole milliseconds: .75 s gives
    // 3000, .9999 s gives 3999.6 and so 3999. One tick of 100 ns is worth 0.0004 ms, hence 0.
    const Case cases[] = {
        {1'700'000'000'0000000 + 7'500'000, 3000},  // x.75 s
        {1'700'000'000'0000000 + 9'999'000, 3999},  // x.9999 s
        {1'700'000'000'0000000 + 9'999'999, 3999},  // never the full four seconds
        {1'700'000'000'0000000, 0},                 // x.0 s
        {1, 0},
        {-2'500'000, 0},  // before 1970
    };
    for (const Case& c : cases) EXPECT_EQ(reconnect_jitter(at(c.ticks)).count(), c.ms) << c.ticks;
}

TEST(NetSend, OnlyAWelcomedLinkSendsAndLateInputsAndPingsAreDropped) {
    Net net;
    net_send(net, protocol::client_msg::Input{1, 4});
    net_send(net, protocol::client_msg::Ping{5});
    net_send(net, protocol::client_msg::CreateRoom{});
    net_send(net, protocol::client_msg::Leave{});
    ASSERT_EQ(net.queue.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<protocol::client_msg::CreateRoom>(net.queue[0]));
    EXPECT_TRUE(std::holds_alternative<protocol::client_msg::Leave>(net.queue[1]));

    // Equal messages are not merged: the two already waiting plus 1000 make 1002.
    for (int i = 0; i < 1000; ++i) net_send(net, protocol::client_msg::SetName{"n"});
    EXPECT_EQ(net.queue.size(), 1002u) << "no bound on what waits";
    net.token = "t";
    net.last_error = reason::Lost{};
    net.room = protocol::RoomView{};
    net.has_seat = true;
    net_drop_connection(net);
    EXPECT_TRUE(net.queue.empty());
    EXPECT_FALSE(net.room);
    EXPECT_FALSE(net.has_seat);
    EXPECT_EQ(net.token, "t") << "kept across a drop";
    EXPECT_TRUE(net.last_error) << "kept across a drop";
}

TEST(NetReconnect, ABackgroundLinkOutsideARoomFailsQuietly) {
    struct Case {
        bool quiet, in_room;
        bool reported;
    };
    // Quiet silences a failure only outside a room; with a room held, the same quiet link still
    // reports it.
    for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        Net net;
        net.quiet = c.quiet;
        if (c.in_room) net.room = protocol::RoomView{};
        net.now = 100.0;
        std::vector<NetEvent> events;
        net_schedule_reconnect(net, reason::Closed{protocol::CloseReason::Replaced}, events);
        EXPECT_EQ(events.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(net.last_error.has_value(), c.reported);
        EXPECT_TRUE(net.replaced);
        // With now at 100, the bounds are a wait of 30 s plus a spread of under 4 s, the range
        // that reconnect_jitter gives.
        EXPECT_GE(net.next_attempt, 130.0);
        EXPECT_LT(net.next_attempt, 134.0);
        EXPECT_EQ(net.state, Idle);
    }
}

TEST(NetHello, TheTokenGoesOnlyOverTlsOrToThisMachine) {
    struct Case {
        const char* url;
        bool carries;
    };
    // The whole host has to match: a name that merely begins with localhost is refused, and so is
    // 0.0.0.0. Over wss a remote host is accepted.
    const Case cases[] = {
        {"ws://example.test/ws", false},   {"ws://play.example.test:7878/ws", false},
        {"ws://0.0.0.0:7878/ws", false},   {"ws://localhost.example.test/ws", false},
        {"wss://example.test/ws", true},   {"ws://localhost:7878/ws", true},
        {"ws://127.0.0.1:7878/ws", true},  {"ws://[::1]:7878/ws", true},
    };
    Net net;
    net.name = "Ana";
    net.token = "secret";
    for (const Case& c : cases) {
        const auto hello = make_hello(net, env::secret_may_travel_to(c.url));
        EXPECT_EQ(hello.token.has_value(), c.carries) << c.url;
        EXPECT_EQ(hello.name, "Ana");
        EXPECT_EQ(hello.version, 24);
    }
    EXPECT_FALSE(make_hello(net, true).seat) << "a seat only when resuming";
    // The id gets a nonzero byte so that it differs from a default one.
    net.has_seat = true;
    net.seat_id[0] = 9;
    net.state = Resuming;
    EXPECT_EQ(make_hello(net, true).seat, net.seat_id);
}

}  // namespace
}  // namespace kestrova::client::net
