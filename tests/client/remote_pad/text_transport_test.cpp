// The pad link against our own relay in-process over ws and wss (its
// authority trusted through KESTROVA_CA_FILE), and against loopback peers
// that misbehave. Nothing is dialled off this machine: the ports of
// addresses elsewhere are read from the parsed address.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/log.hpp"
#include "client/remote_pad/text_transport.hpp"
#include "engine/net/ws_url.hpp"
#include "pad_relay/pad_relay.hpp"
#include "pad_relay/phone.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "protocol/pad_messages.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::client::remote_pad {
namespace {

namespace net = engine::net;
namespace pad = protocol::pad;

// Past the worker's five-second openings, so that a loaded machine's slow
// threads are not taken for a missing event.
constexpr auto kPatience = std::chrono::seconds(30);

// Every event up to and including Closed, which must come within the
// patience and be the channel's last.
std::vector<PadLinkEvent> until_closed(PadLink& link) {
    std::vector<PadLinkEvent> out;
    for (;;) {
        auto e = link.events.recv_for(kPatience);
        if (!e) {
            ADD_FAILURE() << "no Closed within the patience";
            return out;
        }
        out.push_back(std::move(*e));
        if (std::holds_alternative<net::WsClosed>(out.back())) break;
    }
    EXPECT_FALSE(link.events.recv_for(std::chrono::milliseconds(50))) << "an event after Closed";
    EXPECT_TRUE(link.events.closed());
    return out;
}

std::vector<std::string> texts(const std::vector<PadLinkEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (const auto* m = std::get_if<net::WsMessage>(&e)) out.push_back(m->payload);
    return out;
}

std::string next_text(PadLink& link) {
    auto e = link.events.recv_for(kPatience);
    if (!e) return "<nothing>";
    if (const auto* m = std::get_if<net::WsMessage>(&*e)) return m->payload;
    return std::holds_alternative<net::WsOpened>(*e) ? "<opened>" : "<closed>";
}

bool opened(PadLink& link) {
    auto e = link.events.recv_for(kPatience);
    return e && std::holds_alternative<net::WsOpened>(*e);
}

// A loopback port nobody listens on: one the system just gave out and took
// back. (Plain sockets: Asio's headers here would be compiled apart from
// the engine's own build of them.)
std::uint16_t refused_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST(PadLink, SettingsAreThePadWorkers) {
    const net::WsOptions o = pad_link_options("/tmp/ca.pem");
    EXPECT_EQ(o.thread_name, "kestrova-pad");
    EXPECT_EQ(o.carry, net::WsCarry::Text);
    EXPECT_EQ(o.max_message, 65536u);
    EXPECT_EQ(o.write_buffer, 131072u);
    EXPECT_EQ(o.connect_timeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(o.open_timeout, std::chrono::milliseconds(5000));
    EXPECT_FALSE(o.read_timeout) << "no idle time-out once open";
    EXPECT_EQ(o.extra_ca_file, "/tmp/ca.pem");
    EXPECT_EQ(o.end_log, "pad ws encerrado");
}

// Without a port the scheme says it; a named port holds whatever the scheme.
TEST(PadLink, PortsByScheme) {
    const struct {
        const char* url;
        std::uint16_t port;
        bool secure;
    } rows[] = {{"ws://relay.example.org/ws/pad", 80, false},
                {"wss://relay.example.org/ws/pad", 443, true},
                {"ws://relay.example.org:8080/ws/pad", 8080, false},
                {"wss://relay.example.org:8080/ws/pad", 8080, true}};
    for (const auto& row : rows) {
        const auto a = net::parse_ws_url(row.url);
        ASSERT_TRUE(a) << row.url;
        EXPECT_EQ(a->port, row.port) << row.url;
        EXPECT_EQ(a->secure, row.secure) << row.url;
        EXPECT_EQ(a->host, "relay.example.org");
        EXPECT_EQ(a->target, "/ws/pad");
    }
    EXPECT_FALSE(pad_link_connect("http://relay.example.org/ws/pad")) << "not a websocket address";
}

// The relay over ws and over wss: texts queued before the handshake leave
// in order right after it, and a host and a pad meet.
TEST(PadLink, TalksToTheRelayOverWsAndWss) {
    for (const bool tls : {false, true}) {
        kestrova::testing::ScratchDir dir;
        peer::TestCa ca;
        peer::ServerOptions so;
        const std::string ca_file = (dir.path() / "ca.pem").string();
        if (tls) {
            so.tls = ca.issue_loopback();
            std::ofstream(ca_file) << ca.cert_pem();
        }
        auto server = std::make_unique<peer::Server>(std::move(so));
        pad_relay::PadRelayOptions ro;
        ro.manual_clock = true;
        auto relay = std::make_unique<pad_relay::PadRelay>(ro);
        pad_relay::mount_pad_relay(*server, *relay);
        kestrova::testing::ScopedSwitches env;
        env.set("KESTROVA_CA_FILE", tls ? ca_file : "");
        const std::string url = server->url(tls ? "wss" : "ws", "/ws/pad");

        auto host = pad_link_connect(url);
        ASSERT_TRUE(host) << host.error();
        // Queued at once, while the worker still connects.
        host->outgoing.send(pad::to_json(pad::HostClientMsg{pad::host_client::HostOpen{std::nullopt, true}}));
        for (std::uint64_t n = 1; n <= 3; ++n)
            host->outgoing.send(pad::to_json(pad::HostClientMsg{pad::host_client::Ping{n}}));
        ASSERT_TRUE(opened(*host)) << (tls ? "wss" : "ws");
        const auto hosted = pad::host_server_msg_from_json(next_text(*host));
        ASSERT_TRUE(hosted && std::holds_alternative<pad::host_server::Hosted>(*hosted.msg));
        const std::string code = std::get<pad::host_server::Hosted>(*hosted.msg).code;
        for (std::uint64_t n = 1; n <= 3; ++n) EXPECT_EQ(next_text(*host), "{\"n\":" + std::to_string(n) + ",\"t\":\"pong\"}");

        auto pad_link = pad_link_connect(url);
        ASSERT_TRUE(pad_link);
        pad_link->outgoing.send(pad::to_json(pad::PadClientMsg{pad::pad_client::PadJoin{code, std::nullopt}}));
        pad_link->outgoing.send(pad::to_json(pad::PadClientMsg{pad::pad_client::Input{8, 1}}));
        ASSERT_TRUE(opened(*pad_link));
        const auto joined = pad::pad_server_msg_from_json(next_text(*pad_link));
        ASSERT_TRUE(joined && std::holds_alternative<pad::pad_server::Joined>(*joined.msg));
        EXPECT_EQ(next_text(*host), R"({"slot":0,"t":"pad_joined"})");
        EXPECT_EQ(next_text(*host), R"({"b":8,"s":1,"slot":0,"t":"in"})");

        // Letting go of a link: the relay sees it go, no log line.
        log::begin_capture();
        pad_link.value().outgoing.reset();
        EXPECT_TRUE(texts(until_closed(*pad_link)).empty());
        EXPECT_EQ(next_text(*host), R"({"reason":"gone","slot":0,"t":"pad_left"})");
        EXPECT_EQ(log::end_capture().find("pad ws encerrado"), std::string::npos);
        host.value().outgoing.reset();
        until_closed(*host);
        relay.reset();
        server.reset();
    }
}

TEST(PadLink, FailuresBeforeOpeningLogOnceAndEndWithALoneClosed) {
    const std::uint16_t port = refused_port();
    const struct {
        std::string url;
        std::string logged;
    } rows[] = {
        {"ws:///ws/pad", "pad ws encerrado: endereço sem servidor"},
        {"ws://127.0.0.1:" + std::to_string(port) + "/ws/pad",
         "pad ws encerrado: 127.0.0.1:" + std::to_string(port) + ": Connection refused"},
    };
    for (const auto& row : rows) {
        log::begin_capture();
        auto link = pad_link_connect(row.url);
        ASSERT_TRUE(link) << row.url;
        const auto events = until_closed(*link);
        const std::string logged = log::end_capture();
        ASSERT_EQ(events.size(), 1u) << row.url;
        EXPECT_NE(logged.find(row.logged), std::string::npos) << logged;
    }
}

// A loopback peer at "/pad" that does what the test asks on open, and
// records how each link ended.
struct Misbehaving {
    explicit Misbehaving(std::function<void(const peer::WsPeerPtr&)> on_open) {
        peer::WsHandlers h;
        h.on_open = std::move(on_open);
        h.on_message = [](const peer::WsPeerPtr&, std::string, bool) {};
        h.on_close = [this](const peer::WsPeerPtr&, const peer::WsCloseInfo& info) {
            std::lock_guard lock(mutex);
            ends.push_back(info);
        };
        server.websocket("/pad", std::move(h));
    }
    std::optional<peer::WsCloseInfo> end() {
        for (int i = 0; i < 3000; ++i) {
            {
                std::lock_guard lock(mutex);
                if (!ends.empty()) return ends.front();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    std::mutex mutex;
    std::vector<peer::WsCloseInfo> ends;
    peer::Server server;
};

TEST(PadLink, TextsUpToTheLimitBinaryFramesAndPingsAndTheRelaysClose) {
    Misbehaving peer([](const peer::WsPeerPtr& p) {
        p->send_binary("not for the pad");
        p->send_ping();
        p->send_text(std::string(65536, 'a'));
        p->send_text("after");
        p->close(1000, "bye");
    });
    log::begin_capture();
    auto link = pad_link_connect(peer.server.url("ws", "/pad"));
    ASSERT_TRUE(link);
    const auto events = until_closed(*link);
    const std::string logged = log::end_capture();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(std::holds_alternative<net::WsOpened>(events.front()));
    EXPECT_EQ(texts(events), (std::vector<std::string>{std::string(65536, 'a'), "after"}));
    EXPECT_EQ(events.size(), 4u) << "Opened, two texts, Closed: nothing for the binary frame or the ping";
    EXPECT_EQ(logged.find("pad ws encerrado"), std::string::npos) << logged;
}

TEST(PadLink, ATextOverTheLimitEndsTheLinkWithALogLine) {
    Misbehaving peer([](const peer::WsPeerPtr& p) {
        p->send_text("first");
        p->send_text(std::string(65537, 'b'));
        p->send_text("never");
    });
    log::begin_capture();
    auto link = pad_link_connect(peer.server.url("ws", "/pad"));
    ASSERT_TRUE(link);
    const auto events = until_closed(*link);
    const std::string logged = log::end_capture();
    EXPECT_EQ(texts(events), (std::vector<std::string>{"first"}));
    EXPECT_NE(logged.find("pad ws encerrado: "), std::string::npos) << logged;
}

TEST(PadLink, DroppingTheLinkSendsTheRelayACloseFrame) {
    Misbehaving peer([](const peer::WsPeerPtr& p) { p->send_text("hello"); });
    auto link = std::make_optional(*pad_link_connect(peer.server.url("ws", "/pad")));
    ASSERT_TRUE(opened(*link));
    EXPECT_EQ(next_text(*link), "hello");
    link.reset();
    const auto end = peer.end();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->frame) << end->error;
}

// A relay that takes the connection and never answers the handshake: the
// worker gives up after its opening time-out, before any Opened.
TEST(PadLink, AStalledHandshakeEndsTheLink) {
    peer::Server server;
    server.websocket("/pad", {});
    server.stall_handshakes(true);
    log::begin_capture();
    auto link = pad_link_connect(server.url("ws", "/pad"));
    ASSERT_TRUE(link);
    const auto events = until_closed(*link);
    const std::string logged = log::end_capture();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NE(logged.find("pad ws encerrado: "), std::string::npos) << logged;
}

}  // namespace
}  // namespace kestrova::client::remote_pad
