#pragma once
// The match played at this machine: created on entering InGame, stepped in
// the fixed steps with the local players' inputs, paused and resumed by
// them, rebuilt on play-again and removed on leaving InGame.

#include <cstdint>

#include "client/records/match.hpp"
#include "client/session/neighbours.hpp"
#include "engine/app/support.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::settings {
struct Settings;
}

namespace kestrova::client::session {

// Built from the settings when they exist, else the defaults.
LocalSetup local_setup_from(const settings::Settings* settings);

// The player count of a battle-royale match of this set-up: a registered
// player-made map that suits the mode gives it by its side, otherwise the
// rules' slots.
std::uint8_t br_player_count(const LocalSetup& setup);

// KELMIT_SEED when it is a plain decimal 64-bit number (an optional "+"),
// else a seed from the clock reading and the player count.
std::uint64_t session_seed(std::uint64_t secs, std::uint32_t nanos, std::uint8_t players);

// The match the local set-up describes, and how many of its slots play here.
struct LocalMatchPlan {
    core::MatchSetup setup;
    std::uint64_t local_players = 0;
};
LocalMatchPlan plan_local_match(const LocalSetup& setup);

// Play again, as a deferred command: the same set-up with a fresh seed (or
// the campaign's or test run's own restart), announced as MatchStarted with
// `restart` set.
engine::Fn<void(engine::World&)> restart_session_command();

// Whether the session steps the local match this fixed step: a local match
// stands still while the help pages are over it and while its picture is
// held for its pages. Extra steps (a drive script's fast-forward) keep to it,
// so nothing plays on behind what holds the match.
bool local_match_steps(const engine::World& world);

// The points other modules order against. Step: the fixed step that feeds the
// local players' inputs and advances the match. PauseKeys: the players'
// pause presses pausing and resuming it; an overlay that owns such a press
// gates the set.
enum class SessionSet : std::uint8_t { Step, PauseKeys };

void plugin(engine::App& app);

}  // namespace kestrova::client::session
