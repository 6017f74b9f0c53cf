#pragma once
// What the campaign menu's buttons and keys do: each action checks what it
// needs, changes the campaign, the view or both, saves campaign.json when the
// slots changed, answers with one sound and moves the menu to the page it
// leads to. Every action takes the world, whose MenuView and Campaign must
// exist. neighbour_node is the pure search the map's arrows use.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::core {
struct CampaignFile;
struct CampaignRun;
}  // namespace kestrova::core
namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_menu {

inline constexpr std::size_t kChallengesEntry = 3;

// The milestone a run with `have` samples has reached: the whole requirement
// once met, else 20, 10 or 0.
std::uint16_t sample_milestone(std::uint32_t have, std::uint16_t need);

// Entry 0..2 a save slot (an empty one opens the new game's set-up, a used
// one the mine map at the run's resume node), 3 the community challenges.
void open_save_entry(engine::World& world, std::size_t entry);
// A fresh run of the set-up's difficulty and friendly fire in the slot,
// saved, and the mine map at its first node, after the opening scene.
void start_new_game(engine::World& world, std::size_t slot);
// The first press arms the slot's delete; the second empties the slot (its
// run, pending attempt and Boss Rush records) and saves.
void delete_slot(engine::World& world, std::size_t slot);
// People at this machine stepped 1..4 with wrap-around, bots cut to the
// seats left; not in the touch layout.
void cycle_people(engine::World& world, int step);
// Replays a story the run has seen (every one under STORY_ALL) from the
// Mine Journal, back to the journal after it; 19 for one not seen.
void replay_journal_story(engine::World& world, std::size_t story);
// Starts the level of the selected node, after its depth's scene when one is
// due; refuses (19) without a run or when the node cannot be played.
void play_selected_node(engine::World& world);

// The node the map's arrows reach from `current`: an order step walks the
// discovered nodes by (depth, row, column), a row step (with no order step)
// the discovered nodes of the same row. None past either end.
std::optional<std::string> neighbour_node(const core::CampaignFile& graph, const core::CampaignRun& run,
                                          std::string_view current, int order_step, int row_step);

}  // namespace kestrova::client::campaign_menu
