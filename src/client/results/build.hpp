#pragma once
// Inside the results module: the builders of the screen's pieces and the
// layouts, and the option runner, shared by its systems and tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine::text {
struct TextShadow;
}
namespace kestrova::engine::ui {
struct Node;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::looks {
struct Outfits;
struct Worn;
struct Races;
}  // namespace kestrova::client::looks
namespace kestrova::client::session {
struct Match;
}

namespace kestrova::core {
struct Stage;
}
namespace kestrova::client::campaign {
struct Campaign;
struct RushSummary;
}  // namespace kestrova::client::campaign

namespace kestrova::client::results {

// The overlay root over the whole view; gives the node that takes the content.
engine::Entity spawn_results_overlay(engine::Commands& commands, bool confetti);
void spawn_confetti(bool confetti, engine::ChildSpawner& parent);

// The subtitle above the headline; the headline carries `Headline`.
void add_title_block(engine::ChildSpawner& parent, std::string caption, std::string headline,
                     engine::render::Color colour);
engine::EntityCommands add_option_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                         std::size_t index, std::string label, float width, float height);
// The two option buttons of a match's kind (0 at this machine); `origin`
// labels the second one during a test play.
void add_options_row(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang, std::uint8_t kind,
                     std::uint8_t origin);
inline constexpr float kRankPanelWidth = 196;
engine::EntityCommands add_rank_panel(engine::ChildSpawner& parent, const assets::GameAssets& assets);

// What the layouts read besides the match.
struct BuildInput {
    const session::Match* match = nullptr;
    const assets::GameAssets* assets = nullptr;
    const looks::Outfits* outfits = nullptr;  // none: nobody wears a skin
    const looks::Worn* worn = nullptr;
    const looks::Races* races = nullptr;  // none: each slot is race slot mod 4
    Lang lang = Lang::En;
    bool touch = false;
    bool landscape = true;  // the screen is at least as wide as tall
    float ui_width = 480;   // the screen's width in UI units
    bool narrow_podium = false;  // the touch layout's narrower blocks
    std::vector<std::string> emotes;  // the local player's emote choice
    std::uint8_t test_play_origin = 0;
    std::optional<std::uint8_t> publish_verdict;  // a publish test's, when one reports
};
void build_podium_results(engine::Commands& commands, const BuildInput& in);
void build_br_results(engine::Commands& commands, const BuildInput& in);

// The results of a campaign level or a boss-rush fight, as the campaign
// took its outcome.
void build_campaign_results(engine::Commands& commands, const BuildInput& in, const campaign::Campaign& campaign);
// A rush fight's headline: "Boss 2/5 beaten" while bosses are left, else
// the rush complete.
std::string rush_headline(Lang lang, std::uint32_t boss_index, std::uint32_t boss_count);
// A rush time: minutes and seconds, with the hours in front from one hour on.
std::string rush_clock(std::uint64_t steps);
// "Record 3:10  (Best 3:30)  ·  Bosses 3  ·  People 1"
std::string rush_record_line(Lang lang, const campaign::RushSummary& summary, std::size_t bosses,
                             std::uint64_t people);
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
// loss a play again (0); its last option goes back where its test play began.
void campaign_level_action(engine::World& world, std::size_t index);
// A medal of a level's results.
struct ResultsMedal {
    std::uint32_t sprite = 0;
    bool earned = false;
};

// Carries out option `index` of the finished match.
void post_match_action(engine::World& world, std::size_t index);
// The options row's kind: 0 a match at this machine, 1 an online room's,
// 2 a ranked match, 3 a ranked match played from a group.
std::uint8_t options_kind(const session::Match& match);

// The option buttons' answers to the pointer.
void watch_option_button(engine::EntityCommands& button, std::size_t index);

}  // namespace kestrova::client::results
