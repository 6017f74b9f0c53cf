// The mine map's body: the card of the selected level with the character
// row under it, and the options column. Every button shows the highlighted
// chip while the map focus is on it.

#include <algorithm>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/boss_rush.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/map_body.hpp"
#include "client/campaign/campaign_menu/texts.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/menu/texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

constexpr sprites::SpriteId kArrowPicture = 147, kFaces = 9958, kPeople = 2324, kPadlock = 2735, kGoDownIcon = 2730;
constexpr sprites::SpriteId kPrimary = 2465, kPrimaryFocused = 2466, kDisabled = 2467;
// The races' face pictures lie this many ids apart, so race 2 uses kFaces + 322 = 10280.
constexpr sprites::SpriteId kRaceStride = 161;

const Color& race_colour(std::uint8_t race) {
    static const Color colours[4] = {srgb(1.0f, 0.839f, 0.322f), srgb(0.45f, 0.92f, 0.42f), srgb(0.42f, 0.84f, 0.98f),
                                     srgb(0.84f, 0.64f, 1.0f)};
    return colours[race < 4 ? race : 0];
}
Color arrow_colour(bool focused) { return focused ? gold() : srgb(0.72f, 0.68f, 0.80f, 0.45f); }
const Color kDark = srgb(0.06f, 0.08f, 0.14f, 0.95f);

float size_of(const MapBody& b, float touch, float normal) { return ui::touch_or(b.touch, normal, touch); }
const std::string& say(const MapBody& b, CampaignText key) { return campaign::campaign_text(b.lang, key); }
engine::EntityCommands say_text(ChildSpawner& p, const MapBody& b, std::string v, float touch, float normal,
                                const Color& c) {
    return ui::spawn_text(p, std::move(v), {size_of(b, touch, normal), c});
}
bool has_focus(const MapBody& b, MapItem item) { return b.view->focus == item; }

// A button of the body: its chip first (the highlighted one while focused).
engine::EntityCommands spawn_body_button(ChildSpawner& parent, const MapBody& b, eui::Node node, MapItem item,
                                         ButtonKind kind, Command command,
                                         std::optional<sprites::SpriteId> chip = std::nullopt) {
    // The node's commands are returned so that a caller can add its own content after the frame,
    // which is spawned here as the first child.
    engine::EntityCommands e = parent.spawn(node);
    e.with_children([&](ChildSpawner& c) {
        // A chip passed in wins over the focus test, so a caller that gives one must choose the
        // focused picture itself, as the go-down and Boss Rush buttons do.
        ui::spawn_frame(c, *b.assets, chip.value_or(has_focus(b, item) ? kChipFocused : kChip), 4);
    });
    // The commands given here capture nothing from the body and work on the world they receive, so
    // a button may be pressed long after this MapBody is gone.
    on_press(e, button(kind), std::move(command));
    return e;
}

// The steppers' arrows point left and right (the picture points up).
void arrow(ChildSpawner& p, const MapBody& b, bool focused, bool back) {
    // Degrees turn clockwise from up: 270 gives the back arrow, 90 the forward one. No command is
    // attached to an arrow; the press belongs to the button around it.
    ui::spawn_picture(p, *b.assets, kArrowPicture, 6, 6, arrow_colour(focused), back ? 270 : 90);
}

