/*
 * Builds the bar across the top of a page and the stats card it can carry, as trees of flex nodes.
 * The header nests a back button, an optional picture, a column of trail and title, and, outside
 * the touch layout, the card. Presses leave through the observers the caller passes in; the card
 * is a button only when given one, and the header gives it none. The page title goes through the
 * ICU upper-casing here before it is drawn.
 */
#include "client/ui/header.hpp"

#include <unicode/ucasemap.h>

#include <memory>
#include <numbers>

#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

constexpr sprites::SpriteId kCountIcon = 9723;
// The base of the league pictures: the card adds its league number to it, so league 3 is sprite
// 2398.
constexpr sprites::SpriteId kLeagues = 2395;
constexpr sprites::SpriteId kBackArrow = 2476;

void spawn_image(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id, eui::Node node,
                 Color tint = colors::kWhite) {
    eui::ImageNode image = sprites::sprite_image_node(assets, id);
    image.color = tint;
    parent.spawn(node, image, eui::Pickable::ignore());
}

}  // namespace

// Upper-cases UTF-8 by full Unicode mapping, so the result can have more letters than the input
// ("ß" becomes "SS"). On empty text or an ICU failure the text comes back unchanged.
std::string upper_case(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), &ucasemap_close);
    if (U_FAILURE(status) || text.empty()) return std::string(text);
    // Room for a threefold growth in bytes, which a single letter can reach: "ΐ" takes 2 bytes and
    // its capital with two combining marks 6, in a buffer of 10.
    std::string out(text.size() * 3 + 4, '\0');
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t written =
        ucasemap_utf8ToUpper(map.get(), out.data(), std::int32_t(out.size()), text.data(), length, &status);
    // On overflow ICU returns the length it needs. The status has to be reset before the second
    // call, because ICU functions do nothing when handed a failed one. The resized buffer has no
    // room for a terminator, which ICU reports as a warning and not a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.resize(std::size_t(written));
        written = ucasemap_utf8ToUpper(map.get(), out.data(), written, text.data(), length, &status);
    }
    if (U_FAILURE(status)) return std::string(text);
    // Cuts off the unused zero bytes, which would otherwise stay part of the string.
    out.resize(std::size_t(written));
    return out;
}

void spawn_stats_card(ChildSpawner& parent, const assets::GameAssets& assets, const StatsCardSpec& desc,
                      std::optional<ActivateObserver> on_activate) {
    eui::Node card = row(4);
    card.height = eui::px(24);
    card.min_width = eui::px(96);
    card.padding = desc.wide ? eui::UiRect{eui::px(6), eui::px(8), eui::px(4), eui::px(4)}
                             : eui::UiRect{eui::px(4), eui::px(7), eui::px(3), eui::px(4)};
    engine::EntityCommands entity = parent.spawn(card);
    const float small = touch_or(5.5f, 7);
    entity.with_children([&](ChildSpawner& c) {
        // The wide card wears the backdrop its description names, with a thicker border; the
        // narrow one uses the row picture and ignores `desc.backdrop`.
        if (desc.wide)
            spawn_frame(c, assets, desc.backdrop, 6);
        else
            spawn_frame(c, assets, pictures::kRow, 4);
        eui::Node frame;
        // One pixel of padding around the 14-pixel picture makes a 16-pixel square, so the gold
        // frame behind shows around the picture.
        frame.padding = eui::UiRect::all(eui::px(1));
        c.spawn(frame).with_children([&](ChildSpawner& f) {
            spawn_frame(f, assets, pictures::kBox, 3, colors::kGold);
            eui::Node picture;
            picture.width = picture.height = eui::px(14);
            spawn_image(f, assets, desc.picture, picture);
        });
        eui::Node column;
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(1);
        c.spawn(column).with_children([&](ChildSpawner& col) {
            col.spawn(row(3)).with_children([&](ChildSpawner& title) {
                if (desc.emblem) spawn_icon_tile(title, assets, desc.emblem->icon, desc.emblem->color, 9);
                spawn_text(title, desc.title, {touch_or(7.5f, 9), colors::kWhite});
            });
            col.spawn(row(2)).with_children([&](ChildSpawner& figures) {
                // The value 255 marks a card without a league, whose subtitle then starts the
                // line.
                if (desc.league != 255) {
                    eui::Node league;
                    league.width = league.height = eui::px(8);
                    spawn_image(figures, assets, kLeagues + desc.league, league);
                }
                spawn_text(figures, desc.subtitle,
                           {small, desc.subtitle_gold ? colors::kGold : colors::kMuted});
                if (desc.count) {
                    eui::Node icon;
                    icon.width = icon.height = eui::px(7);
                    icon.margin.left = eui::px(3);
                    spawn_image(figures, assets, kCountIcon, icon);
                    spawn_text(figures, std::to_string(*desc.count), {small, colors::kGold});
                }
                if (desc.delta) {
                    // A delta of 0 counts as a gain. The number carries its own minus sign but no
                    // plus, so 5 and -5 differ by sign as well as colour.
                    const Color color = *desc.delta >= 0 ? gain_color() : loss_color();
                    eui::Node holder;
                    holder.margin.left = eui::px(3);
                    figures.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
                        spawn_sprite_icon(h, assets, 7, color);
                    });
                    spawn_text(figures, std::to_string(*desc.delta), {small, color});
                }
            });
        });
    });
    if (on_activate) {
        entity.insert(eui::Button{}, eui::ActivateOnPress{});
        entity.observe<eui::Activate>(std::move(*on_activate));
    }
}

