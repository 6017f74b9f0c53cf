/*
 * Turns one row of the Pass tab into a framed button whose children depend on the row's kind. The
 * dispatcher at the end picks a builder, which works out words, colours and frame and hands the
 * shared button function a callback that adds the contents. Tier rows also go through two rules
 * that compare the row's level with the player's: one lights the whole row, the other sets the
 * state of each track's cell. The code stores no state of its own; the builders read the online
 * state that the style points to, so a change shows once the rows are built again.
 */
#include "client/shop_screen/pass_rows.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "client/menu/pointer.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop_screen {
// Named, so that the unity build keeps these apart from the other files'.
namespace pass_rows_parts {

namespace eui = engine::ui;
using engine::render::srgb;
using K = shop::ShopRowKind;
using shop::PassReward;

constexpr sprites::SpriteId kFrame = 138;
constexpr sprites::SpriteId kFrameSelected = 139;
// This pair replaces the plain frames on the purchase row while it waits for confirmation.
constexpr sprites::SpriteId kArmed = 2465;
constexpr sprites::SpriteId kArmedSelected = 2466;
// Drawn tinted and mostly transparent, with alpha from 0.22 to 0.3, so the frame beneath still
// shows.
constexpr sprites::SpriteId kWash = 140;
constexpr sprites::SpriteId kCoin = 9723;
// Shared by the blank spacer in the track header and the level cell of a tier row; the two must
// stay equal, or the headings would no longer stand over their columns.
constexpr float kLevelColumn = 26;

constexpr Color kWhite{1, 1, 1, 1};
Color pale() { return srgb(0.9254902f, 0.9490196f, 0.9882353f); }
Color gold(float a = 1) { return srgb(1.0f, 0.8313726f, 0.2980392f, a); }
Color green(float a = 1) { return srgb(0.45f, 0.9f, 0.5f, a); }
Color diamond(float a = 1) { return srgb(0.5f, 0.9f, 1.0f, a); }
Color grey(float a = 1) { return srgb(0.6f, 0.57f, 0.68f, a); }
Color lavender() { return srgb(0.65882355f, 0.7137255f, 0.8235294f); }

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

eui::UiTransform scale_of(bool selected) {
    eui::UiTransform t;
    t.scale[0] = t.scale[1] = selected ? 1.03f : 1.0f;
    return t;
}

// Holds the style by reference, so it must not outlive it; the builders keep it as a local. In
// tier rows `selected` carries the wider "lit" state, which is also true for the next level.
struct Row {
    const PassRowStyle& style;
    bool selected;
    float size(float s) const { return pass_text_size(s, style.touch); }
    void text(engine::ChildSpawner& p, std::string value, float s, Color c) const {
        ui::spawn_text(p, std::move(value), {size(s), c});
    }
};

// The row's button with its frame; the kind's children go in `fill`.
template <typename Fill>
void spawn_button(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index, bool selected,
                  float height, float side, float bottom, sprites::SpriteId frame, bool centred, Fill&& fill) {
    eui::Node n;
    n.width = eui::px(style.width);
    n.height = eui::px(height);
    // Keeps the row at its full height when the column holds more rows than fit, instead of
    // letting layout squeeze it.
    n.flex_shrink = 0;
    n.padding = {eui::px(side), eui::px(side), eui::px(0), eui::px(bottom)};
    n.flex_direction = eui::FlexDirection::Row;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = centred ? eui::JustifyContent::Center : eui::JustifyContent::SpaceBetween;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{}, scale_of(selected));
    // The callbacks capture the builders' locals by reference, so they must run before the builder
    // returns. The frame is spawned first so that the contents lie over it.
    node.with_children([&](engine::ChildSpawner& b) {
        ui::spawn_frame(b, *style.assets, frame, 4);
        fill(b);
    });
    // Without an entry the row is still drawn, but it is neither marked selectable nor watched for
    // the pointer.
    if (style.entry) {
        node.insert(ui::Selectable{index});
        menu::watch_row(node, *style.entry, index);
    }
}

sprites::SpriteId frame_of(bool selected) { return selected ? kFrameSelected : kFrame; }

// The size at which `text` takes about `room` pixels of the UI font.
float fitting_size(std::string_view text, float room) {
    // Counts UTF-8 characters by skipping continuation bytes, so "Nível" counts as 5 although it
    // takes 6 bytes.
    std::size_t glyphs = 0;
    for (unsigned char ch : text) glyphs += (ch & 0xC0) != 0x80 ? 1 : 0;
    // Takes a character as 0.55 of the text size wide on average: 20 characters in 110 pixels give
    // 110 / 11 = 10. Empty text avoids the division by zero and returns a size so large that the
    // caller's `min` picks its normal one.
    return glyphs == 0 ? 99.0f : room / (0.55f * static_cast<float>(glyphs));
}

