/*
 * Turns game values such as a figure number, a clan's symbol and colour or a league tier into
 * sprite ids, and queues the nodes that show them. The ids are a base constant plus an offset, so
 * each offset has to stay inside its run of sprites. Nearly all pictures go through
 * spawn_icon_image, which tints them and keeps them from taking the pointer; the key plates come
 * from spawn_frame. The two figure lookups share one split at figure 32, so the animated body and
 * the still portrait agree.
 */
#include "client/ui/icons.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
using engine::render::srgb;
using sprites::SpriteId;

namespace {

constexpr SpriteId kDiamond = 10525;
// Eight symbols, 10455 to 10462, end right where the backdrops begin, so an offset above 7 would
// show a backdrop as a symbol.
constexpr SpriteId kClanSymbols = 10455;
constexpr SpriteId kClanBackdrops = 10463;
constexpr SpriteId kCrests = 2388;
constexpr SpriteId kStar = 2402;
constexpr SpriteId kArrow = 147;
constexpr SpriteId kFigures = 148, kExtraFigures = 4963;
constexpr SpriteId kPortraits = 2324, kExtraPortraits = 9587;
// Sprites per figure. Both runs end where their portraits begin: 148 + 32 * 68 = 2324 and 4963 +
// 68 * 68 = 9587.
constexpr std::uint32_t kFigureStride = 68;

Color ink() { return srgb(0.16f, 0.12f, 0.20f, 1.0f); }

// An image that pointers pass through.
engine::EntityCommands spawn_icon_image(ChildSpawner& parent, const GameAssets& assets, SpriteId id,
                                        eui::Node node, Color tint) {
    eui::ImageNode image = sprites::sprite_image_node(assets, id);
    image.color = tint;
    return parent.spawn(node, image, eui::Pickable::ignore());
}

// Offset of a figure within the extra run, for figures from 32 up only, since the unsigned
// subtraction wraps below that. Figure 32 gives 0, 99 gives 67, and anything higher stays at 67,
// the last extra figure.
std::uint64_t extra_figure(std::uint64_t figure) { return std::min<std::uint64_t>(figure - 32, 67); }

}  // namespace

Color gain_color() { return srgb(0.5f, 0.9f, 1.0f, 1.0f); }
Color loss_color() { return srgb(1.0f, 0.55f, 0.5f, 1.0f); }

// Figure 2 starts at 148 + 2 * 68 = 284; figure 40 is extra figure 8 and starts at 4963 + 8 * 68 =
// 5507.
sprites::SpriteId figure_first_sprite(std::uint64_t figure) {
    if (figure < 32) return kFigures + kFigureStride * static_cast<SpriteId>(figure);
    return kExtraFigures + kFigureStride * static_cast<SpriteId>(extra_figure(figure));
}

// Portraits are one sprite per figure, so the offset is added without the stride: figure 40 gives
// 9587 + 8 = 9595.
sprites::SpriteId figure_portrait(std::uint64_t figure) {
    if (figure < 32) return kPortraits + static_cast<SpriteId>(figure);
    return kExtraPortraits + static_cast<SpriteId>(extra_figure(figure));
}

void spawn_sprite_icon(ChildSpawner& parent, const GameAssets& assets, float size, Color color) {
    // The text colour is recognised by comparing it with gain_color() and loss_color(), so callers
    // should pass those very values. Any other colour tints the icon unchanged, and the two
    // special tints keep the caller's alpha.
    Color tint = color;
    if (color == gain_color())
        tint = engine::render::linear(1, 1, 1, color.a);
    else if (color == loss_color())
        tint = srgb(1.0f, 0.48f, 0.48f, color.a);
    spawn_icon_image(parent, assets, kDiamond, fixed_node(size, size), tint);
}

void spawn_icon_tile(ChildSpawner& parent, const GameAssets& assets, std::uint8_t icon, std::uint8_t color,
                     float size) {
    eui::Node box = fixed_node(size, size);
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    parent.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& tile) {
        // The backdrop is placed absolutely, so it takes no part in the flex layout and the symbol
        // alone is centred in the box. Colours above 7 show the last backdrop.
        spawn_icon_image(tile, assets, kClanBackdrops + std::min<SpriteId>(color, 7),
                         placed(0, 0, size, size), colors::kWhite);
        // Rounded to whole pixels: a tile of 24 gets a symbol of 15, not 15.36.
        const float symbol = std::round(size * 0.64f);
        eui::Node node;
        node.width = node.height = eui::px(symbol);
        spawn_icon_image(tile, assets, kClanSymbols + std::min<SpriteId>(icon, 7), node, colors::kWhite);
    });
}

