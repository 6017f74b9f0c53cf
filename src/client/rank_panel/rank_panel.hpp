#pragma once
// The rank panel of the results after a ranked online match: the outcome
// the game server sends a little after the match (points before and after,
// league and division, place, coins, the season pass's part, a league move,
// a held drop and the notices of an abandon), "calculating points…" until it
// comes and "points unavailable" after 10 s without it; the pop of a badge
// that moved up and its ring of sparks.

#include <cstdint>
#include <optional>

#include "client/records/results_overlay.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::engine {
class App;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::protocol::server_msg {
struct Outcome;
using RankedResult = Outcome;
}  // namespace kestrova::protocol::server_msg

namespace kestrova::client::rank_panel {

// Component: a node that starts at 1.5 times its size and settles in 0.5 s.
struct PopBadge {
    float start = 0;  // real-time clock, seconds
};
// Component: one spark flying out of the emblem box's centre.
struct Spark {
    float start = 0;
    float angle = 0;  // radians
};

// How long the panel waits for the outcome before it says it is unavailable.
inline constexpr float kOutcomeWaitSecs = 10.0f;

// The whole content under `parent` from the link's last outcome (none while
// it has not come); the pop and the sparks start at `now`.
void build_rank_panel_content(engine::ChildSpawner& parent,
                              const std::optional<protocol::server_msg::RankedResult>& result, bool waited_out,
                              Lang lang, const assets::GameAssets& assets, std::uint8_t effects, float now);

// The pop's scale `secs` after its start.
float pop_scale(float secs);
struct SparkPlace {
    float left = 0, top = 0, alpha = 0;
    friend bool operator==(const SparkPlace&, const SparkPlace&) = default;
};
SparkPlace spark_place(float secs, float angle);

void plugin(engine::App& app);

}  // namespace kestrova::client::rank_panel
