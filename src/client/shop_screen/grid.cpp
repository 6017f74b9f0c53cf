/*
 * Draws the shop's item grid in placed boxes: the background, the filter chips, the scrolling
 * cards, a fade at the lower edge and the detail panel. The builders read the ShopPanelContext,
 * and a press is queued as a command that changes the shop state after the handler has ended.
 * spawn_shop_card and spawn_shop_detail share their code with the full grid, so focus.cpp can
 * replace single parts and get what a whole rebuild would draw. A card carries its index in
 * c.rows, not its place among the cards.
 */
#include "client/shop_screen/grid.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "client/api/reply.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/audio/audio.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/detail.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using engine::render::srgb;
using shop::ShopRow;
using shop::ShopRowKind;

namespace {

Color grid_gold() { return srgb(1.0f, 0.831f, 0.298f); }
Color grid_diamond() { return srgb(0.5f, 0.9f, 1.0f); }
Color muted() { return srgb(0.6f, 0.57f, 0.68f); }
Color pale() { return srgb(0.925f, 0.949f, 0.988f); }
Color green() { return srgb(0.45f, 0.9f, 0.5f); }

constexpr std::uint8_t kTickIcon = 31;

constexpr menu::Tri kBaseRaces{"RAÇAS BASE (GRÁTIS)", "BASE RACES (FREE)", "RAZAS BASE (GRATIS)"};
// Indexed by the numeric value of protocol::Race, since spawn_races casts 0 to 3 to it, so the
// order has to follow the enum.
constexpr menu::Tri kRaceNames[4] = {{"Mineiro", "Sapper", "Minero"},
                                     {"Goblin", "Goblin", "Goblin"},
                                     {"Anão", "Dwarf", "Enano"},
                                     {"Esqueleto", "Skeleton", "Esqueleto"}};

// One filter button: slot tells how value is to be read, and tap_shop_filter gets both.
struct Chip {
    std::string label;
    Color accent;
    bool slot = false;  // a cosmetic kind, else a rarity
    std::uint8_t value = 0;
    bool selected = false;
};

// The showcase has a chip for each slot that its items fill and none for "all"; the other tab has
// one for all rarities and one for each of the four.
std::vector<Chip> chips(const ShopPanelContext& c, bool showcase) {
    std::vector<Chip> out;
    const auto& ui = *c.online;
    if (showcase) {
        const std::uint8_t shown = shop::shop_shown_slot(ui);
        for (const std::uint8_t slot : shop::shop_slots_present(shop::shop_item_list(ui.shop, true)))
            out.push_back({std::string(shop::shop_text(c.language, shop::slot_name_key(slot))), grid_diamond(), true,
                           slot, slot == shown});
        return out;
    }
    const std::uint8_t filter = ui.shop_ui.rarity_filter;
    out.push_back({std::string(shop::shop_text(c.language, shop::ShopText::AllRarities)), Color{1, 1, 1, 1}, false,
                   shop::kAllRarities, filter == shop::kAllRarities});
    // The text key is counted up from RarityCommon, so the four rarity names must stay consecutive
    // in ShopText and in the order of the values: r = 2 takes the second key after RarityCommon.
    for (std::uint8_t r = 0; r < 4; ++r)
        out.push_back({std::string(shop::shop_text(c.language, static_cast<shop::ShopText>(
                                                                   static_cast<std::uint8_t>(shop::ShopText::RarityCommon) + r))),
                       rarity_colour(r), false, r, filter == r});
    return out;
}

void spawn_chips(engine::ChildSpawner& parent, const ShopPanelContext& c, bool showcase, float x, float top, float w) {
    // cards_top adds 25 or 16 for this strip, its height plus 3, so the two places must change
    // together.
    const float h = c.layout.touch_layout ? 22.0f : 13.0f;
    eui::Node row = ui::placed(x, top, w, h);
    row.column_gap = eui::px(3);
    row.align_items = eui::AlignItems::Center;
    // With the cursor on a filter row, the chosen chip gets the gold border; under touch no chip
    // shows it.
    const bool focus = c.panel_focus && c.rows_focusable() && c.cursor < c.rows.size() &&
                       c.rows[c.cursor].kind == ShopRowKind::Filter && !c.touch;
    parent.spawn(row).with_children([&](engine::ChildSpawner& r) {
        for (const Chip& chip : chips(c, showcase)) {
            eui::Node n;
            n.height = eui::percent(100);
            n.padding = {eui::px(6), eui::px(6), eui::px(0), eui::px(2)};
            n.border = eui::UiRect::all(eui::px(1));
            n.align_items = eui::AlignItems::Center;
            n.flex_shrink = 0;
            // The border stays 1 wide and only turns transparent, so a chip keeps its size when
            // the focus comes or goes.
            const Color border = chip.selected && focus ? grid_gold() : Color{0, 0, 0, 0};
            auto node = r.spawn(n, eui::Button{}, eui::ActivateOnPress{}, eui::BorderColor{border});
            // slot and value are copied into the handler, because the chip list is a temporary
            // that is gone once the loop ends.
            node.observe<eui::Activate>([slot = chip.slot, value = chip.value](engine::Trigger<eui::Activate>& t,
                                                                               engine::World& world) {
                t.stop_propagation();
                world.commands().queue([slot, value](engine::World& w) { shop::tap_shop_filter(w, slot, value); });
            });
            node.with_children([&](engine::ChildSpawner& b) {
                if (chip.selected)
                    ui::spawn_frame(b, *c.assets, 140, 3, ui::with_alpha(chip.accent, 0.85f));
                else
                    ui::spawn_frame(b, *c.assets, 2470, 3);
                // On the chosen chip's light face the label is dark ink, so
                // the light accents (all, common) read as well as the others.
                ui::TextLook look{c.text(6.5f, 8.0f), ui::with_alpha(chip.accent, 0.75f)};
                if (chip.selected) look = {c.text(6.5f, 8.0f), Color{0.07f, 0.05f, 0.09f, 1}, ui::Shadow::None};
                ui::spawn_text(b, chip.label, look);
            });
        }
    });
}

// Either source is enough: the signed-in account or the loaded shop view. With neither, only
// Humano counts as unlocked.
bool race_unlocked(const ShopPanelContext& c, protocol::Race race) {
    if (race == protocol::Race::Humano) return true;
    const auto has = [race](const std::vector<protocol::Race>& list) { return std::ranges::find(list, race) != list.end(); };
    if (c.signed_in && c.online->account && has(c.online->account->races_unlocked)) return true;
    return c.online->shop && has(c.online->shop->races_unlocked);
}

// unlocked is the value from when the card was drawn. A locked race does not reach pick_race: a
// RaceLocked error is built here instead, so the refusal uses the same text as other service
// errors of that code.
void press_race(engine::World& world, bool unlocked, std::uint8_t race) {
    if (unlocked) {
        shop::pick_race(world, race);
        return;
    }
    api::failure::Service refused;
    refused.error.error = api::ApiErrorCode::RaceLocked;
    world.resource_mut<online_menu::OnlineUi>()->status =
        online_menu::Status{api_error_text(shop::shop_lang(world), refused), true};
}

void spawn_races(engine::ChildSpawner& parent, const ShopPanelContext& c) {
    eui::Node strip = ui::column(3);
    // At full width in the wrapping container the strip takes a line of its own, and the item
    // cards start below it.
    strip.width = eui::percent(100);
    strip.margin.bottom = eui::px(3);
    strip.padding = {eui::px(5), eui::px(5), eui::px(4), eui::px(4)};
    parent.spawn(strip, eui::BackgroundColor{srgb(0.055f, 0.075f, 0.125f, 0.824f)}).with_children([&](engine::ChildSpawner& s) {
        ui::spawn_text(s, std::string(kBaseRaces.pick(c.language)), {c.text(5.8f, 7.3f), grid_gold()});
        eui::Node line = ui::row(4);
        line.width = eui::percent(100);
        s.spawn(line).with_children([&](engine::ChildSpawner& l) {
            // A flag beside the value, not an optional: inlined here, GCC 12 at -O3 warns
            // that the optional's flag may be unset.
            const bool known = c.signed_in && c.online->account;
            // Race{} only fills the variable when no account is known; the face below tests known
            // first, so a signed-out player sees no race marked as current.
            const protocol::Race current = known ? c.online->account->race : protocol::Race{};
            for (std::uint8_t r = 0; r < 4; ++r) {
                const auto race = static_cast<protocol::Race>(r);
                const bool unlocked = race_unlocked(c, race);
                eui::Node card;
                card.height = eui::px(22);
                // Growing from a basis of 0 shares the line out evenly instead of starting from
                // the length of each name.
                card.flex_grow = 1;
                card.flex_basis = eui::px(0);
                card.padding = {eui::px(3), eui::px(3), eui::px(0), eui::px(0)};
                card.column_gap = eui::px(3);
                card.justify_content = eui::JustifyContent::Center;
                card.align_items = eui::AlignItems::Center;
                auto node = l.spawn(card, eui::Button{}, eui::ActivateOnPress{});
                node.observe<eui::Activate>([unlocked, r](engine::Trigger<eui::Activate>& t, engine::World& world) {
                    t.stop_propagation();
                    world.commands().queue([unlocked, r](engine::World& w) { press_race(w, unlocked, r); });
                });
                node.with_children([&](engine::ChildSpawner& k) {
                    // Current is tested before unlocked, so the player's own race keeps its marked
                    // frame even if neither list names it.
                    const sprites::SpriteId face = known && current == race ? 10608 : unlocked ? 138 : 2467;
                    ui::spawn_frame(k, *c.assets, face, 4);
                    // The race pictures lie 161 ids apart, starting at 9958: r = 2 gives 10280.
                    ui::spawn_picture(k, *c.assets, static_cast<sprites::SpriteId>(9958 + 161 * r), 14, 14,
                                      unlocked ? Color{1, 1, 1, 1} : srgb(0.45f, 0.45f, 0.52f, 0.85f));
                    ui::spawn_text(k, std::string(kRaceNames[r].pick(c.language)),
                                   {c.text(5.6f, 7.1f), unlocked ? pale() : muted()});
                    if (!unlocked) ui::spawn_picture(k, *c.assets, 2405, 8, 8);
                });
            }
        });
    });
}

shop::ShopItemStatus row_status(const ShopPanelContext& c, const ShopRow& row) {
    using Kind = shop::ShopItemStatus::Kind;
    if (row.kind == ShopRowKind::Cosmetic) return shop::item_shop_status(*c.online, row.id);
    // Without a shop view it is not known what is worn, so the usual look is shown as merely
    // owned.
    if (!c.online->shop) return {Kind::Owned};
    // The usual look counts as worn exactly while no item key is worn for row.arg; once there is
    // one, it is only owned.
    return {shop::worn_item_key(*c.online, row.arg) ? Kind::Owned : Kind::Worn};
}

void spawn_status_line(engine::ChildSpawner& card, const ShopPanelContext& c, const shop::ShopItemStatus& status) {
    using Kind = shop::ShopItemStatus::Kind;
    eui::Node line = ui::row(2);
    // The height is fixed, so an Unavailable item, which draws nothing here, takes the same space
    // as the others.
    line.height = eui::px(9);
    line.justify_content = eui::JustifyContent::Center;
    card.spawn(line, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& l) {
        const float size = c.text(6.0f, 7.5f);
        switch (status.kind) {
            case Kind::Worn: {
                // The default picture stays in place if the tick's image is not known.
                eui::ImageNode tick = assets::default_picture(*c.assets);
                if (const auto known = assets::ui_image(*c.assets, kTickIcon)) tick.image = *known;
                tick.color = green();
                l.spawn(ui::fixed_node(6, 6), tick, eui::Pickable::ignore());
                ui::spawn_text(l, std::string(shop::shop_text(c.language, shop::ShopText::InUse)), {size, green()});
                break;
            }
            case Kind::Owned:
                ui::spawn_text(l, std::string(shop::shop_text(c.language, shop::ShopText::Yours)), {size, Color{1, 1, 1, 1}});
                break;
            case Kind::NotSold:
                ui::spawn_text(l, std::string(shop::shop_text(c.language, shop::ShopText::Prize)), {size, muted()});
                break;
            case Kind::Confirming:
            case Kind::ForSale: {
                const bool diamonds = status.currency == 1;
                // A price being confirmed counts as payable whatever affordable says, and its
                // number turns white to differ from the gold of an affordable one. A price out of
                // reach mutes both the icon and the number.
                const bool can = status.kind == Kind::Confirming || status.affordable;
                const Color tint = !can ? muted() : diamonds ? grid_diamond() : Color{1, 1, 1, 1};
                spawn_currency_icon(l, *c.assets, diamonds, 7, tint);
                const Color price = status.kind == Kind::Confirming ? Color{1, 1, 1, 1} : can ? grid_gold() : muted();
                ui::spawn_text(l, fmt::format("{}", status.price), {c.text(6.5f, 8.0f), price});
                break;
            }
            case Kind::Unavailable: break;
        }
    });
}

