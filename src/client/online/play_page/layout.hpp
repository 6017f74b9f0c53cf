#pragma once
// Where the online play page puts its parts: the create-room and join cards,
// the your-name row of a player without an account and the friends column,
// side by side from 400 px and stacked below; and the small rules the cards
// draw by (how far apart the miners stand, the backdrop behind them, the
// join card's four letter boxes and its button's look).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/ui/boxes.hpp"

namespace kestrova::protocol {
struct Looks;
}

namespace kestrova::client::play_page {

using ui::BoxRect;

struct PlayLayout {
    bool narrow = false;
    float content = 0, left = 0, right = 0;  // C, L, R
    float bottom = 0;                        // B: the foot of the page's area
    float side = 0;                          // S: the friends column's width (wide)
    float left_part = 0;                     // the cards' share (wide)
    BoxRect create, join;
    std::optional<BoxRect> name;  // signed out only
    BoxRect column;
};
PlayLayout play_layout(float width, float height, bool touch, bool signed_in);

// The four rows of a card: the title row, the middle area, the subtitle and
// the button strip, 4 px padding and 3 px between them.
struct CardRows {
    float title = 0, middle = 0, subtitle = 0, button = 0;
};
CardRows card_rows(float card_height, bool touch);

// The create card's miners: each in a 32 x 50 box, 2 px apart, or
// overlapping by 6 px on a card narrower than 130 px.
float miner_gap(float card_width);
// The gold backdrop behind them in the middle area: left edge, width, height.
struct Backdrop {
    float left = 0, width = 0, height = 0;
};
Backdrop miner_backdrop(float card_width, float middle_height);
// The player's own miner: 32 + the worn skin's place among the skins (at
// most 67); the default miner (0) for no skin, an unknown key or an item of
// another kind.
std::uint64_t own_outfit(const protocol::Looks& looks);

// The join card's code: what the four boxes show and the button under them.
struct CodeBox {
    bool gold = false;    // the box's tint: gold, else white
    std::string letter;   // the character shown, gold; empty for none
    bool cursor = false;  // the blinking "_" of the code being typed
};
struct JoinCode {
    bool editing = false;
    std::size_t count = 0;  // characters of the code, without the "—" placeholder
    std::array<CodeBox, 4> boxes;
    // The button's style: 0 "Type code", 1 "Join room" with four letters,
    // 2 "Join room" greyed with any other count.
    std::uint8_t style = 0;
};
// `typed` is the edit buffer while the code field is typed into, none
// otherwise; `stored` the code kept from the last typing.
JoinCode join_code(std::optional<std::string_view> typed, std::string_view stored);

// The button strip's picture by style and selection: 2467 always for style 2;
// 2466 / 2465 for style 1; 139 / 138 for style 0.
std::uint32_t card_button_sprite(std::uint8_t style, bool selected);

}  // namespace kestrova::client::play_page
