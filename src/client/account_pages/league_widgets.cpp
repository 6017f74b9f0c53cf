/*
 * Draws one ranked mode's standing as small UI nodes, working everything out from the rating or
 * points passed in on each call. A rating's points go through `league_of_points`, whose league and
 * division choose the emblem, the sparkles and how the three bars fill. The tile and the points
 * text take a null rating, drawn as an unplayed tile and as a loading text. The nodes the widgets
 * spawn themselves ignore picking, so a press has to be handled by whatever holds them.
 */
#include "client/account_pages/league_widgets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "client/account_pages/league.hpp"
#include "client/account_pages/palette.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

constexpr sprites::SpriteId kGateMarker = 2403, kShieldMarker = 2404, kBoxFrame = 2470, kBoxFill = 140;
// Side in pixels of the gate and shield markers. The tile places both at h - kMarker - 3, so in a
// 40 px tile they run from y 25 to 37.
constexpr float kMarker = 12;

Color widget_colour(Srgb c, float alpha = 1) { return srgb(c.r, c.g, c.b, alpha); }
Color tile_back() { return srgb(0.047f, 0.063f, 0.110f); }
Color tick_green(float alpha = 1) { return srgb(0.45f, 0.9f, 0.5f, alpha); }
Color widget_grey() { return srgb(0.659f, 0.714f, 0.824f); }

// Only a pixel value can be used in arithmetic here; a percent or automatic size gives
// `otherwise`.
float px_of(const eui::Val& v, float otherwise) { return v.kind == eui::Val::Kind::Px ? v.value : otherwise; }

}  // namespace

engine::render::Color progress_track_colour() { return srgb(0.05f, 0.04f, 0.09f); }

float league_text(float normal, float large) { return ui::touch_or(normal, large); }

void spawn_progress_bar(ChildSpawner& parent, float width, float height, float fraction, Color colour) {
    // A NaN fraction reads as empty rather than reaching the layout.
    const float f = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    parent.spawn(ui::fixed_node(width, height), eui::BackgroundColor{progress_track_colour()}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& track) {
            // The fill is a share of the track, not a pixel width: a fraction of 0.45 becomes 45
            // percent, and 1.3 was already capped to a full bar above.
            eui::Node fill;
            fill.width = eui::percent(f * 100.0f);
            fill.height = eui::percent(100);
            track.spawn(fill, eui::BackgroundColor{colour}, eui::Pickable::ignore());
        });
}

// Negative points count as 0. The place is filled in whenever the rating has a position, whatever
// the points are, and stays empty for a null rating.
ModePoints mode_points_text(Lang lang, const protocol::ModeRating* rating) {
    if (!rating) return {std::string(pick(Names{"Carregando…", "Loading…", "Cargando…"}, lang)), std::nullopt};
    const std::int32_t p = std::max(rating->points, 0);
    ModePoints out;
    // Below the top league's first point the remainder is the progress inside the division: at 100
    // points a division, 245 reads "45/100" and exactly 300 starts again at "0/100". From that
    // point on the whole total is shown, since there is no next division to count towards.
    if (p < kLeaguePoints * kTopLeague)
        out.points = fmt::format("{}/{}", p % kDivisionPoints, kDivisionPoints);
    else
        out.points = fmt::format("{} {}", p, pick(Names{"pontos", "points", "puntos"}, lang));
    if (rating->position) out.place = fmt::format("#{}", *rating->position);
    return out;
}

