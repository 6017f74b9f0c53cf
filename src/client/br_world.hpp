#pragma once
// What a battle-royale player sees in the world itself, over the arena: a
// chevron over the own miner, a diamond in the team colour over every
// teammate, breath, bleed-out and rescue bars over players, the next safe
// zone's dashed outline and blinking arrows where bombs fly in from beyond
// the view. The per-slot sprites are a fixed pool made when the match screen
// opens; the dashes and arrows come from pools that grow on demand. Nothing
// here changes the match.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/dir.hpp"
#include "core/game/grid.hpp"
#include "engine/app/schedule.hpp"
#include "engine/render/color.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::engine {
class App;
}
namespace kestrova::client::session {
struct Match;
}
namespace kestrova::client::camera {
struct View;
struct Spectate;
}  // namespace kestrova::client::camera

namespace kestrova::client::br_world {

inline constexpr std::size_t kSlots = 32;

// Components of the per-slot pool; each carries its player slot.
struct BreathBack { std::size_t slot = 0; };
struct BreathFill { std::size_t slot = 0; };
struct AllyBack { std::size_t slot = 0; };
struct AllyMark { std::size_t slot = 0; };
struct BleedBack { std::size_t slot = 0; };
struct BleedFill { std::size_t slot = 0; };
struct RescueBack { std::size_t slot = 0; };
struct RescueFill { std::size_t slot = 0; };
// Markers of the single you-marker and of the pooled dashes and arrows.
struct YouMarker {};
struct ZoneDash {};
struct EdgeArrow {};

// A point in world pixels, x right and y up.
struct Point {
    float x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The player this machine plays in battle royale: the own seat online, else
// slot 0 when a human plays here, else nobody.
std::optional<std::size_t> local_player(const session::Match& match);

// Where a marker over the slot's miner stands this step: lifted higher over
// a downed miner, bobbing by a pixel every 20 steps.
Point marker_at(const core::Game& game, std::size_t slot);

// The diamond over a teammate of the followed player, and the chevron over
// the local player; none while the mark is not shown.
std::optional<Point> ally_mark_at(const session::Match& match, const camera::Spectate& spectate, std::size_t slot);
std::optional<Point> you_marker_at(const session::Match& match);

// One bar over a player: the background's centre and the fill's centre,
// width and colour (its height stays what it was made with).
struct Bar {
    Point back;
    Point fill;
    float fill_width = 0;
    engine::render::Color fill_color;
    friend bool operator==(const Bar&, const Bar&) = default;
};
// Breath shows in battle royale and on levels with an escape objective.
bool breath_shown(const core::Game& game);
std::optional<Bar> breath_bar(const core::Game& game, bool shown, std::size_t slot);
std::optional<Bar> bleed_bar(const core::Game& game, std::size_t slot);
std::optional<Bar> rescue_bar(const core::Game& game, std::size_t slot);

// The next safe zone while its outline is drawn: from its reveal until the
// shrink into it ends.
std::optional<core::CellRect> outlined_zone(const core::Game& game);

struct Dash {
    Point at;
    float width = 0, height = 0;
    friend bool operator==(const Dash&, const Dash&) = default;
};
// The dashes of the outline that lie in view, replacing `out`'s content.
void zone_dashes(const core::Game& game, const camera::View& view, std::vector<Dash>& out);

struct Arrow {
    std::int32_t col = 0, row = 0;  // the view-edge cell it stands on
    core::Dir dir = core::Dir::Up;  // the way the bomb travels
    friend bool operator==(const Arrow&, const Arrow&) = default;
};
// Arrows for bombs flying or sliding toward the followed player from just
// beyond the view, replacing `out`'s content.
void edge_arrows(const core::Game& game, const camera::View& view, const camera::Spectate& spectate,
                 std::vector<Arrow>& out);

// The pool's spawn and the six per-frame systems alone, without their run
// conditions, for the benchmarks.
engine::SystemConfigs overlay_spawn();
engine::SystemConfigs overlay_frame();

void plugin(engine::App& app);

}  // namespace kestrova::client::br_world
