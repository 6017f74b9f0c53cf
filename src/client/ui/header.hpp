#pragma once
// The stats card (a framed picture beside a title and a line of figures)
// and the page header every menu page but Home shows at the top: back
// button, picture, the trail of pages behind this one, the title in gold
// capitals and, outside the touch layout, a stats card.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/support.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::engine::ui {
struct Activate;
}

namespace kestrova::client::ui {

// What a pressed card or back button runs.
using ActivateObserver = engine::Fn<void(engine::Trigger<engine::ui::Activate>&, engine::World&)>;

struct StatsCardSpec {
    bool wide = false;                 // the large form: its own backdrop and more padding
    sprites::SpriteId backdrop = 138;  // of the large form
    std::string title;
    std::string subtitle;
    std::optional<std::uint32_t> count;  // shown with the count icon
    std::optional<std::int32_t> delta;   // a gain (0 and up) or a loss
    sprites::SpriteId picture = 0;       // in the gold frame
    bool subtitle_gold = false;
    std::optional<protocol::ClanEmblem> emblem;  // before the title
    std::uint8_t league = 255;                   // tier 0..6 before the subtitle; 255 none
};

struct PageHeaderSpec {
    std::optional<sprites::SpriteId> picture;  // left of the title
    std::string title;                         // shown upper-cased
    std::vector<std::string> trail;            // oldest first
    std::string back_label;                    // the key beside the back arrow, "Esc" or "B"
    std::optional<StatsCardSpec> card;
};

// The header's bar across the page's top.
inline constexpr float kPageHeaderHeight = 28;

void spawn_stats_card(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                      const StatsCardSpec& desc, std::optional<ActivateObserver> on_activate);
void spawn_page_header(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                       const PageHeaderSpec& desc, ActivateObserver on_back);

// Full Unicode upper case of a UTF-8 text ("Opções" reads "OPÇÕES").
std::string upper_case(std::string_view text);

}  // namespace kestrova::client::ui
