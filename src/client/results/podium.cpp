// The podium results of the modes with at most four players: the headline,
// the podium with its miners, the emote bar, the standings with their
// statistics and counting scores, and the options.

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "client/assets/assets.hpp"
#include "client/emote/emote.hpp"
#include "client/looks.hpp"
#include "client/records/match.hpp"
#include "client/session/player_names.hpp"
#include "client/results/build.hpp"
#include "client/results/results.hpp"
#include "client/results/rules.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/modes/standings.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::results {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

Color podium_colour(Rgb c, float a = 1) { return srgb(c[0], c[1], c[2], a); }

constexpr SpriteId kPodiumLight = 132;  // the soft round glow of the effects

std::optional<std::size_t> skin_of(const BuildInput& in, std::size_t slot) {
    return in.outfits ? looks::outfit_of(*in.outfits, slot) : std::nullopt;
}

std::uint8_t race_of(const BuildInput& in, std::size_t slot) {
    return in.races ? looks::race_of(*in.races, slot) : static_cast<std::uint8_t>(slot % 4);
}

// The plain look stacked in the match's order, each layer filling the box;
// siblings draw in spawn order, so no layer needs a z of its own.
void spawn_race_figure(ChildSpawner& box, const BuildInput& in, const core::Standing& s, bool winner_column) {
    const Color dress = podium_colour(ui::slot_rgb(s.slot));
    for (const FigureLayer& layer : race_figure(race_of(in, s.slot), winner_column)) {
        eui::ImageNode image = sprites::sprite_image_node(*in.assets, layer.base);
        if (layer.dressed) image.color = dress;
        box.spawn(PodiumMiner{layer.base, winner_column, s.placement, !layer.animated, s.slot}, ui::fill(),
                  std::move(image), eui::UiTransform{}, eui::Pickable::ignore());
    }
}

void spawn_column(ChildSpawner& row, const BuildInput& in, const core::Standing& s, bool winner_column) {
    const assets::GameAssets& assets = *in.assets;
    const float small = in.touch ? 11.5f : 10;
    eui::Node column;
    column.flex_direction = eui::FlexDirection::Column;
    column.align_items = eui::AlignItems::Center;
    row.spawn(column).with_children([&](ChildSpawner& c) {
        eui::Node miner = ui::fixed_node(32, 48);
        c.spawn(miner).with_children([&](ChildSpawner& m) {
            // A soft warm light behind the figure, as a lamp over a stage:
            // the dark outfits and races keep their outline against the
            // dark veil, and the light ones lose nothing.
            eui::Node light = ui::fixed_node(54, 68);
            light.position_type = eui::PositionType::Absolute;
            light.left = eui::px(-11);
            light.top = eui::px(-12);
            eui::ImageNode glow = sprites::sprite_image_node(assets, kPodiumLight);
            glow.color = winner_column ? srgb(1.0f, 0.88f, 0.6f, 0.42f) : srgb(0.92f, 0.88f, 0.8f, 0.3f);
            m.spawn(light, std::move(glow), eui::Pickable::ignore());
            if (const auto skin = skin_of(in, s.slot)) {
                const SpriteId base = podium_miner_sprite(skin, s.slot);
                m.spawn(PodiumMiner{base, winner_column, s.placement, false, s.slot}, ui::fill(),
                        sprites::sprite_image_node(assets, base), eui::UiTransform{}, eui::Pickable::ignore());
            } else {
                spawn_race_figure(m, in, s, winner_column);
            }
            if (winner_column && in.worn) {
                if (const auto item = looks::worn_item(*in.worn, looks::kCelebrationKind, s.slot)) {
                    eui::Node over = ui::fixed_node(64, 64);
                    over.position_type = eui::PositionType::Absolute;
                    over.left = eui::px(-16);
                    over.bottom = eui::px(0);
                    m.spawn(over, sprites::sprite_image_node(assets, celebration_sprite(*item)),
                            eui::Pickable::ignore());
                }
            }
            eui::Node balloon = ui::fixed_node(28, 28);
            balloon.position_type = eui::PositionType::Absolute;
            balloon.left = eui::px(2);
            balloon.top = eui::px(-24);
            m.spawn(PodiumBalloon{s.slot}, balloon, sprites::sprite_image_node(assets, 10483), eui::UiTransform{},
                    engine::render::Visibility::Hidden, eui::Pickable::ignore());
        });
        eui::Node block = ui::fixed_node((in.touch && in.landscape) || in.narrow_podium ? 44 : 54, block_height(s.placement));
        block.flex_direction = eui::FlexDirection::Column;
        block.align_items = eui::AlignItems::Center;
        block.padding.top = eui::px(2);
        c.spawn(block).with_children([&](ChildSpawner& b) {
            ui::spawn_frame(b, assets, 140, 4, podium_colour(ui::toward_black(ui::slot_rgb(s.slot), 0.25f)));
            ui::spawn_text(b, rank_label(in.lang, s.placement), {small, s.placement == 1 ? podium_colour(kGold) : Color{1, 1, 1, 1}});
        });
    });
}

