/*
 * Turns the open Challenge set-up into a panel of chips and a Play button. The builder stops at
 * once unless the editor's dialog variant holds ChallengeSetup; otherwise it takes the panel's
 * edges and heights from two pure functions and spawns the header, then a scrolling body. It
 * writes no state: the marks come from the dialog's two choices, and a press hands out an
 * EditorAction, either CloseDialog or a Community command built by sheet_community. Geometry is
 * settled before spawning because the body's height is worked out from the panel's and the
 * header's.
 */
#include "client/editor/hub/challenge_sheet.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "client/editor/editor.hpp"
#include "client/editor/hub/level_stats.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kSheetPanel = srgb(0.11f, 0.09f, 0.17f);
const Color kSheetGold = srgb(1.0f, 0.831f, 0.298f);
const Color kSheetMuted = srgb(0.659f, 0.714f, 0.824f);

constexpr sprites::SpriteId kSheetFrame = 136;
constexpr std::uint8_t kSheetSetPeople = 43, kSheetSetDifficulty = 44, kSheetStartChallenge = 45;
constexpr std::uint8_t kSheetCloseIcon = 32, kSheetPlayIcon = 25;

const Names kSheetTitle{"Jogar o Desafio", "Play the Challenge", "Jugar el Desafío"};
const Names kSheetPeople{"Pessoas (mesmo aparelho)", "People (same device)", "Personas (mismo dispositivo)"};
const Names kSheetDifficulty{"Dificuldade", "Difficulty", "Dificultad"};
const std::array<Names, 3> kSheetLevels{{{"Fácil", "Easy", "Fácil"}, {"Normal", "Normal", "Normal"},
                                    {"Difícil", "Hard", "Difícil"}}};
const Names kSheetNote{"Vidas padrão, sem Kit e sem moedas.", "Default lives, no Kit and no coins.",
                  "Vidas estándar, sin Kit y sin monedas."};
const Names kSheetPlay{"Jogar", "Play", "Jugar"};

// The last two fields of the command are left at 0, and so is the argument for a command that
// needs none, such as the start.
EditorAction sheet_community(std::uint8_t code, std::int32_t argument = 0) {
    return action::Community{CommunityCommand{code, argument, 0, 0}};
}

// A choice chip of the hub's rows of choices, marked when chosen.
void sheet_choice_chip(engine::ChildSpawner& parent, const panels::PanelContext& c, const std::string& label, float size,
                       float height, bool marked, const EditorAction& action) {
    ui::spawn_stars_row(parent, *c.assets, ui::NavButtonSpec{label, action, size, height, marked, false});
}

// Chips that do not fit the width go to a further line. The row refuses to shrink, so in a short
// body it scrolls instead of being squashed.
eui::Node sheet_chip_row(float width) {
    eui::Node row;
    row.width = eui::px(width);
    row.flex_direction = eui::FlexDirection::Row;
    row.flex_wrap = eui::FlexWrap::Wrap;
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(3);
    row.row_gap = eui::px(3);
    row.flex_shrink = 0;
    return row;
}

}  // namespace

// On a portrait window of 180 by 320 with the bar ending at 40, top is max(108.8, 70) = 108.8, and
// the edges are 3, 108.8, 177 and 317. Each min is paired with a max over the same two values, so
// left never passes right and top never passes bottom: at w = 4 the sides come out as 1 and 3.
SheetRect challenge_sheet_rect(float w, float h, float bar_bottom, bool portrait) {
    if (portrait) {
        const float top = std::max(0.34f * h, bar_bottom + 30);
        return {std::min(w - 3, 3.0f), std::min(top, h - 3), std::max(w - 3, 3.0f), std::max(top, h - 3)};
    }
    // The side is 46% of the width, held to 180..230: w = 480 gives 220.8, so the panel runs from
    // 256.2 to 477, while w = 360 would give 165.6 and is raised to 180.
    const float side = std::min(230.0f, std::max(180.0f, 0.46f * w));
    const float x = w - side - 3;
    return {std::min(x, w - 3), std::min(bar_bottom + 3, h - 3), std::max(x, w - 3), std::max(bar_bottom + 3, h - 3)};
}

// Small tool buttons are raised to a minimum: a side of 16 gives close 20, header 24 and chip 20,
// while 24 gives 24, 28 and 22. The header is 4 taller than its close icon.
SheetSizes challenge_sheet_sizes(float b) {
    const float close = std::max(b, 20.0f);
    return {close + 4, close, std::max(b, 22.0f) - 2};
}

