/*
 * Builds the editor's screen around an open map as a tree of UI nodes, reading the document, the
 * open dialog and the screen's frame without changing them. build_editor_main_panel is the entry:
 * it lays the backdrops and the page header, then calls one helper for each region, from the
 * buttons and tool bar to the status line, the sheet and the notice. Buttons carry an
 * EditorAction, or none when they cannot act. The narrow and wide layouts differ in where the tool
 * options and the sheet go, and the status line and notice use the sheet's left edge to stay clear
 * of it.
 */
#include "client/editor/panels/main_panel.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "client/editor/editor.hpp"
#include "client/editor/hub/hub_dialogs.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/panels/palette.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/tool_options.hpp"
#include "client/editor/panels/widgets.hpp"
#include "client/editor/tool_table.hpp"
#include "client/editor/view/frame.hpp"
#include "client/glyph_names.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/header.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "client/ui/text_fit.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const char* const kJoin = "  /  ";
const Color kBodyText = srgb(0.925f, 0.949f, 0.988f);
const Color kHint = srgb(0.659f, 0.714f, 0.824f);

const Names kReadOnly{"Só para olhar. Salvar cópia no menu.", "View only. Save a copy from the menu.",
                      "Solo para ver. Guardar copia en el menú."};
// Indexed by doc.tape_state in status_line, so the order of the rows matters; the texts in each
// row are Portuguese, English, Spanish.
const std::array<Names, 3> kWinStates{{
    {"precisa vencer para publicar", "must be won to publish", "hay que ganarlo para publicar"},
    {"vencido: pode publicar", "won: ready to publish", "vencido: puedes publicar"},
    {"precisa vencer de novo", "needs to be won again", "necesita ganarse de nuevo"},
}};
const Names kPublish{"Publicar", "Publish", "Publicar"};

// Editor texts.

std::uint8_t lang_byte(Lang lang) { return static_cast<std::uint8_t>(lang); }

float text_size(float normal, float touch) { return ui::touch_or(normal, touch); }
ui::TextLook look(float normal, float touch, Color color) {
    ui::TextLook l;
    l.size = text_size(normal, touch);
    l.color = color;
    return l;
}

// Takes two corners, not a corner and a size. Corners that cross, as on a very small screen, give
// a size of 0 instead of a negative one.
eui::Node placed(float x0, float y0, float x1, float y1) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(x0);
    n.top = eui::px(y0);
    n.width = eui::px(std::max(x1 - x0, 0.0f));
    n.height = eui::px(std::max(y1 - y0, 0.0f));
    return n;
}

// An empty result is how a button is told that it cannot act; the button is still spawned, so the
// row keeps its layout.
std::optional<EditorAction> unless(bool off, EditorAction a) {
    return off ? std::nullopt : std::optional<EditorAction>(std::move(a));
}

