#pragma once
// Pages and row kinds a module adds to the menu from its plugin. The
// program's own stay in the tables of menu_tables/page_table.cpp and
// menu_tables/row_table.cpp, where a page or a kind without its row stops
// the build; an added one takes the next id after the last of those, and the
// questions asked of a page or a row (`page_desc`, `row_desc`) find it here
// by that id.

#include <deque>
#include <optional>
#include <string_view>

#include "client/menu/page_table.hpp"
#include "client/menu/row_table.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::menu {

// A resource of the menu plugin. Deques, so that a row keeps its address
// while more are added after it.
struct ExtraPages {
    std::deque<PageDesc> pages;  // MenuPage(kMenuPageCount + i)
    std::deque<RowDesc> rows;    // EntryKind(kEntryKindCount + i)
};

// Adds a page or a row kind after the menu's own and returns the id it
// takes (the row's `page` or `kind` is set to it). Called from a plugin
// that requires the menu's.
MenuPage add_menu_page(engine::App& app, PageDesc page);
EntryKind add_row_kind(engine::App& app, RowDesc row);

// An added kind by the name its row gives, for the rows of the module's own
// pages to find their kinds.
std::optional<EntryKind> added_row_kind(const ExtraPages& extra, std::string_view name);

bool added_page(MenuPage page);
bool added_kind(EntryKind kind);

// The page's row, from the table or, past it, from `extra`.
const PageDesc& page_desc(MenuPage page, const ExtraPages* extra);
const RowDesc& row_desc(EntryKind kind, const ExtraPages* extra);

}  // namespace kestrova::client::menu
