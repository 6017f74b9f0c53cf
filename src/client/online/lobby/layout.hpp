#pragma once
// The room page's regions for one redraw: the room header, the member
// panel, the match card and the action bar over a footer line; side by
// side from 400 UI pixels wide, one column under that.

#include "client/ui/boxes.hpp"

namespace kestrova::client::lobby {

using Box = ui::BoxRect;

struct LobbyLayout {
    Box block;
    Box header;   // the room header panel (its top strip is drawn)
    Box members;  // the member panel
    Box card;     // the match card
    Box bar;      // the leave, start or ready and team search buttons
    float width = 0, height = 0;  // the page's area
    float x0 = 0;                 // the content column's left edge
    float content_width = 0;
    float row_height = 15;  // one menu row inside the panels
    bool touch = false;
    bool narrow = false;    // under 400 wide: the panels stack in the header box
    float footer_top = 0;   // the block ends here; the footer line lies below
    float x1 = 0;           // the content column's right edge
    float side = 0;         // the match card's column, side by side
};

LobbyLayout compute_lobby_layout(float width, float height, bool touch);

}  // namespace kestrova::client::lobby
