/*
 * Draws the detail panel for one shop row: the picture tile, its texts, the main button and, for
 * some items, a gift button. build_shop_item_detail works out the row's look, its place in the
 * tab's list and whether it has the focus, then hands these to the helpers that spawn the nodes.
 * action_look decides how the main button looks and whether it can be pressed. Building only reads
 * the context; a press later queues a command that passes it on to the menu or the gift code.
 */
#include "client/shop_screen/detail.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/sections.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using engine::render::srgb;
using shop::ShopRow;
using shop::ShopRowKind;
using shop::ShopText;
using Status = shop::ShopItemStatus::Kind;

namespace {

// The old price comes first and the date second in each language, because the marks are filled by
// position at run time.
constexpr menu::Tri kWeeklyOffer{"Oferta da semana: era {}, até {}", "Weekly offer: was {}, until {}",
                                 "Oferta de la semana: era {}, hasta el {}"};
constexpr std::uint8_t kTick = 31;
constexpr std::int64_t kDay = 86400;
// The largest size_t, used as a mark that no list position reaches. A row that isn't in the tab's
// list gets it, and its button is drawn but takes no presses.
constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

Color detail_gold() { return srgb(1.0f, 0.831f, 0.298f); }
Color detail_green() { return srgb(0.45f, 0.9f, 0.5f); }
Color detail_muted() { return srgb(0.6f, 0.57f, 0.68f); }
Color detail_diamond() { return srgb(0.5f, 0.9f, 1.0f); }

std::string shop_words(Lang lang, ShopText key) { return std::string(shop::shop_text(lang, key)); }

// A marked item gets the parody note even if its slot has a note of its own. A default row has no
// catalogue entry and uses arg as its slot. A Cosmetic row's id must be a catalogue index, as the
// entry is read directly with it.
std::optional<ShopText> hint_key(const ShopRow& row) {
    std::uint8_t slot = row.arg;
    if (row.kind == ShopRowKind::Cosmetic) {
        const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[row.id];
        if (entry.mark) return ShopText::ParodyNote;
        slot = static_cast<std::uint8_t>(entry.slot);
    }
    switch (slot) {
        case 1: return ShopText::DynamiteInfo;
        case 4: return ShopText::WheelHoldsFour;
        case 5: return ShopText::TombstoneInfo;
        default: return std::nullopt;
    }
}

// A default item counts as worn when nothing else is worn in its slot, so a key from worn_item_key
// means Owned and none means Worn. Without shop data it shows as Owned. build_shop_item_detail has
// checked c.online before this reads it.
shop::ShopItemStatus detail_status(const ShopPanelContext& c, const ShopRow& row) {
    if (row.kind == ShopRowKind::Cosmetic) return shop::item_shop_status(*c.online, row.id);
    if (!c.online->shop) return {Status::Owned};
    return {shop::worn_item_key(*c.online, row.arg) ? Status::Owned : Status::Worn};
}

// Default rows are told apart by slot and catalogue rows by id; other kinds match on kind alone.
// Comparing values lets a copy of a row, such as the context's detail_row, match its place in the
// list.
bool same_row(const ShopRow& a, const ShopRow& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == ShopRowKind::Usual) return a.arg == b.arg;
    if (a.kind == ShopRowKind::Cosmetic) return a.id == b.id;
    return true;
}

void spawn_tick(engine::ChildSpawner& parent, const assets::GameAssets& assets, float side) {
    eui::ImageNode tick = assets::default_picture(assets);
    if (const auto known = assets::ui_image(assets, kTick)) tick.image = *known;
    tick.color = detail_green();
    parent.spawn(ui::fixed_node(side, side), tick, eui::Pickable::ignore());
}