void spawn_emote_bar(ChildSpawner& parent, const BuildInput& in) {
    eui::Node bar;
    bar.column_gap = eui::px(4);
    bar.margin.top = bar.margin.bottom = eui::px(2);
    bar.justify_content = eui::JustifyContent::Center;
    bar.align_items = eui::AlignItems::Center;
    const float side = in.touch ? 28 : 22, icon = in.touch ? 20 : 16;
    const std::vector<std::string> slots = protocol::emote_slots(in.emotes);
    parent.spawn(bar).with_children([&](ChildSpawner& b) {
        for (std::size_t i = 0; i < slots.size() && i < 4; ++i) {
            eui::Node button = ui::fixed_node(side, side);
            button.align_items = eui::AlignItems::Center;
            button.justify_content = eui::JustifyContent::Center;
            b.spawn(button, eui::Button{}, eui::ActivateOnPress{})
                .observe<eui::Activate>([i](engine::Trigger<eui::Activate>&, engine::World& world) {
                    world.queue([i](engine::World& w) { emote::emote_from_button(w, i); });
                })
                .with_children([&](ChildSpawner& k) {
                    ui::spawn_frame(k, *in.assets, 138, 4, {1, 1, 1, 1});
                    k.spawn(ui::fixed_node(icon, icon),
                            sprites::sprite_image_node(*in.assets, emote_icon_sprite(slots[i])),
                            eui::Pickable::ignore());
                });
        }
    });
}

