#pragma once
// Every kind of menu row described once, in one table: its name, the words
// it shows and the line under it when selected, how the panel draws it, how
// the arrows treat it, what it does on a change or a confirm and how that
// sounds. The functions that answer for a row (menu_row_text,
// entry_description, row_class, steppable, selectable, row_field,
// entry_toggle_state, run_menu_action) read its kind's row here; a new kind
// is one more row. The table names the rows of every page's module, so it
// is defined above them all (menu_tables/row_table.cpp).

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::core {
struct Rules;
}
namespace kestrova::client::session {
struct LocalSetup;
}

namespace kestrova::client::menu {

struct MenuRowText;

// How the standard list draws a row.
enum class RowClass : std::uint8_t { Plain, Primary, Mode, Stepper, Navigation, Field, Key };

// How entry_text shows the row's payload.
enum class RowPayloadShape : std::uint8_t { None, Index, Number, IndexNumber, Row };

// The answer of a row's action: nothing to hear, the row's own sound, or
// the refusal.
enum class RowAnswer : std::uint8_t { Silent, Done, Refused };
// What a row that reacted sounds like: the change sound on a step and the
// confirm sound on a confirm, the confirm sound always, or nothing (the
// action plays what it plays itself).
enum class RowSound : std::uint8_t { Change, Confirm, None };

// What a row's words are made from.
struct RowTextInput {
    const MenuEntry& entry;
    const settings::Settings& settings;
    const session::LocalSetup& setup;
    const std::optional<BindCapture>& capture;
    const PageContext& context;
    MenuPage page = MenuPage::Home;
    Lang lang = Lang::Pt;
};

// What an on/off mark is read from.
struct ToggleInput {
    const MenuEntry& entry;
    bool flashes = false;
    const session::LocalSetup& setup;
    const net::Net* net = nullptr;
};

using RowAction = RowAnswer (*)(engine::World& world, const MenuEntry& entry, int step, bool confirm);

struct RowDesc {
    EntryKind kind = EntryKind::Play;
    std::string_view name;  // as the code spells it ("PowerUp")
    RowPayloadShape payload = RowPayloadShape::None;
    MenuRowText (*text)(const RowTextInput& in) = nullptr;
    // The line under the selected row: a hint, or one made from the row.
    std::optional<HintText> about{};
    std::string_view (*describe)(const MenuEntry& entry, Lang lang) = nullptr;
    RowClass row_class = RowClass::Plain;
    // The class by the row's payload, for the rows of other modules.
    RowClass (*class_of)(const MenuEntry& entry) = nullptr;
    // Left and right step the row on every page.
    bool steps = false;
    // Whether the row can hold the selection; none: it always can.
    bool (*selectable)(const MenuEntry& entry) = nullptr;
    // The text field the row opens, fixed or by its payload.
    std::optional<text_input::TextField> field{};
    std::optional<text_input::TextField> (*field_of)(const MenuEntry& entry) = nullptr;
    // A level 0..10 the row also shows as a meter.
    std::uint8_t (*level)(const settings::Settings& settings) = nullptr;
    // 0 off, 1 on, for the rows drawn as a switch.
    std::uint8_t (*toggle)(const ToggleInput& in) = nullptr;
    // One step of a match rule.
    void (*step_rule)(core::Rules& rules, std::uint8_t index, int step, core::Mode mode) = nullptr;
    // A match rule: on the rules of a room only its host changes it.
    bool rule = false;
    // Its work belongs to a later module, reached through Hooks::actions.
    bool hooked = false;
    // It acts on a confirm only; a step leaves it alone.
    bool confirm_only = false;
    RowAction act = nullptr;
    RowSound sound = RowSound::Change;
    // As a tab of Home's bar: its short word (another one where the tabs
    // stack icon over word, when given) and its icon's sprite; none for the
    // rows that are no tab.
    std::optional<Tri> tab{};
    std::optional<Tri> stacked_tab{};
    std::uint32_t tab_icon = 0;
};

const RowDesc& row_desc(EntryKind kind);
// The entry's row: its kind's, or the added kind's row it carries.
const RowDesc& row_desc(const MenuEntry& entry);

}  // namespace kestrova::client::menu