// index is a position in the cosmetic catalogue, not a row of the tab, and the bounds check keeps
// the lookup inside it. Without a shop view, or for a key that emote_available accepts, there is
// no tag even if a full offer is listed.
bool has_full_price_offer(const ShopPanelContext& c, std::size_t index) {
    if (!c.online->shop || index >= protocol::kCosmeticCount) return false;
    const auto key = protocol::cosmetic_catalogue()[index].key;
    if (protocol::emote_available(c.online->shop->owned, key)) return false;
    const protocol::Offer* offer = protocol::find_offer(c.online->shop->offers, key);
    return offer && offer->full;
}

bool showing_showcase(const ShopPanelContext& c) {
    return c.online->shop_ui.tab == static_cast<std::uint8_t>(shop::ShopTab::Showcase);
}

void spawn_card(engine::ChildSpawner& parent, const ShopPanelContext& c, const ShopRow& row, std::size_t index,
                bool showcase) {
    const ShopRowLook look = shop_row_look(c.language, row);
    // A row whose look has no kind draws no card at all.
    if (!look.kind) return;
    // Rows are compared by value, so the selection stays on a single card only as long as the rows
    // differ from each other.
    const bool selected = c.rows_focusable() && c.cursor < c.rows.size() && c.rows[c.cursor] == row;
    const Color accent = rarity_colour(look.rarity);
    eui::Node card;
    card.width = eui::px(c.layout.card_width);
    card.height = eui::px(c.layout.card_height);
    card.padding = eui::UiRect::all(eui::px(4));
    card.flex_direction = eui::FlexDirection::Column;
    card.row_gap = eui::px(1);
    card.align_items = eui::AlignItems::Center;
    card.flex_shrink = 0;
    eui::UiTransform lift;
    if (selected) lift.translation[1] = -2;
    // restyle_shop_focus finds the card again by this ShopCard index, so it has to be the row's
    // index in c.rows.
    auto node = parent.spawn(card, lift, eui::Button{}, eui::ActivateOnPress{}, ShopCard{index});
    // row and index are copied, since the handler runs long after this call's references have
    // ended.
    node.observe<eui::Activate>([row, index](engine::Trigger<eui::Activate>& t, engine::World& world) {
        t.stop_propagation();
        world.commands().queue([row, index](engine::World& w) { shop::press_shop_row(w, row, index); });
    });
    // The target is read now and copied into the command, because the trigger may be gone by the
    // time the command runs.
    node.observe<eui::PointerOver>([](engine::Trigger<eui::PointerOver>& t, engine::World& world) {
        world.commands().queue([card = t.target()](engine::World& w) { ui::set_glow_visible(w, card, true); });
    });
    node.observe<eui::PointerOut>([](engine::Trigger<eui::PointerOut>& t, engine::World& world) {
        world.commands().queue([card = t.target()](engine::World& w) { ui::set_glow_visible(w, card, false); });
    });
    node.with_children([&](engine::ChildSpawner& k) {
        auto frame = ui::spawn_frame(k, *c.assets, selected ? 2469 : 2468, 8);
        if (selected) frame.insert(ui::Pulse{});
        eui::Node glow;
        glow.position_type = eui::PositionType::Absolute;
        glow.left = glow.right = glow.top = glow.bottom = eui::px(1);
        glow.border = eui::UiRect::all(eui::px(1));
        // Spawned hidden and shown by the PointerOver command. It covers the card, so it ignores
        // the pointer and leaves hovering and presses to the card itself.
        k.spawn(glow, eui::BorderColor{srgb(1, 1, 1, 0.55f)}, ui::Glow{}, engine::render::Visibility::Hidden,
                eui::Pickable::ignore());

        eui::Node box;
        box.width = eui::percent(100);
        box.height = eui::px(52);
        box.flex_shrink = 0;
        box.padding.bottom = eui::px(2);
        box.border = eui::UiRect::all(eui::px(1));
        box.flex_direction = eui::FlexDirection::Column;
        box.justify_content = eui::JustifyContent::End;
        box.align_items = eui::AlignItems::Center;
        const Color base = showcase ? srgb(0.04f, 0.07f, 0.17f, 0.75f) : srgb(0.047f, 0.063f, 0.110f, 0.843f);
        k.spawn(box, eui::BackgroundColor{mix_toward(base, accent, 0.12f)},
                eui::BorderColor{ui::with_alpha(accent, selected ? 0.95f : 0.5f)}, eui::Pickable::ignore())
            .with_children([&](engine::ChildSpawner& b) {
                // Only the top rarity, 3 of 0 to 3, gets twinkles. The second point is measured
                // from the card's right edge, so it follows the card's width.
                if (look.rarity == 3) {
                    const ui::SparklePoint points[] = {{4, 5}, {c.layout.card_width - 14, 9}, {8, 24}};
                    ui::spawn_twinkles(b, points);
                }
                spawn_cosmetic_preview(look, b, *c.assets, selected, 2, eui::Node{});
                // After the picture, which would cover it otherwise.
                if (row.kind == ShopRowKind::Cosmetic && has_full_price_offer(c, row.id))
                    ui::spawn_shadow_tag(b, "-30%", grid_gold());
            });
        eui::Node name;
        name.width = eui::percent(100);
        name.height = eui::px(c.layout.touch_layout ? 17.0f : 12.0f);
        name.flex_shrink = 0;
        name.justify_content = eui::JustifyContent::Center;
        name.align_items = eui::AlignItems::Center;
        name.overflow = eui::Overflow::clip();
        k.spawn(name, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& n) {
            ui::spawn_text(n, look.name, {c.text(5.5f, 7.0f), look.rarity == kUsualRarity ? pale() : accent});
        });
        spawn_status_line(k, c, row_status(c, row));
    });
}

}  // namespace

