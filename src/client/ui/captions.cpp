/*
 * Places captions over a page by their bottom edge and decides whether a bare title needs a
 * backdrop. Both builders start from the same absolute node and add one text. The fitted one first
 * estimates the text's width from its character count, without measuring glyphs, at the size it
 * then draws with.
 */
#include "client/ui/captions.hpp"

#include "client/assets/assets.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

namespace {

constexpr std::uint8_t kCaptionIcon = 24;

eui::Node caption_node(CaptionPlace place, float min_height) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(place.x);
    n.width = eui::px(place.w);
    // Turns the downward measure into a distance from the container's bottom: a = 40 and b = 100
    // give 49, which puts the edge at 51, or a + 11. With the bottom fixed and only a minimum
    // height set, a taller caption grows upwards.
    n.bottom = eui::px(place.b - place.a - 11);
    n.min_height = eui::px(min_height);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    return n;
}

// Counts the code points of UTF-8 text by skipping continuation bytes (10xxxxxx), so a two-byte
// "é" counts once, while a letter with a separate combining accent counts twice.
std::size_t scalar_count(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

float caption_size() { return touch_or(6.5f, 8); }

bool title_fits(std::string_view title, float size, float width) {
    // 0.55 written as 11 / 20, so that a title exactly as wide as the room
    // fits rather than losing to the rounding of 0.55.
    // An empty title needs no backdrop however narrow its place.
    const std::size_t chars = scalar_count(title);
    // The 8 matches the 4 pixels of padding on either side of a fitted title. Ten characters at
    // 6.5 need 35.75, so a width of 44 fits them and 43 does not.
    return chars == 0 || static_cast<float>(chars) * size * 11.0f / 20.0f <= width - 8;
}

void spawn_framed_panel(engine::ChildSpawner& parent, const assets::GameAssets& images, CaptionPlace place,
                        std::string title, Color accent) {
    eui::Node tab = caption_node(place, 12);
    tab.padding = {eui::px(6), eui::px(6), eui::px(1), eui::px(2)};
    // Only the left edge gets a border, so the accent shows there as a strip two pixels wide.
    tab.border.left = eui::px(2);
    tab.column_gap = eui::px(4);
    const Color background = mix_srgb(srgb(0.05f, 0.03f, 0.08f, 0.94f), with_alpha(accent, 0.94f), 0.22f);
    parent.spawn(tab, eui::BackgroundColor{background}, eui::BorderColor{accent}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& t) {
            if (const auto icon = assets::ui_image(images, kCaptionIcon)) {
                eui::ImageNode image;
                image.image = *icon;
                image.color = accent;
                t.spawn(fixed_node(7, 7), image, eui::Pickable::ignore());
            } else {
                t.spawn(fixed_node(7, 7), eui::BackgroundColor{accent}, eui::Pickable::ignore());
            }
            spawn_text(t, std::move(title),
                       {caption_size(), mix_srgb(accent, colors::kWhite, 0.25f), Shadow::Standard, true,
                        engine::text::Justify::Center});
        });
}

void spawn_fitted_title(engine::ChildSpawner& parent, CaptionPlace place, std::string title, Color color) {
    const float size = caption_size();
    // Has to be decided before the title is moved into the text below.
    const bool fits = title_fits(title, size, place.w);
    eui::Node n = caption_node(place, 10);
    n.padding = {eui::px(4), eui::px(4), eui::px(fits ? 0.f : 2.f), eui::px(fits ? 0.f : 2.f)};
    const Color background = fits ? engine::render::linear(0, 0, 0, 0) : srgb(0.04f, 0.03f, 0.07f, 0.92f);
    parent.spawn(n, eui::BackgroundColor{background}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& c) {
            spawn_text(c, std::move(title),
                       {size, color, Shadow::Standard, true, engine::text::Justify::Center});
        });
}

}  // namespace kestrova::client::ui