void build_challenge_play_sheet(engine::ChildSpawner& root, const panels::PanelContext& c) {
    // The pointer looks into the editor's own variant, so it holds only while ChallengeSetup stays
    // the open dialog. For any other dialog it is null and nothing is spawned.
    const auto* setup = std::get_if<dialog::ChallengeSetup>(&c.editor->dialog);
    if (!setup) return;
    const view::Frame& f = *c.frame;
    const SheetRect r = challenge_sheet_rect(f.width, f.height, f.header_height, f.narrow);
    const SheetSizes s = challenge_sheet_sizes(f.button_size);
    const float width = r.right - r.left, height = r.bottom - r.top;
    // What is left between the panel's paddings of 4 on either side.
    const float row = width - 8;
    eui::Node panel;
    panel.position_type = eui::PositionType::Absolute;
    panel.left = eui::px(r.left);
    panel.top = eui::px(r.top);
    panel.width = eui::px(width);
    panel.height = eui::px(height);
    panel.padding = eui::UiRect::all(eui::px(4));
    panel.flex_direction = eui::FlexDirection::Column;
    panel.row_gap = eui::px(3);
    root.spawn(panel, eui::BackgroundColor{kSheetPanel}, hub_nav::NavScope{}).with_children([&](engine::ChildSpawner& p) {
        ui::spawn_frame(p, *c.assets, kSheetFrame, 6);
        eui::Node header;
        header.height = eui::px(s.header);
        header.flex_shrink = 0;
        header.flex_direction = eui::FlexDirection::Row;
        header.align_items = eui::AlignItems::Center;
        header.justify_content = eui::JustifyContent::SpaceBetween;
        p.spawn(header, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
            spawn_hub_label(h, pick(kSheetTitle, c.lang), 8, kSheetGold);
            spawn_table_icon(h, *c.assets, *c.icons, s.close, s.close, kSheetCloseIcon, false, action::CloseDialog{});
        });
        eui::Node body;
        body.width = eui::percent(100);
        // The panel's height less both paddings, the header and the one row gap: 208.2 with a
        // header of 24 leaves 173.2. The floor of 1 keeps a tiny window from asking for a negative
        // height.
        body.height = eui::px(std::max(height - 8 - s.header - 3, 1.0f));
        body.flex_direction = eui::FlexDirection::Column;
        body.row_gap = eui::px(3);
        body.overflow = eui::Overflow::scroll_y();
        body.overflow.x = eui::OverflowAxis::Visible;
        p.spawn(body, eui::ScrollPosition{0, 0}, touch::DragScroll{}, eui::Pickable::ignore())
            .with_children([&](engine::ChildSpawner& k) {
                ui::spawn_labeled_row(k, nullptr, 0, pick(kSheetPeople, c.lang), row);
                k.spawn(sheet_chip_row(row), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& chips) {
                    // The number of people is its own value, 1 to 4, both in the command and in
                    // choices[0].
                    for (std::uint8_t n = 1; n <= 4; ++n)
                        sheet_choice_chip(chips, c, std::to_string(n), 7, s.chip, setup->choices[0] == n,
                                    sheet_community(kSheetSetPeople, n));
                });
                ui::spawn_labeled_row(k, nullptr, 0, pick(kSheetDifficulty, c.lang), row);
                k.spawn(sheet_chip_row(row), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& chips) {
                    // Unlike the people, the difficulty is a position in kSheetLevels counted from
                    // 0, so the dialog's default of 1 marks Normal.
                    for (std::uint8_t d = 0; d < kSheetLevels.size(); ++d)
                        sheet_choice_chip(chips, c, pick(kSheetLevels[d], c.lang), 6.5f, s.chip, setup->choices[1] == d,
                                    sheet_community(kSheetSetDifficulty, d));
                });
                spawn_hub_label(k, pick(kSheetNote, c.lang), 5.5f, kSheetMuted);
                // The start command carries neither choice; both are already in the open dialog.
                spawn_icon_text_button(k, c, sheet_community(kSheetStartChallenge), row, s.chip + 4, kSheetPlayIcon,
                                       pick(kSheetPlay, c.lang));
            });
    });
}

}  // namespace kestrova::client::editor::hub
