// The saved games: the three slots as cards (empty, or the run's difficulty,
// progress, samples, lives and time played), the Boss Rush and delete
// buttons of the used slots, the community challenges and the phone counter.

#include <fmt/format.h>

#include <algorithm>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/boss_rush.hpp"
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
#include "client/ui/text.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;

// Width of the buttons beside a card. The spacer shares it, so a row without buttons takes the
// same room as a row with them.
constexpr float kSide = 62;
constexpr sprites::SpriteId kSlotIcon = 4959, kSampleIcon = 2738;
const engine::render::Color kTrack = engine::render::srgb(0.12f, 0.10f, 0.18f);

// The name is found by its distance from Easy, so the three difficulty names must stand next to
// each other in CampaignText, in the order of core::Difficulty. A value above 2 is read as 2.
std::string difficulty_name(const BuildInput& in, core::Difficulty d) {
    const auto k = static_cast<std::uint8_t>(CampaignText::Easy) + std::min<std::uint8_t>(std::uint8_t(d), 2);
    return word(in, static_cast<CampaignText>(k));
}

// Holds the place of a side column with nothing in it, which keeps the cards of all rows in line.
void spacer(ChildSpawner& parent) { parent.spawn(ui::fixed_node(kSide, 1), eui::Pickable::ignore()); }

// The graph is asked for again on each call. When it cannot be had, the progress is 0 and the card
// is still drawn.
std::uint32_t progress(const core::CampaignRun& run) {
    const auto graph = core::campaign_graph(core::campaign_data());
    return graph ? core::medal_totals(run, *graph.value()) : 0;
}

// Called only for a slot that holds a run: first the progress bar, then one row with the
// percentage, samples, lives and time played.
void spawn_used_lines(ChildSpawner& col, const BuildInput& in, const core::CampaignRun& run) {
    const std::uint32_t p = progress(run);
    eui::Node track;
    track.width = eui::percent(100);
    track.height = eui::px(4);
    col.spawn(track, eui::BackgroundColor{kTrack}, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
        eui::Node fill;
        // Only the bar is capped, so that the fill cannot outgrow its track; the text below prints
        // p as it stands. A p of 40 fills two fifths of the card's column.
        fill.width = eui::percent(float(std::min<std::uint32_t>(p, 100)));
        fill.height = eui::percent(100);
        t.spawn(fill, eui::BackgroundColor{gold()}, eui::Pickable::ignore());
    });
    col.spawn(ui::row(8), eui::Pickable::ignore()).with_children([&](ChildSpawner& stats) {
        page_text(stats, in, fmt::format("{}%", p), 8.5f, 7, lavender());
        stats.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
            ui::spawn_picture(g, *in.assets, kSampleIcon, 7, 7);
            page_text(g, in, std::to_string(core::samples_collected(run)), 8.5f, 7, lavender());
        });
        stats.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
            ui::spawn_picture(g, *in.assets, kHeart, 9, 9);
            page_text(g, in, std::to_string(run.lives), 8.5f, 7, lavender());
        });
        page_text(stats, in, time_played(run.ticks_played), 8.5f, 7, lavender());
    });
}

