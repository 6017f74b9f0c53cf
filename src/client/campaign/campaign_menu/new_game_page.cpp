// The new game's set-up in an empty slot: the three difficulties as cards,
// friendly fire as a switch row, and the start button.

#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/layout.hpp"
#include "client/campaign/campaign_menu/look.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_menu/texts.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;

// The switch shows its state by picture alone; the row's focus is shown by its frame.
constexpr sprites::SpriteId kSwitchOff = 2471, kSwitchOn = 2472;
constexpr sprites::SpriteId kStart = 2465, kStartFocused = 2466, kStartIcon = 2730;

// Draws one card for difficulty d. The number is used three ways, as core::Difficulty and as an
// offset into two text enums, so all three must keep the same order.
void spawn_difficulty(ChildSpawner& row, const BuildInput& in, const NewGameLayout& layout, std::uint8_t d) {
    const bool chosen = in.view->difficulty == d;
    // The gold card is the focus: once the focus leaves the row, the chosen
    // difficulty keeps its gold name and a bright card, so the focused row
    // below is the only gold frame on the page.
    const bool lit = chosen && in.view->selected == 0;
    eui::Node card;
    card.width = eui::px(layout.card_w);
    card.height = eui::px(layout.card_h);
    card.flex_shrink = 0;
    card.align_items = eui::AlignItems::Center;
    // On a narrow page the card is a flat strip with name, lives and hint side by side. Otherwise
    // they are stacked, which is why one form sets a column gap and the other a row gap.
    if (layout.narrow) {
        card.padding = {eui::px(10), eui::px(8), eui::px(4), eui::px(8)};
        card.column_gap = eui::px(8);
    } else {
        card.flex_direction = eui::FlexDirection::Column;
        card.padding = {eui::px(4), eui::px(4), eui::px(5), eui::px(5)};
        card.row_gap = eui::px(3);
    }
    engine::EntityCommands e = row.spawn(card);
    e.with_children([&](ChildSpawner& c) {
        // Two signs are kept apart: the frame's sprite shows the focus, its opacity the choice. A
        // card not chosen is drawn at 0.7.
        ui::spawn_frame(c, *in.assets, lit ? kCardChosen : kCard, 8,
                        chosen ? white() : ui::with_alpha(white(), 0.7f));
        eui::Node name;
        // A common least width for the names makes the lives line up from strip to strip, as long
        // as no name is wider than 52.
        if (layout.narrow) name.min_width = eui::px(52);
        // Counts on from Easy, so the three difficulty names must stay next to each other in
        // CampaignText: d = 2 takes the second entry after Easy.
        page_text(c, in, word(in, static_cast<CampaignText>(std::uint8_t(CampaignText::Easy) + d)), 11.5f, 10,
                  chosen ? gold() : white())
            .insert(name);
        c.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& lives) {
            ui::spawn_picture(lives, *in.assets, kHeart, 10, 10);
            // Asked of the core instead of being written here, so the card shows what the core's
            // rule gives for this difficulty.
            const auto n = core::start_lives(static_cast<core::Difficulty>(d), 1);
            page_text(lives, in, std::to_string(n), 9.5f, 8, white());
        });
        eui::Node hint;
        if (layout.narrow) hint.flex_grow = 1;
        ui::TextLook look{sized(in, 7.5f, 6), lavender()};
        look.wrap = true;
        look.justify = layout.narrow ? engine::text::Justify::Left : engine::text::Justify::Center;
        // The hints are found the same way as the names, counting on from EasyHint in MenuText.
        ui::spawn_text(c, menu_text(in.lang, static_cast<MenuText>(std::uint8_t(MenuText::EasyHint) + d)), look,
                       hint);
    });
    // The press comes after this function has returned, so d is captured by value.
    on_press(e, button(ButtonKind::Difficulty, d), [d](engine::World& w) { difficulty_click_cmd(w, d); });
}

