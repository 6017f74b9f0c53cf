// The serving layer against hostile clients on loopback: running out of
// files, links that never finish a phase, more links than the caps, malformed
// upgrades, peers that never read and bodies past a route's limit. Deadlines
// here are cut to a fraction of a second; the waits are on the wall clock
// because the deadlines are.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "base/log.hpp"
#include "peer/open_files.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/raw_link.hpp"
#include "support/sanitized.hpp"

namespace kestrova::peer {
namespace {

using namespace std::chrono_literals;
using kestrova::testing::client_frame;
using kestrova::testing::http_status;
using kestrova::testing::RawLink;
using kestrova::testing::ws_upgrade;

constexpr auto kSlack = 3s;  // past a deadline, for a loaded machine

Deadlines quick() {
    Deadlines d;
    d.tls = d.head = d.keep_alive = d.body = d.ws_idle = d.ws_close = 300ms;
    return d;
}

HttpReply ok(const HttpRequest&) { return HttpReply{200, {}, "ok"}; }

std::string get(std::string_view path = "/") {
    return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::size_t open_files() {
    std::size_t n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d)) ++n;
        ::closedir(d);
    }
    return n;
}

TEST(PeerHostile, AcceptingOutlivesRunningOutOfFiles) {
    // The undefined-behaviour sanitizer checks a virtual call's type the
    // first time it meets it through a pipe of its own, which a process
    // with no file left cannot open: every log line of the refused accept
    // would be reported as a bad pointer.
    if (kestrova::testing::kSanitized) GTEST_SKIP() << "a sanitizer needs files of its own";
    ServerOptions o;
    o.max_pending = o.max_pending_per_address = 100'000;  // the limit, not the caps, is met
    Server server(o);
    server.route("GET", "/", ok);
    // A websocket whose handler holds the server's thread, so that links
    // wait unaccepted while the test takes every free file.
    std::promise<void> release, holding;
    std::shared_future<void> released = release.get_future().share();
    WsHandlers hold;
    hold.on_message = [released, &holding](const WsPeerPtr&, std::string, bool) {
        holding.set_value();
        released.wait();
    };
    server.websocket("/hold", hold);
    RawLink holder(server.port());
    ASSERT_TRUE(holder.send(ws_upgrade("/hold")));
    ASSERT_EQ(http_status(holder.read_head()), 101);

    log::begin_capture();
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    {
        rlimit tight = before;
        tight.rlim_cur = open_files() + 100;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        holder.send(client_frame(0x1, "hold"));
        holding.get_future().wait();
        std::vector<std::unique_ptr<RawLink>> links;
        for (;;) {
            try {
                links.push_back(std::make_unique<RawLink>(server.port()));
            } catch (const std::runtime_error&) {
                break;  // every file is taken
            }
        }
        EXPECT_GT(links.size(), 50u);
        release.set_value();
        // The server meets the limit at its next accept, says so and waits,
        // trying again while the files stay taken.
        std::this_thread::sleep_for(500ms);
        links.clear();
        ::setrlimit(RLIMIT_NOFILE, &before);
    }
    // Once files are free again it accepts: a new client is answered within
    // a second (the loop waits at most a fifth of one between tries).
    RawLink late(server.port());
    ASSERT_TRUE(late.send(get()));
    EXPECT_EQ(http_status(late.read_head(1s)), 200);
    const std::string logged = log::end_capture();
    EXPECT_NE(logged.find("não há como aceitar"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("não há como aceitar"), logged.rfind("não há como aceitar")) << "said once:\n" << logged;
}

// A link that never finishes a phase is cut at that phase's deadline,
// however it trickles.
TEST(PeerHostile, EveryPhaseBeforeAndAfterTheWelcomeHasADeadline) {
    TestCa ca;
    ServerOptions plain;
    plain.deadlines = quick();
    ServerOptions secure = plain;
    secure.tls = ca.issue_loopback();
    Server open_server(plain), tls_server(secure);
    for (Server* s : {&open_server, &tls_server}) {
        s->route("GET", "/", ok);
        s->route("POST", "/", ok);
        s->websocket("/ws", echo_handlers());
    }
    struct Case {
        const char* what;
        Server* server;
        std::string first;  // sent at once
        std::string trickle;  // then a byte every 50 ms
    };
    const Case cases[] = {
        {"no TLS handshake", &tls_server, "", ""},
        {"no request line", &open_server, "", ""},
        {"a head trickled", &open_server, "GET / HTTP/1.1\r\n", std::string(200, 'X')},
        {"a body never finished", &open_server, "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 1000\r\n\r\n",
         std::string(200, 'b')},
        {"nothing after an answer", &open_server, get(), ""},
        {"a silent websocket", &open_server, ws_upgrade("/ws"), ""},
    };
    for (const Case& c : cases) {
        RawLink link(c.server->port());
        ASSERT_TRUE(link.send(c.first)) << c.what;
        const auto until = std::chrono::steady_clock::now() + 300ms + kSlack;
        bool ended = false;
        for (char b : c.trickle) {
            if ((ended = link.ended_within(50ms)) || std::chrono::steady_clock::now() > until) break;
            if (!link.send(std::string(1, b))) {
                ended = true;
                break;
            }
        }
        if (!ended) ended = link.ended_within(std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - std::chrono::steady_clock::now()));
        EXPECT_TRUE(ended) << c.what;
    }
}

