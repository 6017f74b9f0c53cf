/*
 * Turns a shop row into a small value, the look, and a look into picture nodes. shop_row_look
 * picks kind, sprite, name and rarity from the row and the catalogue; spawn_cosmetic_preview works
 * from the look and never sees the row, so both must agree on what art and detail mean for each
 * kind. Items fall into kinds by fixed index ranges, and sprite numbers follow from an item's
 * place within its kind.
 */
#include "client/shop_screen/preview.hpp"

#include <algorithm>
#include <cmath>

#include "client/assets/assets.hpp"
#include "client/shop/cosmetic_names.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "protocol/cosmetics.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using shop::ShopRowKind;

namespace {

// Inclusive: the loop and the bounds checks below compare with <= or >.
constexpr std::int64_t kLastItem = 105;

std::uint16_t art_number(std::size_t index) { return protocol::cosmetic_kind_index(index); }

// An outfit's first frame: its 68 follow one another.
std::uint16_t outfit_art(std::size_t index) {
    // Place 2 gives 4963 + 136 = 5099; from place 67 on it stays at 9519.
    return static_cast<std::uint16_t>(4963 + 68 * std::min<std::uint16_t>(art_number(index), 67));
}

// An index no range names is a Skin (0 to 60, 94 to 99, 105), and so is one past the last item, so
// callers bound it first. The ranges hold 5 dynamites, 9 frames, 6 celebrations, 14 emotes, 4
// tombstones and 68 skins; the clamps on the art number are one less than these counts and must
// change with them.
PreviewKind kind_of_item(std::size_t i) {
    if ((i >= 61 && i <= 64) || i == 92) return PreviewKind::Dynamite;
    if ((i >= 65 && i <= 70) || i == 91 || i == 100 || i == 103) return PreviewKind::Frame;
    if ((i >= 71 && i <= 74) || i == 93 || i == 104) return PreviewKind::Celebration;
    if ((i >= 75 && i <= 86) || i == 101 || i == 102) return PreviewKind::Emote;
    if (i >= 87 && i <= 90) return PreviewKind::Tombstone;
    return PreviewKind::Skin;
}

std::string item_name(Lang lang, std::string_view key) {
    const menu::Tri* name = shop::worded_cosmetic_name(key);
    return name ? std::string(name->pick(lang)) : std::string("?");
}

// A slot above 5 takes both the name and the picture of slot 0. Slots 2, 3 and 5 leave art at 0,
// which the spawner reads as the usual look, and rarity keeps its default.
ShopRowLook usual_look(Lang lang, std::uint8_t slot) {
    ShopRowLook look;
    look.name = std::string(shop::shop_text(lang, shop::usual_name_key(slot <= 5 ? slot : 0)));
    switch (slot) {
        case 1: look.kind = PreviewKind::Dynamite, look.art = 51; break;
        case 2: look.kind = PreviewKind::Celebration; break;
        case 3: look.kind = PreviewKind::Frame; break;
        case 4: {
            const auto oi = protocol::cosmetic_exists("emote_oi");
            // Without this emote in the catalogue the whole look is dropped, the name set above
            // included.
            if (!oi) return ShopRowLook{};
            look.kind = PreviewKind::Emote;
            look.art = static_cast<std::uint16_t>(9785 + std::min<std::uint16_t>(art_number(*oi), 13));
            break;
        }
        case 5: look.kind = PreviewKind::Tombstone; break;
        default: look.kind = PreviewKind::Skin, look.art = 148;
    }
    return look;
}

// Copies the caller's node so its placement survives, and forbids shrinking, since a tight flex
// parent could otherwise squeeze the picture out of proportion.
eui::Node sized(const eui::Node& node, float width, float height) {
    eui::Node n = node;
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    return n;
}

void spawn_image(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::uint64_t sprite,
                 const eui::Node& node, std::uint64_t frames = 1, float fps = 0) {
    const auto id = static_cast<sprites::SpriteId>(std::min<std::uint64_t>(sprite, sprites::LAST_SPRITE_ID));
    auto e = parent.spawn(node, sprites::sprite_image_node(assets, id), eui::Pickable::ignore());
    if (frames > 1) e.insert(ui::UiAnim{sprite, frames, fps});
}

eui::Node over_all() {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = n.top = eui::px(0);
    n.width = n.height = eui::percent(100);
    return n;
}

}  // namespace

// Scale 2 gives 32 and 3.5 gives 64. The tile in sections.cpp calls this too, so its placement
// follows the size drawn here.
float celebration_side(float scale) { return 32.0f * std::floor(std::max(scale - 1.0f, 1.0f)); }

void ask_ahead_for_outfit_cards() {
    for (std::size_t i = 0; i <= static_cast<std::size_t>(kLastItem); ++i)
        if (kind_of_item(i) == PreviewKind::Skin)
            sprites::ask_ahead(static_cast<sprites::SpriteId>(outfit_art(i)));
}