void spawn_list_row(ChildSpawner& list, const BuildInput& in, const core::Standing& s, bool winner_row, float width,
                    std::size_t open_cells) {
    const session::Match& match = *in.match;
    const core::Mode mode = match.game.mode;
    const float text = in.touch ? 9.5f : 8, stats = in.touch ? 7.5f : 6;
    eui::Node row = ui::fixed_node(width, in.touch ? 28 : 16);
    // The longest statistics line (Spanish gold rush) needs more than the
    // row's width: outside touch the row grows to fit rather than wrap the score.
    if (!in.touch) {
        row.width = eui::auto_val;
        row.min_width = eui::px(width);
    }
    row.padding = eui::UiRect{eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
    row.column_gap = eui::px(4);
    row.align_items = eui::AlignItems::Center;
    if (in.touch) row.flex_wrap = eui::FlexWrap::Wrap;
    list.spawn(row).with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *in.assets, winner_row ? 10607 : 136, 6, {1, 1, 1, 1});
        // At least the 14 px the place signs need; the English ordinals
        // ("2nd" on a touch screen) are wider and push the portrait along.
        eui::Node place = ui::fixed_node(14, 0);
        place.width = eui::auto_val;
        place.min_width = eui::px(14);
        place.height = eui::auto_val;
        ui::spawn_text(r, rank_label(in.lang, s.placement), {text, winner_row ? podium_colour(kGold) : podium_colour(kLilac)}, place);
        r.spawn(ui::fixed_node(12, 12),
                sprites::sprite_image_node(*in.assets,
                                           list_portrait_sprite(skin_of(in, s.slot), race_of(in, s.slot))),
                eui::Pickable::ignore());
        eui::Node name = ui::fixed_node(in.touch ? 96 : 52, 0);
        name.height = eui::auto_val;
        name.overflow = eui::Overflow::clip();
        const Color name_colour = podium_colour(ui::toward_white(ui::slot_rgb(s.slot), 0.3f));
        r.spawn(name, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
            ui::spawn_text(n, session::player_display_name(match, in.lang, s.slot), {text, name_colour});
        });
        if (const std::optional<session::Rank> rank = session::seat_rank(match, s.slot)) {
            const std::int32_t points = std::max(rank->rating, 0);
            r.spawn(ui::fixed_node(12, 12),
                    sprites::sprite_image_node(*in.assets, 2395 + SpriteId(std::min(points / 300, 6))),
                    eui::Pickable::ignore());
        }
        const std::string line = podium_stats_text(mode, in.lang, s);
        const ScoreWords& words = score_words(mode);
        CountUp count;
        if (mode == core::Mode::Paint) {
            count.target = static_cast<std::int32_t>(static_cast<std::int64_t>(s.score) * 100 /
                                                     static_cast<std::int64_t>(std::max<std::size_t>(open_cells, 1)));
            count.plural = count.singular = fmt::format("%  ({} {})", s.score, menu::menu_text(in.lang, menu::MenuText::Tiles));
        } else {
            count.target = s.score;
            count.singular = fmt::format(" {}", menu::menu_text(in.lang, words.singular));
            count.plural = fmt::format(" {}", menu::menu_text(in.lang, words.plural));
        }
        std::string first = fmt::format("0{}", count.plural);
        eui::Node stats_node;
        stats_node.flex_grow = 1;
        if (in.touch) stats_node.width = eui::percent(100);
        auto spawn_stats = [&] { ui::spawn_text(r, line, {stats, podium_colour(kLilac)}, stats_node); };
        if (!in.touch) spawn_stats();
        eui::Node score;
        score.flex_shrink = 0;
        // In touch the statistics wrap below, so the score would stop short
        // after the name; it keeps to the row's right edge as it does beside
        // the statistics.
        if (in.touch) score.margin.left = eui::auto_val;
        ui::spawn_text(r, std::move(first), {text, {1, 1, 1, 1}, ui::Shadow::Standard, true}, score)
            .insert(std::move(count));
        if (in.touch) spawn_stats();
    });
}

}  // namespace