// Problems, Test and menu at the header's right.
void header_buttons(engine::ChildSpawner& root, const PanelContext& c, const EditorDoc& doc) {
    const view::Frame& f = *c.frame;
    // The buttons leave 3 px of the header free, grow no taller than a normal button and never go
    // below 18: a header of 24 with buttons of 28 gives 21. build_editor_main_panel repeats this
    // formula, and the icon size below, to reserve room for the title, so they must change
    // together.
    const float h = std::max(std::min(f.header_height - 3, f.button_size), 18.0f);
    eui::Node row;
    row.position_type = eui::PositionType::Absolute;
    row.right = eui::px(4);
    row.top = eui::px(std::max((f.header_height - h) / 2, 0.0f));
    row.height = eui::px(h);
    row.flex_direction = eui::FlexDirection::Row;
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(3);
    const float icon = h >= 22 ? 12.0f : 9.0f;
    root.spawn(row).with_children([&](engine::ChildSpawner& r) {
        // Each of the three buttons shows as selected while its own dialog is the open one.
        const bool problems = std::holds_alternative<dialog::Problems>(c.editor->dialog);
        spawn_panel_sprite(r, *c.assets, 1.6f * h, h, problems, action::OpenProblems{})
            .with_children([&](engine::ChildSpawner& b) {
                const Color tint = findings_color(doc);
                hub::spawn_icon_node(b, *c.icons, 24, icon, tint);
                // Errors and warnings share one number, while the tint follows the worse kind: 1
                // error and 3 warnings read as a red 4.
                ui::spawn_text(b, std::to_string(doc.error_count + doc.warning_count), look(7.0f, 8.5f, tint));
            });
        const bool test = std::holds_alternative<dialog::Test>(c.editor->dialog);
        // A read-only map cannot be tested: the action stays empty and the tint drops to 40% white
        // to show it.
        const auto test_action = unless(doc.read_only, action::OpenTest{});
        const Color test_tint = test_action ? kBodyText : srgb(1, 1, 1, 0.4f);
        spawn_fitted_panel_sprite(r, *c.assets, 1.5f * h, h, test, test_action).with_children([&](engine::ChildSpawner& b) {
            hub::spawn_icon_node(b, *c.icons, 25, icon, test_tint);
            // Touch screens up to 400 px wide show the icon alone. The title's width calculation
            // uses the same condition to decide whether to count the label.
            if (!f.touch || f.width > 400)
                ui::spawn_text(b, std::string(hub::editor_text(c.lang, hub::EditorText::Test)),
                               look(6.0f, 7.5f, test_tint));
        });
        hub::spawn_table_icon(r, *c.assets, *c.icons, h, h, 26, std::holds_alternative<dialog::Menu>(c.editor->dialog),
                              action::OpenMenu{});
    });
}

void tool_bar(engine::ChildSpawner& root, const PanelContext& c, const EditorDoc& doc) {
    const view::Frame& f = *c.frame;
    const LayoutRect& r = f.tool_rect;
    const float b = f.button_size;
    // The bar is inset 3 px in the tool area and wraps, so buttons that do not fit in one row go
    // on to the next.
    eui::Node bar = placed(r.x0 + 3, r.y0 + 3, r.x1 - 3, r.y1 - 3);
    bar.flex_direction = eui::FlexDirection::Row;
    bar.flex_wrap = eui::FlexWrap::Wrap;
    bar.align_content = eui::AlignContent::Start;
    bar.row_gap = eui::px(2);
    bar.column_gap = eui::px(2);
    root.spawn(bar, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& t) {
        const auto button = [&](std::uint8_t icon, bool selected, std::optional<EditorAction> act) {
            hub::spawn_table_icon(t, *c.assets, *c.icons, b, b, icon, selected, act);
        };
        // A tool that the current layer does not offer stays in the bar without an action, so the
        // other buttons keep their places when the layer changes.
        for (const Tool tool : editor_tools(c.tools))
            button(tool.desc().icon, doc.tool == tool,
                   unless(!offered_on_layer(doc, tool), action::SetTool{tool}));
        // The mirror icons lie in sequence from index 8 in the order of the Mirror enum, so a mode
        // with value 2 shows icon 10. Reordering the enum would show the wrong pictures.
        button(static_cast<std::uint8_t>(8 + static_cast<std::uint8_t>(doc.mirror)), doc.mirror != Mirror::NoMirror,
               action::CycleMirror{});
        button(14, false, unless(doc.undo.empty(), action::Undo{}));
        button(15, false, unless(doc.redo.empty(), action::Redo{}));
        button(16, doc.hand, action::ToggleHand{});
        // Only challenge maps have a second layer to switch to, so other maps get no toggle.
        if (doc.map.kind == core::MapKind::Desafio)
            button(37, doc.actor_layer, action::Challenge{{ChallengeOpKind::ToggleLayer}});
        // In the narrow layout floating_tool_options spawns these options instead; testing the
        // same flag in both places keeps them from appearing twice.
        if (!f.narrow) spawn_tool_options(t, c, doc);
    });
}

