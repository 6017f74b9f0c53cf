/*
 * Builds three blocks of the shop page as node trees: a sign-in prompt, a purchase card and a
 * cosmetic tile. The prompt and the card read the panel context and add nothing when its assets or
 * online state are missing, while the tile is given all it draws. Card and tile both take their
 * picture from a ShopRowLook and hand it to spawn_cosmetic_preview, except that a skin on a tile
 * becomes a Stage figure, which a system then animates. The sizes computed here must therefore
 * stay in step with those the preview uses.
 */
#include "client/shop_screen/sections.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/shop_screen.hpp"
#include "client/shop_screen/stage.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/emblem.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using engine::render::srgb;

namespace {

constexpr std::uint8_t kTicketIcon = 38;
constexpr sprites::SpriteId kHalo = 10603;

Color hint_grey() { return srgb(0.659f, 0.714f, 0.824f); }
Color value_white() { return srgb(0.925f, 0.949f, 0.988f); }
Color diamond_cyan() { return srgb(0.5f, 0.9f, 1.0f); }
Color warning_red() { return srgb(1.0f, 0.55f, 0.5f); }
Color gold() { return srgb(1.0f, 0.831f, 0.298f); }

// Each wording takes one number, the shortfall. The text is picked at run time, so the compiler
// can't check its placeholder: a malformed one throws when the card is built.
constexpr menu::Tri kShortDiamonds{"Faltam {} diamantes", "{} diamonds short", "Faltan {} diamantes"};
constexpr menu::Tri kShortCoins{"Faltam {} moedas", "{} coins short", "Faltan {} monedas"};

void spawn_icon(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::uint8_t icon, float side,
                Color tint) {
    eui::ImageNode image = assets::default_picture(assets);
    // The default picture stays when the icon number is not known, and it gets the same tint.
    if (const auto known = assets::ui_image(assets, icon)) image.image = *known;
    image.color = tint;
    parent.spawn(ui::fixed_node(side, side), image, eui::Pickable::ignore());
}

// The picture's box in the tile and the width it counts as.
struct IconBox {
    // The nominal width sizes the halo and the pedestal; width and height place the picture
    // itself.
    float width = 0, height = 0, nominal = 0;
};
// Repeats the sizes spawn_cosmetic_preview gives its nodes, because the tile centres and stands
// the picture by them. At scale 2 a skin is 32 by 48, an item's frame 48 by 48 and the usual frame
// 48 by 32. A look without a kind is measured as a skin.
IconBox icon_box(const ShopRowLook& look, float c) {
    switch (look.kind.value_or(PreviewKind::Skin)) {
        case PreviewKind::Skin: return {16 * c, 24 * c, 16 * c};
        case PreviewKind::Frame: return {24 * c, ((look.art & 1u) ? 24 : 16) * c, 24 * c};
        case PreviewKind::Celebration: {
            const float side = celebration_side(c);
            return {side, side, side};
        }
        default: return {16 * c, 16 * c, 16 * c};
    }
}

}  // namespace

void spawn_signin_prompt(engine::ChildSpawner& parent, const ShopPanelContext& c, float left, float top,
                         float width, float bottom) {
    const auto at = std::ranges::find(c.rows, shop::ShopRowKind::SignIn, &shop::ShopRow::kind);
    if (at == c.rows.end() || !c.assets || !c.online) return;
    // The button is tied to its row by position in the full list, so the index must come from
    // c.rows as it stands, not from a filtered copy.
    const auto index = static_cast<std::size_t>(at - c.rows.begin());
    const bool focused = c.cursor == index && c.rows_focusable() && c.panel_focus;
    // The bottom argument is an edge, not a height: top 40 and bottom 200 make a panel 160 high.
    eui::Node panel = ui::placed(left, top, width, bottom - top);
    panel.flex_direction = eui::FlexDirection::Column;
    panel.align_items = eui::AlignItems::Center;
    panel.justify_content = eui::JustifyContent::Center;
    panel.row_gap = eui::px(6);
    parent.spawn(panel, eui::BackgroundColor{srgb(0.0863f, 0.1176f, 0.1882f)}).with_children([&](engine::ChildSpawner& p) {
        const bool pass = c.online->shop_ui.tab == static_cast<std::uint8_t>(shop::ShopTab::Pass);
        eui::Node hint;
        hint.max_width = eui::px(std::min(width, 260.0f));
        ui::spawn_text(p, std::string(shop::shop_text(c.language, pass ? shop::ShopText::PaidTrackInfo
                                                                         : shop::ShopText::BalancesStay)),
                       {c.text(6.5f, 8.0f), hint_grey(), ui::Shadow::Standard, true, engine::text::Justify::Center},
                       hint);
        spawn_shop_row_button(p, *c.assets, c.layout.touch_layout, index, c.entry(index),
                              std::string(shop::shop_text(c.language, shop::ShopText::SignInToBuy)), true, focused,
                              160, c.touch);
    });
}

