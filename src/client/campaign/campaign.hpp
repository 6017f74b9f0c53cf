#pragma once
// The campaign client: the player's three saved games, the game in use, the
// level in play and the boss rush, and the road of a level from its start to
// its outcome.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/campaign/saves.hpp"
#include "client/records/coop.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::campaign {

// A byte that holds no campaign text key, race or result.
inline constexpr std::uint8_t kNone = 255;

// The campaign screens' answers to a press.
inline constexpr std::uint8_t kSelectSound = 17, kConfirmSound = 18, kRefuseSound = 19;
// audio::PlaySfx of the id.
void sound(engine::World& world, std::uint8_t id);

// The last finished boss rush, for its results.
struct RushSummary {
    bool had_best = false;  // the slot already held a record for this route and party
    std::uint64_t best_steps = 0;
    std::uint32_t best_continues = 0;
    std::vector<std::pair<std::string, std::uint32_t>> per_boss;  // (boss node, steps) in route order
    std::uint64_t total_steps = 0;
    std::uint32_t continues = 0;
    bool new_record = false;
    friend bool operator==(const RushSummary&, const RushSummary&) = default;
};

// Resource, made once at start-up from the saves on disk. Only the main
// thread touches it.
struct Campaign {
    std::optional<std::uint8_t> selected;      // the save slot in use, 0..2
    std::optional<std::uint8_t> pending_host;  // a co-op host request not yet answered
    std::optional<RushSummary> rush_summary;   // the last rush finished
    Saves saves;                               // what campaign.json holds
    std::optional<std::string> level_node;     // the level or rush boss in play
    std::optional<std::string> beaten_boss;    // a boss node just won, until its scene plays
    std::optional<core::BossRush> rush;        // the boss rush under way
    bool level_over = false;                   // the level in play has its outcome recorded
    bool depth_reset = false;                  // the last defeat sent the run back to its depth's entry
    std::uint8_t rush_fight = 2;               // the last rush fight: 0 lost, 1 won, 2 none
    std::uint8_t notice = kNone;               // a campaign text key for the screens
    std::uint8_t online_notice = kNone;
    std::uint8_t people = 1;  // people at this machine, 1..4
    std::uint8_t bots = 0;    // at most 4 - people
    // Present while a co-op campaign room is joined: the campaign then
    // follows the shared run.
    std::optional<campaign_online::CoopCampaign> coop;
    std::optional<campaign_online::LastCoopRoom> last_coop_room;
};

// Resource: the co-op campaign's operations, for the modules that come
// before it (the online client's scripted host and its match's end, the told
// scenes); the co-op campaign fills them, an empty entry does nothing.
struct CoopHooks {
    // A campaign room opened for the selected slot's run.
    void (*host)(engine::World&) = nullptr;
    // The co-op game left, its end deciding the screen.
    void (*leave)(engine::World&) = nullptr;
    // An answer (campaign_online::kForward …) to the shared state on the screen.
    void (*decide)(engine::World&, std::uint8_t code) = nullptr;
};

// The resource over the saves on disk, every other field at its start.
Campaign load_campaign();

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign
