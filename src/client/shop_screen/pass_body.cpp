/*
 * Draws the Pass tab's body and answers its questions about hints, scrolling and redraws. Without
 * a loaded view build_pass_body shows just the header. A narrow page puts the header and the rows
 * in one scrolling column; a wide one splits them into a fixed left column, with the purchase row,
 * the main look and the hint for the selected row, and a scrolling right column. pass_row_scroll
 * doesn't measure the drawn nodes but adds up row heights, gaps and padding, so its numbers must
 * follow those used in the drawing.
 */
#include "client/shop_screen/pass_body.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/menu/scroll.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/pass_header.hpp"
#include "client/shop_screen/pass_rows.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/sections.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop_screen {
// Named, so that the unity build keeps these apart from the other files'.
namespace pass_body_parts {

namespace eui = engine::ui;
using engine::render::srgb;
using K = shop::ShopRowKind;
using menu::Tri;

Color box_colour() { return srgb(0.086f, 0.118f, 0.188f); }
Color hint_colour() { return srgb(0.659f, 0.714f, 0.824f); }

// A row with its index in the full row list. The index must survive the filtering, as c.entry and
// the spawned row go by it.
struct Entry {
    std::size_t position;
    shop::ShopRow row;
};

std::vector<Entry> collected(const ShopPanelContext& c) {
    std::vector<Entry> out;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        if (c.rows[i].kind != K::Tabs && c.rows[i].kind != kNoRow) out.push_back({i, c.rows[i]});
    return out;
}

// Relies on the order of ShopRowKind: a kind placed between PassMission and PassTier lands in the
// right column. pass_row_scroll makes a similar range test that starts at PassBuy, and the two
// must agree.
bool in_right_column(K kind) { return kind >= K::PassMission && kind <= K::PassTier; }

// Missions and tiers occur several times, so they must match in arg as well; for the other kinds
// the kind alone decides.
bool focused(const ShopPanelContext& c, const shop::ShopRow& row) {
    if (!c.rows_focusable() || c.cursor >= c.rows.size()) return false;
    const shop::ShopRow& at = c.rows[c.cursor];
    if (at.kind != row.kind) return false;
    if (row.kind == K::PassMission || row.kind == K::PassTier) return at.arg == row.arg;
    return true;
}

std::string_view text(Lang lang, shop::ShopText key) { return shop::shop_text(lang, key); }

// Names the item if either track gives one at this level, the free track first; otherwise it lists
// what both tracks give. A track with no reward at the level yields null, which is_item and part
// both allow for.
std::string tier_hint(Lang lang, std::uint8_t level) {
    const shop::PassReward* free = shop::reward_at(shop::PASS_FREE_TRACK, level);
    const shop::PassReward* paid = shop::reward_at(shop::PASS_PAID_TRACK, level);
    const auto is_item = [](const shop::PassReward* r) { return r && r->kind == protocol::RewardKind::Item; };
    const std::string lv = shop::level_label(lang, level);
    if (is_item(free) || is_item(paid)) {
        const bool on_free = is_item(free);
        const shop::PassReward& item = on_free ? *free : *paid;
        const std::string_view track = text(lang, on_free ? shop::ShopText::Free : shop::ShopText::Paid);
        // No descriptions of catalogue items are kept: the colon before one
        // goes with it.
        std::string out = fmt::format("{} ({}, {})", shop::cosmetic_name(lang, item.key), track, lv);
        // The remark about the main look is added for rarity 3, on whichever track the item lies.
        const protocol::Cosmetic* entry = protocol::find_cosmetic(item.key);
        if (entry && entry->rarity == 3) out = fmt::format("{}. {}", out, text(lang, shop::ShopText::PassMainLook));
        return out;
    }
    std::vector<std::string> parts;
    const auto part = [&](const shop::PassReward* r, shop::ShopText track) {
        if (r) parts.push_back(fmt::format("{}: {}", text(lang, track), shop::reward_text(lang, {r->kind, r->amount, r->key})));
    };
    part(free, shop::ShopText::Free);
    part(paid, shop::ShopText::Paid);
    std::string joined;
    // The dot goes before each part but the first, so a level with one reward has none within the
    // list.
    for (const std::string& p : parts) joined += (joined.empty() ? "" : " · ") + p;
    return fmt::format("{} · {}. {}", lv, joined, text(lang, shop::ShopText::TierInfo));
}

// Must equal the height at which rows are drawn, because pass_row_scroll sums these values. The 25
// and 16 appear again in row_style and card_fits.
float row_height(K kind, bool touch) {
    if (kind == K::PassMission || kind == K::PassTier) return touch ? 34.0f : 24.0f;
    return touch ? 25.0f : 16.0f;
}

PassRowStyle row_style(const ShopPanelContext& c, float width) {
    PassRowStyle s;
    s.assets = c.assets;
    s.online = c.online;
    s.width = width;
    s.text_size = c.touch ? 8.0f : 7.5f;
    s.height = c.touch ? 25.0f : 16.0f;
    s.language = c.language;
    s.touch = c.touch;
    return s;
}

void spawn_row(engine::ChildSpawner& parent, const ShopPanelContext& c, const Entry& e, float width) {
    PassRowStyle s = row_style(c, width);
    s.entry = c.entry(e.position);
    spawn_pass_row(parent, s, e.position, e.row, focused(c, e.row));
}

void spawn_main_look(engine::ChildSpawner& parent, const ShopPanelContext& c, float width) {
    const auto index = pass_main_look();
    if (!index) return;
    const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[*index];
    std::uint8_t level = 0;
    // Finds the level by comparing keys, since pass_main_look returns a catalogue index and not
    // the tier it came from.
    for (const shop::PassReward& r : shop::PASS_PAID_TRACK)
        if (r.kind == protocol::RewardKind::Item && r.key == entry.key) level = r.level;
    const Color tint = rarity_colour(entry.rarity);
    eui::Node row = ui::row(6);
    row.width = eui::px(width);
    parent.spawn(row).with_children([&](engine::ChildSpawner& r) {
        const ShopRowLook look = shop_row_look(c.language, {K::Cosmetic, 0, *index});
        spawn_item_tile(r, *c.assets, look, tint, true, 52, 2, std::nullopt, c.touch);
        r.spawn(ui::column(2)).with_children([&](engine::ChildSpawner& col) {
            ui::spawn_text(col, shop::cosmetic_name(c.language, entry.key), {c.text(8.0f, 9.5f), tint});
            ui::spawn_text(col,
                           fmt::format("{} · {}", shop::level_label(c.language, level),
                                       text(c.language, shop::ShopText::Paid)),
                           {c.text(6.0f, 7.5f), srgb(0.5f, 0.9f, 1.0f)});
            eui::Node wrap;
            // The tile's 52 px and the gap of 6 make 58; the floor of 40 keeps the wrap width
            // positive in a very narrow column.
            wrap.max_width = eui::px(std::max(width - 58.0f, 40.0f));
            ui::spawn_text(col, std::string(text(c.language, shop::ShopText::PassMainLook)),
                           {c.text(5.5f, 7.0f), hint_colour(), ui::Shadow::Standard, true}, wrap);
        });
    });
}

// Whether the wide left column holds the main look's card beside the head,
// the purchase row and the hint; measured roughly, as the texts wrap.
bool card_fits(const ShopPanelContext& c, float side, bool buy_row, const std::string& hint) {
    const float k = c.touch ? 1.25f : 1.0f;
    const float head = 70.0f * k;
    const float row = buy_row ? (c.touch ? 25.0f : 16.0f) + 4.0f : 0.0f;
    const float size = c.text(6.0f, 7.5f);
    std::size_t glyphs = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ação" has 6
    // bytes and counts as 4.
    for (unsigned char ch : hint) glyphs += (ch & 0xC0) != 0x80 ? 1 : 0;
    // Takes a glyph as 0.55 of the text size wide. At size 6 and side 168, 100 glyphs need 330 px
    // of the 156 there are, so 3 lines, and the height comes to 3 * 6 * 1.3 + 4 = 27.4.
    const float lines = std::ceil(0.55f * size * static_cast<float>(glyphs) / (side - 12));
    const float hint_height = hint.empty() ? 0.0f : lines * size * 1.3f + 4.0f;
    const float card = 63.0f + 4.0f;
    // The 12 is the column's padding, 6 above and 6 below. Without touch, with a purchase row and
    // the hint of 27.4, the sum is 70 + 20 + 67 + 27.4 = 184.4, so the body must be at least 196.4
    // px high.
    return head + row + card + hint_height <= c.layout.body_bottom - c.layout.body_top - 12;
}

eui::Node body_box(const ShopPanelContext& c, float left, float width) {
    const ShopLayout& l = c.layout;
    return ui::placed(left, l.body_top, width, l.body_bottom - l.body_top);
}

}  // namespace pass_body_parts