void spawn_purchase_card(engine::ChildSpawner& parent, const ShopPanelContext& c, const shop::Purchase& purchase,
                         Cover cover, std::uint32_t shortfall, float width) {
    if (!c.assets || !c.online) return;
    const auto* item = std::get_if<protocol::purchase_target::Item>(&purchase);
    // Three cases follow from these two lines: a known item, an item whose number is past the
    // catalogue, and no item at all, which is the paid track. The unknown item still gets a card,
    // with "?" for its name, the ticket icon and a white title, and the catalogue is never indexed
    // with its number.
    const bool in_catalogue = item && item->skin < protocol::kCosmeticCount;
    const bool diamonds = !item || item->currency == protocol::Currency::Diamonds;
    // The paid track's price is fixed here at 500 diamonds; an item brings its own price and
    // currency.
    const std::uint32_t price = item ? item->price : 500;
    const shop::Balances balances = shop::shop_balances(*c.online);
    ShopRowLook look;
    if (in_catalogue) look = shop_row_look(c.language, {shop::ShopRowKind::Cosmetic, 0, item->skin});
    const Color accent = !item ? gold() : in_catalogue ? rarity_colour(look.rarity) : srgb(0.62f, 0.60f, 0.70f);
    const Color name_colour = item && !in_catalogue ? Color{1, 1, 1, 1} : accent;
    eui::Node root = ui::row(8);
    root.width = eui::px(width);
    root.align_items = eui::AlignItems::Center;
    parent.spawn(root, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        const bool frame = look.kind == PreviewKind::Frame;
        // A frame's card is 48 px wide at the preview scale of 2, more than the 42 px left inside
        // the borders of a 44 px box, so frames get 54.
        eui::Node box = ui::fixed_node(frame ? 54.0f : 44.0f, 56.0f);
        box.border = eui::UiRect::all(eui::px(1));
        box.padding.bottom = eui::px(3);
        box.flex_direction = eui::FlexDirection::Column;
        box.align_items = eui::AlignItems::Center;
        // A cosmetic stands on the box's floor, above the 3 px padding; the ticket icon floats in
        // the middle.
        box.justify_content = in_catalogue ? eui::JustifyContent::End : eui::JustifyContent::Center;
        const Color base = srgb(0.047f, 0.063f, 0.110f, 0.843f);
        r.spawn(box, eui::BackgroundColor{mix_toward(base, accent, 0.12f)},
                eui::BorderColor{ui::with_alpha(accent, 0.95f)})
            .with_children([&](engine::ChildSpawner& b) {
                if (in_catalogue)
                    spawn_cosmetic_preview(look, b, *c.assets, false, 2, eui::Node{});
                else
                    spawn_icon(b, *c.assets, kTicketIcon, 27, gold());
            });
        eui::Node info = ui::column(2);
        info.flex_grow = 1;
        info.flex_shrink = 1;
        r.spawn(info, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& col) {
            const std::string name =
                !item ? std::string(shop::shop_text(c.language, shop::ShopText::PaidTrack))
                : in_catalogue ? look.name
                               : std::string("?");
            ui::spawn_text(col, name, {c.text(9.0f, 10.5f), name_colour});
            col.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& p) {
                spawn_currency_icon(p, *c.assets, diamonds, 8, diamonds ? diamond_cyan() : Color{1, 1, 1, 1});
                ui::spawn_text(p, fmt::format("{}", price), {c.text(8.0f, 9.5f), gold()});
            });
            col.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& p) {
                const float size = c.text(6.5f, 8.0f);
                ui::spawn_text(p, std::string(shop::shop_text(c.language, shop::ShopText::YouHave)), {size, hint_grey()});
                spawn_currency_icon(p, *c.assets, false, 7, Color{1, 1, 1, 1});
                ui::spawn_text(p, fmt::format("{}", balances.coins), {size, value_white()});
                // The diamond balance can be below zero, and the icon and the number then both
                // turn red.
                const bool owing = balances.diamonds < 0;
                spawn_currency_icon(p, *c.assets, true, 7, owing ? warning_red() : diamond_cyan());
                ui::spawn_text(p, fmt::format("{}", balances.diamonds), {size, owing ? warning_red() : value_white()});
            });
            // Short and Exchange both show the missing amount, in the currency of the price.
            if (cover != Cover::Covered)
                ui::spawn_text(col, fmt::format(fmt::runtime((diamonds ? kShortDiamonds : kShortCoins).pick(c.language)), shortfall),
                               {c.text(8.0f, 9.5f), srgb(1.0f, 0.62f, 0.55f)});
        });
    });
}

