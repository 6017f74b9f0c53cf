#pragma once
// The online client's line for the end of a match, worded as the game
// server's, so a run's logs show that both ended on the same state.

#include <optional>
#include <string>

namespace kestrova::protocol {
struct NetSync;
}
namespace kestrova::engine {
class World;
}

namespace kestrova::client::online {

// "fim da partida online: passo {steps}, estado {hash}" once the newest
// confirmed state is the match's end (the hash is FNV-1a 32 of its full
// state's bytes, as the server's line gives it); none before.
std::optional<std::string> match_over_line(const protocol::NetSync& sync);

// System (after the intake of the server's states): logs the line once a
// match.
void log_online_match_over(engine::World& world);

}  // namespace kestrova::client::online