// In the narrow layout the options float over the map's foot, shown only when there are some.
void floating_tool_options(engine::ChildSpawner& root, const PanelContext& c, const EditorDoc& doc) {
    const view::Frame& f = *c.frame;
    if (tool_options(doc).empty()) return;
    const float b = f.button_size;
    // Leaves 8 px above the status row, whose usual top is 13 px over the canvas's foot: with the
    // foot at 400 and buttons of 30, the options run from 349 to 379 and the status row starts at
    // 387.
    const float top = f.canvas_rect.y1 - (13 + b + 8);
    eui::Node row = placed(3, top, f.width - 3, top + b);
    row.flex_direction = eui::FlexDirection::Row;
    row.column_gap = eui::px(2);
    root.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) { spawn_tool_options(r, c, doc); });
}

// The left edge of the sheet that the wide layout stands over the canvas's right part.
float wide_sheet_left(const view::Frame& f) { return f.width - 3 - std::clamp(0.46f * f.width, 180.0f, 230.0f); }

void status_row(engine::ChildSpawner& root, const PanelContext& c, const EditorDoc& doc, bool sheet_open) {
    const view::Frame& f = *c.frame;
    const LayoutRect& r = f.canvas_rect;
    // Beside an open sheet the line stops at its edge. Longer than its room
    // (there, or across a narrow canvas) it wraps upwards, so that its end
    // ("vencido: pode publicar") stays in sight.
    const bool beside_sheet = sheet_open && !f.narrow;
    // On a screen 400 px wide the sheet takes 0.46 * 400 = 184 px and starts at 213, so the line
    // ends at 211 at the latest.
    const float x1 = beside_sheet ? std::min(r.x1 - 3, wide_sheet_left(f) - 2) : r.x1 - 3;
    eui::Node row = placed(r.x0 + 3, r.y1 - 13, x1, r.y1 - 2);
    // Swaps the fixed top and height from placed() for a bottom anchor and a minimum height, which
    // is what makes extra lines grow upwards. The anchor counts from the screen's foot: a height
    // of 480 with the canvas ending at 440 gives 480 - 438 = 42.
    row.top = eui::Val{};
    row.bottom = eui::px(std::max(f.height - (r.y1 - 2), 0.0f));
    row.height = eui::Val{};
    row.min_height = eui::px(11);
    row.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(1), eui::px(1)};
    row.align_items = eui::AlignItems::Center;
    row.overflow = eui::Overflow::clip();
    ui::TextLook text = look(6.0f, 7.5f, srgb(0.855f, 0.855f, 0.855f));
    text.wrap = true;
    root.spawn(row, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.78f)}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& s) { ui::spawn_text(s, status_line(doc, c.lang), text); });
}

// Frame shared by the challenge banners, at the canvas's top left. Its height holds a text line
// and a row of buttons: of the 18 px added to the button, 6 are padding and 2 the row gap, which
// leaves 10 for the text. The content callback fills the column from the inside.
void banner_box(engine::ChildSpawner& root, const PanelContext& c, auto&& content) {
    const LayoutRect& r = c.frame->canvas_rect;
    const float b = c.frame->button_size;
    const float x0 = r.x0 + 3, y0 = r.y0 + 3;
    eui::Node box = placed(x0, y0, x0 + std::min(r.x1 - r.x0 - 6, 240.0f), y0 + 18 + b);
    // The touch layout's larger buttons make the row longer than the box's
    // usual width: the box takes its content's width, up to the canvas's.
    box.width = eui::Val{};
    // An empty width lets the content decide, and this cap keeps the box 3 px inside the canvas on
    // both sides.
    box.max_width = eui::px(std::max(r.x1 - r.x0 - 6, 0.0f));
    box.flex_direction = eui::FlexDirection::Column;
    box.padding = eui::UiRect::all(eui::px(3));
    box.row_gap = eui::px(2);
    root.spawn(box, eui::BackgroundColor{srgb(0.06f, 0.05f, 0.10f, 0.94f)}, eui::BorderColor{srgb(1.0f, 0.831f, 0.298f, 0.5f)})
        .with_children([&](engine::ChildSpawner& inside) { content(inside); });
}

