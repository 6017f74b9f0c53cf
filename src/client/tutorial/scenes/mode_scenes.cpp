// The five match modes' scenes. Blocks whose picture is a whole cell
// (crates, barrels, pillars, the cart) stand on their row's floor line; see
// `block`.

#include <algorithm>
#include <cmath>

#include "client/tutorial/scenes/canvas.hpp"

namespace kestrova::client::tutorial::scenes {

namespace {

constexpr PathLeg kClassicA[] = {{0.4f, {{1, 1}, {3, 1}}},
                                 {1.35f, {{3, 1}, {2, 1}, {2, 0}}},
                                 {3.75f, {{2, 0}, {2, 1}, {4, 1}}},
                                 {6.25f, {{4, 1}, {3, 1}, {3, 0}}}};
// Comes in from past column 6, the last one, and stands on (6, 1) from 5.54 s, where the second
// bomb's right arm of two cells ends.
constexpr PathLeg kClassicB[] = {{5.0f, {{7.5f, 1}, {6, 1}}}};

constexpr PathLeg kDeathmatchA[] = {{0.3f, {{1, 1}, {3, 1}}},
                                    {1.2f, {{3, 1}, {2, 1}, {2, 0}}},
                                    {4.2f, {{2, 0}, {2, 1}, {3, 1}}},
                                    {5.1f, {{3, 1}, {4, 1}}}};
constexpr PathLeg kDeathmatchB2[] = {{8.9f, {{6, 0}, {6, 1}}}};
constexpr PathLeg kDeathmatchA2[] = {{9.3f, {{0, 0}, {0, 1}, {1, 1}}}};

constexpr PathLeg kGoldRushA[] = {{0.3f, {{0, 1}, {3, 1}}},
                                  {1.5f, {{3, 1}, {2, 1}, {2, 0}}},
                                  {3.55f, {{2, 0}, {3, 0}}},
                                  {4.4f, {{3, 0}, {3, 1}, {5, 1}}}};

constexpr PathLeg kPaintA[] = {{0.3f, {{0, 1}, {2, 1}}},
                               {1.15f, {{2, 1}, {1, 1}, {1, 0}}},
                               {6.6f, {{1, 0}, {0, 0}, {0, 1}, {0, 2}}}};
// Takes over where kPaintA's last leg ends, on (0, 2). The five painting times in
// `paint_mode_scene` are derived from this leg and must change with it.
constexpr PathLeg kPaintRoller[] = {{7.75f, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}}};
constexpr PathLeg kPaintB[] = {{3.4f, {{6, 0}, {6, 1}, {4, 1}}}, {4.6f, {{4, 1}, {5, 1}, {5, 0}}}};

// The last leg is the escape: the bomb on (4, 1) has an upward arm of one cell, so (4, 0) would
// still be hit.
constexpr PathLeg kRoyaleA[] = {{4.0f, {{1, 1}, {4, 1}}}, {6.3f, {{4, 1}, {4, 0}}}, {7.25f, {{4, 0}, {3, 0}}}};
constexpr PathLeg kRoyaleC[] = {{6.0f, {{6, 1}, {5, 1}}}};

}  // namespace

void classic_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    block(c, 28, 5, 0);
    block(c, 29, 0, 2);
    const WalkState a = walk_path(t, kClassicA, kWalkSpeed, Down);
    draw_bomb(c, 51, 3, 1, 1.15f, 3.0f);
    draw_key_press(c, bomb_key(c), 3, 1, 1.0f, 1.4f);
    draw_blast(c, 3, 1, 3.0f, {1, 0, 2, 0});
    draw_crate(c, 4, 1, 3.0f);
    draw_pickup(c, 42, 4, 1, 3.5f, 4.75f);
    draw_score(c, "+1", kGold, 72, 52, 4.75f);
    draw_bomb(c, 51, 4, 1, 6.05f, 7.9f);
    draw_key_press(c, bomb_key(c), 4, 1, 5.9f, 6.3f);
    draw_blast(c, 4, 1, 7.9f, {1, 1, 1, 2});
    if (t < 7.9f) {
        const WalkState b = walk_path(t, kClassicB, kWalkSpeed, Left);
        // Drawn only from the start of its leg, so it doesn't stand waiting at the edge
        // beforehand.
        if (t >= 5.0f) walking_miner(c, 1, b);
    } else {
        draw_death(c, 1, 104, 52, 7.9f);
    }
    // The walk is over by 6.96 s, so the position in `a` is final and the cheering pose takes over
    // on the same cell.
    if (t < 8.6f) {
        walking_miner(c, 0, a);
    } else {
        draw_miner(c, 0, a.x, a.y, cheer_frame(t), false, kWhite);
        if (t >= 8.8f) winner_mark(c, a.x, a.y);
    }
}

