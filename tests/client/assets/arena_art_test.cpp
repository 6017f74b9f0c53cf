// The arena's cells as the art generator drew them: under every theme the
// walls, crates and floor must stay clearly apart in colour, an item's edge
// must stand out from every floor, the vents must point the way they throw,
// and shallow water must tile into pools without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/assets/drawn_pages.hpp"
#include "client/assets/page_defs.hpp"
#include "client/assets/page_rects.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/gpu/renderer.hpp"

namespace kestrova::client {
namespace {

struct Lab {
    double l, a, b;
};

Lab linear_lab(double r, double g, double b);

// The mean colour the eye takes from a cell (its opaque texels, averaged in
// linear light), in CIE L*a*b*.
Lab mean_lab(const std::vector<sprites::SpriteId>& ids) {
    double r = 0, g = 0, b = 0, w = 0;
    for (sprites::SpriteId id : ids) {
        const DrawnCell c = drawn_cell(id);
        for (std::uint32_t y = 0; y < c.rect.h; ++y)
            for (std::uint32_t x = 0; x < c.rect.w; ++x) {
                const auto p = c.at(x, y);
                const double a = p[3] / 255.0;
                r += std::pow(p[0] / 255.0, 2.2) * a;
                g += std::pow(p[1] / 255.0, 2.2) * a;
                b += std::pow(p[2] / 255.0, 2.2) * a;
                w += a;
            }
    }
    return linear_lab(r / w, g / w, b / w);
}

Lab linear_lab(double r, double g, double b) {
    const double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505, Y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double distance(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

TEST(ArenaArt, WallsCratesAndFloorStayApartUnderEveryTheme) {
    struct Set {
        std::string name;
        sprites::SpriteId floor, border, wall, wall_alt, crate, crate_alt;
    };
    std::vector<Set> sets{{"no theme", 0, 25, 23, 24, 28, 29}};
    const char* names[] = {"paiol", "cristal", "britagem", "escorada", "ramal", "gaiolas", "termal", "alagada", "coracao"};
    for (sprites::SpriteId t = 0; t < 9; ++t) {
        const sprites::SpriteId f = 3706 + 15 * t;
        sets.push_back({names[t], f, f + 4, f + 7, f + 8, f + 9, f + 10});
    }
    for (const Set& s : sets) {
        const Lab floor = mean_lab({s.floor, s.floor + 1, s.floor + 2, s.floor + 3});
        const struct {
            const char* what;
            sprites::SpriteId id;
        } standing[] = {{"border wall", s.border}, {"wall", s.wall},   {"wall variant", s.wall_alt},
                        {"crate", s.crate},        {"barrel", s.crate_alt}};
        for (const auto& piece : standing)
            EXPECT_GT(distance(mean_lab({piece.id}), floor), 15.0) << s.name << ": the " << piece.what
                                                                     << " sinks into the floor";
        // A crate is a square block like a wall (a barrel is round): only
        // its colour tells the two apart.
        for (sprites::SpriteId wall : {s.wall, s.wall_alt})
            EXPECT_GT(distance(mean_lab({s.crate}), mean_lab({wall})), 18.0)
                << s.name << ": crate " << s.crate << " reads like wall " << wall;
    }
}

TEST(ArenaArt, EveryItemsEdgeStandsOutFromEveryFloor) {
    // Laid on a floor, an item must keep some ring of texels one deep along
    // its edge (among the outer six) clearly apart from that floor: a dark
    // badge whose only edge is its ink outline vanishes on a black floor.
    std::vector<sprites::SpriteId> items;
    for (sprites::SpriteId id = 41; id <= 50; ++id) items.push_back(id);
    for (sprites::SpriteId id = 2406; id <= 2410; ++id) items.push_back(id);
    for (sprites::SpriteId id = 2660; id <= 2663; ++id) items.push_back(id);
    std::vector<std::pair<std::string, sprites::SpriteId>> floors{{"no theme", 0}};
    const char* names[] = {"paiol", "cristal", "britagem", "escorada", "ramal", "gaiolas", "termal", "alagada", "coracao"};
    for (sprites::SpriteId t = 0; t < 9; ++t) floors.emplace_back(names[t], 3706 + 15 * t);
    const auto lin = [](std::uint8_t v) { return std::pow(v / 255.0, 2.2); };
    for (sprites::SpriteId id : items) {
        const DrawnCell item = drawn_cell(id);
        const std::uint32_t w = item.rect.w, h = item.rect.h;
        // How far each opaque texel lies inside the item's silhouette.
        std::vector<int> depth(size_t(w) * h, 0);
        const auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < int(w) && y < int(h) && item.at(std::uint32_t(x), std::uint32_t(y))[3] >= 128;
        };
        for (int y = 0; y < int(h); ++y)
            for (int x = 0; x < int(w); ++x) {
                if (!solid(x, y)) continue;
                int d = 1;
                while (d < 7) {
                    bool edge = false;
                    for (int j = -d; j <= d && !edge; ++j)
                        for (int i = -d; i <= d && !edge; ++i) edge = i * i + j * j <= d * d && !solid(x + i, y + j);
                    if (edge) break;
                    ++d;
                }
                depth[size_t(y) * w + size_t(x)] = d;
            }
        for (const auto& [name, floor_id] : floors) {
            const DrawnCell floor = drawn_cell(floor_id);
            const Lab floor_lab = mean_lab({floor_id});
            std::array<std::array<double, 4>, 6> band{};
            for (std::uint32_t y = 0; y < h; ++y)
                for (std::uint32_t x = 0; x < w; ++x) {
                    const int d = depth[size_t(y) * w + x];
                    if (d == 0 || d > 6) continue;
                    const auto p = item.at(x, y), q = floor.at(x, y);
                    const double a = p[3] / 255.0;
                    auto& b = band[size_t(d - 1)];
                    for (int k = 0; k < 3; ++k) b[size_t(k)] += lin(p[size_t(k)]) * a + lin(q[size_t(k)]) * (1 - a);
                    b[3] += 1;
                }
            double best = 0;
            for (const auto& b : band)
                if (b[3] > 0) best = std::max(best, distance(linear_lab(b[0] / b[3], b[1] / b[3], b[2] / b[3]), floor_lab));
            EXPECT_GT(best, 30.0) << "item " << id << " sinks into the " << name << " floor";
        }
    }
}

TEST(ArenaArt, VentsPointTheWayTheyThrow) {
    // Up, down, left, right: the way each direction code throws, y downwards.
    const std::array<std::array<double, 2>, 4> ways{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    struct Vent {
        sprites::SpriteId id;
        size_t dir;
        std::optional<sprites::SpriteId> floor;  // the floor it lies on, drawn into a theme's vent
    };
    std::vector<Vent> vents;
    for (size_t d = 0; d < 4; ++d) vents.push_back({static_cast<sprites::SpriteId>(2454 + d), d, std::nullopt});
    for (sprites::SpriteId t = 0; t < 9; ++t)
        for (size_t d = 0; d < 4; ++d)
            for (sprites::SpriteId v = 0; v < 4; ++v)
                vents.push_back({static_cast<sprites::SpriteId>(4563 + 44 * t + 28 + 4 * d + v), d,
                                 static_cast<sprites::SpriteId>(3706 + 15 * t + v)});
    for (const Vent& v : vents) {
        // What the vent adds to its floor, away from the round pit that looks
        // the same every way, must lie on the side it throws to.
        const DrawnCell c = drawn_cell(v.id);
        const double cx = (c.rect.w - 1) / 2.0, cy = (c.rect.h - 1) / 2.0;
        double sx = 0, sy = 0;
        for (std::uint32_t y = 0; y < c.rect.h; ++y)
            for (std::uint32_t x = 0; x < c.rect.w; ++x) {
                const double dx = x - cx, dy = y - cy;
                if (std::hypot(dx, dy) < 22) continue;
                const auto p = c.at(x, y);
                std::array<std::uint8_t, 4> under{0, 0, 0, 0};
                if (v.floor) under = drawn_cell(*v.floor).at(x, y);
                double weight = 0;
                for (int k = 0; k < 4; ++k) weight += std::abs(int(p[k]) - int(under[k]));
                sx += dx * weight, sy += dy * weight;
            }
        const double len = std::hypot(sx, sy);
        ASSERT_GT(len, 0) << v.id;
        EXPECT_GT((sx * ways[v.dir][0] + sy * ways[v.dir][1]) / len, 0.9)
            << "vent " << v.id << " points away from direction " << v.dir;
    }
}

TEST(ArenaArt, ShallowWaterTilesWithoutASeamAndRipples) {
    for (sprites::SpriteId id : {2452, 2453}) {
        const DrawnCell c = drawn_cell(id);
        const auto step = [&](std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
            const auto p = c.at(x0, y0), q = c.at(x1, y1);
            double d = 0;
            for (int k = 0; k < 4; ++k) d += std::abs(int(p[k]) - int(q[k]));
            return d;
        };
        // Across the cell's edge (last texel to the first of the next cell)
        // the picture changes no more than between neighbours inside it.
        double inside = 0, across_x = 0, across_y = 0;
        const std::uint32_t w = c.rect.w, h = c.rect.h;
        for (std::uint32_t i = 0; i < h; ++i) {
            across_x += step(w - 1, i, 0, i);
            inside += step(w / 2 - 1, i, w / 2, i);
        }
        for (std::uint32_t i = 0; i < w; ++i) across_y += step(i, h - 1, i, 0);
        EXPECT_LT(across_x, 1.5 * inside + 8 * h) << id;
        EXPECT_LT(across_y, 1.5 * inside + 8 * w) << id;
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < w; ++x) ASSERT_GT(c.at(x, y)[3], 150) << id << " has a hole at " << x << "," << y;
    }
    // The two frames differ, or the pool would not ripple.
    const DrawnCell a = drawn_cell(2452), b = drawn_cell(2453);
    std::uint32_t differ = 0;
    for (std::uint32_t y = 0; y < a.rect.h; ++y)
        for (std::uint32_t x = 0; x < a.rect.w; ++x) differ += a.at(x, y) != b.at(x, y);
    EXPECT_GT(differ, a.rect.w * a.rect.h / 10);
}

}  // namespace
}  // namespace kestrova::client
