/*
 * Tests the websocket client from reading its URL to the end of its worker, against peer servers
 * run by the test. ws_connect returns a link with two channel ends, outgoing for payloads and
 * events for what happens. A link that opens reports WsOpened, then its messages, then WsClosed;
 * one that fails earlier reports WsClosed alone. Recorder keeps the server's view of the same
 * link, written by the server's handlers and read by the test under a mutex. Most tests compare
 * both views, and let go of the link or have the peer end it to see how the end is reported.
 */
#include "engine/net/websocket.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket/error.hpp>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "base/log.hpp"
#include "engine/net/ws_url.hpp"
#include "net_fixture.hpp"

namespace kestrova::engine::net {
namespace {

using testing::events_until_closed;
using testing::next;

TEST(WsUrl, ReadsSchemeHostPortAndTarget) {
    struct Case {
        const char* url;
        WsAddress expected;
    };
    const Case cases[] = {
        {"ws://game.example/ws", {false, "game.example", 80, false, "/ws"}},
        {"wss://game.example/ws", {true, "game.example", 443, false, "/ws"}},
        {"WSS://game.example:9000", {true, "game.example", 9000, true, "/"}},
        {"ws://game.example:9000/a/b?room=AB#frag", {false, "game.example", 9000, true, "/a/b?room=AB"}},
        {"ws://h?x=1", {false, "h", 80, false, "/?x=1"}},
        {"wss://[::1]:8443/p", {true, "::1", 8443, true, "/p"}},
        {"ws://user:pw@h:81/", {false, "h", 81, true, "/"}},
        {"ws://h:/", {false, "h", 80, false, "/"}},
        {"ws:///nohost", {false, "", 80, false, "/nohost"}},
    };
    for (const auto& c : cases) {
        auto got = parse_ws_url(c.url);
        ASSERT_TRUE(got) << c.url << ": " << got.error();
        EXPECT_EQ(*got, c.expected) << c.url;
    }
    // The parsed host has no brackets, so the header must put them back around an IPv6 address.
    // The port appears only if the URL gave one.
    EXPECT_EQ(host_header(*parse_ws_url("wss://[::1]:8443/p")), "[::1]:8443");
    EXPECT_EQ(host_header(*parse_ws_url("wss://h/p")), "h");

    struct Bad {
        const char* url;
        const char* error;
    };
    // A port must be digits throughout and lie between 1 and 65535, so "8o" with a letter fails
    // just as 0 and 99999 do. The messages about a port or a scheme quote just that part of the
    // address.
    const Bad bad[] = {
        {"game.example/ws", "endereço sem esquema: game.example/ws"},
        {"http://h/", "esquema não suportado: http"},
        {"ws://h:99999/", "porta inválida: 99999"},
        {"ws://h:0/", "porta inválida: 0"},
        {"ws://h:8o/", "porta inválida: 8o"},
        {"ws://[::1/", "endereço IPv6 sem ']': ws://[::1/"},
        // A password in the address never reaches a message.
        {"player:hunter2@game.example/ws", "endereço sem esquema: game.example/ws"},
        {"ws://player:hunter2@[::1/", "endereço IPv6 sem ']': ws://[::1/"},
    };
    for (const auto& b : bad) {
        auto got = parse_ws_url(b.url);
        ASSERT_FALSE(got) << b.url;
        EXPECT_EQ(got.error(), b.error);
        // A URL that cannot be read is refused by the call itself, with no link and no events.
        EXPECT_FALSE(ws_connect(b.url, WsOptions{})) << b.url << ": nothing starts";
    }
}

// What the server saw of one websocket client.
struct Recorder {
    // Guards the three fields below, which the server's handlers fill while the test thread reads
    // them.
    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<peer::WsCloseInfo> closes;
    // The client that opened last. It stays set after that link ends, so a test that reuses the
    // recorder must clear it before waiting for the next one.
    peer::WsPeerPtr peer;

