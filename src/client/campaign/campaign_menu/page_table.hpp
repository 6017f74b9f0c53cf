#pragma once
// Every campaign page described once, in one table, in the order of
// CampaignPage: what builds it, its list (which keys step the selection, how
// many items it holds, what a step clears besides), what its other keys do
// and what the Delete key does. The builder and the navigation read their
// page's row; a new page is one more row, and the build stops while a page
// has none.

#include <cstddef>
#include <cstdint>

#include "client/input/input.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::campaign_menu {

struct BuildInput;

// Which keys step a page's selection through its list (the kit's selection
// model: wrapping at either end).
enum class ListKeys : std::uint8_t {
    None,
    UpDown,  // Up and Down; Left and Right are the page's own
    Arrows,  // all four, Up and Left back, Down and Right on
};

struct PageDesc {
    CampaignPage page = CampaignPage::Slots;
    void (*build)(engine::ChildSpawner& root, const BuildInput& in) = nullptr;
    ListKeys list = ListKeys::None;
    // How many items the list holds; a step over none does nothing.
    std::size_t (*items)(const engine::World& world) = nullptr;
    // What a step of the selection clears besides.
    void (*stepped)(MenuView& view) = nullptr;
    // Every action the list does not take.
    void (*keys)(engine::World& world, input::NavAction action) = nullptr;
    // The Delete key.
    void (*delete_key)(engine::World& world) = nullptr;
};

const PageDesc& page_desc(CampaignPage page);

// The step a page's list takes for `action`: -1, +1, or 0 when the list
// does not take it.
int list_step(ListKeys list, input::NavAction action);

}  // namespace kestrova::client::campaign_menu
