// Hosting pads over a link whose two channel ends the test holds: the
// relay's texts go in as events, what the host writes comes out as texts.

#include <gtest/gtest.h>

#include <cmath>

#include "client/records/match.hpp"
#include "client/remote_pad/hosting.hpp"
#include "engine/net/channel.hpp"
#include "protocol/pad_messages.hpp"

namespace kestrova::client::remote_pad {
namespace {

namespace net = engine::net;
namespace hs = protocol::pad::host_server;

// One link of the fake relay: what the relay "sends" and what it received.
struct FakeLink {
    // The opposite ends of both channels go into the PadLink that connector() returns, so the code
    // under test writes into from_host and reads what is put into to_host.
    net::Sender<PadLinkEvent> to_host;
    net::Receiver<std::string> from_host;

    void open() { (void)to_host.send(net::WsOpened{}); }
    void say(const protocol::pad::HostServerMsg& m) { (void)to_host.send(net::WsMessage{protocol::pad::to_json(m)}); }
    void text(std::string t) { (void)to_host.send(net::WsMessage{std::move(t)}); }
    void close() { (void)to_host.send(net::WsClosed{}); }
    // Takes the texts out of the channel, so each call gives only what was written since the last
    // one. Tests rely on this to compare whole lists.
    std::vector<std::string> written() { return from_host.drain(); }
};

// Every connect makes a fake link, kept in order; a refused one fails.
struct FakeRelay {
    std::vector<std::string> dialled;
    std::vector<FakeLink> links;
    bool refuse = false;

    PadConnect connector() {
        // The closure keeps a pointer to this relay, so the relay must stay in place as long as
        // the connector may be called. A refused dial is still counted in dialled but adds no
        // link.
        return [this](std::string_view url) -> Result<PadLink, std::string> {
            dialled.emplace_back(url);
            if (refuse) return Err(std::string("endereço sem servidor"));
            auto [out_tx, out_rx] = net::channel<std::string>();
            auto [ev_tx, ev_rx] = net::channel<PadLinkEvent>();
            links.push_back({std::move(ev_tx), std::move(out_rx)});
            return PadLink{std::move(out_tx), std::move(ev_rx), false};
        };
    }
};

// Drives the hosting code by hand. Events queued on link() have no effect until the next frame(),
// and time moves only by what the test passes in, so the timeouts below need no waiting.
struct Host {
    FakeRelay relay;
    RemotePads pads;
    session::LocalSetup setup;
    bool in_room = false;
    double now = 1.0;