    // The handlers hold a pointer to this recorder, so it must outlive any link that can still
    // call them.
    peer::WsHandlers handlers(bool echo) {
        peer::WsHandlers h;
        h.on_open = [this](const peer::WsPeerPtr& p) {
            std::lock_guard lock(mutex);
            peer = p;
        };
        h.on_message = [this, echo](const peer::WsPeerPtr& p, std::string payload, bool binary) {
            {
                // The lock covers only the recording and is released before the echo, so no call
                // into the peer is made with it held. The payload is copied here because the echo
                // below moves it away.
                std::lock_guard lock(mutex);
                messages.push_back(payload);
            }
            if (!echo) return;
            // The echo keeps the kind of the message, since a client takes in only the kind it
            // carries.
            if (binary) p->send_binary(std::move(payload));
            else p->send_text(std::move(payload));
        };
        h.on_close = [this](const peer::WsPeerPtr&, const peer::WsCloseInfo& info) {
            std::lock_guard lock(mutex);
            closes.push_back(info);
        };
        return h;
    }
    // The client can see its WsOpened before the server's on_open has run, so this waits for the
    // handler. The lock is taken anew at each poll, which lets the handler in between. If nobody
    // opens within kPatience the test is marked failed and the result is null.
    peer::WsPeerPtr opened() {
        EXPECT_TRUE(testing::eventually([&] {
            std::lock_guard lock(mutex);
            return peer != nullptr;
        }));
        std::lock_guard lock(mutex);
        return peer;
    }
    // Waits for the server to report an end and returns the first one recorded. After a failed
    // wait the result is an empty WsCloseInfo, so the caller can still read its fields.
    peer::WsCloseInfo closed() {
        EXPECT_TRUE(testing::eventually([&] {
            std::lock_guard lock(mutex);
            return !closes.empty();
        }));
        std::lock_guard lock(mutex);
        return closes.empty() ? peer::WsCloseInfo{} : closes.front();
    }
};

class Ws : public ::testing::Test {
protected:
    // Declared before the peer, so the peer (and the thread that calls the
    // recorder's handlers) stops before the recorder goes. The link the
    // recorder holds is let go first, while the peer's machinery still runs.
    Recorder recorder;
    testing::TlsPeer tls;
    // A destructor's body runs before the members are destroyed, so the held link goes while tls
    // is still whole.
    ~Ws() override {
        std::lock_guard lock(recorder.mutex);
        recorder.peer.reset();
    }

    // Trusts the fixture's authority on top of the defaults, so tests change only the field they
    // are about.
    WsOptions options(WsCarry carry = WsCarry::Binary) const {
        WsOptions o;
        o.carry = carry;
        o.extra_ca_file = tls.ca_file.path();
        return o;
    }
    // Throws instead of asserting, because GoogleTest's ASSERT macros work only in functions that
    // return void.
    WsLink connect(const std::string& path, WsOptions o) {
        auto link = ws_connect(tls.server.url("wss", path), std::move(o));
        if (!link) throw std::runtime_error(link.error());
        return std::move(*link);
    }
};

TEST_F(Ws, EchoOfAThousandMessagesKeepsOrderAndLettingGoSendsABareCloseFrame) {
    tls.server.websocket("/echo", recorder.handlers(true));
    WsLink link = connect("/echo", options());
    // Queued before the handshake finishes: these leave first, in order.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(link.outgoing.send("msg-" + std::to_string(i)));

    ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events)));
    for (int i = 0; i < 1000; ++i) {
        auto event = next(link.events);
        ASSERT_TRUE(std::holds_alternative<WsMessage>(event)) << i;
        ASSERT_EQ(std::get<WsMessage>(event).payload, "msg-" + std::to_string(i));
    }
    // Assigning new channel ends destroys the old ones. The worker finds its outgoing sender gone,
    // which is its sign to close; the other halves of the new channels are dropped at once and
    // lead nowhere.
    link = WsLink{channel<std::string>().first, channel<WsEvent>().second};  // the main thread lets go

    const auto info = recorder.closed();
    EXPECT_TRUE(info.frame) << info.error;
    EXPECT_EQ(info.code, 0) << "a close frame without a status code";
}