void spawn_character_row(ChildSpawner& column, const MapBody& b) {
    const std::vector<std::uint8_t> races = campaign::unlocked_races(*b.campaign);
    // The slot number is an optional, so it is tested before it indexes the saved party races;
    // with no slot selected the row starts from race 0.
    std::uint8_t race = b.campaign->selected ? b.campaign->saves.party_race[*b.campaign->selected] : 0;
    // A saved race that is not among the unlocked ones is shown as race 0. Only this local copy
    // changes, the save keeps its value.
    if (std::find(races.begin(), races.end(), race) == races.end()) race = 0;
    const bool focused = has_focus(b, MapItem::Character);
    eui::Node node = ui::row(6);
    node.width = eui::percent(100);
    node.height = eui::px(size_of(b, 26, 18));
    // The row fills its column up to this cap. A narrow page takes off 24 px, the container's 6 px
    // margin and 6 px padding on both sides, so width 360 allows 336.
    node.max_width = eui::px(b.narrow ? b.width - 24 : 220);
    node.padding = {eui::px(4), eui::px(5), eui::px(1), eui::px(2)};
    node.justify_content = eui::JustifyContent::SpaceBetween;
    spawn_body_button(column, b, node, MapItem::Character, ButtonKind::Character,
                      [](engine::World& w) { character_step_cmd(w, +1); })
        .with_children([&](ChildSpawner& row) {
            row.spawn(ui::row(5), eui::Pickable::ignore()).with_children([&](ChildSpawner& left) {
                eui::Node frame;
                const float side = size_of(b, 16, 13);
                frame.width = frame.height = eui::px(side);
                frame.padding = eui::UiRect::all(eui::px(1));
                frame.border = eui::UiRect::all(eui::px(1));
                left.spawn(frame, eui::BackgroundColor{kDark}, eui::BorderColor{race_colour(race)},
                           eui::Pickable::ignore())
                    .with_children([&](ChildSpawner& f) {
                        // The border and the padding take 1 px each on every side, so the picture
                        // is 4 px smaller than its frame: 12 in the touch layout, 9 otherwise.
                        ui::spawn_picture(f, *b.assets, kFaces + kRaceStride * race, side - 4, side - 4);
                    });
                say_text(left, b, say(b, CampaignText::Character), 8.5f, 7, focused ? white() : lavender());
            });
            row.spawn(ui::row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& right) {
                arrow(right, b, focused, true);
                // The race number is added to the first race's text key, so the race names must
                // stay consecutive in MenuText and in race order.
                const auto name = static_cast<MenuText>(std::uint8_t(MenuText::RaceHumano) + race);
                say_text(right, b, menu_text(b.lang, name), 9, 7.5f, focused ? race_colour(race) : white());
                arrow(right, b, focused, false);
            });
        });
}

// The button is built the same way for a locked level: b.playable changes the chip, the icon and
// the text colour, while go_down_cmd stays attached in both cases.
void spawn_go_down(ChildSpawner& options, const MapBody& b) {
    const bool focused = has_focus(b, MapItem::GoDown);
    eui::Node node = ui::row(5);
    node.width = eui::px(b.column);
    node.height = eui::px(size_of(b, 30, 20));
    node.flex_shrink = 0;
    node.justify_content = eui::JustifyContent::Center;
    node.border = eui::UiRect::all(eui::px(1));
    // An unplayable level has one disabled picture, so focus shows there through the ordinary
    // highlighted chip; a playable one has a focused picture of its own.
    const sprites::SpriteId chip = b.playable ? (focused ? kPrimaryFocused : kPrimary) : (focused ? kChipFocused : kDisabled);
    spawn_body_button(options, b, node, MapItem::GoDown, ButtonKind::GoDown, [](engine::World& w) { go_down_cmd(w); },
                      chip)
        .insert(eui::BorderColor{focused ? gold() : srgb(0, 0, 0, 0)})
        .with_children([&](ChildSpawner& c) {
            ui::spawn_picture(c, *b.assets, b.playable ? kGoDownIcon : kPadlock, 12, 12);
            say_text(c, b, say(b, CampaignText::GoDown), 12, 11, b.playable ? white() : lavender());
        });
}

eui::Node stepper_node(const MapBody& b) {
    eui::Node node = ui::row(3);
    node.width = eui::px(b.tile);
    node.height = eui::px(size_of(b, 30, 16));
    node.flex_shrink = 0;
    node.padding = {eui::px(5), eui::px(4), eui::px(1), eui::px(3)};
    node.justify_content = eui::JustifyContent::SpaceBetween;
    return node;
}

