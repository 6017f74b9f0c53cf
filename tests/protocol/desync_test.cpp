// A sync test across the wire: a server-side match and a client's netcode,
// random inputs for several players, states delivered late and unevenly. The
// client's confirmed states must be the server's, step for step; where no
// computer player moves, the client's prediction must also settle on the
// server's match once the inputs stop changing.

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "core/arena/setup.hpp"
#include "core/game/rng.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"
#include "protocol/netcode.hpp"
#include "protocol/state_intake.hpp"

namespace kestrova::protocol {
namespace {

struct Case {
    const char* name;
    core::Mode mode;
    core::Trick trick;
    std::uint8_t players;
    std::uint8_t bots;
};

// A link that keeps order, as the websocket does, with a delay of 3 to 9 steps.
template <typename Msg>
struct Link {
    std::multimap<std::uint32_t, Msg> queue;
    std::uint32_t last = 0;
    void send(std::uint32_t now, std::uint64_t& rng, Msg msg) {
        const std::uint32_t at = std::max(last, now + 3 + std::uint32_t(core::splitmix64_next(rng) % 7));
        last = at;
        queue.emplace(at, std::move(msg));
    }
    template <typename F>
    void deliver(std::uint32_t now, F&& f) {
        while (!queue.empty() && queue.begin()->first <= now) {
            auto msg = std::move(queue.begin()->second);
            queue.erase(queue.begin());
            f(msg);
        }
    }
};

using ToClient = std::variant<server_msg::Snapshot, server_msg::Delta>;

std::uint8_t random_input(std::uint64_t& rng) {
    static constexpr std::uint8_t kChoices[] = {0, core::input::kUp, core::input::kDown, core::input::kLeft,
                                                core::input::kRight, core::input::kAction,
                                                core::input::kRight | core::input::kAction};
    return kChoices[core::splitmix64_next(rng) % std::size(kChoices)];
}

void run(const Case& c, std::uint32_t steps) {
    SCOPED_TRACE(c.name);
    core::MatchSetup setup;
    setup.rules = core::default_rules(c.mode);
    setup.mode = c.mode;
    setup.players = c.players;
    setup.bots = c.bots;
    setup.map = core::map_choice::Fixed{c.trick};
    core::Game server = core::new_match(setup, 1234);
    ASSERT_FALSE(server.players[0].bot);  // the client plays slot 0
    const bool deltas = c.mode == core::Mode::Campaign;

    std::uint64_t rng = 99;
    Link<ToClient> down;
    Link<ClientMsg> up;
    std::map<std::uint32_t, std::vector<std::uint8_t>> history;  // server step -> its state
    std::map<std::uint32_t, core::Game> games;
    std::vector<std::uint8_t> key;
    std::uint32_t key_frame = 0;
    bool send_whole = true;
    std::uint8_t local_on_server = 0;
    std::vector<std::uint8_t> held(server.players.size(), 0);

    NetSync sync = new_net_sync(0);
    std::uint8_t local = 0;
    std::size_t confirmed = 0, asked = 0, bot_inputs = 0;
    const std::uint32_t quiet_from = steps - 150;  // no input changes after this

    for (std::uint32_t t = 0; t < steps + 30; ++t) {
        // The server: take the inputs that have arrived, step, and send.
        up.deliver(t, [&](const ClientMsg& m) {
            if (const auto* in = std::get_if<client_msg::Input>(&m)) local_on_server = in->bits;
            if (std::holds_alternative<client_msg::RequestState>(m)) send_whole = true;
        });
        for (std::size_t s = 1; s < server.players.size(); ++s)
            if (!server.players[s].bot && t < quiet_from && core::splitmix64_next(rng) % 12 == 0) held[s] = random_input(rng);
        for (std::size_t s = 0; s < server.players.size(); ++s)
            if (!server.players[s].bot && !server.players[s].frozen)
                server.players[s].input = s == 0 ? local_on_server : held[s];
        core::step(server);
        for (const auto& p : server.players) bot_inputs += p.bot && p.input != 0;
        auto bytes = encode_full_state(server);
        history[server.total_steps] = bytes;
        games[server.total_steps] = server;
        server.events.clear();
        if (t >= steps) continue;  // the server runs on so that every predicted step has its truth
        EventList events{games[server.total_steps].events};
        if (!deltas || send_whole) {
            down.send(t, rng, server_msg::Snapshot{server.total_steps, 0, events, bytes});
        } else {
            server_msg::Delta d{server.total_steps, 0, events, key_frame, fnv1a_32(bytes), make_delta(key, bytes)};
            if (t == steps / 2) d.check ^= 1;  // one delta spoilt on the way: the client must ask again
            down.send(t, rng, d);
        }
        send_whole = false;
        key = std::move(bytes);
        key_frame = server.total_steps;

        // The client: take the states that have arrived, then predict one step.
        const double now = t / 60.0;
        down.deliver(t, [&](const ToClient& m) {
            std::uint32_t frame = 0;
            if (const auto* snap = std::get_if<server_msg::Snapshot>(&m)) {
                ASSERT_TRUE(receive_snapshot(sync, *snap, now));
                frame = snap->frame;
            } else {
                const auto& d = std::get<server_msg::Delta>(m);
                if (auto ask = receive_delta(sync, d, now)) {
                    ++asked;
                    up.send(t, rng, std::move(*ask));
                    return;
                }
                if (sync.server_states.back().frame != d.frame) return;  // refused while waiting for the whole state
                frame = d.frame;
            }
            const ServerState& newest = sync.server_states.back();
            ASSERT_EQ(newest.frame, frame);
            ASSERT_EQ(encode_full_state(newest.game), history.at(frame)) << "step " << frame;
            ++confirmed;
        });
        if (t < quiet_from && core::splitmix64_next(rng) % 9 == 0) local = random_input(rng);
        if (auto msg = advance_prediction(sync, local, now)) up.send(t, rng, std::move(*msg));
        interpolated_view(sync, now, 1.0 / 60, 0.5f);
    }
    EXPECT_GT(confirmed, steps * 9 / 10);
    if (c.bots > 0) {
        EXPECT_GT(bot_inputs, 0u);  // the bots really play on the server
    }
    if (deltas) {
        EXPECT_EQ(asked, 1u);
    }
    if (c.bots == 0) {
        // Quiet for long enough: the replayed prediction is the server's match.
        ASSERT_TRUE(sync.predicted);
        core::Game truth = games.at(sync.predicted->total_steps);
        core::Game predicted = *sync.predicted;
        truth.events.clear();
        predicted.events.clear();
        EXPECT_EQ(encode_full_state(predicted), encode_full_state(truth))
            << "predicted step " << sync.predicted->total_steps;
    }
}

TEST(Desync, ConfirmedStatesMatchTheServerInEveryMode) {
    const Case cases[] = {
        {"classic", core::Mode::Classic, core::Trick::Galeria, 4, 0},
        {"classic with bots", core::Mode::Classic, core::Trick::Ramal, 4, 2},
        {"deathmatch", core::Mode::Deathmatch, core::Trick::Paiol, 4, 0},
        {"gold rush", core::Mode::GoldRush, core::Trick::Galeria, 4, 1},
        {"paint", core::Mode::Paint, core::Trick::Galeria, 4, 0},
        {"campaign", core::Mode::Campaign, core::Trick::Galeria, 3, 0},
    };
    for (const auto& c : cases) run(c, 900);
}

TEST(Desync, BattleRoyaleOf32WithBots) {
    run({"battle royale", core::Mode::BattleRoyale, core::Trick::Galeria, 32, 28}, 600);
}

}  // namespace
}  // namespace kestrova::protocol