float tall_height(const PassRowStyle& style) { return style.touch ? 34.0f : 24.0f; }

void spawn_buy(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index, const shop::ShopRow& row,
               bool selected) {
    const Row r{style, selected};
    const online_menu::OnlineUi& ui = *style.online;
    const shop::ShopRowText words = shop::pass_row_text(row.kind, row.arg, style.language, ui);
    const bool confirm = ui.shop_ui.pass.confirm;
    // Too few diamonds only turns the price and its icon grey; the button is spawned all the same.
    const bool enough = pass_diamonds(ui) >= std::int64_t{shop::kPassPrice};
    const sprites::SpriteId frame = confirm ? (selected ? kArmedSelected : kArmed) : frame_of(selected);
    const std::string value = words.value.value_or(std::string());
    // The question is long: in a narrow row both texts shrink to fit.
    const float room = style.width - 14 - 9 - 4 - 3 - (confirm ? 0 : 12);
    // The fitted size can shrink the text but never enlarge it, and is not taken below 5.5. For a
    // width of 160 while confirming, the room is 160 - 30 = 130, so 40 characters give 130 / 22,
    // about 5.9. Outside confirmation another 12 pixels go to the second icon and its gap.
    const float size = std::min(r.size(style.text_size), std::max(fitting_size(words.label + value, room), 5.5f));
    spawn_button(parent, style, index, selected, style.height, 7, 2, frame, false, [&](engine::ChildSpawner& b) {
        eui::Node left = ui::row(4);
        b.spawn(left).with_children([&](engine::ChildSpawner& l) {
            ui::spawn_sprite_icon(l, *style.assets, 9, diamond());
            ui::spawn_text(l, words.label, {size, selected ? kWhite : pale()});
        });
        b.spawn(ui::row(3)).with_children([&](engine::ChildSpawner& v) {
            if (!confirm) ui::spawn_sprite_icon(v, *style.assets, 9, enough ? diamond() : grey());
            const Color c = confirm || selected ? kWhite : enough ? gold() : grey();
            ui::spawn_text(v, value, {size, c});
        });
    });
}

void spawn_mission(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index,
                   const shop::ShopRow& row, bool selected) {
    const auto& view = style.online->shop_ui.pass.view;
    if (!view) return;
    // `row.arg` is a position in this sorted list, not in the view's own order. The words are
    // fetched with the same number, so both places must sort alike or a mission would carry
    // another's text.
    const auto missions = shop::sorted_missions(view->missions);
    // A row number past the end of the current list spawns nothing instead of reading outside it.
    if (row.arg >= missions.size()) return;
    const protocol::MissionView& m = missions[row.arg];
    const Row r{style, selected};
    const shop::ShopRowText words = shop::pass_row_text(row.kind, row.arg, style.language, *style.online);
    // Done comes before selected, so a finished mission stays green under the cursor and its
    // selection shows in the frame and scale.
    const Color c = m.done ? green() : selected ? kWhite : pale();
    spawn_button(parent, style, index, selected, tall_height(style), 7, 1, frame_of(selected), false,
                 [&](engine::ChildSpawner& b) {
                     if (m.done) ui::spawn_frame(b, *style.assets, kWash, 4, green(0.22f));
                     b.spawn(ui::column(1)).with_children([&](engine::ChildSpawner& col) {
                         r.text(col, words.label, style.text_size, c);
                         // Steps from `Daily` by the period's value: 0 gives `Daily`, 1 the entry
                         // after it. The texts must therefore follow one another in the order of
                         // the period enum; reordering either would still compile and show the
                         // wrong word.
                         const auto period = static_cast<shop::ShopText>(static_cast<std::uint8_t>(shop::ShopText::Daily) +
                                                                         static_cast<std::uint8_t>(m.period));
                         ui::spawn_text(col, std::string(shop::shop_text(style.language, period)),
                                        {style.touch ? 7.0f : 5.5f, lavender()});
                     });
                     r.text(b, words.value.value_or(std::string()), style.text_size,
                            m.done ? green() : selected ? kWhite : gold());
                 });
}

// Zero basis with equal growth splits the free width evenly whatever the contents, as long as they
// fit. In a row 200 wide, 10 of padding and the 26 level column leave 164, so 82 for each track,
// and the cells line up from row to row.
eui::Node grow_box() {
    eui::Node n;
    n.flex_grow = 1;
    n.flex_basis = eui::px(0);
    n.height = eui::percent(100);
    n.flex_direction = eui::FlexDirection::Row;
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    n.column_gap = eui::px(3);
    return n;
}

