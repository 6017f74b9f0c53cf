/*
 * Keeps the editor's built-in tools as constant rows of settings and function pointers, and
 * answers questions about them. A `Tool` handle is made from a row, so the row decides what a
 * press, a drag, the option buttons and the menu do. Tools added by a plugin are stored in the
 * `EditorTools` resource and listed after the built-in rows. The option and menu functions read
 * the document and append actions for others to carry out; they change nothing in it themselves.
 */
#include "client/editor/tool_table.hpp"

#include <algorithm>
#include <array>

#include "base/check.hpp"
#include "client/assets/icon_shapes.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/tools.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::editor {

namespace {

using engine::KeyCode;
using hub::EditorText;

// Goes round the three eraser grounds: '.' to '_' to '#' and back to '.'. Any other glyph enters
// the circle at '_'.
char32_t next_eraser_glyph(char32_t glyph) {
    switch (glyph) {
        case U'.':
            return U'_';
        case U'_':
            return U'#';
        case U'#':
            return U'.';
        default:
            return U'_';
    }
}

void eraser_options(const EditorDoc& doc, std::vector<ToolOption>& out) {
    for (const char32_t g : {U'.', U'_', U'#'})
        out.push_back({0, g, doc.eraser_glyph == g, action::SetEraserGlyph{g}});
}

// The menu has one entry in place of the three swatches, so it carries the glyph after the current
// one: with '_' set it offers '#'.
void eraser_menu(const EditorDoc& doc, std::vector<EditorAction>& out) {
    out.push_back(action::SetEraserGlyph{next_eraser_glyph(doc.eraser_glyph)});
}

// The icon shows the fill mode now in force, 4 for filled and 5 for outline, while pressing the
// button flips it.
void rectangle_options(const EditorDoc& doc, std::vector<ToolOption>& out) {
    out.push_back({static_cast<std::uint8_t>(doc.rect_filled ? 4 : 5), {}, false, action::ToggleFilled{}});
}

// All seven buttons are listed in every state, so they keep their places; one that cannot act now
// has no action. Copy, cut and delete need a selection and paste needs a clipboard, while the turn
// and the flips accept a selection or a floating paste, as `transform_selection` does.
void select_options(const EditorDoc& doc, std::vector<ToolOption>& out) {
    const bool selected = doc.selection.has_value();
    const bool floating = doc.paste_mode;
    const auto when = [](bool on, EditorAction a) {
        return on ? std::optional<EditorAction>(a) : std::nullopt;
    };
    out.push_back({17, {}, false, when(selected, action::CopySelection{})});
    out.push_back({18, {}, false, when(selected, action::CutSelection{})});
    out.push_back({19, {}, floating, when(doc.clipboard.has_value(), action::Paste{})});
    out.push_back({20, {}, false, when(selected || floating, action::RotateSelection{})});
    out.push_back({21, {}, false, when(selected || floating, action::FlipHorizontal{})});
    out.push_back({22, {}, false, when(selected || floating, action::FlipVertical{})});
    out.push_back({23, {}, false, when(selected, action::DeleteSelection{})});
}

// The document is not looked at here, so the code that carries out these actions has to cope with
// a missing selection or clipboard. For the turn and the flips `transform_selection` does so.
void select_menu(const EditorDoc&, std::vector<EditorAction>& out) {
    out.insert(out.end(),
               {action::CopySelection{}, action::CutSelection{}, action::Paste{}, action::RotateSelection{},
                action::FlipHorizontal{}, action::FlipVertical{}, action::DeleteSelection{}});
}

// The order is fixed by the `Tool` constants below, which pick their rows by index. `drag`,
// `finish`, `actor_press` and `options` may stay null, as they are tested before use; `press` is
// called without a test.
constexpr std::array<ToolDesc, 7> kTools{{
    {.text = EditorText::ToolPencil,
     .icon = 0,
     .key = KeyCode::KeyB,
     .press = tool::freehand_press,
     .drag = tool::freehand_drag,
     .finish = tool::freehand_finish,
     .actor_press = tool::place_actor},
    {.name = "borracha",
     .text = EditorText::ToolEraser,
     .icon = 1,
     .key = KeyCode::KeyE,
     .glyph = ToolGlyph::EraserGround,
     .keeps_brush_choice = false,
     .press = tool::freehand_press,
     .drag = tool::freehand_drag,
     .finish = tool::freehand_finish,
     .actor_press = tool::erase_actors,
     .options = eraser_options,
     .menu = eraser_menu},
    {.text = EditorText::ToolBucket, .icon = 2, .key = KeyCode::KeyG, .press = tool::bucket_press},
    {.text = EditorText::ToolLine,
     .icon = 3,
     .key = KeyCode::KeyL,
     .press = tool::shape_press,
     .drag = tool::shape_drag,
     .finish = tool::shape_finish},
    {.name = "retangulo",
     .text = EditorText::ToolRectangle,
     .icon = 4,
     .key = KeyCode::KeyU,
     .press = tool::shape_press,
     .drag = tool::shape_drag,
     .finish = tool::shape_finish,
     .options = rectangle_options},
    {.name = "selecao",
     .text = EditorText::ToolSelect,
     .icon = 6,
     .key = KeyCode::KeyM,
     .paints = false,
     .outside_map = true,
     .press = tool::select_press,
     .drag = tool::select_drag,
     .options = select_options,
     .menu = select_menu},
    {.text = EditorText::ToolDropper,
     .icon = 7,
     .key = KeyCode::KeyI,
     .paints = false,
     .keeps_brush_choice = false,
     .press = tool::dropper_press,
     .actor_press = tool::pick_actor},
}};

// Whether a row's press is set is left to the tests: a sanitizer build keeps
// null-pointer checks, under which a function's address is no constant.
constexpr bool rows_whole() {
    // Each row is compared with the rows before it, so every pair is met once: 21 pairs for seven
    // rows. A row without a key clashes with none.
    for (std::size_t i = 0; i < kTools.size(); ++i) {
        const ToolDesc& t = kTools[i];
        if (t.icon >= icons::kIconCount) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (t.key && t.key == kTools[j].key) return false;
    }
    return true;
}
static_assert(rows_whole(), "every tool has an icon, and no two share a key");

}  // namespace

