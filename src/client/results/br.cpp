// The battle-royale results: who won, where this machine's player (or team)
// placed, and a short standings list with kills and time survived.

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "client/assets/assets.hpp"
#include "client/looks.hpp"
#include "client/records/match.hpp"
#include "client/session/player_names.hpp"
#include "client/results/build.hpp"
#include "client/results/rules.hpp"
#include "client/session/placement_text.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/text.hpp"
#include "core/modes/standings.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::results {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

Color colour(Rgb c) { return srgb(c[0], c[1], c[2], 1); }

// Row is the height of a standings row; the other three are text sizes. Touch layouts get larger
// values throughout.
struct Sizes {
    float large, row, middle, small;
};
Sizes sizes(bool touch) { return touch ? Sizes{9.5f, 18, 8.5f, 7.5f} : Sizes{8, 16, 7, 6}; }

// A cell of fixed width whose height follows its text, so the row centres it
// beside the portrait and the name.
eui::Node column_cell(float w) {
    eui::Node n;
    n.width = eui::px(w);
    // Without this a long name would squeeze the rank cell and the columns would no longer line up
    // between rows.
    n.flex_shrink = 0;
    return n;
}

eui::Node row_node(float width, float height, float gap) {
    eui::Node n = ui::fixed_node(width, height);
    n.padding = eui::UiRect{eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
    n.column_gap = eui::px(gap);
    n.align_items = eui::AlignItems::Center;
    return n;
}

const Color kGoldOrange = srgb(1.0f, 0.85f, 0.4f, 1);
const Color kLocalBlue = srgb(0.6f, 0.8f, 1.2f, 1);

}  // namespace