// On a narrow screen the detail panel stands above the grid: its height of 112 in
// spawn_shop_detail plus 4 of space makes 116.
float grid_top(float body_top, bool narrow) { return narrow ? body_top + 116 : body_top; }

// For a top of 40 with chips, the cards begin at 65 in the touch layout and at 56 otherwise;
// without chips they begin at 40.
float cards_top(float top, bool chips, bool touch_layout) { return chips ? top + (touch_layout ? 25.0f : 16.0f) : top; }

std::vector<Sparkle> showcase_sparkles(float width, float height) {
    std::vector<Sparkle> out;
    // One sparkle for each 2600 units of area: 300 by 200 gives 23.07, so 23. The max with 0
    // matters for a negative height, since converting a negative count to an unsigned type would
    // be undefined.
    const auto n = static_cast<std::size_t>(std::max(std::floor(width * height / 2600.0f), 0.0f));
    // A xorshift generator with a fixed seed gives the same sparkles for the same size, so they do
    // not jump when the page is built again. The state must not start at 0, because the shifts
    // would then give 0 for ever.
    std::uint32_t v = 0x9E3779B9u;
    const auto step = [&v] {
        v ^= v << 13;
        v ^= v >> 17;
        v ^= v << 5;
        // Gives 0 to 0.999 in steps of a thousandth, so a product below stays under its factor.
        return static_cast<float>(v % 1000) / 1000.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // The draws are named one by one, which fixes their order; swapping them changes the
        // picture. The side comes out as 3, 4 or 5, so the 8 held back from width and height
        // leaves at least 3 free at the right and bottom before the turn.
        const float p = step(), q = step(), r = step(), t = step();
        out.push_back({std::floor((width - 8) * p), std::floor((height - 8) * q), std::floor(3 * r) + 3,
                       0.1f + 0.08f * t});
    }
    return out;
}

