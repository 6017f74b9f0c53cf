#pragma once
// Our pad relay in-process on a free loopback port, plain or over TLS with
// a test authority, on a manual clock unless told otherwise; and the
// stand-ins that talk to it, without keep-alive pings so that a test's
// silence is its own.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "pad_relay/pad_relay.hpp"
#include "pad_relay/phone.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::pad_relay::testing {

inline PadRelayOptions manual() {
    PadRelayOptions o;
    o.manual_clock = true;
    return o;
}

struct RelayFixture {
    explicit RelayFixture(PadRelayOptions options = manual(), bool tls = false, peer::ServerOptions so = {}) {
        if (tls) {
            so.tls = ca.issue_loopback();
            std::ofstream(ca_file()) << ca.cert_pem();
        }
        so.max_message = 65536;
        server = std::make_unique<peer::Server>(std::move(so));
        relay = std::make_unique<PadRelay>(options);
        mount_pad_relay(*server, *relay);
        secure = tls;
    }
    ~RelayFixture() {
        // The relay lets go of its links while the server still runs.
        relay.reset();
        server.reset();
    }

    std::string ca_file() const { return (dir.path() / "ca.pem").string(); }
    std::string url() const { return server->url(secure ? "wss" : "ws", "/ws/pad"); }
    ScriptOptions script() const {
        ScriptOptions o;
        o.pings = false;
        if (secure) o.ca_file = ca_file();
        return o;
    }
    std::unique_ptr<PadPhone> phone() const { return std::make_unique<PadPhone>(url(), script()); }
    std::unique_ptr<ScriptedHost> host() const { return std::make_unique<ScriptedHost>(url(), script()); }
    RelayRoom room(const std::string& code) const {
        for (const RelayRoom& r : relay->rooms())
            if (r.code == code) return r;
        ADD_FAILURE() << "no room " << code;
        return {};
    }

    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    bool secure = false;
    std::unique_ptr<peer::Server> server;
    std::unique_ptr<PadRelay> relay;
};

// Waits, boundedly, for what another thread makes true.
template <typename Pred>
bool eventually(Pred pred) {
    for (int i = 0; i < 3000; ++i) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

// A host with an open room.
inline std::unique_ptr<ScriptedHost> hosting(const RelayFixture& f, bool accepting = true) {
    auto host = f.host();
    const auto answer = host->open(accepting);
    EXPECT_TRUE(std::holds_alternative<protocol::pad::host_server::Hosted>(answer)) << protocol::pad::to_json(answer);
    return host;
}

}  // namespace kestrova::pad_relay::testing
