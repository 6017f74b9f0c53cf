#pragma once
// The body of the shop's Pass tab while signed in: the pass's head, then
// its rows. Narrow screens scroll one column; wider ones keep the head, the
// purchase row, the main look's card and the selected row's hint in a
// fixed left column beside a scrolling column of the missions and levels.

#include <string>
#include <vector>

#include "client/records/shop_state.hpp"
#include "client/shop/rows.hpp"
#include "client/shop_screen/context.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::shop_screen {

// The left column of the wide layout.
float pass_left_width(bool touch);
// The hint under the wide left column for the selected row; empty when a
// dialog holds the focus or the row has none.
std::string pass_hint(const ShopPanelContext& c);
// The paid track's first legendary item, when it is a catalogue skin: the
// look the Pass tab shows off.
std::optional<std::size_t> pass_main_look();

// The scroll that keeps the selected pass row in view in its scrolling
// column; other rows leave `offset` alone.
float pass_row_scroll(const std::vector<shop::ShopRow>& rows, std::size_t selected, const ShopLayout& layout,
                      float offset);

void build_pass_body(engine::ChildSpawner& root, const ShopPanelContext& c);

// What of the pass state the tab shows, appended to the page's key.
void pass_page_key(std::string& out, const shop::PassUi& pass);

}  // namespace kestrova::client::shop_screen