eui::Node line_row() {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Row;
    n.align_items = eui::AlignItems::Center;
    n.column_gap = eui::px(3);
    return n;
}

// Shows at most one banner, since both would stand in the same corner. An item waiting to be
// placed comes first and returns early; otherwise the selected actor gets its banner, provided the
// actor layer is active.
void challenge_banners(engine::ChildSpawner& root, const PanelContext& c, const EditorDoc& doc) {
    if (doc.map.kind != core::MapKind::Desafio) return;
    const float b = c.frame->button_size;
    if (doc.item_brush) {
        banner_box(root, c, [&](engine::ChildSpawner& box) {
            ui::spawn_text(box, std::string(hub::editor_text(c.lang, hub::EditorText::TapToPlace)),
                           look(6.0f, 7.5f, kBodyText));
            box.spawn(line_row()).with_children([&](engine::ChildSpawner& line) {
                // The brush is an index into kItemKeys; one past the end gives an empty key
                // instead of an out-of-bounds read.
                const std::string_view key = *doc.item_brush < kItemKeys.size() ? kItemKeys[*doc.item_brush] : "";
                spawn_item_icon(line, *c.assets, key);
                ui::spawn_text(line, std::string(item_display_name(core::item_from_key(key), c.lang)),
                               look(6.5f, 8.0f, kBodyText));
                spawn_text_button(line, *c.assets, 2.6f * b, b,
                                  std::string(hub::editor_text(c.lang, hub::EditorText::Cancel)), 6, false,
                                  action::Challenge{{ChallengeOpKind::ClearItemBrush}});
            });
        });
        return;
    }
    if (!doc.actor_layer || !doc.selected_actor || !doc.map.level) return;
    // The selection is only a reference into the level, so the lookup can find nothing, and then
    // no banner is shown.
    const core::PlacedActor* actor = actor_at(*doc.map.level, *doc.selected_actor);
    if (!actor) return;
    banner_box(root, c, [&](engine::ChildSpawner& box) {
        ui::spawn_text(box,
                       enemy_display_name(c.lang, actor->tipo) + "  (" + std::to_string(actor->column) + ", " +
                           std::to_string(actor->row) + ")",
                       look(6.5f, 8.0f, kBodyText));
        box.spawn(line_row()).with_children([&](engine::ChildSpawner& line) {
            ui::spawn_text(line, std::string(hub::editor_text(c.lang, hub::EditorText::FromPeople)),
                           look(6.0f, 7.5f, kHint));
            for (std::uint8_t n = 1; n <= 4; ++n) {
                // Each button sends its own number in op.value, and the one equal to the actor's
                // a_partir_de is lit; a value outside 1 to 4 lights none.
                ChallengeOp op{ChallengeOpKind::SetActorFrom};
                op.value = n;
                spawn_text_button(line, *c.assets, b, b, std::to_string(n), 7, actor->a_partir_de == n,
                                  action::Challenge{op});
            }
            spawn_text_button(line, *c.assets, 2.8f * b, b,
                              std::string(hub::editor_text(c.lang, hub::EditorText::HardOnly)), 5.5f,
                              actor->so_dificil, action::Challenge{{ChallengeOpKind::ToggleHardOnly}});
        });
    });
}

// Also decides whether a dialog has a sheet at all: a kind not listed here gives no title, and
// sheet() then spawns nothing. A new sheet dialog therefore needs a case here.
std::optional<std::string> sheet_title(const EditorDialog& dialog, const EditorDoc& doc, Lang lang) {
    if (std::holds_alternative<dialog::Menu>(dialog)) return doc.name;
    if (std::holds_alternative<dialog::Problems>(dialog))
        return std::string(hub::editor_text(lang, hub::EditorText::Problems));
    if (std::holds_alternative<dialog::Properties>(dialog))
        return std::string(hub::editor_text(lang, hub::EditorText::Properties));
    if (std::holds_alternative<dialog::MapText>(dialog))
        return std::string(hub::editor_text(lang, hub::EditorText::MapText));
    if (std::holds_alternative<dialog::Test>(dialog))
        return std::string(hub::editor_text(lang, hub::EditorText::Test));
    if (std::holds_alternative<dialog::Publish>(dialog)) return pick(kPublish, lang);
    return std::nullopt;
}

