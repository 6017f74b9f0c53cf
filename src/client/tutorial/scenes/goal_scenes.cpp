// The nine campaign goals' scenes: each shows its objective, and all but
// the boss's end with the miner walking out through the exit in column 6.
// Blocks placed by their corner (the cart, the pillars, the crate) stand on
// their row's floor line; see `block`.

#include <algorithm>
#include <cmath>

#include "client/tutorial/scenes/canvas.hpp"

namespace kestrova::client::tutorial::scenes {

namespace {

constexpr PathLeg kHuntA[] = {
    {0.4f, {{1, 0}, {2, 0}, {2, 1}}}, {1.55f, {{2, 1}, {1, 1}, {1, 0}}}, {5.0f, {{1, 0}, {1, 1}, {6, 1}}}};
constexpr PathLeg kHuntCreature[] = {
    {0.0f, {{5, 1}, {3.4f, 1}}}, {1.0f, {{3.4f, 1}, {5, 1}}}, {2.1f, {{5, 1}, {3.5f, 1}}}};
constexpr PathLeg kKeysA[] = {{0.3f, {{0, 1}, {2, 1}}},
                              {1.4f, {{2, 1}, {1, 1}, {1, 0}}},
                              {3.65f, {{1, 0}, {1, 1}, {3, 1}}},
                              {5.0f, {{3, 1}, {6, 1}}}};
constexpr PathLeg kSwitchesA[] = {
    {0.3f, {{1, 1}, {4, 1}}}, {1.75f, {{4, 1}, {3, 1}, {3, 0}}}, {5.4f, {{3, 0}, {3, 1}, {6, 1}}}};
constexpr PathLeg kRescueA[] = {
    {0.3f, {{0, 1}, {2.7f, 1}}}, {2.3f, {{2.7f, 1}, {4, 1}, {4, 0}, {6, 0}}}, {6.0f, {{6, 0}, {6, 1}}}};
// Six waypoints fill PathLeg's array; a seventh would not compile in a constexpr table. It sets
// off 0.35 s after the miner's second leg, so the two walk in file.
constexpr PathLeg kRescued[] = {{2.65f, {{3, 1}, {4, 1}, {4, 0}, {5, 0}, {5, 1}, {6, 1}}}};
constexpr PathLeg kSurviveA[] = {{1.1f, {{3, 1}, {4, 1}, {4, 0}}},
                                 {3.2f, {{4, 0}, {4, 1}, {3, 1}}},
                                 {4.15f, {{3, 1}, {4, 1}, {4, 0}}},
                                 {7.0f, {{4, 0}, {4, 1}, {6, 1}}}};
// Enters from one column left of the arena. At 1.6 cells a second the three cells take 1.88 s, so
// it stands on (2, 1) from 2.38 s, in time for the blast at 2.8.
constexpr PathLeg kSurviveFirst[] = {{0.5f, {{-1, 1}, {2, 1}}}};
constexpr PathLeg kSurviveSecond[] = {{3.4f, {{-1, 1}, {2, 1}}}};
constexpr PathLeg kDemolitionA[] = {
    {0.3f, {{0, 1}, {2, 1}}}, {1.4f, {{2, 1}, {1, 1}, {1, 0}}}, {4.6f, {{1, 0}, {1, 1}, {6, 1}}}};
constexpr PathLeg kGoldA[] = {{0.3f, {{0, 1}, {2, 1}}},
                              {1.4f, {{2, 1}, {1, 1}, {1, 0}}},
                              {3.4f, {{1, 0}, {2, 0}}},
                              {4.15f, {{2, 0}, {4, 0}}},
                              {6.6f, {{4, 0}, {4, 1}, {6, 1}}}};
constexpr PathLeg kEscapeA[] = {{2.2f, {{2, 1}, {3, 1}, {3, 0}, {5, 0}, {5, 1}, {6, 1}}}};
constexpr PathLeg kBossA[] = {
    {1.0f, {{1, 1}, {0, 1}, {0, 2}}}, {3.9f, {{0, 2}, {0, 1}, {3, 1}}}, {5.55f, {{3, 1}, {3, 0}, {2, 0}}}};

int floor_of(float v) { return static_cast<int>(std::floor(v)); }
// The k-th frame of a run of consecutive sprites. Callers keep k from going negative by counting
// from the start of the frame's own time window, and within the run by a modulo (loops) or a `min`
// (one-shots that hold their last frame).
sprites::SpriteId plus(sprites::SpriteId id, int k) { return id + static_cast<sprites::SpriteId>(k); }

void hunt(SceneCanvas& c) {
    draw_arena(c);
    draw_exit_door(c, 1, 4.6f);
    const WalkState a = walk_path(c.t, kHuntA, kWalkSpeed, Down);
    // Its last leg stops at x = 3.5 at about 2.89 s, inside the blast's right arm of two cells, so
    // it is already in place when it is killed at 3.2.
    draw_creature(c, kHuntCreature, 1.9f, true, 3.2f);
    draw_bomb(c, 51, 2, 1, 1.35f, 3.2f);
    // The chip shows from 0.15 s before the bomb is placed to 0.25 s after; the other scenes keep
    // the same offsets, so a bomb and its key press are moved together.
    draw_key_press(c, bomb_key(c), 2, 1, 1.2f, 1.6f);
    draw_blast(c, 2, 1, 3.2f, {1, 1, 2, 2});
    draw_walker(c, a, 7.142857f);
}

void keys(SceneCanvas& c) {
    draw_arena(c);
    draw_exit_door(c, 1, 4.8f);
    const WalkState a = walk_path(c.t, kKeysA, kWalkSpeed, Down);
    draw_bomb(c, 51, 2, 1, 1.2f, 3.0f);
    draw_key_press(c, bomb_key(c), 2, 1, 1.05f, 1.45f);
    draw_blast(c, 2, 1, 3.0f, {1, 1, 2, 0});
    // Breaks at the moment of the blast. The right arm above is 0 because the crate fills the next
    // cell.
    draw_crate(c, 3, 1, 3.0f);
    draw_pickup(c, 2663, 3, 1, 3.5f, 4.6f);
    draw_walker(c, a, 6.0714283f);
}

void switches(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    draw_exit_door(c, 1, 5.0f);
    const WalkState a = walk_path(t, kSwitchesA, kWalkSpeed, Down);
    draw_bomb(c, 51, 4, 1, 1.6f, 3.3f);
    draw_key_press(c, bomb_key(c), 4, 1, 1.45f, 1.85f);
    draw_blast(c, 4, 1, 3.3f, {0, 1, 1, 2});
    // One frame every 0.1 s from the blast on: at 3.55 s the third, 2673; from 3.7 s it holds the
    // last, 2675.
    const sprites::SpriteId lever = t < 3.3f ? 2671 : plus(2671, std::min(4, floor_of((t - 3.3f) / 0.1f)));
    actor(c, 36, stand(lever, 72, 36));
    draw_walker(c, a, 6.8285713f);
}

void rescue(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    draw_exit_door(c, 1, 5.6f);
    const WalkState a = walk_path(t, kRescueA, kWalkSpeed, Down);
    constexpr float kOut = 4.4357142f;
    if (t < 1.4f) {
        actor(c, 52.5f, stand(plus(2761, floor_of(4 * t) % 4), 56, 52));
        if (t >= 0.4f) {
            const sprites::SpriteId call = plus(2772, floor_of(3 * t) % 2);
            const auto [w, h] = scene_sprite_size(call);
            // `at` takes a top-left corner, so half the sprite's size is taken off to centre it on
            // (56, 21), above the captive's cell.
            c.overlay.emplace_back(at(call, std::round(56 - w / 2), std::round(21 - h / 2)));
        }
    } else if (t < 1.9f) {
        // Four frames at eight a second fill exactly the half second up to 1.9 s.
        actor(c, 52.5f, stand(plus(2765, std::min(3, floor_of(8 * (t - 1.4f)))), 56, 52));
    } else if (t < kOut) {
        const WalkState r = walk_path(t, kRescued, kWalkSpeed, Down);
        miner_shadow(c, r.x, r.y, 1);
        // Six frames for each direction, the side view mirrored for left: two standing, then four
        // walking. Walking right at 3.0 s gives 2 + 30 % 4 = 4, so sprite 2755.
        const sprites::SpriteId first = r.facing == Up ? 2745 : r.facing == Down ? 2739 : 2751;
        const int k = r.moving ? 2 + floor_of(10 * t) % 4 : floor_of(2 * t) % 2;
        actor(c, 16 * r.y + 36, stand_cell(plus(first, k), r.x, r.y, kWhite, r.facing == Left));
    } else if (t < kOut + 0.5f) {
        draw_puff(c, 6, 1, kOut);
        fade_out(c, 2759, 1, t - kOut);
    }
    draw_walker(c, a, 6.357143f);
}

void survive(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    sprites::SpriteId exit = 2786;
    // The later time is tested first, since it also satisfies the second test. The opening's six
    // frames at six a second last from 5.6 to 6.6 s, just up to the start of this loop.
    if (t >= 6.6f) exit = plus(2793, floor_of(6 * t) % 3);
    else if (t >= 5.6f) exit = plus(2787, std::min(5, floor_of(6 * (t - 5.6f))));
    c.ground.emplace_back(stand(exit, 104, 52));
    const WalkState a = walk_path(t, kSurviveA, kWalkSpeed, Down);
    draw_creature(c, kSurviveFirst, 1.6f, true, 2.8f);
    draw_creature(c, kSurviveSecond, 1.6f, true, 5.3f);
    draw_bomb(c, 51, 3, 1, 0.95f, 2.8f);
    draw_key_press(c, bomb_key(c), 3, 1, 0.8f, 1.2f);
    draw_blast(c, 3, 1, 2.8f, {1, 0, 2, 2});
    draw_bomb(c, 51, 3, 1, 4.0f, 5.3f);
    draw_key_press(c, bomb_key(c), 3, 1, 3.85f, 4.25f);
    draw_blast(c, 3, 1, 5.3f, {1, 0, 2, 2});
    draw_walker(c, a, 8.071428f);
}

void demolition(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    draw_exit_door(c, 1, 4.4f);
    const WalkState a = walk_path(t, kDemolitionA, kWalkSpeed, Down);
    draw_bomb(c, 51, 2, 1, 1.2f, 3.0f);
    draw_key_press(c, bomb_key(c), 2, 1, 1.05f, 1.45f);
    draw_blast(c, 2, 1, 3.0f, {1, 1, 2, 0});
    if (t < 3.0f) actor(c, 52, stand(plus(2774, floor_of(3 * t) % 2), 56, 52));
    else if (t < 3.6f) actor(c, 52, stand(plus(2776, std::min(3, floor_of((t - 3.0f) / 0.15f))), 56, 52));
    draw_walker(c, a, 6.742857f);
}

void gold(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    draw_exit_door(c, 1, 6.4f);
    const WalkState a = walk_path(t, kGoldA, kWalkSpeed, Down);
    draw_bomb(c, 51, 2, 1, 1.2f, 3.0f);
    draw_key_press(c, bomb_key(c), 2, 1, 1.05f, 1.45f);
    draw_blast(c, 2, 1, 3.0f, {0, 1, 2, 2});
    if (t < 3.0f) actor(c, 36, stand(plus(35, floor_of(2 * t) % 2), 40, 36));
    else if (t < 3.3f) actor(c, 36, stand(plus(30, std::min(2, floor_of((t - 3.0f) / 0.1f))), 40, 36));
    draw_pickup(c, 90, 2, 0, 3.3f, 3.75f);
    // The miner reaches (4, 0), beside the cart, at 4.86 s; the load leaves its head and the cart
    // changes at 4.9.
    if (t < 4.9f) {
        block(c, 37, 5, 0);
        if (t >= 3.75f) icon_over_head(c, 93, a.x, a.y, 35);
    } else {
        actor(c, 36, stand(plus(38, std::min(2, floor_of(4 * (t - 4.9f)))), 88, 36));
        draw_score(c, "+3", kGold, 88, 36, 4.95f);
    }
    draw_walker(c, a, 7.6714287f);
}

void escape(SceneCanvas& c) {
    const float t = c.t;
    draw_arena(c);
    block(c, 28, 4, 1);
    draw_exit_door(c, 1, 0);
    // One column every 0.8 s. The front touches column 2, where the miner waits, at 1.9 s, which
    // is when its health bar appears.
    draw_hazard_columns(c, t < 0.3f ? 0 : std::min((t - 0.3f) / 0.8f, 5.6f), true);
    const WalkState a = walk_path(t, kEscapeA, kWalkSpeed, Down);
    if (t >= 1.9f && t < 4.4f) {
        // Falls from 1 to 0.6 between 1.9 and 2.6 s, then climbs back between 3.0 and 4.2 s: at
        // 2.25 s it is 0.8. Both ramps are clamped, so outside them the value holds.
        const float f = 1 - 0.4f * clamp01((t - 1.9f) / (2.6f - 1.9f)) + 0.4f * clamp01((t - 3.0f) / (4.2f - 3.0f));
        draw_bar(c, a.x, a.y, f, health_colour(f));
    }
    draw_walker(c, a, 4.3428574f);
}

void boss(SceneCanvas& c) {
    const float t = c.t;
    draw_arena_floor(c);
    block(c, 23, 1, 2);
    block(c, 23, 3, 2);
    for (const float x : {4.0f, 13.0f, 22.0f}) c.overlay.emplace_back(at(2702, x, 1));
    // Stood by its bottom centre, so the two pictures share one foot point when the blast changes
    // it at 7.0 s.
    c.overlay.emplace_back(stand(t < 7.0f ? 2702 : 2703, 35, 9));
    static constexpr Cell kRocks[] = {{1, 1}, {2, 1}, {1, 0}};
    if (t >= 0.3f && t < 2.4f && floor_of(6 * t) % 2 == 0)
        for (const Cell& r : kRocks) c.ground.emplace_back(at(2417, 16 * r.x, 16 * r.y + 20, alpha(0.9f)));
    for (int i = 0; i < 3; ++i) {
        const Cell r = kRocks[i];
        // The rocks land 0.08 s apart, at 2.4, 2.48 and 2.56 s. The miner starts on the first
        // one's cell but leaves it at 1.0 s, well before.
        const float land = 2.4f + 0.08f * static_cast<float>(i);
        if (t >= 1.6f && t < land)
            c.ground.emplace_back(
                stand_cell(plus(2690, std::min(2, floor_of(3 * clamp01((t - 1.6f) / (land - 1.6f))))), r.x, r.y));
        if (t >= land - 0.3f && t < land)
            actor(c, 16 * r.y + 36,
                  at(2693, std::round(16 * r.x + 2), std::round(16 * r.y + 27 - 40 * (land - t) / 0.3f)));
        if (t >= land && t < land + 0.3f)
            c.overlay.emplace_back(stand_cell(plus(133, std::min(2, floor_of((t - land) / 0.1f))), r.x, r.y));
    }
    const WalkState a = walk_path(t, kBossA, kWalkSpeed, Down);
    draw_bomb(c, 51, 3, 1, 5.4f, 7.0f);
    draw_key_press(c, bomb_key(c), 3, 1, 5.25f, 5.65f);
    draw_blast(c, 3, 1, 7.0f, {1, 0, 2, 0});
    walking_miner(c, 0, a);
    // Six flashes a second for 0.6 s from the blast; both sprites below take the tint, so they
    // flash as one.
    const SceneColor tint = t >= 7.0f && t < 7.6f && floor_of(12 * t) % 2 == 0 ? SceneColor{1.0f, 0.55f, 0.5f, 1} : kWhite;
    actor(c, 68, stand(plus(2716, floor_of(8 * t) % 2), 88, 68, tint, true));
    // The extra 0.1 of depth keeps this sprite from tying with the one above when the actors are
    // sorted, as both stand on the same point.
    actor(c, 68.1f, stand(plus(2719, floor_of(10 * t) % 3), 88, 68, tint, true));
}

}  // namespace

// The numbers select the scenes directly, so they must keep in step with the callers' objectives;
// an unlisted one adds nothing to the canvas.
void goal_scene(SceneCanvas& c, std::uint8_t objective) {
    switch (objective) {
        case 0: hunt(c); break;
        case 1: keys(c); break;
        case 2: switches(c); break;
        case 3: rescue(c); break;
        case 4: survive(c); break;
        case 5: demolition(c); break;
        case 6: gold(c); break;
        case 7: escape(c); break;
        case 8: boss(c); break;
        default: break;
    }
}

}  // namespace kestrova::client::tutorial::scenes
