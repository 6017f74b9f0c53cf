/*
 * Lays out Home from play_hub_layout and the page's entries, either as two side columns around the
 * hero or, in the narrow layout, as one scrolling column of cards. Entries are looked up by kind,
 * and a card whose entry is absent is left out. Presses on the hero, the plate's name and its
 * arrows queue a lambda that later calls a command function with the whole world. The command
 * functions call into the menu code or an action from menu::Hooks, then apply whatever commands
 * were queued meanwhile.
 */
#include "client/menu_hub/play_hub.hpp"

#include <cmath>

#include "client/audio/audio.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/hero.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu_hub/hub_pieces.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
using engine::ChildSpawner;
using menu::PageBuild;
using ui::hex;

void cheer_command(engine::World& world) {
    menu::cheer_hero(world);
    world.apply_commands();
}

// Without an index the selection stays where it is and the race still changes. With one, the
// selection moves first, so cycle_hero_race already runs with that row selected. The plate's
// arrows pass a step of -1 or +1.
void select_and_cycle_race(engine::World& world, std::optional<std::size_t> index, int step) {
    if (index) world.resource_mut<menu::MenuState>()->selected = *index;
    menu::cycle_hero_race(world, step);
    world.apply_commands();
}

// Does nothing away from Home or while an edit is open. The choice between the two pages rests on
// the stored account token alone, not on a loaded account record.
void open_account_command(engine::World& world) {
    const menu::MenuState& state = world.resource<menu::MenuState>();
    if (state.page != menu::MenuPage::Home || state.edit) return;
    const bool signed_in = world.resource<settings::Settings>().account_token.has_value();
    const auto kind = signed_in ? EntryKind::Account : EntryKind::SignIn;
    const auto* hooks = world.get_resource<menu::Hooks>();
    // The action table is indexed by the numeric value of EntryKind, so the two must keep the same
    // order. A missing Hooks resource and an empty slot both end as nullptr.
    const auto action = hooks ? hooks->actions[static_cast<std::size_t>(kind)] : nullptr;
    // The account and sign-in pages are the online menus' rows; a program
    // built without them (the hub's own tests) answers with the refusal.
    if (!action || !action(world, menu::entry(kind), 0, true)) world.write_message(audio::PlaySfx{19});
    world.apply_commands();
}

// Unlike open_account_command this has no page check, and it plays a sound on success too.
void trophy_chip_command(engine::World& world) {
    const auto* hooks = world.get_resource<menu::Hooks>();
    const auto action = hooks ? hooks->actions[static_cast<std::size_t>(EntryKind::TrophyRoad)] : nullptr;
    // The null test comes first, so an empty slot is never called. An absent action and one that
    // returns false get the same refusal sound.
    if (action && action(world, menu::entry(EntryKind::TrophyRoad), 0, true))
        world.write_message(audio::PlaySynth{7});
    else
        world.write_message(audio::PlaySfx{19});
    world.apply_commands();
}

