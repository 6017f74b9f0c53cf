// A websocket's messages leave in the order they were sent, whichever
// threads sent them: a program that sends under a lock of its own from the
// handlers and from threads of its own (the game server's rooms step apart
// from its links) has them read as it sent them.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "peer/server.hpp"
#include "support/raw_link.hpp"

namespace kestrova::peer {
namespace {

using namespace std::chrono_literals;
using kestrova::testing::client_frame;
using kestrova::testing::http_status;
using kestrova::testing::RawLink;
using kestrova::testing::server_frames;
using kestrova::testing::ws_upgrade;

TEST(PeerOrder, MessagesFromHandlersAndOtherThreadsLeaveAsTheyWereSent) {
    constexpr int kEach = 2000;
    Server server;
    std::mutex lock;  // the program's own, over what it sent
    std::vector<std::string> sent;
    WsPeerPtr peer;
    WsHandlers h;
    h.on_open = [&](const WsPeerPtr& p) {
        std::lock_guard held(lock);
        peer = p;
    };
    h.on_message = [&](const WsPeerPtr& p, std::string, bool) {
        {
            std::lock_guard held(lock);
            sent.push_back("h" + std::to_string(sent.size()));
            p->send_text(sent.back());
        }
        // A handler goes on a while after its lock, as the game's do.
        for (const auto until = std::chrono::steady_clock::now() + 50us; std::chrono::steady_clock::now() < until;) {
        }
    };
    server.websocket("/ws", h);
    RawLink link(server.port());
    link.send(ws_upgrade("/ws"));
    ASSERT_EQ(http_status(link.read_head()), 101);
    // The 101 can reach us before the handler has been told of the link.
    const auto opened = [&] {
        std::lock_guard held(lock);
        return peer != nullptr;
    };
    for (const auto until = std::chrono::steady_clock::now() + 5s; !opened() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(opened());

    std::thread other([&] {
        for (int i = 0; i < kEach; ++i) {
            {
                std::lock_guard held(lock);
                sent.push_back("w" + std::to_string(sent.size()));
                peer->send_text(sent.back());
            }
            std::this_thread::sleep_for(20us);
        }
    });
    for (int i = 0; i < kEach; ++i) ASSERT_TRUE(link.send(client_frame(0x1, "x")));
    other.join();

    std::vector<std::string> heard;
    std::string bytes = link.rest();
    for (const auto until = std::chrono::steady_clock::now() + 10s;
         heard.size() < std::size_t(2 * kEach) && std::chrono::steady_clock::now() < until;) {
        bytes += link.read_for(100ms);
        for (std::string& payload : server_frames(bytes)) heard.push_back(std::move(payload));
    }
    std::lock_guard held(lock);
    ASSERT_EQ(heard.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(heard[i], sent[i]) << "message " << i;
}

}  // namespace
}  // namespace kestrova::peer