void spawn_friendly_fire(ChildSpawner& parent, const BuildInput& in, const NewGameLayout& layout) {
    const MenuView& v = *in.view;
    eui::Node node = ui::row(8);
    node.width = eui::px(layout.row_w);
    node.height = eui::px(layout.row_h);
    node.flex_shrink = 0;
    node.padding = {eui::px(8), eui::px(8), eui::px(3), eui::px(3)};
    engine::EntityCommands e = parent.spawn(node);
    e.with_children([&](ChildSpawner& r) {
        // 1 is this row's place in the key handler's table of rows.
        ui::spawn_frame(r, *in.assets, v.selected == 1 ? kChipFocused : kChip, 4);
        // A narrow row has no room for label and hint on one line, so the hint goes under the
        // label. In both forms the node that grows takes the free width and pushes the switch to
        // the right end.
        if (layout.narrow) {
            eui::Node col = ui::column(2);
            col.flex_grow = 1;
            r.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                page_text(c, in, word(in, CampaignText::FriendlyFire), 10.5f, 9, white());
                page_text(c, in, word(in, CampaignText::FriendlyFireHint), 8, 6.5f, lavender());
            });
        } else {
            page_text(r, in, word(in, CampaignText::FriendlyFire), 10.5f, 9, white());
            eui::Node grow;
            grow.flex_grow = 1;
            r.spawn(grow, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                page_text(g, in, word(in, CampaignText::FriendlyFireHint), 8, 6.5f, lavender());
            });
        }
        ui::spawn_picture(r, *in.assets, v.friendly_fire ? kSwitchOn : kSwitchOff, 18, 10);
    });
    on_press(e, button(ButtonKind::FriendlyFire), [](engine::World& w) { friendly_fire_click_cmd(w); });
}

void spawn_start(ChildSpawner& parent, const BuildInput& in) {
    eui::Node node = ui::row(5);
    node.width = eui::px(160);
    node.height = eui::px(26);
    node.margin.top = eui::px(4);
    node.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands e = parent.spawn(node);
    e.with_children([&](ChildSpawner& b) {
        // 2 is the start button's place among the rows, after the difficulty and friendly fire.
        ui::spawn_frame(b, *in.assets, in.view->selected == 2 ? kStartFocused : kStart, 4);
        ui::spawn_picture(b, *in.assets, kStartIcon, 12, 12);
        page_text(b, in, word(in, CampaignText::Start), 12, 11, white());
    });
    // Copied out of the view because the handler runs later, when the build input may be gone.
    // Clicking calls the same command as Confirm on this row.
    const std::size_t slot = in.view->new_game_slot;
    on_press(e, button(ButtonKind::Start), [slot](engine::World& w) { new_game_cmd(w, slot); });
}

std::vector<Hint> new_game_footer(const BuildInput& in) {
    std::vector<Hint> hints{arrows_hint({0, 180}, word(in, CampaignText::Choose))};
    // The start row has nothing to change, so the Left and Right hint is left out and Confirm is
    // named after the start. On the other two rows Confirm changes the value, just as the arrows
    // do.
    if (in.view->selected == 2) {
        hints.push_back(key_hint(in.confirm_label, word(in, CampaignText::Start)));
    } else {
        hints.push_back(arrows_hint({270, 90}, word(in, CampaignText::Change)));
        hints.push_back(key_hint(in.confirm_label, word(in, CampaignText::Change)));
    }
    hints.push_back(key_hint(in.back_label, word(in, CampaignText::Back)));
    return hints;
}

}  // namespace

// Builds the page from the view alone and changes nothing itself; clicks go out through commands.
// The header's button calls the same command as the Back key.
void build_new_game_page(ChildSpawner& root, const BuildInput& in) {
    spawn_campaign_header(root, in, word(in, CampaignText::NewGame),
                          [](engine::World& w) { slots_from_options_cmd(w); });
    // Worked out once from the page's width and shared by the cards and the switch row, so both
    // take the narrow form together.
    const NewGameLayout layout = new_game_layout(in.width);
    eui::Node body = ui::column(7);
    body.margin.top = eui::px(38);
    body.align_items = eui::AlignItems::Center;
    root.spawn(body).with_children([&](ChildSpawner& b) {
        // The heading turns gold with the focus on the cards, since it has no frame of its own.
        page_text(b, in, word(in, CampaignText::DifficultyLabel), 9.5f, 8,
                  in.view->selected == 0 ? gold() : lavender());
        eui::Node row;
        row.flex_direction = layout.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
        // Both gaps are set because the direction varies: side by side the 6 separates the cards,
        // stacked the 5 does.
        row.column_gap = eui::px(6);
        row.row_gap = eui::px(5);
        b.spawn(row).with_children([&](ChildSpawner& r) {
            // The bound has to agree with the number of difficulties the keys step through, or a
            // choice would have no card.
            for (std::uint8_t d = 0; d < 3; ++d) spawn_difficulty(r, in, layout, d);
        });
        spawn_friendly_fire(b, in, layout);
        spawn_start(b, in);
    });
    spawn_key_hints(root, in, new_game_footer(in));
}

}  // namespace kestrova::client::campaign_menu
