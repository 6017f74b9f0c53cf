// The fault knobs at the level of messages: state messages pushed through a
// link's knobs arrive lost, late, swapped, doubled or spoilt as set, and the
// one-off knobs end or spoil the link as the client must survive.

#include <gtest/gtest.h>

#include <boost/beast/websocket/error.hpp>
#include <chrono>

#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace sm = protocol::server_msg;
using std::chrono::milliseconds;

protocol::ServerMsg snapshot(std::uint32_t frame) {
    sm::Snapshot s;
    s.frame = frame;
    s.state = {1, 2, 3};
    return s;
}

// The frames of what arrived before the pong of a ping sent after the
// pushes; 0 for a message that did not decode.
std::vector<std::uint32_t> frames_heard(ScriptedClient& client) {
    client.send(protocol::client_msg::Ping{4242});
    std::vector<std::uint32_t> frames;
    for (;;) {
        auto bytes = client.next_bytes();
        if (!bytes) throw ScriptError("the link ended before the pong");
        auto msg = protocol::decode_server_msg(*bytes);
        if (!msg) {
            frames.push_back(0);
            continue;
        }
        if (std::holds_alternative<sm::Pong>(*msg)) return frames;
        frames.push_back(std::get<sm::Snapshot>(*msg).frame);
    }
}

struct Pushed {
    ServerFixture f;
    Person ana;
    LinkId link;
    explicit Pushed(GameServerOptions o = {}) : f(std::move(o)), ana(person(f, "Ana")), link(f.link_of(ana.welcome.seat)) {}
    // Refused, and so left out, once a knob has ended the link.
    void push(std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t frame = first; frame <= last; ++frame) f.server->push(link, snapshot(frame));
    }
};

TEST(Faults, StateMessagesGoOutAsTheKnobsSay) {
    auto knobs = [](auto set) {
        FaultKnobs k;
        set(k);
        return k;
    };
    struct Case {
        const char* what;
        FaultKnobs knobs;
        std::vector<std::uint32_t> heard;
    };
    const Case cases[] = {
        {"no knob", {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"delay 150 ± 50",
         knobs([](FaultKnobs& k) {
             k.delay = milliseconds(150);
             k.jitter = milliseconds(50);
         }),
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"every pair swapped", knobs([](FaultKnobs& k) { k.reorder = 1; }), {2, 1, 4, 3, 6, 5, 8, 7}},
        {"every second pair swapped", knobs([](FaultKnobs& k) { k.reorder = 2; }), {1, 2, 4, 3, 5, 6, 8, 7}},
        {"every one twice", knobs([](FaultKnobs& k) { k.duplicate = 1.0; }), {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}},
        {"every third spoilt", knobs([](FaultKnobs& k) { k.malformed = 3; }), {1, 2, 0, 4, 5, 0, 7, 8}},
        {"all lost", knobs([](FaultKnobs& k) { k.drop = 1.0; }), {}},
    };
    for (const Case& c : cases) {
        Pushed p;
        ASSERT_TRUE(p.f.server->set_faults(p.link, c.knobs)) << c.what;
        p.push(1, 8);
        EXPECT_EQ(frames_heard(*p.ana.client), c.heard) << c.what;
    }
}

// Drawn per link from the seed: the same seed loses and doubles the same
// messages, and the share lost or doubled is near the probability.
TEST(Faults, ProbabilitiesDrawFromTheSeed) {
    auto run = [](std::uint64_t seed) {
        GameServerOptions o;
        o.fault_seed = seed;
        o.faults.drop = 0.25;
        o.faults.duplicate = 0.25;
        Pushed p(std::move(o));
        p.push(1, 400);
        return frames_heard(*p.ana.client);
    };
    const auto heard = run(5);
    EXPECT_EQ(run(5), heard);
    EXPECT_NE(run(6), heard);
    std::size_t doubled = 0, distinct = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (i > 0 && heard[i] == heard[i - 1]) ++doubled;
        else ++distinct;
        if (i > 0) {
            EXPECT_LE(heard[i - 1], heard[i]) << "in order";
        }
    }
    EXPECT_GT(distinct, 250u);
    EXPECT_LT(distinct, 350u);
    EXPECT_GT(doubled, 40u);
    EXPECT_LT(doubled, 110u);
}

TEST(Faults, OneOffsEndOrSpoilTheLink) {
    const std::string too_big = make_error_code(boost::beast::websocket::error::message_too_big).message();
    struct Case {
        const char* what;
        FaultKnobs knobs;
        std::vector<std::uint32_t> heard;      // the snapshots before the end
        std::optional<protocol::CloseReason> notice;
        std::optional<std::string> error;      // none: a close frame ended it
    };
    FaultKnobs bad_frame, oversized, timeout, cut;
    bad_frame.bad_frame = 2;
    oversized.oversized = 1;
    timeout.close = CloseKnob{protocol::CloseReason::Timeout, 0};
    cut.close = CloseKnob{std::nullopt, 3};
    const Case cases[] = {
        {"a frame of a reserved opcode after two", bad_frame, {1, 2}, std::nullopt, "any"},
        {"a message of 300 KiB after one", oversized, {1}, std::nullopt, too_big},
        {"a close for inactivity at once", timeout, {}, protocol::CloseReason::Timeout, std::nullopt},
        {"a cut after three", cut, {1, 2, 3}, std::nullopt, "any"},
    };
    for (const Case& c : cases) {
        Pushed p;
        ASSERT_TRUE(p.f.server->set_faults(p.link, c.knobs)) << c.what;
        p.push(1, 4);
        for (std::uint32_t frame : c.heard) EXPECT_EQ(p.ana->next<sm::Snapshot>().frame, frame) << c.what;
        if (c.notice) {
            EXPECT_EQ(p.ana->next<sm::Closing>().reason, *c.notice) << c.what;
        }
        const auto error = p.ana->wait_end();
        EXPECT_EQ(error.has_value(), c.error.has_value()) << c.what << ": " << error.value_or("close frame");
        if (error && *c.error != "any") {
            EXPECT_EQ(*error, *c.error) << c.what;
        }
    }
}

// A server gone silent ends the client's link on the client's own read
// time-out, and not before: a bound on the order of events, not a speed.
TEST(Faults, ASilentServerEndsTheClientOnItsReadTimeOut) {
    Pushed p;
    FaultKnobs silent;
    silent.silent = 0;
    // The client's time-out runs from the last thing it heard. The welcome was
    // heard before this test could take the time, so a round trip after it
    // puts that last thing after the instant measured from.
    const auto quiet_from = std::chrono::steady_clock::now();
    p.ana->sync();
    ASSERT_TRUE(p.f.server->set_faults(p.link, silent));
    const auto error = p.ana->wait_end();
    const auto quiet_for = std::chrono::steady_clock::now() - quiet_from;
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("timeout"), std::string::npos) << *error;
    EXPECT_GE(quiet_for, milliseconds(5000));
}

TEST(Faults, StalledHandshakesTimeTheOpeningOut) {
    GameServerOptions o;
    o.faults.stall = true;
    ServerFixture f(std::move(o));
    ScriptedClient::Options quick;
    quick.open_timeout = milliseconds(300);
    auto client = f.client(quick);
    EXPECT_FALSE(client->opened());
    EXPECT_TRUE(client->wait_end());
    f.server->set_stall(false);
    auto later = f.client(quick);
    EXPECT_TRUE(later->opened()) << "once the knob is off";
}

}  // namespace
}  // namespace kestrova::server
