#pragma once
// One row of the shop's Pass tab: the paid track's purchase, a mission, the
// head over the two tracks, the toggle of the levels passed, and one pass
// level with its free and paid rewards. Each row is a menu row of its own
// (pointing selects it, pressing runs its shop row).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/shop/rows.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::menu {
struct MenuEntry;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop_screen {

struct PassRowStyle {
    const assets::GameAssets* assets = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    float width = 0;
    float text_size = 7.5f;
    float height = 16;
    Lang language = Lang::Pt;
    bool touch = false;           // the larger texts of touch mode
    bool show_all_looks = false;  // previews of out-of-range pictures, clamped
    const menu::MenuEntry* entry = nullptr;  // none: the row only shows
};

// A text of size `s` under the touch mode's rule.
float pass_text_size(float s, bool touch);

// A cell's state on a tier row, and which cells are next on their track.
enum class TierCell : std::uint8_t { Locked, Reached, Next, Future };
TierCell tier_cell(bool paid, std::uint8_t level, std::uint8_t current, bool premium);
// The tier row at `level` stands out: selected, or the first reward level
// above the current one.
bool tier_highlighted(std::uint8_t level, std::uint8_t current, bool selected);

// The diamonds the purchase row reads: the shop view's, else the account's,
// else the pass view's, else 0.
std::int64_t pass_diamonds(const online_menu::OnlineUi& ui);

void spawn_pass_row(engine::ChildSpawner& parent, const PassRowStyle& style, std::size_t index,
                    const shop::ShopRow& row, bool selected);

}  // namespace kestrova::client::shop_screen
