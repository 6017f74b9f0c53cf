/*
 * Fills the properties sheet from top to bottom out of the open document: the two text rows, the
 * theme buttons, the crate chance and sample, then the sizes and, on a Desafio map, the level
 * panel. The builder holds the document as const and alters nothing itself. Its buttons carry an
 * EditorAction value, which runs when they are pressed, so a new control here needs an action
 * rather than a callback. The local helpers set the looks and layout boxes that the sections
 * share, and size_label names the sizes.
 */
#include "client/editor/panels/properties.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "client/editor/editor.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/level_panel.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/widgets.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kPropsBody = srgb(0.925f, 0.949f, 0.988f);
const Color kPropsHint = srgb(0.659f, 0.714f, 0.824f);
const Color kPropsGold = srgb(1.0f, 0.831f, 0.298f);

// Editor texts.

struct ThemeButton {
    // Both compared with the map's theme for the highlight and sent in SetTheme, so it holds the
    // map's own number and not the place in the table: Gallery comes first with core::kNoTheme,
    // and Powder Store at index 1 holds 0.
    std::uint8_t theme;
    Names name;
};
// The count is written out, so a new row needs it raised. A count above the number of rows would
// add entries with theme 0, which would light up together with Powder Store.
const std::array<ThemeButton, 10> kThemeButtons{{
    {core::kNoTheme, {"Galeria", "Gallery", "Galería"}},
    {0, {"Paiol", "Powder Store", "Polvorín"}},
    {1, {"Gruta de Cristal", "Crystal Grotto", "Gruta de Cristal"}},
    {2, {"Britagem", "Crusher Plant", "Trituradora"}},
    {3, {"Mina Escorada", "Propped Mine", "Mina Apuntalada"}},
    {4, {"Ramal", "Rail Spur", "Ramal"}},
    {5, {"Poço das Gaiolas", "Cage Shaft", "Pozo de Jaulas"}},
    {6, {"Fonte Termal", "Hot Springs", "Aguas Termales"}},
    {7, {"Gruta Alagada", "Flooded Grotto", "Gruta Inundada"}},
    {8, {"Coração", "Heart", "Corazón"}},
}};

struct SheetSize {
    std::int32_t width, height;
};
constexpr std::array<SheetSize, 2> kChallengeSizes{{{15, 13}, {21, 13}}};
// Each width has to fall in its own band of size_label, or two buttons would promise the same
// number of slots: 31 gives 8, 45 gives 16, 55 gives 24 and 63 gives 32.
constexpr std::array<SheetSize, 4> kBrSizes{{{31, 31}, {45, 45}, {55, 55}, {63, 63}}};

ui::TextLook props_look(float normal, float touch, Color color) {
    ui::TextLook l;
    l.size = ui::touch_or(normal, touch);
    l.color = color;
    return l;
}

std::string props_text(Lang lang, hub::EditorText key) { return std::string(hub::editor_text(lang, key)); }

// The gap of 3 set here is the one the callers subtract when they divide the width: two buttons of
// (width - 3) / 2, or four of (width - 9) / 4. Widening the gap alone would push the last button
// of a row onto the next line.
eui::Node props_wrap(float width) {
    eui::Node n;
    n.width = eui::px(width);
    n.flex_direction = eui::FlexDirection::Row;
    n.flex_wrap = eui::FlexWrap::Wrap;
    n.align_items = eui::AlignItems::Center;
    n.row_gap = eui::px(3);
    n.column_gap = eui::px(3);
    n.flex_shrink = 0;
    return n;
}

void props_line(engine::ChildSpawner& body, std::string text) {
    eui::Node row;
    row.margin.top = eui::px(3);
    row.flex_shrink = 0;
    body.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        ui::spawn_text(r, std::move(text), props_look(6.0f, 7.5f, kPropsBody));
    });
}

// Highlights a size only when both width and height match the map. Any kind but Desafio gets the
// Br sizes, so the caller has to leave before this for an Arena map.
void props_sizes(engine::ChildSpawner& body, const PanelContext& c, const EditorDoc& doc, float width, float side) {
    const bool challenge = doc.map.kind == core::MapKind::Desafio;
    // The two arrays differ in type because their lengths differ, so both sides become spans to
    // give the conditional one type.
    const auto sizes = challenge ? std::span<const SheetSize>(kChallengeSizes) : std::span<const SheetSize>(kBrSizes);
    // With a width of 201 a Challenge button is 48 wide, a quarter of the row, and a Br button is
    // 99 wide, which puts the four of them in two rows.
    const float w = challenge ? (width - 9) / 4 : (width - 3) / 2;
    body.spawn(props_wrap(width)).with_children([&](engine::ChildSpawner& r) {
        for (const SheetSize& s : sizes)
            spawn_text_button(r, *c.assets, w, side, size_label(doc.map.kind, s.width, s.height, c.lang),
                              challenge ? 7.0f : 6.0f, doc.map.width == s.width && doc.map.height == s.height,
                              action::Resize{s.width, s.height});
    });
}

}  // namespace