float pass_left_width(bool touch) { return touch ? 150.0f : 168.0f; }

// Takes the paid track's first item of rarity 3 and returns its catalogue index. If that item
// isn't a skin the search ends with nothing; later tiers are not tried.
std::optional<std::size_t> pass_main_look() {
    using namespace pass_body_parts;
    for (const shop::PassReward& r : shop::PASS_PAID_TRACK) {
        if (r.kind != protocol::RewardKind::Item) continue;
        const auto index = protocol::cosmetic_exists(r.key);
        if (!index || protocol::cosmetic_catalogue()[*index].rarity != 3) continue;
        if (protocol::cosmetic_catalogue()[*index].slot != protocol::CosmeticSlot::Skin) return std::nullopt;
        return index;
    }
    return std::nullopt;
}

// Empty when there is no online state, no focus to speak of or a cursor past the rows;
// build_pass_body then leaves out the hint's node.
std::string pass_hint(const ShopPanelContext& c) {
    using namespace pass_body_parts;
    if (!c.online || !c.rows_focusable() || c.cursor >= c.rows.size()) return {};
    const shop::ShopRow& row = c.rows[c.cursor];
    const Lang lang = c.language;
    switch (row.kind) {
        case K::PassBuy: {
            const std::int64_t d = pass_diamonds(*c.online);
            // Widened to 64 bits before the subtraction. The shortfall is named just when it is
            // real: at a price of 500, a balance of 380 reads as 120 short, while 500 or more, or
            // a negative balance, gives the plain text.
            const std::int64_t s = std::int64_t{shop::kPassPrice} - d;
            const std::string unlock(text(lang, shop::ShopText::PaidTrackInfo));
            if (s <= 0 || d < 0) return unlock;
            // The pattern is chosen by language at run time, so fmt can't check it while
            // compiling; each translation must keep its single {}.
            return fmt::format("{} {}", unlock,
                               fmt::format(fmt::runtime(Tri{"Faltam {} diamantes", "{} diamonds short", "Faltan {} diamantes"}.pick(lang)), s));
        }
        case K::PassMission: {
            const auto& view = c.online->shop_ui.pass.view;
            if (!view) return std::string(text(lang, shop::ShopText::DailyMissionInfo));
            const auto missions = shop::sorted_missions(view->missions);
            // row.arg is a position in the sorted missions, not in the view's own order. One past
            // the end gets the daily text.
            const bool weekly = row.arg < missions.size() && missions[row.arg].period == protocol::MissionPeriod::Weekly;
            return std::string(text(lang, weekly ? shop::ShopText::WeeklyMissionInfo : shop::ShopText::DailyMissionInfo));
        }
        case K::PassTrackHeader: return std::string(text(lang, shop::ShopText::TrackInfo));
        case K::PassPastToggle: return std::string(text(lang, shop::ShopText::PastToggleInfo));
        case K::PassTier: return tier_hint(lang, row.arg);
        default: return {};
    }
}