// On one link thread or several, whose counts they share.
class PeerCaps : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PeerCaps, LinksNotYetWelcomedAndWebsocketsAreCappedInAllAndPerAddress) {
    ServerOptions o;
    o.max_pending = 6;
    o.max_pending_per_address = 4;
    o.max_links = 3;
    o.max_links_per_address = 2;
    o.link_threads = GetParam();
    Server server(o);
    server.websocket("/ws", echo_handlers());
    const auto refused_at_once = [&](const char* from) {
        RawLink link(server.port(), from);
        return link.ended_within(2s);
    };
    std::vector<std::unique_ptr<RawLink>> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(std::make_unique<RawLink>(server.port()));
    EXPECT_TRUE(refused_at_once("127.0.0.1")) << "a fifth from one address";
    for (int i = 0; i < 2; ++i) idle.push_back(std::make_unique<RawLink>(server.port(), "127.0.0.2"));
    EXPECT_TRUE(refused_at_once("127.0.0.3")) << "a seventh in all";
    for (auto& link : idle) EXPECT_FALSE(link->ended_now()) << "the links under the caps wait";
    idle.clear();

    // Welcomed websockets leave the count of links waiting, and have caps of
    // their own. The ends of the links above are seen a moment later: until
    // then a new link is still refused as it comes, with no answer at all.
    const auto upgrade = [&](const char* from) {
        for (int i = 0;; ++i) {
            auto link = std::make_unique<RawLink>(server.port(), from);
            link->send(ws_upgrade("/ws"));
            const int status = http_status(link->read_head());
            if (status != 0 || i == 200) return std::make_pair(status, std::move(link));
            std::this_thread::sleep_for(10ms);
        }
    };
    std::vector<std::unique_ptr<RawLink>> open;
    for (const char* from : {"127.0.0.1", "127.0.0.1"}) {
        auto [status, link] = upgrade(from);
        EXPECT_EQ(status, 101);
        open.push_back(std::move(link));
    }
    EXPECT_EQ(upgrade("127.0.0.1").first, 503) << "a third from one address";
    auto [third, link] = upgrade("127.0.0.2");
    EXPECT_EQ(third, 101);
    EXPECT_EQ(upgrade("127.0.0.3").first, 503) << "a fourth in all";
    link->close();
    // The freed place is taken again once the server has seen the end.
    int status = 0;
    for (int i = 0; i < 200 && status != 101; ++i) {
        std::this_thread::sleep_for(10ms);
        status = upgrade("127.0.0.3").first;
    }
    EXPECT_EQ(status, 101);
    // drop_all reaches the links on every thread.
    server.drop_all();
    for (auto& l : open) EXPECT_TRUE(l->ended_within(5s));
}
INSTANTIATE_TEST_SUITE_P(LinkThreads, PeerCaps, ::testing::Values(1, 3));

// Links a client keeps open in case (a connection cache) give their place to
// new ones once the caps are full; links still on their way in never do.
TEST(PeerHostile, KeptLinksThatIdleMakeRoomForNewOnes) {
    ServerOptions o;
    o.max_pending = 4;
    o.max_pending_per_address = 2;
    Server server(o);
    server.route("GET", "/", ok);
    const auto asked = [&](RawLink& link) {
        link.send(get());
        return http_status(link.read_head());
    };
    RawLink a(server.port(), "127.0.0.4"), b(server.port(), "127.0.0.4");
    EXPECT_EQ(asked(a), 200);
    EXPECT_EQ(asked(b), 200);
    // A link counts as idle once its answer has left, a moment after the
    // client has it: until then a new link is still refused as it comes.
    const auto asked_anew = [&](const char* from) {
        for (int i = 0;; ++i) {
            auto link = std::make_unique<RawLink>(server.port(), from);
            if (asked(*link) == 200 || i == 200) return link;
            std::this_thread::sleep_for(10ms);
        }
    };
    auto c = asked_anew("127.0.0.4");
    EXPECT_FALSE(c->ended_now()) << "the address's longest idle link made room";
    EXPECT_TRUE(a.ended_within(2s));
    EXPECT_FALSE(b.ended_now());
    RawLink d(server.port(), "127.0.0.5"), e(server.port(), "127.0.0.5");
    RawLink f(server.port(), "127.0.0.5");
    EXPECT_TRUE(f.ended_within(2s)) << "none of its address idles";
    auto g = asked_anew("127.0.0.6");
    EXPECT_FALSE(g->ended_now()) << "the longest idle link of all made room";
    EXPECT_TRUE(b.ended_within(2s));
    for (RawLink* kept : {c.get(), &d, &e}) EXPECT_FALSE(kept->ended_now());
}