void spawn_track_header(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index, bool selected) {
    const Row r{style, selected};
    const float a = selected ? 1.0f : 0.8f;
    spawn_button(parent, style, index, selected, style.height, 5, 1, frame_of(selected), false,
                 [&](engine::ChildSpawner& b) {
                     // Stands in for the level number of the tier rows. Like the cells, it ignores
                     // the pointer, so that a press on it goes to the button.
                     b.spawn(ui::fixed_node(kLevelColumn, 1), eui::Pickable::ignore());
                     b.spawn(grow_box(), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& x) {
                         r.text(x, std::string(shop::shop_text(style.language, shop::ShopText::Free)), style.text_size,
                                with_alpha(kWhite, a));
                     });
                     b.spawn(grow_box(), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& x) {
                         r.text(x, std::string(shop::shop_text(style.language, shop::ShopText::Paid)), style.text_size,
                                diamond(a));
                     });
                 });
}

void spawn_past_toggle(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index,
                       const shop::ShopRow& row, bool selected) {
    const Row r{style, selected};
    const shop::ShopRowText words = shop::pass_row_text(row.kind, row.arg, style.language, *style.online);
    // Without a value the label is centred alone; with one, the two are pushed to opposite ends.
    spawn_button(parent, style, index, selected, style.height, 7, 2, frame_of(selected), !words.value,
                 [&](engine::ChildSpawner& b) {
                     r.text(b, words.label, style.text_size, selected ? kWhite : pale());
                     if (words.value) r.text(b, *words.value, style.text_size, selected ? kWhite : gold());
                 });
}

// Whether the item's picture number lies in its kind's range; skins always.
bool picture_in_range(std::size_t index) {
    // `v` is the item's number within its own kind, not in the catalogue: dynamite 4 passes,
    // dynamite 5 does not. The index must already be a valid catalogue position, as it is used
    // below without a check.
    const auto v = protocol::cosmetic_kind_index(index);
    switch (protocol::cosmetic_catalogue()[index].slot) {
        case protocol::CosmeticSlot::Skin: return true;
        case protocol::CosmeticSlot::Dynamite: return v < 5;
        case protocol::CosmeticSlot::Celebration: return v < 6;
        case protocol::CosmeticSlot::Frame: return v < 9;
        case protocol::CosmeticSlot::Emote: return v < 14;
        case protocol::CosmeticSlot::Tombstone: return v < 4;
    }
    return false;
}

void spawn_cell(engine::ChildSpawner& parent, const Row& r, const PassReward* reward, TierCell state) {
    const PassRowStyle& style = r.style;
    parent.spawn(grow_box(), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& cell) {
        // A level without a reward on this track gets a dash and no wash, even when it has been
        // reached.
        if (!reward) {
            r.text(cell, "-", style.text_size, grey(0.6f));
            return;
        }
        if (state == TierCell::Reached) ui::spawn_frame(cell, *style.assets, kWash, 3, green(0.22f));
        if (state == TierCell::Next) ui::spawn_frame(cell, *style.assets, kWash, 3, gold(0.25f));
        const bool locked = state == TierCell::Locked;
        // The cell's state outranks the row's highlight: white is used only for a future reward in
        // a lit row.
        const Color c = state == TierCell::Reached ? green()
                        : state == TierCell::Next  ? gold()
                        : locked                   ? grey()
                        : r.selected               ? kWhite
                                                   : pale();
        switch (reward->kind) {
            case protocol::RewardKind::Coins:
                ui::spawn_picture(cell, *style.assets, kCoin, 9, 9);
                r.text(cell, fmt::format("{}", reward->amount), style.text_size, c);
                return;
            case protocol::RewardKind::Diamonds:
                ui::spawn_sprite_icon(cell, *style.assets, 9, locked ? grey() : diamond());
                r.text(cell, fmt::format("{}", reward->amount), style.text_size, c);
                return;
            case protocol::RewardKind::Item: break;
        }
        // A key the catalogue doesn't know gets no picture and rarity 0, but its name is still
        // written.
        const auto index = protocol::cosmetic_exists(reward->key);
        if (index && (picture_in_range(*index) || style.show_all_looks)) {
            eui::Node box;
            box.height = eui::percent(100);
            box.flex_direction = eui::FlexDirection::Row;
            box.align_items = eui::AlignItems::End;
            cell.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
                // Wraps the catalogue index in a cosmetic row, so the cell draws the same look as
                // that item's row in the shop.
                const ShopRowLook look = shop_row_look(style.language, {K::Cosmetic, 0, *index});
                spawn_cosmetic_preview(look, b, *style.assets, r.selected, 1, eui::Node{});
            });
        }
        // Item names take the colour of their rarity unless locked, so for items the reached and
        // next states show in the wash alone.
        const std::uint8_t rarity = index ? protocol::cosmetic_catalogue()[*index].rarity : 0;
        r.text(cell, shop::cosmetic_name(style.language, reward->key), style.text_size,
               locked ? grey() : rarity_colour(rarity));
    });
}

