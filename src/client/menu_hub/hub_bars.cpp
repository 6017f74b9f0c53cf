/*
 * Builds the two bars of the play hub: one along the top with the player card, trophies, balances
 * and small buttons, and a row of tabs along the bottom. Both read the same PageBuild and turn its
 * entry list into nodes, each bound to its index in that list, so focus is simply an index equal
 * to b.selected. The narrow flag decides what is shown as well as how large, and the two bars must
 * be given the same value, because the sign-in entry moves between them. Child builders capture
 * locals by reference and so must run during the spawn, while press handlers run later and capture
 * nothing.
 */
#include <algorithm>

#include "client/comp/rewards.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/row_table.hpp"
#include "client/menu_hub/hub_pieces.hpp"
#include "client/menu_hub/play_hub.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/header.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using menu::PageBuild;
using ui::hex;

namespace {

// Gold marks trophies, coins and whatever waits for the player. The idle tint lies a little below
// white, so a focused picture or label still stands out from its neighbours.
const Color kGold = hex(0xFFD44C);
const Color kWhite = ui::colors::kWhite;
const Color kIdle = hex(0xECF2FC);

// Draws whatever count it is given, zero included, so callers test for a count above zero first.
// The badge is placed absolutely against its parent and takes no room in the parent's row.
void count_badge(ChildSpawner& parent, std::uint32_t count) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.right = eui::px(1);
    n.top = eui::px(-3);
    n.height = eui::px(11);
    // The least width equals the height, so one digit sits in a square, and the side padding
    // widens the badge for a second digit. It is anchored on the right and therefore grows to the
    // left.
    n.min_width = eui::px(11);
    n.padding = {eui::px(2), eui::px(2), eui::px(0), eui::px(0)};
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    // Above the focus ring (z 1), whose rim runs over the corner it sits on.
    parent.spawn(n, eui::BackgroundColor{kGold}, eui::ZIndex{2}, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        // Capped to keep the badge at two digits: 7 reads 7, while 120 reads 99.
        ui::spawn_text(c, std::to_string(std::min<std::uint32_t>(count, 99)),
                       {ui::touch_or(7, 8.5f), hex(0x241405)});
    });
}

// Milestones reached but not claimed, while signed in: only the service's
// road knows which were claimed, so none before it came.
std::uint32_t claimable_milestones(const PageBuild& b) {
    // Zero also stands for not known yet, and the callers then draw no badge. The road is reached
    // through b.online, so that pointer has to be tested before it.
    if (!b.settings || !b.online || !b.online->road) return 0;
    return comp::claimable_count(*b.online->road, b.settings->account_token.has_value());
}

// A picture and a short text on a framed chip, used for the coin and diamond balances. It refuses
// to shrink, so a crowded bar takes the room from its flexible neighbours and the number stays
// whole.
void value_chip(ChildSpawner& parent, const PageBuild& b, sprites::SpriteId id, std::string text, Color color,
                bool narrow) {
    eui::Node n = ui::row(2.5f);
    n.flex_shrink = 0;
    n.height = eui::px(narrow ? 16 : 19);
    n.padding = {eui::px(4.5f), eui::px(5.5f), eui::px(0), eui::px(0)};
    n.justify_content = eui::JustifyContent::Center;
    parent.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *b.assets, ui::pictures::kChip, 3);
        const float side = narrow ? 8.5f : 10;
        ui::spawn_picture(c, *b.assets, id, side, side);
        // The text is moved out of the captured parameter, so this child builder can run just
        // once.
        ui::spawn_text(c, std::move(text), {ui::text_size(narrow ? 5.8f : 6.8f), color});
    });
}