// Leaves the offset alone for rows outside the scrolling column, which on a wide page includes the
// purchase row, fixed on the left.
float pass_row_scroll(const std::vector<shop::ShopRow>& rows, std::size_t selected, const ShopLayout& layout,
                      float offset) {
    using namespace pass_body_parts;
    if (selected >= rows.size()) return offset;
    const K kind = rows[selected].kind;
    if (kind < K::PassBuy || kind > K::PassTier || (!layout.narrow && kind == K::PassBuy)) return offset;
    const bool touch = layout.touch_layout;
    // The narrow column begins with the head's box; the wide one with 2 px.
    float top = layout.narrow ? 92.0f + 2.0f : 2.0f;
    for (std::size_t i = 0; i < selected; ++i) {
        const K k = rows[i].kind;
        if (k < K::PassBuy || k > K::PassTier || (!layout.narrow && k == K::PassBuy)) continue;
        // Each earlier row adds its height and the gap of 2. On a wide page without touch, a
        // fourth mission after three others starts at 2 + 3 * 26 = 80 and ends at 104.
        top += row_height(k, touch) + 2.0f;
    }
    const float view = layout.body_bottom - layout.body_top;
    return menu::keep_in_view(offset, top, top + row_height(kind, touch), view, 4);
}

void build_pass_body(engine::ChildSpawner& root, const ShopPanelContext& c) {
    using namespace pass_body_parts;
    if (!c.online || !c.assets) return;
    const ShopLayout& l = c.layout;
    const float w = l.content_width;
    const auto header = [&](engine::ChildSpawner& p, float width) {
        spawn_pass_header(p, *c.assets, c.language, *c.online, true, width, c.touch);
    };
    // The header is still handed the online state, but there are no rows to draw before the view
    // arrives, so it stands alone in the middle, at most 280 px wide.
    if (!c.online->shop_ui.pass.view) {
        eui::Node box = body_box(c, l.content_left, w);
        box.flex_direction = eui::FlexDirection::Column;
        box.justify_content = eui::JustifyContent::Center;
        box.align_items = eui::AlignItems::Center;
        root.spawn(box, eui::BackgroundColor{box_colour()}).with_children([&](engine::ChildSpawner& b) {
            header(b, std::min(w, 280.0f));
        });
        return;
    }
    const std::vector<Entry> entries = collected(c);
    // The purchase row scrolls with the rest here, and neither the hint nor the main look's card
    // is shown.
    if (l.narrow) {
        eui::Node column = body_box(c, l.content_left, w);
        column.flex_direction = eui::FlexDirection::Column;
        column.align_items = eui::AlignItems::Center;
        column.row_gap = eui::px(2);
        column.overflow = eui::Overflow::scroll_y();
        root.spawn(column, eui::ScrollPosition{0, c.scroll}, eui::BackgroundColor{box_colour()})
            .with_children([&](engine::ChildSpawner& col) {
                eui::Node head;
                head.width = eui::px(w);
                head.min_height = eui::px(92);
                head.flex_shrink = 0;
                head.flex_direction = eui::FlexDirection::Column;
                head.justify_content = eui::JustifyContent::Center;
                head.align_items = eui::AlignItems::Center;
                col.spawn(head).with_children([&](engine::ChildSpawner& b) { header(b, w - 12); });
                for (const Entry& e : entries) spawn_row(col, c, e, w - 8);
            });
        return;
    }
    const float side = pass_left_width(c.touch);
    eui::Node left = body_box(c, l.content_left, side);
    left.flex_direction = eui::FlexDirection::Column;
    left.align_items = eui::AlignItems::Center;
    left.padding = eui::UiRect::all(eui::px(6));
    left.row_gap = eui::px(4);
    const std::string hint = pass_hint(c);
    const bool buy_row = std::ranges::any_of(entries, [](const Entry& e) { return e.row.kind == K::PassBuy; });
    // The left column doesn't scroll, so whatever is too tall gets cut off; card_fits decides
    // beforehand whether the card may take its share.
    left.overflow = eui::Overflow::clip();
    root.spawn(left, eui::BackgroundColor{box_colour()}).with_children([&](engine::ChildSpawner& col) {
        header(col, side - 12);
        for (const Entry& e : entries)
            if (e.row.kind == K::PassBuy) spawn_row(col, c, e, side - 12);
        if (card_fits(c, side, buy_row, hint)) spawn_main_look(col, c, side - 12);
        // Takes up the free height, which pushes the hint to the column's foot.
        eui::Node spacer;
        spacer.flex_grow = 1;
        col.spawn(spacer, eui::Pickable::ignore());
        if (!hint.empty()) {
            eui::Node wrap;
            wrap.max_width = eui::px(side - 12);
            wrap.flex_shrink = 0;
            ui::spawn_text(col, hint, {c.text(6.0f, 7.5f), hint_colour(), ui::Shadow::Standard, true}, wrap);
        }
    });
    if (std::ranges::none_of(entries, [](const Entry& e) { return in_right_column(e.row.kind); })) return;
    // A gap of 6 parts the boxes. With 420 px of content and a side of 168 the box is 246 wide and
    // its rows 236, which leaves 5 px on either side.
    eui::Node right = body_box(c, l.content_left + side + 6, w - side - 6);
    right.flex_direction = eui::FlexDirection::Column;
    right.align_items = eui::AlignItems::Center;
    right.padding = {eui::px(0), eui::px(0), eui::px(2), eui::px(2)};
    right.row_gap = eui::px(2);
    right.overflow = eui::Overflow::scroll_y();
    root.spawn(right, eui::ScrollPosition{0, c.scroll}, eui::BackgroundColor{box_colour()})
        .with_children([&](engine::ChildSpawner& col) {
            for (const Entry& e : entries)
                if (in_right_column(e.row.kind)) spawn_row(col, c, e, w - side - 16);
        });
}

// Writes the fixed fields first and the missions last, as their number varies, each value followed
// by a comma. Without a view the flags alone make up the key, so loading and failure still cause a
// redraw.
void pass_page_key(std::string& out, const shop::PassUi& pass) {
    auto put = [&out](auto&&... v) { ((out += fmt::format("{},", v)), ...); };
    put(pass.unavailable, pass.failed, pass.loading, pass.confirm, pass.buying.has_value(), pass.show_past);
    if (!pass.view) return;
    const protocol::PassView& v = *pass.view;
    put(v.season, v.xp, v.level, v.premium, v.day_xp, v.diamonds);
    for (const protocol::MissionView& m : v.missions) put(m.progress, m.goal, m.done);
}

}  // namespace kestrova::client::shop_screen
