#pragma once
// The page root of the menu: for every page the header, the page's body (its
// builder in the page table) and the hints bar, built into the menu's root
// node whenever the draw system rebuilds the page.

namespace kestrova::engine {
class ChildSpawner;
}  // namespace kestrova::engine

namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::menu_hub {

// Builds the open page under the menu's root node.
void build_hub_content(engine::ChildSpawner& root, const menu::PageBuild& build);
// The bodies of the pages the hub builds itself, for the page table.
void build_sound_test_page(engine::ChildSpawner& root, const menu::PageBuild& build);
void build_new_match_page(engine::ChildSpawner& root, const menu::PageBuild& build);
void build_rules_page(engine::ChildSpawner& root, const menu::PageBuild& build);
// The page's rows as the standard framed list.
void spawn_entry_list(engine::ChildSpawner& body, const menu::PageBuild& build);
// The area between the header and the hints bar holding the standard list
// and the page's status line.
void spawn_list_body(engine::ChildSpawner& root, const menu::PageBuild& build);
// The page's status line in its tone, on the pages that show one.
void spawn_status_line(engine::ChildSpawner& parent, const menu::PageBuild& build);

}  // namespace kestrova::client::menu_hub