// The whole card is one button, used or empty. Its contents depend on whether the slot holds a
// run, its frame and title colour on the selection.
void spawn_card(ChildSpawner& row, const BuildInput& in, std::size_t slot, float width) {
    const MenuView& v = *in.view;
    // The selection can rest on a slot's card, its Bosses button or its Delete button. The card is
    // lit only when neither column flag is set, so a single one of the three shows the focus.
    const bool lit = v.selected == slot && !v.erase_column && !v.rush_column;
    const auto& run = in.campaign->saves.slots[slot];
    eui::Node card = ui::row(8);
    card.width = eui::px(width);
    card.height = eui::px(50);
    // Without this a tight row would squeeze the card, and used and empty slots would end up with
    // different widths.
    card.flex_shrink = 0;
    card.padding = {eui::px(8), eui::px(8), eui::px(5), eui::px(9)};
    engine::EntityCommands e = row.spawn(card);
    e.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *in.assets, lit ? kCardChosen : kCard, 8);
        ui::spawn_picture(c, *in.assets, kSlotIcon, 44, 24);
        eui::Node col = ui::column(3);
        col.flex_grow = 1;
        c.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& lines) {
            // Slots count from 0 in the code and from 1 on the screen: slot 0 is titled 1.
            std::string title = fmt::format("{} {}", word(in, CampaignText::Slot), slot + 1);
            if (run) title += " · " + difficulty_name(in, run->difficulty);
            page_text(lines, in, std::move(title), 10.5f, 9, lit ? gold() : white());
            if (run) spawn_used_lines(lines, in, *run);
            else page_text(lines, in, word(in, CampaignText::EmptySlot), 8.5f, 7, lavender());
        });
    });
    // The slot is captured by value because the press comes long after this function's arguments
    // are gone.
    on_press(e, button(ButtonKind::SlotCard, slot), [slot](engine::World& w) { slot_click_cmd(w, slot); });
}

// `two_lines`: a prompt longer than the button breaks at its space, a size
// smaller, rather than overflowing the side column.
void spawn_chip_button(ChildSpawner& parent, const BuildInput& in, float width, bool focused, std::string label,
                       Button which, Command command, bool two_lines = false) {
    eui::Node node;
    node.width = eui::px(width);
    node.height = eui::px(sized(in, 26, 22));
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands e = parent.spawn(node);
    e.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, *in.assets, focused ? kChipFocused : kChip, 4);
        // The usual label takes one line and leaves the lambda here; what follows is only for the
        // wrapped prompt.
        if (!two_lines) {
            page_text(b, in, std::move(label), 10.5f, 9, white());
            return;
        }
        ui::TextLook look{sized(in, 8.5f, 7), white()};
        look.wrap = true;
        look.justify = engine::text::Justify::Center;
        eui::Node box;
        // Wrapping needs a width to break against. Six pixels less than the button keep the text
        // off the frame: 62 gives 56.
        box.width = eui::px(width - 6);
        ui::spawn_text(b, std::move(label), look, box);
    });
    on_press(e, which, std::move(command));
}

// Called only for a used slot. On a narrow layout the buttons stand side by side under the card,
// otherwise one above the other beside it; both gaps are set, and the direction decides which one
// counts.
void spawn_side(ChildSpawner& row, const BuildInput& in, std::size_t slot, bool narrow) {
    const MenuView& v = *in.view;
    eui::Node side;
    side.flex_direction = narrow ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    side.row_gap = eui::px(2);
    side.column_gap = eui::px(4);
    row.spawn(side).with_children([&](ChildSpawner& s) {
        const bool here = v.selected == slot;
        // A slot without Boss Rush gets the Delete button alone, so the column's height varies
        // from slot to slot.
        if (boss_rush_unlocked(*in.campaign, slot))
            spawn_chip_button(s, in, kSide, here && v.rush_column, word(in, CampaignText::Bosses),
                              button(ButtonKind::BossRush, slot), [slot](engine::World& w) { slot_rush_cmd(w, slot); });
        // Arming belongs to one slot, so only that slot's button asks for confirmation. The same
        // command is bound either way; telling the first press from the confirming one is left to
        // erase_slot_cmd.
        const bool armed = v.erase_armed == slot;
        spawn_chip_button(s, in, kSide, here && v.erase_column,
                          word(in, armed ? CampaignText::ConfirmDelete : CampaignText::Delete),
                          button(ButtonKind::Delete, slot), [slot](engine::World& w) { erase_slot_cmd(w, slot); },
                          armed);
    });
}

