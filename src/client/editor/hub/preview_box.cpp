/*
 * Sizes and spawns the picture boxes of cards and detail panes: a bordered box tinted by the map's
 * theme, with an image centred in it. The scale and size functions only calculate, and the spawn
 * functions follow their results. For a detail pane, spawn_detail_preview first works out the
 * room, swaps a map picture that does not fit for the thumbnail, and then hands over to
 * spawn_preview_box. Cards go through spawn_tinted_card, whose scaling follows a different rule.
 */
#include "client/editor/hub/preview_box.hpp"

#include <algorithm>
#include <cmath>

#include "client/editor/hub/texts.hpp"
#include "client/glyph_color.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

eui::Node sized(float width, float height) {
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    return n;
}

// Clipping matters to spawn_tinted_card, whose image may be larger than the box.
eui::Node centred_box(float width, float height) {
    eui::Node n = sized(width, height);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.overflow = eui::Overflow::clip();
    n.border = eui::UiRect::all(eui::px(1));
    return n;
}

void spawn_image(engine::ChildSpawner& parent, engine::render::ImageId image, float width, float height,
                 Color tint = srgb(1, 1, 1)) {
    eui::ImageNode picture;
    picture.image = image;
    picture.color = tint;
    parent.spawn(sized(width, height), picture, eui::Pickable::ignore());
}

}  // namespace

// The theme's wall colour stands for the whole theme; its channels are divided by 255 to suit
// srgb.
Color theme_tint(std::uint8_t theme) {
    const GlyphRgb wall = theme_glyph_colors(theme).wall;
    return srgb(wall.r / 255.0f, wall.g / 255.0f, wall.b / 255.0f);
}

void spawn_framed_image(engine::ChildSpawner& parent, engine::render::ImageId image, float width, float height) {
    // The frame is 2 larger each way and padded by 1, which leaves a dark edge of 1 around an
    // image of exactly the size asked for.
    eui::Node frame = sized(width + 2, height + 2);
    frame.padding = eui::UiRect::all(eui::px(1));
    parent.spawn(frame, eui::BackgroundColor{srgb(0, 0, 0, 0.55f)}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& f) { spawn_image(f, image, width, height); });
}

// Leaves 4 free on each side. A 30×20 image in a 100×60 box could grow by min(92 / 30, 52 / 20) =
// 2.6 and is drawn at 2. An empty image gives 0, which also avoids dividing by zero.
float thumbnail_scale(float box_width, float box_height, std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return 0;
    const float s = std::min((box_width - 8) / static_cast<float>(width), (box_height - 8) / static_cast<float>(height));
    // Enlarging goes in whole steps so that each pixel of the image grows by the same amount.
    // Shrinking may use a fraction, so that the whole image fits, and a box under 8 gives 0
    // instead of a negative scale.
    return s >= 1 ? std::floor(s) : std::max(s, 0.0f);
}

void spawn_preview_box(engine::ChildSpawner& parent, float width, float height, std::uint8_t theme,
                       const PreviewPicture& picture, const Caption& caption) {
    const Color tint = theme_tint(theme);
    const Color back = ui::mix_srgb(srgb(0.02f, 0.015f, 0.045f, 0.95f), ui::with_alpha(tint, 0.95f), 0.12f);
    parent
        .spawn(centred_box(width, height), eui::BackgroundColor{back}, eui::BorderColor{ui::with_alpha(tint, 0.5f)},
               eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& b) {
            if (picture.kind == PreviewPicture::MapPicture) {
                // A box shorter than the picture (the Create cards in a low
                // window) shows it smaller, whole, rather than without its
                // top and bottom rows.
                const float k =
                    std::min({1.0f, (width - 4) / kMapPictureWidth, (height - 4) / kMapPictureHeight});
                // In a box less than 4 wide or high k is negative, so it is held at 0 here.
                spawn_framed_image(b, picture.image, kMapPictureWidth * std::max(k, 0.0f),
                                   kMapPictureHeight * std::max(k, 0.0f));
                if (picture.overview && picture.small) {
                    // The small image is stored enlarged by its scale, so dividing gives its size
                    // before that: 120 wide at scale 3 is 40. A scale of 0 counts as 1, which
                    // keeps the division valid.
                    const std::uint32_t s = std::max(picture.small->scale, 1u);
                    const float across = static_cast<float>(picture.small->width / s);
                    const float down = static_cast<float>(picture.small->height / s);
                    // The corner overview is doubled only if it then takes at most a third of the
                    // box's height: in a box 126 high, up to 21 rows are doubled. This k hides the
                    // outer one, which scales the main picture.
                    const float k = std::floor(height / 3) >= 2 * down ? 2.0f : 1.0f;
                    eui::Node corner = sized(across * k + 2, down * k + 2);
                    corner.position_type = eui::PositionType::Absolute;
                    corner.right = eui::px(4);
                    corner.bottom = eui::px(4);
                    corner.border = eui::UiRect::all(eui::px(1));
                    b.spawn(corner, eui::BackgroundColor{srgb(0, 0, 0, 0.7f)},
                            eui::BorderColor{ui::with_alpha(tint, 0.5f)}, eui::Pickable::ignore())
                        .with_children([&](engine::ChildSpawner& c) {
                            spawn_image(c, picture.small->image, across * k, down * k, srgb(1, 1, 1, 0.9f));
                        });
                }
            } else if (picture.kind == PreviewPicture::Thumbnail && picture.small) {
                const float s = thumbnail_scale(width, height, picture.small->width, picture.small->height);
                spawn_framed_image(b, picture.small->image, static_cast<float>(picture.small->width) * s,
                                   static_cast<float>(picture.small->height) * s);
            }
            // Stands outside the picture cases, so a caption also shows in a box without a
            // picture.
            if (caption.color) {
                eui::Node label;
                label.position_type = eui::PositionType::Absolute;
                label.left = eui::px(3);
                label.top = eui::px(3);
                label.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
                b.spawn(label, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.85f)}, eui::Pickable::ignore())
                    .with_children([&](engine::ChildSpawner& l) {
                        ui::spawn_text(l, caption.text, {hub_text_size(5), *caption.color});
                    });
            }
        });
}