void spawn_action(engine::ChildSpawner& parent, const ShopPanelContext& c, const ShopRow& row, float width,
                  bool focus, std::size_t listed) {
    const shop::ShopItemStatus status = detail_status(c, row);
    const ActionLook look = action_look(c.signed_in, c.online->shop_ui.busy, status, listed != kNotListed);
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(c.layout.touch_layout ? 24.0f : 18.0f);
    n.flex_shrink = 0;
    n.padding = {eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
    n.column_gap = eui::px(3);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = focus ? 1.03f : 1.0f;
    auto node = look.pressable ? parent.spawn(n, scale, eui::Button{}, eui::ActivateOnPress{}) : parent.spawn(n, scale);
    if (look.pressable) {
        // The observer runs after this build is over, so it holds copies of the entry and the
        // position instead of references to row or c. The position belongs to the list as it was
        // at this redraw.
        const menu::MenuEntry entry = menu::row_entry(menu::EntryKind::ShopRow, shop::row_tag(row), row.id);
        const std::size_t index = listed;
        node.observe<eui::Activate>([entry, index](engine::Trigger<eui::Activate>& t, engine::World& world) {
            t.stop_propagation();
            world.commands().queue([entry, index](engine::World& w) { menu::row_press(w, entry, index); });
        });
    }
    node.with_children([&](engine::ChildSpawner& b) {
        // Accent and Row have a second picture for the focus. Inert has one, so only its scale
        // changes when focused.
        const sprites::SpriteId art = look.art == ActionLook::Art::Accent ? (focus ? 2466 : 2465)
                                      : look.art == ActionLook::Art::Row  ? (focus ? 139 : 138)
                                                                          : 2467;
        ui::spawn_frame(b, *c.assets, art, 4);
        const Color white = look.dimmed ? srgb(1, 1, 1, 0.55f) : Color{1, 1, 1, 1};
        const float size = c.text(7.5f, 9.0f);
        const Lang lang = c.language;
        // Signed out, busy and status are tested in the same order as in action_look. If the two
        // differed, the label could name one action while the frame showed another state.
        if (!c.signed_in) {
            ui::spawn_text(b, shop_words(lang, ShopText::SignInToBuy), {size, white});
            return;
        }
        if (c.online->shop_ui.busy) {
            ui::spawn_text(b, "…", {size, white});
            return;
        }
        switch (status.kind) {
            case Status::Worn:
                spawn_tick(b, *c.assets, 7);
                ui::spawn_text(b, shop_words(lang, ShopText::InUse), {size, white});
                break;
            case Status::Owned: ui::spawn_text(b, shop_words(lang, ShopText::Use), {size, white}); break;
            case Status::NotSold: ui::spawn_text(b, shop_words(lang, ShopText::Prize), {size, white}); break;
            case Status::Confirming:
                ui::spawn_text(b, shop::buy_confirm_question(lang, status.price, status.currency == 1), {size, white});
                break;
            case Status::ForSale: {
                const bool diamonds = status.currency == 1;
                ui::spawn_text(b, shop_words(lang, ShopText::Buy), {size, white});
                // Only the icon turns grey when the balance is too low; the price stays white and
                // the button can still be pressed.
                const Color tint = !status.affordable ? detail_muted() : diamonds ? detail_diamond() : Color{1, 1, 1, 1};
                spawn_currency_icon(b, *c.assets, diamonds, 8, tint);
                ui::spawn_text(b, fmt::format("{}", status.price), {size, white});
                break;
            }
            case Status::Unavailable: ui::spawn_text(b, "…", {size, white}); break;
        }
    });
}

// The shop data is tested before gifts_left, and the id before the catalogue is read, so the order
// of these tests matters. The item must also be sold, belong to set 1, which the panel labels as a
// showcase exclusive, and be among the current offers.
bool gift_allowed(const ShopPanelContext& c, const ShopRow& row) {
    if (row.kind != ShopRowKind::Cosmetic || !c.online->shop || !c.online->shop->gifts_left) return false;
    if (row.id >= protocol::kCosmeticCount || c.online->shop_ui.busy) return false;
    const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[row.id];
    return entry.sold && entry.set == 1 && protocol::find_offer(c.online->shop->offers, entry.key);
}

// index is the item's place in the catalogue, unlike the list position that the main button sends.
void spawn_gift(engine::ChildSpawner& parent, const ShopPanelContext& c, std::size_t index, float width) {
    eui::Node n = ui::fixed_node(width, c.layout.touch_layout ? 20.0f : 14.0f);
    n.padding = {eui::px(0), eui::px(0), eui::px(1), eui::px(2)};
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    node.observe<eui::Activate>([index](engine::Trigger<eui::Activate>& t, engine::World& world) {
        t.stop_propagation();
        world.commands().queue([index](engine::World& w) { shop::tap_gift_button(w, index); });
    });
    node.with_children([&](engine::ChildSpawner& b) {
        ui::spawn_frame(b, *c.assets, 138, 4);
        ui::spawn_text(b, shop_words(c.language, ShopText::GiveAsGift), {c.text(6.5f, 8.0f), Color{1, 1, 1, 1}});
    });
}

}  // namespace

