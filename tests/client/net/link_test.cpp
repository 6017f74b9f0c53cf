// The link against our own game server, in-process over wss, its authority
// trusted through KESTROVA_CA_FILE; the client's frame clock is moved by hand.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/log.hpp"
#include "client/net/net.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"
#include "server/server_fixture.hpp"
#include "support/scoped_switches.hpp"

namespace kestrova::client::net {
namespace {

namespace sm = protocol::server_msg;
using server::testing::ServerFixture;

// A complete arena of 15 by 13 cells in the text form of custom maps. Its id is worked out from
// the parsed map, so an edit here changes the id without breaking the test that uses it.
const std::string kLinkArena =
    "versao = 1\ntipo = \"arena\"\ncaixotes = 75\nlayout = '''\n"
    "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
    "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
    "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";

// With a manual clock the server's own waits, such as the one for a lost seat, run out only when a
// test calls `advance`.
server::GameServerOptions manual() {
    server::GameServerOptions o;
    o.manual_clock = true;
    return o;
}

// How long a wait for the link's next event may take.
constexpr auto kPatience = std::chrono::seconds(30);

// A server and a client in one process with two clocks moved by hand: `frame` moves the client's
// and `advance` the server's. The client's worker thread runs in real time, so the waiting helpers
// sleep briefly between frames.
struct Link {
    explicit Link(server::GameServerOptions options = manual()) : server(std::move(options)) {
        // Set before the plugin is added and before any connection, so the server's certificate
        // can be checked from the first handshake on.
        env.set("KESTROVA_CA_FILE", server.ca_file());
        app.add_plugin(plugin);
        app.insert_resource(engine::Clock{engine::ClockMode::Manual, engine::Duration{}, engine::Duration::seconds(1000)});
        Net& n = net();
        n.server_url = server.server->url("wss");
        n.name = "Ana";
    }

    // Goes round change detection, so that a test looking at the resource does not mark it as
    // changed for the client's systems.
    Net& net() { return app.world().get_resource_mut<Net>().bypass_change_detection(); }

    // One frame `dt` seconds of frame clock after the last; its events.
    std::vector<NetEvent> frame(double dt = 0.0) {
        // Written in every call, so a long step given once does not stay for the frames after it.
        app.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::from_secs_f64(dt);
        app.update();
        std::vector<NetEvent> out;
        for (const NetEvent& e : app.world().read_messages<NetEvent>()) out.push_back(e);
        // `seen` keeps the events of all frames, so a test can check the whole order later, even
        // of events that came while it waited for another.
        seen.insert(seen.end(), out.begin(), out.end());
        return out;
    }