// Spawns the frame, a title row with the close button, and a scrolling body whose content comes
// from c.sheet_body. The caller's scroll offset is put back on the new body, so that a rebuilt
// sheet can stay where it was.
void sheet(engine::ChildSpawner& root, const PanelContext& c, const EditorDoc& doc, float scroll) {
    const auto title = sheet_title(c.editor->dialog, doc, c.lang);
    if (!title) return;
    const view::Frame& f = *c.frame;
    float x0, y0, x1;
    if (f.narrow) {
        x0 = 3;
        x1 = f.width - 3;
        // The sheet covers the lower part of the screen and leaves the map visible above it: at a
        // height of 600 with a header of 40 it starts at 204. On a short screen the other bound
        // wins, so at 200 it starts at 70, 30 px under the header.
        y0 = std::max(f.header_height + 30, 0.34f * f.height);
    } else {
        x1 = f.width - 3;
        x0 = wide_sheet_left(f);
        y0 = f.header_height + 3;
    }
    const float y1 = f.height - 3;
    const float width = x1 - x0;
    eui::Node frame = placed(x0, y0, x1, y1);
    frame.flex_direction = eui::FlexDirection::Column;
    frame.padding = eui::UiRect::all(eui::px(5));
    frame.row_gap = eui::px(3);
    // In the hub's dialog frame, so a sheet over the map reads as one of the
    // hub's panels.
    root.spawn(frame, hub_nav::NavScope{}).with_children([&](engine::ChildSpawner& s) {
            hub::spawn_hub_panel_frame(s, *c.assets);
            const float side = std::max(f.button_size, 20.0f);
            eui::Node top = line_row();
            top.justify_content = eui::JustifyContent::SpaceBetween;
            // The frame's padding of 5 on each side leaves width - 10 for the title row and the
            // body.
            top.width = eui::px(width - 10);
            // Without this a tall body could squeeze the title row, and the close button with it.
            top.flex_shrink = 0;
            s.spawn(top).with_children([&](engine::ChildSpawner& t) {
                eui::Node name;
                // The name takes all the room left by the close button and is clipped when longer,
                // rather than pushing the button out.
                name.flex_grow = 1;
                name.flex_shrink = 1;
                name.overflow = eui::Overflow::clip();
                t.spawn(name).with_children([&](engine::ChildSpawner& n) {
                    ui::spawn_text(n, *title, look(8.0f, 9.5f, srgb(1.0f, 0.831f, 0.298f)));
                });
                hub::spawn_table_icon(t, *c.assets, *c.icons, side, side, 32, false, action::CloseDialog{});
            });
            eui::Node body;
            body.flex_grow = 1;
            body.width = eui::px(width - 10);
            body.overflow = eui::Overflow::scroll_y();
            // The column inside is width - 8, 2 px wider than this body, so horizontal overflow
            // stays visible while the vertical one scrolls.
            body.overflow.x = eui::OverflowAxis::Visible;
            body.flex_direction = eui::FlexDirection::Column;
            s.spawn(body, eui::ScrollPosition{0, scroll}, touch::DragScroll{}, eui::Pickable::ignore())
                .with_children([&](engine::ChildSpawner& b) {
                    eui::Node column;
                    column.width = eui::px(width - 8);
                    column.flex_direction = eui::FlexDirection::Column;
                    column.row_gap = eui::px(3);
                    // A column allowed to shrink would be squeezed to the body's height, leaving
                    // nothing to scroll.
                    column.flex_shrink = 0;
                    b.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
                        // The callback is optional; without it the sheet keeps its frame and title
                        // over an empty body. It is given the column's width so that its rows can
                        // fit themselves to it.
                        if (c.sheet_body) c.sheet_body(k, c, width - 8);
                    });
                });
        });
}

