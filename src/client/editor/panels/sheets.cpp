/*
 * Builds the body of whichever sheet is open. build_sheet_body looks at which alternative
 * Editor::dialog holds and passes the same parent, context and width on to the matching builder.
 * The menu, problems and map text builders here read the editor as const and spawn nodes, and
 * their buttons carry an EditorAction that runs on a press. Menu rows take their icon and words
 * from menu_label, and both menu and problem rows are laid out by sheet_icon_text. Nothing is kept
 * between calls, so a sheet shows the state the editor had when it was built.
 */
#include "client/editor/panels/sheets.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/problem_text.hpp"
#include "client/editor/panels/properties.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/test_publish.hpp"
#include "client/editor/view/frame.hpp"
#include "client/glyph_names.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kSheetBody = srgb(0.925f, 0.949f, 0.988f);
const Color kSheetError = srgb(1.0f, 0.35f, 0.3f);
const Color kSheetWarning = srgb(1.0f, 0.8f, 0.25f);
const Color kSheetReady = srgb(0.5f, 0.9f, 0.55f);

const Names kMenuPublish{"Publicar", "Publish", "Publicar"};
const Names kMenuUpdate{"Atualizar mapa publicado", "Update published map", "Actualizar mapa publicado"};

// Editor texts.

constexpr std::uint8_t kMenuUpdateCode = 51;

ui::TextLook sheet_look(float normal, float touch, Color color) {
    ui::TextLook l;
    l.size = ui::touch_or(normal, touch);
    l.color = color;
    return l;
}

// problem_text and glyph_name take the language as a number, so the order of the Lang values
// matters: problem_text reads 0 as Portuguese, 1 as English and any other as Spanish.
std::uint8_t sheet_lang(Lang lang) { return static_cast<std::uint8_t>(lang); }

std::string sheet_text(Lang lang, hub::EditorText key) { return std::string(hub::editor_text(lang, key)); }

// Rows follow the frame's button size but never go below 22, so a button size of 18 still gives
// rows of 22.
float sheet_row_side(const PanelContext& c) { return std::max(c.frame->button_size, 22.0f); }

// A button's content from its left edge: the icon, then the text.
void sheet_icon_text(engine::EntityCommands& button, const PanelContext& c, float width, std::uint8_t icon, float icon_size,
                   std::string text, const ui::TextLook& text_look, Color icon_tint) {
    button.with_children([&](engine::ChildSpawner& b) {
        eui::Node line;
        // The plate centres its children, so a line nearly as wide as the plate is what brings the
        // content to the left edge. The floor of 0 keeps a width under 6 from turning negative.
        line.width = eui::px(std::max(width - 6, 0.0f));
        line.flex_direction = eui::FlexDirection::Row;
        line.align_items = eui::AlignItems::Center;
        line.column_gap = eui::px(4);
        line.padding.left = eui::px(3);
        // Text longer than the line is cut at its edge instead of running over the plate's
        // neighbours.
        line.overflow = eui::Overflow::clip();
        // The line covers most of the button, so it is left out of picking and the press reaches
        // the button below it.
        b.spawn(line, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& l) {
            hub::spawn_icon_node(l, *c.icons, icon, icon_size, icon_tint);
            ui::spawn_text(l, std::move(text), text_look);
        });
    });
}

}  // namespace

