#pragma once
// The open page's rows and what they were made from, worked out once a frame:
// the menu's navigation and its draw both read them, and a later reader in
// the same frame gets them again only when the page, its context or the
// online records changed since.

#include <cstdint>
#include <vector>

#include "client/menu/entries.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::menu {

// Resource.
struct PageRows {
    MenuPage page = MenuPage::Home;
    std::uint64_t arg = 0;
    core::Mode mode = core::Mode::Classic;  // the mode shown: the room's on its pages
    bool pads_paired = false;               // a phone pad is connected
    PageContext context;
    std::vector<MenuEntry> entries;
    std::uint64_t made = 0;  // the world tick the rows were made at; 0 never
};

// The page's rows for the world as it is now: the kept ones while nothing
// they are made from changed, else made again.
const PageRows& page_rows(engine::World& world);

// The page's inputs as the entry lists and row texts read them.
PageContext page_context(const engine::World& world, const MenuState& state);

// The page is Rules opened from a room.
bool rules_from_room(const MenuState& state);
// The default controls came back a moment ago.
bool restored_moments_ago(const engine::World& world);

}  // namespace kestrova::client::menu