// Signed out comes first, so that button stays bright whatever the status says. Busy comes next
// and dims every status. A listed item that costs more than the balance gets the Row art and can
// still be pressed; the same item while busy gets Inert and can't.
ActionLook action_look(bool signed_in, bool busy, const shop::ShopItemStatus& status, bool listed) {
    ActionLook look;
    if (!signed_in) {
        look = {ActionLook::Art::Accent, false};
    } else if (busy) {
        look = {ActionLook::Art::Inert, true};
    } else {
        switch (status.kind) {
            case Status::Owned: look = {ActionLook::Art::Row, false}; break;
            case Status::Confirming: look = {ActionLook::Art::Accent, false}; break;
            case Status::ForSale:
                look = {status.affordable ? ActionLook::Art::Accent : ActionLook::Art::Row, false};
                break;
            // Worn, NotSold and Unavailable end here, and so would a status added later, until it
            // gets a case of its own.
            default: look = {ActionLook::Art::Inert, true};
        }
    }
    // Comes last because each assignment above replaces the whole struct.
    look.pressable = listed && !look.dimmed;
    return look;
}

// node comes from the caller, and only the fields set below are replaced. width is the outer width
// from which the inner sizes are worked out, so it should match the node's.
void build_shop_item_detail(engine::ChildSpawner& parent, const ShopPanelContext& c, const ShopRow& row,
                            eui::Node node, float width) {
    if (!c.assets || !c.online) return;
    const ShopRowLook look = shop_row_look(c.language, row);
    if (!look.kind) return;
    const bool usual = look.rarity == kUsualRarity;
    const Color R = rarity_colour(look.rarity);
    const Lang lang = c.language;
    const bool narrow = c.layout.narrow;

    std::string rarity;
    if (!usual) {
        // The rarity is added to the first rarity key, so the four keys must stay consecutive and
        // in order: 2 gives 134 + 2 = 136, RarityEpic. A default item skips this, as its rarity
        // value is only a marker.
        rarity = shop_words(lang, static_cast<ShopText>(static_cast<std::uint8_t>(ShopText::RarityCommon) + look.rarity));
        const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[row.id];
        if (entry.sold && entry.set == 1) rarity += " · " + shop_words(lang, ShopText::ShowcaseExclusive);
    }
    const auto at = std::ranges::find_if(c.rows, [&](const ShopRow& r) { return same_row(r, row); });
    const std::size_t listed = at == c.rows.end() ? kNotListed : static_cast<std::size_t>(at - c.rows.begin());
    // The cursor has to be compared with the size before c.rows[c.cursor] is read.
    const bool focus =
        c.panel_focus && c.rows_focusable() && c.cursor < c.rows.size() && same_row(c.rows[c.cursor], row);

    node.padding = eui::UiRect::all(eui::px(5));
    node.border = eui::UiRect::all(eui::px(1));
    node.row_gap = eui::px(3);
    node.column_gap = eui::px(6);
    node.align_items = eui::AlignItems::Center;
    node.flex_direction = narrow ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    const float P = width;
    const float side = narrow ? 92.0f : P - 12;
    // 12 is the 5 of padding and 1 of border on both sides. Beside the tile the texts also lose
    // its 92 and the gap of 6, so a width of 260 leaves 150.
    const float column = narrow ? P - 12 - 92 - 6 : P - 12;

    parent.spawn(node, eui::BackgroundColor{srgb(0.086f, 0.118f, 0.188f)}, eui::BorderColor{ui::with_alpha(R, 0.35f)},
                 ShopDetail{})
        .with_children([&](engine::ChildSpawner& p) {
            std::optional<TileLabel> caption;
            if (!narrow) caption = TileLabel{rarity, look.name, usual ? Color{1, 1, 1, 1} : R};
            spawn_item_tile(p, *c.assets, look, R, look.rarity == 3, side, c.layout.preview_scale, caption, c.touch);

            eui::Node col = ui::column(2);
            col.width = eui::px(column);
            if (narrow) col.height = eui::percent(100);
            col.flex_grow = 1;
            col.align_items = narrow ? eui::AlignItems::Start : eui::AlignItems::Center;
            p.spawn(col, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& t) {
                if (narrow) {
                    ui::spawn_text(t, look.name, {c.text(9.0f, 10.5f), usual ? Color{1, 1, 1, 1} : R});
                    if (!rarity.empty()) ui::spawn_text(t, rarity, {c.text(6.0f, 7.5f), srgb(0.659f, 0.714f, 0.824f)});
                }
                // A slot above 5 falls back to the skin text; usual_info_key alone would give the
                // tombstone text.
                const std::string description =
                    row.kind == ShopRowKind::Usual ? shop_words(lang, shop::usual_info_key(row.arg <= 5 ? row.arg : 0))
                                                   : std::string();
                if (!description.empty()) {
                    eui::Node box;
                    box.width = eui::px(column);
                    // Two and a half times the text size, with or without touch. Taller text is
                    // clipped, so it can't push the buttons down.
                    box.max_height = eui::px(c.text(15.0f, 18.75f));
                    box.overflow = eui::Overflow::clip();
                    box.justify_content = narrow ? eui::JustifyContent::Start : eui::JustifyContent::Center;
                    t.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& d) {
                        eui::Node words;
                        words.max_width = eui::px(column);
                        ui::spawn_text(d, description,
                                       {c.text(6.0f, 7.5f), srgb(0.82f, 0.79f, 0.88f), ui::Shadow::Standard, true,
                                        narrow ? engine::text::Justify::Left : engine::text::Justify::Center},
                                       words);
                    });
                }
                if (row.kind == ShopRowKind::Cosmetic && c.online->shop && c.online->shop->offers_end_at) {
                    const auto key = protocol::cosmetic_catalogue()[row.id].key;
                    const protocol::Offer* offer = protocol::find_offer(c.online->shop->offers, key);
                    // The notice needs a full price to set against the current one, and it is left
                    // out when emote_available says yes for the owned list.
                    if (offer && offer->full && !protocol::emote_available(c.online->shop->owned, key)) {
                        eui::Node words;
                        words.max_width = eui::px(column);
                        // One day is taken off so that an end at midnight names the last whole
                        // day: 1700006400 is 00:00 UTC on 15/11 and reads as until 14/11.
                        ui::spawn_text(t,
                                       fmt::format(fmt::runtime(kWeeklyOffer.pick(lang)), *offer->full,
                                                   shop::format_day_month(lang, *c.online->shop->offers_end_at - kDay)),
                                       {c.text(6.0f, 7.5f), detail_gold(), ui::Shadow::Standard, true}, words);
                    }
                }
                if (const auto hint = hint_key(row)) {
                    eui::Node words;
                    words.max_width = eui::px(column);
                    ui::spawn_text(t, shop_words(lang, *hint),
                                   {c.text(5.0f, 7.0f), srgb(0.55f, 0.52f, 0.62f), ui::Shadow::Standard, true,
                                    narrow ? engine::text::Justify::Left : engine::text::Justify::Center},
                                   words);
                }
                spawn_action(t, c, row, column, focus, listed);
                if (gift_allowed(c, row)) spawn_gift(t, c, row.id, column);
            });
        });
}

}  // namespace kestrova::client::shop_screen
