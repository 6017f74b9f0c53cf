/*
 * Turns a kind's key and the enemy's state, age, timer and facing into a sprite number and a
 * mirror flag. enemy_sprite compares the key with one kind after another, and the chosen branch
 * names the first sprite of a block; a phase helper then gives the frame inside it and dir adds
 * the offset of the facing. Looping animations run on the age, while one-shot ones read how far
 * the timer has counted down. Nothing is kept between calls, so equal inputs give equal pictures.
 */
#include "client/render_campaign/enemy_sprite.hpp"

#include <algorithm>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/level_state.hpp"

namespace kestrova::client::render_campaign {

namespace {

using core::Dir;

// Frame counts of the two kinds of animation phase: a block by facing holds
// that many frames a facing.
constexpr std::uint32_t kEight = 8, kSix = 6;

// The stride travels with the frame because dir must know how many sprites to skip for the next
// facing.
struct Phase {
    std::uint32_t frame;
    std::uint32_t stride;  // frames a facing
};

// Each frame lasts `every` steps and the cycle wraps after eight: with every = 4, age 30 gives
// frame 7 and age 32 is back at 0.
Phase p(std::uint32_t c, std::uint32_t every) { return {c / every % 8, kEight}; }
Phase q(std::uint32_t c, std::uint32_t every) { return {c / every % 6, kSix}; }
// For a frame already worked out from a timer; it must lie in 0 to 5 or dir would run into the
// next facing.
Phase six(std::uint32_t frame) { return {frame, kSix}; }

// A block holds down, then up, then the side view, which left shares mirrored. Base 2497, stride 8
// and frame 3 facing right give 2497 + 16 + 3 = 2516.
EnemyPicture dir(const core::Enemy& e, std::uint32_t base, Phase f) {
    switch (e.dir) {
        case Dir::Down: return {base + f.frame, false};
        case Dir::Up: return {base + f.stride + f.frame, false};
        case Dir::Right: return {base + 2 * f.stride + f.frame, false};
        case Dir::Left: return {base + 2 * f.stride + f.frame, true};
    }
    return {base + f.frame, false};
}

EnemyPicture one(std::uint32_t sprite) { return {sprite, false}; }

// Stops at zero, since an unsigned difference would wrap to a huge number when the timer is above
// the expected length.
std::uint32_t minus(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0; }

// How far a counted-down state has gone, in `frames` steps of its length.
std::uint32_t progress(std::uint32_t length, std::uint16_t timer, std::uint32_t frames) {
    // With length 30 and 3 frames, timer 30 gives 0, timer 15 gives 1, and timer 0 would give 3
    // but is held at 2. A zero length divides by 1 and stays on frame 0.
    return std::min(minus(length, timer) * frames / std::max<std::uint32_t>(length, 1), frames - 1);
}

// Counts down from 24 steps: 8 steps a frame make three frames, 4 make six. The cap matters at
// timer 0, where 24 / 8 = 3 would be one too many.
std::uint32_t landing(std::uint16_t timer, std::uint32_t per) { return std::min(minus(24, timer) / per, per == 8 ? 2u : 5u); }

// Plays 3265 to 3270 in the first 18 steps, holds 3270, then plays back during the last 18. With a
// length of 180, timer 165 gives 3270, timer 100 still 3270, and timer 3 gives 3265 again.
EnemyPicture soul_vanishing(std::uint16_t timer, const core::EnemyDef* def) {
    const std::uint32_t a = def ? def->ausencia : 180;
    const std::uint32_t gone = minus(a, timer);
    if (gone < 18) return one(3265 + gone / 3);
    const std::uint32_t k = minus(18, timer) / 3;
    return one(k <= 5 ? 3270 - k : 3265);
}

EnemyPicture toad(const core::Enemy& e, const core::EnemyDef* def) {
    std::uint32_t j = 0;
    if (e.state == 25) j = progress(def ? def->aviso : 30, e.timer, 3);
    else if (e.state == 26) j = 3 + progress(def ? def->salto : 32, e.timer, 3);
    else if (e.state == 14) j = 6 + landing(e.timer, 8);
    else return dir(e, 3493, p(e.age, 7));
    // The three states share one row of nine frames a facing, three each, hence the stride of 9
    // and the offsets 3 and 6 above.
    return dir(e, 3517, {j, 9});
}

EnemyPicture hound(const core::Enemy& e, const core::EnemyDef* def) {
    const std::uint32_t c = e.age;
    if (e.state == 30) return dir(e, 3634, q(c, 3));
    if (!def) return dir(e, 3610, p(c, 3));
    const std::int64_t ramp = def->rampa == 0 ? 0 : c / def->rampa;
    // The speed gains one for each `rampa` steps of age, up to the larger of the two speeds, so a
    // maximum below the starting speed can't slow it. Above 7 the other running block is used.
    const std::int64_t v = std::min<std::int64_t>(std::max(def->velocidade, def->velocidade_max), def->velocidade + ramp);
    return v > 7 ? dir(e, 3652, p(c, 2)) : dir(e, 3610, p(c, 3));
}

EnemyPicture nest(const core::Enemy& e, const core::EnemyDef* def) {
    if (e.state == 31) return one(3696 + std::min(minus(40, e.timer) * 6 / 40, 5u));
    // Lives above the starting count read as no loss, so the first block is shown.
    const std::uint32_t lost = def ? minus(def->vida, e.lives) : 0;
    if (lost == 0) return one(3676 + e.age / 6 % 8);
    if (lost == 1) return one(3684 + e.age / 5 % 6);
    return one(3690 + e.age / 4 % 6);
}

}  // namespace

EnemyPicture enemy_sprite(std::string_view key, const core::Enemy& e, bool wounded, const core::EnemyDef* def) {
    const std::uint32_t c = e.age;
    const std::uint8_t s = e.state;
    if (key == "rato") {
        if (s == 1) return dir(e, 2551, q(c, 2));
        // This block starts with the side view, then down, then up, so dir can't index it.
        if (s == 2) {
            const std::uint32_t f = c / 2 % 6;
            switch (e.dir) {
                case Dir::Down: return one(2575 + f);
                case Dir::Up: return one(2581 + f);
                case Dir::Right: return one(2569 + f);
                case Dir::Left: return {2569 + f, true};
            }
        }
        if (s == 4) return {2587 + c / 4 % 6, e.dir == Dir::Left};
        return dir(e, 2527, p(c, 3));
    }
    if (key == "morcego") return one(2593 + c / 3 % 8);
    if (key == "besouro") return wounded ? dir(e, 2625, p(c, 2)) : dir(e, 2601, p(c, 4));
    if (key == "lasca") return dir(e, 2805, p(c, 4));
    if (key == "lasquinha") return dir(e, 2829, p(c, 2));
    if (key == "vagalume") return s == 5 ? one(2864 + c / 3 % 6) : one(2856 + c / 3 % 8);
    if (key == "olho") {
        if (s == 8) return dir(e, 2878, q(c, 3));
        if (s == 9) return dir(e, 2896, q(c, 2));
        return one(2870 + c / 7 % 8);
    }
    if (key == "sapador") {
        if (s == 6) return dir(e, 2938, q(c, 3));
        if (s == 7) return dir(e, 2956, p(c, 2));
        return dir(e, 2914, p(c, 4));
    }
    if (key == "roda") {
        if (s == 4) return one(3008 + c / 4 % 6);
        return wounded ? one(3000 + c / 2 % 8) : one(2992 + c / 3 % 8);
    }
    if (key == "lesma") return dir(e, 3014, p(c, 6));
    if (key == "cupim") return s == 10 ? dir(e, 3067, q(c, 3)) : dir(e, 3043, p(c, 4));
    if (key == "aranha") {
        if (s == 13) return one(3112 + c / 2 % 6);
        if (s == 14) return one(3118 + landing(e.timer, 4));
        return dir(e, 3088, p(c, 3));
    }
    if (key == "freio") {
        if (s == 15) return dir(e, 3151, q(c, 4));
        if (s == 16) return dir(e, 3169, p(c, 2));
        return dir(e, 3127, p(c, 4));
    }
    if (key == "clandestino") return s == 14 ? dir(e, 3223, six(landing(e.timer, 4))) : dir(e, 3193, p(c, 3));
    if (key == "alma") return s == 19 ? soul_vanishing(e.timer, def) : dir(e, 3241, p(c, 4));
    if (key == "cabo") {
        if (s == 8) return dir(e, 3282, q(c, 3));
        if (s == 9) return dir(e, 3300, q(c, 2));
        return one(3274 + c / 5 % 8);
    }
    if (key == "salamandrinha") {
        if (s == 1) return dir(e, 3374, q(c, 2));
        if (s == 2) return dir(e, 3392, q(c, 2));
        // Tested after states 1 and 2, so their pictures win over the heated one.
        if (e.hot != 0) return dir(e, 3350, p(c, 2));
        return dir(e, 3326, p(c, 3));
    }
    if (key == "nuvem") return s == 20 || s == 21 ? one(3418 + c / 3 % 6) : one(3410 + c / 4 % 8);
    if (key == "enguia") {
        if (s == 23) return dir(e, 3457, six(progress(def ? def->aviso : 45, e.timer, 6)));
        if (s == 24) return dir(e, 3475, q(c, 2));
        return dir(e, 3433, p(c, 3));
    }
    if (key == "sapo") return toad(e, def);
    if (key == "falso") {
        if (s == 27) return one(3547 + c / 12 % 6);
        if (s == 28) return one(3553 + progress(def ? def->aviso : 30, e.timer, 6));
        return dir(e, 3559, p(c, 4));
    }
    if (key == "eco") return dir(e, 3583, p(c, 3));
    if (key == "cao") return hound(e, def);
    if (key == "ninho") return nest(e, def);
    if (s == 3) return one(2521 + c / 5 % 6);
    return dir(e, 2497, p(c, 4));
}

}  // namespace kestrova::client::render_campaign