// The player card of the menus, on the stats card; pressing it opens the
// account page, or the sign-in page signed out (open_account_command).
void player_chip(ChildSpawner& parent, const PageBuild& b) {
    // Dereferenced without a test: the caller must have checked that b.chip is set.
    const menu::Chip& chip = *b.chip;
    ui::StatsCardSpec desc;
    desc.title = chip.name;
    desc.subtitle = chip.line;
    desc.subtitle_gold = chip.invite;
    desc.picture = chip.face;
    // A chip without a league passes 255 in its place.
    desc.league = chip.league.value_or(255);
    desc.emblem = chip.clan;
    // The wide card and its backdrop go together, and both are left at their defaults when the
    // chip has no frame. The frame's number is used directly as a sprite id.
    if (chip.frame) {
        desc.wide = true;
        desc.backdrop = static_cast<sprites::SpriteId>(*chip.frame);
    }
    desc.count = chip.coins;
    ui::spawn_stats_card(parent, *b.assets, desc,
                         [](engine::Trigger<eui::Activate>& t, engine::World& world) {
                             // The press ends here, so observers on the nodes around the card do
                             // not take it as theirs too. The page change is queued rather than
                             // run inside the trigger, while the card that raised it is still
                             // being handled.
                             t.stop_propagation();
                             world.commands().queue([](engine::World& w) { open_account_command(w); });
                         });
}

// The wide layout's trophy display, which is also a button. A milestone to claim changes three
// things at once, all from the same count: the right padding, the border colour and the badge.
void trophy_chip(ChildSpawner& parent, const PageBuild& b, std::int32_t trophies) {
    const std::uint32_t claimable = claimable_milestones(b);
    eui::Node n = ui::row(4);
    n.height = eui::px(19);
    // The count's badge takes the corner over the chip's right end: the
    // chevron moves out from under it, so its tip does not show below.
    n.padding = {eui::px(5), eui::px(claimable > 0 ? 14 : 5), eui::px(0), eui::px(0)};
    n.border = eui::UiRect::all(eui::px(1));
    n.flex_shrink = 0;
    auto e = parent.spawn(n, eui::BackgroundColor{hex(0x0A0F1D, 218 / 255.0f)},
                          eui::BorderColor{claimable > 0 ? kGold : hex(0xE2AE3E, 115 / 255.0f)}, eui::Button{},
                          eui::ActivateOnPress{});
    // Same pattern as the player card: stop the event, then queue the command so that it runs
    // outside the observer.
    e.observe<eui::Activate>([](engine::Trigger<eui::Activate>& t, engine::World& world) {
        t.stop_propagation();
        world.commands().queue([](engine::World& w) { trophy_chip_command(w); });
    });
    e.with_children([&](ChildSpawner& c) {
        ui::spawn_picture(c, *b.assets, 10533, 10, 10);
        eui::Node col = ui::column(1.5f);
        // A fixed width gives the track below something definite to fill, and keeps the chip from
        // changing size with the digits of the count.
        col.width = eui::px(48);
        c.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& tc) {
            // Reads as current over next: with 340 trophies and a next milestone of 400 it shows
            // 340 / 400.
            ui::spawn_text(tc, std::to_string(trophies) + " / " + std::to_string(next_milestone(trophies)),
                           {ui::touch_or(5.4f, 7), kGold, ui::Shadow::Strong});
            eui::Node track;
            track.width = eui::percent(100);
            track.height = eui::px(3);
            eui::Node fill;
            // The progress is a fraction scaled to percent, so 0.25 fills a quarter of the track.
            // The fill is a child of the track, which makes the percentage relative to the track's
            // width.
            fill.width = eui::percent(trophy_progress(trophies) * 100);
            fill.height = eui::percent(100);
            tc.spawn(track, eui::BackgroundColor{hex(0x080C16)}, eui::Pickable::ignore())
                .with_children(
                    [&](ChildSpawner& f) { f.spawn(fill, eui::BackgroundColor{kGold}, eui::Pickable::ignore()); });
        });
        chevron(c, *b.assets, 5.5f, kGold);
        if (claimable > 0) count_badge(c, claimable);
    });
}

