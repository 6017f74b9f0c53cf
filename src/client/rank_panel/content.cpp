// The rank panel's content: the outcome row (emblem, points, league line,
// division bar, place), the coins, the pass column, the league move and the
// notices.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/account_pages/league.hpp"
#include "client/assets/assets.hpp"
#include "client/menu/texts.hpp"
#include "client/net/net.hpp"
#include "client/rank_panel/rank_panel.hpp"
#include "client/rank_panel/texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::rank_panel {

namespace eui = engine::ui;
namespace ap = account_pages;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

// kEmblems is the first of a run of pictures indexed by league, so league 3 uses 2391. The others
// are single pictures.
constexpr sprites::SpriteId kEmblems = 2388, kPip = 2402, kSpark = 124, kCoin = 9723, kGate = 2403, kShield = 2404;
// The width limit shared by the wrapped notes and the protection row.
constexpr float kNoteWidth = 182;

Color muted() { return srgb(196 / 255.0f, 186 / 255.0f, 210 / 255.0f); }
Color gold() { return srgb(1.0f, 214 / 255.0f, 82 / 255.0f); }
Color gain() { return srgb(0.45f, 0.9f, 0.5f); }
Color loss() { return srgb(1.0f, 0.55f, 0.5f); }
Color warn() { return srgb(1.0f, 0.75f, 0.5f); }
Color info() { return srgb(0.7f, 0.85f, 1.0f); }
Color track() { return srgb(0.16f, 0.12f, 0.22f); }
// Used for the part of the pass bar that was already filled before this match.
Color earlier() { return srgb(0.75f, 0.62f, 0.2f); }
Color white() { return srgb(1, 1, 1); }

// Normal, then touch.
float sz(float normal, float touch) { return ui::touch_or(normal, touch); }

void words(ChildSpawner& p, std::string s, float size, Color colour) { ui::spawn_text(p, std::move(s), {size, colour}); }

// A centred note that wraps within the panel's width.
void note(ChildSpawner& p, std::string s, float size, Color colour) {
    // The width limit and the wrap flag work together: without the limit a long sentence would
    // have no edge to break at.
    eui::Node n;
    n.max_width = eui::px(kNoteWidth);
    ui::TextLook look{size, colour};
    look.wrap = true;
    look.justify = engine::text::Justify::Center;
    ui::spawn_text(p, std::move(s), look, n);
}

// Items of different heights, such as an icon beside text, share one middle line.
eui::Node centred_row(float gap) {
    eui::Node n = ui::row(gap);
    n.align_items = eui::AlignItems::Center;
    return n;
}

// The emblem of the league reached, with a pip for each division below it. The box is 34 by 40
// whatever it contains, so the text beside it does not shift between leagues, and the sparks can
// count on its centre.
void emblem_box(ChildSpawner& row, const assets::GameAssets& assets, const protocol::server_msg::RankedResult& r,
                bool pop, float now) {
    const ap::LeaguePlace after = ap::league_of_points(r.points_after);
    const bool top = after.league == ap::kTopLeague;
    eui::Node box = ui::fixed_node(34, 40);
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    row.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        eui::Node column = ui::column(1);
        column.align_items = eui::AlignItems::Center;
        b.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            // The top league shows no pips, so its emblem takes the larger size.
            const float side = top ? 32 : 24;
            auto emblem = c.spawn(ui::fixed_node(side, side), sprites::sprite_image_node(assets, kEmblems + after.league),
                                  eui::UiTransform{}, eui::Pickable::ignore());
            // The emblem and the sparks get the same start time, so their animations run together.
            if (pop) emblem.insert(PopBadge{now});
            // Leaves just this inner builder; the sparks below are still added for the top league.
            if (top) return;
            eui::Node pips = ui::row(1);
            // The fixed height keeps the row's space even when the division is 0 and no pip is
            // drawn.
            pips.height = eui::px(4);
            c.spawn(pips, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
                for (int i = 0; i < after.division; ++i)
                    p.spawn(ui::fixed_node(4, 4), sprites::sprite_image_node(assets, kPip), eui::Pickable::ignore());
            });
        });
        if (!pop) return;
        // Six sparks, 60 degrees apart and turned by 0.4 radians, so none starts exactly level
        // with the centre. They are children of the box, not of the column, because their places
        // are measured from the box's corner.
        for (int i = 0; i < 6; ++i) {
            eui::ImageNode image = sprites::sprite_image_node(assets, kSpark);
            // Starts fully transparent; spark_place also gives 0 as its third value at time 0.
            image.color = srgb(1.0f, 0.9f, 0.5f, 0.0f);
            const float angle = static_cast<float>(i) / 6.0f * 6.2831855f + 0.4f;
            const SparkPlace at = spark_place(0, angle);
            b.spawn(ui::placed(at.left, at.top, 5, 5), image, Spark{now, angle}, eui::Pickable::ignore());
        }
    });
}

