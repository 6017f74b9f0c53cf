#pragma once
// Every menu page described once, in one table: its title, its hints, its
// rows, where the arrows and the tab keys take the selection, how its list
// follows the selection, how many rows it shows and what builds it under the
// header. The functions that answer for a page (page_title, page_hints,
// page_entries, page_rule, serve_keep_in_view, panel_window, the hub's
// builder) read their page's row here; a new page is one more row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/menu/texts.hpp"
#include "client/menu/titles.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::menu {

struct KeepInViewInput;
struct PageBuild;
struct PageKeyInput;
struct StatusLine;

// A group of the hints bar and the word beside its keys.
enum class HintGroup : std::uint8_t { AllArrows, UpDown, LeftRight, Tabs, Confirm, Back };
struct HintRow {
    HintGroup group = HintGroup::Confirm;
    MenuText label = MenuText::HintConfirm;
};
struct HintRows {
    std::array<HintRow, 5> rows{};
    std::uint8_t count = 0;
    constexpr HintRows() = default;
    constexpr HintRows(std::initializer_list<HintRow> list) {
        for (const HintRow& r : list) rows[count++] = r;
    }
};

// What the tab keys (Q and E, the shoulder buttons) step on the page.
enum class PageTab : std::uint8_t { None, Mode, Section, Race, Board, Shop, Groups };

// Where a page opens its selection: the number of the Milestone entry to
// select, and whether the web service's view it was chosen from is at hand
// (the page jumps once more when the view arrives, unless the player moved).
struct PageStart {
    std::uint64_t milestone = 0;
    bool with_view = false;
};
struct PageDesc {
    MenuPage page = MenuPage::Home;
    Tri title{};
    // A title made from live values (the mode, the room, the player) instead.
    std::string (*live_title)(const TitleInput&) = nullptr;
    HintRows hints{};
    // The hints while the page's dialog is open (the shop's exchange); none
    // keeps `hints`.
    HintRows dialog_hints{};
    // The page's rows, which the module of the page makes; none for a page
    // with nothing to select.
    void (*rows)(std::vector<MenuEntry>& out, const RowsInput& in) = nullptr;
    NavOutcome (*nav)(const NavContext& context, NavMove move) = list_rule;
    PageTab tab = PageTab::None;
    // How the list keeps the selected row in view when asked to: the new
    // offset from the old; none where the page's own screen scrolls, or
    // nothing does.
    float (*scroll)(const KeepInViewInput& in, float offset) = nullptr;
    // Rows of the standard list shown around the selection; 0 shows them all.
    std::uint8_t list_rows = 12;
    // The selected row's description under the standard list.
    bool describes_rows = false;
    // The header with the title, the breadcrumbs and the back button.
    bool header = true;
    // What the page shows besides its rows, written into the key that
    // decides a rebuild; none for a page that shows only its rows.
    void (*key)(std::string& out, const PageKeyInput& in) = nullptr;
    // PageTab::Groups: the row the tab keys select, `step` groups away.
    std::size_t (*group_step)(const std::vector<MenuEntry>& entries, std::size_t selected, int step) = nullptr;
    // What fills the page under the header; none shows the standard list.
    void (*build)(engine::ChildSpawner& root, const PageBuild& build) = nullptr;
    // When only the selection moved: restyles what shows it and answers
    // true, or false to rebuild the page; none always rebuilds.
    bool (*restyle)(engine::World& world, const PageBuild& build, std::size_t was_selected) = nullptr;
    // The line under the page's rows (page_status); none shows no line.
    std::optional<StatusLine> (*status)(const engine::World& world, MenuPage page, Lang lang) = nullptr;
    // What the page asks of the web service as it opens, run through the
    // online menus' hook (Hooks::request_page_data); none asks nothing.
    void (*request_data)(engine::World& world) = nullptr;
    // Where the selection opens; none opens where it is.
    PageStart (*start)(const engine::World& world) = nullptr;
};

const PageDesc& page_desc(MenuPage page);

// The open page under the menu's root node: the header, the body its row
// builds and the hints bar.
void build_page(engine::ChildSpawner& root, const PageBuild& build);

}  // namespace kestrova::client::menu