// Tests the entry's type and returns at the first match. A variant holds one alternative at a
// time, so the order of the tests does not matter, except that the last return takes whatever is
// left.
MenuLabel menu_label(const EditorAction& entry, Lang lang) {
    const auto text = [&](hub::EditorText key) { return sheet_text(lang, key); };
    // Needs the value and not just the type, since the label ends with the name of the glyph the
    // eraser leaves: the text, a colon, then the glyph's name.
    if (const auto* eraser = std::get_if<action::SetEraserGlyph>(&entry))
        return {1, text(hub::EditorText::EraserBackground) + ": " +
                       std::string(glyph_name(sheet_lang(lang), eraser->glyph))};
    if (std::holds_alternative<action::CopySelection>(entry))
        return {17, text(hub::EditorText::CopySelection)};
    if (std::holds_alternative<action::CutSelection>(entry)) return {18, text(hub::EditorText::CutSelection)};
    if (std::holds_alternative<action::Paste>(entry)) return {19, text(hub::EditorText::Paste)};
    if (std::holds_alternative<action::RotateSelection>(entry))
        return {20, text(hub::EditorText::RotateSelection)};
    if (std::holds_alternative<action::FlipHorizontal>(entry))
        return {21, text(hub::EditorText::FlipHorizontally)};
    if (std::holds_alternative<action::FlipVertical>(entry))
        return {22, text(hub::EditorText::FlipVertically)};
    if (std::holds_alternative<action::DeleteSelection>(entry))
        return {23, text(hub::EditorText::DeleteSelection)};
    if (std::holds_alternative<action::OpenProperties>(entry)) return {34, text(hub::EditorText::Properties)};
    if (std::holds_alternative<action::OpenTest>(entry)) return {25, text(hub::EditorText::Test)};
    // Icon 17 also stands for copying the selection, and 19 below also for pasting, so an icon
    // number does not identify an entry.
    if (std::holds_alternative<action::SaveCopy>(entry)) return {17, text(hub::EditorText::SaveCopy)};
    if (std::holds_alternative<action::Export>(entry)) return {33, text(hub::EditorText::Export)};
    if (std::holds_alternative<action::CopyAsText>(entry)) return {19, text(hub::EditorText::CopyAsText)};
    // One action type covers both publishing and updating. The command's code tells them apart: 51
    // gives the update label, any other code the publish label.
    if (const auto* community = std::get_if<action::Community>(&entry))
        return {31, pick(community->command.code == kMenuUpdateCode ? kMenuUpdate : kMenuPublish, lang)};
    // Reached by every entry not tested above, so a new menu action without its own test would be
    // shown as Leave.
    return {32, text(hub::EditorText::Leave)};
}

void build_menu_sheet(engine::ChildSpawner& body, const PanelContext& c, float width) {
    const Editor& editor = *c.editor;
    if (!editor.doc) return;
    const EditorDoc& doc = *editor.doc;
    const float side = sheet_row_side(c);
    eui::Node undo_row;
    undo_row.flex_direction = eui::FlexDirection::Row;
    undo_row.align_items = eui::AlignItems::Center;
    undo_row.column_gap = eui::px(3);
    undo_row.flex_shrink = 0;
    body.spawn(undo_row).with_children([&](engine::ChildSpawner& r) {
        // An empty undo list passes no action, while the icon is still spawned so that the row
        // keeps its layout. Redo below follows the same rule.
        hub::spawn_table_icon(r, *c.assets, *c.icons, side, side, 14, false,
                              doc.undo.empty() ? std::nullopt : std::optional<EditorAction>(action::Undo{}));
        hub::spawn_table_icon(r, *c.assets, *c.icons, side, side, 15, false,
                              doc.redo.empty() ? std::nullopt : std::optional<EditorAction>(action::Redo{}));
        ui::spawn_text(r, sheet_text(c.lang, hub::EditorText::UndoRedo), sheet_look(6.0f, 7.5f, kSheetBody));
    });
    // The menu cursor is an index into this list, so the rows have to be spawned in the list's
    // order for the highlight to land on the right entry.
    const std::vector<EditorAction> entries = editor_menu_entries(&doc);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The index is made signed for the comparison. A cursor outside the list matches no row,
        // and then none is highlighted.
        const bool at_cursor = static_cast<std::int64_t>(i) == editor.menu_cursor;
        const MenuLabel label = menu_label(entries[i], c.lang);
        const Color colour = at_cursor ? srgb(1, 1, 1) : kSheetBody;
        // The entry that gave the label is also the action of the row, so the words and the effect
        // cannot drift apart.
        engine::EntityCommands row = spawn_panel_sprite(body, *c.assets, width, side, at_cursor, entries[i]);
        sheet_icon_text(row, c, width, label.icon, side >= 26 ? 12.0f : 9.0f, label.text, sheet_look(7.0f, 8.5f, colour), colour);
    }
}