TEST(PeerHostile, AnUpgradeNeedsAKeyOfSixteenBytes) {
    Server server;
    server.websocket("/ws", echo_handlers());
    struct Case {
        const char* key;
        int status;
    };
    const Case cases[] = {
        {"dGhlIHNhbXBsZSBub25jZQ==", 101},
        {"AAAAAAAAAAAAAAAAAAAAAA==", 101},
        {"", 400},
        {"abc", 400},
        {"dGhlIHNhbXBsZSBub25jZQ", 400},        // no padding
        {"dGhlIHNhbXBsZSBub25jZR==", 400},      // bits past the sixteenth byte
        {"dGhlIHNhbXBsZSBub25j*Q==", 400},      // not base64
        {"dGhlIHNhbXBsZSBub25jZQ==dGhl", 400},  // more than sixteen bytes
        {"dGhlIHNhbXBsZSBub25jZQ=", 400},
    };
    for (const Case& c : cases) {
        RawLink link(server.port());
        link.send(ws_upgrade("/ws", c.key));
        EXPECT_EQ(http_status(link.read_head()), c.status) << "key \"" << c.key << "\"";
    }
}

// A peer that sends and never reads is closed once what waits for it passes
// the limit, whatever kind of message waits: echoed texts, the server's own
// pings, raw bytes. The link's first message is held back a minute, so that
// everything after it waits however large the socket's buffers grow.
TEST(PeerHostile, EveryKindOfMessageCountsAgainstTheUnsentLimit) {
    ServerOptions o;
    o.max_unsent = 64 * 1024;
    o.deadlines.ws_close = 300ms;
    struct Case {
        const char* what;
        void (*answer)(WsPeer&, std::string);
        std::size_t size;  // of each message sent
    };
    const Case cases[] = {
        {"texts echoed", [](WsPeer& p, std::string s) { p.send_text(std::move(s)); }, 1024},
        {"pings", [](WsPeer& p, std::string) { p.send_ping(); }, 4},
        {"raw bytes", [](WsPeer& p, std::string s) { p.send_raw(std::move(s)); }, 64},
    };
    std::atomic<int> cut{0};
    for (const Case& c : cases) {
        Server server(o);  // each its own, which logs its first such end at once
        WsHandlers h;
        h.on_open = [](const WsPeerPtr& p) {
            p->pace(std::chrono::minutes(1), {});
            p->send_text("held");
            p->pace({}, {});
        };
        h.on_message = [answer = c.answer](const WsPeerPtr& p, std::string s, bool) { answer(*p, std::move(s)); };
        h.on_close = [&cut](const WsPeerPtr&, const WsCloseInfo& info) {
            if (info.error == "too much unsent") ++cut;
        };
        const std::string path = "/ws";
        server.websocket(path, h);
        log::begin_capture();
        RawLink link(server.port());
        link.send(ws_upgrade(path));
        ASSERT_EQ(http_status(link.read_head()), 101) << c.what;
        const std::string frame = client_frame(0x1, std::string(c.size, 'p'));
        std::string burst;
        for (int i = 0; i < 256; ++i) burst += frame;
        bool refused = false;
        // Up to 64 MiB of answers' worth: far past any buffer on the way.
        for (std::size_t sent = 0; sent < (std::size_t{64} << 20) / (c.size + 64) && !refused; sent += 256)
            refused = !link.send(burst, 2s);
        EXPECT_TRUE(refused || link.ended_within(300ms + kSlack)) << c.what;
        for (int i = 0; i < 300 && cut < &c - cases + 1; ++i) std::this_thread::sleep_for(10ms);
        EXPECT_EQ(cut, &c - cases + 1) << c.what << ": the end told to its handler with the reason";
        const std::string logged = log::end_capture();
        EXPECT_NE(logged.find("bytes por enviar"), std::string::npos) << c.what;
    }
}

