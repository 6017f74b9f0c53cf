#pragma once
// A game server in-process over wss with a test authority, the scripted
// clients that talk to it, and byte patterns to hold their answers to.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "peer/test_ca.hpp"
#include "server/game_server.hpp"
#include "server/scripted_client.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::server::testing {

// "03 0E" style hex, two digits a byte, spaces between.
inline std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// Whether the bytes read as the pattern: hex bytes, "??" for any byte.
inline bool matches(const std::vector<std::uint8_t>& bytes, std::string_view pattern) {
    std::size_t i = 0;
    for (std::size_t at = 0; at < pattern.size();) {
        while (at < pattern.size() && pattern[at] == ' ') ++at;
        if (at >= pattern.size()) break;
        if (i >= bytes.size()) return false;
        const std::string_view digits = pattern.substr(at, 2);
        if (digits != "??" && std::stoi(std::string(digits), nullptr, 16) != bytes[i]) return false;
        ++i;
        at += 2;
    }
    return i == bytes.size();
}

inline std::string any_bytes(int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += " ??";
    return out;
}

struct ServerFixture {
    // Without `tls` it speaks plain ws, as `kestrova-server --plain` does.
    explicit ServerFixture(GameServerOptions options = {}, bool tls = true) {
        if (tls) options.tls = ca.issue_loopback();
        server = std::make_unique<GameServer>(std::move(options));
        server->start();
        std::ofstream(ca_file()) << ca.cert_pem();
    }

    std::string ca_file() const { return (dir.path() / "ca.pem").string(); }

    std::unique_ptr<ScriptedClient> client(ScriptedClient::Options o = {}) const {
        o.ca_file = ca_file();
        return std::make_unique<ScriptedClient>(server->url(), o);
    }

    // The server's link that holds this seat.
    LinkId link_of(const SeatId& seat) const {
        for (const LinkInfo& l : server->links())
            if (l.seat == seat) return l.id;
        ADD_FAILURE() << "no link holds the seat";
        return 0;
    }

    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    std::unique_ptr<GameServer> server;
};

// A welcomed client.
struct Person {
    std::unique_ptr<ScriptedClient> client;
    protocol::server_msg::Welcome welcome;
    ScriptedClient* operator->() const { return client.get(); }
};

inline Person person(const ServerFixture& f, std::string name, std::optional<std::string> token = std::nullopt) {
    Person p{f.client(), {}};
    p.welcome = p.client->hello(std::move(name), std::move(token));
    return p;
}

inline protocol::RoomSettings classic_settings() {
    protocol::RoomSettings s;
    s.mode = core::Mode::Classic;
    s.rules = core::default_rules(core::Mode::Classic);
    s.bots = false;
    return s;
}

}  // namespace kestrova::server::testing