// `entry` is the plate's index among the page's entries; without it the plate isn't watched for
// hover, but its arrows still work. `focused` changes only the look: the lit pulsing frame, the
// ring and a 5% larger scale.
void spawn_hero_plate(ChildSpawner& parent, const assets::GameAssets& assets, const std::string& label, bool narrow,
                      float offset, std::optional<std::size_t> entry, bool focused) {
    const float width = narrow ? 134 : 124;
    eui::Node plate = ui::row(0);
    plate.position_type = eui::PositionType::Absolute;
    plate.left = eui::percent(50);
    // The left edge sits at the middle of the parent, and the negative margin pulls it back by
    // half the width: -62 for the wide plate of 124, -67 for the narrow one of 134.
    plate.margin.left = eui::px(-width / 2);
    plate.top = eui::px((narrow ? 200 : 156) + offset);
    plate.width = eui::px(width);
    plate.height = eui::px(narrow ? 20 : 17);
    plate.padding = {eui::px(3), eui::px(3), eui::px(0), eui::px(0)};
    plate.justify_content = eui::JustifyContent::SpaceBetween;
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = focused ? 1.05f : 1.0f;
    auto p = parent.spawn(plate, scale);
    if (entry) ui::watch_item(p, *entry, menu::row_hover);
    p.with_children([&](ChildSpawner& c) {
        if (focused) {
            ui::spawn_frame(c, assets, kFrameLit, 4, ui::colors::kWhite).insert(ui::Pulse{});
            focus_ring(c);
        } else {
            ui::spawn_frame(c, assets, kFrame, 4);
        }
        // Captures the spawner by reference, which is fine because it is only called inside this
        // with_children callback. The observer outlives the callback, so it copies `entry` and
        // `step` instead.
        const auto arrow = [&](int step) {
            eui::Node hit;
            hit.width = eui::px(18);
            hit.height = eui::px(15);
            hit.align_items = eui::AlignItems::Center;
            hit.justify_content = eui::JustifyContent::Center;
            hit.flex_shrink = 0;
            c.spawn(hit, eui::Button{}, eui::ActivateOnPress{})
                .observe<eui::Activate>([entry, step](engine::Trigger<eui::Activate>& t, engine::World& world) {
                    // Keeps the activation from travelling on to the plate's ancestors.
                    t.stop_propagation();
                    // Queued rather than called here, so the selection and the race change when
                    // commands are applied and not while the trigger is being delivered.
                    world.commands().queue([entry, step](engine::World& w) { select_and_cycle_race(w, entry, step); });
                })
                .with_children([&](ChildSpawner& h) {
                    eui::UiTransform turn;
                    // A quarter turn either way, about -1.57 or +1.57 radians, lets one picture
                    // serve both arrows.
                    turn.rotation = (step < 0 ? -0.5f : 0.5f) * 3.14159265f;
                    ui::spawn_picture(h, assets, ui::pictures::kArrow, 7, 7).insert(turn);
                });
        };
        // Spawn order is the order in the row: left arrow, name, right arrow.
        arrow(-1);
        eui::Node name;
        name.height = eui::percent(100);
        // The name takes what the fixed arrows leave. On the wide plate that is 124 - 6 of padding
        // - 36 for two arrows = 82.
        name.flex_grow = 1;
        name.align_items = eui::AlignItems::Center;
        name.justify_content = eui::JustifyContent::Center;
        c.spawn(name, eui::Button{}, eui::ActivateOnPress{})
            .observe<eui::Activate>([](engine::Trigger<eui::Activate>& t, engine::World& world) {
                t.stop_propagation();
                world.commands().queue([](engine::World& w) { cheer_command(w); });
            })
            .with_children([&](ChildSpawner& n) {
                // touch_or takes the value for other input first and the touch value second, so
                // the label is 7.2 normally and 8.7 on touch.
                ui::spawn_text(n, label, {ui::touch_or(7.2f, 8.7f), ui::colors::kWhite, ui::Shadow::Strong});
            });
        arrow(+1);
    });
}