    // Runs one host_frame at the given clock time. The context is built anew each run and only
    // points at setup, so changes the run makes to the humans and bots stay in this Host for the
    // checks.
    void frame(double at) {
        now = at;
        HostContext ctx;
        ctx.now = now;
        ctx.setup = &setup;
        ctx.in_online_room = in_room;
        ctx.connect = relay.connector();
        ctx.public_url = [] { return std::optional<std::string>(); };
        ctx.probe = [] { return std::optional<std::string>(); };
        host_frame(pads, ctx);
    }
    void frame() { frame(now + 1.0 / 60); }
    // The newest accepted link; at least one dial must have succeeded before. After a refused dial
    // this is still the link before it.
    FakeLink& link() { return relay.links.back(); }
    // Hosting started and the room open with seats as given.
    void hosted(std::string code = "ABCD") {
        // One frame takes both the opening and the room's answer. The host replies to the opening
        // with its host_open text, and the last line throws that away so a test starts with
        // nothing written.
        start_pad_hosting(pads, "localhost:8080", relay.connector());
        link().open();
        link().say(hs::Hosted{code, "t0k", {}});
        frame();
        link().written();
    }
};

TEST(PadAddresses, RelayAndPadAddressesFromTheServerSetting) {
    struct Case {
        std::string_view server, relay, pad;
    };
    const Case cases[] = {
        {"https://h:8443/x", "wss://h:8443/ws/pad", "https://h:8443/c/CODE"},
        {"wss://h", "wss://h/ws/pad", "https://h/c/CODE"},
        {"h", "ws://h/ws/pad", "http://h/c/CODE"},
        {"h:8080", "ws://h:8080/ws/pad", "http://h:8080/c/CODE"},
        {"ws://u@h:1/ws?q#f", "ws://u@h:1/ws/pad", "http://u@h:1/c/CODE"},
        {"127.0.0.2:7", "ws://127.0.0.2:7/ws/pad", "http://127.0.0.2:7/c/CODE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_relay_url(c.server), c.relay) << c.server;
        // A public and a network address are offered in every row, yet none is used, because no
        // server here counts as this machine, not even 127.0.0.2.
        EXPECT_EQ(pad_address(c.server, "CODE", "http://pub.test", "10.1.2.3"), c.pad) << c.server;
    }
    // Without a code the address ends at /c, with no trailing slash.
    EXPECT_EQ(pad_address("h", "", std::nullopt, std::nullopt), "http://h/c");
}

TEST(PadAddresses, AServerOnThisMachineIsReplacedByThePublicOrTheNetworkAddress) {
    for (std::string_view host : {"localhost", "LOCALHOST", "127.0.0.1", "::1"}) EXPECT_TRUE(is_this_machine(host));
    for (std::string_view host : {"127.0.0.2", "localhost.test", ""}) EXPECT_FALSE(is_this_machine(host));

    // The public address wins over the network one and replaces the server whole, so port 8080 is
    // gone. Spaces around it and slashes at its end are cut before /c/CODE is added.
    EXPECT_EQ(pad_address("localhost:8080", "CODE", " http://pads.test// ", "10.1.2.3"), "http://pads.test/c/CODE");
    EXPECT_EQ(pad_address("LOCALHOST:8080", "CODE", std::nullopt, "10.1.2.3"), "http://10.1.2.3:8080/c/CODE");
    EXPECT_EQ(pad_address("ws://[::1]:9/ws", "CODE", "  ", "10.1.2.3"), "http://10.1.2.3:9/c/CODE")
        << "an empty public address counts as none";
    // With nothing to put in its place, the loopback name is kept instead of giving no address.
    EXPECT_EQ(pad_address("localhost:8080", "CODE", std::nullopt, std::nullopt), "http://localhost:8080/c/CODE");
    EXPECT_EQ(pad_address("wss://127.0.0.1", "CODE", std::nullopt, "10.1.2.3"), "https://10.1.2.3/c/CODE");
}

TEST(PadAddresses, ProbeTargetsAndALoopbackOnlyProbe) {
    // No setting and an empty one differ: the first gives the built-in targets, the second gives
    // none at all. In a list, blank entries between commas are skipped.
    EXPECT_EQ(pad_probe_targets(std::nullopt),
              (std::vector<std::string>{"1.1.1.1:80", "192.168.0.1:80", "10.0.0.1:80"}));
    EXPECT_TRUE(pad_probe_targets("").empty());
    EXPECT_EQ(pad_probe_targets("127.0.0.1:9, ,127.0.0.1:10"),
              (std::vector<std::string>{"127.0.0.1:9", "127.0.0.1:10"}));
    // Towards loopback the socket's own address is 127.0.0.1, which is no
    // network address; a target that is not an address is passed over.
    EXPECT_EQ(lan_ipv4({"127.0.0.1:9"}), std::nullopt);
    EXPECT_EQ(lan_ipv4({"nowhere", "127.0.0.1:99999", "127.0.0.1:9"}), std::nullopt);
}

TEST(PadHosting, OpeningTheRoomAndStartingTwice) {
    Host h;
    start_pad_hosting(h.pads, "localhost:8080", h.relay.connector());
    // Starting sets these at once, before the link has said anything, so the window can show the
    // connecting state without a frame in between.
    EXPECT_TRUE(h.pads.modal_open && h.pads.accepting && h.pads.modal_dirty);
    EXPECT_TRUE(std::holds_alternative<host_state::Connecting>(h.pads.state));
    ASSERT_EQ(h.relay.dialled, (std::vector<std::string>{"ws://localhost:8080/ws/pad"}));
    h.link().open();
    // Each seat entry is its number, connected, then reserved. Seat 7 lies past the last seat, 3,
    // and must be passed over without being used as an index.
    h.link().say(hs::Hosted{"ABCD", "t0k", {{1, true, false}, {2, false, true}, {7, true, false}}});
    h.frame();
    // The texts are compared letter by letter, so the order of the keys counts too. The token is
    // null because no room has been held before.
    EXPECT_EQ(h.link().written(), (std::vector<std::string>{R"({"accepting":true,"t":"host_open","token":null})"}));
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Hosted{"ABCD", "http://localhost:8080/c/ABCD"}));
    EXPECT_TRUE(h.pads.seats[1].connected);
    EXPECT_TRUE(h.pads.seats[2].reserved);

