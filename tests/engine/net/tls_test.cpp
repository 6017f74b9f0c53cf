/*
 * Puts the HTTPS client and the websocket client through the same table of certificates and
 * expects the same verdict from both. Each case starts a server with its own identity, makes one
 * HTTPS exchange, then opens one wss link to it. A refusal shows up as a failed outcome in the
 * first and as a lone WsClosed event in the second.
 */
#include <gtest/gtest.h>

#include "engine/net/https.hpp"
#include "engine/net/websocket.hpp"
#include "net_fixture.hpp"

namespace kestrova::engine::net {
namespace {

using testing::next;

// Both clients trust only what the system trusts plus the named authority,
// and always check the name the certificate was issued for.
TEST(Tls, OnlyATrustedCertificateForTheRightNameIsAccepted) {
    peer::TestCa trusted("Trusted Test CA");
    peer::TestCa stranger("Unknown Test CA");
    testing::TempFile trusted_file(trusted.cert_pem());
    testing::TempFile stranger_file(stranger.cert_pem());

    struct Case {
        const char* what;
        peer::TlsIdentity identity;
        // Empty means that no extra authority is named, so the test authority is unknown to the
        // client.
        std::string ca_file;
        bool accepted;
    };
    // The last two certificates come from the trusted authority, so only the check of the name can
    // refuse them.
    const Case cases[] = {
        {"trusted authority", trusted.issue_loopback(), trusted_file.path(), true},
        {"authority not named", trusted.issue_loopback(), "", false},
        {"unknown authority", stranger.issue_loopback(), trusted_file.path(), false},
        {"certificate for another name", trusted.issue({"other.test"}), trusted_file.path(), false},
        {"certificate for another address", trusted.issue({"localhost", "10.1.2.3"}), trusted_file.path(), false},
    };
    for (const auto& c : cases) {
        peer::Server server(peer::ServerOptions{c.identity});
        server.route("GET", "/ok", [](const peer::HttpRequest&) {
            peer::HttpReply ok;
            ok.body = "ok";
            return ok;
        });
        server.websocket("/ws", peer::echo_handlers());

        auto [tx, rx] = channel<HttpOutcome>();
        HttpRequest request;
        request.url = server.url("https", "/ok");
        start_http_exchange(request, HttpOptions{c.ca_file}, std::move(tx));
        auto outcome = next(rx);
        EXPECT_EQ(bool(outcome), c.accepted) << "https, " << c.what;

        WsOptions ws_options;
        ws_options.extra_ca_file = c.ca_file;
        auto link = ws_connect(server.url("wss", "/ws"), ws_options);
        // A refused certificate does not fail this call: the link is returned first, and the
        // handshake's result comes as its first event.
        ASSERT_TRUE(link) << link.error();
        auto first = next(link->events);
        EXPECT_EQ(std::holds_alternative<WsOpened>(first), c.accepted) << "wss, " << c.what;
        if (!c.accepted) {
            ASSERT_TRUE(std::holds_alternative<WsClosed>(first)) << c.what;
            ASSERT_TRUE(std::get<WsClosed>(first).error) << c.what;
            // The reason is checked too, so a link that failed for some other cause does not pass
            // as a refusal.
            EXPECT_NE(std::get<WsClosed>(first).error->find("certificate verify failed"), std::string::npos)
                << c.what << ": " << *std::get<WsClosed>(first).error;
        }
    }
}

}  // namespace
}  // namespace kestrova::engine::net
