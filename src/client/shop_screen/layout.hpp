#pragma once
// The shop screen's metrics and the small rules its builders share: where
// the tab strip, the body and the grid sit for a screen, the note of a tab,
// where that note goes, when the strip shows its focus, and the placement of
// the diamonds in a heap. Pure functions of plain values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/shop_state.hpp"
#include "client/shop/rows.hpp"
#include "client/texts.hpp"

namespace kestrova::protocol {
struct ShopView;
}

namespace kestrova::client::shop_screen {

// Lengths in UI pixels.
struct ShopLayout {
    float screen_width = 0.0f;
    float screen_height = 0.0f;
    std::uint32_t columns = 2;
    float card_width = 0.0f;
    float card_height = 80.0f;
    float content_left = 0.0f;
    float content_width = 0.0f;
    float tabs_top = 31.0f;
    float tabs_height = 16.0f;
    float body_top = 51.0f;
    float body_bottom = 0.0f;
    float side_width = 0.0f;
    float grid_width = 0.0f;
    float card_gap = 4.0f;
    float preview_scale = 4.0f;
    bool touch_layout = false;
    bool narrow = false;
    friend bool operator==(const ShopLayout&, const ShopLayout&) = default;
};

ShopLayout shop_grid_layout(float screen_width, float screen_height, bool touch_layout);

// Width of one of the four tabs of the strip.
float shop_tab_width(const ShopLayout& layout);

// Where the balances go: on a wide touch screen into the page header's
// corner, which holds no player's card there and four touch tabs leave the
// strip's row too little room; otherwise beside the tabs (wide, the keys'
// header holding the card) or above the strip (narrow, the strip spanning
// its row).
bool balances_in_header(const ShopLayout& layout);

// sRGB with alpha.
using Rgba = std::array<float, 4>;
inline constexpr Rgba kRuleColour{0.659f, 0.714f, 0.824f, 1.0f};
inline constexpr Rgba kGold{1.0f, 0.831f, 0.298f, 1.0f};
inline constexpr Rgba kDiamondColour{0.5f, 0.9f, 1.0f, 1.0f};
inline constexpr Rgba kWarningColour{1.0f, 0.55f, 0.5f, 1.0f};
inline constexpr Rgba kExclusiveColour{0.564f, 0.825f, 0.929f, 1.0f};

struct TabNote {
    std::string text;
    Rgba colour{};
    friend bool operator==(const TabNote&, const TabNote&) = default;
};

// The note of the current tab: the Looks tab's price change, the Showcase's
// empty, weekly-offer or exclusives line; nothing on Pass and Diamonds.
std::optional<TabNote> tab_note(shop::ShopTab tab, const std::vector<shop::ShopRow>& rows,
                                const std::optional<protocol::ShopView>& view, Lang lang);

// True when the note fits at the end of the tab row; otherwise it waits for
// the bottom line. Never beside the tabs on a narrow screen.
bool note_beside_tabs(const ShopLayout& layout, const TabNote& note);

// The bottom line: a connection status always wins; else the tab note when
// it did not go beside the tabs.
struct BottomLine {
    std::string text;
    Rgba colour{};
    friend bool operator==(const BottomLine&, const BottomLine&) = default;
};
struct StatusNotice {
    std::string text;
    std::uint8_t tone = 0;  // 0 information, 1 error, 2 muted
};
std::optional<BottomLine> bottom_line(const std::optional<StatusNotice>& status,
                                      const std::optional<TabNote>& note, bool note_in_strip);

// The strip shows its gold border only while it holds the focus: the panel
// has the focus, no overlay row of kind 13 or more leads the dialog rows,
// and the cursor is on the tab row.
bool strip_has_focus(bool panel_focus, const std::vector<shop::ShopRow>& dialog_rows,
                     const std::vector<shop::ShopRow>& rows, std::size_t cursor);

// True when the row at `index` is one of the pass list's (kinds 9 to 12).
bool shop_row_kind_9_to_12(std::optional<std::size_t> index, const std::vector<shop::ShopRow>& rows);

// A pyramid of n rows of diamonds of side s, one on top: the node's size and
// each diamond's top-left corner, top row first.
struct DiamondHeap {
    float width = 0.0f;
    float height = 0.0f;
    std::vector<std::array<float, 2>> diamonds;
};
DiamondHeap diamond_heap(std::uint32_t rows, float size);

}  // namespace kestrova::client::shop_screen