TEST(PeerHostile, ABodyPastItsRoutesLimitIsAnsweredUnreadAndTheLinkCloses) {
    Server server;
    server.route("POST", "/small", [](const HttpRequest& r) {
        return HttpReply{r.body_too_large ? std::uint16_t(413) : std::uint16_t(200), {}, std::to_string(r.body.size())};
    }, 1024);
    struct Case {
        const char* what;
        std::string request;
        int status;
        bool closes;
    };
    const std::string chunked_head = "POST /small HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
    const Case cases[] = {
        {"within the limit", "POST /small HTTP/1.1\r\nHost: a\r\nContent-Length: 1024\r\n\r\n" + std::string(1024, 'a'),
         200, false},
        {"a length past it, sent", "POST /small HTTP/1.1\r\nHost: a\r\nContent-Length: 2000\r\n\r\n" +
                                       std::string(2000, 'a'), 413, true},
        {"16 MiB announced, none sent", "POST /small HTTP/1.1\r\nHost: a\r\nContent-Length: 16777216\r\n\r\n", 413,
         true},
        {"chunks past it", chunked_head + "800\r\n" + std::string(2048, 'a') + "\r\n0\r\n\r\n", 413, true},
    };
    for (const Case& c : cases) {
        RawLink link(server.port());
        ASSERT_TRUE(link.send(c.request)) << c.what;
        EXPECT_EQ(http_status(link.read_head()), c.status) << c.what;
        EXPECT_EQ(link.ended_within(c.closes ? 2s + kSlack : 200ms), c.closes) << c.what;
    }
}

// An HTTP answer that takes its time (a replay, a slow store) runs on a
// worker: websockets are served meanwhile, and other requests too when the
// server has workers to spare.
TEST(PeerHostile, AnAnswerThatTakesItsTimeHoldsNoWebsocket) {
    ServerOptions o;
    o.http_workers = 2;
    Server server(o);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> answering{false};
    server.route("GET", "/slow", [&answering, released](const HttpRequest&) {
        answering = true;
        released.wait();
        return HttpReply{200, {}, "late"};
    });
    server.route("GET", "/", ok);
    server.websocket("/ws", echo_handlers());
    struct Release {
        std::promise<void>& p;
        ~Release() { p.set_value(); }
    } on_the_way_out{release};
    RawLink slow(server.port());
    ASSERT_TRUE(slow.send(get("/slow")));
    for (int i = 0; i < 500 && !answering; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(answering);

    RawLink ws(server.port());
    ASSERT_TRUE(ws.send(ws_upgrade("/ws")));
    ASSERT_EQ(http_status(ws.read_head(5s)), 101);
    ASSERT_TRUE(ws.send(client_frame(0x1, "still here")));
    std::string bytes = ws.rest();
    std::vector<std::string> echoed = kestrova::testing::server_frames(bytes);
    for (int i = 0; i < 50 && echoed.empty(); ++i) {
        bytes += ws.read_for(100ms);
        echoed = kestrova::testing::server_frames(bytes);
    }
    EXPECT_EQ(echoed, std::vector<std::string>{"still here"});
    RawLink other(server.port());
    ASSERT_TRUE(other.send(get()));
    EXPECT_EQ(http_status(other.read_head(5s)), 200);
    EXPECT_FALSE(slow.ended_now()) << "the slow answer still comes";
}

TEST(PeerHostile, APortAlreadyTakenThrowsWithItsThreadsNotStarted) {
    Server first;
    ServerOptions o;
    o.port = first.port();
    o.http_workers = 3;
    o.link_threads = 3;
    EXPECT_THROW(Server second(o), std::exception);
}

TEST(PeerHostile, FilesNeededCoverEveryLinkTheServerLetsIn) {
    ServerOptions o;
    o.max_pending = 100;
    EXPECT_GE(files_needed(o, 512), 612u) << "the program's own cap when the server keeps none";
    o.max_links = 300;
    EXPECT_GE(files_needed(o, 512), 400u);
    EXPECT_LT(files_needed(o, 512), 612u);
    rlimit now{};
    ::getrlimit(RLIMIT_NOFILE, &now);
    EXPECT_TRUE(raise_open_files(64));
    if (now.rlim_max != RLIM_INFINITY) {
        const auto refused = raise_open_files(std::size_t(now.rlim_max) + 1);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().find("ulimit -Hn " + std::to_string(now.rlim_max + 1)), std::string::npos)
            << refused.error();
    }
    ::setrlimit(RLIMIT_NOFILE, &now);
}

}  // namespace
}  // namespace kestrova::peer
