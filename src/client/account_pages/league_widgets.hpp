#pragma once
// The small widgets of one mode's standing on the ranked pages: the league
// tile, the division bars, the plain progress bar (which the season pass's
// header shares), the points text, the mode's icon and name, and the box
// that ticks a mode. Each spawns under the parent and keeps nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::protocol {
struct ModeRating;
}
namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::account_pages {

// The dark track behind a bar's fill.
engine::render::Color progress_track_colour();

// A `width` x `height` track holding a full-height fill of
// clamp(fraction, 0, 1) of its width in `colour`.
void spawn_progress_bar(engine::ChildSpawner& parent, float width, float height, float fraction,
                        engine::render::Color colour);

// "45/100" inside the division ("1850 points" from Black Diamond), and
// "#12" when the place on the mode's board is known; "Loading…" without a
// rating.
struct ModePoints {
    std::string points;
    std::optional<std::string> place;
    friend bool operator==(const ModePoints&, const ModePoints&) = default;
};
ModePoints mode_points_text(Lang lang, const protocol::ModeRating* rating);

// The text sizes of these widgets: the second while the large layout is on.
float league_text(float normal, float large);

// The square tile of a mode's league: its emblem (dimmed without games),
// sparkles in Black Diamond, the gate and shield markers. The style's pixel
// width and height, else 40 x 40.
void league_badge_tile(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                       const protocol::ModeRating* rating, const engine::ui::Node& style, float scale);

// Three bars `width` wide in all: the divisions below the current one full,
// the current one filled by its points, the rest empty.
void division_bars(engine::ChildSpawner& parent, float width, std::int32_t points, engine::render::Color colour);

// The mode's icon at `icon` x `icon` and its name.
void mode_cell(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang, std::uint8_t mode,
               bool focused, float icon);

// "Selected" on a green fill (fainter when only any mode ticks it), else
// "Select" by an empty square.
void mode_checkbox(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang, bool ticked,
                   bool by_any, engine::ui::Val width, float height);

}  // namespace kestrova::client::account_pages
