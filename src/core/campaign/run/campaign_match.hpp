#pragma once
// Every campaign game is an ordinary match in the campaign mode built round a
// stage: a level or boss arena of the campaign, a graph node, or a
// player-made map with campaign rules. Here the run's difficulty, party,
// lives and kits become that match; and the boss rush, one match per boss a
// save has beaten, is run over it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::core {

struct Node;
struct CampaignFile;

// 0 plays as one person, more than four as four.
std::uint8_t campaign_humans(std::uint8_t requested);

// The rules, map choice and party every campaign match of a stage is made with.
MatchSetup campaign_match_setup(const Stage& stage, Difficulty difficulty, std::uint8_t humans, std::uint8_t bots);

// The run's lives carried over to a party of another size, kept playable.
std::uint8_t campaign_match_lives(const CampaignRun& run, std::uint8_t humans);

// The region tricks of the branches the run took become the modules of an
// arena that has some (variant_trick_table); other stages keep none.
void give_route_modules(LevelState& level, const Stage& stage, const CampaignRun& run);

std::optional<Game> stage_match(const CampaignRun& run, std::string_view stage_id, std::uint8_t humans,
                                std::uint8_t bots, std::uint64_t seed);
std::optional<Game> node_match(const CampaignRun& run, std::string_view node_id, std::uint8_t humans,
                               std::uint8_t bots, std::uint64_t seed);
// A registered player-made map that carries a stage; the run's own lives and
// kits are not used.
std::optional<Game> map_stage_match(const CampaignRun& run, const MapId& map, std::uint8_t humans,
                                    std::uint8_t bots, std::uint64_t seed);

// The party's local people played by the computer, for unattended runs:
// each of the level's first player_count slots that a person plays becomes
// a bot of the lowest level, and the level counts those bots in its party,
// so its rules (exits, free deaths, the outcome) treat them as the people.
// Nothing for a game that plays no level.
void enable_pilot(Game& game);

std::optional<Ending> node_ending(const Node& node);

struct BossRush {
    CampaignRun run;                 // a copy of the run the rush started from
    std::vector<std::string> nodes;  // the boss nodes to fight, in order
    std::vector<std::uint32_t> times;
    std::size_t index = 0;
    std::uint64_t ticks = 0;
    std::uint32_t continues = 0;  // counted by the client
    std::uint8_t humans = 1;
    std::uint8_t bots = 0;
    std::uint8_t lives = 0;
    friend bool operator==(const BossRush&, const BossRush&) = default;
};

enum class RushStep : std::uint8_t { Next, Finished, Lost };

// The beaten bosses in the order of the mine's descent.
std::vector<std::string> boss_rush_nodes(const CampaignFile& graph, const CampaignRun& run);
// None before an ending is reached or without a beaten boss.
std::optional<BossRush> new_boss_rush(const CampaignRun& run, const CampaignFile& graph, std::uint8_t humans,
                                      std::uint8_t bots);
std::optional<Game> boss_rush_match(const BossRush& rush, std::uint64_t seed);
RushStep rush_stage_done(BossRush& rush, const StageResult& result);

}  // namespace kestrova::core
