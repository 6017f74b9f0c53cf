#include "engine/net/http_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/net/worker_thread.hpp"
#include "net_fixture.hpp"

namespace kestrova::engine::net {
namespace {

using testing::next;

HttpRequest pooled_get(std::string url, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeout = timeout;
    return r;
}

peer::HttpReply late_reply(std::string body, std::chrono::milliseconds delay) {
    peer::HttpReply r;
    r.body = std::move(body);
    r.delay = delay;
    return r;
}

// Starting an exchange while every worker is busy queues it: more exchanges
// than workers all complete once each, over TLS, and no more threads run
// than the bound allows. The peer holds each answer a little, so the
// exchanges overlap and the queue fills.
TEST(HttpPool, MoreExchangesThanWorkersEachCompleteOnceOnAtMostTheBound) {
    testing::TlsPeer peer;
    peer.server.route("GET", "/n", [](const peer::HttpRequest& r) {
        return late_reply(r.target, std::chrono::milliseconds(30));
    });
    const std::size_t before = live_workers();
    std::atomic<std::size_t> most{0};
    auto [tx, rx] = channel<std::pair<int, HttpOutcome>>();
    constexpr int kCount = 12;
    {
        HttpPool pool(3);
        for (int i = 0; i < kCount; ++i)
            pool.start(pooled_get(peer.server.url("https", "/n?i=" + std::to_string(i))), HttpOptions{peer.ca_file.path()},
                       [i, tx, &most, before](HttpOutcome o) {
                           std::size_t seen = live_workers() - before, was = most.load();
                           while (seen > was && !most.compare_exchange_weak(was, seen)) {
                           }
                           tx.send({i, std::move(o)});
                       });
        std::vector<int> count(kCount, 0);
        for (int k = 0; k < kCount; ++k) {
            auto [i, outcome] = next(rx);
            ASSERT_TRUE(outcome) << outcome.error().message;
            EXPECT_EQ(outcome->body, "/n?i=" + std::to_string(i));
            ++count[i];
        }
        EXPECT_EQ(count, std::vector<int>(kCount, 1));
    }
    tx.reset();
    EXPECT_LE(most.load(), 3u);
    EXPECT_TRUE(testing::eventually([&] { return rx.closed(); })) << "every completion let go of its sender";
}

// Closing the pool neither waits for a peer that never answers nor drops a
// completion: the exchange under way and the ones still queued end with the
// failure, before the destructor returns, and the workers end. The answers
// would take ten minutes and the exchanges may take an hour, so a pool that
// waited would hang the test instead of passing it slowly.
TEST(HttpPool, ClosingEndsTheExchangesUnderWayAndTheQueuedOnesWithAFailure) {
    peer::Server server;
    std::atomic<int> arrived{0};
    server.route("GET", "/silent", [&](const peer::HttpRequest&) {
        ++arrived;
        return late_reply("late", std::chrono::minutes(10));
    });
    struct Seen {
        std::mutex mutex;
        std::vector<std::string> failures;
    } seen;
    {
        HttpPool pool(1);
        for (int i = 0; i < 3; ++i) {
            pool.start(pooled_get(server.url("http", "/silent"), std::chrono::hours(1)), HttpOptions{}, [&seen](HttpOutcome o) {
                std::lock_guard lock(seen.mutex);
                seen.failures.push_back(o ? "answered" : o.error().message);
            });
        }
        ASSERT_TRUE(testing::eventually([&] { return arrived.load() == 1; })) << "the first exchange under way";
    }
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.failures, std::vector<std::string>(3, "troca interrompida: o cliente HTTP fechou"));
    EXPECT_EQ(arrived.load(), 1) << "queued exchanges never started";
    EXPECT_TRUE(wait_for_workers(testing::kPatience));
}

// A worker's exchanges go over the link it opened, one TLS handshake for
// many answers; a link the peer ended (its answer said so, or it was cut
// without one) is not taken again: the next exchange opens a new one. A
// GET whose kept link is cut before any answer is sent once more on a new
// link; any other method goes over a new link of its own, so a request
// that changes something reaches the peer once.
TEST(HttpPool, AWorkerKeepsItsLinkBetweenExchangesAndOpensANewOneOnceThePeerEndedIt) {
    testing::TlsPeer peer;
    peer.server.route("GET", "/n", [](const peer::HttpRequest& r) { return late_reply(r.target, {}); });
    std::atomic<int> posts{0};
    peer.server.route("POST", "/cut", [&posts](const peer::HttpRequest&) {
        ++posts;
        peer::HttpReply r;
        r.drop = true;
        return r;
    });
    peer.server.route("GET", "/cut", [](const peer::HttpRequest&) {
        peer::HttpReply r;
        r.drop = true;
        return r;
    });
    HttpPool pool(1);
    auto [tx, rx] = channel<HttpOutcome>();
    const auto get = [&](const std::string& path, std::vector<HttpHeader> headers) {
        const bool post = path.starts_with("POST ");
        HttpRequest r = pooled_get(peer.server.url("https", post ? path.substr(5) : path));
        if (post) r.method = HttpMethod::Post;
        r.headers = std::move(headers);
        pool.start(std::move(r), HttpOptions{peer.ca_file.path()}, [tx](HttpOutcome o) { tx.send(std::move(o)); });
        return next(rx);
    };
    struct Step {
        const char* path;
        bool close;       // the request asks the peer to end the link after its answer
        bool answered;
        std::size_t links;  // links the peer accepted so far
    };
    const Step steps[] = {
        {"/n?1", false, true, 1}, {"/n?2", false, true, 1}, {"/n?3", true, true, 1},
        {"/n?4", false, true, 2}, {"/cut", false, false, 3}, {"/n?5", false, true, 4}, {"/n?6", false, true, 4},
        {"POST /cut", false, false, 5}, {"/n?7", false, true, 5},
    };
    for (const Step& step : steps) {
        std::vector<HttpHeader> headers;
        if (step.close) headers.push_back({"Connection", "close"});
        const HttpOutcome o = get(step.path, headers);
        EXPECT_EQ(o.has_value(), step.answered) << step.path;
        if (o && step.answered) {
            EXPECT_EQ(o->body, std::string(step.path)) << step.path;
        }
        EXPECT_EQ(peer.server.connections_accepted(), step.links) << step.path;
    }
    EXPECT_EQ(posts.load(), 1) << "the POST cut without an answer arrived once";
}

// A server started again with a new authority, written over the old one
// in the file the pool was told to trust: the pool's next exchange, on a
// new link, trusts it.
TEST(HttpPool, AnAuthorityWrittenAnewInItsFileIsTrustedAtTheNextExchange) {
    auto ca = std::make_unique<peer::TestCa>();
    testing::TempFile ca_file(ca->cert_pem());
    const auto serve = [](peer::Server& s) {
        s.route("GET", "/n", [](const peer::HttpRequest&) { return peer::HttpReply{}; });
    };
    auto server = std::make_unique<peer::Server>(peer::ServerOptions{ca->issue_loopback()});
    serve(*server);
    const std::uint16_t port = server->port();
    auto [tx, rx] = channel<HttpOutcome>();
    HttpPool pool(1);
    const auto ask = [&] {
        pool.start(pooled_get(server->url("https", "/n")), HttpOptions{ca_file.path()},
                   [tx](HttpOutcome o) { tx.send(std::move(o)); });
        return next(rx);
    };
    const HttpOutcome first = ask();
    ASSERT_TRUE(first) << first.error().message;

    server.reset();
    ca = std::make_unique<peer::TestCa>();
    std::ofstream(ca_file.path(), std::ios::trunc) << ca->cert_pem();
    peer::ServerOptions again{ca->issue_loopback()};
    again.port = port;
    server = std::make_unique<peer::Server>(std::move(again));
    serve(*server);
    const HttpOutcome second = ask();
    EXPECT_TRUE(second) << second.error().message;
}

}  // namespace
}  // namespace kestrova::engine::net