void build_shop_item_grid(engine::ChildSpawner& parent, const ShopPanelContext& c) {
    if (!c.assets || !c.online) return;
    const ShopLayout& l = c.layout;
    const bool showcase = showing_showcase(c);
    const float x = l.content_left, w = l.grid_width;
    const float top = grid_top(l.body_top, l.narrow);
    // This goes negative when the body is shorter than the panel above the grid; the background's
    // height is then clamped to 0 and the sparkle count comes out as 0.
    const float h = l.body_bottom - top;
    // The rows decide whether there is a chip strip, so the cards move up on a tab without a
    // filter row.
    const bool has_chips = std::ranges::any_of(c.rows, [](const ShopRow& r) { return r.kind == ShopRowKind::Filter; });
    const float content = cards_top(top, has_chips, l.touch_layout);
    const Color grid_colour = showcase ? srgb(0.07f, 0.08f, 0.19f) : srgb(0.086f, 0.118f, 0.188f);

    parent.spawn(ui::placed(x, top, w, std::max(h, 0.0f)), eui::BackgroundColor{grid_colour}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& g) {
            if (!showcase) return;
            for (const Sparkle& s : showcase_sparkles(w, h)) {
                eui::UiTransform turn;
                // A quarter of pi, which stands the squares on a corner.
                turn.rotation = 0.785398163f;
                g.spawn(ui::placed(s.left, s.top, s.side, s.side), turn,
                        eui::BackgroundColor{ui::with_alpha(grid_diamond(), s.alpha)}, eui::Pickable::ignore());
            }
        });
    if (has_chips) spawn_chips(parent, c, showcase, x, top, w);

    // At least 20 high, even if the body leaves no room below the chips.
    eui::Node scroll = ui::placed(x, content, w, std::max(l.body_bottom - content, 20.0f));
    scroll.overflow = eui::Overflow::scroll_y();
    scroll.flex_direction = eui::FlexDirection::Column;
    // restyle_shop_focus expects exactly one node with both ScrollPosition and DragScroll; a
    // second one on the page would make it fall back to the full rebuild.
    parent.spawn(scroll, eui::ScrollPosition{0, c.scroll}, touch::DragScroll{}).with_children([&](engine::ChildSpawner& s) {
        eui::Node wrap;
        wrap.width = eui::px(w);
        wrap.flex_direction = eui::FlexDirection::Row;
        wrap.flex_wrap = eui::FlexWrap::Wrap;
        wrap.align_content = eui::AlignContent::Start;
        wrap.padding = {eui::px(0), eui::px(0), eui::px(3), eui::px(6)};
        wrap.row_gap = wrap.column_gap = eui::px(l.card_gap);
        wrap.flex_shrink = 0;
        s.spawn(wrap).with_children([&](engine::ChildSpawner& cards) {
            // The race strip comes with the usual look of arg 0 and is spawned inside the list, so
            // it scrolls away with the cards.
            if (std::ranges::any_of(c.rows, [](const ShopRow& r) { return r.kind == ShopRowKind::Usual && r.arg == 0; }))
                spawn_races(cards, c);
            // i also counts the filter rows that are skipped here, which keeps a card's index
            // equal to the cursor's.
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                if (c.rows[i].kind == ShopRowKind::Usual || c.rows[i].kind == ShopRowKind::Cosmetic)
                    spawn_card(cards, c, c.rows[i], i, showcase);
        });
    });

    // Spawned after the list so that they lie over it: from the lower edge upwards the bands are 3
    // high each with an alpha of 0.85, 0.55 and 0.25, and the cards fade into the background. They
    // ignore the pointer, leaving presses to the cards under them.
    for (int k = 0; k < 3; ++k) {
        const float alpha = k == 0 ? 0.85f : k == 1 ? 0.55f : 0.25f;
        parent.spawn(ui::placed(x, l.body_bottom - 3 - 3.0f * k, w, 3), eui::BackgroundColor{ui::with_alpha(grid_colour, alpha)},
                     eui::Pickable::ignore());
    }

    spawn_shop_detail(parent, c);
}