ShopRowLook shop_row_look(Lang lang, const shop::ShopRow& row) {
    if (row.kind == ShopRowKind::Usual) return usual_look(lang, row.arg);
    // The id is bounded before it indexes the catalogue. An empty look has no kind, and the
    // spawner then adds nothing.
    if (row.kind != ShopRowKind::Cosmetic || row.id > static_cast<std::uint64_t>(kLastItem)) return ShopRowLook{};
    const std::size_t i = row.id;
    const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[i];
    const std::uint16_t a = art_number(i);
    ShopRowLook look;
    look.kind = kind_of_item(i);
    look.rarity = entry.rarity;
    look.name = item_name(lang, entry.key);
    // Frame and Tombstone replace this below with a sprite; Celebration keeps the index, from
    // which the spawner works out its frames.
    look.detail = static_cast<std::int64_t>(i);
    switch (*look.kind) {
        case PreviewKind::Dynamite: look.art = static_cast<std::uint16_t>(9725 + 3 * std::min<std::uint16_t>(a, 4)); break;
        case PreviewKind::Frame: look.art = 1, look.detail = 9740 + std::min<std::uint16_t>(a, 8); break;
        case PreviewKind::Celebration: look.art = 1; break;
        case PreviewKind::Emote: look.art = static_cast<std::uint16_t>(9785 + std::min<std::uint16_t>(a, 13)); break;
        case PreviewKind::Tombstone: look.art = 1, look.detail = 9799 + std::min<std::uint16_t>(a, 3); break;
        case PreviewKind::Skin: look.art = outfit_art(i); break;
    }
    return look;
}

void spawn_cosmetic_preview(const ShopRowLook& look, engine::ChildSpawner& parent, const assets::GameAssets& assets,
                            bool selected, float scale, const eui::Node& node) {
    if (!look.kind) return;
    const float s = scale;
    switch (*look.kind) {
        case PreviewKind::Skin:
            if (selected)
                spawn_image(parent, assets, look.art + 8u, sized(node, 16 * s, 24 * s), 8, 12.5f);
            else
                spawn_image(parent, assets, look.art, sized(node, 16 * s, 24 * s), 8, 6.5f);
            break;
        case PreviewKind::Dynamite:
            spawn_image(parent, assets, look.art, sized(node, 16 * s, 16 * s), 3, selected ? 8.0f : 4.0f);
            break;
        case PreviewKind::Frame: {
            // An item's card is square, 24 by 24 at scale 1; the usual one is 24 by 16.
            const bool item = (look.art & 1u) != 0;
            eui::Node box = sized(node, 24 * s, (item ? 24 : 16) * s);
            box.justify_content = eui::JustifyContent::Center;
            box.align_items = eui::AlignItems::Center;
            const auto card = static_cast<sprites::SpriteId>(item ? std::clamp<std::int64_t>(look.detail, 0, sprites::LAST_SPRITE_ID) : 138);
            parent.spawn(box, sprites::sprite_image_node(assets, card), eui::Pickable::ignore())
                .with_children([&](engine::ChildSpawner& f) {
                    f.spawn(sized(eui::Node{}, 8 * s, 8 * s), sprites::sprite_image_node(assets, 2324),
                            eui::Pickable::ignore());
                });
            break;
        }
        case PreviewKind::Emote: spawn_image(parent, assets, look.art, sized(node, 16 * s, 16 * s)); break;
        case PreviewKind::Celebration: {
            // The stepped side turned back into a multiplier: scale 3 gives a side of 64, so k is
            // 2 and the figure is 32 by 48 in a 64 px box.
            const float k = celebration_side(s) / 32.0f;
            const float t = selected ? 1.0f : 0.5f;
            eui::Node box = sized(node, 32 * k, 32 * k);
            box.justify_content = eui::JustifyContent::Center;
            box.align_items = eui::AlignItems::End;
            parent.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
                spawn_image(b, assets, 202, sized(eui::Node{}, 16 * k, 24 * k), 6, 9.0f * t);
                if (look.art == 1) {
                    const std::int64_t d = look.detail;
                    const std::uint16_t a = d >= 0 && d <= kLastItem ? art_number(static_cast<std::size_t>(d)) : 0;
                    // Six frames per effect, so place 2 starts at 9761. A detail outside the
                    // catalogue plays the first effect.
                    const std::uint64_t first = d >= 0 && d <= kLastItem ? 9749u + 6u * std::min<std::uint16_t>(a, 5) : 9749u;
                    spawn_image(b, assets, first, over_all(), 6, 8.0f * t);
                }
            });
            break;
        }
        case PreviewKind::Tombstone: {
            eui::Node box = sized(node, 16 * s, 16 * s);
            parent.spawn(box, sprites::sprite_image_node(assets, 0), eui::Pickable::ignore())
                .with_children([&](engine::ChildSpawner& b) {
                    // The usual tombstone is the base picture alone. A negative detail is raised
                    // to 0 first, as the unsigned cast would wrap it to a huge number.
                    if (look.art & 1u)
                        spawn_image(b, assets, static_cast<std::uint64_t>(std::max<std::int64_t>(look.detail, 0)),
                                    over_all());
                });
            break;
        }
    }
}

}  // namespace kestrova::client::shop_screen