// Works out the headline, the player's own line and the entries to show first, and only then
// spawns nodes from top to bottom. The match and the assets are dereferenced unchecked and must be
// set; the outfits may be null.
void build_br_results(engine::Commands& commands, const BuildInput& in) {
    const session::Match& match = *in.match;
    const core::Game& game = match.game;
    const Lang lang = in.lang;
    const Sizes sz = sizes(in.touch);
    const std::vector<core::Standing> rows = core::standings(game);
    const auto* br = std::get_if<core::BrState>(&game.mode_state);
    // Never below 1, because team_of divides by it. A mode without battle-royale state counts as
    // teams of one.
    const std::size_t team_size = br ? std::max<std::uint8_t>(br->team_size, 1) : 1;
    // Decides the whole layout: with teams the entries are `results`, otherwise they are `rows`,
    // and every entry index below belongs to whichever of the two is in use.
    const bool teams =
        (game.mode == core::Mode::BattleRoyale || game.mode == core::Mode::Campaign) && team_size >= 2;
    const bool br_mode = game.mode == core::Mode::BattleRoyale;

    std::optional<std::size_t> local;
    // Online it is this machine's seat. Offline, slot 0 stands for everyone at the machine, and
    // with no local players there is no own entry to mark.
    if (match.online) local = match.online->seat;
    else if (match.local_players >= 1) local = 0;
    // A winner slot that is not a player reads as no winner.
    const bool has_winner = game.phase.winner && *game.phase.winner < game.players.size();
    // Without a winner this is 0, which is also a real slot, so it means something only after
    // has_winner has been checked.
    const std::uint8_t win = has_winner ? *game.phase.winner : 0;
    const auto skin = [&](std::size_t slot) {
        return in.outfits ? looks::outfit_of(*in.outfits, slot) : std::nullopt;
    };
    const auto team_of = [&](std::size_t slot) -> std::size_t {
        // A slot beyond the player list gets its team by position: slot 5 in teams of two falls in
        // team 2.
        return slot < game.players.size() ? game.players[slot].team : slot / team_size;
    };
    const auto name_colour = [&](std::size_t slot) {
        // The mask folds team numbers into the eight palette colours, so team 9 shares the colour
        // of team 1. Outside battle royale the colour goes by slot.
        return colour(
            ui::toward_white(br_mode ? ui::palette_rgb(team_of(slot) & 7) : ui::slot_rgb(slot), 0.3f));
    };

    std::string headline;
    Color headline_colour{1, 1, 1, 1};
    std::string own_line;
    std::vector<TeamResult> results;
    if (teams) results = team_results(game, rows);
    if (!has_winner) {
        headline = menu::menu_text(lang, menu::MenuText::Draw);
    } else if (teams) {
        const std::size_t team = team_of(win);
        headline_colour = colour(ui::palette_rgb(team & 7));
        if (local && team_of(*local) == team) {
            headline = menu::menu_text(lang, menu::MenuText::YourTeamWins);
        } else {
            // The team is named after its first listed member, so the headline does not depend on
            // which member the winner slot points at. The winner's own slot remains if the team
            // has no entry.
            std::size_t named = win;
            for (const TeamResult& t : results)
                if (t.team == team && !t.members.empty()) named = t.members.front();
            // The pattern is a translated text known only at run time, so fmt cannot check it when
            // compiling. Each language's text must have a placeholder that fits this single name.
            headline = fmt::format(fmt::runtime(menu::menu_text(lang, menu::MenuText::TeamWins)), session::player_display_name(match, lang, named));
        }
    } else {
        headline_colour = colour(br_mode ? ui::palette_rgb(win & 7) : ui::slot_rgb(win));
        // Offline, a win by any of the players at this machine counts, not just slot 0: with two
        // of them, slots 0 and 1 both read as ours.
        const bool ours = match.online ? win == match.online->seat : win < match.local_players;
        if (ours) {
            headline = menu::menu_text(lang, menu::MenuText::YouWin);
        } else {
            headline = fmt::format(fmt::runtime(menu::menu_text(lang, menu::MenuText::WinsTheMatch)), session::player_display_name(match, lang, win));
        }
    }

    // Which entries show, and the local one's place among the entries.
    std::optional<std::size_t> local_entry;
    // Stores a position in the list, not a slot or team number, because both the shown entries and
    // the row highlight work with positions.
    if (local) {
        if (teams) {
            const std::size_t team = team_of(*local);
            for (std::size_t i = 0; i < results.size(); ++i)
                if (results[i].team == team) local_entry = i;
        } else {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].slot == *local) local_entry = i;
        }
    }
    if (local_entry) {
        if (teams) {
            // The winner gets no placement line, as the headline already says it. Teams are
            // counted out of the number of teams, single players out of all players.
            const bool won = has_winner && team_of(win) == results[*local_entry].team;
            if (!won) own_line = team_placement_text(lang, results[*local_entry].placement, std::uint32_t(results.size()));
        } else if (!(has_winner && win == *local)) {
            own_line = session::placement_text(lang, rows[*local_entry].placement, std::uint32_t(game.players.size()));
        }
    }
    // The limit passed is six entries for teams and eight for single players, together with the
    // local entry's position. The values returned index the same list as `i` in the loop below.
    const std::vector<std::size_t> shown =
        shown_entries(teams ? results.size() : rows.size(), teams ? 6 : 8, local_entry);

    const engine::Entity root = spawn_results_overlay(commands, true);
    engine::ChildSpawner top(commands.world(), root);
    add_title_block(top, subtitle_text(game.mode, lang), std::move(headline), headline_colour);
    // Tested before the move; nothing after this may read own_line, nor headline after the title
    // block.
    if (!own_line.empty()) ui::spawn_text(top, std::move(own_line), {sz.large, colour(kGold)});
    top.spawn(ui::fixed_node(1, 3));
    const assets::GameAssets& assets = *in.assets;
    // After a ranked match the rank panel stands beside the rows wherever
    // they leave the width for it: under them it runs past the bottom. On a
    // 4:3 window the team rows give up some of their names' width for it
    // (down to the solo rows' width; the names clip).
    const bool ranked = match.online && match.online->ranked;
    constexpr float kSoloRow = 230, kTeamRow = 260, kGap = 8;
    // Needs 230 + 8 + 196 = 434 units of width, so the default 480 is enough in landscape.
    const bool beside = ranked && in.landscape && in.ui_width >= kSoloRow + kGap + kRankPanelWidth;
    // At 480 units the team rows keep their full 260; at 440 they shrink to 236. The condition
    // above keeps them from going under 230.
    const float team_row = beside ? std::min(kTeamRow, in.ui_width - kGap - kRankPanelWidth) : kTeamRow;
    // Both stay on the root when the panel does not stand beside the rows, so the same loop fills
    // either layout.
    engine::Entity rows_entity = root, beside_entity = root;
    if (beside) {
        eui::Node b;
        b.align_items = eui::AlignItems::Start;
        b.column_gap = eui::px(kGap);
        beside_entity = top.spawn(b).id();
        eui::Node column;
        column.flex_direction = eui::FlexDirection::Column;
        column.align_items = eui::AlignItems::Center;
        column.row_gap = eui::px(3);
        // Spawned before the rank panel, which puts the rows first in the pair.
        rows_entity = engine::ChildSpawner(commands.world(), beside_entity).spawn(column).id();
    }
    engine::ChildSpawner list(commands.world(), rows_entity);
    for (const std::size_t i : shown) {
        if (!teams) {
            const core::Standing& s = rows[i];
            const bool is_local = local && s.slot == *local;
            // Gold is tested first, so a local player in first place is gold and not blue.
            const Color tint = s.placement == 1 ? kGoldOrange : is_local ? kLocalBlue : Color{1, 1, 1, 1};
            list.spawn(row_node(kSoloRow, sz.row, 4)).with_children([&](ChildSpawner& r) {
                ui::spawn_frame(r, assets, 136, 6, tint);
                ui::spawn_text(r, rank_label(lang, s.placement),
                               {sz.large, colour(s.placement == 1 ? kGold : kLilac)}, column_cell(18));
                r.spawn(ui::fixed_node(12, 12),
                        sprites::sprite_image_node(assets, slot_portrait_sprite(game, skin(s.slot), s.slot)),
                        eui::Pickable::ignore());
                eui::Node name;
                name.flex_grow = 1;
                name.flex_shrink = 1;
                // A minimum of 0 lets the cell become narrower than its text, and the clipping
                // then cuts the name instead of letting it push the stats out of the row.
                name.min_width = eui::px(0);
                name.overflow = eui::Overflow::clip();
                r.spawn(name, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
                    ui::spawn_text(n, session::player_display_name(match, lang, s.slot),
                                   {sz.large, name_colour(s.slot)});
                });
                ui::spawn_text(r, br_stats_text(lang, s.kills, s.last_step), {sz.middle, {1, 1, 1, 1}});
            });
            continue;
        }
        const TeamResult& t = results[i];
        // Team rows turn gold by the winning team rather than by placement, so a draw has no gold
        // row.
        const bool won = has_winner && team_of(win) == t.team;
        const bool is_local = local_entry && *local_entry == i;
        const Color tint = won ? kGoldOrange : is_local ? kLocalBlue : Color{1, 1, 1, 1};
        list.spawn(row_node(team_row, sz.row, 3)).with_children([&](ChildSpawner& r) {
            ui::spawn_frame(r, assets, 136, 6, tint);
            ui::spawn_text(r, rank_label(lang, t.placement), {sz.large, colour(won ? kGold : kLilac)},
                           column_cell(16));
            // Every member's portrait takes a fixed 11 units, so larger teams leave less room for
            // the names.
            for (const std::uint8_t m : t.members)
                r.spawn(ui::fixed_node(11, 11),
                        sprites::sprite_image_node(assets, slot_portrait_sprite(game, skin(m), m)),
                        eui::Pickable::ignore());
            // All names form one text in one cell, so when the room runs out it is the end of the
            // list that gets cut.
            std::string names;
            for (const std::uint8_t m : t.members) {
                if (!names.empty()) names += ", ";
                names += session::player_display_name(match, lang, m);
            }
            eui::Node cell;
            cell.flex_grow = 1;
            cell.min_width = eui::px(0);
            cell.overflow = eui::Overflow::clip();
            r.spawn(cell, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
                ui::spawn_text(n, std::move(names),
                               {sz.middle, colour(ui::toward_white(ui::palette_rgb(t.team & 7), 0.3f))});
            });
            ui::spawn_text(r, br_stats_text(lang, t.kills, t.best_step), {sz.small, {1, 1, 1, 1}});
        });
    }
    // Added after the rows in both cases: next to them in the pair, or else under them in the
    // overlay.
    if (beside) {
        engine::ChildSpawner at(commands.world(), beside_entity);
        add_rank_panel(at, assets);
    } else if (ranked) {
        add_rank_panel(top, assets);
    }
    // Spawned last on the top node, so the buttons stay below the rows and the rank panel in
    // either layout.
    add_options_row(top, assets, lang, in.options);
}

}  // namespace kestrova::client::results
