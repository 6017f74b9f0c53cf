// The campaign's creatures as the art generator drew them: no cell of a
// drawn kind is left as the grey placeholder, and a side view is its own
// drawing, not the front one again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "client/assets/drawn_pages.hpp"

namespace kestrova::client {
namespace {

// The placeholder is a flat grey box with its id written on it.
bool looks_like_placeholder(const DrawnCell& c) {
    std::uint32_t grey = 0, all = 0;
    for (std::uint32_t y = 0; y < c.rect.h; y += 2)
        for (std::uint32_t x = 0; x < c.rect.w; x += 2, ++all) {
            const auto p = c.at(x, y);
            if (p[3] > 150 && std::abs(p[0] - 0x8c) < 12 && std::abs(p[1] - 0x86) < 12 && std::abs(p[2] - 0x80) < 12)
                ++grey;
        }
    return grey * 2 > all;
}

bool same_pixels(const DrawnCell& a, const DrawnCell& b) {
    if (a.rect.w != b.rect.w || a.rect.h != b.rect.h) return false;
    for (std::uint32_t y = 0; y < a.rect.h; ++y)
        for (std::uint32_t x = 0; x < a.rect.w; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

struct IdRun {
    sprites::SpriteId first, last;
};

// Every id of the campaign's creatures.
constexpr IdRun kDrawn[] = {
    {2805, 2852},  // splinter, its shards
    {2856, 2979},  // firefly, eye tower, sapper
    {2992, 3037},  // wheel, slug
    {3043, 3084},  // termite
    {3088, 3123},  // spider
    {3127, 3216},  // brake guard, stowaway
    {3223, 3270},  // stowaway jumping down, soul
    {3274, 3317},  // cable whip
    {3326, 3423},  // little salamander, steam cloud
    {3433, 3492},  // eel, over three pages
    {3493, 3543},  // toad
    {3547, 3606},  // fake crate, echo
    {3610, 3701},  // hound, nest
};

// Facing blocks: Down, Up and Right, `frames` each.
struct Block {
    sprites::SpriteId first;
    std::uint32_t frames;
};

constexpr Block kBlocks[] = {
    {2805, 8}, {2829, 8},  // walking
    {2878, 6}, {2896, 6},  // the tower aiming, firing
    {2914, 8}, {2938, 6}, {2956, 8},  // the sapper walking, planting, fleeing
    {3014, 8},  // the slug
    {3043, 8}, {3067, 6},  // the termite walking, eating
    {3088, 8},  // the spider
    {3127, 8}, {3151, 6}, {3169, 8},  // the brake guard walking, whistling, chasing
    {3193, 8}, {3223, 6},  // the stowaway walking, jumping down
    {3241, 8},  // the soul
    {3282, 6}, {3300, 6},  // the cable aiming, whipping
    {3326, 8}, {3350, 8}, {3374, 6}, {3392, 6},  // the salamander walking, hot, warning, charging
    {3433, 8}, {3457, 6}, {3475, 6},  // the eel swimming, surfacing, biting
    {3493, 8}, {3517, 9},  // the toad walking, then crouching, in the air and landing
    {3559, 8}, {3583, 8},  // the fake crate walking, the echo
    {3610, 8}, {3634, 6}, {3652, 8},  // the hound walking, growling, running
};

TEST(EnemiesArt, NoDrawnKindIsLeftAsThePlaceholder) {
    // The check itself: a cell nobody draws still shows the box.
    ASSERT_TRUE(looks_like_placeholder(drawn_cell(4960)));
    for (const IdRun& r : kDrawn)
        for (sprites::SpriteId id = r.first; id <= r.last; ++id)
            EXPECT_FALSE(looks_like_placeholder(drawn_cell(id))) << id;
}

TEST(EnemiesArt, EveryFacingBlockDrawsItsSideApartFromItsFront) {
    for (const Block& b : kBlocks)
        for (std::uint32_t f = 0; f < b.frames; ++f) {
            EXPECT_FALSE(same_pixels(drawn_cell(b.first + f), drawn_cell(b.first + 2 * b.frames + f))) << b.first + f;
            EXPECT_FALSE(same_pixels(drawn_cell(b.first + f), drawn_cell(b.first + b.frames + f))) << b.first + f;
        }
}

bool clear_row(const DrawnCell& c, std::uint32_t y) {
    for (std::uint32_t x = 0; x < c.rect.w; ++x)
        if (c.at(x, y)[3] != 0) return false;
    return true;
}

bool clear_column(const DrawnCell& c, std::uint32_t x) {
    for (std::uint32_t y = 0; y < c.rect.h; ++y)
        if (c.at(x, y)[3] != 0) return false;
    return true;
}

TEST(EnemiesArt, ABodyKeptSmallerThanItsBoxKeepsAllItDraws) {
    // Bodies are drawn in a box of 20 x 17 world units, stand on its bottom
    // edge and turn about its middle; the page may keep less of the box. What
    // it keeps is as wide on both sides of the middle, and ends in clear
    // texels wherever it ends before the box does.
    constexpr IdRun kBodies[] = {{2497, 2648}, {2805, 2852}, {2856, 2979}, {2992, 3037}, {3043, 3084},
                                 {3088, 3123}, {3127, 3216}, {3223, 3270}, {3274, 3317}, {3326, 3423},
                                 {3433, 3543}, {3547, 3606}, {3610, 3701}};
    for (const IdRun& r : kBodies)
        for (sprites::SpriteId id = r.first; id <= r.last; ++id) {
            const DrawnCell c = drawn_cell(id);
            const float texel = sprites::sprite_world_scale(id);
            const auto box_w = std::uint32_t(20 / texel + 0.5f), box_h = std::uint32_t(17 / texel + 0.5f);
            ASSERT_LE(c.rect.w, box_w) << id;
            ASSERT_LE(c.rect.h, box_h) << id;
            EXPECT_EQ((box_w - c.rect.w) % 2, 0u) << id;
            if (c.rect.w < box_w) {
                EXPECT_TRUE(clear_column(c, 0)) << id;
                EXPECT_TRUE(clear_column(c, c.rect.w - 1)) << id;
            }
            if (c.rect.h < box_h) {
                EXPECT_TRUE(clear_row(c, 0)) << id;
            }
        }
}

}  // namespace
}  // namespace kestrova::client
