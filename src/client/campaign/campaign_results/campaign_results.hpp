#pragma once
// The results of a campaign level and of a boss-rush fight, offered to the
// results screen: whether the level was cleared, its name and time, its
// medals, each player's kills and deaths, the lives left and the options that
// lead back into the campaign; for a player-made level, its published name,
// the publish test's verdict and the way back to where its test began. The
// pause of a campaign level goes back to the campaign.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::engine {
class App;
}
namespace kestrova::core {
struct Stage;
}
namespace kestrova::client::campaign {
struct Campaign;
struct RushSummary;
}  // namespace kestrova::client::campaign
namespace kestrova::client::results {
struct BuildInput;
}

namespace kestrova::client::campaign_results {

// The results of a campaign level or a boss-rush fight, as the campaign
// took its outcome.
void build_campaign_results(engine::Commands& commands, const results::BuildInput& in,
                            const campaign::Campaign& campaign);
// A rush fight's headline: "Boss 2/5 beaten" while bosses are left, else
// the rush complete.
std::string rush_headline(Lang lang, std::uint32_t boss_index, std::uint32_t boss_count);
// A rush time: minutes and seconds, with the hours in front from one hour on.
std::string rush_clock(std::uint64_t steps);
// "Record 3:10  (Best 3:30)  ·  Bosses 3  ·  People 1"
std::string rush_record_line(Lang lang, const campaign::RushSummary& summary, std::size_t bosses,
                             std::uint64_t people);
// A boss rush in progress, as far as the results options need it.
struct RushProgress {
    std::uint32_t boss_index = 0;
    std::uint32_t boss_count = 0;
};
// The option codes after a boss-rush fight: 0 next boss, 1 continue, 2 leave
// the rush, 3 mine map.
std::vector<std::uint8_t> rush_option_codes(const std::optional<RushProgress>& rush, bool won);
// The labels of a rush fight's option codes, in order.
std::vector<std::string> rush_option_labels(Lang lang, const std::vector<std::uint8_t>& codes);
// Option `index` after a rush fight: the next boss, a continue on the same
// boss, or back to the campaign; an index past the options does nothing.
void rush_fight_action(engine::World& world, std::size_t index);
// "Time 1:05": whole minutes, not capped, and seconds.
std::string campaign_time_line(Lang lang, std::uint32_t steps);
// Within the level's target time; never for a boss arena or without a stage.
bool earns_on_time(const core::Stage* stage, std::uint32_t steps);
// The options of a level's results, in order: in a room, for a player-made
// level (its test play's way back by `origin`), or in the campaign.
struct LevelSituation {
    bool in_room = false;
    bool custom = false;
    bool won = false;
    std::uint8_t origin = 0;
};
std::vector<std::string> campaign_option_labels(Lang lang, const LevelSituation& situation);
// The publish test's verdict line and whether it reads as good news.
std::string publish_verdict_line(Lang lang, std::uint8_t verdict);
// A campaign level's option `index`: the mine map after a win; after a loss
// a retry (0) or a continue and the mine map. A player-made level: after a
// loss a play again (0), else back to the menu (its test play answers for
// itself).
void campaign_level_action(engine::World& world, std::size_t index);
// A medal of a level's results.
struct ResultsMedal {
    std::uint32_t sprite = 0;
    bool earned = false;
};

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_results