TEST_F(Ws, CarriesOnlyItsOwnKindOfMessage) {
    struct Case {
        WsCarry carry;
        std::vector<std::string> expected;
    };
    // The length 2 is given because a zero byte would otherwise end the string before its second
    // byte.
    const Case cases[] = {
        {WsCarry::Binary, {"b1", std::string("\0\xff", 2)}},
        {WsCarry::Text, {"t1", "t2"}},
    };
    for (const auto& c : cases) {
        peer::WsHandlers h;
        // The server sends the same four messages in both cases, so the difference in what arrives
        // comes from the link's carry alone. The two of the other kind are passed over without
        // ending the link.
        h.on_open = [](const peer::WsPeerPtr& p) {
            p->send_text("t1");
            p->send_binary("b1");
            p->send_text("t2");
            p->send_binary(std::string("\0\xff", 2));
            p->close(1000, "bye");
        };
        tls.server.websocket("/mixed", h);
        log::begin_capture();
        WsLink link = connect("/mixed", options(c.carry));
        const auto events = events_until_closed(link.events);
        const std::string logged = log::end_capture();

        ASSERT_GE(events.size(), 2u);
        EXPECT_TRUE(std::holds_alternative<WsOpened>(events.front()));
        std::vector<std::string> got;
        // Skips WsOpened at the front and WsClosed at the back. std::get throws on anything but a
        // message between them, so a stray event fails the test.
        for (std::size_t i = 1; i + 1 < events.size(); ++i) got.push_back(std::get<WsMessage>(events[i]).payload);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(std::get<WsClosed>(events.back()).error, std::nullopt) << "a close frame is an orderly end";
        EXPECT_EQ(logged.find("conexão encerrada"), std::string::npos) << logged;
    }
}

TEST_F(Ws, MessageOverTheLimitEndsTheLinkWithAReason) {
    tls.server.websocket("/big", recorder.handlers(false));
    WsOptions o = options();
    o.max_message = 1024;
    log::begin_capture();
    WsLink link = connect("/big", o);
    ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events)));
    // Messages are sent from the server's side of the link, so the test must first wait until
    // on_open has handed it over.
    auto server_side = recorder.opened();
    server_side->send_binary(std::string(1024, 'a'));  // at the limit: delivered
    server_side->send_binary(std::string(1025, 'b'));
    const auto events = events_until_closed(link.events);
    const std::string logged = log::end_capture();

    // WsOpened was taken above, so two events mean one message and the end: no part of the
    // 1025-byte message is delivered.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<WsMessage>(events[0]).payload, std::string(1024, 'a'));
    const auto& closed = std::get<WsClosed>(events[1]);
    ASSERT_TRUE(closed.error);
    // The expected text is taken from Beast's own error code, so it holds whatever wording the
    // library uses.
    EXPECT_EQ(*closed.error, make_error_code(boost::beast::websocket::error::message_too_big).message());
    EXPECT_NE(logged.find("conexão encerrada: " + *closed.error), std::string::npos) << logged;
    // 1009 is the websocket close code for a message that is too big.
    EXPECT_EQ(recorder.closed().code, 1009) << "the server is told why";
}

TEST_F(Ws, EveryWayOfEndingReportsClosedExactlyOnceAndLast) {
    struct Case {
        const char* what;
        std::function<void(peer::WsPeer&)> end;
        // Whether WsClosed must carry an error. A close frame is an orderly end even when its code
        // is not 1000.
        bool error;
    };
    const Case cases[] = {
        {"link dropped", [](peer::WsPeer& p) { p.drop(); }, true},
        {"every link cut at the server", [this](peer::WsPeer&) { tls.server.drop_all(); }, true},
        {"close frame", [](peer::WsPeer& p) { p.close(1001, "going away"); }, false},
        // A frame with a reserved opcode is a protocol error.
        {"malformed frame", [](peer::WsPeer& p) { p.send_raw(std::string("\x83\x00", 2)); }, true},
        {"frame claiming too long a payload", [](peer::WsPeer& p) {
             // Only these ten bytes are sent and no payload follows, so the link must fail on the
             // claimed length alone, without waiting for the data.
             p.send_raw(std::string("\x82\x7f\x00\x00\x00\x00\x10\x00\x00\x00", 10));
         }, true},
    };
    for (const auto& c : cases) {
        // A recorder for each case makes closed() wait for this link's end, not one recorded
        // earlier.
        Recorder rec;
        tls.server.websocket("/end", rec.handlers(false));
        WsLink link = connect("/end", options());
        ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events))) << c.what;
        c.end(*rec.opened());
        const auto events = events_until_closed(link.events);
        // WsOpened is already taken, so a single event means WsClosed came without anything before
        // it.
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(std::get<WsClosed>(events[0]).error.has_value(), c.error) << c.what;
        // The worker is gone: nothing more comes, and the channel says so.
        EXPECT_TRUE(testing::eventually([&] { return link.events.closed(); })) << c.what;
        EXPECT_EQ(link.events.try_recv().has_value(), false) << c.what;
        EXPECT_FALSE(link.outgoing.send("late")) << c.what << ": the worker let go of its end";
        // The peer's thread reports the end into this case's recorder: let it
        // do so before the recorder goes.
        rec.closed();
    }
}

// The payloads of the messages before Closed, and whether Closed carried an
// error.
struct Heard {
    std::vector<std::string> messages;
    std::optional<std::string> error;
};
// Sorts the events into payloads and the final error. WsOpened is ignored, and an orderly end
// leaves error empty.
Heard hear_until_closed(Receiver<WsEvent>& rx) {
    Heard heard;
    for (const WsEvent& e : events_until_closed(rx)) {
        if (const auto* m = std::get_if<WsMessage>(&e)) heard.messages.push_back(m->payload);
        if (const auto* c = std::get_if<WsClosed>(&e)) heard.error = c->error;
    }
    return heard;
}

// An open link on which nothing arrives for the read time-out has failed;
// any byte that arrives in time keeps it, even inside a message.
TEST_F(Ws, ReadsTimeOutOnASilentOrTooSlowPeer) {
    struct Case {
        const char* what;
        // Without a value the link waits for ever.
        std::optional<std::chrono::milliseconds> read_timeout;
        // Runs on the test thread once the link is open at both ends.
        std::function<void(peer::WsPeer&)> act;
        std::vector<std::string> heard;
        bool timed_out;
    };
    using std::chrono::milliseconds;
    // Pauses and time-outs lie far apart, so a busy machine does not change the result: 20 ms
    // against 1000 ms must keep the link, while 600 ms or 700 ms against 150 ms must end it.
    const Case cases[] = {
        {"silent peer", milliseconds(200), [](peer::WsPeer& p) { p.go_silent(); }, {}, true},
        {"trickle inside the time-out",
         milliseconds(1000),
         [](peer::WsPeer& p) {
             p.send_trickle("slow but steady", true, 2, milliseconds(20));
             p.send_binary("after");
             // Both messages are heard first; it is the silence after them that ends the link, so
             // this case expects messages and a time-out together.
             p.go_silent();
         },
         {"slow but steady", "after"},
         true},
        {"trickle slower than the time-out",
         milliseconds(150),
         [](peer::WsPeer& p) { p.send_trickle("too slow", true, 3, milliseconds(600)); },
         {},
         true},
        {"delayed messages with jitter",
         milliseconds(1000),
         [](peer::WsPeer& p) {
             p.pace(milliseconds(10), milliseconds(30));
             // The numbers must come out in sending order although the delay between them varies.
             for (int i = 0; i < 12; ++i) p.send_binary(std::to_string(i));
             p.close(1000, "done");
         },
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         false},
        {"a delay longer than the time-out",
         milliseconds(150),
         [](peer::WsPeer& p) {
             p.pace(milliseconds(700), milliseconds(0));
             p.send_binary("late");
         },
         {},
         true},
        // Past the five seconds a link has by default.
        {"no time-out: a long silence keeps the link",
         std::nullopt,
         [](peer::WsPeer& p) {
             std::this_thread::sleep_for(milliseconds(5500));
             p.send_binary("after the silence");
             p.close(1000, "done");
         },
         {"after the silence"},
         false},
    };
    // One recorder for every case: it outlives the peer, whose thread may
    // still report the links the cases leave behind.
    tls.server.websocket("/slow", recorder.handlers(false));
    for (const Case& c : cases) {
        {
            // Without this, opened() would return the previous case's client at once, and act
            // would work on a dead link.
            std::lock_guard lock(recorder.mutex);
            recorder.peer = nullptr;
        }
        WsOptions o = options();
        o.read_timeout = c.read_timeout;
        WsLink link = connect("/slow", o);
        ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events))) << c.what;
        c.act(*recorder.opened());
        const Heard heard = hear_until_closed(link.events);
        EXPECT_EQ(heard.messages, c.heard) << c.what;
        EXPECT_EQ(heard.error.has_value(), c.timed_out) << c.what;
        if (heard.error) {
            // The text sets a time-out apart from a dropped connection, which also carries an
            // error.
            EXPECT_NE(heard.error->find("timeout"), std::string::npos) << c.what << ": " << *heard.error;
        }
        // A peer that went silent may still hold its side of the link, so it is cut before the
        // next case.
        tls.server.drop_all();
    }
}

