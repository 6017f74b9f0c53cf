#pragma once
// The closing credits' rules: the roll's lines, a line's height and the
// picture's fit over the window (the column's top at a moment of the roll is
// campaign_story's).

#include <cstdint>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::campaign_menu {

struct CreditLine {
    std::string text;  // empty: a spacer
    float size = 8;
    engine::render::Color colour{1, 1, 1, 1};
};
// The 22 lines, the second naming the ending reached (0 fool's gold, 1 true).
std::vector<CreditLine> credit_lines(Lang lang, std::uint8_t ending);
float credits_line_height(float size);
// The roll's whole height: 310 px.
float credits_height(const std::vector<CreditLine>& lines);
// A size raised for the touch layout (the heights keep the plain sizes).
float credits_touch_size(float size);


struct PictureFit {
    float left = 0, top = 0, width = 0, height = 0;
};
// The picture 200 : 112 covering the whole window, centred; on a window
// taller than wide, across its whole width, centred between the page's dark
// backdrop above and below, as covering would cut off all but its middle.
PictureFit credits_picture(float width, float height);

}  // namespace kestrova::client::campaign_menu
