// The game server against hostile clients on loopback: a flood of pings
// never read, room codes guessed by the thousand, one address after every
// room and link.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "base/log.hpp"
#include "protocol/validation.hpp"
#include "support/raw_link.hpp"
#include "support/sanitized.hpp"
#include "match_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
using kestrova::testing::client_frame;
using kestrova::testing::http_status;
using kestrova::testing::RawLink;
using kestrova::testing::server_frames;
using kestrova::testing::ws_upgrade;
using K = protocol::ServerErrorKind;

std::string message_bytes(const protocol::ClientMsg& msg) {
    const auto bytes = protocol::encode_client_msg(msg);
    return std::string(bytes.begin(), bytes.end());
}

// A field of the process's status (VmRSS: resident now, VmHWM: at its
// peak), in KiB.
std::size_t status_kib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stoul(line.substr(std::string(field).size()));
    return 0;
}

TEST(Hostile, AClientThatSendsPingsAndReadsNothingIsClosedWithTheServersMemoryBounded) {
    ServerFixture f({}, false);
    const std::size_t before = status_kib("VmRSS:") * 1024;
    // A small receive buffer and nothing read: the pongs wait at the server.
    RawLink link(f.server->port(), nullptr, 4096);
    link.send(ws_upgrade("/ws"));
    ASSERT_EQ(http_status(link.read_head()), 101);
    cm::Hello hello;
    hello.name = "Eve";
    ASSERT_TRUE(link.send(client_frame(0x2, message_bytes(hello))));
    // The longest pings, whose pongs fill what lies between sooner.
    std::string burst;
    for (int i = 0; i < 1024; ++i) burst += client_frame(0x2, message_bytes(cm::Ping{~std::uint64_t(i)}));
    const auto linked = [&] { return !f.server->links().empty(); };
    // The 101 can reach us before the server has filed the link: a flood
    // begun then would stop at once, and the link would end idle instead.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         !linked() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(linked());
    std::size_t sent = 0;
    // A burst that waits only says the server reads slowly (a loaded
    // sanitizer run: megabytes of pings wait in the sockets' buffers, and the
    // pongs of most fit in the kernel's before the outbox grows), not that it
    // stopped: the link ends only once the outbox is full, however long the
    // reading takes. So each burst waits on the wall clock, which is what the
    // server reads and writes on, far past any run's pace.
    while (sent < 12'000'000 && linked() && link.send(burst, std::chrono::seconds(30))) sent += 1024;
    ASSERT_FALSE(linked()) << sent << " pings";
    ASSERT_GT(sent, 0u);

    // Under a sanitizer the resident size is mostly the sanitizer's.
    const std::size_t peak = status_kib("VmHWM:") * 1024;
    if (!kestrova::testing::kSanitized) {
        EXPECT_LE(peak, before + (std::size_t{16} << 20)) << sent << " pings";
    }

    // What left before the end, then why, and the close frame (1008).
    const auto closing = [](const std::string& frame) { return frame.rfind("\x03\xF0", 0) == 0; };
    std::string bytes = link.rest();
    std::vector<std::string> frames;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         (frames.empty() || !closing(frames.back())) && std::chrono::steady_clock::now() < until;) {
        bytes += link.read_for(std::chrono::milliseconds(100));
        for (std::string& frame : server_frames(bytes)) frames.push_back(std::move(frame));
    }
    ASSERT_GE(frames.size(), 2u);
    EXPECT_TRUE(closing(frames.back()));
    EXPECT_EQ(frames[frames.size() - 2], std::string("\x08\x04", 2)) << "a Closing, TooSlow";
}

// Each person sends its guesses and a ping; the answers to guesses until
// the pong.
std::size_t answers_until_pong(Person& p, std::uint64_t t) {
    std::size_t answers = 0;
    for (;;) {
        const protocol::ServerMsg msg = p->next_msg();
        if (const auto* pong = std::get_if<sm::Pong>(&msg); pong && pong->t == t) return answers;
        if (const auto* e = std::get_if<sm::Error>(&msg)) {
            EXPECT_EQ(e->error.kind, K::RoomNotFound);
            ++answers;
        } else {
            ADD_FAILURE() << ScriptedClient::describe(msg);
        }
    }
}

TEST(Hostile, TenThousandCodeGuessesInTenSecondsGetAHandfulOfAnswersAndALogLine) {
    ServerFixture f(manual_clock());
    // Ana only waits in her room while the guessers play, which takes
    // seconds of the wall clock in a loaded sanitizer run: her client's read
    // time-out runs on the wall clock (a real client pings every second),
    // which the server's manual clock leaves behind, so hers outlasts any run.
    ScriptedClient::Options waiting;
    waiting.read_timeout = std::chrono::minutes(10);
    Person ana{f.client(waiting), {}};
    ana.welcome = ana->hello("Ana");
    ana->send(cm::CreateRoom{classic_settings()});
    const std::string code = ana->next<sm::Room>().room.code;
    std::vector<Person> guessers;
    for (int i = 0; i < 20; ++i) guessers.push_back(person(f, "G" + std::to_string(i)));
    log::begin_capture();
    std::uint64_t rng = 7;
    std::size_t answers = 0;
    for (std::uint64_t tenth = 1; tenth <= 100; ++tenth) {
        for (Person& g : guessers) {
            for (int k = 0; k < 5; ++k) {
                std::string guess;
                for (int c = 0; c < 4; ++c) guess += protocol::kCodeAlphabet[core::splitmix64_next(rng) % 32];
                if (guess != code) g->send(cm::JoinRoom{guess});
            }
            g->send(cm::Ping{tenth});
            answers += answers_until_pong(g, tenth);
        }
        f.server->advance(0.1);
    }
    const std::string said = log::end_capture();
    EXPECT_LE(answers, 12u);
    EXPECT_GE(answers, 5u) << "a few are answered at once";
    EXPECT_NE(said.find("códigos de sala errados demais"), std::string::npos) << said;

    // Quiet for a minute, the address may look a room up again.
    f.server->advance(61.0);
    Person bia = person(f, "Bia");
    bia->send(cm::JoinRoom{code});
    EXPECT_EQ(bia->next<sm::Room>().room.code, code);
}

TEST(Hostile, OneAddressHoldsAShareOfTheRoomsAndLinks) {
    GameServerOptions o = manual_clock();
    o.max_rooms_per_address = 3;
    o.max_links_per_address = 5;
    ServerFixture f(std::move(o));
    std::vector<Person> hosts;
    for (int i = 0; i < 4; ++i) hosts.push_back(person(f, "H" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) {
        hosts[i]->send(cm::CreateRoom{classic_settings()});
        hosts[i]->next<sm::Room>();
    }
    hosts[3]->send(cm::CreateRoom{classic_settings()});
    EXPECT_EQ(hosts[3]->next<sm::Error>().error.kind, K::TooManyRooms);
    EXPECT_EQ(f.server->rooms().size(), 3u);
    // A room gone gives its share back.
    hosts[0]->send(cm::Leave{});
    hosts[0]->next<sm::Left>();
    hosts[3]->send(cm::CreateRoom{classic_settings()});
    hosts[3]->next<sm::Room>();

    Person fifth = person(f, "Eve");
    ScriptedClient::Options quick;
    quick.patience = std::chrono::seconds(5);
    EXPECT_THROW(f.client(quick)->hello("Zoe"), ScriptError) << "a sixth link from the address";
}

}  // namespace
}  // namespace kestrova::server