void build_podium_results(engine::Commands& commands, const BuildInput& given) {
    BuildInput in = given;
    const session::Match& match = *in.match;
    const core::Game& game = match.game;
    const std::vector<core::Standing> rows = core::standings(game);
    const bool has_winner = game.phase.winner.has_value();
    const std::uint8_t win = game.phase.winner.value_or(0);

    std::string headline;
    Color headline_colour{1, 1, 1, 1};
    if (has_winner) {
        headline = fmt::format(fmt::runtime(menu::menu_text(in.lang, menu::MenuText::WinsTheMatch)), session::player_display_name(match, in.lang, win));
        headline_colour = podium_colour(ui::toward_white(ui::slot_rgb(win), 0.25f));
    } else {
        headline = menu::menu_text(in.lang, menu::MenuText::Draw);
    }

    bool any_badge = false;
    for (std::size_t slot = 0; slot < game.players.size(); ++slot)
        any_badge = any_badge || session::seat_rank(match, slot).has_value();
    const bool landscape = in.touch && in.landscape;
    const bool emotes = match.online || match.local_players > 0;
    const float width = podium_row_width(in.touch, in.landscape, match.online || match.shown, any_badge);
    // Ranked on a screen narrower than the list and the rank panel side by
    // side (a 4:3 window): the panel beside a narrower podium, as on a wide
    // touch screen, the options under the podium in the height the panel
    // leaves beside it (with an ad's the rows would go past the bottom), and
    // the list under both.
    const bool ranked = match.online && match.online->ranked;
    const bool narrow = ranked && !in.touch && in.landscape && in.ui_width < width + 8 + kRankPanelWidth;
    // A tall window takes the tall touch screen's order, the panel under
    // the podium and the options under it, with keys as with a finger.
    const bool stacked = ranked && !in.landscape;
    // Beside everything on a wide window, the panel is the taller column:
    // the emotes go under it, so the podium, the list and the options fit
    // the window's height.
    const bool panel_column = ranked && !in.touch && !narrow && !stacked;
    in.narrow_podium = narrow;
    const std::size_t open_cells = game.mode == core::Mode::Paint ? core::open_cells_in_force(game).size() : 0;

    const engine::Entity root = spawn_results_overlay(commands, true);
    engine::ChildSpawner top(commands.world(), root);
    add_title_block(top, subtitle_text(game.mode, in.lang), std::move(headline), headline_colour);

    // After a ranked match the rank panel stands beside everything on a
    // wide screen and under the podium on a tall touch screen, the options
    // under it so that they stay on the screen. A wide touch screen has no
    // height for it under the podium: the panel takes the list's place
    // beside the podium, the options go under the podium, and the list
    // follows below both (the screen scrolls to it).
    const bool panel_beside = (ranked && landscape) || narrow;
    const bool options_up = ranked && (in.touch || stacked || narrow);
    eui::Node content;
    content.flex_direction = landscape && !panel_beside ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    content.align_items = landscape && !panel_beside ? eui::AlignItems::Start : eui::AlignItems::Center;
    if (narrow) content.row_gap = eui::px(2);
    content.row_gap = eui::px(3);
    content.column_gap = eui::px(8);
    // Under the narrower podium the options take the panel's width, so the
    // two columns keep within the window.
    const auto options = [&](ChildSpawner& at) {
        add_options_row(at, *in.assets, in.lang, in.options,
                        narrow ? std::optional<float>(kRankPanelWidth) : std::nullopt);
    };
    const auto body = [&](ChildSpawner& c) {
        eui::Node group;
        group.flex_direction = in.touch || narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
        group.row_gap = eui::px(4);
        group.column_gap = eui::px(10);
        group.margin.top = group.margin.bottom = eui::px(4);
        group.align_items = eui::AlignItems::Center;
        const auto podium_group = [&](ChildSpawner& g) {
            eui::Node podium;
            podium.align_items = eui::AlignItems::End;
            podium.column_gap = eui::px(4);
            g.spawn(podium).with_children([&](ChildSpawner& p) {
                for (const std::size_t i : podium_order(rows.size())) {
                    if (rows[i].slot > 3) break;
                    spawn_column(p, in, rows[i], has_winner && win == rows[i].slot);
                }
            });
            // Beside the podium and the list, the bar would take the touch
            // layout of a 16:9 screen past its right edge; under the podium it fits.
            if ((landscape || narrow) && emotes) spawn_emote_bar(g, in);
            if (panel_beside && options_up) options(g);
        };
        if (panel_beside) {
            eui::Node beside;
            beside.align_items = eui::AlignItems::Start;
            beside.column_gap = eui::px(8);
            c.spawn(beside).with_children([&](ChildSpawner& b) {
                b.spawn(group).with_children(podium_group);
                add_rank_panel(b, *in.assets);
            });
        } else {
            c.spawn(group).with_children(podium_group);
        }
        if (!landscape && !narrow && !panel_column && emotes) spawn_emote_bar(c, in);
        if (stacked) {
            add_rank_panel(c, *in.assets);
            options(c);
        }
        eui::Node list;
        list.flex_direction = eui::FlexDirection::Column;
        list.row_gap = eui::px(3);
        list.align_items = eui::AlignItems::Center;
        c.spawn(list).with_children([&](ChildSpawner& l) {
            // Rows share the widest row's width.
            eui::Node standings = list;
            standings.align_items = eui::AlignItems::Stretch;
            l.spawn(standings).with_children([&](ChildSpawner& sl) {
                for (const core::Standing& s : rows)
                    spawn_list_row(sl, in, s, has_winner && s.placement == 1, width, open_cells);
            });
            if (!options_up) options(l);
        });
    };
    if (panel_column) {
        eui::Node beside;
        beside.align_items = eui::AlignItems::Center;
        beside.column_gap = eui::px(8);
        top.spawn(beside).with_children([&](ChildSpawner& b) {
            b.spawn(content).with_children(body);
            eui::Node side;
            side.flex_direction = eui::FlexDirection::Column;
            side.align_items = eui::AlignItems::Center;
            side.row_gap = eui::px(6);
            b.spawn(side).with_children([&](ChildSpawner& p) {
                add_rank_panel(p, *in.assets);
                if (emotes) spawn_emote_bar(p, in);
            });
        });
    } else {
        top.spawn(content).with_children(body);
    }
}

}  // namespace kestrova::client::results