void spawn_page_header(ChildSpawner& parent, const assets::GameAssets& assets, const PageHeaderSpec& desc,
                       ActivateObserver on_back) {
    const bool touch = touch_layout();
    eui::Node bar = row(6);
    bar.position_type = eui::PositionType::Absolute;
    bar.left = bar.right = bar.top = eui::px(0);
    bar.height = eui::px(kPageHeaderHeight);
    bar.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(0)};
    parent.spawn(bar, eui::BackgroundColor{srgb(14 / 255.0f, 19 / 255.0f, 32 / 255.0f, 218 / 255.0f)})
        .with_children([&](ChildSpawner& b) {
            eui::Node back = row(3);
            back.height = eui::px(touch ? 24 : 18);
            // On touch the button loses its caption, so a minimum width keeps it 34 wide around a
            // 14-pixel arrow.
            back.min_width = eui::px(touch ? 34 : 0);
            back.padding = {eui::px(4), eui::px(4), eui::px(2), eui::px(4)};
            back.justify_content = eui::JustifyContent::Center;
            b.spawn(back, eui::Button{}, eui::ActivateOnPress{})
                .with_children([&](ChildSpawner& button) {
                    spawn_frame(button, assets, pictures::kRow, 4);
                    const float side = touch ? 14 : 12;
                    eui::Node arrow;
                    arrow.width = arrow.height = eui::px(side);
                    spawn_image(button, assets, kBackArrow, arrow);
                    if (!touch) spawn_icon_caption(button, assets, desc.back_label);
                })
                .observe<eui::Activate>(std::move(on_back));
            if (desc.picture) {
                eui::Node picture;
                picture.width = picture.height = eui::px(16);
                spawn_image(b, assets, *desc.picture, picture);
            }
            eui::Node middle;
            middle.flex_direction = eui::FlexDirection::Column;
            // Takes the free width of the bar, which pushes the card to the right end.
            middle.flex_grow = 1;
            b.spawn(middle).with_children([&](ChildSpawner& m) {
                eui::Node crumbs = row(2);
                // Hidden, not skipped: on touch the trail is still built but takes no space,
                // leaving the title alone in the column.
                if (touch) crumbs.display = eui::Display::None;
                m.spawn(crumbs).with_children([&](ChildSpawner& trail) {
                    const TextLook look{touch_or(6, 7.5f), colors::kMuted};
                    for (std::size_t i = 0; i < desc.trail.size(); ++i) {
                        // An arrow goes before each entry but the first, so three entries get two
                        // arrows and an empty trail none.
                        if (i > 0) {
                            eui::ImageNode image = sprites::sprite_image_node(assets, pictures::kArrow);
                            image.color = colors::kSection;
                            eui::UiTransform turn;
                            turn.rotation = std::numbers::pi_v<float> / 2;
                            trail.spawn(fixed_node(7, 7), image, turn, eui::Pickable::ignore());
                        }
                        spawn_text(trail, desc.trail[i], look);
                    }
                });
                spawn_text(m, upper_case(desc.title), {touch_or(11.5f, 12), colors::kGold, Shadow::Strong});
            });
            if (desc.card && !touch) spawn_stats_card(b, assets, *desc.card, std::nullopt);
        });
}

}  // namespace kestrova::client::ui
