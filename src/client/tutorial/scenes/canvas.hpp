#pragma once
// The scenes' drawing vocabulary: the canvas the scripts append to, the
// scripted walk, and the primitives every script is written in. Positions
// are cells (column, row; fractional while moving) unless named canvas
// points; a cell's centre lies at x = 16 col + 8 and its floor line at
// y = 16 row + 36, under a 20-unit strip of back wall.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "client/tutorial/scenes/scene.hpp"

namespace kestrova::client::tutorial::scenes {

struct SceneCanvas {
    std::vector<SceneItem> ground;   // floor, wall tops, shadows, marks, paint, doors
    std::vector<SceneItem> effects;  // flames, the hazard, the zone line
    std::vector<std::pair<float, SceneItem>> actors;  // by the floor line they stand on
    std::vector<SceneItem> overlay;  // smoke, dust, bars, icons, keys, labels, touch controls
    const KeyHints* keys = nullptr;
    float t = 0;  // scene-local, 0 <= t < the loop length
};

struct Cell {
    float x = 0, y = 0;
};

enum Facing : std::uint8_t { Up, Down, Left, Right };

// One leg of a walk: from `start` on, along its waypoints.
struct PathLeg {
    float start = 0;
    std::array<Cell, 6> points{};
    std::uint8_t count = 0;
    constexpr PathLeg(float s, std::initializer_list<Cell> p) : start(s) {
        for (const Cell& c : p) points[count++] = c;
    }
};
using Path = std::span<const PathLeg>;

struct WalkState {
    float x = 0, y = 0;
    Facing facing = Down;
    bool moving = false;
};

// Blast arm lengths.
struct Arms {
    std::uint8_t up = 0, down = 0, left = 0, right = 0;
};

inline constexpr float kWalkSpeed = 2.8f;
inline constexpr SceneColor kWhite{};
inline constexpr SceneColor kGold{1, 212 / 255.0f, 76 / 255.0f, 1};
inline constexpr SceneColor kRedLabel{1, 0.45f, 0.4f, 1};
inline constexpr SceneColor kBarRed{1, 0.4f, 0.32f, 1};
inline constexpr SceneColor kBarBlue{0.45f, 0.82f, 1, 1};
inline constexpr SceneColor kFlash{1, 0.85f, 0.8f, 1};
inline constexpr SceneColor alpha(float a) { return {1, 1, 1, a}; }

// A sprite stood with its bottom centre on the canvas point (ax, ay).
SceneSprite stand(sprites::SpriteId id, float ax, float ay, SceneColor tint = kWhite, bool flip = false);
// A sprite by its top-left corner.
SceneSprite at(sprites::SpriteId id, float x, float y, SceneColor tint = kWhite, bool flip = false);
void actor(SceneCanvas& c, float depth, SceneSprite s);
// Stood at a cell's centre on its floor line.
SceneSprite stand_cell(sprites::SpriteId id, float x, float y, SceneColor tint = kWhite, bool flip = false);
// A block (crate, barrel, pillar, cart) on cell (x, y). Our blocks are drawn
// 16 units high, not 20 with a front face below: their corner goes to
// (16 x, 16 y + 20), four units lower than a taller block's, so the foot
// meets the row's floor line 16 y + 36.
void block(SceneCanvas& c, sprites::SpriteId id, float x, float y);

void draw_arena_floor(SceneCanvas& c);
void draw_arena(SceneCanvas& c);

WalkState walk_path(float time, Path path, float speed, Facing initial);
// The walking or standing frame of a walker and whether it is mirrored.
struct Frame {
    int frame = 0;
    bool flip = false;
};
Frame walk_frame(const WalkState& w, float t);
int cheer_frame(float t);

void draw_miner(SceneCanvas& c, int race, float x, float y, int frame, bool flip, SceneColor tint);
void draw_walker(SceneCanvas& c, const WalkState& w, float leave);
// A miner of `race` at its walker's place, in its walking or standing frame.
void walking_miner(SceneCanvas& c, int race, const WalkState& w, SceneColor tint = kWhite);
// The chip of the page's bomb binding.
const KeyCap& bomb_key(const SceneCanvas& c);
void draw_bomb(SceneCanvas& c, sprites::SpriteId first, float x, float y, float placed, float explode);
void draw_blast(SceneCanvas& c, float x, float y, float explode, Arms arms);
std::array<Cell, 7> blast_cross_cells(float x);
void draw_crate(SceneCanvas& c, float x, float y, float broken);
void draw_pickup(SceneCanvas& c, sprites::SpriteId id, float x, float y, float appear, float taken);
void draw_puff(SceneCanvas& c, float x, float y, float start);
bool draw_drop_in(SceneCanvas& c, int race, float x, float y, float start);
void draw_creature(SceneCanvas& c, Path path, float speed, bool killed, float kill);
void draw_exit_door(SceneCanvas& c, int row, float open);
void draw_bar(SceneCanvas& c, float x, float y, float fraction, SceneColor colour);
SceneColor health_colour(float fraction);
void draw_hazard_columns(SceneCanvas& c, float reach, bool front);
void draw_key_press(SceneCanvas& c, const KeyCap& key, float x, float y, float from, float to);
void draw_death(SceneCanvas& c, int race, float ax, float ay, float death);
void draw_score(SceneCanvas& c, std::string_view text, SceneColor colour, float ax, float ay, float start);
// White, blinking for two seconds after a respawn.
SceneColor respawn_tint(float t, float respawn);
// A sprite centred over a walker's head, its top `dy` above the floor line,
// at most 10 units wide.
void icon_over_head(SceneCanvas& c, sprites::SpriteId id, float x, float y, float dy);
void winner_mark(SceneCanvas& c, float x, float y);
// A miner's shadow under its feet.
void miner_shadow(SceneCanvas& c, float x, float y, float a);
// A figure that fades into the exit at (6, row) over half a second.
void fade_out(SceneCanvas& c, sprites::SpriteId id, int row, float since);

float clamp01(float v);

// Runs the script of the kind on the canvas (its layers emptied first, its
// keys kept) at `time` wrapped into the loop; the actors are left unsorted.
void run_script(SceneCanvas& c, std::uint8_t kind, std::uint8_t arg, float time);

// The scripts, by kind.
void classic_scene(SceneCanvas& c);
void deathmatch_scene(SceneCanvas& c);
void gold_rush_scene(SceneCanvas& c);
void paint_mode_scene(SceneCanvas& c);
void battle_royale_scene(SceneCanvas& c);
void controls_scene(SceneCanvas& c);
void team_scene(SceneCanvas& c);
void goal_scene(SceneCanvas& c, std::uint8_t objective);

}  // namespace kestrova::client::tutorial::scenes