void outcome_row(ChildSpawner& p, const assets::GameAssets& assets, const protocol::server_msg::RankedResult& r,
                 Lang lang, bool pop, float now) {
    p.spawn(centred_row(8), eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
        emblem_box(row, assets, r, pop, now);
        row.spawn(ui::column(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            t.spawn(centred_row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& pts) {
                const float size = sz(9, 10.5f);
                words(pts, std::to_string(r.points_before), size, muted());
                words(pts, "»", size, muted());
                words(pts, std::to_string(r.points_after), size, white());
                // Widened before subtracting, so the difference is taken in 64 bits. Zero keeps
                // the muted colour.
                const std::int64_t d = static_cast<std::int64_t>(r.points_after) - r.points_before;
                words(pts, difference_text(r.points_before, r.points_after), size, d > 0 ? gain() : d < 0 ? loss() : muted());
            });
            words(t, outcome_league_line(lang, r.points_after, r.board_position), sz(7, 8.5f), gold());
            // From the first point of the top league on there is no next division to fill, so the
            // bar is left out.
            if (r.points_after < ap::kLeaguePoints * ap::kTopLeague) {
                // Negative points count as 0, since the remainder of a negative number would be
                // negative too. A remainder of 40 becomes 0.4 and a bar 40 percent wide; the clamp
                // below stops it overflowing the track.
                const float fill = static_cast<float>(std::max(r.points_after, 0) % ap::kDivisionPoints) / 100.0f;
                t.spawn(ui::fixed_node(110, 4), eui::BackgroundColor{track()}, eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& bar) {
                        eui::Node f;
                        f.width = eui::percent(std::clamp(fill * 100.0f, 0.0f, 100.0f));
                        f.height = eui::percent(100);
                        bar.spawn(f, eui::BackgroundColor{gold()}, eui::Pickable::ignore());
                    });
            }
            words(t, placement_text(lang, r.position, r.humans), sz(6.5f, 8), muted());
        });
    });
}

// An item's icon by its slot; none for a celebration, an unknown key or an
// index past the pictures.
std::optional<sprites::SpriteId> item_icon(std::string_view key) {
    const auto number = protocol::cosmetic_exists(key);
    if (!number) return std::nullopt;
    const std::uint8_t i = protocol::cosmetic_kind_index(*number);
    switch (protocol::cosmetic_catalogue()[*number].slot) {
        // Unlike the other slots, a skin past the last picture gets that last one, 9587 + 67 =
        // 9654, instead of none.
        case protocol::CosmeticSlot::Skin: return static_cast<sprites::SpriteId>(9587 + std::min<std::uint32_t>(i, 67));
        case protocol::CosmeticSlot::Dynamite:
            // Dynamite pictures lie three apart: index 2 is 9725 + 6 = 9731.
            return i <= 4 ? std::optional(static_cast<sprites::SpriteId>(9725 + 3 * i)) : std::nullopt;
        case protocol::CosmeticSlot::Frame: return i <= 8 ? std::optional<sprites::SpriteId>(9740 + i) : std::nullopt;
        case protocol::CosmeticSlot::Emote: return i <= 13 ? std::optional<sprites::SpriteId>(9785 + i) : std::nullopt;
        case protocol::CosmeticSlot::Tombstone: return i <= 3 ? std::optional<sprites::SpriteId>(9799 + i) : std::nullopt;
        case protocol::CosmeticSlot::Celebration: return std::nullopt;
    }
    // Reached only by a slot value outside the cases above.
    return std::nullopt;
}