// A peer that sends nothing but pings, one a second, keeps the link at the
// read time-out every link has: each ping shows it is there, and each is
// answered. Silence after them still ends the link at the time-out.
TEST_F(Ws, PingsAloneKeepALinkAndSilenceStillEndsIt) {
    using std::chrono::milliseconds;
    tls.server.websocket("/pings", recorder.handlers(false));
    const WsOptions o = options();
    // The test rests on this default: 30 pings at one a second last 30 s, six times the time-out,
    // so a link that did not count pings would be gone long before the message.
    ASSERT_EQ(o.read_timeout, milliseconds(5000));
    WsLink link = connect("/pings", o);
    ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events)));
    const peer::WsPeerPtr p = recorder.opened();
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(milliseconds(1000));
        p->send_ping();
    }
    // Gives the answer to the last ping time to reach the server before the peer goes silent and
    // the pongs are counted.
    std::this_thread::sleep_for(milliseconds(1000));
    p->send_binary("after 30 s of pings");
    p->go_silent();

    const auto first = link.events.recv_for(testing::kPatience);
    ASSERT_TRUE(first);
    const auto* message = std::get_if<WsMessage>(&*first);
    ASSERT_NE(message, nullptr) << "the link ended before the message came";
    EXPECT_EQ(message->payload, "after 30 s of pings");
    // One pong for each of the 30 pings, none lost and none extra.
    EXPECT_EQ(p->pongs_heard(), 30u);
    // The time-out of 5 s runs out well within the 20 s that each wait for an event allows.
    const Heard heard = hear_until_closed(link.events);
    EXPECT_TRUE(heard.messages.empty());
    ASSERT_TRUE(heard.error);
    EXPECT_NE(heard.error->find("timeout"), std::string::npos) << *heard.error;
}

// A link tells whether an account secret may travel on it: over wss, or to
// this machine by name or dotted address; never in the clear elsewhere.
TEST(WsSecrets, OnlyOverWssOrToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"wss://127.0.0.1:1/ws", true}, {"ws://127.0.0.1:1/ws", true}, {"ws://localhost:1/ws", true},
        {"ws://[::1]:1/ws", true},      {"ws://0.0.0.0:1/ws", false},  {"ws://2130706433:1/ws", false},
    };
    for (const Case& c : cases) {
        auto link = ws_connect(c.url, WsOptions{});
        ASSERT_TRUE(link) << c.url;
        // The answer is there as soon as the link is returned, before any connection has been
        // made, so no server is needed.
        EXPECT_EQ(link->secrets_allowed, c.allowed) << c.url;
        // Waits for the worker to report its end, so that one case's link is over before the next
        // begins.
        events_until_closed(link->events);
    }
}