void league_badge_tile(ChildSpawner& parent, const assets::GameAssets& assets, const protocol::ModeRating* rating,
                       const eui::Node& style, float scale) {
    // A null rating takes the place of 0 points; with `played` false its emblem is dimmed, and the
    // marker checks below skip it.
    const std::int32_t points = rating ? rating->points : 0;
    const bool played = rating && rating->games > 0;
    const LeaguePlace place = league_of_points(points);
    const Srgb colour = league_colour(rating);
    // Both sides must be in pixels for either to count: 60 px by a percent height gives 40 x 40,
    // not 60 x 40. Nothing else in `style` is read.
    const bool both_px = style.width.kind == eui::Val::Kind::Px && style.height.kind == eui::Val::Kind::Px;
    const float w = both_px ? px_of(style.width, 40) : 40, h = both_px ? px_of(style.height, 40) : 40;
    eui::Node box = ui::fixed_node(w, h);
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    box.border = {eui::px(1), eui::px(1), eui::px(1), eui::px(1)};
    const Color back = ui::with_alpha(ui::mix_srgb(tile_back(), widget_colour(colour), 0.12f), 0.843f);
    parent.spawn(box, eui::BackgroundColor{back}, eui::BorderColor{widget_colour(colour, 0.5f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& tile) {
            const bool top = place.league == kTopLeague;
            // The emblem's crest grows with the scale; a small box takes a
            // smaller scale so the crest and its stars stay inside.
            const float wanted = (top ? 32.0f : 24.0f) * scale + 10.0f;
            // Four pixels are kept free of the box. In a 40 x 40 tile at scale 1 the top league
            // wants 42, gets 36 and so fits at 26 / 32 = 0.81; other leagues want 34 and keep
            // scale 1.
            const float side = std::min({wanted, w - 4, h - 4});
            // The floor of 0.25 keeps the scale positive in a tiny box, where `side` can fall
            // below the 10 px taken off here.
            const float fit = std::max(0.25f, (side - 10.0f) / (top ? 32.0f : 24.0f));
            eui::Node holder = ui::fixed_node(side, side);
            holder.align_items = eui::AlignItems::Center;
            holder.justify_content = eui::JustifyContent::Center;
            eui::UiTransform nudge;
            nudge.translation[0] = nudge.translation[1] = -1;
            tile.spawn(holder, nudge, eui::Pickable::ignore()).with_children([&](ChildSpawner& e) {
                ui::spawn_league_badge(e, assets, place.league, place.division, !played, std::min(scale, fit));
            });
            // The overlay has the tile's own size, so the points are counted from the tile's
            // corner. With w = h = 40 and side = 36 the first one lies at (2, 9.2).
            if (top && played) {
                const float cx = w / 2, cy = h / 2, r = side / 2;
                const std::array<ui::SparklePoint, 4> points{{{cx - r, cy - r * 0.6f},
                                                              {cx + r - 3, cy - r * 0.8f},
                                                              {cx - r * 0.8f, cy + r * 0.6f},
                                                              {cx + r * 0.8f, cy + r * 0.5f}}};
                eui::Node over = ui::placed(0, 0, w, h);
                tile.spawn(over, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                    ui::spawn_twinkles(s, points);
                });
            }
            // The gate takes the lower left corner and the shield the lower right, so a rating
            // with both shows them side by side; in a 40 px tile they span x 1 to 13 and 25 to 37.
            if (rating && gate_league(rating->floor)) {
                eui::Node gate = ui::placed(1, h - kMarker - 3, kMarker, kMarker);
                ui::spawn_picture(tile, assets, kGateMarker, kMarker, kMarker).insert(gate);
            }
            if (rating && shielded(rating->shield)) {
                eui::Node shield = ui::placed(w - kMarker - 3, h - kMarker - 3, kMarker, kMarker);
                shield.align_items = eui::AlignItems::Center;
                shield.justify_content = eui::JustifyContent::Center;
                tile.spawn(shield, sprites::sprite_image_node(assets, kShieldMarker), eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& s) {
                        ui::spawn_text(s, std::to_string(rating->shield), {league_text(6.0f, 7.5f), ui::colors::kWhite});
                    });
            }
        });
}

// Negative points are raised to 0 before both the division and the remainder are taken, so the two
// always describe the same total.
void division_bars(ChildSpawner& parent, float width, std::int32_t points, Color colour) {
    const std::int32_t p = std::max(points, 0);
    const std::uint8_t d = league_of_points(p).division;
    // Rounding down keeps the bars on whole pixels, and the row spreads what is left as gaps: a
    // width of 62 gives three bars of 20 with 1 px between them.
    const float bar = std::floor((width - 2) / 3);
    eui::Node row = ui::fixed_node(width, 4);
    row.justify_content = eui::JustifyContent::SpaceBetween;
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        for (int i = 1; i <= 3; ++i) {
            // Division 2 with 45 points in it gives 1, 0.45 and 0. A division of 0 leaves all
            // three bars empty.
            const float f = d == 0 || i > d ? 0.0f : i < d ? 1.0f : static_cast<float>(p % kDivisionPoints) / 100.0f;
            spawn_progress_bar(r, bar, 4, f, colour);
        }
    });
}

void mode_cell(ChildSpawner& parent, const assets::GameAssets& assets, Lang lang, std::uint8_t mode, bool focused,
               float icon) {
    const auto modes = league_modes();
    // A mode past the end shows the last one instead of reading outside the list: with five modes,
    // 9 becomes 4. The list must not be empty, as size() - 1 would wrap around.
    const ModeInfo& info = modes[std::min<std::size_t>(mode, modes.size() - 1)];
    parent.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        ui::spawn_picture(r, assets, info.icon, icon, icon);
        ui::spawn_text(r, std::string(pick(info.name, lang)),
                       {league_text(7.5f, 9.0f), focused ? ui::colors::kWhite : light()});
    });
}

// `by_any` matters only together with `ticked`; alone it still draws the empty square.
void mode_checkbox(ChildSpawner& parent, const assets::GameAssets& assets, Lang lang, bool ticked, bool by_any,
                   eui::Val width, float height) {
    eui::Node box;
    box.width = width;
    box.height = eui::px(height);
    box.flex_shrink = 0;
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    box.column_gap = eui::px(3);
    parent.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, assets, kBoxFrame, 3);
        const float label = league_text(6.5f, 8.0f);
        if (ticked) {
            ui::spawn_frame(b, assets, kBoxFill, 3, tick_green(by_any ? 0.25f : 0.45f));
            // The default picture is set first and replaced only if the tick icon is found, so a
            // missing icon still leaves a green mark beside the label.
            eui::ImageNode mark = assets::default_picture(assets);
            if (const auto known = assets::ui_image(assets, kTickIcon)) mark.image = *known;
            mark.color = tick_green();
            b.spawn(ui::fixed_node(7, 7), mark, eui::Pickable::ignore());
            ui::spawn_text(b, std::string(pick(Names{"Marcado", "Selected", "Marcado"}, lang)), {label, tick_green()});
        } else {
            eui::Node square = ui::fixed_node(7, 7);
            square.border = {eui::px(1), eui::px(1), eui::px(1), eui::px(1)};
            b.spawn(square, eui::BorderColor{widget_grey()}, eui::Pickable::ignore());
            ui::spawn_text(b, std::string(pick(Names{"Marcar", "Select", "Marcar"}, lang)), {label, widget_grey()});
        }
    });
}

}  // namespace kestrova::client::account_pages