    // The same address again only opens admission again.
    h.pads.modal_open = h.pads.accepting = false;
    start_pad_hosting(h.pads, "localhost:8080", h.relay.connector());
    // No second dial, and the admission text is already written without a frame, since the start
    // itself sends it on the link that is there.
    EXPECT_EQ(h.relay.dialled.size(), 1u);
    EXPECT_EQ(h.link().written(), (std::vector<std::string>{R"({"open":true,"t":"host_accept"})"}));

    // Another address makes a new link and keeps the old code until its room opens.
    start_pad_hosting(h.pads, "other:9", h.relay.connector());
    EXPECT_EQ(h.relay.dialled.back(), "ws://other:9/ws/pad");
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Hosted{"ABCD", "http://localhost:8080/c/ABCD"}));
    h.link().open();
    h.frame();
    // The token of the first room goes along with the request on the new link, so the relay can
    // tell who is asking.
    EXPECT_EQ(h.link().written(), (std::vector<std::string>{R"({"accepting":true,"t":"host_open","token":"t0k"})"}));

    // A refused start fails with the link's text and keeps the token.
    h.relay.refuse = true;
    // The connector's failure is known within this call, so the state changes without a frame. It
    // replaces the Hosted state that the pending link had left showing.
    start_pad_hosting(h.pads, "third:1", h.relay.connector());
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Failed{"endereço sem servidor"}));
    EXPECT_EQ(h.pads.token, "t0k");
}

TEST(PadHosting, InputBitsSequenceAndPresses) {
    Host h;
    h.hosted();
    h.link().say(hs::PadJoined{0});
    // The fields are seat, bits and sequence number. Bits 5 are 4 and 1. The next message has
    // number 4, below 5, and is dropped; had it counted, 16 would appear in the latch.
    h.link().say(hs::Input{0, 5, 5});
    h.link().say(hs::Input{0, 4 | 16, 4});  // stale: changes nothing
    h.link().say(hs::Input{0, 6 | 64, 6});
    h.frame();
    const PadSeat& s = h.pads.seats[0];
    EXPECT_EQ(s.last_seq, 6u);
    // The message carried 6 | 64, but 64 is kept apart as tab_held and does not show in held.
    EXPECT_EQ(s.held, 6);
    EXPECT_TRUE(s.tab_held);
    // Only bits that go from off to on are latched: 5 from nothing gives 1 and 4, then 6 after 5
    // adds just 2, which makes 7.
    EXPECT_EQ(s.press_latch, 1 | 4 | 2) << "bit 4 held across both is one press";
    EXPECT_EQ(s.frame_presses, 7);
    EXPECT_TRUE(h.pads.activity);

    // A tap between two steps: on and off in one frame stays latched, across frames.
    h.pads.seats[0].press_latch = 0;
    // The latch was cleared by hand above, as its reader would do. Number 7 turns 16 on and 8
    // turns it off; the second frame has no messages, so it empties frame_presses but leaves the
    // latch at 16.
    h.link().say(hs::Input{0, 16, 7});
    h.link().say(hs::Input{0, 0, 8});
    h.frame();
    h.frame();
    EXPECT_EQ(h.pads.seats[0].held, 0);
    EXPECT_EQ(h.pads.seats[0].press_latch, 16);
    EXPECT_EQ(h.pads.seats[0].frame_presses, 0) << "a frame's presses last one run";
    EXPECT_FALSE(h.pads.activity);

    // Without a number the seat is released; a seat above 3 is nobody's.
    h.link().say(hs::Input{1, 9, 1});
    // A missing number means release, whatever the bits say, so held ends at 0 although 9 was
    // sent. The latch still has the 8 and 1 of the first message. Seat 1 never joined here, and
    // its input counts all the same.
    h.link().say(hs::Input{1, 9, std::nullopt});
    h.link().say(hs::Input{4, 9, 1});
    h.frame();
    EXPECT_EQ(h.pads.seats[1].held, 0);
    EXPECT_EQ(h.pads.seats[1].press_latch, 9);
    EXPECT_FALSE(h.pads.activity) << "only seat 0 counts as the player's device";
}