TEST_F(Ws, FailuresBeforeOpeningEndWithALoggedReasonAndALoneClosed) {
    // A port that was free a moment ago refuses the connection.
    std::uint16_t free_port = 0;
    {
        boost::asio::io_context io;
        // Port 0 lets the system pick a free port. The acceptor closes at the end of this block,
        // which leaves the port with nobody listening on it.
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        free_port = probe.local_endpoint().port();
    }
    peer::Server stalled;
    // The handshake never completes on this server, so only the open time-out can end the two
    // stalled cases.
    stalled.stall_handshakes(true);

    struct Case {
        const char* what;
        std::string url;
        std::string error_start;
    };
    const Case cases[] = {
        {"no host", "ws:///ws", "endereço sem servidor"},
        {"refused", "ws://127.0.0.1:" + std::to_string(free_port) + "/ws",
         "127.0.0.1:" + std::to_string(free_port) + ": "},
        {"stalled websocket handshake", stalled.url("ws", "/ws"), ""},
        {"stalled TLS handshake", stalled.url("wss", "/ws"), ""},
        {"no such path", tls.server.url("wss", "/nowhere"), ""},
    };
    for (const auto& c : cases) {
        WsOptions o = options();
        o.open_timeout = std::chrono::milliseconds(150);
        // Replaces the usual start of the line logged at the end; the check below looks for this
        // text followed by the reason.
        o.end_log = "pad ws encerrado";
        log::begin_capture();
        auto link = ws_connect(c.url, o);
        // Even the address without a host gives a link: what goes wrong after the URL is read is
        // reported as an event, not by this call.
        ASSERT_TRUE(link) << c.what << ": " << link.error();
        const auto events = events_until_closed(link->events);
        const std::string logged = log::end_capture();
        ASSERT_EQ(events.size(), 1u) << c.what << ": never opened";
        const auto& error = std::get<WsClosed>(events[0]).error;
        ASSERT_TRUE(error) << c.what;
        // rfind from position 0 tests whether the error starts with the given text. An empty start
        // fits every error, so those cases check only that there is one and that it was logged.
        EXPECT_EQ(error->rfind(c.error_start, 0), 0u) << c.what << ": " << *error;
        EXPECT_NE(logged.find("pad ws encerrado: " + *error), std::string::npos) << c.what << ": " << logged;
    }
}

TEST_F(Ws, LettingGoBeforeTheHandshakeStillEndsWithACloseFrame) {
    tls.server.websocket("/echo", recorder.handlers(false));
    {
        WsLink link = connect("/echo", options());
        // Queued while the link may still be connecting. Dropping the sender right after must not
        // lose it: the worker opens, sends what is queued and only then closes.
        link.outgoing.send("last words");
    }  // dropped while resolving or connecting
    // Once the server has seen the end no more messages can come, so the recorded list is final
    // when it is compared.
    const auto info = recorder.closed();
    EXPECT_TRUE(info.frame) << info.error;
    std::lock_guard lock(recorder.mutex);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"last words"}) << "what was queued still leaves first";
}

// As the Ws fixture, without TLS: the recorder outlives the peer's thread,
// and the link it holds goes while the peer's machinery still runs.
struct PlainPeer {
    Recorder recorder;
    peer::Server server;
    ~PlainPeer() {
        std::lock_guard lock(recorder.mutex);
        recorder.peer.reset();
    }
};

