#pragma once
// Where the arrows take the selection on each page: plain lists step up and
// down and change values sideways; grids, columns and the hub's tiles move
// the way the eye expects.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/menu/entries.hpp"

namespace kestrova::client::menu {

enum class NavMove : std::uint8_t { Up, Down, Left, Right, Confirm };

struct NavOutcome {
    enum class Kind : std::uint8_t { Nothing, Select, ValueStep, SubButtonStep, Confirm };
    Kind kind = Kind::Nothing;
    std::size_t index = 0;  // Select
    int step = 0;           // the steps
    friend bool operator==(const NavOutcome&, const NavOutcome&) = default;
};

struct NavContext {
    MenuPage page = MenuPage::Home;
    const std::vector<MenuEntry>* entries = nullptr;
    std::size_t selected = 0;
    float width = 0, height = 0;  // the UI canvas
    bool touch = false;           // the touch layout, as the page is built
    std::uint64_t controls_slot = 0;  // the Controls page's last player tile
    // The selected row's action buttons and the focused one (social rows).
    std::uint8_t buttons = 0, button = 0;
    const ExtraPages* extra = nullptr;  // the pages modules added
};

// Left and right step these rows on every page.
bool steppable(const MenuEntry& entry);

// The page's rule for one move.
NavOutcome page_rule(const NavContext& context, NavMove move);

// The rules of the page table: a plain list steps up and down and changes
// values sideways; the others are the pages' own.
NavOutcome list_rule(const NavContext& context, NavMove move);
NavOutcome home_page_rule(const NavContext& context, NavMove move);
NavOutcome rules_page_rule(const NavContext& context, NavMove move);
NavOutcome options_page_rule(const NavContext& context, NavMove move);
NavOutcome controls_page_rule(const NavContext& context, NavMove move);
NavOutcome player_controls_page_rule(const NavContext& context, NavMove move);
NavOutcome sound_test_page_rule(const NavContext& context, NavMove move);

// The column counts of the two grids.
std::size_t power_up_columns(float width, float height, bool touch);
std::size_t sound_test_columns(float width, float height, bool touch);

// The first row of the options section `step` sections away, wrapping; the
// selection when the page has no sections.
std::size_t options_section_step(const std::vector<MenuEntry>& entries, std::size_t selected, int step);

}  // namespace kestrova::client::menu
