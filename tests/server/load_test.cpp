// The match clock under load, on the steady clock: rooms step on threads of
// their own, the room limit weighs a room by the players its match holds,
// a clock that cannot keep up opens no more rooms, and the server's own
// lateness cuts no link. These tests wait on the wall clock: what they hold
// is the clock's pace, which a sanitizer's build does not keep (there they
// hold the rest).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/log.hpp"
#include "core/maps/modes.hpp"
#include "server_fixture.hpp"
#include "support/sanitized.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;
using K = protocol::ServerErrorKind;
using Clock = std::chrono::steady_clock;

protocol::RoomSettings with_bots(core::Mode mode) {
    protocol::RoomSettings s;
    s.mode = mode;
    s.rules = core::normalize_rules(core::default_rules(mode));
    s.bots = true;
    s.map = core::map_choice::Random{};
    return s;
}

// A room of one person and its bots, started; its code, or the refusal.
struct Opened {
    std::string code;
    std::optional<K> refused;
};
Opened open_and_start(Person& p, core::Mode mode) {
    p->send(cm::CreateRoom{with_bots(mode)});
    protocol::ServerMsg msg = p->next_msg();
    if (auto* e = std::get_if<sm::Error>(&msg)) return {{}, e->error.kind};
    if (!std::holds_alternative<sm::Room>(msg)) throw ScriptError("after create: " + ScriptedClient::describe(msg));
    const std::string code = std::get<sm::Room>(msg).room.code;
    p->send(cm::Start{});
    msg = p->next_msg();
    if (auto* e = std::get_if<sm::Error>(&msg)) return {code, e->error.kind};
    if (!std::holds_alternative<sm::Room>(msg)) throw ScriptError("after start: " + ScriptedClient::describe(msg));
    EXPECT_EQ(std::get<sm::Room>(msg).room.status, protocol::RoomStatus::Playing);
    return {code, std::nullopt};
}

// A member that reads everything its match sends it on a thread of its own
// and counts the states that reach it in each second; it pings now and then,
// as the game does.
struct Watcher {
    explicit Watcher(Person p) : person(std::move(p)) {
        thread = std::thread([this] {
            std::uint64_t pings = 0;
            Clock::time_point pinged = Clock::now();
            try {
                while (!stop) {
                    const protocol::ServerMsg msg = person->next_msg();
                    const Clock::time_point now = Clock::now();
                    if (std::holds_alternative<sm::Snapshot>(msg) || std::holds_alternative<sm::Update>(msg)) {
                        std::lock_guard lock(mutex);
                        arrivals.push_back(now);
                    }
                    if (std::holds_alternative<sm::Closing>(msg)) cut = true;
                    if (now - pinged > std::chrono::milliseconds(200)) {
                        person->send(cm::Ping{++pings});
                        pinged = now;
                    }
                }
            } catch (const ScriptError&) {
                cut = !stop;
            }
        });
    }
    ~Watcher() { end(); }
    void end() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    // The fewest states that reached it in any whole second from `from`.
    std::size_t worst_second(Clock::time_point from, Clock::time_point to) {
        std::lock_guard lock(mutex);
        std::size_t worst = std::size_t(-1);
        for (Clock::time_point s = from; s + std::chrono::seconds(1) <= to; s += std::chrono::seconds(1)) {
            const auto n = std::count_if(arrivals.begin(), arrivals.end(), [&](Clock::time_point t) {
                return t >= s && t < s + std::chrono::seconds(1);
            });
            worst = std::min(worst, std::size_t(n));
        }
        return worst;
    }

    Person person;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> cut{false};
    std::mutex mutex;
    std::vector<Clock::time_point> arrivals;
};

// Ana's classic room with three bots, playing, watched from her side.
std::unique_ptr<Watcher> playing_room(const ServerFixture& f) {
    Person ana = person(f, "Ana");
    EXPECT_FALSE(open_and_start(ana, core::Mode::Classic).refused);
    ana->next<sm::MatchStart>();
    return std::make_unique<Watcher>(std::move(ana));
}

GameServerOptions under_load() {
    GameServerOptions o;
    o.idle_secs = 120;  // the people who opened the other rooms read and say nothing more
    // Every room comes from this computer's one address.
    o.max_rooms_per_address = o.max_rooms;
    o.max_links_per_address = 0;
    return o;
}

