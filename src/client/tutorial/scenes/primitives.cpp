/*
 * Supplies the pieces the scenes are drawn with: placing sprites, walking along paths, and timed
 * effects such as blasts, puffs and fades. Positions are mostly given in cells, and the feet of
 * whatever stands in cell (x, y) are at canvas point (16x + 8, 16y + 36); that foot line is also
 * the depth by which actors are sorted. The timed helpers compare c.t with the moments passed in
 * and append to a layer of the canvas, so nothing is remembered from one frame to the next.
 */
#include <algorithm>
#include <cmath>

#include "client/tutorial/scenes/canvas.hpp"

namespace kestrova::client::tutorial::scenes {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

SceneSprite at(sprites::SpriteId id, float x, float y, SceneColor tint, bool flip) {
    SceneSprite s;
    s.sprite = id;
    s.x = x;
    s.y = y;
    s.tint = tint;
    s.flip = flip;
    return s;
}

// Places a sprite by the middle of its bottom edge and rounds to whole units. A 16 x 16 sprite
// anchored at (8, 36) gets its top-left corner at (0, 20).
SceneSprite stand(sprites::SpriteId id, float ax, float ay, SceneColor tint, bool flip) {
    const auto [w, h] = scene_sprite_size(id);
    return at(id, std::round(ax - w / 2), std::round(ay - h), tint, flip);
}

SceneSprite stand_cell(sprites::SpriteId id, float x, float y, SceneColor tint, bool flip) {
    return stand(id, 16 * x + 8, 16 * y + 36, tint, flip);
}

void actor(SceneCanvas& c, float depth, SceneSprite s) { c.actors.emplace_back(depth, s); }

// The depth is the foot line, not the top edge, so a block sorts correctly against miners, who use
// the same 16y + 36.
void block(SceneCanvas& c, sprites::SpriteId id, float x, float y) {
    actor(c, 16 * y + 36, at(id, 16 * x, 16 * y + 20));
}

void draw_arena_floor(SceneCanvas& c) {
    // The tile depends on col + r alone, so it repeats along diagonals: sums 0, 1, 2, 3 give ids
    // 0, 3, 2, 1.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 7; ++col)
            c.ground.emplace_back(stand_cell(static_cast<sprites::SpriteId>((3 * (col + r)) % 4), float(col), float(r)));
    // These stand with their base at y = 20, the upper edge of row 0, and so fill the strip above
    // the cells.
    for (int col = 0; col < 7; ++col)
        c.ground.emplace_back(stand(static_cast<sprites::SpriteId>(25 + col % 3), 16.0f * col + 8, 20));
}

void draw_arena(SceneCanvas& c) {
    draw_arena_floor(c);
    for (const float x : {1.0f, 3.0f, 5.0f}) block(c, 23, x, 2);
}

// Finds where a walker is by spending the distance covered, in cells, along the latest leg that
// has begun. Legs must be in order of start, since the loop stops at the first one still to come.
// For a leg (0,1), (3,1), (3,2) starting at 1 with speed 2, time 2.75 gives a budget of 3.5: 3 go
// on the first stretch, and the walker is at (3, 1.5), moving and facing Down.
WalkState walk_path(float time, Path path, float speed, Facing initial) {
    WalkState w;
    if (path.empty() || path[0].count == 0) return w;
    w.x = path[0].points[0].x;
    w.y = path[0].points[0].y;
    w.facing = initial;
    for (const PathLeg& leg : path) {
        if (time < leg.start) break;
        // A new leg starts from its own first point, even when the previous leg was not walked to
        // its end.
        w.x = leg.points[0].x;
        w.y = leg.points[0].y;
        w.moving = false;
        float budget = (time - leg.start) * speed;
        for (std::uint8_t i = 1; i < leg.count; ++i) {
            const Cell a = leg.points[i - 1], b = leg.points[i];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A repeated point must not change the facing; without this, dx = 0 would turn the
            // walker Right.
            if (d == 0) continue;
            if (std::abs(dx) >= std::abs(dy)) w.facing = dx >= 0 ? Right : Left;
            else w.facing = dy >= 0 ? Down : Up;
            // Reaching the last point exactly leaves moving false, so the walker stands there
            // until another leg begins.
            if (d > budget) {
                w.x = a.x + dx * budget / d;
                w.y = a.y + dy * budget / d;
                w.moving = true;
                break;
            }
            w.x = b.x;
            w.y = b.y;
            budget -= d;
        }
    }
    return w;
}

// Works in ticks of 1/60 second: a moving frame lasts 4 ticks, a standing one 8, in cycles of
// eight. At t = 0.5 the step is 30, so a mover shows base + 7 and a stander base + 3. The tables
// are indexed by Facing, so their order must follow its values.
Frame walk_frame(const WalkState& w, float t) {
    static constexpr int kStanding[] = {16, 0, 32, 32}, kMoving[] = {24, 8, 40, 40};
    const int step = static_cast<int>(std::floor(60 * t));
    const int base = w.moving ? kMoving[w.facing] : kStanding[w.facing];
    return {base + ((step >> (w.moving ? 2 : 3)) & 7), w.facing == Left};
}

// Runs through frames 54 to 59, six ticks each: t = 0.25 is tick 15 and gives 56.
int cheer_frame(float t) { return 54 + (static_cast<int>(std::floor(60 * t)) / 6) % 6; }

void miner_shadow(SceneCanvas& c, float x, float y, float a) {
    // The shadow's picture fills a cell with the ellipse at its centre: the
    // centre goes under the feet.
    c.ground.emplace_back(at(18, std::round(16 * x), std::round(16 * y + 27), alpha(a)));
}

void draw_miner(SceneCanvas& c, int race, float x, float y, int frame, bool flip, SceneColor tint) {
    miner_shadow(c, x, y, tint.a);
    // Each race has a run of 68 sprites from 148 on, so race 1 with frame 54 is sprite 270.
    actor(c, 16 * y + 36,
          stand(static_cast<sprites::SpriteId>(148 + 68 * race + frame), 16 * x + 8, 16 * y + 36, tint, flip));
}

// Over half a second the sprite sinks 6 units and fades, always in column 6 (x = 96). The time
// since must not be negative, or the opacity would exceed 1.
void fade_out(SceneCanvas& c, sprites::SpriteId id, int row, float since) {
    const float a = std::min(1.0f, since / 0.5f);
    if (a >= 1) return;
    actor(c, 16.0f * row + 36, at(id, 96, std::round(16.0f * row + 12 + 6 * a), alpha(1 - a)));
}

void draw_walker(SceneCanvas& c, const WalkState& w, float leave) {
    if (c.t < leave) {
        const Frame f = walk_frame(w, c.t);
        draw_miner(c, 0, w.x, w.y, f.frame, f.flip, kWhite);
        return;
    }
    // The fade is drawn in column 6 of row 1 wherever the walk stands, so the path should have
    // arrived there by leave.
    fade_out(c, 148, 1, c.t - leave);
}

void walking_miner(SceneCanvas& c, int race, const WalkState& w, SceneColor tint) {
    const Frame f = walk_frame(w, c.t);
    draw_miner(c, race, w.x, w.y, f.frame, f.flip, tint);
}

// c.keys must be set by now; paint_scene does so before it runs the script.
const KeyCap& bomb_key(const SceneCanvas& c) { return c.keys->caps[4]; }

void draw_bomb(SceneCanvas& c, sprites::SpriteId first, float x, float y, float placed, float explode) {
    if (c.t < placed || c.t >= explode) return;
    const float g = c.t - placed;
    c.ground.emplace_back(at(19, std::round(16 * x), std::round(16 * y + 28)));
    // Sprite 54 is shown still; other bombs cycle through three ids, eight a second, so g = 0.3
    // shows first + 2.
    const sprites::SpriteId id =
        first == 54 ? first : first + static_cast<sprites::SpriteId>(static_cast<int>(std::floor(8 * g)) % 3);
    // The bomb settles from 3 units up in its first 0.15 seconds. Its depth stays on the floor
    // line, so the lift does not affect sorting.
    const float lift = g < 0.15f ? 3 * (1 - g / 0.15f) : 0;
    actor(c, 16 * y + 36, stand(id, 16 * x + 8, 16 * y + 36 - lift));
}

// Runs in overlapping phases from explode: flames until 0.55 seconds, a rising overlay sprite from
// 0.55 to 1.05, and a ground mark from 0.275 that stays until the loop restarts.
void draw_blast(SceneCanvas& c, float x, float y, float explode, Arms arms) {
    const float g = c.t - explode;
    if (g < 0) return;
    if (g < 0.55f) {
        sprites::SpriteId f = 60;  // the last twentieth: dying down
        // The flame pictures come in sets of seven: centre, horizontal middle, vertical middle,
        // then the ends up, down, left and right. f is the first id of a set; at g = 0.25,
        // floor(20g) is 5, odd, so the set at 74 is shown.
        if (g < 0.5f) f = g < 0.15f ? 81 : static_cast<int>(std::floor(20 * g)) % 2 == 1 ? 74 : 67;
        c.effects.emplace_back(stand_cell(f, x, y));
        struct Arm {
            float dx, dy;
            std::uint8_t n;
            sprites::SpriteId middle, end;
        };
        const Arm list[] = {{0, -1, arms.up, f + 2, f + 3},
                            {0, 1, arms.down, f + 2, f + 4},
                            {-1, 0, arms.left, f + 1, f + 5},
                            {1, 0, arms.right, f + 1, f + 6}};
        // An arm of length 2 is one middle and one end; length 1 is just the end, and 0 draws
        // nothing.
        for (const Arm& a : list)
            for (int i = 1; i <= a.n; ++i)
                c.effects.emplace_back(stand_cell(i < a.n ? a.middle : a.end, x + a.dx * i, y + a.dy * i));
    }
    if (g >= 0.55f && g < 1.05f) {
        const float m = g - 0.55f;
        // Ids 127 to 129 last 1/8 second each, then 130 holds while the sprite goes on rising and
        // fades to 0.3.
        const int k = static_cast<int>(std::floor(8 * m));
        const sprites::SpriteId id = k < 3 ? 127 + static_cast<sprites::SpriteId>(k) : 130;
        c.overlay.emplace_back(
            stand(id, 16 * x + 8, 16 * y + 36 - (14 * m + 2), alpha(1 - 0.7f * std::min(1.0f, m / (1.05f - 0.55f)))));
    }
    if (g >= 0.275f) c.ground.emplace_back(at(20, 16 * x, 16 * y + 20, alpha(0.8f)));
}

// The centre is in row 1, with arms of one cell up and down and two to each side; the centre comes
// first.
std::array<Cell, 7> blast_cross_cells(float x) {
    return {Cell{x, 1}, Cell{x, 0}, Cell{x, 2}, Cell{x - 1, 1}, Cell{x - 2, 1}, Cell{x + 1, 1}, Cell{x + 2, 1}};
}

// Before broken the crate is whole; then four frames of 1/8 second play, and after half a second
// nothing is drawn.
void draw_crate(SceneCanvas& c, float x, float y, float broken) {
    const float g = c.t - broken;
    if (g >= 0.5f) return;
    if (g < 0) {
        block(c, 28, x, y);
        return;
    }
    const auto frame = static_cast<sprites::SpriteId>(std::min(3, static_cast<int>(std::floor(8 * g))));
    actor(c, 16 * y + 36, stand_cell(30 + frame, x, y));
}

void draw_pickup(SceneCanvas& c, sprites::SpriteId id, float x, float y, float appear, float taken) {
    if (c.t >= appear && c.t < taken)
        actor(c, 16 * y + 36, stand(id, 16 * x + 8, 16 * y + 36 - 1.5f * std::abs(std::sin(5 * (c.t - appear)))));
    // Called on every frame, since draw_puff itself draws nothing outside the 0.4 seconds after
    // taken.
    draw_puff(c, x, y, taken);
}

void draw_puff(SceneCanvas& c, float x, float y, float start) {
    const float d = c.t - start;
    if (d < 0 || d >= 0.4f) return;
    // The two puff sprites swap every 0.1 seconds while s grows from 0.6 to 1.4, pushing the three
    // puffs apart.
    const int e = static_cast<int>(std::floor(d / 0.1f)) % 2;
    const float s = 2 * d + 0.6f;
    const auto a = static_cast<sprites::SpriteId>(125 - e), b = static_cast<sprites::SpriteId>(124 + e);
    c.overlay.emplace_back(stand(a, 16 * x + 8 - 5 * s, 16 * y + 28 - 3 * s));
    c.overlay.emplace_back(stand(b, 16 * x + 8 + 5 * s, 16 * y + 28 - 5 * s));
    c.overlay.emplace_back(stand(a, 16 * x + 8, 16 * y + 28 + 4 * s));
}

// Returns true once the miner has landed, 0.35 seconds after start. From then on only the dust is
// drawn here, so the caller has to draw the miner. Halfway through the fall he is 20 units up.
bool draw_drop_in(SceneCanvas& c, int race, float x, float y, float start) {
    if (c.t < start) return false;
    const float p = clamp01((c.t - start) / 0.35f);
    if (p < 1) {
        miner_shadow(c, x, y, p);
        actor(c, 16 * y + 36,
              stand(static_cast<sprites::SpriteId>(148 + 68 * race + 54), 16 * x + 8, 16 * y + 36 - 40 * (1 - p)));
        return false;
    }
    if (c.t < start + 0.6f) {
        const auto dust = static_cast<sprites::SpriteId>(
            133 + std::min(2, static_cast<int>(std::floor((c.t - start - 0.35f) / 0.08f))));
        c.overlay.emplace_back(stand(dust, 16 * x + 2, 16 * y + 36));
        c.overlay.emplace_back(stand(dust, 16 * x + 14, 16 * y + 36, kWhite, true));
    }
    return true;
}

void draw_creature(SceneCanvas& c, Path path, float speed, bool killed, float kill) {
    if (path.empty() || c.t < path[0].start) return;
    // The position keeps following the path after kill, so the path should stop there if the dying
    // frames are to stay in place.
    const WalkState w = walk_path(c.t, path, speed, Left);
    if (killed && c.t >= kill + 0.35f) return;
    if (killed && c.t >= kill) {
        const auto frame = static_cast<sprites::SpriteId>(std::min(2, static_cast<int>(std::floor((c.t - kill) / 0.12f))));
        c.overlay.emplace_back(stand(2652 + frame, 16 * w.x + 8, 16 * w.y + 33));
        return;
    }
    miner_shadow(c, w.x, w.y, 0.8f);
    // Left and Right share the frames from 2543, mirrored for Left below.
    const sprites::SpriteId base = w.facing == Up ? 2535 : w.facing == Down ? 2527 : 2543;
    const auto step = static_cast<sprites::SpriteId>(static_cast<int>(std::floor(16 * c.t)) & 7);
    actor(c, 16 * w.y + 36, stand_cell(base + step, w.x, w.y, kWhite, w.facing == Left));
}

void draw_exit_door(SceneCanvas& c, int row, float open) {
    const sprites::SpriteId id =
        c.t < open ? 2664 : 2665 + static_cast<sprites::SpriteId>(static_cast<int>(std::floor(6 * c.t)) % 3);
    // x = 104 is the middle of column 6, the column where fade_out draws.
    c.ground.emplace_back(stand(id, 104, 16.0f * row + 36));
    if (c.t >= open && c.t < open + 0.5f) draw_puff(c, 6, float(row), open);
}

// The fill lies on a 12 x 2 track inside a border one unit wide. fraction is not clamped, so it
// must be within 0 to 1; 0.35 fills 4 units.
void draw_bar(SceneCanvas& c, float x, float y, float fraction, SceneColor colour) {
    const float bx = 16 * x + 2, by = 16 * y + 7;
    c.overlay.emplace_back(SceneRect{bx - 1, by - 1, 14, 4, {0.08f, 0.05f, 0.10f, 1}});
    c.overlay.emplace_back(SceneRect{bx, by, 12, 2, {0.32f, 0.28f, 0.40f, 1}});
    c.overlay.emplace_back(SceneRect{bx, by, std::round(12 * fraction), 2, colour});
}

SceneColor health_colour(float fraction) { return fraction < 0.35f ? kBarRed : kBarBlue; }

// Covers the columns from the left up to reach, the last one only partly opaque. For reach 2.5,
// columns 0 and 1 get 0.78 and column 2 gets 0.45; with front set, columns 1 and 2 use the front
// sprites.
void draw_hazard_columns(SceneCanvas& c, float reach, bool front) {
    const auto k = static_cast<sprites::SpriteId>(static_cast<int>(std::floor(6 * c.t)) % 4);
    const int f = static_cast<int>(std::floor(reach));
    const float a = 0.9f * (reach - static_cast<float>(f));
    for (int col = 0; col <= f; ++col) {
        const float alpha_of = col == f ? a : 0.78f;
        // At a whole reach the last column has opacity 0 and is left out.
        if (alpha_of <= 0.02f) continue;
        const sprites::SpriteId id = front && (col == f - 1 || col == f) ? 2796 + k : 103 + k;
        for (const float y : {36.0f, 52.0f, 68.0f}) c.effects.emplace_back(stand(id, 16.0f * col + 8, y, alpha(alpha_of)));
    }
}

void draw_key_press(SceneCanvas& c, const KeyCap& key, float x, float y, float from, float to) {
    if (c.keys && c.keys->device == input::InputKind::Touch) return;
    if (c.t < from || c.t >= to) return;
    // The chip rises 2 units in 0.08 seconds and shows as pressed only after 0.12, so the
    // unpressed key is seen first.
    const float rise = 28 + 2 * std::min(1.0f, std::max(0.0f, (c.t - from) / 0.08f));
    c.overlay.emplace_back(SceneKeyPress{c.t - from > 0.12f, 16 * x + 8, 16 * y + 36 - rise, key});
}

void draw_death(SceneCanvas& c, int race, float ax, float ay, float death) {
    const float w = c.t - death;
    if (w < 0 || w >= 1.1f) return;
    // Eight frames of 0.1 seconds, the last held until 1.1. Here ax and ay are canvas units at the
    // feet, and ay serves as the depth.
    const int frame = 60 + std::min(7, static_cast<int>(std::floor(60 * w)) / 6);
    actor(c, ay, stand(static_cast<sprites::SpriteId>(148 + 68 * race + frame), ax, ay, w < 0.1f ? kFlash : kWhite));
}

void draw_score(SceneCanvas& c, std::string_view text, SceneColor colour, float ax, float ay, float start) {
    const float w = c.t - start;
    if (w < 0 || w >= 1) return;
    // Opaque for 0.7 seconds, then fading out: at w = 0.85 the alpha is 0.5. It replaces the alpha
    // passed in. The label may refer to the caller's characters, so text should outlive the draw
    // list.
    colour.a = 1 - std::min(1.0f, std::max(0.0f, (w - 0.7f) / 0.3f));
    c.overlay.emplace_back(SceneLabel{colour, ax, ay - (28 + 8 * w), text});
}

SceneColor respawn_tint(float t, float respawn) {
    const float w = t - respawn;
    if (w < 0 || w >= 2) return kWhite;
    // Blinks for two seconds: ticks 0 to 3 of each eight are faint, 4 to 7 full.
    return (static_cast<int>(std::floor(60 * w)) & 4) ? kWhite : alpha(0.3f);
}

void icon_over_head(SceneCanvas& c, sprites::SpriteId id, float x, float y, float dy) {
    // Badges drawn a whole cell wide are shown 10 units wide, so the icon
    // sits on the head rather than over it.
    const float w = scene_sprite_size(id).first;
    // A 16-unit icon gets scale 0.625; one of 10 units or less keeps its size.
    const float k = std::min(1.0f, 10 / w);
    SceneSprite s = at(id, std::round(16 * x + 8 - k * w / 2), std::round(16 * y + 36 - dy));
    s.scale = k;
    c.overlay.emplace_back(s);
}

void winner_mark(SceneCanvas& c, float x, float y) {
    c.overlay.emplace_back(at(2474, std::round(16 * x + 13), std::round(16 * y + 9 + std::sin(-4 * c.t))));
}

}  // namespace kestrova::client::tutorial::scenes
