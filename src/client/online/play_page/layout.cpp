/*
 * Works out the page's geometry and the cards' drawing rules from plain numbers and flags, without
 * spawning nodes or keeping state. play_layout places the large parts; a card's height then goes
 * through card_rows, and the resulting middle height together with the card's width feeds
 * miner_backdrop. join_code separately turns the room code into the contents of four boxes and a
 * button style, which card_button_sprite maps to a picture.
 */
#include "client/online/play_page/layout.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/menu/truncate.hpp"
#include "client/online/play_page/look.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/looks.hpp"

namespace kestrova::client::play_page {

using look::sized;

namespace {

constexpr float kTop = 31;  // the header's band
constexpr std::string_view kPlaceholder = "—";

BoxRect box(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

// The code's characters one by one (UTF-8 sequences kept whole).
std::vector<std::string> characters(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so a two-byte "é" ends with n = 2
        // and stays one element. Starting at 1 makes the loop advance even on a stray continuation
        // byte.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string without_placeholder(std::string_view s) {
    std::string out(s);
    // Erasing pulls the rest of the text down to the same position, so the search resumes there
    // and also finds a placeholder that directly followed the erased one.
    for (std::size_t at = out.find(kPlaceholder); at != std::string::npos; at = out.find(kPlaceholder, at))
        out.erase(at, kPlaceholder.size());
    return out;
}

}  // namespace

PlayLayout play_layout(float width, float height, bool touch, bool signed_in) {
    PlayLayout l;
    l.narrow = width < 400;
    const float margin = l.narrow ? 10.0f : 12.0f;
    // At a width of 640 the content is capped at 560 and starts at 40; at 500 it is 488 wide and
    // starts at 6.
    l.content = std::floor(std::min(width - margin, 560.0f));
    l.left = std::floor((width - l.content) / 2);
    l.right = l.left + l.content;
    l.bottom = height - sized(touch, 21, 4) - 10 - 1;
    const float f = sized(touch, 15, 22);
    if (l.narrow) {
        const float card = std::floor((l.content - 4) / 2);
        const float k = sized(touch, 130, 150);
        l.create = box(l.left, kTop, card, k);
        l.join = box(l.right - card, kTop, card, k);
        // This is kTop plus the card height plus a 4 px gap. The name row, when there is one,
        // moves y further down before the column is placed.
        float y = 35 + k;
        if (!signed_in) {
            l.name = box(l.left, y, l.content, f);
            y += f + 4;
        }
        // The column takes what is left above the foot of the page, at most 240.
        l.column = box(l.left, y, l.content, std::min(l.bottom - y, 240.0f));
        l.left_part = l.content;
        l.side = l.content;
        return l;
    }
    // The wide block is at most 210 high and is centred between the header and the foot. Height
    // 360 without touch gives a bottom of 328, a block of 210 and a top of 43 + 31 = 74.
    const float a = std::floor(std::min(l.bottom - kTop, 210.0f));
    const float t = std::floor((l.bottom - kTop - a) / 2) + kTop;
    // The column takes 36% of the content within fixed limits: 560 gives 202, while 388 would give
    // 140 and is raised to 164 without touch.
    l.side = std::min(std::max(std::round(0.36f * l.content), sized(touch, 164, 180)), 214.0f);
    l.left_part = l.content - l.side - 4;
    const float card = std::floor((l.left_part - 4) / 2);
    // Signed out, the cards give up the name row's height and its 4 px gap, so the row ends level
    // with the column's foot.
    const float card_h = signed_in ? a : a - f - 4;
    l.create = box(l.left, t, card, card_h);
    // Placed from the right edge of the cards' share, so a pixel lost in rounding the card width
    // widens the gap instead of moving the edge.
    l.join = box(l.left + l.left_part - card, t, card, card_h);
    if (!signed_in) l.name = box(l.left, t + card_h + 4, l.left_part, f);
    l.column = box(l.left + l.left_part + 4, t, l.side, a);
    return l;
}

CardRows card_rows(float card_height, bool touch) {
    CardRows r;
    r.title = sized(touch, 12, 14);
    r.subtitle = sized(touch, 16, 20);
    r.button = sized(touch, 18, 24);
    // Takes off the padding (8), the three fixed rows and three gaps (9). A card of 210 without
    // touch leaves 210 - 8 - 12 - 16 - 18 - 9 = 147. Below the minimum of 30 the rows add up to
    // more than the card.
    r.middle = std::max(card_height - 8 - r.title - r.subtitle - r.button - 9, 30.0f);
    return r;
}

float miner_gap(float card_width) { return card_width < 130 ? -6.0f : 2.0f; }

Backdrop miner_backdrop(float card_width, float middle_height) {
    Backdrop d;
    d.width = std::round(std::max(std::min(card_width - 12, 110.0f), 16.0f));
    d.left = std::floor((card_width - 10 - d.width) / 2);
    d.height = std::round(std::max(middle_height + 2, 8.0f));
    return d;
}

std::uint64_t own_outfit(const protocol::Looks& looks) {
    if (!looks.skin) return 0;
    const auto n = protocol::skin_ordinal(*looks.skin);
    // The test is for a missing ordinal, not for zero: the first skin gives 32, and the cap makes
    // 99 the highest result.
    return n ? 32 + std::min<std::uint64_t>(*n, 67) : 0;
}

JoinCode join_code(std::optional<std::string_view> typed, std::string_view stored) {
    JoinCode j;
    // An empty edit buffer still counts as editing, which is why typed is optional and not just an
    // empty string.
    j.editing = typed.has_value();
    std::string code;
    if (typed)
        code = std::string(*typed);
    else
        code = stored.empty() ? std::string(kPlaceholder) : menu::truncate_chars(stored, 26, false);
    const auto chars = characters(without_placeholder(code));
    j.count = chars.size();
    // While "AB" is typed, boxes 0 and 1 show letters, box 2 has the cursor, these three are gold
    // and box 3 is white. With four characters no box has the cursor. Characters past the fourth
    // are counted but not shown.
    for (std::size_t k = 0; k < j.boxes.size(); ++k) {
        CodeBox& b = j.boxes[k];
        b.gold = j.editing && k <= j.count;
        if (k < j.count) b.letter = chars[k];
        b.cursor = j.editing && k == j.count;
    }
    // Being edited comes first: a stored code of four letters still gives style 0 until the field
    // is typed into.
    j.style = !j.editing ? 0 : j.count == 4 ? 1 : 2;
    return j;
}

std::uint32_t card_button_sprite(std::uint8_t style, bool selected) {
    if (style == 2) return 2467;
    if (style == 1) return selected ? 2466 : 2465;
    return selected ? 139 : 138;
}

}  // namespace kestrova::client::play_page