TEST(Load, SixtyThreeBattleRoyalesAreRefusedPastTheLimitAndTheRestStepOnTime) {
    ServerFixture f(under_load());
    auto ana = playing_room(f);
    std::vector<Person> hosts;
    std::vector<std::string> admitted;
    std::size_t refused = 0;
    for (int i = 0; i < 63; ++i) {
        hosts.push_back(person(f, "P" + std::to_string(i)));
        const Opened o = open_and_start(hosts.back(), core::Mode::BattleRoyale);
        if (o.refused) {
            EXPECT_EQ(*o.refused, K::TooManyRooms);
            ++refused;
        } else {
            admitted.push_back(o.code);
        }
    }
    // The limit of 64 four-player rooms holds Ana's and seven of 32.
    EXPECT_LE(admitted.size(), 7u);
    EXPECT_EQ(admitted.size() + refused, 63u);

    const Clock::time_point from = Clock::now();
    std::vector<std::uint32_t> before;
    for (const std::string& code : admitted) before.push_back(f.server->last_match(code)->game.total_steps);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const Clock::time_point to = Clock::now();
    const double secs = std::chrono::duration<double>(to - from).count();
    for (std::size_t i = 0; i < admitted.size(); ++i) {
        const auto m = f.server->last_match(admitted[i]);
        if (!kestrova::testing::kSanitized) {
            EXPECT_GE(double(m->game.total_steps - before[i]) / secs, 58.0) << admitted[i];
        }
    }
    if (!kestrova::testing::kSanitized) {
        EXPECT_GE(ana->worst_second(from, to), 58u);
    }
    ana->end();
    EXPECT_FALSE(ana->cut);
}

TEST(Load, AClockThatCannotKeepUpOpensNoMoreRoomsAndSaysSo) {
    GameServerOptions o = under_load();
    o.max_rooms = o.max_rooms_per_address = 100000;  // the clock alone bounds them
    o.step_threads = 1;
    ServerFixture f(std::move(o));
    auto ana = playing_room(f);
    log::begin_capture();
    std::vector<Person> hosts;
    std::optional<K> refused;
    const Clock::time_point from = Clock::now();
    while (!refused && hosts.size() < 400) {
        hosts.push_back(person(f, "P" + std::to_string(hosts.size())));
        refused = open_and_start(hosts.back(), core::Mode::BattleRoyale).refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(refused, K::TooManyRooms) << hosts.size() << " rooms";
    // Past the last room's countdown, when its bots think.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const Clock::time_point to = Clock::now();
    const std::string said = log::end_capture();
    EXPECT_NE(said.find("novas salas e partidas recusadas"), std::string::npos) << said;
    if (!kestrova::testing::kSanitized) {
        EXPECT_GE(ana->worst_second(from, to), 58u) << hosts.size() << " rooms";
    }
    ana->end();
    EXPECT_FALSE(ana->cut);
}

// An accounts store that takes its time over one token, as a store on a
// busy disk may: the server is late with every link meanwhile.
struct SlowStore final : AccountStore {
    bool available() override { return true; }
    std::optional<Account> by_token(std::string_view, std::int64_t) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return std::nullopt;
    }
    std::optional<Account> by_id(std::int64_t) override { return std::nullopt; }
    bool nick_taken(std::string_view) override { return false; }
    std::optional<std::uint32_t> board_position(core::Mode, std::int32_t) override { return std::nullopt; }
};

TEST(Load, TheServersOwnLatenessCutsNoLinkThatKeptTalking) {
    GameServerOptions o;
    o.idle_secs = 1.0;
    o.accounts = std::make_shared<SlowStore>();
    ServerFixture f(std::move(o));
    auto ana = playing_room(f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto slow = f.client();
    cm::Hello h;
    h.name = "Bia";
    h.token = "slow";
    slow->send(h);
    EXPECT_EQ(slow->next<sm::Error>().error.kind, K::BadToken);
    slow->next<sm::Welcome>();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ana->end();
    EXPECT_FALSE(ana->cut) << "Ana pinged all along";
    ana->person->sync(1000);
}

}  // namespace
}  // namespace kestrova::server
