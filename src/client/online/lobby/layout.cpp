/*
 * Splits the page into fixed boxes from its size and input kind alone, keeping no state. The
 * result is either one stacked column or two columns over a shared action bar.
 */
#include "client/online/lobby/layout.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::client::lobby {

LobbyLayout compute_lobby_layout(float width, float height, bool touch) {
    constexpr float kTop = 31;  // under the page header
    LobbyLayout l;
    l.width = width;
    l.height = height;
    l.touch = touch;
    l.narrow = width < 400;
    l.row_height = touch ? 22 : 15;
    const float margin = l.narrow ? 10 : 12;
    l.content_width = std::floor(std::min(width - margin, 560.0f));
    l.x0 = std::floor((width - l.content_width) / 2);
    l.x1 = l.x0 + l.content_width;
    const float bottom_margin = touch ? 4 : 21;
    l.footer_top = height - bottom_margin - 10 - 1;
    const float bar = touch ? 28 : 24;
    const float B = l.footer_top;
    if (l.narrow) {
        const Box main{l.x0, kTop, l.x1, B - bar - 4};
        l.block = {l.x0, kTop, l.x1, B};
        l.header = l.members = l.card = main;
        l.bar = {l.x0, B - bar, l.x1, B};
        return l;
    }
    // The block is at most 236 high and centred in the space left. A 640 by 360 page without touch
    // has its footer at 328, so 297 are free and the block starts at 31 + 30 = 61. Its content is
    // 560 wide and the card takes 0.4 of that, 224.
    const float K = std::floor(std::min(B - kTop, 236.0f));
    const float Y = kTop + std::floor((B - kTop - K) / 2);
    l.side = std::min(236.0f, std::max(touch ? 200.0f : 186.0f, std::round(0.4f * l.content_width)));
    const float xs = l.x0 + l.content_width - l.side - 4;
    const float strip = touch ? 52 : 38;
    l.block = {l.x0, Y, l.x1, Y + K};
    l.header = {l.x0, Y, xs, Y + strip};
    l.members = {l.x0, Y + strip + 4, xs, Y + K - bar - 4};
    l.card = {xs + 4, Y, l.x1, Y + K - bar - 4};
    l.bar = {l.x0, Y + K - bar, l.x1, Y + K};
    return l;
}

}  // namespace kestrova::client::lobby