// Accepts null and currency rewards and answers false, so both tracks can be asked without checks.
bool legendary(const PassReward* reward) {
    if (!reward || reward->kind != protocol::RewardKind::Item) return false;
    const protocol::Cosmetic* c = protocol::find_cosmetic(reward->key);
    return c && c->rarity == 3;
}

void spawn_tier(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index, const shop::ShopRow& row,
                bool selected) {
    const auto& view = style.online->shop_ui.pass.view;
    // The reward tables hold one season; with another season's view the levels would be paired
    // with the wrong rewards.
    if (!view || view->season != static_cast<std::int32_t>(shop::PASS_TRACKS_SEASON)) return;
    const std::uint8_t level = row.arg;
    const std::uint8_t current = view->level;
    // The frame and texts follow `lit`, while the button's scale follows `selected`: the next
    // level stands out without growing as the selected row does.
    const bool lit = tier_highlighted(level, current, selected);
    const Row r{style, lit};
    const PassReward* free = shop::reward_at(shop::PASS_FREE_TRACK, level);
    const PassReward* paid = shop::reward_at(shop::PASS_PAID_TRACK, level);
    spawn_button(parent, style, index, selected, tall_height(style), 5, 1, frame_of(lit), false,
                 [&](engine::ChildSpawner& b) {
                     // One legendary reward on either track is enough for the gold wash, even if
                     // the paid track is locked.
                     if (legendary(free) || legendary(paid)) ui::spawn_frame(b, *style.assets, kWash, 4, gold(0.3f));
                     eui::Node cell = ui::fixed_node(kLevelColumn, 12);
                     cell.height = eui::percent(100);
                     cell.align_items = eui::AlignItems::Center;
                     b.spawn(cell, eui::Pickable::ignore())
                         .with_children([&](engine::ChildSpawner& l) {
                             r.text(l, shop::level_label(style.language, level), style.text_size,
                                    level <= current ? green() : lit ? kWhite : pale());
                         });
                     spawn_cell(b, r, free, tier_cell(false, level, current, view->premium));
                     spawn_cell(b, r, paid, tier_cell(true, level, current, view->premium));
                 });
}

}  // namespace pass_rows_parts

float pass_text_size(float s, bool touch) {
    using namespace pass_rows_parts;
    return touch ? ui::large_text(s) : s;
}

// With current level 7 and free rewards at 6, 8 and 10, the cells are Reached, Next and Future. On
// the paid track without premium every level is Locked, which is why that test comes first:
// otherwise levels already passed would look reached.
TierCell tier_cell(bool paid, std::uint8_t level, std::uint8_t current, bool premium) {
    using namespace pass_rows_parts;
    if (paid && !premium) return TierCell::Locked;
    if (level <= current) return TierCell::Reached;
    const auto track = paid ? shop::PASS_PAID_TRACK : shop::PASS_FREE_TRACK;
    return shop::first_level_above(track, current) == level ? TierCell::Next : TierCell::Future;
}

// Uses the combined list of tier levels where `tier_cell` uses a single track. If the list's first
// level above 7 is 8, row 8 is lit, though a track whose next reward is at 9 marks its own cell in
// row 9.
bool tier_highlighted(std::uint8_t level, std::uint8_t current, bool selected) {
    using namespace pass_rows_parts;
    if (selected) return true;
    const auto levels = shop::pass_tier_levels(shop::pass_tracks());
    return shop::first_level_above(levels, current) == level;
}

// The first source that is loaded wins, even if its balance is 0: the shop, then the account, then
// the pass view. With none loaded the answer is 0, which greys the price.
std::int64_t pass_diamonds(const online_menu::OnlineUi& ui) {
    using namespace pass_rows_parts;
    if (ui.shop) return ui.shop->diamonds;
    if (ui.account) return ui.account->diamonds;
    if (ui.shop_ui.pass.view) return ui.shop_ui.pass.view->diamonds;
    return 0;
}

void spawn_pass_row(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index,
                    const shop::ShopRow& row, bool selected) {
    using namespace pass_rows_parts;
    // The builders dereference both pointers without checking them, so this test guards them all.
    // `entry` may stay null.
    if (!style.assets || !style.online) return;
    switch (row.kind) {
        case K::PassBuy: spawn_buy(parent, style, index, row, selected); break;
        case K::PassMission: spawn_mission(parent, style, index, row, selected); break;
        case K::PassTrackHeader: spawn_track_header(parent, style, index, selected); break;
        case K::PassPastToggle: spawn_past_toggle(parent, style, index, row, selected); break;
        case K::PassTier: spawn_tier(parent, style, index, row, selected); break;
        default: break;
    }
}

}  // namespace kestrova::client::shop_screen
