// The profile's ranks per mode this season: five rows on a narrow page,
// five cards side by side on a wide one.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/account_pages/palette.hpp"
#include "client/account_pages/player_panel.hpp"
#include "client/account_pages/profile_page.hpp"
#include "client/assets/assets.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
namespace colors = ui::colors;

namespace {

// Builds the box with the player's rank in each league mode, for at most five modes. For each one,
// build_profile_modes looks up the rating by the mode's key, has it reduced to a ModeSummary of
// place, colour and texts, and spawns that as a row on a narrow page or a card on a wide one. A
// mode without games takes the same path, but in this grey and with a faded emblem. The season
// title that heads the box is also used by the profile card.
constexpr Srgb kUnplayed{0.478f, 0.525f, 0.620f};

// The box's own names: the fifth mode is the squads' one.
const Names kBoxModeNames[] = {{"Clássico", "Classic", "Clásico"}, {"Mata-mata", "Deathmatch", "A muerte"},
                            {"Garimpo", "Gold Rush", "Fiebre del oro"}, {"Pintura", "Paint", "Pintura"},
                            {"Esquadrão", "Squad", "Escuadrón"}};

Color tile_background() { return srgb(0.047f, 0.063f, 0.110f); }

void spawn_emblem(ChildSpawner& parent, const PageContext& c, sprites::SpriteId base, std::uint8_t league, float side,
                  bool played) {
    // The emblems of one set follow each other by league, so base 2395 with league 2 gives 2397.
    // The cards use a second set that starts at 2388, seven ids lower; a league number of 7 there
    // would already reach into the rows' set.
    ui::spawn_picture(parent, *c.assets, base + league, side, side, ui::with_alpha(colors::kWhite, played ? 1.0f : 0.45f));
}

}  // namespace

std::string season_title(Lang lang, const protocol::SeasonInfo& season) {
    // A season with an end date shows just its name. One without is still running and gets the
    // suffix, so "Season 3" becomes "Season 3 (current)".
    if (season.ends_at) return season.name;
    return fmt::format("{} ({})", season.name, pick(Names{"atual", "current", "actual"}, lang));
}

const protocol::ModeRating* rating_of_mode(std::span<const protocol::ModeRating> modes, std::string_view key) {
    // Compares the rating's key, not its position in the list, so the order of the ratings does
    // not matter. If a key occurred twice, the first would win. The result points into the
    // caller's list and is valid no longer than that list.
    const auto it = std::ranges::find(modes, key, &protocol::ModeRating::mode);
    return it == modes.end() ? nullptr : &*it;
}

ModeSummary mode_rating_summary(Lang lang, const protocol::ModeRating* rating) {
    ModeSummary s;
    // A missing rating is placed as if it had 0 points, so there is a league and division to show
    // even for a mode without a record.
    const std::int32_t p = rating ? rating->points : 0;
    const LeaguePlace place = league_of_points(p);
    s.league = place.league;
    s.division = place.division;
    // It is the games that count, not the record: a rating with points but no games keeps the
    // league of its points, yet appears grey and without a score.
    s.played = rating && rating->games > 0;
    s.colour = s.played ? league_info(place.league).colour : kUnplayed;
    // Leaving here also guarantees that rating is not null for everything below, which
    // dereferences it unchecked. The peak stays empty.
    if (!s.played) {
        s.text = pick(Names{"sem partidas", "no games yet", "sin partidas"}, lang);
        return s;
    }
    // Below 1800 the text shows progress within the current hundred: 1234 points give "34/100".
    // From 1800 on it is the full number, "1800 points". Negative points are raised to 0 before
    // the remainder, because -40 % 100 is -40 in C++.
    s.text = p < 1800 ? fmt::format("{}/100", std::max(p, 0) % 100)
                      : fmt::format("{} {}", p, pick(Names{"pontos", "points", "puntos"}, lang));
    // A ranked player's position is appended to the score, as in "34/100 · #7"; without a position
    // the score stands alone.
    if (rating->position) s.text = fmt::format("{} \u00b7 #{}", s.text, *rating->position);
    if (rating->peak_points > rating->points) {
        const LeaguePlace peak = league_of_points(rating->peak_points);
        // A peak with more points is still left out when it falls in the same league and division
        // as now, since its label would repeat the current one.
        if (peak != place)
            s.peak = fmt::format("{} {}", pick(Names{"pico", "peak", "máximo"}, lang), league_tier_label(lang, peak));
    }
    return s;
}

