#pragma once
// The kill feed and the floating texts. The feed is a strip of small boxes
// at the bottom right of the arena, one per elimination, told in portraits
// only: killer ">" victim, or the victim alone when nobody else caused the
// death. The floating texts are the short words and numbers that rise over
// the arena where something happened: an item's name, a score change, a
// multi-kill callout, gold deposited. Both read the frame's events and the
// match and hang under the match HUD's frame; both age by the real-time
// clock, so they keep going while a match is paused.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "core/game/item.hpp"
#include "engine/app/entity.hpp"

namespace kestrova::engine {
class App;
class Commands;
}  // namespace kestrova::engine

namespace kestrova::client::session {
struct Match;
struct FrameEvents;
}  // namespace kestrova::client::session

namespace kestrova::client::camera {
struct View;
}

namespace kestrova::client::feed {

// The one container node of the feed.
struct KillFeed {};
// A row of the feed: when it was made, in real-time seconds.
struct KillFeedRow {
    float created = 0;
};
// A floating text's box: made at `created` (real-time seconds), lives
// `life` seconds; (x, y) is its box's left edge and first top edge in HUD
// frame coordinates.
struct Floating {
    float created = 0;
    float life = 0;
    float x = 0;
    float y = 0;
};

inline constexpr std::size_t kMostRows = 3;
inline constexpr float kRowLife = 3.0f;

// One new row: the killer, when another player caused the death.
struct RowPlan {
    std::optional<std::uint8_t> killer;
    std::uint8_t victim = 0;
    friend bool operator==(const RowPlan&, const RowPlan&) = default;
};

// One new floating text: its words, normal font size, sRGB colour, the point
// its box is centred on and the box's top, and its life.
struct TextPlan {
    std::string text;
    float size = 0;
    std::array<float, 3> colour{};
    float x = 0;
    float y = 0;
    float life = 0;
    friend bool operator==(const TextPlan&, const TextPlan&) = default;
};

struct FeedPlan {
    std::vector<RowPlan> rows;
    std::vector<TextPlan> texts;
};

// What the frame's events add, in the order the steps produced them; on a
// touch screen the texts are laid out at their larger sizes.
FeedPlan plan_feed(const session::Match& match, const camera::View& view, const session::FrameEvents& events,
                   Lang lang, bool touch = false);

// The arena's top edge in HUD frame coordinates: the clock and the paint
// bar fill the strip above it.
inline constexpr float kArenaTop = 24;
// How far a floating text climbs over its life.
inline constexpr float kFloatRise = 12;
// The top a floating text's box starts at, from the top its event asks for:
// low enough that the risen box stays under the HUD's top strip (a pickup on
// the first rows would otherwise rise over the clock), high enough that the
// box stays inside the view's last row. Never moved sideways.
float floating_top(float top, float font_size, std::int32_t view_rows);

// The words of a picked item, and their colour.
const std::string& item_text(core::Item item, Lang lang);
std::array<float, 3> item_colour(core::Item item);
// "DOUBLE!", "TRIPLE!", then "RAMPAGE!" for any other count.
const std::string& multi_kill_text(std::uint8_t count, Lang lang);
// "+3", "-1"; no points read "0".
std::string score_text(std::int32_t points);

// Portraits of a slot: the worn outfit's face, else the slot's own head
// (slots past 3 share slot 3's).
std::uint32_t killer_portrait(std::optional<std::size_t> outfit_row, std::size_t slot);
std::uint32_t victim_portrait(std::optional<std::size_t> outfit_row, std::size_t slot);
// Component on a portrait's frame in a row: whose face it holds.
struct PortraitFrame {
    std::uint8_t slot = 0;
};

// Where a floating text stands `now`: how far it has risen and how opaque it
// is; none once its life is over.
struct FloatingPose {
    float rise = 0;
    float alpha = 1;
    friend bool operator==(const FloatingPose&, const FloatingPose&) = default;
};
std::optional<FloatingPose> floating_pose(const Floating& floating, float now);

// Queues a floating text under the HUD frame; `x` is the point its 90-wide
// box is centred on, `y` its top. The size grows on touch screens.
void spawn_floating_text(engine::Entity frame, float now, engine::Commands& commands, std::string text,
                         float size, std::array<float, 3> srgb_colour, float x, float y, float life);

// After the HUD, in every match frame: builds the container under each new
// HUD frame, turns the frame's events into rows and texts, and ages both.
void plugin(engine::App& app);

}  // namespace kestrova::client::feed
