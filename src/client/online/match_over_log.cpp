/*
 * Logs one line when the newest server state first shows the match as over. match_over_line builds
 * the text from that state, and the system compares its presence with the previous run's to log
 * only on the change.
 */
#include "client/online/match_over_log.hpp"

#include <fmt/format.h>

#include "base/log.hpp"
#include "client/online/online.hpp"
#include "engine/app/world.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"
#include "protocol/netcode.hpp"

namespace kestrova::client::online {

std::optional<std::string> match_over_line(const protocol::NetSync& sync) {
    if (sync.server_states.empty()) return std::nullopt;
    const core::Game& game = sync.server_states.back().game;
    if (game.phase.kind != core::PhaseKind::MatchOver) return std::nullopt;
    // The hash is padded to eight hex digits, so 0x2a prints as 0000002a.
    return fmt::format("fim da partida online: passo {}, estado {:08x}", game.total_steps,
                       protocol::fnv1a_32(protocol::encode_full_state(game)));
}

void log_online_match_over(engine::World& world) {
    // Whether the newest state was the end already: a new match's first
    // states are not.
    bool& was_over = world.local<bool>();
    // Without a sync there is no line, which clears the flag and lets the next match's end be
    // logged.
    const auto* sync = world.get_resource<OnlineSync>();
    const auto line = sync ? match_over_line(sync->sync) : std::nullopt;
    if (line && !was_over) log::info("{}", *line);
    was_over = line.has_value();
}

}  // namespace kestrova::client::online
