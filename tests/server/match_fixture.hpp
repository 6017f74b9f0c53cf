#pragma once
// Two people at a table of the server on its manual clock, each with the
// client's own netcode fed with what the server sends it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/rng.hpp"
#include "protocol/full_state.hpp"
#include "protocol/netcode.hpp"
#include "protocol/state_intake.hpp"
#include "server/match.hpp"
#include "server_fixture.hpp"

namespace kestrova::server::testing {

namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;

inline GameServerOptions manual_clock() {
    GameServerOptions o;
    o.manual_clock = true;
    return o;
}

// What a client's netcode made of one state message.
struct Taken {
    std::size_t kind = 0;  // the message's variant: 5 Snapshot, 6 Update, 15 Delta
    std::uint32_t frame = 0;
    bool asked = false;  // it answered with a request for the whole state
};

// A person with the netcode of the match it plays.
struct Member {
    explicit Member(Person p) : person(std::move(p)) {}
    Person person;
    protocol::NetSync sync;
    std::uint8_t input = 0;
    std::uint32_t seq = 0;

    ScriptedClient* operator->() const { return person.client.get(); }

    // The match has begun for this player: its slot, then the first state.
    std::uint8_t begin() {
        const auto start = person->next<sm::MatchStart>();
        sync = protocol::new_net_sync(start.you);
        const Taken first = take();
        EXPECT_EQ(first.kind, 5u) << "the first state is whole";
        return start.you;
    }

    // The next message, which must be a state message, to the netcode.
    Taken take() { return feed(person->next_msg()); }

    Taken feed(const protocol::ServerMsg& msg) {
        Taken t{msg.index()};
        if (const auto* snap = std::get_if<sm::Snapshot>(&msg)) {
            t.frame = snap->frame;
            const auto ok = protocol::receive_snapshot(sync, *snap, 0);
            EXPECT_TRUE(ok) << (ok ? "" : ok.error());
        } else if (const auto* update = std::get_if<sm::Update>(&msg)) {
            t.frame = update->frame;
            EXPECT_TRUE(protocol::receive_frame(sync, *update, 0));
        } else if (const auto* delta = std::get_if<sm::Delta>(&msg)) {
            t.frame = delta->frame;
            if (auto ask = protocol::receive_delta(sync, *delta, 0)) {
                person->send(*ask);
                t.asked = true;
            }
        } else {
            ADD_FAILURE() << "a state message was due, not " << ScriptedClient::describe(msg);
        }
        return t;
    }

    // A new input when it differs from the one held.
    bool press(std::uint8_t bits) {
        if (bits == input) return false;
        input = bits;
        person->send(cm::Input{++seq, bits});
        return true;
    }

    const core::Game& newest() const { return sync.server_states.back().game; }
    std::vector<std::uint8_t> newest_bytes() const { return protocol::encode_full_state(newest()); }
};

inline protocol::RoomSettings classic_to_one_win() {
    protocol::RoomSettings s = classic_settings();
    s.rules.wins_to_match = 1;
    s.rules.time_secs = 20;
    return s;
}

// Ana hosts, Bia joins and is ready: the host may start.
struct Table {
    explicit Table(protocol::RoomSettings settings, GameServerOptions options = manual_clock())
        : f(std::move(options)), ana(person(f, "Ana")), bia(person(f, "Bia")) {
        ana->send(cm::CreateRoom{std::move(settings)});
        code = ana->next<sm::Room>().room.code;
        bia->send(cm::JoinRoom{code});
        ana->next<sm::Room>();
        bia->next<sm::Room>();
        bia->send(cm::Ready{true});
        ana->next<sm::Room>();
        view = bia->next<sm::Room>().room;
    }

    // Start, and each side's playing view, slot and first state.
    void start() {
        ana->send(cm::Start{});
        for (Member* p : {&ana, &bia}) {
            const auto playing = (*p)->next<sm::Room>().room;
            EXPECT_EQ(playing.status, protocol::RoomStatus::Playing);
            p->begin();
        }
    }

    core::Game server_game() const { return f.server->last_match(code).value().game; }
    LinkId link(const Member& p) const { return f.link_of(p.person.welcome.seat); }

    // n steps, each state message taken by both; the newest confirmed
    // state of each must be the server's after every one.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            f.server->advance_steps(1);
            const auto server = protocol::encode_full_state(server_game());
            for (Member* p : {&ana, &bia}) {
                p->take();
                ASSERT_EQ(p->newest_bytes(), server) << "step " << i;
            }
        }
    }

    ServerFixture f;
    Member ana, bia;
    std::string code;
    protocol::RoomView view;
};

// An input now and then, of the kinds that move a miner and lay bombs.
inline std::uint8_t sometimes(std::uint64_t& rng, std::uint8_t held) {
    const std::uint64_t r = core::splitmix64_next(rng);
    if (r % 8 != 0) return held;
    return static_cast<std::uint8_t>((r >> 8) % 64);
}

}  // namespace kestrova::server::testing
