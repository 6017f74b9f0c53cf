#pragma once

#include <cstdint>
// A campaign level from its first step to the player's choice after it: the
// saved attempt kept current while it is played, its outcome recorded once,
// and the results screen's continue and retry.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::campaign {

struct Campaign;

// A local match of a campaign stage (not a player-made map, not a test run).
bool is_campaign_level(const session::Match& match);

// Refreshes the selected slot's pending attempt from the running level;
// true when it changed in a way that was saved (kits, lives, the hidden exit).
bool keep_attempt(Campaign& campaign, const session::Match& match);

// At match over, once per level: the result goes into the run, the attempt
// is removed (won) or marked failed (lost), and the saves are written. Gives
// the race a beaten boss unlocks, 255 for none.
std::uint8_t record_level_outcome(Campaign& campaign, const session::Match& match);

// Spends a continue for the selected slot after a lost level and removes its
// attempt; true when the run was sent back to its depth's first node.
bool continue_after_defeat(engine::World& world);

// The results screen's retry: a continue after a loss, then the level again,
// or the mine map when the continue sent the run back.
void retry_campaign_level(engine::World& world);

}  // namespace kestrova::client::campaign