void deathmatch_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    const WalkState a = walk_path(t, kDeathmatchA, kWalkSpeed, Down);
    draw_bomb(c, 51, 3, 1, 1.05f, 2.8f);
    draw_key_press(c, bomb_key(c), 3, 1, 0.9f, 1.3f);
    draw_blast(c, 3, 1, 2.8f, {1, 0, 2, 2});
    if (t < 2.8f)
        draw_miner(c, 1, 5, 1, 32 + ((static_cast<int>(std::floor(60 * t)) >> 3) & 7), true, kWhite);
    else
        draw_death(c, 1, 88, 52, 2.8f);
    // Shown over (2, 0), where the bomb's owner took cover, not over the victim.
    draw_score(c, "+1", kGold, 40, 36, 2.95f);
    draw_bomb(c, 51, 3, 1, 4.95f, 6.5f);
    draw_key_press(c, bomb_key(c), 3, 1, 4.8f, 5.2f);
    draw_blast(c, 3, 1, 6.5f, {1, 0, 2, 2});
    // The miner has moved only one cell, to (4, 1), which its own bomb's right arm covers; hence
    // the \"-1\" below.
    if (t < 6.5f) walking_miner(c, 0, a);
    else draw_death(c, 0, 72, 52, 6.5f);
    draw_score(c, "-1", kRedLabel, 72, 52, 6.6f);
    // Changes ten times a second: at 7.65 s, 459 / 6 = 76 is even, so 97.
    const sprites::SpriteId marker = (static_cast<int>(std::floor(60 * t)) / 6) % 2 == 1 ? 98 : 97;
    // Each marker lasts 0.8 s and ends at the moment its miner reappears, on the first waypoint of
    // that miner's second path.
    if (t >= 7.6f && t < 8.4f) c.ground.emplace_back(stand(marker, 104, 36));
    if (t >= 8.0f && t < 8.8f) c.ground.emplace_back(stand(marker, 8, 36));
    // The same 8.4 starts both the drawing and the blinking, and the walk follows half a second
    // later.
    if (t >= 8.4f) walking_miner(c, 1, walk_path(t, kDeathmatchB2, kWalkSpeed, Down), respawn_tint(t, 8.4f));
    if (t >= 8.8f) walking_miner(c, 0, walk_path(t, kDeathmatchA2, kWalkSpeed, Down), respawn_tint(t, 8.8f));
}

