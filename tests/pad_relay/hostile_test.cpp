// The relay against hostile clients on loopback: guesses at room codes, a
// host that floods pings and never reads, and thousands of links trickling
// their upgrade while a room plays. The guesses run on the relay's manual
// clock; the slow links wait on the wall clock, because the server's
// deadline does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "base/log.hpp"
#include "pad_relay/relay_fixture.hpp"
#include "protocol/validation.hpp"
#include "support/raw_link.hpp"

namespace kestrova::pad_relay {
namespace {

using namespace std::chrono_literals;
namespace pad = protocol::pad;
namespace hs = pad::host_server;
namespace ps = pad::pad_server;
using kestrova::testing::client_frame;
using kestrova::testing::http_status;
using kestrova::testing::RawLink;
using kestrova::testing::server_frames;
using kestrova::testing::ws_upgrade;
using testing::hosting;
using testing::RelayFixture;

std::string text(const pad::PadClientMsg& m) { return client_frame(0x1, pad::to_json(m)); }
std::string text(const pad::HostClientMsg& m) { return client_frame(0x1, pad::to_json(m)); }

std::unique_ptr<RawLink> raw_link(const RelayFixture& f, int receive_buffer = 0) {
    auto link = std::make_unique<RawLink>(f.server->port(), nullptr, receive_buffer);
    link->send(ws_upgrade("/ws/pad"));
    EXPECT_EQ(http_status(link->read_head()), 101);
    return link;
}

// Under a sanitizer the resident size measures the sanitizer: ASan holds
// freed blocks back in its quarantine (hundreds of megabytes), TSan shadows
// every byte.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentSizeIsOurs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kResidentSizeIsOurs = false;
#else
constexpr bool kResidentSizeIsOurs = true;
#endif
#else
constexpr bool kResidentSizeIsOurs = true;
#endif

std::size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

TEST(PadRelayHostile, TenThousandCodeGuessesGetAHandfulOfAnswersAndALogLine) {
    RelayFixture f;
    auto host = hosting(f);
    log::begin_capture();
    std::vector<std::unique_ptr<RawLink>> guessers;
    for (int i = 0; i < 20; ++i) guessers.push_back(raw_link(f));
    std::uint32_t n = 0;
    const auto guess = [&] {
        std::string code;
        do {
            code.clear();
            for (std::uint32_t v = n++, i = 0; i < 4; ++i, v /= 32) code += protocol::kCodeAlphabet[v % 32];
        } while (code == host->code());
        return code;
    };
    // Ten seconds of the relay's clock, twenty links sending five guesses
    // each every tenth of one.
    for (int step = 0; step < 100; ++step) {
        for (auto& g : guessers) {
            std::string burst;
            for (int k = 0; k < 5; ++k) burst += text(pad::pad_client::PadJoin{guess(), std::nullopt});
            ASSERT_TRUE(g->send(burst));
        }
        f.relay->advance(0.1);
        if (step % 10 == 0) host->sync();  // the host stays
    }
    EXPECT_EQ(n, 10'000u);
    // Each guesser then opens a room: its answer comes after all it sent.
    std::size_t answers = 0;
    for (auto& g : guessers) {
        ASSERT_TRUE(g->send(text(pad::host_client::HostOpen{std::nullopt, true})));
        std::string bytes = g->rest();
        for (bool hosted = false; !hosted;) {
            const std::string more = g->read_for(10s, 1);
            ASSERT_FALSE(more.empty()) << "no answer to the room asked for";
            bytes += more;
            for (const std::string& t : server_frames(bytes)) {
                if (t.find(R"("t":"hosted")") != std::string::npos) hosted = true;
                if (t.find(R"("t":"err")") != std::string::npos) ++answers;
            }
        }
    }
    EXPECT_GE(answers, 5u) << "the first few are answered at once";
    EXPECT_LE(answers, 10u);
    EXPECT_NE(log::end_capture().find("códigos de sala errados demais de 127.0.0.1"), std::string::npos);
    // Once the guessing has stopped a while, the room's own pad, from the
    // same address, takes its seat at once.
    for (int i = 0; i < 30; ++i) {
        f.relay->advance(1.0);
        host->sync();  // the host stays
    }
    auto phone = f.phone();
    EXPECT_TRUE(std::holds_alternative<ps::Joined>(phone->join(host->code())));
}

TEST(PadRelayHostile, AHostThatFloodsPingsAndNeverReadsIsCutAndMemoryStays) {
    peer::ServerOptions so;
    so.max_unsent = std::size_t{1} << 20;  // as the relay's program serves
    so.deadlines.ws_close = 500ms;
    RelayFixture f(testing::manual(), false, so);
    auto flooder = raw_link(f, 4096);
    ASSERT_TRUE(flooder->send(text(pad::host_client::HostOpen{std::nullopt, true})));
    std::string burst;
    for (std::uint64_t i = 0; i < 1000; ++i) burst += text(pad::host_client::Ping{1'700'000'000'000 + i});
    const std::size_t before = resident_bytes();
    bool refused = false;
    std::size_t sent = 0;
    // Up to a million pings, 30 MB; a pong each is what waits.
    // A burst refused for a while only says the relay reads slowly (a loaded
    // sanitizer run), and a flood stopped early leaves too few pongs waiting
    // to end the link before its idle deadline: each burst waits on the wall
    // clock, on which the relay reads, far past any run's pace; a cut link
    // refuses at once.
    for (; sent < 1'000'000 && !refused; sent += 1000) refused = !flooder->send(burst, 30s);
    EXPECT_TRUE(refused || flooder->ended_within(3s)) << sent << " pings sent";
    if (kResidentSizeIsOurs) {
        EXPECT_LT(resident_bytes(), before + (std::size_t{16} << 20));
    }
    EXPECT_TRUE(testing::eventually([&] { return f.relay->link_count() == 0; })) << "its link is gone";
    EXPECT_TRUE(std::holds_alternative<hs::Hosted>(f.host()->open())) << "the relay still serves";
}

TEST(PadRelayHostile, TwoThousandSlowLinksMeetTheHeadDeadlineWhileARoomPlays) {
    kestrova::testing::ManyFiles files;
    // Each slow link is two files here, the test's end and the server's.
    const std::size_t count = kestrova::testing::ManyFiles::room_for(4200) ? 2000 : 400;
    peer::ServerOptions so;
    so.deadlines.head = 1s;
    so.max_pending = so.max_pending_per_address = 10'000;  // the deadline, not the caps, ends them
    RelayFixture f(testing::manual(), false, so);
    auto host = hosting(f);
    auto phone = f.phone();
    ASSERT_TRUE(std::holds_alternative<ps::Joined>(phone->join(host->code())));
    EXPECT_EQ(host->next<hs::PadJoined>().slot, 0u);

    std::vector<std::unique_ptr<RawLink>> slow;
    for (std::size_t i = 0; i < count; ++i) slow.push_back(std::make_unique<RawLink>(f.server->port()));
    const std::string upgrade = ws_upgrade("/ws/pad");
    const auto start = std::chrono::steady_clock::now();
    std::size_t open = count;
    // A byte on each every tenth of a second, far slower than a head may
    // take; meanwhile the room plays on.
    for (std::size_t at = 0; open > 0 && std::chrono::steady_clock::now() - start < 1s + 4s; ++at) {
        open = 0;
        for (auto& link : slow) {
            if (!link) continue;
            if (link->ended_now() || !link->send(upgrade.substr(at % upgrade.size(), 1), 10ms)) {
                link.reset();
                continue;
            }
            ++open;
        }
        phone->tap(1);
        EXPECT_EQ(host->next<hs::Input>().b, 1u);
        EXPECT_EQ(host->next<hs::Input>().b, 0u);
        host->sync();
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(open, 0u) << "of " << count << " slow links";
    phone->sync();
    host->sync();
}

}  // namespace
}  // namespace kestrova::pad_relay