void build_problems_sheet(engine::ChildSpawner& body, const PanelContext& c, float width) {
    if (!c.editor->doc) return;
    const EditorDoc& doc = *c.editor->doc;
    // Having no findings is a result of its own: one line in the ready colour takes the place of
    // the list.
    if (doc.findings.empty()) {
        ui::TextLook l = sheet_look(7.0f, 8.5f, kSheetReady);
        l.wrap = true;
        eui::Node box;
        box.width = eui::px(width);
        box.flex_shrink = 0;
        body.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
            ui::spawn_text(b, sheet_text(c.lang, hub::EditorText::NoProblems), l);
        });
        return;
    }
    // Messages may wrap, so these rows are taller than those of the menu: a button size of 26 or
    // less gives 1.4 * 26 = 36.4.
    const float height = 1.4f * std::max(c.frame->button_size, 26.0f);
    for (const core::MapProblem& finding : doc.findings) {
        // problem_text has already added the cell, so the warning word comes after it. A warning
        // at column 3, row 5 reads as the message, then "(3, 5)", then the word in brackets.
        std::string message = problem_text(sheet_lang(c.lang), finding);
        if (finding.warning) message += " (" + sheet_text(c.lang, hub::EditorText::Warning) + ")";
        const Color colour = finding.warning ? kSheetWarning : kSheetError;
        // Stays empty for a finding without a cell, which makes its row an inert plate, as there
        // is no place to go to.
        std::optional<EditorAction> go;
        if (finding.cell) go = action::GoToCell{finding.cell->col, finding.cell->row};
        engine::EntityCommands row = spawn_panel_sprite(body, *c.assets, width, height, false, go);
        ui::TextLook l = sheet_look(6.5f, 8.0f, colour);
        l.wrap = true;
        sheet_icon_text(row, c, width, 24, 9.0f, std::move(message), l, colour);
    }
}

void build_map_text_sheet(engine::ChildSpawner& body, const PanelContext& c, float width) {
    // Gives null unless the dialog is the map text one, so a call while another dialog is open
    // spawns nothing.
    const auto* text = std::get_if<dialog::MapText>(&c.editor->dialog);
    if (!text) return;
    eui::Node box;
    box.width = eui::px(width);
    box.flex_direction = eui::FlexDirection::Column;
    box.row_gap = eui::px(4);
    box.flex_shrink = 0;
    body.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
        ui::TextLook hint = sheet_look(6.0f, 7.5f, kSheetBody);
        hint.wrap = true;
        ui::spawn_text(b, sheet_text(c.lang, hub::EditorText::MapTextHint), hint);
        // One node keeps the map's rows as lines; the layout rows are never
        // wrapped, so a wide map runs past the sheet's edge rather than reading
        // as rows it does not have.
        ui::TextLook code = sheet_look(5.0f, 7.0f, srgb(0.855f, 0.855f, 0.855f));
        code.shadow = ui::Shadow::None;
        ui::spawn_text(b, text->text, code);
    });
}

void build_sheet_body(engine::ChildSpawner& body, const PanelContext& c, float width) {
    const EditorDialog& d = c.editor->dialog;
    // At most one test can match. A dialog that is not listed leaves the body empty, so a new
    // sheet needs a branch here as well as its builder.
    if (std::holds_alternative<dialog::Menu>(d)) build_menu_sheet(body, c, width);
    else if (std::holds_alternative<dialog::Problems>(d)) build_problems_sheet(body, c, width);
    else if (std::holds_alternative<dialog::MapText>(d)) build_map_text_sheet(body, c, width);
    else if (std::holds_alternative<dialog::Properties>(d)) build_properties_sheet(body, c, width);
    else if (std::holds_alternative<dialog::Test>(d)) build_test_sheet(body, c, width);
    else if (std::holds_alternative<dialog::Publish>(d)) build_publish_sheet(body, c, width);
}

}  // namespace kestrova::client::editor::panels