// Stacks what the pass gained: XP earned, a cap notice, the level with its bar, a level-up line,
// missions and rewards. pass_texts and pass_reward_lines have already chosen the wording and what
// to leave out; an absent optional simply adds no line.
void pass_column(ChildSpawner& p, const assets::GameAssets& assets, const protocol::OutcomeExtra& pass, Lang lang) {
    const PassTexts t = pass_texts(lang, pass);
    eui::Node column = ui::column(2);
    column.align_items = eui::AlignItems::Center;
    p.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        c.spawn(centred_row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
            words(r, t.earned, sz(8, 9.5f), gold());
            if (t.breakdown) words(r, *t.breakdown, sz(6, 7.5f), muted());
        });
        if (t.capped) note(c, *t.capped, sz(6.5f, 8), warn());
        c.spawn(centred_row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
            words(r, t.level, sz(7, 8.5f), t.levelled ? gold() : white());
            r.spawn(ui::fixed_node(90, 4), eui::BackgroundColor{track()}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& bar) {
                    // Both fills are absolute, so they lie on top of each other in the bar instead
                    // of side by side.
                    const auto fill = [&](float f, Color colour) {
                        eui::Node n;
                        n.position_type = eui::PositionType::Absolute;
                        n.width = eui::percent(std::clamp(f, 0.0f, 1.0f) * 100.0f);
                        n.height = eui::percent(100);
                        bar.spawn(n, eui::BackgroundColor{colour}, eui::Pickable::ignore());
                    };
                    // The new total goes in first and the earlier part over it, which leaves just
                    // the gain in the brighter colour. With 0.3 before and 0.5 now, the stretch
                    // from 30 to 50 percent shows as gained. In the other order the new fill would
                    // hide the old one.
                    fill(t.new_fill, t.levelled ? gold() : gain());
                    fill(t.old_fill, earlier());
                });
            words(r, t.level_xp, sz(6, 7.5f), muted());
        });
        if (t.level_up) words(c, *t.level_up, sz(8, 9.5f), gold());
        for (const std::string& m : t.missions) note(c, m, sz(6.5f, 8), gain());
        if (t.more_missions) words(c, *t.more_missions, sz(6, 7.5f), muted());
        const RewardLines rewards = pass_reward_lines(lang, pass);
        for (const ItemNotice& n : rewards.shown) {
            // Coins and diamonds have their own icons; other rewards are looked up by key. Where
            // item_icon finds none, the row still appears with its text alone.
            c.spawn(centred_row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                if (n.kind == protocol::RewardKind::Coins)
                    r.spawn(ui::fixed_node(9, 9), sprites::sprite_image_node(assets, kCoin), eui::Pickable::ignore());
                else if (n.kind == protocol::RewardKind::Diamonds)
                    ui::spawn_sprite_icon(r, assets, 9, white());
                else if (const auto icon = item_icon(n.key))
                    r.spawn(ui::fixed_node(11, 11), sprites::sprite_image_node(assets, *icon), eui::Pickable::ignore());
                words(r, n.text, sz(6.5f, 8), white());
            });
        }
        // The pattern depends on the language, so it is marked as a runtime string and not checked
        // at compile time. Each of the three may use just the one argument given; a second
        // placeholder would make fmt throw.
        if (rewards.more)
            words(c, fmt::format(fmt::runtime(pick(Names{"e mais {}", "and {} more", "y {} más"}, lang)), rewards.more),
                  sz(6, 7.5f), muted());
    });
}

}  // namespace