void spawn_people(ChildSpawner& options, const MapBody& b) {
    const bool focused = has_focus(b, MapItem::People);
    spawn_body_button(options, b, stepper_node(b), MapItem::People, ButtonKind::People,
                      [](engine::World& w) { people_up_cmd(w); })
        .with_children([&](ChildSpawner& c) {
            say_text(c, b, say(b, CampaignText::People), 8.5f, 7, focused ? white() : lavender());
            c.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                arrow(g, b, focused, true);
                // One picture per person, with the last of the four repeated from there on: five
                // people would use offsets 0, 1, 2, 3 and 3.
                for (std::uint8_t i = 0; i < b.campaign->people; ++i)
                    ui::spawn_picture(g, *b.assets, kPeople + std::min<std::uint8_t>(i, 3), 10, 10);
                arrow(g, b, focused, false);
            });
        });
}

void spawn_bots(ChildSpawner& options, const MapBody& b) {
    const bool focused = has_focus(b, MapItem::Bots);
    spawn_body_button(options, b, stepper_node(b), MapItem::Bots, ButtonKind::Bots,
                      [](engine::World& w) { bots_step_cmd(w, +1); })
        .with_children([&](ChildSpawner& c) {
            say_text(c, b, say(b, CampaignText::Bots), 8.5f, 7, focused ? white() : lavender());
            c.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                arrow(g, b, focused, true);
                say_text(g, b, std::to_string(b.campaign->bots), 9.5f, 8, white());
                arrow(g, b, focused, false);
            });
        });
}

eui::Node plain_node(const MapBody& b) {
    eui::Node node = ui::row(3);
    node.width = eui::px(b.tile);
    node.height = eui::px(size_of(b, 26, 16));
    node.flex_shrink = 0;
    node.justify_content = eui::JustifyContent::Center;
    return node;
}

void spawn_boss_rush(ChildSpawner& options, const MapBody& b) {
    const bool focused = has_focus(b, MapItem::BossRush);
    // The selected test must come first: && stops there when no slot is selected, so the empty
    // optional is not dereferenced and the rush counts as locked.
    const bool unlocked = b.campaign->selected && boss_rush_unlocked(*b.campaign, *b.campaign->selected);
    // An unlocked rush passes no chip and leaves the choice to spawn_body_button; a locked one
    // names its chip for both focus states and also gets the padlock.
    const std::optional<sprites::SpriteId> chip =
        unlocked ? std::nullopt : std::optional<sprites::SpriteId>(focused ? kChipFocused : kDisabled);
    spawn_body_button(options, b, plain_node(b), MapItem::BossRush, ButtonKind::MapBossRush,
                      [](engine::World& w) { active_rush_cmd(w); }, chip)
        .with_children([&](ChildSpawner& c) {
            if (!unlocked) ui::spawn_picture(c, *b.assets, kPadlock, 8, 8);
            say_text(c, b, say(b, CampaignText::BossRushTitle), 10, 8.5f, unlocked ? white() : lavender());
        });
}

void spawn_with_friends(ChildSpawner& options, const MapBody& b) {
    spawn_body_button(options, b, plain_node(b), MapItem::WithFriends, ButtonKind::WithFriends,
                      [](engine::World& w) { with_friends_cmd(w); })
        .with_children([&](ChildSpawner& c) {
            say_text(c, b, say(b, CampaignText::WithFriends), 10.5f, 9, white());
        });
}

// A guest's place of the go-down button.
void spawn_host_text(ChildSpawner& options, const MapBody& b) {
    eui::Node node;
    node.width = eui::px(b.column);
    node.height = eui::px(size_of(b, 30, 16));
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    options.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        say_text(c, b, say(b, CampaignText::HostChooses), 9, 7.5f, lavender());
    });
}