// One small button at the right of the top bar. The index i must be the entry's place in
// b.entries, not its place on the bar, because both the focus test and the binding use it. It must
// also be within the list, as it is read unchecked.
void entry_button(ChildSpawner& parent, const PageBuild& b, std::size_t i, bool narrow, std::uint32_t pads) {
    const menu::MenuEntry& entry = (*b.entries)[i];
    const bool focused = i == b.selected;
    eui::Node n;
    n.width = eui::px(narrow ? 21 : 20);
    n.height = eui::px(narrow ? 21 : 19);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.flex_shrink = 0;
    eui::UiTransform scale;
    // Focus enlarges the button through its transform and leaves the node's width and height as
    // they are.
    scale.scale[0] = scale.scale[1] = focused ? 1.06f : 1.0f;
    auto e = parent.spawn(n, scale);
    bind_entry(e, entry, i);
    e.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *b.assets, focused ? kFrameLit : ui::pictures::kRow, 4);
        const bool crates = entry.kind == EntryKind::Crates;
        // The last picture is the fallback for every other kind. Of the four kinds the top bar
        // lets through, that leaves Quit, so a new kind admitted there needs its own case here.
        const sprites::SpriteId icon = entry.kind == EntryKind::Options ? 10527
                                       : entry.kind == EntryKind::PhoneControllers ? 2479
                                       : crates                                    ? 10524
                                                                                   : 2482;
        // The phone button counts the pads handed in by the caller. Kinds other than these two
        // count zero and get no badge.
        const bool phone = entry.kind == EntryKind::PhoneControllers;
        // The crates waiting to be opened, counted on their button.
        const std::uint32_t count = crates ? menu::crate_count(b.online) : phone ? pads : 0;
        // Focus wins over a waiting count, so a focused button with crates has a white picture and
        // still keeps its gold badge.
        ui::spawn_picture(c, *b.assets, icon, 11, 11, focused ? kWhite : count > 0 ? kGold : kIdle);
        if (focused) focus_ring(c);
        if (count > 0) {
            // Smaller than count_badge and without its cap: 120 is written in full, and the badge
            // widens to the left from its fixed right end.
            eui::Node badge;
            badge.position_type = eui::PositionType::Absolute;
            badge.right = eui::px(-2);
            badge.top = eui::px(-1);  // inside the screen: the bar sits at its top edge
            badge.height = eui::px(9);
            badge.min_width = eui::px(9);
            badge.padding = {eui::px(2), eui::px(2), eui::px(0), eui::px(0)};
            badge.align_items = eui::AlignItems::Center;
            badge.justify_content = eui::JustifyContent::Center;
            // Above the focus ring (z 1), whose rim ran over the count.
            c.spawn(badge, eui::BackgroundColor{kGold}, eui::ZIndex{2}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& bc) {
                    ui::spawn_text(bc, std::to_string(count),
                                   {ui::touch_or(6.5f, 8), engine::render::srgb(0.16f, 0.1f, 0.02f, 1)});
                });
        }
    });
}

// The online menus' status between the trophies and the buttons: it takes
// the room left and clips a text too long for it.
void status_pill(ChildSpawner& parent, const menu::StatusLine& status) {
    // Two nodes share the work: the outer one grows over the free room and centres, the inner one
    // is the visible pill and stays as small as its text.
    eui::Node outer;
    outer.flex_grow = 1;
    // Without a zero minimum the text's own width could hold the node open and push the buttons
    // along the bar; with it the node can shrink and the overflow is clipped.
    outer.min_width = eui::px(0);
    outer.max_height = eui::px(22);
    outer.overflow = eui::Overflow::clip();
    outer.justify_content = eui::JustifyContent::Center;
    outer.align_items = eui::AlignItems::Center;
    eui::Node pill;
    pill.min_height = eui::px(17);
    // Bounds the pill by the outer node, so a long text is cut inside the pill's border.
    pill.max_width = eui::percent(100);
    pill.max_height = eui::px(22);
    pill.padding = {eui::px(6), eui::px(6), eui::px(1.5f), eui::px(1.5f)};
    pill.border = eui::UiRect::all(eui::px(1));
    pill.overflow = eui::Overflow::clip();
    pill.justify_content = eui::JustifyContent::Center;
    pill.align_items = eui::AlignItems::Center;
    parent.spawn(outer, eui::Pickable::ignore()).with_children([&](ChildSpawner& o) {
        o.spawn(pill, eui::BackgroundColor{hex(0x0A0F1D, 218 / 255.0f)},
                eui::BorderColor{status_tone_color(status.tone, 0.75f)}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& p) {
                // The text takes the tone at full strength and the border the same tone at 0.75.
                ui::TextLook look{ui::touch_or(5.2f, 7.0f), status_tone_color(status.tone)};
                look.default_font = true;
                ui::spawn_text(p, status.text, look);
            });
    });
}

}  // namespace

