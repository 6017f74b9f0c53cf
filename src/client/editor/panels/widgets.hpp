#pragma once
// The small builders the editor's side panels share: a section header, a
// label line, a stepper row, a wrap of option chips, a text button, an
// item's picture and a grid of item buttons; the names of pick-ups and enemy
// kinds in the panels; and the filling of a text's "{}" places. None keeps
// state; each button carries the editor action it runs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/texts.hpp"
#include "client/ui/text.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::editor::panels {

struct PanelContext;

struct PanelOption {
    std::string label;
    bool selected = false;
    std::optional<EditorAction> action;
};

struct ItemChoice {
    std::string key;  // a pick-up key, "bomba" ...
    bool selected = false;
    std::optional<EditorAction> action;
};

// The panels' text roles, each with its normal and touch size and colour.
enum class PanelText : std::uint8_t { Header, Label, Note, RowLabel, Value, ItemName };
ui::TextLook panel_look(PanelText role, bool selected = false);
// The text button's size: as asked, or the touch layout's larger one.
float text_button_size(float size);

// Every row, chip and icon button of the panels: max(button size, 22).
float panel_row_height(const PanelContext& context);

void spawn_panel_header(engine::ChildSpawner& parent, std::string text);
void spawn_panel_label(engine::ChildSpawner& parent, std::string text);
void spawn_stepper_row(engine::ChildSpawner& parent, const PanelContext& context, float width, std::string label,
                       std::string value, const std::optional<EditorAction>& minus,
                       const std::optional<EditorAction>& plus);
// Two chips a line, 3 px apart.
void spawn_option_chips(engine::ChildSpawner& parent, const assets::GameAssets& assets, float button_size, float width,
                        const std::vector<PanelOption>& options);
engine::EntityCommands spawn_text_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, float width,
                                         float height, std::string label, float font_size, bool selected,
                                         const std::optional<EditorAction>& action);
// A pick-up's 16 x 16 picture; nothing for a key that names none.
void spawn_item_icon(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::string_view key);
void spawn_item_grid(engine::ChildSpawner& parent, const PanelContext& context, float width,
                     const std::vector<ItemChoice>& choices);

// The sprite of a pick-up kind (0..16), none past them.
std::optional<std::uint32_t> item_sprite(std::uint8_t kind);
// "?" for a kind past the table.
std::string_view item_display_name(std::uint8_t kind, Lang lang);
// The campaign's name of an enemy kind, else the key itself.
std::string enemy_display_name(Lang lang, std::string_view key);

// Each "{}" in turn takes the next value; places past the values read "?".
std::string fill_placeholders(std::string_view text, std::span<const std::string> values);

}  // namespace kestrova::client::editor::panels
