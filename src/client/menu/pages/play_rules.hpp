#pragma once
// The rules behind the play tab's match set-up page, as pure functions of
// the set-up and the view: where each part stands, what the map picker says
// about the current choice, how the who-plays panel fills its slots, the
// rules summary, the power-up caption and the map picture's frame colour.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/map_thumb.hpp"
#include "client/menu/entries.hpp"
#include "client/texts.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::play_tab {

using engine::render::Color;

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where the page's parts stand in a hub content area of W x H.
struct PlaySetupLayout {
    bool narrow = false;
    float margin = 12;
    float content = 0;  // CW
    float left = 0;     // X0
    float right = 0;    // X1
    float row_height = 15;
    float top = 31;  // T
    float band = 56;  // the mode cards' band
    bool roomy = true;  // the cards show their blurbs
    float card_gap = 4;
    float card_width = 0;
    Rect cards, blurb, picker, who_plays, rules, start;
    friend bool operator==(const PlaySetupLayout&, const PlaySetupLayout&) = default;
};
// `rows`: the entries of the people, bots, player count and team size kinds.
PlaySetupLayout play_setup_layout(float width, float height, bool touch, std::size_t rows);

// Where the rules page's two columns stand: side by side, or stacked in one
// column under 400 pixels.
struct RulesLayout {
    Rect left, right;
    float width = 0, height = 0;
    std::size_t columns = 1;  // of the power-up grid
    float x0 = 0, content = 0;
    float top = 31, bottom = 0;
    float row_height = 25;
    float tile = 22;
    bool touch = false;
    bool narrow = false;
    friend bool operator==(const RulesLayout&, const RulesLayout&) = default;
};
RulesLayout rules_layout(float width, float height, bool touch);

// The who-plays panel's slot tiles for the space S left by its rows.
struct SlotTiles {
    bool heading = false;  // "Who plays" above the tiles
    float height = 30;
    bool animated = false;  // whole miners instead of heads
    friend bool operator==(const SlotTiles&, const SlotTiles&) = default;
};
float slot_space(float region_height, float rows_height);
SlotTiles slot_tiles(float space);

enum class SlotKind : std::uint8_t { Human, Bot, Open };
SlotKind slot_kind(std::size_t slot, std::uint8_t humans, std::uint8_t bots);

// A stored team size as the panel shows it: 1, 2 or 4.
std::uint8_t shown_team_size(std::uint8_t stored);
// The squares of everyone but the local player in a battle royale of
// `players`: each in its team's colour index, a gap after each team's last.
struct PlaceSquare {
    std::uint8_t colour = 0;
    bool gap_after = false;
    friend bool operator==(const PlaceSquare&, const PlaceSquare&) = default;
};
std::vector<PlaceSquare> place_squares(std::uint8_t players, std::uint8_t team_size);
std::string_view royale_hint(Lang lang, bool solo);

// The side of the generated battle-royale mine for a player count.
std::uint8_t mine_side(std::uint8_t players);

// What the map picker says about the current position of the list.
struct PickerLine {
    std::string text;
    bool accent = false;  // the battle royale accent instead of the secondary text colour
    friend bool operator==(const PickerLine&, const PickerLine&) = default;
};
struct PickerText {
    std::string title;
    std::vector<PickerLine> lines;
    friend bool operator==(const PickerText&, const PickerText&) = default;
};
PickerText picker_text(Lang lang, core::Mode mode, const std::vector<core::MapChoice>& choices,
                       std::size_t position, bool touch, std::uint8_t royale_players);

// The current choice as a pick; none for the community entry.
std::optional<core::MapChoice> position_pick(const std::vector<core::MapChoice>& choices, std::size_t position);

enum class DotLook : std::uint8_t { Current, PlayerMade, BuiltIn, Community };
DotLook dot_look(const core::MapChoice& choice, bool current);

// The map picture's frame colour.
Color picture_accent(const std::optional<core::MapChoice>& pick, core::Mode mode);

// A legend item's name: a glyph's name (the cage and crystal glyphs without
// their last word), or the cart's and the crates' own texts.
std::string legend_item_name(Lang lang, const map_thumb::LegendLabel& label);

// The rules in force in one line: the values of the mode's own rule rows,
// in their order, joined by " · ".
std::string wins_and_return_text(Lang lang, core::Mode mode, const core::Rules& rules);

// The caption of a focused power-up entry and whether the item is on: the
// whole line, and its two parts as the power-up column stacks them.
struct ItemCaption {
    std::string text;
    bool on = false;
    std::string head;  // the name, " · " and yes or no
    std::string description;
    friend bool operator==(const ItemCaption&, const ItemCaption&) = default;
};
std::optional<ItemCaption> item_caption(Lang lang, const menu::MenuEntry& entry, const core::Rules* rules);

}  // namespace kestrova::client::play_tab