// The wide bar holds everything in one row. The narrow one keeps the player card and the buttons,
// and moves the trophies and coins to a second row below; the status and the diamonds are not
// drawn there. Needs b.entries and b.assets set, while b.chip and b.status may be null.
void build_hub_top_bar(ChildSpawner& parent, const PageBuild& b, bool narrow, std::uint32_t pads) {
    // With no player card the count falls back to 0, and the trophy displays are still drawn.
    const std::int32_t trophies = b.chip ? b.chip->trophies : 0;
    eui::Node bar = ui::row(4);
    bar.position_type = eui::PositionType::Absolute;
    bar.left = bar.right = bar.top = eui::px(0);
    bar.height = eui::px(narrow ? 28 : 26);
    bar.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(0)};
    bar.border.bottom = eui::px(1.5f);
    bar.justify_content = eui::JustifyContent::SpaceBetween;
    parent
        .spawn(bar, eui::BackgroundColor{hex(0x0C1222, 240 / 255.0f)},
               eui::BorderColor{hex(0xE2AE3E, 215 / 255.0f)})
        .with_children([&](ChildSpawner& c) {
            eui::Node left = ui::row(5);
            // In the narrow layout the card is the part that gives way: it may shrink, is held to
            // 146 px and is clipped, while the buttons on the right keep their size.
            left.flex_shrink = narrow ? 1 : 0;
            if (narrow) {
                left.max_width = eui::px(146);
                left.overflow = eui::Overflow::clip();
                // The selection can lie past the end of the list. It is then treated as Play,
                // which avoids reading outside the list and draws no border.
                const auto focused_kind = b.selected < b.entries->size() ? (*b.entries)[b.selected].kind : EntryKind::Play;
                // The narrow tab bar has no tab for these two entries, so their focus is shown as
                // a gold border around the player card.
                if (focused_kind == EntryKind::SignIn || focused_kind == EntryKind::Account)
                    left.border = eui::UiRect::all(eui::px(1.5f));
            }
            c.spawn(left, eui::BorderColor{kGold}).with_children([&](ChildSpawner& l) {
                if (b.chip) player_chip(l, b);
            });
            if (!narrow) trophy_chip(c, b, trophies);
            // As the middle child the pill takes up the free room. When there is no status,
            // SpaceBetween spreads the remaining groups instead.
            if (!narrow && b.status) status_pill(c, *b.status);
            eui::Node right = ui::row(3.5f);
            right.flex_shrink = 0;
            c.spawn(right).with_children([&](ChildSpawner& r) {
                // Tests whether a balance is present, not its amount, so a known balance of 0 is
                // still shown.
                if (!narrow && b.chip && b.chip->coins)
                    value_chip(r, b, 10523, std::to_string(*b.chip->coins), kGold, false);
                if (!narrow && b.chip && b.chip->diamonds) {
                    // The signed value picks the colour: below zero the number turns reddish, from
                    // zero up it is light blue.
                    const auto d = static_cast<std::int32_t>(*b.chip->diamonds);
                    value_chip(r, b, 10525, std::to_string(d),
                               d < 0 ? engine::render::srgb(1.0f, 0.55f, 0.5f, 1) : engine::render::srgb(0.5f, 0.9f, 1.0f, 1),
                               false);
                }
                // The buttons appear in the order of the entry list; the order of the kinds in the
                // test has no effect.
                for (std::size_t i = 0; i < b.entries->size(); ++i) {
                    const EntryKind k = (*b.entries)[i].kind;
                    if (k == EntryKind::Crates || k == EntryKind::Options || k == EntryKind::Quit ||
                        k == EntryKind::PhoneControllers)
                        entry_button(r, b, i, narrow, pads);
                }
            });
        });
    if (!narrow) return;
    eui::Node second = ui::row(4);
    second.position_type = eui::PositionType::Absolute;
    second.left = second.right = eui::px(5);
    // The bar above is 28 px high, so this row starts 2 px below it and ends at 46 px. Changing
    // the bar's height means moving this row as well.
    second.top = eui::px(30);
    second.height = eui::px(16);
    parent.spawn(second, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        // The trophy chip grows over whatever the coin chip leaves. Unlike the wide one it is a
        // plain display that ignores the pointer and has no press handler.
        eui::Node chip = ui::row(4);
        chip.height = eui::px(16);
        chip.min_width = eui::px(0);
        chip.flex_grow = 1;
        chip.padding = eui::UiRect::axes(eui::px(5), eui::px(0));
        chip.border = eui::UiRect::all(eui::px(1));
        s.spawn(chip, eui::BackgroundColor{hex(0x0A0F1D, 218 / 255.0f)},
                eui::BorderColor{hex(0xE2AE3E, 115 / 255.0f)}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& c) {
                ui::spawn_picture(c, *b.assets, 10533, 9, 9);
                // Just the current count is written here; how near the next milestone is shows in
                // the track, which stretches over the rest of the chip.
                ui::spawn_text(c, std::to_string(trophies),
                               {ui::touch_or(6.2f, 7.7f), kGold, ui::Shadow::Strong});
                eui::Node track;
                track.flex_grow = 1;
                track.height = eui::px(4);
                track.border = eui::UiRect::all(eui::px(0.5f));
                eui::Node fill;
                fill.width = eui::percent(trophy_progress(trophies) * 100);
                fill.height = eui::percent(100);
                c.spawn(track, eui::BorderColor{hex(0xE2AE3E, 115 / 255.0f)}, eui::BackgroundColor{hex(0x080C16)},
                        eui::Pickable::ignore())
                    .with_children(
                        [&](ChildSpawner& f) { f.spawn(fill, eui::BackgroundColor{kGold}, eui::Pickable::ignore()); });
                chevron(c, *b.assets, 6, kGold);
            });
        if (b.chip && b.chip->coins) value_chip(s, b, 10523, std::to_string(*b.chip->coins), kGold, true);
    });
}