// The worker over a plain stream: the same messages, whole and in order, and
// each way of ending as over TLS (a plain link ends its close handshake by
// shutting down and reading to the end, a TLS link by closing its socket).
TEST(WsPlain, EchoesAndEndsEachWayOverAPlainLink) {
    struct Case {
        const char* what;
        // Ends the link, from the server's side or the client's.
        std::function<void(peer::WsPeer&, WsLink&)> end;
        bool error;
    };
    const Case cases[] = {
        {"the main thread lets go", [](peer::WsPeer&, WsLink& l) {
             // Only the outgoing sender is truly let go here, as the test has already moved the
             // events end out of the link. That alone must make the worker close.
             l = WsLink{channel<std::string>().first, channel<WsEvent>().second};
         }, false},
        {"close frame from the server", [](peer::WsPeer& p, WsLink&) { p.close(1000, "bye"); }, false},
        {"link dropped", [](peer::WsPeer& p, WsLink&) { p.drop(); }, true},
    };
    // A short message, one of 200000 bytes, and one with a zero byte that is not valid UTF-8, so
    // payloads must pass as plain bytes of a known length.
    const std::vector<std::string> sent = {"one", std::string(200000, 'x'), std::string("\0\xff", 2)};
    for (const auto& c : cases) {
        PlainPeer side;
        Recorder& rec = side.recorder;
        peer::Server& plain = side.server;
        plain.websocket("/echo", rec.handlers(true));
        auto made = ws_connect(plain.url("ws", "/echo"), WsOptions{});
        ASSERT_TRUE(made) << made.error();
        WsLink link = std::move(*made);
        for (const auto& m : sent) link.outgoing.send(m);
        ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events))) << c.what;
        for (const auto& m : sent) {
            auto event = next(link.events);
            ASSERT_TRUE(std::holds_alternative<WsMessage>(event)) << c.what;
            EXPECT_EQ(std::get<WsMessage>(event).payload, m) << c.what;
        }
        // Taken out of the link first, because the first case replaces the whole link and WsClosed
        // could then no longer be read.
        Receiver<WsEvent> events = std::move(link.events);
        c.end(*rec.opened(), link);
        const auto rest = events_until_closed(events);
        ASSERT_EQ(rest.size(), 1u) << c.what;
        EXPECT_EQ(std::get<WsClosed>(rest[0]).error.has_value(), c.error) << c.what;
        // Waited for in every case, so the server has finished with this link before its recorder
        // is destroyed.
        const auto info = rec.closed();
        // Both sides are C strings, and comparing them directly would compare pointers; the
        // string_view compares the text.
        if (c.what == std::string_view("the main thread lets go")) {
            EXPECT_TRUE(info.frame) << info.error;
            EXPECT_EQ(info.code, 0) << "a close frame without a status code";
        }
    }
}

TEST(WsThread, WorkerRunsOnAThreadOfTheGivenName) {
    peer::Server stalled;
    // Holds the worker in its handshake, so its thread is still there when the test looks for it.
    stalled.stall_handshakes(true);
    WsOptions o;
    o.thread_name = "kelmit-net";
    // 2 shifted left by 20 is 2097152 bytes, or 2 MiB.
    o.stack_size = std::size_t{2} << 20;
    auto link = ws_connect(stalled.url("ws", "/"), o);
    ASSERT_TRUE(link) << link.error();
    const auto named = [] {
        // Linux lists each thread of the process as a directory here, and its comm file holds the
        // thread's name. The kernel keeps at most 15 characters of a name, and the 10 used here
        // fit.
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::string comm;
            // A thread may end between the listing and this read; the file then fails to open,
            // comm stays empty and the search goes on.
            std::getline(std::ifstream(task.path() / "comm"), comm);
            if (comm == "kelmit-net") return true;
        }
        return false;
    };
    // The name may be set a little after ws_connect returns, so the search is repeated until it is
    // found or the wait runs out.
    EXPECT_TRUE(testing::eventually(named));
}

TEST_F(Ws, MessagesSentWhileOpenLeaveInOrderAndArriveWhole) {
    tls.server.websocket("/echo", recorder.handlers(true));
    WsOptions o = options(WsCarry::Text);
    WsLink link = connect("/echo", o);
    // Waiting for the opening first makes this test cover sending on an idle, open link, where the
    // other echo test queues before the handshake.
    ASSERT_TRUE(std::holds_alternative<WsOpened>(next(link.events)));
    // Larger than the write buffer, so the message goes out in pieces.
    const std::string large(200000, 'x');
    // The last string has letters outside ASCII. It is valid UTF-8, as a websocket text message
    // must be.
    const std::vector<std::string> sent = {"{\"a\":1}", large, "ação"};
    for (const auto& s : sent) link.outgoing.send(s);
    for (const auto& s : sent) {
        auto event = next(link.events);
        ASSERT_TRUE(std::holds_alternative<WsMessage>(event));
        EXPECT_EQ(std::get<WsMessage>(event).payload, s);
    }
    // The server records each message before it echoes it, so after the last echo the list is
    // complete and no further wait is needed.
    std::lock_guard lock(recorder.mutex);
    EXPECT_EQ(recorder.messages, sent);
}

}  // namespace
}  // namespace kestrova::engine::net