// Unlike thumbnail_scale, this never goes below 1: an image too large for the card keeps its size
// and is clipped. A 20×20 image on a 60×30 card could grow by min(2.8, 1.3) and stays at 1. A
// height of 0 leaves the width alone to decide.
float tinted_card_scale(float width, float height, std::uint32_t preview_width, std::uint32_t preview_height) {
    if (preview_width == 0) return 1;
    float f = (width - 4) / static_cast<float>(preview_width);
    if (preview_height > 0) f = std::min(f, (height - 4) / static_cast<float>(preview_height));
    return f >= 1 ? std::floor(f) : 1.0f;
}

engine::EntityCommands spawn_tinted_card(engine::ChildSpawner& parent, float width, float height,
                                         const std::optional<hub_art::MapPreview>& preview, bool selected) {
    const Color tint = theme_tint(preview ? preview->theme : std::uint8_t{255});
    const Color base = srgb(12 / 255.0f, 16 / 255.0f, 28 / 255.0f, 215 / 255.0f);
    const Color back = ui::mix_srgb(base, ui::with_alpha(tint, 215 / 255.0f), 0.12f);
    auto box = parent.spawn(centred_box(width, height), eui::BackgroundColor{back},
                            eui::BorderColor{ui::with_alpha(tint, selected ? 0.95f : 0.5f)}, eui::Pickable::ignore());
    box.with_children([&](engine::ChildSpawner& b) {
        // The box stays empty without a preview, and card_picture lays the type's icon over it.
        if (!preview) return;
        const float g = tinted_card_scale(width, height, preview->width, preview->height);
        spawn_image(b, preview->image, g * static_cast<float>(preview->width),
                    g * static_cast<float>(preview->height));
    });
    return box;
}

// The box is at most 142 wide and between 36 and 126 high. A pane 160×230 with 86 reserved has
// 150×144 to offer, so it gets 142×126 and may show the map picture; at 180 high the box is 142×94
// and may not.
DetailPreviewSize detail_preview_size(float pane_width, float pane_height, float reserved, bool short_preview,
                                      bool has_map_picture) {
    const float h = pane_height - reserved - (short_preview ? 16.0f : 0.0f);
    const float w = pane_width - 10;
    // The test for the map picture uses the room before it is limited, and needs at least 130 ×
    // 114.
    return {std::min(w, 142.0f), std::min(126.0f, std::max(36.0f, h)), has_map_picture && h >= 114 && w >= 130};
}

void spawn_detail_preview(engine::ChildSpawner& parent, bool short_preview, float pane_width, float pane_height,
                          float reserved, std::uint8_t theme, const PreviewPicture& preferred,
                          const Caption& caption) {
    const DetailPreviewSize size = detail_preview_size(pane_width, pane_height, reserved, short_preview,
                                                       preferred.kind == PreviewPicture::MapPicture);
    PreviewPicture picture = preferred;
    // Only the kind changes. The small image is already in the copied picture, so the thumbnail
    // case can draw it at once.
    if (preferred.kind == PreviewPicture::MapPicture && !size.map_picture)
        picture.kind = preferred.small ? PreviewPicture::Thumbnail : PreviewPicture::Nothing;
    spawn_preview_box(parent, size.width, size.height, theme, picture, caption);
}

}  // namespace kestrova::client::editor::hub
