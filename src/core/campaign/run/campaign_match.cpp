/*
 * Builds a playable match out of a campaign run and a stage found by its id, through a graph node
 * or on a player-made map. Each route clamps the party, makes a LevelState and hands it to
 * new_match with the shared setup; a node, stage or map that is not found, or a stage that does
 * not build, gives none. The boss rush sits on top: new_boss_rush fixes the list of nodes,
 * boss_rush_match makes the match at the current index, and rush_stage_done takes its result and
 * moves the index. The run passed in is read, not changed.
 */
#include "core/campaign/run/campaign_match.hpp"

#include <algorithm>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

namespace {

// Caps the bots so that the party never passes four: 3 humans asking for 2 bots get 1. The humans
// must already be clamped to 1 to 4, or the difference could go below zero and wrap in the cast.
std::uint8_t helpers(std::uint8_t humans, std::uint8_t bots) {
    return static_cast<std::uint8_t>(std::min<int>(bots, 4 - humans));
}

}  // namespace

std::uint8_t campaign_humans(std::uint8_t requested) { return std::clamp<std::uint8_t>(requested, 1, 4); }

MatchSetup campaign_match_setup(const Stage& stage, Difficulty difficulty, std::uint8_t humans, std::uint8_t bots) {
    humans = campaign_humans(humans);
    MatchSetup setup;
    setup.mode = Mode::Campaign;
    setup.bots = helpers(humans, bots);
    setup.players = static_cast<std::uint8_t>(humans + setup.bots);
    // The stage's first trick picks the map, and a stage that lists none falls back to Galeria.
    setup.map = map_choice::Fixed{stage.truques.empty() ? Trick::Galeria : static_cast<Trick>(stage.truques.front())};
    Rules& r = setup.rules;
    r.items_off = {};
    r.time_secs = stage.tempo;
    // Easy gives half as much time again, rounded down: 91 seconds become 91 + 45 = 136.
    if (difficulty == Difficulty::Easy) r.time_secs = static_cast<std::uint16_t>(stage.tempo + stage.tempo / 2);
    r.wins_to_match = 3;
    r.respawn_secs = 3;
    r.slots = 32;
    r.team_size = 4;
    r.items = ItemAmount::Normal;  // item setting 2, as campaign rules have always stored it
    r.bot_level = BotLevel::Normal;
    const bool survive_or_escape = std::holds_alternative<stage_objective::Sobreviver>(stage.objective) ||
                                   std::holds_alternative<stage_objective::Fuga>(stage.objective);
    // Boss stages and the survive and escape objectives run without sudden death.
    r.sudden_death = !stage.boss && !survive_or_escape;
    r.curses = true;
    r.arsenal = false;
    r.hide_score_at_end = false;
    return setup;
}

std::uint8_t campaign_match_lives(const CampaignRun& run, std::uint8_t humans) {
    humans = campaign_humans(humans);
    const auto people = static_cast<std::int16_t>(std::max<int>(run.people, 1));
    // Two lives are added or taken for each person of difference, worked out signed because the
    // sum can fall below zero. A run with 5 lives saved by one person gives three people 9; one
    // with 3 lives saved by three gives a single person -1, raised to 1. The ceiling is 9 for one
    // person and 15 for four.
    const auto lives = static_cast<std::int16_t>(run.lives + 2 * (humans - people));
    return static_cast<std::uint8_t>(std::clamp<std::int16_t>(lives, 1, static_cast<std::int16_t>(2 * humans + 7)));
}

void enable_pilot(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    // The level's rules count its bots among the party only with this set.
    level->bots_in_party = true;
    // The smaller of the two counts keeps the loop inside the player list.
    const std::size_t party = std::min<std::size_t>(level->player_count, game.players.size());
    for (std::size_t i = 0; i < party; ++i) {
        Player& p = game.players[i];
        // Slots that already hold a bot keep their own memory and level.
        if (p.bot) continue;
        p.bot = BotMemory{};
        p.bot_level = BotLevel::Rookie;
    }
}

void give_route_modules(LevelState& level, const Stage& stage, const CampaignRun& run) {
    if (!stage.boss || stage.boss->modules.empty()) return;
    const auto table = variant_trick_table(campaign_data(), run);
    for (std::size_t i = 0; i < table.size(); ++i) level.modules[i] = static_cast<Trick>(table[i]);
}

std::optional<Game> stage_match(const CampaignRun& run, std::string_view stage_id, std::uint8_t humans,
                                std::uint8_t bots, std::uint64_t seed) {
    const CampaignData& data = campaign_data();
    std::optional<std::size_t> index;
    // The search stops short of kStageFromMap because map_stage_match stores that value as the
    // stage index of levels that come from a map, so a campaign stage must not share it.
    for (std::size_t i = 0; i < data.stages.size() && i < kStageFromMap; ++i)
        if (data.stages[i].id == stage_id) {
            index = i;
            break;
        }
    if (!index) return std::nullopt;
    const auto built = entry_stage(data, data.stages[*index]);
    if (!built) return std::nullopt;
    const Stage& stage = **built;
    // Clamped before the level is made, so that its party size and lives agree with the setup,
    // which clamps the same number again.
    humans = campaign_humans(humans);
    LevelState level = level_state_from_stage(static_cast<std::uint16_t>(*index), stage, humans, run.difficulty,
                                              run.friendly_fire, campaign_match_lives(run, humans), run.kits);
    give_route_modules(level, stage, run);
    return new_match(campaign_match_setup(stage, run.difficulty, humans, bots), seed, std::move(level));
}