std::string size_label(core::MapKind kind, std::int32_t width, std::int32_t height, Lang lang) {
    if (kind == core::MapKind::Br) {
        // Only the width decides the slots, with inclusive upper bounds: 45 still gives 16, while
        // 46 would give 24.
        const int slots = width <= 31 ? 8 : width <= 45 ? 16 : width <= 55 ? 24 : 32;
        return std::to_string(width) + " (" + std::to_string(slots) + " " +
               props_text(lang, hub::EditorText::Slots) + ")";
    }
    // A square size is told by one number, so 15 by 15 reads "15" and 21 by 13 reads "21x13".
    if (width == height) return std::to_string(width);
    return std::to_string(width) + "x" + std::to_string(height);
}

void build_properties_sheet(engine::ChildSpawner& body, const PanelContext& c, float width) {
    if (!c.editor->doc) return;
    const EditorDoc& doc = *c.editor->doc;
    const float side = std::max(c.frame->button_size, 22.0f);
    spawn_text_field_row(body, c, width, hub::editor_text(c.lang, hub::EditorText::Name), doc.name,
                         text_input::TextField::MapName, action::EditName{});
    spawn_text_field_row(body, c, width, hub::editor_text(c.lang, hub::EditorText::Description),
                         doc.description, text_input::TextField::MapDescription, action::EditDescription{});

    props_line(body, props_text(c.lang, hub::EditorText::SceneryTheme));
    body.spawn(props_wrap(width)).with_children([&](engine::ChildSpawner& r) {
        for (const ThemeButton& t : kThemeButtons)
            spawn_text_button(r, *c.assets, (width - 3) / 2, side, pick(t.name, c.lang), 6.5f, doc.map.theme == t.theme,
                              action::SetTheme{t.theme});
    });

    props_line(body, props_text(c.lang, hub::EditorText::CrateChance));
    eui::Node chance;
    chance.flex_direction = eui::FlexDirection::Row;
    chance.align_items = eui::AlignItems::Center;
    chance.column_gap = eui::px(6);
    chance.flex_shrink = 0;
    body.spawn(chance).with_children([&](engine::ChildSpawner& r) {
        hub::spawn_table_icon(r, *c.assets, *c.icons, side, side, 28, false, action::ChangeCrateChance{-5});
        ui::spawn_text(r, std::to_string(doc.map.caixotes) + "%", props_look(8.0f, 9.5f, kPropsGold));
        hub::spawn_table_icon(r, *c.assets, *c.icons, side, side, 27, false, action::ChangeCrateChance{5});
    });
    body.spawn(props_wrap(width)).with_children([&](engine::ChildSpawner& r) {
        const bool challenge = doc.map.kind == core::MapKind::Desafio;
        // The two actions are different types, so each is wrapped in EditorAction for the
        // conditional to compile.
        const EditorAction roll = challenge ? EditorAction(action::Challenge{{ChallengeOpKind::RerollSeed}})
                                            : EditorAction(action::RollCrates{});
        const float w = (width - 3) / 2;
        spawn_panel_sprite(r, *c.assets, w, side, false, roll).with_children([&](engine::ChildSpawner& b) {
            hub::spawn_icon_node(b, *c.icons, 29, side >= 26 ? 12.0f : 9.0f, kPropsBody);
            ui::spawn_text(b, props_text(c.lang, hub::EditorText::RollCrates),
                           props_look(6.0f, 7.5f, kPropsBody));
        });
        // Without a sample the button gets no action and turns inert, but keeps its place beside
        // the roll button.
        spawn_text_button(
            r, *c.assets, w, side, props_text(c.lang, hub::EditorText::HideSample), 6.0f, false,
            doc.crate_sample ? std::optional<EditorAction>(action::HideSample{}) : std::nullopt);
    });
    ui::TextLook note = props_look(5.5f, 7.0f, kPropsHint);
    note.wrap = true;
    eui::Node note_box;
    note_box.width = eui::px(width);
    note_box.flex_shrink = 0;
    body.spawn(note_box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& n) {
        ui::spawn_text(n, props_text(c.lang, hub::EditorText::SampleHint), note);
    });

    // An Arena map ends here, so a control meant for every kind of map has to be added above this
    // line.
    if (doc.map.kind == core::MapKind::Arena) return;
    props_line(body, props_text(c.lang, hub::EditorText::SizeLabel));
    props_sizes(body, c, doc, width, side);
    if (doc.map.kind == core::MapKind::Desafio) build_level_panel(body, c, doc, width);
}

}  // namespace kestrova::client::editor::panels