void notice(engine::ChildSpawner& root, const PanelContext& c, bool sheet_open) {
    if (!c.editor->notice) return;
    const view::Frame& f = *c.frame;
    const LayoutRect& r = f.canvas_rect;
    // Beside an open sheet the notice stops at its edge, as the status line
    // does, rather than covering the sheet's title.
    const float x1 = sheet_open && !f.narrow ? std::min(r.x1 - 6, wide_sheet_left(f) - 2) : r.x1 - 6;
    eui::Node box;
    box.position_type = eui::PositionType::Absolute;
    box.left = eui::px(r.x0 + 6);
    box.top = eui::px(r.y0 + 4);
    // Only the width is set, so the box grows downwards with as many lines as the wrapped text
    // needs. On a very narrow canvas the width stops at 0.
    box.width = eui::px(std::max(x1 - r.x0 - 6, 0.0f));
    box.padding = eui::UiRect{eui::px(4), eui::px(4), eui::px(3), eui::px(3)};
    box.border = eui::UiRect::all(eui::px(1));
    root.spawn(box, eui::BackgroundColor{srgb(0.06f, 0.05f, 0.10f, 0.94f)}, eui::BorderColor{srgb(1.0f, 0.831f, 0.298f, 0.6f)},
               eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& b) {
            ui::TextLook l = look(6.5f, 8.0f, kBodyText);
            l.wrap = true;
            ui::spawn_text(b, *c.editor->notice, l);
        });
}

}  // namespace

// Errors outrank warnings whatever their numbers, and green means that both counts are 0.
Color findings_color(const EditorDoc& doc) {
    if (doc.error_count > 0) return srgb(1.0f, 0.35f, 0.3f);
    if (doc.warning_count > 0) return srgb(1.0f, 0.8f, 0.25f);
    return srgb(0.5f, 0.9f, 0.55f);
}

// Joins the pieces that apply, in a fixed order: the layer on challenge maps, the tool, the enemy
// kind or the brush, then the mirror, the hand, the symmetry and the map's state. A plain map with
// no extras shows just the tool and the brush.
std::string status_line(const EditorDoc& doc, Lang lang) {
    const std::uint8_t l = lang_byte(lang);
    const std::string tool(hub::editor_text(lang, doc.tool.desc().text));
    std::string line;
    // The separator goes in before a piece and only when the line has text, so it never leads or
    // trails.
    const auto add = [&](std::string_view piece) {
        if (!line.empty()) line += kJoin;
        line += piece;
    };
    const bool challenge = doc.map.kind == core::MapKind::Desafio;
    if (challenge && on_actor_layer(doc)) {
        add(hub::editor_text(lang, hub::EditorText::Actors));
        add(tool);
        add(enemy_display_name(lang, enemy_kind_key(doc.actor_kind)));
        // A challenge map without level data counts as having 0 enemies.
        const std::size_t actors = doc.map.level ? doc.map.level->atores.size() : 0;
        add(std::string(hub::editor_text(lang, hub::EditorText::Enemies)) + " " + std::to_string(actors) +
            "/24");
    } else {
        if (challenge) add(hub::editor_text(lang, hub::EditorText::Scenery));
        add(tool);
        add(glyph_name(l, doc.brush));
    }
    // The mirror's text is found by counting on from MirrorNone by the enum value, so the texts
    // must stay in the order of Mirror.
    if (doc.mirror != Mirror::NoMirror)
        add(hub::editor_text(
            lang, hub::editor_text_after(hub::EditorText::MirrorNone, static_cast<std::size_t>(doc.mirror))));
    if (doc.hand) add(hub::editor_text(lang, hub::EditorText::Hand));
    if (doc.symmetric) add(hub::editor_text(lang, hub::EditorText::Symmetric));
    // The read-only hint takes the place of the win state. For other challenge maps the index is
    // capped at 2, so a tape_state of 3 or more reads as the last text.
    if (doc.read_only)
        add(pick(kReadOnly, lang));
    else if (challenge)
        add(pick(kWinStates[std::min<std::size_t>(doc.tape_state, 2)], lang));
    return line;
}