    // Frames without clock until an event of kind `kind` arrives (real time
    // passes for the worker meanwhile); false after half a minute, far past
    // the worker's five-second openings and silences some tests wait out, so
    // a loaded machine's slow threads are not taken for a missing event.
    bool until(std::size_t kind, double dt = 0.0) {
        // `kind` is the position in the event variant: 0 Connected, 1 Resumed, 2 Resuming, 3 Room,
        // 4 RoomLeft, 11 MapReady, 19 Disconnected. A new alternative placed before one of these
        // shifts the numbers in all the tests.
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < end) {
            for (const NetEvent& e : frame(dt))
                if (e.event.index() == kind) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    template <typename Pred>
    bool until_net(Pred pred) {
        // For changes that bring no event. A frame runs before each look at the resource, so the
        // condition is never judged on the state from before the call.
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < end) {
            frame();
            if (pred(net())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // A failed ASSERT in here leaves only this helper, and the calling test goes on with its next
    // line.
    void connect() {
        net_connect(net(), Connecting);
        ASSERT_TRUE(until(0)) << "Connected";
    }
    void create_room() {
        protocol::client_msg::CreateRoom create;
        create.settings = server::testing::classic_settings();
        net_send(net(), create);
        // Waits for the server's answer, so callers can rely on holding a seat when they cut the
        // link.
        ASSERT_TRUE(until(3)) << "Room";
    }
    // Gives the first link that has been welcomed. A resumed client has a new link, so the id is
    // asked for again each time and not kept across a cut. ADD_FAILURE is used because ASSERT
    // cannot return from a function with a result.
    server::LinkId link_id() const {
        for (const auto& l : server.server->links())
            if (l.welcomed) return l.id;
        ADD_FAILURE() << "no welcomed link";
        return 0;
    }
    std::vector<std::size_t> kinds() const {
        std::vector<std::size_t> out;
        for (const NetEvent& e : seen) out.push_back(e.event.index());
        return out;
    }
    // Searches from the newest event back. The pointer leads into `seen`, so it is good only until
    // the next frame adds to that vector; it is null when no Disconnected was seen.
    const DisconnectReason* last_disconnect() const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (const auto* d = std::get_if<event::Disconnected>(&it->event)) return &d->reason;
        return nullptr;
    }

    // The order matters: the server must exist before its certificate file is named in the
    // switches, and as members are destroyed in reverse, the client goes first and the server
    // last.
    ServerFixture server;
    testing::ScopedSwitches env;
    engine::App app;
    std::vector<NetEvent> seen;
};

TEST(NetLink, MessagesWaitForTheWelcomeAndLeaveInOrderRightAfterTheHello) {
    Link l;
    net_connect(l.net(), Connecting);
    EXPECT_EQ(l.net().state, Connecting);
    // Input and Ping mean nothing once they are late, so they are dropped while connecting;
    // CreateRoom and Leave are kept, which makes the queue 2 long.
    net_send(l.net(), protocol::client_msg::Input{1, 1});
    net_send(l.net(), protocol::client_msg::Ping{1});
    protocol::client_msg::CreateRoom create;
    create.settings = server::testing::classic_settings();
    net_send(l.net(), create);
    net_send(l.net(), protocol::client_msg::Leave{});
    EXPECT_EQ(l.net().queue.size(), 2u);
    // Five seconds would be time for several pings on an open link.
    l.frame(5.0);
    EXPECT_EQ(l.net().last_ping, 0.0) << "no ping while connecting";
    ASSERT_TRUE(l.until(4)) << "RoomLeft";
    // This order is possible only if CreateRoom left before Leave and both after the welcome.
    EXPECT_EQ(l.kinds(), (std::vector<std::size_t>{0, 3, 4})) << "Connected, Room, RoomLeft";
    EXPECT_EQ(l.net().state, Connected);
    EXPECT_TRUE(l.net().queue.empty());
    EXPECT_FALSE(l.net().room);
    EXPECT_TRUE(l.net().has_seat);
}

TEST(NetLink, AThousandMessagesWaitForAnUnreachableServerUntilTheDrop) {
    Link l;
    // Stopped before the connection is tried, so the address is right but nobody answers.
    l.server.server->stop();
    for (int i = 0; i < 1000; ++i) net_send(l.net(), protocol::client_msg::SetName{"Ana"});
    net_connect(l.net(), Connecting);
    EXPECT_EQ(l.net().queue.size(), 1000u);
    ASSERT_TRUE(l.until(19)) << "Disconnected";
    // The queue is dropped along with the attempt, so old messages do not reach a server joined
    // later.
    EXPECT_EQ(*l.last_disconnect(), DisconnectReason{reason::Unreachable{}});
    EXPECT_TRUE(l.net().queue.empty());
    EXPECT_EQ(l.net().state, Idle);
    EXPECT_GE(l.net().next_attempt, l.net().now + 30.0);
}

TEST(NetLink, PingsEachSecondAndThePingIsTheLeastOfTheLastEightRoundTrips) {
    Link l;
    l.connect();
    l.frame(0.9);
    EXPECT_EQ(l.net().last_ping, 0.0) << "the first ping a second after the start";
    // The clock stands still now, so no ping of ours is answered meanwhile.
    const server::LinkId id = l.link_id();
    // Sends a made-up answer whose time lies `rtt_ms` in the client's past, so the client measures
    // just that round trip. Waiting for the size to change works only while fewer than eight are
    // held; a full window keeps its size.
    const auto pong_after = [&](double rtt_ms) {
        const auto t = static_cast<std::uint64_t>(l.net().now * 1000.0 - rtt_ms);
        ASSERT_TRUE(l.server.server->push(id, sm::Pong{t}));
        const std::size_t before = l.net().rtts.size();
        ASSERT_TRUE(l.until_net([&](const Net& n) { return n.rtts.size() != before; }));
    };
    for (const double rtt : {120.0, 80.0, 200.0}) pong_after(rtt);
    EXPECT_EQ(l.net().ping, 80u);
    // Eight equal answers push out 120, 80 and 200. The old least value of 80 must go with them,
    // so the ping rises to 150. As the size can no longer tell when all have arrived, the wait
    // compares the contents.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(l.server.server->push(id, sm::Pong{static_cast<std::uint64_t>(l.net().now * 1000.0 - 150.0)}));
    ASSERT_TRUE(l.until_net([](const Net& n) { return n.rtts == std::deque<std::uint32_t>(8, 150); }))
        << "the window holds the last eight";
    EXPECT_EQ(l.net().ping, 150u);

    // From 0.9 the clock goes to 1.4, past the first second, so a ping leaves. At 1.9 only half a
    // second has gone by, and at 2.4 the next one is due.
    l.frame(0.5);
    EXPECT_DOUBLE_EQ(l.net().last_ping, 1.4);
    l.frame(0.5);
    EXPECT_DOUBLE_EQ(l.net().last_ping, 1.4) << "not twice within a second";
    l.frame(0.5);
    EXPECT_DOUBLE_EQ(l.net().last_ping, 2.4);
}

TEST(NetLink, ACutInARoomResumesAndTheServerKeepsTheSeat) {
    Link l;
    l.connect();
    l.create_room();
    server::FaultKnobs cut;
    // A close without a reason counts as a lost connection, which a client in a room tries to
    // mend; a close with a reason is tested further down.
    cut.close = server::CloseKnob{};
    ASSERT_TRUE(l.server.server->set_faults(l.link_id(), cut));
    ASSERT_TRUE(l.until(2)) << "Resuming";
    EXPECT_EQ(l.net().state, Resuming);
    // The first attempt waits 0.5 s and the next is set 1 s after it. The steps of 0.4 and 0.1
    // stop just short of the first attempt and then reach it.
    EXPECT_EQ(l.net().next_resume, l.net().now + 0.5);
    l.frame(0.4);
    EXPECT_FALSE(l.net().link) << "not before half a second";
    l.server.server->advance(1.0);  // past the server's wait for a silent link
    l.frame(0.1);
    EXPECT_TRUE(l.net().link);
    EXPECT_EQ(l.net().next_resume, l.net().now + 1.0);
    ASSERT_TRUE(l.until(1)) << "Resumed";
    EXPECT_EQ(l.net().state, Connected);
    EXPECT_TRUE(l.net().room);
}

TEST(NetLink, AForgottenSeatGivesUpTheRoomButTheLinkStays) {
    Link l;
    l.connect();
    l.create_room();
    server::FaultKnobs cut;
    cut.close = server::CloseKnob{};
    ASSERT_TRUE(l.server.server->set_faults(l.link_id(), cut));
    ASSERT_TRUE(l.until(2)) << "Resuming";
    l.server.server->advance(61.0);  // the seat's wait runs out
    net_send(l.net(), protocol::client_msg::SetName{"Bia"});
    // Sent for the room while the link was down; the server knows none.
    net_send(l.net(), protocol::client_msg::Ready{true});
    // Steps of half a second bring the next attempt due while the answer is awaited; without them
    // the frame clock would stand still and no attempt would be made.
    ASSERT_TRUE(l.until(19, 0.5)) << "Disconnected";
    EXPECT_EQ(*l.last_disconnect(), DisconnectReason{reason::SeatLost{}});
    EXPECT_EQ(l.net().state, Connected);
    EXPECT_FALSE(l.net().room);
    EXPECT_TRUE(l.net().queue.empty()) << "flushed all the same";
    // The link itself was opened again, but Resumed is kept for a seat that was given back.
    for (std::size_t k : l.kinds()) EXPECT_NE(k, 1u) << "no Resumed";
    // A ping sent after it is answered after it.
    const std::size_t rtts = l.net().rtts.size();
    // The server answers in order, so once this ping's answer is in, the answer to the earlier
    // Ready has been handled too and the checks below are not made too soon.
    net_send(l.net(), protocol::client_msg::Ping{static_cast<std::uint64_t>(l.net().now * 1000.0)});
    ASSERT_TRUE(l.until_net([&](const Net& n) { return n.rtts.size() != rtts; }));
    EXPECT_EQ(l.net().last_error, DisconnectReason{reason::SeatLost{}})
        << "the answer to the queued Ready does not cover the seat-lost notice";
    EXPECT_EQ(*l.last_disconnect(), DisconnectReason{reason::SeatLost{}});
}

TEST(NetLink, AServerGoneForAMinuteEndsTheResume) {
    Link l;
    l.connect();
    l.create_room();
    l.server.server->stop();
    ASSERT_TRUE(l.until(2)) << "Resuming";
    // Read while still resuming, as the length of the whole wait is measured from it at the end.
    const double started = l.net().resume_started;
    // Each attempt's worker reports its refusal when it gets to it; the frame
    // clock runs on meanwhile, so the last attempt may end past 70 s.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (l.net().state == Resuming && std::chrono::steady_clock::now() < give_up) {
        // At a quarter of a second a frame, a minute of frame clock takes at least 240 passes, and
        // the short sleep lets the worker report each refusal between them.
        l.frame(0.25);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(l.net().state, Idle);
    EXPECT_GT(l.net().now - started, 60.0);
    ASSERT_NE(l.last_disconnect(), nullptr);
    // The reason is Lost and not Unreachable, because a link had been open before.
    EXPECT_EQ(*l.last_disconnect(), DisconnectReason{reason::Lost{}});
}

TEST(NetLink, CloseNoticesDecideTheReasonAndTheWait) {
    struct Case {
        protocol::CloseReason reason;
        bool in_room;
        double wait;
    };
    // Being replaced waits far longer, since a quick return would throw out the session that took
    // over. It is also tested inside a room, where a bare cut would have led to resuming.
    for (const Case c : {Case{protocol::CloseReason::Replaced, true, 30.0},
                         Case{protocol::CloseReason::ServerShutdown, false, 3.0}}) {
        Link l;
        l.connect();
        if (c.in_room) l.create_room();
        server::FaultKnobs close;
        close.close = server::CloseKnob{c.reason};
        ASSERT_TRUE(l.server.server->set_faults(l.link_id(), close));
        ASSERT_TRUE(l.until(19)) << "Disconnected";
        EXPECT_EQ(*l.last_disconnect(), DisconnectReason{reason::Closed{c.reason}});
        for (std::size_t k : l.kinds()) EXPECT_NE(k, 2u) << "no resuming";
        EXPECT_EQ(l.net().replaced, c.reason == protocol::CloseReason::Replaced);
        // The wait has a range and not one value: 30 to 34 s after Replaced and 3 to 7 s after a
        // shutdown.
        EXPECT_GE(l.net().next_attempt, l.net().now + c.wait);
        EXPECT_LT(l.net().next_attempt, l.net().now + c.wait + 4.0);
    }
}

TEST(NetLink, AQuietLinkOutsideARoomFailsWithoutANotice) {
    Link l;
    l.server.server->stop();
    l.net().quiet = true;
    // Put there beforehand as a mark: if the quiet failure wrote a notice, this would turn into
    // Unreachable.
    l.net().last_error = reason::Lost{};
    net_connect(l.net(), Connecting);
    // No event will come, so the end of the attempt is seen by the link going away.
    ASSERT_TRUE(l.until_net([](const Net& n) { return !n.link; }));
    EXPECT_TRUE(l.kinds().empty());
    EXPECT_EQ(l.net().last_error, DisconnectReason{reason::Lost{}});
    EXPECT_GE(l.net().next_attempt, l.net().now + 30.0);
}

TEST(NetLink, UnavailableIsSwallowedOnlyOnAQuietLinkOutsideARoom) {
    Link l;
    l.net().quiet = true;
    l.connect();
    const sm::Error unavailable{{protocol::ServerErrorKind::Unavailable}};
    ASSERT_TRUE(l.server.server->push(l.link_id(), unavailable));
    // The Pong follows the error on the same link, so a round trip in the list proves that the
    // error has already been handled. Without it the check could pass just because nothing had
    // arrived yet.
    ASSERT_TRUE(l.server.server->push(l.link_id(), sm::Pong{0}));
    ASSERT_TRUE(l.until_net([](const Net& n) { return !n.rtts.empty(); }));
    EXPECT_FALSE(l.net().last_error);
    l.create_room();
    // The same error on the same quiet link now gives a notice, since being in a room ends the
    // silence.
    ASSERT_TRUE(l.server.server->push(l.link_id(), unavailable));
    ASSERT_TRUE(l.until(19));
    EXPECT_EQ(l.net().last_error, DisconnectReason{reason::Server{unavailable.error}});
}

TEST(NetLink, ARoomMapIsTakenOnlyWhenItsKeyIsItsId) {
    Link l;
    l.connect();
    auto map = core::read_custom_map(kLinkArena);
    // Must hold before the map is dereferenced to work out its id.
    ASSERT_TRUE(map);
    const core::MapId id = core::custom_map_id(*map).value();
    core::MapId wrong = id;
    // Flipping all bits of one byte gives a key that surely differs from the right one, while the
    // body stays valid, so only the key can be the cause of the refusal.
    wrong.bytes[0] ^= 0xFF;

    sm::MapData data{wrong, kLinkArena, "X1", "Grota", "Ana"};
    // Started before the message is sent, so the log line cannot come too early to be caught.
    log::begin_capture();
    ASSERT_TRUE(l.server.server->push(l.link_id(), data));
    ASSERT_TRUE(l.until(19));
    const std::string logged = log::end_capture();
    EXPECT_NE(logged.find("MapData recusado: a chave " + core::key_hex(wrong) + " não bate com o corpo"),
              std::string::npos)
        << logged;
    EXPECT_EQ(l.net().last_error, DisconnectReason{reason::MapRejected{}});
    // A refused map must be left out of the registry under the key it claimed as well as out of
    // the room.
    EXPECT_EQ(core::find_map(wrong), nullptr);
    EXPECT_FALSE(l.net().room_map);

    // The same body with its true key is taken, which also shows that the refusal did no harm to
    // the link.
    data.key = id;
    ASSERT_TRUE(l.server.server->push(l.link_id(), data));
    ASSERT_TRUE(l.until(11)) << "MapReady";
    ASSERT_TRUE(l.net().room_map);
    EXPECT_EQ(l.net().room_map->name, "Grota");
    EXPECT_EQ(l.net().room_map->kind, core::MapKind::Arena);
    EXPECT_NE(core::find_map(id), nullptr);
    EXPECT_TRUE(l.net().link) << "the link stays";
}

TEST(NetLink, ARedirectClaimsItsTicketHereOrOnTheNewServer) {
    Link l;
    l.connect();
    // Without an address the ticket is claimed on the link already open, so no second Connected
    // stands between the redirect, which is event 13, and the refusal.
    sm::Redirect here{core::Mode::Classic, std::nullopt, "ticket"};
    ASSERT_TRUE(l.server.server->push(l.link_id(), here));
    ASSERT_TRUE(l.until(19)) << "a ticket this server never made: the claim is refused";
    EXPECT_EQ(l.kinds(), (std::vector<std::size_t>{0, 13, 19}));
    EXPECT_EQ(*l.last_disconnect(),
              DisconnectReason{reason::Server{{protocol::ServerErrorKind::TicketInvalid}}});

    l.seen.clear();
    // The address is that of the same server, but giving one makes the client open a new link,
    // seen as event 0.
    sm::Redirect there{core::Mode::Deathmatch, l.server.server->url("wss"), "ticket"};
    ASSERT_TRUE(l.server.server->push(l.link_id(), there));
    ASSERT_TRUE(l.until(19));
    EXPECT_EQ(l.kinds(), (std::vector<std::size_t>{13, 0, 19})) << "a new link, its welcome, then the claim";
    EXPECT_EQ(l.net().found_mode, static_cast<std::uint8_t>(core::Mode::Deathmatch));

    l.seen.clear();
    // An address that cannot be read fails before any link is made. The client ends idle with the
    // reason in `last_error`, and event 13 is the only one seen.
    sm::Redirect nowhere{core::Mode::Classic, "wss://[nonsense", "ticket"};
    ASSERT_TRUE(l.server.server->push(l.link_id(), nowhere));
    ASSERT_TRUE(l.until(13));
    EXPECT_EQ(l.kinds(), (std::vector<std::size_t>{13}));
    EXPECT_EQ(l.net().state, Idle);
    EXPECT_EQ(l.net().last_error, DisconnectReason{reason::Unreachable{}});
}

TEST(NetLink, ASpoiltMessageIsLoggedAndTheLinkStays) {
    Link l;
    l.connect();
    server::FaultKnobs spoil;
    spoil.malformed = 1;
    ASSERT_TRUE(l.server.server->set_faults(l.link_id(), spoil));
    log::begin_capture();
    // The Snapshot is the message that gets spoilt. The Pong after it arrives whole and shows both
    // that the bad one has been dealt with and that reading goes on.
    ASSERT_TRUE(l.server.server->push(l.link_id(), sm::Snapshot{}));
    ASSERT_TRUE(l.server.server->push(l.link_id(), sm::Pong{0}));
    ASSERT_TRUE(l.until_net([](const Net& n) { return !n.rtts.empty(); }));
    const std::string logged = log::end_capture();
    EXPECT_NE(logged.find("mensagem do servidor inválida: "), std::string::npos) << logged;
    EXPECT_TRUE(l.net().link);
    EXPECT_EQ(l.net().state, Connected);
    EXPECT_TRUE(l.kinds() == std::vector<std::size_t>{0}) << "no event for it";
}

// Unlike a single message that cannot be read, these faults end the link itself, and the client in
// a room then has to resume.
TEST(NetLink, ALinkTheServerSpoilsEndsItsWorkerAndTheRoomResumes) {
    struct Case {
        const char* what;
        // Sets one fault on fresh knobs, so each case runs with that fault alone.
        void (*set)(server::FaultKnobs&);
        double silence;  // at least this long before the link is given up
    };
    const Case cases[] = {
        {"a frame no websocket takes", [](server::FaultKnobs& k) { k.bad_frame = 0; }, 0.0},
        {"a message past the limit", [](server::FaultKnobs& k) { k.oversized = 0; }, 0.0},
        {"a server gone silent", [](server::FaultKnobs& k) { k.silent = 0; }, 5.0},
    };
    for (const Case& c : cases) {
        Link l;
        l.connect();
        // Before the last message the client hears, so the silence is at
        // most what is measured from here.
        const auto set_at = std::chrono::steady_clock::now();
        l.create_room();
        server::FaultKnobs knobs;
        c.set(knobs);
        ASSERT_TRUE(l.server.server->set_faults(l.link_id(), knobs)) << c.what;
        ASSERT_TRUE(l.until(2)) << c.what << ": Resuming";
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - set_at;
        EXPECT_GE(took.count(), c.silence) << c.what;
        // Takes the server past its wait for the old link, so that the seat can be claimed by the
        // new one; the half-second steps below then bring the client's attempt due.
        l.server.server->advance(1.0);
        ASSERT_TRUE(l.until(1, 0.5)) << c.what << ": Resumed";
        EXPECT_TRUE(l.net().room) << c.what;
    }
}

TEST(NetLink, AHandshakeNeverAnsweredIsUnreachableAfterTheOpeningTime) {
    Link l;
    // The server is running but leaves the handshake without an answer, so unlike a stopped server
    // nothing refuses the connection and only the time limit can end it.
    l.server.server->set_stall(true);
    const auto started = std::chrono::steady_clock::now();
    net_connect(l.net(), Connecting);
    ASSERT_TRUE(l.until(19));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // Measured in real time: the frames here have a step of zero, so the limit must come from the
    // worker's own clock.
    EXPECT_GE(took.count(), 5.0);
    EXPECT_EQ(*l.last_disconnect(), DisconnectReason{reason::Unreachable{}});
}

}  // namespace
}  // namespace kestrova::client::net
