// The profile page: the player card beside the ranks and the past seasons,
// or all three in one scrolling column on a narrow page.
#include "client/account_pages/profile_page.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/account_pages/palette.hpp"
#include "client/account_pages/player_panel.hpp"
#include "client/assets/assets.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/draw.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_rules.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using T = AccountRowTag;
namespace colors = ui::colors;

namespace {

// Spawns the profile page from the online state's profile. build_profile_panel derives a
// PageContext and chooses between a loading notice, one narrow column, and a side card beside a
// column of ranks and past seasons. The card takes its league colour, avatar and header from the
// helpers it shares with the player's own panel, and adds totals, four statistics and the friend
// button. profile_key writes the state behind the page into a key string, including the friend
// relation, the names and the worn skin that the card depends on.
std::string_view net_name(const PageContext& c) { return c.net ? std::string_view(c.net->name) : std::string_view(); }

void spawn_tile(ChildSpawner& parent, const PageContext& c, std::uint32_t value, const Names& label,
                std::optional<std::uint64_t> rate) {
    eui::Node tile;
    // Four tiles of 24% fill one line on a narrow page; at 48% they wrap into two lines of two.
    // Either way 4% is left over, which the container's SpaceBetween turns into the gaps.
    tile.width = eui::percent(c.narrow ? 24 : 48);
    tile.flex_direction = eui::FlexDirection::Column;
    tile.flex_shrink = 0;
    parent.spawn(tile, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
        eui::Node first;
        first.column_gap = eui::px(2);
        first.align_items = eui::AlignItems::End;
        t.spawn(first, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
            ui::spawn_text(f, std::to_string(value), {large_text(8.0f), colors::kWhite});
            // The percentage stands beside the number when the caller passes one; an absent rate
            // leaves the number alone.
            if (rate) ui::spawn_text(f, fmt::format("{}%", *rate), {large_text(5.5f), green()});
        });
        ui::spawn_text(t, lower_text(pick(label, c.lang)), {large_text(5.0f), note_grey()});
    });
}

}  // namespace

std::optional<std::uint64_t> win_rate(const protocol::Stats& stats) {
    // No games means no rate, which also keeps the division below from dividing by zero.
    if (stats.games == 0) return std::nullopt;
    // Widened to 64 bits before multiplying, since a 32-bit product would wrap above 42,949,672
    // wins. The division rounds down: 2 wins in 3 games give 66.
    return std::uint64_t{stats.wins} * 100 / stats.games;
}

void build_profile_card(ChildSpawner& parent, const PageContext& c, const protocol::Profile& profile, eui::Node node) {
    // Decides whose look the avatar shows. The settings hold the local player's worn set, so it is
    // used only when this profile is that player's own.
    const bool own = c.online && menu::own_profile(*c.online, net_name(c), profile.nick);
    const auto best = best_league(c.lang, profile.modes);
    node.flex_direction = eui::FlexDirection::Column;
    // The left and right padding of 6 is what spawn_player_header allows for when it takes 12 off
    // the side column's width.
    node.padding = {eui::px(6), eui::px(6), eui::px(6), eui::px(8)};
    node.row_gap = eui::px(c.narrow ? 2 : 3);
    node.align_items = c.narrow ? eui::AlignItems::Start : eui::AlignItems::Center;
    parent.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        ui::spawn_frame(s, *c.assets, kPlainCard, 8);
        // Other players' skins are not known here: the default avatar.
        const sprites::SpriteId avatar = own && c.settings ? worn_avatar(&c.settings->looks) : kDefaultAvatar;
        // The accent comes from the best mode's league, or the neutral one when there is no best
        // rating. The season title takes the place that the address has in the player's own panel.
        spawn_player_header(s, c, avatar, to_color(best ? best->colour : kNoLeagueAccent), profile.nick,
                            {season_title(c.lang, profile.season), 5.5f, note_grey()});
        eui::Node line;
        line.column_gap = eui::px(3);
        line.align_items = eui::AlignItems::Center;
        line.flex_shrink = 0;
        s.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            ui::spawn_text(l, "Total", {large_text(6.0f), note_grey()});
            ui::spawn_text(l, std::to_string(profile.total), {ui::touch_layout() ? 12.0f : 11.0f, colors::kWhite});
            ui::spawn_text(l, pick(Names{"pontos", "points", "puntos"}, c.lang), {large_text(6.0f), note_grey()});
        });
        // A player without an overall position gets no line here, rather than an empty or zero
        // rank.
        if (profile.total_position)
            s.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                ui::spawn_picture(l, *c.assets, 2474, 10, 10);
                // The format string is chosen by language at run time, so fmt cannot check it when
                // compiling. Each translation has to keep to one placeholder; a second one would
                // throw while the page is being built.
                ui::spawn_text(l,
                               fmt::format(fmt::runtime(pick(Names{"#{} no ranking total", "#{} overall",
                                                                   "#{} en el ranking total"},
                                                             c.lang)),
                                           *profile.total_position),
                               {large_text(6.0f), light()});
            });
        eui::Node tiles;
        tiles.width = eui::percent(100);
        tiles.flex_wrap = eui::FlexWrap::Wrap;
        tiles.justify_content = eui::JustifyContent::SpaceBetween;
        tiles.row_gap = eui::px(3);
        tiles.flex_shrink = 0;
        s.spawn(tiles, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            const protocol::Stats& st = profile.stats;
            spawn_tile(t, c, st.games, {"Partidas", "Games", "Partidas"}, std::nullopt);
            spawn_tile(t, c, st.wins, {"vitórias", "wins", "victorias"}, win_rate(st));
            spawn_tile(t, c, st.kills, {"abates", "KOs", "bajas"}, std::nullopt);
            spawn_tile(t, c, st.deaths, {"mortes", "deaths", "muertes"}, std::nullopt);
        });
        // On a wide page the card has a fixed height, and this empty node takes up what is left so
        // that the button sits at the bottom. The narrow card is as high as its content and has
        // nothing to fill.
        if (!c.narrow) {
            eui::Node grow;
            grow.flex_grow = 1;
            s.spawn(grow, eui::Pickable::ignore());
        }
        const auto at = row_index(c, T::ProfileFriend);
        // This leaves the callback, not just a block: with no friend row on the page the card ends
        // here, so new content for the card belongs above it.
        if (!at) return;
        const std::uint8_t relation = c.online ? menu::friend_relation(*c.online, profile.nick) : 0;
        // The label is found under the same index as the row. If the texts are missing or shorter
        // than that, the button is still spawned, with an empty label.
        const auto* text = c.texts && *at < c.texts->size() ? &(*c.texts)[*at] : nullptr;
        eui::Node button;
        button.width = eui::percent(100);
        button.height = eui::px(c.small_button + 2);
        button.flex_shrink = 0;
        // A relation of 2 or more swaps the add icon for the tick and sets the button's last flag;
        // 0 and 1 look alike here. Without online state the relation counts as 0.
        spawn_account_button(s, c, T::ProfileFriend, text ? text->label : std::string(),
                             relation >= 2 ? kTickIcon : kAddIcon, button, false, relation >= 2);
    });
}

