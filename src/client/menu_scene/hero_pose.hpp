#pragma once
// The hero on its pedestal: which look it shows, its clocks and its pose, and
// where the pedestal, the two shadows and the figure stand. Pure, so the
// cheer's hops and the idle loop can be checked frame by frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "client/camera/resources.hpp"
#include "client/menu_scene/stage.hpp"
#include "protocol/looks.hpp"

namespace kestrova::client::menu_scene {

// The race, or the worn skin when the catalogue has it as a skin.
struct HeroLook {
    std::uint8_t race = 0;
    bool skin = false;
    std::uint32_t skin_row = 0;  // the skin's place among the catalogue's skins, at most 67
    friend bool operator==(const HeroLook&, const HeroLook&) = default;
};
HeroLook hero_look(const protocol::Looks& looks);

// What the hero keeps between frames: the look last seen and the idle clock.
struct HeroClock {
    std::optional<HeroLook> seen;
    float idle = 0;
};
// `cheer` is the cheer left at the start of the frame, `dt` already clamped.
void advance_hero_clock(HeroClock& clock, const HeroLook& look, bool home, float cheer, float dt);

struct HeroPose {
    bool cheering = false;
    std::uint32_t frame = 0;  // 0..5 cheering, 0..7 idle
    float hop = 0;
    float squash = 1;
};
HeroPose hero_pose(float cheer, float idle);
std::uint32_t hero_sprite(const HeroLook& look, const HeroPose& pose);

struct Place {
    float x = 0, y = 0, z = 0;
    float sx = 1, sy = 1;
};
struct HeroStage {
    float base = 0;  // the base line the pedestal stands on
    Place pedestal_shadow, pedestal, hero_shadow, hero;
};
HeroStage hero_stage(const StageMetrics& m, const HeroLook& look, const HeroPose& pose);

// The two lights on the hero.
void hero_lights(const StageMetrics& m, float base, std::vector<camera::Light>& out);

// A whole count of a real-clock time (t × per_second), truncated; negative
// gives 0 and too large the largest value.
std::uint32_t clock_count(double t, double per_second);

}  // namespace kestrova::client::menu_scene
