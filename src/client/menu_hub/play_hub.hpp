#pragma once
// Home's play hub: the hero in the middle with its name plate, a card for
// each way to play, the top bar and the tab bar. The layout and the texts are
// pure functions; the builders only queue spawns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/menu/chip.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::menu_hub {

using menu::EntryKind;
using menu::Lang;

// Where the page's parts stand for a view of W × H.
// The portrait column of cards: from under the hero to above the tab bar.
inline constexpr float kNarrowColumnTop = 224;
inline constexpr float kNarrowColumnBottom = 46;

struct PlayHubLayout {
    bool narrow = false;  // touch on a portrait view: one scrolling column
    float squeeze = 0;    // s: how much a short view compresses the wide layout
    float top = 0;        // T
    float margin = 10;
    float gap = 8;
    float column_top = 0;
    float column_width = 0;
    float friends_height = 0;
    float ranked_height = 0;
    float compact_height = 0;
    float primary_width = 0;
    float hero_top = 0;
    float plate_offset = 0;
    float narrow_width = 0;  // the card column's cards
    // The card column's gap, and what each of its cards gives up of its
    // height so that all of them fit above the tab bar.
    float card_gap = 8;
    float card_trim = 0;
    friend bool operator==(const PlayHubLayout&, const PlayHubLayout&) = default;
};
PlayHubLayout play_hub_layout(float width, float height, bool touch, bool campaign);

struct HubTileTexts {
    std::string_view title;
    std::optional<std::string> extra;  // the Ranked card's league line
    std::string_view subtitle;
    std::string_view badge;  // empty: none
};
HubTileTexts hub_tile_texts(Lang lang, const online_menu::OnlineUi* online, bool signed_in, EntryKind kind);

// The best points among the ranked modes the account has played; none
// without an account record or a played mode. Its tier (0 then) is the
// Ranked card's crest.
std::optional<std::int32_t> best_ranked_points(const online_menu::OnlineUi* online);
std::uint8_t best_ranked_tier(const online_menu::OnlineUi* online);

// The next trophy-road threshold above `trophies` (2400 from there on), and
// the progress towards it, 0..1.
std::uint32_t next_milestone(std::int32_t trophies);
float trophy_progress(std::int32_t trophies);

std::string_view hub_tab_label(Lang lang, EntryKind kind, bool stacked);

// The colour of a status line's tone: 0 information, 1 error, any other
// value neutral. Borders take it at alpha 0.75.
engine::render::Color status_tone_color(std::uint8_t tone, float alpha = 1);

// The race's name, or the worn skin's ("?" when the catalogue lacks it).
std::string hero_label(Lang lang, const settings::Settings& settings);

// The first entry of the kind (plain payload), if the page has one.
std::optional<std::size_t> find_entry(const std::vector<menu::MenuEntry>& entries, EntryKind kind);

// Pieces of the page, in the order the page spawns them.
void build_hub_top_bar(engine::ChildSpawner& parent, const menu::PageBuild& build, bool narrow,
                       std::uint32_t pads);
void spawn_hero_plate(engine::ChildSpawner& parent, const assets::GameAssets& assets, const std::string& label,
                      bool narrow, float offset, std::optional<std::size_t> entry, bool focused);
void spawn_friends_card(engine::ChildSpawner& parent, const menu::PageBuild& build, std::size_t index, bool wide,
                        float width, float height, bool squeezed);
void spawn_ranked_card(engine::ChildSpawner& parent, const menu::PageBuild& build, std::size_t index, bool wide,
                       float width, float height, bool squeezed);
void spawn_compact_play_card(engine::ChildSpawner& parent, const menu::PageBuild& build, std::size_t index,
                             float width, float height);
void spawn_primary_play_card(engine::ChildSpawner& parent, const menu::PageBuild& build, std::size_t index,
                             engine::ui::Node node, bool narrow);
void build_hub_tab_bar(engine::ChildSpawner& parent, const menu::PageBuild& build, bool narrow);

// The commands behind the hero, the player chip and the trophy chip.
void cheer_command(engine::World& world);
void select_and_cycle_race(engine::World& world, std::optional<std::size_t> index, int step);
void open_account_command(engine::World& world);
void trophy_chip_command(engine::World& world);

// Home.
void build_play_hub_page(engine::ChildSpawner& parent, const menu::PageBuild& build);

}  // namespace kestrova::client::menu_hub