// First collects the indices of the entries to show, then builds a tab for each. Stacked tabs put
// the picture above the label, the others put it beside the label.
void build_hub_tab_bar(ChildSpawner& parent, const PageBuild& b, bool narrow) {
    const bool stacked = narrow;
    // Holds indices into b.entries, in tab order. With the entries Play, SignIn, Clan, Shop it
    // becomes 3, 2 when narrow and 3, 2, 1 when wide.
    std::vector<std::size_t> tabs;
    // This list fixes the order of the tabs, whatever the order of the entries. A kind that is not
    // among the entries gets no tab and leaves no gap.
    for (const EntryKind k : {EntryKind::Shop, EntryKind::TrophyRoad, EntryKind::Clan, EntryKind::Friends,
                              EntryKind::Leaderboard, EntryKind::Maps})
        if (const auto i = find_entry(*b.entries, k)) tabs.push_back(*i);
    if (!stacked)
        for (std::size_t i = 0; i < b.entries->size(); ++i)
            if ((*b.entries)[i].kind == EntryKind::SignIn || (*b.entries)[i].kind == EntryKind::Account) {
                // The first of the two kinds found becomes the last tab, and the search stops so
                // that there is never more than one.
                tabs.push_back(i);
                break;
            }
    eui::Node bar = ui::row(3);
    bar.position_type = eui::PositionType::Absolute;
    bar.left = bar.right = eui::px(0);
    // The bar touches the bottom edge when stacked or in the touch layout, and otherwise stays 15
    // px above it.
    bar.bottom = eui::px(stacked || ui::touch_layout() ? 0 : 15);
    bar.height = eui::px(stacked ? 42 : 27);
    bar.padding = {eui::px(4), eui::px(4), eui::px(2), eui::px(stacked ? 4 : 2)};
    bar.border.top = eui::px(1.5f);
    bar.align_items = eui::AlignItems::Stretch;
    parent
        .spawn(bar, eui::BackgroundColor{hex(0x0B101E, 246 / 255.0f)}, eui::BorderColor{hex(0xE2AE3E, 215 / 255.0f)})
        .with_children([&](ChildSpawner& c) {
            for (const std::size_t i : tabs) {
                const menu::MenuEntry& entry = (*b.entries)[i];
                const bool focused = i == b.selected;
                eui::Node tab = stacked ? ui::column(1) : ui::row(3);
                tab.row_gap = eui::px(1);
                tab.column_gap = eui::px(3);
                tab.flex_grow = 1;
                // A zero basis with equal growth gives the tabs equal widths whatever their
                // labels. In a bar 300 px wide, six tabs share 300 - 8 of padding - 15 of gaps =
                // 277 px, about 46 px each.
                tab.flex_basis = eui::px(0);
                tab.min_width = eui::px(0);
                tab.height = eui::percent(100);
                tab.padding = {eui::px(2), eui::px(2), eui::px(0), eui::px(stacked ? 2 : 1)};
                tab.align_items = eui::AlignItems::Center;
                tab.justify_content = eui::JustifyContent::Center;
                eui::UiTransform t;
                if (focused) {
                    // Lifts the focused tab slightly, upward being negative, along with the small
                    // enlargement.
                    t.translation[1] = -2;
                    t.scale[0] = t.scale[1] = 1.04f;
                }
                auto e = c.spawn(tab, t);
                // Binds the entry's index in the list, not the tab's position, so that the tabs
                // and the top bar's buttons share one selection.
                bind_entry(e, entry, i);
                e.with_children([&](ChildSpawner& tc) {
                    // Sign in asks to be pressed with its gold symbol and
                    // word on the tabs' own frame: a lit frame beside the
                    // focus would read as a second focus.
                    const bool accent = entry.kind == EntryKind::SignIn && !focused;
                    ui::spawn_frame(tc, *b.assets, focused ? kFrameLit : ui::pictures::kRow, 4);
                    if (focused) focus_ring(tc);
                    if (entry.kind == EntryKind::TrophyRoad && claimable_milestones(b) > 0)
                        count_badge(tc, claimable_milestones(b));
                    const std::uint32_t tab_icon = menu::row_desc(entry.kind).tab_icon;
                    // A kind whose row has no tab icon, marked by 0, borrows the one of Options.
                    const sprites::SpriteId icon = tab_icon ? tab_icon : menu::row_desc(EntryKind::Options).tab_icon;
                    const float side = stacked ? 14 : 11;
                    // The clan's tab shows the player's clan emblem once it is known.
                    if (entry.kind == EntryKind::Clan && b.chip && b.chip->clan)
                        ui::spawn_icon_tile(tc, *b.assets, b.chip->clan->icon, b.chip->clan->color, side);
                    else
                        ui::spawn_picture(tc, *b.assets, icon, side, side, accent ? kGold : kWhite);
                    eui::Node label;
                    // The zero minimum and the clipping let a long translated label be cut at the
                    // tab's edge instead of widening the tab.
                    label.min_width = eui::px(0);
                    label.max_width = eui::percent(100);
                    label.overflow = eui::Overflow::clip();
                    label.justify_content = eui::JustifyContent::Center;
                    tc.spawn(label, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                        // The label depends on the language, the kind and the stacked form, so the
                        // narrow tabs can carry a different wording.
                        ui::spawn_text(l, std::string(hub_tab_label(b.lang, entry.kind, stacked)),
                                       {ui::text_size(stacked ? 5.4f : 6.2f),
                                        focused  ? kWhite
                                        : accent ? kGold
                                                 : kIdle,
                                        ui::Shadow::Strong});
                    });
                });
            }
        });
}

}  // namespace kestrova::client::menu_hub