// Each constant is tied to its row by position. A row moved or inserted above needs these indexes
// changed too, or a constant would act as its neighbour.
constinit const Tool Tool::Pencil{kTools[0]};
constinit const Tool Tool::Eraser{kTools[1]};
constinit const Tool Tool::Bucket{kTools[2]};
constinit const Tool Tool::Line{kTools[3]};
constinit const Tool Tool::Rectangle{kTools[4]};
constinit const Tool Tool::Select{kTools[5]};
constinit const Tool Tool::Dropper{kTools[6]};

std::span<const ToolDesc> own_tools() { return kTools; }

// A missing press is stopped here because `apply_tool_at` calls it unchecked.
Tool add_editor_tool(engine::App& app, ToolDesc row) {
    KESTROVA_CHECK(app.world().has_resource<EditorTools>(),
                   "editor tools are added after the editor's plugin");
    KESTROVA_CHECK(row.press != nullptr, "an added tool has its press");
    std::deque<ToolDesc>& added = app.world().resource_mut<EditorTools>()->added;
    added.push_back(row);
    // The handle is made from the stored row, not from the parameter, which is gone once the call
    // ends.
    return Tool{added.back()};
}

std::vector<Tool> editor_tools(const EditorTools* added) {
    std::vector<Tool> out;
    for (const ToolDesc& row : kTools) out.emplace_back(row);
    if (added)
        for (const ToolDesc& row : added->added) out.emplace_back(row);
    return out;
}

// Of the built-in tools, the pencil, the eraser and the dropper have an `actor_press` and so
// remain on the actor layer.
bool offered_on_layer(const EditorDoc& doc, Tool tool) {
    return !on_actor_layer(doc) || tool.desc().actor_press;
}

std::optional<Tool> tool_named(std::string_view name) {
    // Rows without a name are passed over; otherwise an empty `name` would match the pencil.
    for (const ToolDesc& row : kTools)
        if (!row.name.empty() && row.name == name) return Tool{row};
    return std::nullopt;
}

std::vector<ToolOption> tool_options(const EditorDoc& doc) {
    std::vector<ToolOption> out;
    if (on_actor_layer(doc)) return out;
    // A tool's own options take the place of the brush's turn. With the brush '>' the pencil gets
    // the single turn button, while the eraser still shows its swatches.
    if (const auto options = doc.tool.desc().options)
        options(doc, out);
    else if (turnable_glyph(doc.brush))
        out.push_back({30, {}, false, action::RotateBrush{}});
    return out;
}

}  // namespace kestrova::client::editor
