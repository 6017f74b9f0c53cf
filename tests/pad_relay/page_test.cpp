// The phone's pad page as the relay serves it: the page at "/c/CODE" and
// "/c", its style and script and the game's pictures, each with a policy
// that lets it reach only its own files and the relay's websockets.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "pad_relay/pad_page.hpp"
#include "pad_relay/pad_relay.hpp"
#include "peer/server.hpp"

namespace kestrova::pad_relay {
namespace {

// One plain HTTP/1.1 GET over loopback; the whole answer, head and body.
std::string get(std::uint16_t port, const std::string& path, const std::string& host = "127.0.0.1") {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return {};
    }
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    (void)::send(fd, request.data(), request.size(), 0);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, std::size_t(n));
    ::close(fd);
    return out;
}

std::uint16_t port_of(const std::string& url) { return std::uint16_t(std::stoi(url.substr(url.rfind(':') + 1))); }

TEST(PadPage, ServedAtThePadAddressWithItsFilesAndPolicy) {
    peer::Server server;
    PadRelay relay;
    mount_pad_relay(server, relay);
    const std::uint16_t port = port_of(server.url("ws", ""));
    struct Case {
        std::string path, type, holds;
    };
    const Case cases[] = {
        {"/c/K7PX", "text/html", "/c/pad.js"},
        {"/c", "text/html", "/c/pad.css"},
        {"/c/pad.css", "text/css", ".stick"},
        {"/c/pad.js", "text/javascript", "'/ws/pad'"},
    };
    for (const auto& c : cases) {
        const std::string answer = get(port, c.path, "127.0.0.1:" + std::to_string(port));
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << c.path << "\n" << answer.substr(0, 200);
        EXPECT_NE(answer.find("Content-Type: " + c.type), std::string::npos) << c.path;
        EXPECT_NE(answer.find(c.holds), std::string::npos) << c.path;
        const std::string policy = "Content-Security-Policy: " + pad_page_policy("127.0.0.1:" + std::to_string(port));
        EXPECT_NE(answer.find(policy), std::string::npos) << c.path;
    }
    // Nothing from elsewhere: no address of another host in the page's files.
    for (const std::string path : {"/c", "/c/pad.css", "/c/pad.js"}) {
        const std::string answer = get(port, path);
        EXPECT_EQ(answer.find("http://", answer.find("\r\n\r\n")), std::string::npos) << path;
        EXPECT_EQ(answer.find("https://", answer.find("\r\n\r\n")), std::string::npos) << path;
    }
}

std::string body_of(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

// Beside the game the relay carries its touch controls and emote icons; an
// emote's icon follows the game's rule, so a key the catalogue lacks shows
// the first one. A relay built alone serves none, and its page keeps its
// own drawings.
TEST(PadPage, TheGamesPicturesWhereTheRelayCarriesThem) {
    peer::Server server;
    PadRelay relay;
    mount_pad_relay(server, relay);
    const std::uint16_t port = port_of(server.url("ws", ""));
    const std::string css = body_of(get(port, "/c/pad.css"));
    if (!pad_page_has_art()) {
        EXPECT_TRUE(get(port, "/c/art/bomb.png").starts_with("HTTP/1.1 404"));
        EXPECT_EQ(css.find("/c/art/"), std::string::npos);
        return;
    }
    EXPECT_NE(css.find("url(/c/art/stick.png)"), std::string::npos);
    for (const char* name : {"stick", "knob", "bomb", "bomb_held", "detonate", "detonate_held", "pause", "extra",
                             "extra_held"}) {
        const std::string answer = get(port, std::string("/c/art/") + name + ".png");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << name;
        EXPECT_NE(answer.find("Content-Type: image/png"), std::string::npos) << name;
        EXPECT_TRUE(body_of(answer).starts_with("\x89PNG\r\n")) << name;
    }
    for (const char* path : {"/c/art/nothing.png", "/c/art/bomb", "/c/art/../pad.js", "/c/emote/emote_gg"})
        EXPECT_TRUE(get(port, path).starts_with("HTTP/1.1 404")) << path;

    const auto icon = [&](const std::string& key) { return body_of(get(port, "/c/emote/" + key + ".png")); };
    EXPECT_TRUE(icon("emote_oi").starts_with("\x89PNG"));
    EXPECT_EQ(icon("no_such_emote"), icon("emote_oi")) << "the first icon";
    EXPECT_NE(icon("emote_boa"), icon("emote_oi"));
    EXPECT_NE(icon("emote_zzz"), icon("emote_caveira"));
}

TEST(PadPage, ThePolicyNamesOnlyAPlainHost) {
    EXPECT_EQ(pad_page_policy("pads.test:8080"),
              "default-src 'self'; connect-src 'self' ws://pads.test:8080 wss://pads.test:8080; img-src 'self'; "
              "base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    for (std::string_view bad : {"", "a b", "evil.test; script-src *", "x\r\nSet-Cookie: y"})
        EXPECT_EQ(pad_page_policy(bad).find("ws://"), std::string::npos) << bad;
}

}  // namespace
}  // namespace kestrova::pad_relay