std::optional<Game> node_match(const CampaignRun& run, std::string_view node_id, std::uint8_t humans,
                               std::uint8_t bots, std::uint64_t seed) {
    const auto graph = campaign_graph(campaign_data());
    if (!graph) return std::nullopt;
    const Node* node = node_by_id(**graph, node_id);
    if (!node) return std::nullopt;
    return stage_match(run, node_stage_id(*node), humans, bots, seed);
}

std::optional<Game> map_stage_match(const CampaignRun& run, const MapId& map, std::uint8_t humans,
                                    std::uint8_t bots, std::uint64_t seed) {
    const MapDef* def = find_map(map);
    if (!def || !def->stage) return std::nullopt;
    const Stage& stage = *def->stage;
    humans = campaign_humans(humans);
    // Lives start afresh for this difficulty and party and the kits are empty, so from the run
    // come just the difficulty and friendly fire.
    LevelState level = level_state_from_stage(kStageFromMap, stage, humans, run.difficulty, run.friendly_fire,
                                              start_lives(run.difficulty, humans),
                                              {kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit});
    level.from_map = true;
    level.map_id = map;
    return new_match(campaign_match_setup(stage, run.difficulty, humans, bots), seed, std::move(level));
}

std::optional<Ending> node_ending(const Node& node) {
    if (node.fim == "ouro") return Ending::FoolsGold;
    if (node.fim == "verdadeiro") return Ending::True;
    return std::nullopt;
}

std::vector<std::string> boss_rush_nodes(const CampaignFile& graph, const CampaignRun& run) {
    struct Entry {
        const Node* node;
        std::uint8_t number;
        std::optional<std::size_t> depth;
    };
    std::vector<Entry> bosses;
    for (const Node& n : graph.no) {
        if (!n.chefe || !run.cleared.contains(n.id)) continue;
        const Depth* depth = depth_by_id(graph, n.profundidade);
        // A node with a missing depth gets number 0 and an empty index, and so sorts ahead of the
        // numbered depths.
        bosses.push_back({&n, depth ? depth_number(*depth) : std::uint8_t{0}, depth_index(graph, n.profundidade)});
    }
    // A boss whose depth is missing comes first among those of its number.
    std::stable_sort(bosses.begin(), bosses.end(), [](const Entry& a, const Entry& b) {
        if (a.number != b.number) return a.number < b.number;
        // An empty optional compares less than any index. Depths that share a number, such as 2a
        // and 2b, follow their order in the graph.
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.node->em[1] != b.node->em[1]) return a.node->em[1] < b.node->em[1];
        return a.node->em[0] < b.node->em[0];
    });
    std::vector<std::string> out;
    for (const Entry& e : bosses) out.push_back(e.node->id);
    return out;
}

std::optional<BossRush> new_boss_rush(const CampaignRun& run, const CampaignFile& graph, std::uint8_t humans,
                                      std::uint8_t bots) {
    if (run.endings.empty()) return std::nullopt;
    std::vector<std::string> nodes = boss_rush_nodes(graph, run);
    if (nodes.empty()) return std::nullopt;
    BossRush rush;
    rush.run = run;
    rush.nodes = std::move(nodes);
    rush.humans = campaign_humans(humans);
    // Uses the clamped party size, as helpers needs.
    rush.bots = helpers(rush.humans, bots);
    rush.lives = start_lives(run.difficulty, rush.humans);
    return rush;
}

std::optional<Game> boss_rush_match(const BossRush& rush, std::uint64_t seed) {
    if (rush.index >= rush.nodes.size()) return std::nullopt;
    // The match is made from a copy, so the run kept in the rush stays as it was. Setting people
    // to the rush's own party makes the difference in campaign_match_lives zero, so rush.lives
    // carries over unchanged apart from the clamp.
    CampaignRun copy = rush.run;
    copy.kits = {kEmptyKit, kEmptyKit, kEmptyKit, kEmptyKit};
    copy.lives = rush.lives;
    copy.people = rush.humans;
    return node_match(copy, rush.nodes[rush.index], rush.humans, rush.bots, seed);
}

RushStep rush_stage_done(BossRush& rush, const StageResult& result) {
    // Lost fights count towards the total time too. Times, lives and index change on a win alone,
    // so after a loss the next boss_rush_match builds the same boss again with the same lives.
    rush.ticks += result.steps;
    if (!result.won) return RushStep::Lost;
    rush.times.push_back(result.steps);
    rush.lives = result.lives;
    ++rush.index;
    return rush.index >= rush.nodes.size() ? RushStep::Finished : RushStep::Next;
}

}  // namespace kestrova::core