void gold_rush_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    const WalkState a = walk_path(t, kGoldRushA, kWalkSpeed, Down);
    draw_bomb(c, 51, 3, 1, 1.4f, 3.0f);
    draw_key_press(c, bomb_key(c), 3, 1, 1.25f, 1.65f);
    draw_blast(c, 3, 1, 3.0f, {0, 0, 2, 2});
    if (t < 3.0f)
        actor(c, 36, stand(35 + static_cast<sprites::SpriteId>(static_cast<int>(std::floor(2 * t)) % 2), 56, 36));
    else if (t < 3.3f)
        actor(c, 36, stand(30 + static_cast<sprites::SpriteId>(std::min(2, static_cast<int>(std::floor((t - 3.0f) / 0.1f)))), 56, 36));
    draw_pickup(c, 90, 3, 0, 3.3f, 3.9f);
    draw_score(c, "+3", kGold, 56, 36, 3.9f);
    const sprites::SpriteId cart =
        t < 5.5f ? 37 : 38 + static_cast<sprites::SpriteId>(std::min(2, static_cast<int>(std::floor((t - 5.5f) / 0.2f))));
    // Stands on (6, 1), one cell beyond the end of the miner's walk at (5, 1), reached at 5.47 s,
    // just before the cart changes at 5.5.
    actor(c, 52, stand(cart, 104, 52));
    draw_score(c, "+3", kGold, 104, 52, 5.55f);
    walking_miner(c, 0, a);
    // Carried from the pickup at 3.9 s until the cart changes at 5.5 s, the two moments that each
    // lead to a \"+3\".
    if (t >= 3.9f && t < 5.5f) icon_over_head(c, 93, a.x, a.y, 35);
}

void paint_mode_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    struct Record {
        Cell cell;
        float time;
        SceneColor colour;
    };
    constexpr SceneColor kRed{0.95f, 0.08f, 0.14f, 1}, kBlue{0.02f, 0.56f, 1.0f, 1};
    std::vector<Record> records;
    // Seven cells for each of the two blasts and five for the roller.
    records.reserve(19);
    for (const Cell& cell : blast_cross_cells(2)) records.push_back({cell, 2.4f, kRed});
    for (const Cell& cell : blast_cross_cells(4)) records.push_back({cell, 5.9f, kBlue});
    // Each time is the crossing into the cell, half a cell before its centre: 7.75 + 0.5 / 2.8 =
    // 7.9286 for the first, then 1 / 2.8 = 0.3571 more for each next one.
    for (const Record& r : {Record{{0, 1}, 7.928571f, kRed}, Record{{0, 0}, 8.285714f, kRed},
                            Record{{1, 0}, 8.642858f, kRed}, Record{{2, 0}, 9.0f, kRed},
                            Record{{3, 0}, 9.357143f, kRed}})
        records.push_back(r);
    std::vector<Record> painted;
    for (const Record& r : records) {
        // The paint is rebuilt from the clock on every call, so no state carries over when the
        // loop starts again.
        if (r.time > t) continue;
        const auto same = std::find_if(painted.begin(), painted.end(),
                                       [&](const Record& p) { return p.cell.x == r.cell.x && p.cell.y == r.cell.y; });
        if (same == painted.end()) painted.push_back(r);
        else if (r.time >= same->time) *same = r;
    }
    for (const Record& p : painted) {
        const int x = static_cast<int>(p.cell.x), y = static_cast<int>(p.cell.y);
        // A fixed choice by cell, so a splat doesn't change from frame to frame; adding 3 keeps a
        // negative remainder in range. Cell (2, 1) gives 25 % 3 = 1, so sprites 100 and 10601, and
        // 7 % 2 = 1, so mirrored.
        const auto o = static_cast<sprites::SpriteId>(((7 * x + 11 * y) % 3 + 3) % 3);
        const bool flip = (3 * x + y) % 2 != 0;
        SceneColor splat = p.colour;
        splat.a = 0.82f;
        c.ground.emplace_back(stand_cell(99 + o, p.cell.x, p.cell.y, splat, flip));
        c.ground.emplace_back(stand_cell(10600 + o, p.cell.x, p.cell.y, alpha(0.45f), flip));
    }
    // Both paths meet on (0, 2): the first arrives at 7.67 s, so the change at 7.75 makes no jump.
    const WalkState a = t < 7.75f ? walk_path(t, kPaintA, kWalkSpeed, Down) : walk_path(t, kPaintRoller, kWalkSpeed, Down);
    draw_bomb(c, 51, 2, 1, 1.05f, 2.4f);
    draw_key_press(c, bomb_key(c), 2, 1, 0.9f, 1.3f);
    draw_blast(c, 2, 1, 2.4f, {1, 1, 2, 2});
    const WalkState b = walk_path(t, kPaintB, kWalkSpeed, Down);
    // No key press goes with this one, as the chips show the keys of the miner the page teaches.
    draw_bomb(c, 51, 4, 1, 4.5f, 5.9f);
    draw_blast(c, 4, 1, 5.9f, {1, 1, 2, 2});
    draw_pickup(c, 50, 0, 2, 0, 7.65f);
    walking_miner(c, 0, a);
    walking_miner(c, 1, b);
    if (t >= 7.65f) icon_over_head(c, 102, a.x, a.y, 33);
}