// At scale 2 a labelled tile is 48 + 22 + 9 = 79 high and a bare one 63. The 22 and 6 are the same
// room as L in spawn_item_tile and must change together with it.
float item_tile_height(float scale, bool labelled) { return 24 * scale + (labelled ? 22.0f : 6.0f) + 9; }

void spawn_item_tile(engine::ChildSpawner& parent, const assets::GameAssets& assets, const ShopRowLook& look,
                     Color tint, bool sparkles, float width, float scale, const std::optional<TileLabel>& label,
                     bool touch) {
    const float b = width, c = scale;
    const float L = label ? 22.0f : 6.0f;
    const float H = item_tile_height(c, label.has_value());
    const IconBox icon = icon_box(look, c);
    // The floor of 16 units matters for celebrations, whose box grows in whole steps: at scale 2.5
    // the box is 32 px wide but the pedestal is sized for 40.
    const float stand = std::max(icon.nominal, 16 * c);
    eui::Node root = ui::fixed_node(b, H);
    root.flex_direction = eui::FlexDirection::Row;
    root.justify_content = eui::JustifyContent::Center;
    root.border = eui::UiRect::all(eui::px(1));
    parent
        .spawn(root, eui::BackgroundColor{mix_toward(srgb(0.02f, 0.015f, 0.045f, 0.95f), tint, 0.12f)},
               eui::BorderColor{ui::with_alpha(tint, 0.5f)}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& t) {
            // Placed children measure from inside the border.
            const float inner = b - 2;
            // Reaches 13 px past the picture on each side unless the tile is too narrow. A skin at
            // scale 2 in an 80 px tile gives 32 + 26 = 58, set 10 px from the inner left edge.
            const float halo_w = std::round(std::max(std::min(stand + 26, b - 2), 16.0f));
            const float halo_h = std::round(std::max(H - 6, 8.0f));
            auto [halo_node, halo_image] = ui::sprite_ui_image(assets, kHalo, 12, ui::with_alpha(tint, 0.45f));
            // Only the image of the pair is kept; its node is replaced by one stretched to the
            // halo's size. Spawned first, the halo lies behind the rest.
            halo_node = ui::placed(std::floor((inner - halo_w) / 2), 0, halo_w, halo_h);
            t.spawn(halo_node, halo_image, eui::Pickable::ignore());
            if (sparkles) {
                const ui::SparklePoint points[] = {{8, L + 4}, {b - 16, L + 12}, {14, 0.6f * H}, {b - 22, 0.5f * H}};
                ui::spawn_twinkles(t, points);
            }
            ui::spawn_layered_emblem(t, assets, inner, H - 10, stand, 8, tint);
            const float left = std::floor((inner - icon.width) / 2);
            // Stands the picture's foot 1 px below the pedestal line at H - 10, whatever its
            // height. A picture 24 units tall then starts exactly at L: at scale 2 with a label,
            // 79 - 10 + 1 - 48 = 22, just under the words.
            const float top = (H - 10) + 1 - icon.height;
            if (look.kind == PreviewKind::Skin) {
                // The figure cheers a few seconds from now, or this frame.
                ask_for_stage_frames(look.art);
                const auto sprite = static_cast<sprites::SpriteId>(look.art);
                // The sprite set here is only the first frame; the Stage component holds the
                // sheet's base, from which the later frames are counted.
                t.spawn(ui::placed(left, top, icon.width, icon.height), sprites::sprite_image_node(assets, sprite),
                        Stage{look.art}, eui::Pickable::ignore());
            } else {
                // The placement passes through to the preview, which overwrites only the size and
                // shrink. It is drawn as selected, so kinds that move play at their quicker rate.
                eui::Node at = ui::placed(left, top, icon.width, icon.height);
                spawn_cosmetic_preview(look, t, assets, true, c, at);
            }
            if (label) {
                // Pinned to the top of the tile and out of the flex flow, so the words fill the
                // room L leaves and never move the picture.
                eui::Node words = ui::column(0);
                words.position_type = eui::PositionType::Absolute;
                words.left = words.right = words.top = eui::px(2);
                words.align_items = eui::AlignItems::Center;
                t.spawn(words, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& w) {
                    ui::spawn_text(w, label->title, {touch ? 10.5f : 9.0f, label->title_colour});
                    if (!label->sub.empty()) ui::spawn_text(w, label->sub, {touch ? 7.5f : 6.0f, hint_grey()});
                });
            }
        });
}

}  // namespace kestrova::client::shop_screen
