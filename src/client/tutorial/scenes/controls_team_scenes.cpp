// The controls scene (the page's own keys, or the touch stick and buttons,
// at work) and the teamwork scene (a downed friend revived, both out through
// the exit). The crate and the pillars stand on their floor line (`block`).

#include <algorithm>
#include <cmath>

#include "client/tutorial/scenes/canvas.hpp"

namespace kestrova::client::tutorial::scenes {

namespace {

// Each leg begins on the cell where the one before it ended, and starts only after that one has
// had time to finish at 2.8 cells a second: the first covers one cell from 0.3 s and arrives at
// 0.66, before the second starts at 0.85.
constexpr PathLeg kControlsA[] = {{0.3f, {{2, 1}, {3, 1}}},  {0.85f, {{3, 1}, {3, 0}}},
                                  {1.4f, {{3, 0}, {2, 0}}},  {1.95f, {{2, 0}, {2, 1}}},
                                  {3.0f, {{2, 1}, {4, 1}}},  {4.2f, {{4, 1}, {3, 1}, {3, 0}}},
                                  {6.1f, {{3, 0}, {4, 0}}},  {7.15f, {{4, 0}, {3, 0}, {3, 1}}}};

constexpr PathLeg kTeamA[] = {{2.6f, {{1, 1}, {3.6f, 1}}}, {6.2f, {{3.6f, 1}, {4, 1}, {4, 0}, {6, 0}}}};
constexpr PathLeg kTeamB[] = {{7.0f, {{4, 1}, {6, 1}, {6, 0}}}};
constexpr PathLeg kTeamCreature[] = {{0.6f, {{7.5f, 1}, {4.6f, 1}}}, {2.0f, {{4.6f, 1}, {7.5f, 1}}}};

SceneSprite touch_control(sprites::SpriteId id, float x, float y) {
    SceneSprite s = at(id, x, y);
    s.scale = 0.5f;
    return s;
}

}  // namespace

void controls_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    const WalkState a = walk_path(t, kControlsA, kWalkSpeed, Down);
    // The window slides with the clock, so the chip of the direction key stays pressed for as long
    // as the miner moves. `caps` is indexed by Facing here, so its first four entries must be up,
    // down, left, right.
    if (a.moving) draw_key_press(c, c.keys->caps[a.facing], a.x, a.y, t - 0.2f, t + 1.0f);
    draw_crate(c, 4, 0, 5.5f);
    draw_bomb(c, 51, 4, 1, 3.95f, 5.5f);
    draw_key_press(c, bomb_key(c), 4, 1, 3.8f, 4.25f);
    draw_blast(c, 4, 1, 5.5f, {0, 1, 2, 2});
    draw_pickup(c, 47, 4, 0, 6.0f, 6.5f);
    draw_bomb(c, 54, 4, 0, 6.95f, 8.55f);
    draw_key_press(c, bomb_key(c), 4, 0, 6.8f, 7.2f);
    draw_key_press(c, c.keys->caps[5], 3, 1, 8.15f, 8.65f);
    draw_blast(c, 4, 0, 8.55f, {0, 2, 2, 2});
    walking_miner(c, 0, a);
    // Everything below is for touch alone; a drawing meant for every device goes above this
    // return.
    if (c.keys->device != input::InputKind::Touch) return;
    c.overlay.emplace_back(touch_control(2488, 7, 46));
    // In Facing's order, each six units from the rest position (11, 50).
    static constexpr Cell kKnob[] = {{11, 44}, {11, 56}, {5, 50}, {17, 50}};
    const Cell knob = a.moving ? kKnob[a.facing] : Cell{11, 50};
    c.overlay.emplace_back(touch_control(2489, knob.x, knob.y));
    // The same windows as the two bomb key presses above, so the button dips as each bomb is laid.
    const bool bomb_down = (t >= 3.8f && t < 4.25f) || (t >= 6.8f && t < 7.2f);
    c.overlay.emplace_back(touch_control(bomb_down ? 2491 : 2490, 92, 49));
    // This button appears when the pickup at (4, 0) is taken, at 6.5 s, and dips with the press of
    // key 5.
    if (t >= 6.5f) c.overlay.emplace_back(touch_control(t >= 8.15f && t < 8.65f ? 2493 : 2492, 74, 43));
}

void team_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    draw_exit_door(c, 0, 6.0f);
    const float b = t < 2.4f ? 2 * (0.5f * std::sin(6 * t) + 0.5f) : 0;
    c.overlay.emplace_back(at(2660, 2, std::round(2 - b)));
    c.overlay.emplace_back(SceneLabel{kGold, 25, 11, "x3"});
    draw_creature(c, kTeamCreature, 3.0f, false, 0);
    const WalkState a = walk_path(t, kTeamA, kWalkSpeed, Down);
    // Arrival times worked out from the legs at 2.8 cells a second, to be recomputed with any
    // change to them: B walks three cells from 7.0 s, so it is out at 7.0 + 3 / 2.8 = 8.0714. The
    // revive starts when A reaches x = 3.6.
    constexpr float kBUp = 5.7f, kBOut = 8.071428f, kAOut = 7.4142857f, kRevive = 3.5285714f;
    const WalkState bw = walk_path(t, kTeamB, kWalkSpeed, Down);
    if (t < 1.6f) {
        draw_miner(c, 1, 4, 1, 32 + ((static_cast<int>(std::floor(60 * t)) >> 3) & 7), false, kWhite);
    } else if (t < kBUp) {
        miner_shadow(c, 4, 1, 1);
        actor(c, 52.5f,
              stand(148 + 68 + 48 + static_cast<sprites::SpriteId>(static_cast<int>(std::floor(6 * t)) % 6), 72, 52,
                    {0.62f, 0.60f, 0.70f, 1}));
        // Fills over the 2.17 s between A's arrival and B getting up: at 4.6 s it stands at about
        // 0.49.
        if (t >= kRevive) draw_bar(c, 4, 1, std::min(1.0f, (t - kRevive) / (kBUp - kRevive)), {0.5f, 0.95f, 0.55f, 1});
    } else if (t < kBOut) {
        walking_miner(c, 1, bw);
    } else {
        fade_out(c, 216, 0, t - kBOut);
    }
    draw_puff(c, 4, 1, kBUp);
    draw_pickup(c, 41, 5, 0, 0, 7.057143f);
    draw_pickup(c, 44, 5, 1, 0, 7.357143f);
    if (t < kAOut) walking_miner(c, 0, a);
    else fade_out(c, 148, 0, t - kAOut);
    if (t >= 7.0571427f && t < 7.714286f) icon_over_head(c, 142, a.x, a.y, 35);
    if (t >= 7.357143f && t < 8.3714285f) icon_over_head(c, 144, bw.x, bw.y, 35);
}

}  // namespace kestrova::client::tutorial::scenes