void battle_royale_scene(SceneCanvas& c) {
    const float t = c.t;
    draw_arena_floor(c);
    block(c, 28, 5, 2);
    block(c, 23, 3, 2);
    block(c, 29, 6, 0);
    // Blinks twice a second from 1.0 s as a warning, then stays on from 2.4 s, when the hazard
    // starts to move.
    const bool line = t >= 2.4f || (t >= 1.0f && static_cast<int>(std::floor(4 * t)) % 2 == 0);
    if (line)
        for (const float y : {20.0f, 26.0f, 32.0f, 38.0f, 44.0f, 50.0f, 56.0f, 62.0f})
            c.effects.emplace_back(SceneRect{47, y, 2, 3, {1, 0.85f, 0.35f, 0.85f}});
    // One column every 1.1 s. The cap of 2.9 columns, reached at 5.59 s, stops the front just
    // short of the line at x = 48, the left edge of column 3.
    draw_hazard_columns(c, t < 2.4f ? 0 : std::min((t - 2.4f) / 1.1f, 2.9f), false);
    const WalkState a = walk_path(t, kRoyaleA, kWalkSpeed, Down);
    // The drop-in's result gates the rest of the figure, so its walk, pose and bar wait until the
    // call returns true.
    if (draw_drop_in(c, 0, 1, 1, 0.3f)) {
        if (t >= 9.0f) {
            draw_miner(c, 0, a.x, a.y, cheer_frame(t), false, kWhite);
        } else {
            walking_miner(c, 0, a);
        }
        if (t >= 3.4f && t < 6.2f) {
            // The loss starts at 3.5 s, when the front reaches this miner's column 1, and bottoms
            // out at 0.25 at 4.9 s; one second of recovery follows from 5.0. At 4.2 s it is 0.625.
            const float f = 1 - 0.75f * clamp01((t - 3.5f) / (4.9f - 3.5f)) + 0.75f * clamp01(t - 5.0f);
            draw_bar(c, a.x, a.y, f, health_colour(f));
        }
    }
    if (draw_drop_in(c, 2, 0, 2, 0.55f)) {
        if (t < 5.6f) {
            draw_miner(c, 2, 0, 2, (static_cast<int>(std::floor(60 * t)) >> 3) & 7, false, kWhite);
            if (t >= 2.5f) {
                // Runs out after 3.1 s, at 5.6 s, exactly when the death below takes over.
                const float f = 1 - clamp01((t - 2.5f) / 3.1f);
                draw_bar(c, 0, 2, f, health_colour(f));
            }
        } else {
            draw_death(c, 2, 8, 68, 5.6f);
        }
    }
    if (draw_drop_in(c, 1, 6, 1, 0.8f)) {
        // The walk ends on (5, 1) at 6.36 s, next to the bomb and within its right arm, so the
        // death is drawn at that cell's foot point, (88, 52).
        if (t < 8.4f) walking_miner(c, 1, walk_path(t, kRoyaleC, kWalkSpeed, Left));
        else draw_death(c, 1, 88, 52, 8.4f);
    }
    draw_bomb(c, 51, 4, 1, 6.2f, 8.4f);
    draw_key_press(c, bomb_key(c), 4, 1, 6.05f, 6.45f);
    draw_blast(c, 4, 1, 8.4f, {1, 1, 1, 2});
    if (t >= 9.2f) winner_mark(c, a.x, a.y);
}

}  // namespace kestrova::client::tutorial::scenes
