#pragma once
// The standard entry list of a page: the framed panel and its rows, each row
// drawn by its class (a value with arrows, a switch, a field box, a key cap,
// a level meter, a chevron, the mode picker), with the section headers, the
// player slot strip and the hint lines under the map and mode rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/row_table.hpp"
#include "client/records/match.hpp"
#include "core/game/map_choice.hpp"

namespace kestrova::engine {
class ChildSpawner;
}

namespace kestrova::client::menu {

struct PageBuild;

// The rows drawn around the selection: [first, first + count), with a "…"
// line before and after when rows are left out.
struct PanelWindow {
    std::size_t first = 0;
    std::size_t count = 0;
    bool more_above = false;
    bool more_below = false;
    friend bool operator==(const PanelWindow&, const PanelWindow&) = default;
};
PanelWindow panel_window(MenuPage page, std::size_t entries, std::size_t selected, bool touch_layout,
                         const ExtraPages* extra = nullptr);

RowClass row_class(const MenuEntry& entry);
// The volume and shake rows also show a level meter.
bool meter_row(const MenuEntry& entry);
// The text field a field row opens.
std::optional<text_input::TextField> row_field(const MenuEntry& entry);
// The match-rule rows a guest of a room only reads.
bool rules_row(const MenuEntry& entry);

// The map a map row designates, once checked against the registry and the
// mode; none for rows that are not map rows and for the local battle royale.
std::optional<core::MapChoice> entry_map_pick(const MenuEntry& entry, const session::LocalSetup& setup,
                                              const net::Net* net);

// The payloads of the page's AccountRow entries, in entry order.
std::vector<RowPayload> account_row_payloads(const std::vector<MenuEntry>& entries);

// One place of the strip above the people row: a person, a bot or empty.
struct SlotLook {
    enum class Kind : std::uint8_t { Person, Bot, Empty };
    Kind kind = Kind::Empty;
    std::string_view label;
    friend bool operator==(const SlotLook&, const SlotLook&) = default;
};
std::array<SlotLook, 4> slot_strip(std::uint8_t humans, std::uint8_t bots);

// The panel node (backdrop 137) holding the page's rows.
void spawn_menu_panel(engine::ChildSpawner& parent, const PageBuild& build);
// The rows themselves, into the panel.
void build_menu_panel(engine::ChildSpawner& panel, const PageBuild& build);

}  // namespace kestrova::client::menu
