#pragma once
// The options pages as the menu's page root builds them: the settings page,
// the controls page and one player's controls, each rebuilt from scratch out
// of the page context whenever the menu redraws.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class ChildSpawner;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::menu {
struct PageBuild;
struct MenuRowText;
}

namespace kestrova::client::options_screen {

// What the options pages are built from, in UI pixels of the canvas.
struct OptionsContext {
    float x = 0, width = 0;  // the content area
    float top = 0, bottom = 0;
    float page_bottom = 0;   // the settings body ends 23 px above it
    float panel_bottom = 0;  // the hint strip lies between bottom and it
    float row_metric = 19;   // the menu's row height
    bool large_rows = false;
    bool one_column = false;
    bool touch = false;  // the touch layout's larger sizes
    float scroll_offset = 0;
    const std::vector<menu::MenuEntry>* entries = nullptr;
    const std::vector<menu::MenuRowText>* texts = nullptr;  // each entry's label and value
    std::size_t selected = 0;
    bool focus = true;
    bool editing = false;
    std::optional<menu::MenuEntry> capture;  // the binding row being listened for
    std::uint32_t phone_count = 0;
    Lang lang = Lang::Pt;
    float now = 0;  // the engine clock, seconds
    bool restored = false;  // the default controls came back a moment ago
    const settings::Settings* settings = nullptr;
    const assets::GameAssets* assets = nullptr;
    const menu::TextEdit* edit = nullptr;
};

OptionsContext options_context(const menu::PageBuild& build);

// The bodies of the Options, Controls and PlayerControls pages, each in a
// layer that eases in with the menu's panels.
void build_settings_page(engine::ChildSpawner& root, const menu::PageBuild& build);
void build_controls_page(engine::ChildSpawner& root, const menu::PageBuild& build);
void build_player_controls_page(engine::ChildSpawner& root, const menu::PageBuild& build);

// The body of page 15, 16 or 17 under the menu's root node.
void build_settings_panel(engine::ChildSpawner& parent, const OptionsContext& context);
void build_controls_panel(engine::ChildSpawner& parent, const OptionsContext& context);
void build_player_controls_panel(engine::ChildSpawner& parent, const OptionsContext& context, std::uint64_t slot);

// Where the pages lay out, for the tests: the settings columns' width, the
// controls page's cards and bottom buttons, the player page's columns.
struct Span {
    float left = 0, width = 0;
    friend bool operator==(const Span&, const Span&) = default;
};
float settings_column_width(float width);
std::vector<Span> controls_cards(float x, float width);
std::vector<Span> controls_buttons(float x, float width, std::size_t count);
struct PlayerColumns {
    Span header, keys, pads;
    friend bool operator==(const PlayerColumns&, const PlayerColumns&) = default;
};
PlayerColumns player_columns(float x, float width);

}  // namespace kestrova::client::options_screen