void build_profile_modes(ChildSpawner& parent, const PageContext& c, const protocol::Profile& profile, float width,
                         eui::Node node) {
    node.width = eui::px(width);
    node.flex_shrink = 0;
    ui::spawn_bordered_box(parent, node, false).with_children([&](ChildSpawner& box) {
        // The 10 taken off the width here is the same allowance that the card width below starts
        // from, so the two have to change together.
        ui::spawn_labeled_row(box, nullptr, 0, season_title(c.lang, profile.season), width - 10);
        const auto modes = league_modes();
        eui::Node list;
        list.width = eui::percent(100);
        list.flex_shrink = 0;
        if (c.narrow) {
            list.flex_direction = eui::FlexDirection::Column;
            list.row_gap = eui::px(3);
        } else {
            list.column_gap = eui::px(3);
        }
        // The 12 is the four gaps of 3 px between five cards. At a width of 500 this is 478 / 5 =
        // 95.6, rounded down to 95; the five cards and gaps then take 487 of the 490 available.
        // Rounding up could overrun it.
        const float card = std::floor((width - 10 - 12) / 5);
        box.spawn(list, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            // The limit of 5 is the length of kBoxModeNames, which is read with the same index as
            // the league modes. The two lists therefore have to keep the same order, or a mode
            // would appear under another's name.
            for (std::size_t m = 0; m < modes.size() && m < 5; ++m) {
                const ModeSummary s = mode_rating_summary(c.lang, rating_of_mode(profile.modes, modes[m].key));
                const Color colour = to_color(s.colour);
                const std::string tier = league_tier_label(c.lang, {s.league, s.division});
                const std::string& name = pick(kBoxModeNames[m], c.lang);
                if (c.narrow) {
                    eui::Node row;
                    row.column_gap = eui::px(4);
                    row.align_items = eui::AlignItems::Center;
                    row.flex_shrink = 0;
                    l.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                        ui::spawn_picture(r, *c.assets, modes[m].icon, 12, 12);
                        eui::Node slot;
                        // A fixed width for the name makes the emblems and scores line up from row
                        // to row, however long the mode's name is.
                        slot.width = eui::px(62);
                        slot.flex_shrink = 0;
                        ui::spawn_text(r, name, {large_text(6.5f), light()}, slot);
                        spawn_emblem(r, c, 2395, s.league, 12, s.played);
                        eui::Node words;
                        words.flex_direction = eui::FlexDirection::Column;
                        r.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
                            ui::spawn_text(w, tier, {large_text(6.5f), colour});
                            ui::spawn_text(w, s.text, {large_text(5.5f), s.played ? colors::kWhite : note_grey()});
                        });
                    });
                    // The row is complete; the rest of the loop body builds the wide page's card.
                    continue;
                }
                eui::Node column;
                column.width = eui::px(card);
                column.flex_direction = eui::FlexDirection::Column;
                column.align_items = eui::AlignItems::Center;
                column.row_gap = eui::px(2);
                column.flex_shrink = 0;
                l.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                    eui::Node head;
                    head.column_gap = eui::px(3);
                    head.align_items = eui::AlignItems::Center;
                    k.spawn(head, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
                        ui::spawn_picture(h, *c.assets, modes[m].icon, 10, 10);
                        ui::spawn_text(h, name, {large_text(5.5f), light()});
                    });
                    const float high = c.short_page ? 36 : 42;
                    eui::Node emblem;
                    emblem.width = eui::px(card - 6);
                    emblem.height = eui::px(high);
                    emblem.border = eui::UiRect::all(eui::px(1));
                    emblem.align_items = eui::AlignItems::Center;
                    emblem.justify_content = eui::JustifyContent::Center;
                    emblem.flex_shrink = 0;
                    // A little of the league's colour is mixed into the dark tile, so the box
                    // follows the rank; an unplayed mode gets its tint from the grey in the same
                    // way.
                    const Color fill = ui::with_alpha(ui::mix_srgb(tile_background(), colour, 0.12f), 0.843f);
                    k.spawn(emblem, eui::BackgroundColor{fill}, eui::BorderColor{ui::with_alpha(colour, 0.5f)},
                            eui::Pickable::ignore())
                        .with_children([&](ChildSpawner& e) {
                            const bool top = s.league == kTopLeague;
                            spawn_emblem(e, c, 2388, s.league, top ? 32 : 24, s.played);
                            // A mode without games gets no twinkles even if its points place it in
                            // the top league, though it still gets the larger emblem.
                            if (top && s.played) {
                                // The second point moves with the box: a card 95 wide and 42 high
                                // puts it at {81, 30}.
                                const ui::SparklePoint points[] = {{2, 3}, {card - 14, high - 12}};
                                ui::spawn_twinkles(e, points);
                            }
                        });
                    // Returns a fresh node for each text, capped at 4 px less than the card, so a
                    // long tier or score does not widen its column.
                    const auto fitted = [&] {
                        eui::Node n;
                        n.max_width = eui::px(card - 4);
                        return n;
                    };
                    ui::spawn_text(k, tier, {large_text(6.0f), colour}, fitted());
                    ui::spawn_text(k, s.text, {large_text(5.5f), s.played ? colors::kWhite : note_grey(),
                                               ui::Shadow::Standard, true, engine::text::Justify::Center},
                                   fitted());
                    // The peak has a place on the wide cards only; the narrow rows above do not
                    // show it.
                    if (s.peak)
                        ui::spawn_text(k, *s.peak, {ui::touch_layout() ? 7.0f : 5.0f, note_grey()}, fitted());
                });
            }
        });
    });
}

}  // namespace kestrova::client::account_pages