void spawn_shop_card(engine::ChildSpawner& parent, const ShopPanelContext& c, std::size_t index) {
    // An index past the rows spawns nothing, while respawn_in_place counts on one new child;
    // restyle_shop_focus therefore checks both indices beforehand.
    if (!c.assets || !c.online || index >= c.rows.size()) return;
    spawn_card(parent, c, c.rows[index], index, showing_showcase(c));
}

void spawn_shop_detail(engine::ChildSpawner& parent, const ShopPanelContext& c) {
    // With no row to describe no panel is spawned, and its space stays empty, as the grid does not
    // move to fill it.
    if (!c.assets || !c.online || c.detail_row.kind == kNoRow) return;
    const ShopLayout& l = c.layout;
    const float x = l.content_left, w = l.grid_width;
    // On a narrow screen the panel runs across the whole content above the grid; otherwise it
    // stands 6 to the right of the grid and takes the body's full height.
    const eui::Node panel = l.narrow ? ui::placed(x, l.body_top, l.content_width, 112)
                                     : ui::placed(x + w + 6, l.body_top, l.side_width, l.body_bottom - l.body_top);
    build_shop_item_detail(parent, c, c.detail_row, panel, l.narrow ? l.content_width : l.side_width);
}

}  // namespace kestrova::client::shop_screen