// Scale of the emblem secs after the pop began: from 1.5 down to 1 in half a second, fast at first
// and then slowing. At 0.25 s, q is 0.5 and the scale 1.5 - 0.5 * 0.875 = 1.0625. The clamp holds
// it at 1 afterwards.
float pop_scale(float secs) {
    const float p = std::clamp(2.0f * secs, 0.0f, 1.0f);
    const float q = 1.0f - p;
    return 1.5f - 0.5f * (1.0f - q * q * q);
}

// Place of a spark's top-left corner within the emblem box over 1.4 s. (17, 20) is the middle of
// the 34 by 40 box, and 2.5 is half the spark's own size; changing either size means changing
// these too. The radius grows from 12 to 28 while the spark drifts up by 6.
SparkPlace spark_place(float secs, float angle) {
    const float p = std::clamp(secs / 1.4f, 0.0f, 1.0f);
    // The third value returned follows half a sine wave: 0 at the start, 0.85 at 0.7 s and back to
    // about 0 at the end, so the spark neither appears nor vanishes abruptly.
    const float radius = 12.0f + 16.0f * p;
    return {17.0f + radius * std::cos(angle) - 2.5f, 20.0f + radius * std::sin(angle) - 6.0f * p - 2.5f,
            0.85f * std::sin(3.14159265f * p)};
}

// Without a result the panel holds a single line, which says either that points are being
// calculated or, once waited_out is set, that they are unavailable. With one, the sections are
// added in order and those with nothing to tell are skipped.
void build_rank_panel_content(ChildSpawner& parent, const std::optional<protocol::server_msg::RankedResult>& result,
                              bool waited_out, Lang lang, const assets::GameAssets& assets, std::uint8_t effects,
                              float now) {
    if (!result) {
        words(parent,
              std::string(menu::account_text(lang, waited_out ? menu::AccountText::PointsUnavailable
                                                              : menu::AccountText::CalculatingPoints)),
              sz(7.5f, 9), muted());
        return;
    }
    const protocol::server_msg::RankedResult& r = *result;
    const LeagueMove move = league_move(r.points_before, r.points_after);
    // The pop and its sparks need both a promotion and an effects level other than 0; a drop or an
    // unchanged league shows a still emblem.
    outcome_row(parent, assets, r, lang, move == LeagueMove::Up && effects != 0, now);
    if (r.coins != 0)
        parent.spawn(centred_row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
            row.spawn(ui::fixed_node(9, 9), sprites::sprite_image_node(assets, kCoin), eui::Pickable::ignore());
            words(row, coins_text(lang, r.coins, r.balance), sz(7, 8.5f), gold());
        });
    if (r.pass) pass_column(parent, assets, *r.pass, lang);
    if (const auto change = league_change_text(lang, r.points_before, r.points_after)) {
        // A promotion gets the larger gold line; any other league move is told in small muted
        // text.
        if (move == LeagueMove::Up)
            words(parent, *change, sz(10, 11.5f), gold());
        else
            words(parent, *change, sz(7.5f, 9), muted());
    }
    // The qualified kGate is the value in the message, the plain one the picture's number. Any
    // protection other than the gate shows the shield.
    if (r.protection) {
        eui::Node row = centred_row(3);
        row.max_width = eui::px(kNoteWidth);
        parent.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
            p.spawn(ui::fixed_node(12, 12),
                    sprites::sprite_image_node(assets, *r.protection == protocol::server_msg::kGate ? kGate : kShield),
                    eui::Pickable::ignore());
            words(p, protection_text(lang, *r.protection, r.points_after), sz(6.5f, 8), info());
        });
    }
    if (r.abandoned) note(parent, abandon_text(lang), sz(6.5f, 8), loss());
    // Depends on the abandon count and not on this match being abandoned, so the notice can also
    // appear after a match played to the end.
    if (const auto block = queue_block_text(lang, r.abandons)) note(parent, *block, sz(6.5f, 8), warn());
}

}  // namespace kestrova::client::rank_panel