// The footer is derived from the same selection and column flags as the cards, so it must be built
// from the same view to name what the keys do.
std::vector<Hint> slots_footer(const BuildInput& in) {
    const MenuView& v = *in.view;
    std::vector<Hint> hints{arrows_hint({0, 180}, word(in, CampaignText::Choose))};
    // Selection 3 is the challenges button and has no slot behind it, so the range test must come
    // before the lookup. An empty slot has no side buttons and gets no sideways hint; with Boss
    // Rush there are two buttons to move between, hence the broader word.
    if (v.selected <= 2 && in.campaign->saves.slots[v.selected])
        hints.push_back(arrows_hint({270, 90}, word(in, boss_rush_unlocked(*in.campaign, v.selected)
                                                            ? CampaignText::Change
                                                            : CampaignText::Delete)));
    // The Delete column is tested first, then Boss Rush. Start is what remains, for a card and for
    // the challenges button alike.
    const CampaignText confirm = v.erase_column  ? CampaignText::Delete
                                 : v.rush_column ? CampaignText::BossRushTitle
                                                 : CampaignText::Start;
    hints.push_back(key_hint(in.confirm_label, word(in, confirm)));
    hints.push_back(key_hint(in.back_label, word(in, CampaignText::Back)));
    return hints;
}

}  // namespace

void build_slots_page(ChildSpawner& root, const BuildInput& in) {
    spawn_campaign_header(root, in, word(in, CampaignText::SavedGames), [](engine::World& w) { leave_campaign_cmd(w); });
    eui::Node corner;
    corner.position_type = eui::PositionType::Absolute;
    corner.top = eui::px(6);
    corner.right = eui::px(8);
    root.spawn(corner).with_children([&](ChildSpawner& c) { spawn_phone_counter(c, in); });

    const auto& slots = in.campaign->saves.slots;
    const bool any_used = std::any_of(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); });
    // Settled once before the loop, from the page width and whether any slot is used, so that all
    // three rows share one card width and one arrangement.
    const SlotsLayout layout = slots_layout(in.width, any_used);
    eui::Node body = ui::column(6);
    body.margin.top = eui::px(44);
    body.align_items = eui::AlignItems::Center;
    root.spawn(body).with_children([&](ChildSpawner& b) {
        for (std::size_t i = 0; i < campaign::kSlotCount; ++i) {
            eui::Node row;
            row.flex_direction = layout.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
            // In the stacked layout this puts the side buttons under the card's right end; in a
            // row it centres them on the card's height.
            row.align_items = layout.narrow ? eui::AlignItems::End : eui::AlignItems::Center;
            row.column_gap = eui::px(5);
            row.row_gap = eui::px(3);
            b.spawn(row).with_children([&](ChildSpawner& r) {
                // Children are laid out in the order they are spawned: spacer, card, then buttons
                // or a second spacer. The left spacer balances the right column and so keeps the
                // card in the middle.
                if (layout.left_spacer) spacer(r);
                spawn_card(r, in, i, layout.card);
                if (slots[i]) spawn_side(r, in, i, layout.narrow);
                else if (layout.side_column) spacer(r);
            });
        }
        // Shared by both branches below. It is as wide as a card and takes selection 3, the one
        // after slots 0 to 2.
        const auto challenges = [&](ChildSpawner& parent) {
            spawn_chip_button(parent, in, layout.card, in.view->selected == 3,
                              menu_text(in.lang, MenuText::Challenges), button(ButtonKind::Challenges),
                              [](engine::World& w) { challenge_click_cmd(w); });
        };
        // With a column on the right only, each card sits left of the middle by half of 62 + 5,
        // that is 33.5 pixels. The trailing spacer and the same gap of 5 shift this button
        // equally; in the other layouts plain centring already lines it up.
        if (layout.side_column && !layout.left_spacer) {
            b.spawn(ui::row(5)).with_children([&](ChildSpawner& r) {
                challenges(r);
                spacer(r);
            });
        } else {
            challenges(b);
        }
    });
    spawn_key_hints(root, in, slots_footer(in));
}

}  // namespace kestrova::client::campaign_menu