// Needs c.frame, c.editor, c.assets and c.icons to be set, as they are used without a check; the
// fonts are tested first, and without an open document nothing is spawned.
void build_editor_main_panel(engine::ChildSpawner& root, const PanelContext& c, float scroll) {
    if (!c.editor->doc) return;
    const EditorDoc& doc = *c.editor->doc;
    const view::Frame& f = *c.frame;
    const bool sheet_open = !std::holds_alternative<dialog::None>(c.editor->dialog);
    spawn_panel_backdrop(root, 0, 0, f.width, f.header_height);
    // Narrow screens get one backdrop from the top of the tool area down to the screen's foot;
    // wide ones get separate backdrops for the tools and the palette.
    if (f.narrow) {
        spawn_panel_backdrop(root, 0, f.tool_rect.y0, f.width, f.height);
    } else {
        spawn_panel_backdrop(root, f.tool_rect.x0, f.tool_rect.y0, f.tool_rect.x1, f.tool_rect.y1);
        spawn_panel_backdrop(root, f.palette_rect.x0, f.palette_rect.y0, f.palette_rect.x1, f.palette_rect.y1);
    }
    ui::PageHeaderSpec header;
    header.title = doc.name;
    // The header's buttons stand over the bar's right end: a long name ends
    // in an ellipsis before them rather than running under them.
    if (c.fonts) {
        const float h = std::max(std::min(f.header_height - 3, f.button_size), 18.0f);
        const float icon = h >= 22 ? 12.0f : 9.0f;
        float test = 1.5f * h;
        if (!f.touch || f.width > 400)
            test =
                std::max(test, icon + 12 +
                                   ui::text_width(*c.fonts, hub::editor_text(c.lang, hub::EditorText::Test),
                                                  ui::touch_or(6.0f, 7.5f)));
        // Adds up the three buttons, two gaps of 3 and the right margin of 4. On a touch screen
        // 360 wide with h at 21, that is 33.6 + 31.5 + 21 + 6 + 4 = 96.1; with 45 for the back
        // button and 8 to spare, the title gets 210.9. The name is measured in upper case, as it
        // is passed on that way.
        const float buttons = 1.6f * h + test + h + 2 * 3 + 4;
        const float back = 5 + (f.touch ? 34.0f : 46.0f) + 6;
        header.title = ui::fit_with_ellipsis(*c.fonts, ui::upper_case(doc.name), ui::touch_or(11.5f, 12),
                                             f.width - back - buttons - 8);
    }
    header.trail = {std::string(hub::editor_text(c.lang, hub::EditorText::Maps))};
    header.back_label = c.gamepad_hints ? "B" : "Esc";
    ui::spawn_page_header(root, *c.assets, header, [](engine::Trigger<eui::Activate>&, engine::World& world) {
        // The command is queued rather than run inside the trigger, so the press is not still
        // being handled when it changes the world.
        world.commands().queue([](engine::World& w) { editor_menu_command(w); });
    });
    header_buttons(root, c, doc);
    tool_bar(root, c, doc);
    if (f.narrow) floating_tool_options(root, c, doc);
    // One scroll offset serves both the palette and the sheet. While a dialog is open it belongs
    // to the sheet, so the palette starts from 0 and is passed false; otherwise the palette gets
    // it.
    spawn_brush_palette(root, c, sheet_open ? 0.0f : scroll, !sheet_open);
    status_row(root, c, doc, sheet_open);
    challenge_banners(root, c, doc);
    if (sheet_open) sheet(root, c, doc, scroll);
    notice(root, c, sheet_open);
}

}  // namespace kestrova::client::editor::panels