TEST(PadHosting, EventsByNameAndSeat) {
    Host h;
    h.hosted();
    // Menu events from a seat other than 0 do not reach nav, while pause and emote are taken from
    // other seats too. Emotes run from 0 to 3, so seat 2's 4 is refused and seat 1's 3 is the
    // highest allowed.
    h.link().say(hs::Event{1, "confirm", 0});
    h.link().say(hs::Event{2, "emote", 4});
    h.link().say(hs::Event{3, "pause", 0});
    h.link().say(hs::Event{1, "emote", 3});
    h.link().say(hs::Event{0, "tab_next", 0});
    h.link().say(hs::Event{0, "down", 0});
    h.link().say(hs::Event{0, "dance", 0});
    h.link().text("{not json");
    h.frame();
    EXPECT_TRUE(h.pads.seats[1].nav.empty());
    EXPECT_FALSE(h.pads.seats[2].emote_requested);
    EXPECT_TRUE(h.pads.seats[3].pause_requested);
    EXPECT_TRUE(h.pads.seats[1].emote_requested);
    EXPECT_EQ(h.pads.seats[1].emote_index, 3);
    // Moves are kept in the order they arrived, tab_next before down. The unknown name and the
    // broken text add nothing.
    EXPECT_EQ(h.pads.seats[0].nav, (std::vector<std::uint8_t>{7, 1}));
    EXPECT_TRUE(h.pads.activity);
    // Read once: the next run empties them.
    h.frame();
    EXPECT_TRUE(h.pads.seats[0].nav.empty());
    EXPECT_FALSE(h.pads.seats[3].pause_requested || h.pads.seats[1].emote_requested);
    // The index is not reset with the request, so it means something only while emote_requested is
    // set.
    EXPECT_EQ(h.pads.seats[1].emote_index, 3);
}

TEST(PadHosting, SeatsRaiseTheLocalSetUp) {
    struct Case {
        std::uint8_t humans, bots;
        core::Mode mode;
        bool in_room;
        std::uint64_t seat;
        std::uint8_t want_humans, want_bots;
    };
    // Seat n needs at least n + 1 humans, and each human added replaces a bot: with 1 and 3, seat
    // 3 gives 4 and 0, seat 1 gives 2 and 2. Battle royale and an online room leave the numbers
    // alone.
    const Case cases[] = {
        {1, 3, core::Mode::Classic, false, 3, 4, 0},
        {1, 3, core::Mode::Classic, false, 1, 2, 2},
        {3, 1, core::Mode::Classic, false, 1, 3, 1},  // already human: nothing
        {1, 1, core::Mode::Classic, false, 0, 1, 1},
        {1, 3, core::Mode::BattleRoyale, false, 3, 1, 3},
        {1, 3, core::Mode::Classic, true, 3, 1, 3},
    };
    for (const auto& c : cases) {
        Host h;
        h.hosted();
        h.setup.humans = c.humans;
        h.setup.bots = c.bots;
        h.setup.mode = c.mode;
        h.in_room = c.in_room;
        h.link().say(hs::PadJoined{c.seat});
        h.frame();
        // The pad is seated in every row, including those where the set-up may not be changed.
        EXPECT_TRUE(h.pads.seats[c.seat].connected);
        EXPECT_EQ(h.setup.humans, c.want_humans) << c.seat;
        EXPECT_EQ(h.setup.bots, c.want_bots) << c.seat;
    }
}

TEST(PadHosting, LeavingSeatsAndTheRelaysError) {
    Host h;
    h.hosted();
    h.link().say(hs::PadJoined{2});
    // Join, input and leaving are handled in this order within one frame. The leaving must clear
    // the held bits 3, or the seat would keep moving with nobody on it.
    h.link().say(hs::Input{2, 3, 1});
    h.link().say(hs::PadLeft{2, "timeout"});
    h.frame();
    EXPECT_TRUE(h.pads.seats[2].reserved);
    EXPECT_FALSE(h.pads.seats[2].connected);
    EXPECT_EQ(h.pads.seats[2].held, 0);
    h.link().say(hs::PadLeft{2, "Timeout"});
    h.frame();
    EXPECT_FALSE(h.pads.seats[2].reserved) << "only the exact reason keeps the seat";

    h.link().say(hs::Err{"host_gone"});
    h.link().say(hs::PadJoined{1});  // already taken off the link: still handled
    h.frame();
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Failed{"host_gone"}));
    EXPECT_FALSE(h.pads.token);
    EXPECT_FALSE(h.pads.link);
    EXPECT_TRUE(h.pads.seats[1].connected);
}

TEST(PadHosting, ALinkClosedBeforeTheRoomIsUnreachable) {
    Host h;
    start_pad_hosting(h.pads, "localhost:8080", h.relay.connector());
    // No room was opened on this link, so there is nothing to return to: the state fails at once
    // as unreachable, without the attempts a lost room gets.
    h.link().close();
    h.frame();
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Failed{"unreachable"}));
    EXPECT_FALSE(h.pads.link);
}