void build_profile_panel(ChildSpawner& root, const menu::PageBuild& build) {
    PageContext c = page_context(build);
    // Without any one of these the page stays empty, and even the status at the end is not
    // spawned.
    if (!c.assets || !c.entries || !c.online) return;
    // Has to be set before the card is built, because the header sizes the avatar box from it: 176
    // - 12 = 164. The wide layout below also takes its positions from it.
    c.side_width = 176;
    const comp::ProfileUi& profile = c.online->profile;
    // Without data the centre of the page shows either the loading text or, when no request is
    // running, a dash.
    if (!profile.data) {
        eui::Node holder;
        holder.position_type = eui::PositionType::Absolute;
        holder.left = eui::px(c.left);
        holder.top = eui::px(c.top);
        holder.width = eui::px(c.width);
        holder.height = eui::px(c.bottom - c.top);
        holder.align_items = eui::AlignItems::Center;
        holder.justify_content = eui::JustifyContent::Center;
        root.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            ui::spawn_text(h,
                           profile.loading ? pick(Names{"Carregando\u2026", "Loading\u2026", "Cargando\u2026"}, c.lang)
                                           : std::string("\u2014"),
                           {ui::touch_layout() ? 9.5f : 8.0f, note_grey()});
        });
    } else if (c.narrow) {
        // The card is given full width but no height, so it takes its height from its content and
        // the ranks and past seasons follow below it in the same column.
        spawn_page_column(root, c, eui::Node{}).with_children([&](ChildSpawner& col) {
            eui::Node card;
            card.width = eui::percent(100);
            card.flex_shrink = 0;
            build_profile_card(col, c, *profile.data, card);
            build_profile_modes(col, c, *profile.data, c.width, eui::Node{});
            build_past_seasons(col, c, profile.data->past, c.width, eui::Node{});
        });
    } else {
        eui::Node side;
        side.position_type = eui::PositionType::Absolute;
        side.left = eui::px(c.left);
        side.top = eui::px(c.top);
        side.width = eui::px(c.side_width);
        side.height = eui::px(c.bottom - c.top);
        build_profile_card(root, c, *profile.data, side);
        // What remains after the side card and a gap of 4: a page 600 wide leaves 420. The same 4
        // is in the holder's left edge below, so both have to change together.
        const float w = c.width - c.side_width - 4;
        eui::Node holder;
        holder.position_type = eui::PositionType::Absolute;
        holder.left = eui::px(c.left + c.side_width + 4);
        holder.top = eui::px(c.top);
        holder.width = eui::px(w);
        holder.height = eui::px(c.bottom - c.top);
        holder.flex_direction = eui::FlexDirection::Column;
        root.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            // Only the ranks and past seasons go into this column; the side card was spawned on
            // the root and does not move with them.
            spawn_page_column(h, c, eui::Node{}).with_children([&](ChildSpawner& col) {
                build_profile_modes(col, c, *profile.data, w, eui::Node{});
                build_past_seasons(col, c, profile.data->past, w, eui::Node{});
            });
        });
    }
    // Spawned last and for all three layouts, so the status also appears while the profile is
    // still loading.
    spawn_page_status(root, c, menu::MenuPage::Profile);
}

void profile_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    // Without online state nothing is appended, and out keeps what the caller already put there.
    if (!online) return;
    const comp::ProfileUi& p = online->profile;
    // Ends each value with a separator character, so that neighbours cannot run together: "ab" and
    // "c" would otherwise give the same key as "a" and "bc".
    const auto put = [&](auto v) {
        out += fmt::format("{}", v);
        out += '\x1f';
    };
    append_text(out, p);
    out += '\x1f';
    // The relation is not part of the profile itself but decides the button's icon, so it is added
    // separately. A value that the page draws but this function leaves out would not change the
    // key.
    put(menu::friend_relation(*online, p.nick));
    put(online->account ? online->account->nick : std::string());
    put(online->pending_form.has_value());
    // The worn skin is what the avatar on one's own profile is drawn from. If the settings are
    // missing, no field is written at all, not even a separator.
    if (const auto* s = in.world->get_resource<settings::Settings>()) put(s->looks.skin.value_or(""));
    // The client's name goes into the test for whether this is the player's own profile, and so
    // affects which avatar is shown.
    if (const auto* net = in.world->get_resource<net::Net>()) put(net->name);
}

}  // namespace kestrova::client::account_pages