void spawn_league_badge(ChildSpawner& parent, const GameAssets& assets, std::uint8_t tier, std::uint8_t stars,
                        bool dim, float scale) {
    const Color tint = dim ? srgb(1, 1, 1, 0.45f) : colors::kWhite;
    eui::Node column;
    column.flex_direction = eui::FlexDirection::Column;
    column.align_items = eui::AlignItems::Center;
    column.row_gap = eui::px(scale);
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& badge) {
        // The top tier's larger crest makes up for its missing stars: at scale 1 it is 32 px high,
        // against 24 + 1 + 4 = 29 for a crest with its star row.
        const float side = (tier == 6 ? 32.0f : 24.0f) * scale;
        eui::Node crest;
        crest.width = crest.height = eui::px(side);
        // The tier is added as it is, so it must be 0..6; an unranked marker such as 255 has to be
        // sorted out before the call.
        spawn_icon_image(badge, assets, kCrests + tier, crest, tint);
        if (tier == 6) return;
        eui::Node row;
        // The fixed height keeps the row's space even with no stars, so badges of the lower tiers
        // are equally high.
        row.height = eui::px(4 * scale);
        row.column_gap = eui::px(scale);
        badge.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& star_row) {
            for (int i = 0; i < std::min<int>(stars, 3); ++i) {
                eui::Node star;
                star.width = star.height = eui::px(4 * scale);
                spawn_icon_image(star_row, assets, kStar, star, tint);
            }
        });
    });
}

void spawn_icon_caption(ChildSpawner& parent, const GameAssets& assets, std::string text) {
    eui::Node cap;
    cap.height = eui::px(11);
    cap.min_width = eui::px(12);
    // The padding is 2 px deeper at the bottom, which lifts the centred text 1 px above the middle
    // of the plate.
    cap.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(3)};
    cap.align_items = eui::AlignItems::Center;
    cap.justify_content = eui::JustifyContent::Center;
    parent.spawn(cap).with_children([&](ChildSpawner& c) {
        spawn_frame(c, assets, pictures::kKeyCap, 3);
        spawn_text(c, std::move(text), {touch_or(6, 7.5f), ink(), Shadow::None});
    });
}

void spawn_player_figure(ChildSpawner& parent, const GameAssets& assets, std::uint64_t figure, float space,
                         Color tint) {
    // Both forms put their nodes straight under the parent, without a box of their own, so the
    // parent's layout decides where the figure stands.
    if (space >= 44) {
        eui::Node shadow;
        // Being absolute, the shadow does not push the body aside; only its bottom is set, so its
        // place across follows the parent's alignment.
        shadow.position_type = eui::PositionType::Absolute;
        shadow.bottom = eui::px(1);
        shadow.width = eui::px(20);
        shadow.height = eui::px(3);
        parent.spawn(shadow, eui::BackgroundColor{srgb(0, 0, 0, 0.45f)}, eui::Pickable::ignore());
        eui::Node body;
        body.width = eui::px(32);
        body.height = eui::px(48);
        const SpriteId first = figure_first_sprite(figure);
        // The animation is given the same first sprite as the image, so the two must be changed
        // together.
        spawn_icon_image(parent, assets, first, body, tint).insert(UiAnim{first, 8, 6.5f});
        return;
    }
    eui::Node still;
    still.width = still.height = eui::px(32);
    still.margin.bottom = eui::px(1);
    spawn_icon_image(parent, assets, figure_portrait(figure), still, tint);
}

void spawn_option_preview(ChildSpawner& parent, const GameAssets& assets, PreviewContent content, float size,
                          float font_size, bool highlighted) {
    eui::Node plate_node;
    plate_node.height = eui::px(size);
    plate_node.min_width = eui::px(size + 2);
    plate_node.padding = {eui::px(4), eui::px(4), eui::px(1), eui::px(3)};
    plate_node.align_items = eui::AlignItems::Center;
    plate_node.justify_content = eui::JustifyContent::Center;
    plate_node.flex_shrink = 0;
    parent.spawn(plate_node, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
        spawn_frame(p, assets, pictures::kKeyCap, 3, highlighted ? colors::kGold : colors::kWhite);
        if (content.kind == PreviewContent::Kind::Text) {
            spawn_text(p, std::move(content.text), {text_size(font_size), ink(), Shadow::None});
            return;
        }
        // The arrow leaves 5 px of the plate's height free but stays within 5..9 px: a size of 11
        // gives 6, 8 gives 5 and 20 gives 9.
        const float side = std::min(std::max(size - 5, 5.0f), 9.0f);
        eui::UiTransform turn;
        // The content holds degrees while the transform takes radians, so 90 becomes about 1.57.
        turn.rotation = content.degrees * std::numbers::pi_v<float> / 180.0f;
        eui::Node arrow;
        arrow.width = arrow.height = eui::px(side);
        spawn_icon_image(p, assets, kArrow, arrow, srgb(0.16f, 0.12f, 0.20f, 0.85f)).insert(turn);
    });
}

}  // namespace kestrova::client::ui