TEST(PadHosting, KeepAliveAfterThreeSilentSeconds) {
    Host h;
    h.hosted();
    const double opened = h.now;
    h.frame(opened + 2.9);
    EXPECT_TRUE(h.link().written().empty());
    // The limit itself counts: at 3.0 s the ping goes out, at 2.9 s it does not. The ping starts
    // the count again, so 5.9 s, only 2.9 s later, stays quiet.
    h.frame(opened + 3.0);
    EXPECT_EQ(h.link().written(), (std::vector<std::string>{"{\"n\":" + std::to_string(std::uint64_t((opened + 3.0) * 1000)) + ",\"t\":\"ping\"}"}));
    h.frame(opened + 5.9);
    EXPECT_TRUE(h.link().written().empty());
}

TEST(PadHosting, ALostLinkIsRetriedForFifteenSecondsWithTheSameRoom) {
    Host h;
    h.hosted();
    h.link().say(hs::PadJoined{0});
    h.frame(10.0);
    h.link().close();
    h.frame(10.0);
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Reconnecting{"ABCD", "http://localhost:8080/c/ABCD"}));
    h.relay.refuse = true;
    std::vector<double> attempts;
    // Covers 16 s in steps of 10 ms, one past the limit, with every dial refused. A growing
    // dialled list marks an attempt; its time is rounded to hundredths to remove the error of the
    // sums.
    for (int i = 0; i <= 1600; ++i) {
        const std::size_t before = h.relay.dialled.size();
        h.frame(10.0 + i * 0.01);
        if (h.relay.dialled.size() > before) attempts.push_back(std::round((h.now - 10.0) * 100) / 100);
    }
    ASSERT_GE(attempts.size(), 2u);
    EXPECT_DOUBLE_EQ(attempts.front(), 0.4);
    EXPECT_DOUBLE_EQ(attempts[1], 1.4);
    // The first attempt comes 0.4 s after the loss and the next a second later. Keeping that pace,
    // 0.4 + 14 = 14.4 is the last that fits, since 15.4 is past the 15 s.
    EXPECT_DOUBLE_EQ(attempts.back(), 14.4);
    EXPECT_EQ(h.pads.state, HostLinkState(host_state::Failed{"lost"}));
    EXPECT_FALSE(h.pads.token);
    EXPECT_FALSE(h.pads.seats[0].connected);

    // Exactly 15 s still tries; a new room on the new link takes back over.
    Host g;
    g.hosted();
    g.frame(10.0);
    g.link().close();
    g.frame(10.0);
    g.relay.refuse = true;
    // This attempt is refused, which puts the next one a second later, exactly at 15.0 s after the
    // loss.
    g.frame(24.0);
    g.relay.refuse = false;
    g.frame(25.0);
    EXPECT_TRUE(std::holds_alternative<host_state::Reconnecting>(g.pads.state)) << "15.0 s is not past";
    ASSERT_TRUE(g.pads.link) << "and is tried";
    // A new link alone does not end the reconnecting; the relay's Hosted does. The request below
    // carries the old token t0k, as it is sent on the opening, before t1 is taken.
    g.link().open();
    g.link().say(hs::Hosted{"ABCD", "t1", {}});
    g.frame(25.5);
    EXPECT_EQ(g.link().written(), (std::vector<std::string>{R"({"accepting":true,"t":"host_open","token":"t0k"})"}));
    EXPECT_TRUE(std::holds_alternative<host_state::Hosted>(g.pads.state));

    // "err" while reconnecting ends the attempts.
    Host e;
    e.hosted();
    e.frame(10.0);
    e.link().close();
    e.frame(10.0);
    e.frame(10.4);
    ASSERT_TRUE(e.pads.link);
    e.link().say(hs::Err{"closed"});
    e.frame(10.5);
    const std::size_t dialled = e.relay.dialled.size();
    // Both times are well inside the 15 s, so the unchanged number of dials shows that the error,
    // and not the limit, stopped the attempts.
    e.frame(12.0);
    e.frame(14.0);
    EXPECT_EQ(e.relay.dialled.size(), dialled);
    EXPECT_EQ(e.pads.state, HostLinkState(host_state::Failed{"closed"}));
}

}  // namespace
}  // namespace kestrova::client::remote_pad