// The link just copied (or not) for a moment, else the room's code.
std::string invite_label(const MapBody& b) {
    // The online notices are hint keys, which count the hints from one.
    const std::uint8_t notice = b.campaign->online_notice;
    // The range test guards the cast: notice 1 reads hint 0, and the highest one accepted equals
    // HintText::Count. A 0, kNone or a larger number falls through to the room code.
    if (notice != campaign::kNone && notice > 0 && notice - 1 < static_cast<int>(menu::HintText::Count))
        return std::string(menu::hint_text(b.lang, static_cast<menu::HintText>(notice - 1)));
    if (b.room) return say(b, CampaignText::Invite) + " " + b.room->code;
    return {};
}

void spawn_invite(ChildSpawner& options, const MapBody& b) {
    spawn_body_button(options, b, plain_node(b), MapItem::Invite, ButtonKind::Invite,
                      [](engine::World& w) { invite_cmd(w); })
        .with_children([&](ChildSpawner& c) { say_text(c, b, invite_label(b), 10.5f, 9, white()); });
}

void spawn_leave_room(ChildSpawner& options, const MapBody& b) {
    spawn_body_button(options, b, plain_node(b), MapItem::LeaveRoom, ButtonKind::LeaveRoom,
                      [](engine::World& w) { leave_room_cmd(w); })
        .with_children([&](ChildSpawner& c) { say_text(c, b, say(b, CampaignText::LeaveRoom), 10.5f, 9, white()); });
}

}  // namespace

// Fills the container with two children: a growing column with the panel and the character row,
// then the options at their own size. The container's direction, set by the page, puts them side
// by side or stacked.
void build_mine_map_body(const MapBody& b, ChildSpawner& container) {
    eui::Node column = ui::column(4);
    column.flex_grow = 1;
    // A flex item does not shrink below its content by default; 0 lets this column give way, so a
    // wide panel does not push the options out.
    column.min_width = eui::px(0);
    container.spawn(column).with_children([&](ChildSpawner& col) {
        eui::Node map_row = ui::row(8);
        map_row.flex_grow = 1;
        col.spawn(map_row).with_children([&](ChildSpawner& r) { build_mine_map_panel(b, r); });
        if (b.show_character) spawn_character_row(col, b);
    });
    eui::Node options;
    options.row_gap = eui::px(2);
    options.column_gap = eui::px(4);
    options.justify_content = eui::JustifyContent::SpaceBetween;
    // Wrapping makes the grid: in the wide touch layout the column is two tiles and the 4 px gap
    // wide, so go-down fills the first line and the tiles pair up below it.
    if (b.narrow || b.wide_touch) {
        options.flex_direction = eui::FlexDirection::Row;
        options.flex_wrap = eui::FlexWrap::Wrap;
        if (b.wide_touch) options.width = eui::px(b.column);
    } else {
        options.flex_direction = eui::FlexDirection::Column;
    }
    container.spawn(options).with_children([&](ChildSpawner& o) {
        // The order of the calls is the order on the screen. Each co-op case returns from this
        // lambda, so the people, Boss Rush and with-friends buttons belong to a solo game.
        if (b.coop && b.host) {
            spawn_go_down(o, b);
            spawn_invite(o, b);
            spawn_bots(o, b);
            spawn_leave_room(o, b);
            return;
        }
        if (b.coop) {
            spawn_host_text(o, b);
            spawn_invite(o, b);
            spawn_leave_room(o, b);
            return;
        }
        spawn_go_down(o, b);
        // The people stepper is left out on a touch screen until phones is above zero; the solo
        // options there go from go-down straight to bots.
        if (!b.touch_input || b.phones > 0) spawn_people(o, b);
        spawn_bots(o, b);
        spawn_boss_rush(o, b);
        spawn_with_friends(o, b);
    });
}

}  // namespace kestrova::client::campaign_menu
