#pragma once
// The play tab's match set-up page: a card for each game mode, the map
// picker of the chosen mode, the who-plays panel with its rows, and the
// Rules and Start buttons, over the description line of the focused entry.
// The page is rebuilt whole from the set-up on every redraw and keeps no
// state; every element stands for one entry of the page, so keys, pads,
// pointer and touch act on the same entries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/row_text.hpp"
#include "client/records/match.hpp"
#include "core/game/map_choice.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client {
namespace assets {
struct GameAssets;
}
namespace map_thumb {
struct MapThumbs;
}
namespace arena_picture {
struct ArenaPictures;
}
namespace menu {
struct PageBuild;
}
}  // namespace kestrova::client

namespace kestrova::client::play_tab {

// What the play tab's pages draw from, for one rebuild.
struct PlayTabContext {
    menu::MenuPage page = menu::MenuPage::NewMatch;
    const assets::GameAssets* assets = nullptr;  // absent: no pictures
    const settings::Settings* settings = nullptr;
    const session::LocalSetup* setup = nullptr;
    menu::PageContext online;  // passed on to the entries' texts
    const std::vector<menu::MenuEntry>* entries = nullptr;
    const std::vector<menu::MenuRowText>* row_texts = nullptr;  // one per entry
    std::size_t focused = 0;
    float width = 0, height = 0;  // the hub content area, UI pixels
    const std::vector<core::MapChoice>* choices = nullptr;  // the current mode's, community entry last
    std::size_t position = 0;  // of the current choice in `choices`
    std::uint32_t chip_count = 0;  // phones paired as controllers
    bool focus_visible = true;     // driven by keys or a pad
    bool touch = false;
    bool read_only = false;  // online and not a room's host
    float scroll_offset = 0;  // of a stacked page's drag-scrolled column
    Lang lang = Lang::En;
    map_thumb::MapThumbs* thumbs = nullptr;
    arena_picture::ArenaPictures* pictures = nullptr;
};

PlayTabContext play_tab_context(const menu::PageBuild& build);

// The index of the first entry of the kind (plain payload).
std::optional<std::size_t> entry_index(const PlayTabContext& context, menu::EntryKind kind);
bool entry_focused(const PlayTabContext& context, std::size_t index);

// The rules in force for the set-up's mode: its stored ones, else its defaults.
core::Rules rules_in_force(const session::LocalSetup& setup);

void build_play_setup_page(engine::ChildSpawner& content, const PlayTabContext& context);

// The rules of the set-up's mode: the round rules beside (or above) the
// power-ups, Restore defaults, and the focused power-up's caption.
void build_room_rules_panel(engine::ChildSpawner& content, const PlayTabContext& context);

// The commands behind the map dots, the map picture and the phone chip. Each
// runs with the whole world from a deferred command.
// A dot: focus the picker and pick choice `choice` of the mode's list.
void pick_map_entry(engine::World& world, std::size_t index, std::size_t choice);
// The picture: focus the picker and run it as Enter would.
void run_match_map_entry(engine::World& world, std::size_t index, std::uint8_t value);
// The chip: (re)start hosting phone pads through the server of the settings.
void host_phone_pads(engine::World& world);

}  // namespace kestrova::client::play_tab