// Without assets nothing is spawned. `b.entries` and `b.settings` are dereferenced unchecked, so
// the caller must set both.
void build_play_hub_page(ChildSpawner& root, const PageBuild& b) {
    if (!b.assets) return;
    const auto& entries = *b.entries;
    const bool touch = b.touch;
    const auto campaign = find_entry(entries, EntryKind::Campaign);
    const auto play = find_entry(entries, EntryKind::Play);
    const PlayHubLayout l = play_hub_layout(b.width, b.height, touch, campaign.has_value());
    const bool squeezed = l.squeeze > 0;
    // Campaign takes the large card when the page has it, and Play then moves to the compact one.
    // Without Campaign, Play is the large card and there is no compact card; with neither, there
    // is no large card.
    const auto primary = campaign ? campaign : play;

    build_hub_top_bar(root, b, l.narrow, b.pads);
    // The narrow layout has no room in its bar: the status line (or, without
    // one, the hints' notice) goes in a banner under it.
    std::optional<menu::StatusLine> banner_line = b.status;
    // `notice` is a pointer to an optional, so both levels are tested before the text is read. A
    // status line wins over it, and a notice is shown with tone 0, the information colour.
    if (!banner_line && b.notice && b.notice->has_value()) banner_line = menu::StatusLine{**b.notice, 0};
    if (l.narrow && banner_line) {
        eui::Node banner;
        banner.position_type = eui::PositionType::Absolute;
        banner.left = banner.right = eui::px(8);
        banner.top = eui::px(48);
        banner.padding = {eui::px(6), eui::px(6), eui::px(2), eui::px(2)};
        banner.border = eui::UiRect::all(eui::px(1));
        banner.justify_content = eui::JustifyContent::Center;
        const auto tone = status_tone_color(banner_line->tone);
        // The Z index lifts the banner over parts of the page spawned after it, and ignoring picks
        // lets presses through to what lies beneath.
        root.spawn(banner, eui::BackgroundColor{hex(0x0C1222, 0.941f)},
                   eui::BorderColor{status_tone_color(banner_line->tone, 0.75f)}, eui::ZIndex{20},
                   eui::Pickable::ignore())
            .with_children([&](ChildSpawner& c) {
                ui::spawn_text(c, banner_line->text, {ui::touch_or(5.8f, 7.3f), tone});
            });
    }

    // The hero is drawn by the scene behind the menus; the slot catches the press.
    const float hero_w = l.narrow ? 88 : 84;
    eui::Node slot;
    slot.position_type = eui::PositionType::Absolute;
    slot.left = eui::percent(50);
    slot.margin.left = eui::px(-hero_w / 2);
    slot.top = eui::px(l.hero_top);
    slot.width = eui::px(hero_w);
    slot.height = eui::px(l.narrow ? 88 : 78);
    root.spawn(slot, eui::Button{}, eui::ActivateOnPress{})
        .observe<eui::Activate>([](engine::Trigger<eui::Activate>&, engine::World& world) {
            world.commands().queue([](engine::World& w) { cheer_command(w); });
        });

    const auto hero = find_entry(entries, EntryKind::Race);
    // `hero &&` guards the dereference: a page without a Race entry gets an unfocused plate.
    spawn_hero_plate(root, *b.assets, hero_label(b.lang, *b.settings), l.narrow, l.plate_offset, hero,
                     hero && *hero == b.selected);

    const auto friends = find_entry(entries, EntryKind::WithFriends);
    const auto ranked = find_entry(entries, EntryKind::Ranked);
    if (!l.narrow) {
        eui::Node left = ui::column(l.gap);
        left.position_type = eui::PositionType::Absolute;
        left.left = eui::px(l.margin);
        left.top = eui::px(l.column_top);
        left.width = eui::px(l.column_width);
        // The column itself ignores picks, so the gaps between its cards don't catch presses.
        root.spawn(left, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            if (friends) spawn_friends_card(c, b, *friends, true, l.column_width, l.friends_height, squeezed);
            if (campaign && play) spawn_compact_play_card(c, b, *play, l.column_width, l.compact_height);
        });
        eui::Node right = ui::column(l.gap);
        right.position_type = eui::PositionType::Absolute;
        right.right = eui::px(l.margin);
        right.top = eui::px(l.column_top);
        right.width = eui::px(l.column_width);
        root.spawn(right, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            if (ranked) spawn_ranked_card(c, b, *ranked, true, l.column_width, l.ranked_height, squeezed);
        });
        if (primary) {
            eui::Node n;
            n.position_type = eui::PositionType::Absolute;
            n.left = eui::percent(50);
            n.margin.left = eui::px(-l.primary_width / 2);
            n.width = eui::px(l.primary_width);
            // Anchored to the bottom edge, so the card follows the view's height. Its top edge is
            // 30 + 35 = 65 above the bottom, or 46 + 37 = 83 on touch.
            n.bottom = eui::px(ui::touch_or(46, 30));
            n.height = eui::px(ui::touch_or(37, 35));
            spawn_primary_play_card(root, b, *primary, n, false);
        }
        build_hub_tab_bar(root, b, false);
        // The wide page ends here with its own tab bar; falling through would spawn the cards and
        // the bar a second time.
        return;
    }
    eui::Node col = ui::column(l.card_gap);
    col.position_type = eui::PositionType::Absolute;
    col.left = col.right = eui::px(0);
    // With both top and bottom set, the height is whatever remains between them: a 600 high view
    // with l.top at 0 leaves 600 - 224 - 46 = 330. Taller content scrolls.
    col.top = eui::px(l.top + kNarrowColumnTop);
    col.bottom = eui::px(kNarrowColumnBottom);
    col.padding = {eui::px(0), eui::px(0), eui::px(8), eui::px(6)};
    col.align_items = eui::AlignItems::Center;
    col.overflow = eui::Overflow::scroll_y();
    // Starts at the offset carried by the page build, so the column can be spawned already
    // scrolled.
    root.spawn(col, eui::ScrollPosition{0, b.scroll_offset}, touch::DragScroll{})
        .with_children([&](ChildSpawner& c) {
            if (primary) {
                eui::Node n;
                n.width = eui::px(l.narrow_width);
                // The cards in this column each give up the same card_trim: with a trim of 4 the
                // large card is 44, Ranked 52 and Friends 46.
                n.height = eui::px(48 - l.card_trim);
                // Keeps a short column from flattening the card; the overflow scrolls instead.
                n.flex_shrink = 0;
                spawn_primary_play_card(c, b, *primary, n, true);
            }
            if (ranked) spawn_ranked_card(c, b, *ranked, false, l.narrow_width, 56 - l.card_trim, squeezed);
            if (friends) spawn_friends_card(c, b, *friends, false, l.narrow_width, 50 - l.card_trim, squeezed);
            if (campaign && play)
                spawn_compact_play_card(c, b, *play, l.narrow_width, l.compact_height - l.card_trim);
        });
    build_hub_tab_bar(root, b, true);
}

}  // namespace kestrova::client::menu_hub
