// What a blast leaves on the arena and sets off: the flame cells (the seven arm shapes in
// four frames), a crate bursting into burning planks over its four breaking
// stages, the cracks a pickaxe opens in a crate, and the powder barrel
// standing and burning down. Flames are drawn light
// and in flat bands, the rim a deep ember red instead of the ink outline: the
// game tints them past white so they bloom, and the bands keep them reading
// as the same flat style as everything else.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"
#include "themes.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

// From the rim in to the white-hot core.
constexpr std::array<Rgb, 6> kBands = {{{0, 0, 0}, hex(0x9a1f0e), hex(0xe8461b), hex(0xff9222), hex(0xffd84a),
                                        hex(0xfffbe6)}};

struct FlameLook {
    double half;    // half the arm's width, in cells
    double bulb;    // radius of the blast's heart
    double rag;     // how far the ragged edge swings, as a share of `half`
    uint32_t seed;  // the phases of the edge: new ones every frame make the flicker
    int hottest;    // the innermost band drawn
};

// Frame 0 is the fresh burst; 1 and 2 alternate while the flame burns, so
// their edges and widths differ; 3 is the flame dying down.
FlameLook flame_look(int frame) {
    switch (frame) {
        case 0: return {0.38, 0.44, 0.16, 11, 5};
        case 1: return {0.33, 0.39, 0.22, 23, 5};
        case 2: return {0.30, 0.37, 0.24, 37, 5};
        default: return {0.20, 0.25, 0.30, 53, 4};
    }
}

// The ragged edge along an arm, periodic over one cell so that an arm meets
// the next cell's arm at the same width whatever its frame.
double rag(double u, uint32_t seed) {
    const double t = 2 * kPi * u;
    return 0.55 * std::sin(2 * t + 2 * kPi * scatter(seed, 1)) + 0.3 * std::sin(3 * t + 2 * kPi * scatter(seed, 2)) +
           0.15 * std::sin(5 * t + 2 * kPi * scatter(seed, 3));
}

// The band (0 outside .. 5 core) of a point `across` from an arm's middle
// line, `along` the arm; `taper` narrows the arm toward its tip.
int arm_band(const FlameLook& f, double along, double across, double taper) {
    const uint32_t side = across > 0 ? f.seed + 100 : f.seed + 200;
    const double d = std::fabs(across);
    const double outer = f.half * (1 + f.rag * rag(along, side)) * taper;
    if (d > outer) return 0;
    if (d > outer - 2.4 / 64) return 1;
    if (d > outer * 0.74) return 2;
    const double mid = 0.54 * f.half * (1 + 0.1 * rag(along, side + 7)) * taper;
    if (d > mid) return 3;
    const double core = (f.hottest >= 5 ? 0.24 : 0.12) * f.half * (1 + 0.06 * rag(along, side + 13)) * taper;
    return d > core ? 4 : std::min(5, f.hottest);
}

// An arm from a joined edge that burns out before the far edge: `g` runs from
// the joined edge (0) toward the tip.
double tip_taper(const FlameLook& f, double g) {
    const double tip = 0.80 - (0.4 - f.half) * 0.5;
    if (g >= tip) return 0;
    const double start = tip - 1.6 * f.half;
    if (g <= start) return 1;
    const double q = (g - start) / (tip - start);
    return std::sqrt(std::max(0.0, 1 - q * q)) * (1 - 0.2 * q);
}

int bulb_band(const FlameLook& f, double x, double y) {
    const double dx = x - 0.5, dy = y - 0.5, r = std::hypot(dx, dy), th = std::atan2(dy, dx);
    const double wob = 0.6 * std::sin(5 * th + 2 * kPi * scatter(f.seed, 9)) + 0.4 * std::sin(7 * th + 2 * kPi * scatter(f.seed, 10));
    const double outer = f.bulb * (1 + 0.1 * wob);
    if (r > outer) return 0;
    if (r > outer - 2.4 / 64) return 1;
    if (r > outer * 0.78) return 2;
    if (r > f.bulb * 0.6) return 3;
    if (r > f.bulb * (f.hottest >= 5 ? 0.34 : 0.18)) return 4;
    return std::min(5, f.hottest);
}

// Shapes: 0 the heart of a cross, 1 left-right, 2 up-down, 3 an arm's end
// going up (joined below), 4 going down, 5 going left (joined on the right),
// 6 going right.
void flame(cairo_t* cr, int shape, int frame, int s) {
    const FlameLook f = flame_look(frame);
    texels(cr, s, s, 4, [&](double px, double py) {
        const double x = px / s, y = py / s;
        int band = 0;
        auto horizontal = [&](double taper) { band = std::max(band, arm_band(f, x, y - 0.5, taper)); };
        auto vertical = [&](double taper) { band = std::max(band, arm_band(f, y, x - 0.5, taper)); };
        switch (shape) {
            case 0:
                horizontal(1);
                vertical(1);
                band = std::max(band, bulb_band(f, x, y));
                break;
            case 1: horizontal(1); break;
            case 2: vertical(1); break;
            case 3: vertical(tip_taper(f, 1 - y)); break;
            case 4: vertical(tip_taper(f, y)); break;
            case 5: horizontal(tip_taper(f, 1 - x)); break;
            default: horizontal(tip_taper(f, x)); break;
        }
        if (band == 0) return Rgba{};
        const Rgb c = kBands[size_t(band)];
        return Rgba{c.r, c.g, c.b, band == 1 ? 0.92 : 1.0};
    });
    if (shape == 0 && frame == 0) {
        // Sparks thrown out of the fresh burst, between the arms.
        for (int i = 0; i < 4; ++i) {
            const double a = kPi / 4 + i * kPi / 2 + (scatter(5, uint32_t(i)) - 0.5) * 0.5;
            const double r = s * (0.36 + 0.08 * scatter(6, uint32_t(i)));
            circle(cr, s / 2.0 + std::cos(a) * r, s / 2.0 + std::sin(a) * r, 2.2);
            set(cr, kBands[4]);
            cairo_fill(cr);
        }
    }
}

// A small tongue of flame standing on (cx, cy), r tall at the most.
void tongue(cairo_t* cr, double cx, double cy, double r, double lean = 0) {
    auto path = [&](double k) {
        const double h = r * k, w = r * 0.42 * k;
        cairo_move_to(cr, cx + lean * h, cy - h);
        cairo_curve_to(cr, cx + w * 0.9, cy - h * 0.45, cx + w, cy - h * 0.05, cx, cy);
        cairo_curve_to(cr, cx - w, cy - h * 0.05, cx - w * 0.9, cy - h * 0.45, cx + lean * h, cy - h);
        cairo_close_path(cr);
    };
    path(1);
    set(cr, kBands[2]);
    cairo_fill_preserve(cr);
    set(cr, kBands[1]);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    path(0.62);
    set(cr, kBands[3]);
    cairo_fill(cr);
    path(0.32);
    set(cr, kBands[4]);
    cairo_fill(cr);
}

// One board of the crate, `len` long, turned by `angle`, burnt toward its
// outer end by `char_` (0 clean .. 1 black).
void plank(cairo_t* cr, Rgb wood, double cx, double cy, double len, double angle, double char_) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    rrect(cr, -len / 2, -3.6, len, 7.2, 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(-len / 2, 0, len / 2, 0);
    const Rgb burnt = mix(wood, hex(0x2a1a12), 0.35 + 0.6 * char_);
    const Rgb plain = mix(wood, hex(0x2a1a12), 0.45 * char_);
    cairo_pattern_add_color_stop_rgb(g, 0, plain.r, plain.g, plain.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, plain.r, plain.g, plain.b);
    cairo_pattern_add_color_stop_rgb(g, 1, burnt.r, burnt.g, burnt.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    line(cr, -len / 2 + 3, 0.5, len / 2 - 4, 0.5, darker(plain, 0.3), 1.2);
    if (char_ < 0.5) line(cr, -len / 2 + 2.5, -2, -len / 2 + len * 0.45, -2, {1, 1, 1}, 1.2, 0.35);
    cairo_restore(cr);
}

// A jagged flash: points of slightly uneven length.
void star_burst(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, Rgb fill) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points + (i % 2 ? 0 : (scatter(uint32_t(points), uint32_t(i)) - 0.5) * 0.3);
        const double r = i % 2 ? r_in : r_out * (0.85 + 0.15 * scatter(uint32_t(points) + 1, uint32_t(i)));
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    set(cr, fill);
    cairo_fill(cr);
}

// The crate bursts: stage 0 the box blows apart round a flash, 1 the boards
// fly out burning, 2 they lie charred at the cell's edges with the last
// flames, 3 embers and ash. Barrels burst the same way.
void bursting_crate(cairo_t* cr, Rgb wood, int stage, double s) {
    const double c = s / 2;
    // Scorch on the floor under it, darker as it burns down.
    ellipse(cr, c, c + 4, 22 + stage * 2, 15 + stage * 2);
    set(cr, hex(0x1c120c), 0.18 + 0.08 * stage);
    cairo_fill(cr);
    if (stage == 0) {
        star_burst(cr, c, c, 30, 17, 9, kBands[3]);
        star_burst(cr, c, c, 21, 12, 8, kBands[4]);
        star_burst(cr, c, c, 12, 7, 7, kBands[5]);
    }
    if (stage == 0) {
        // The box's four sides blown outward off the flash, still nearly square.
        const std::array<std::array<double, 4>, 4> sides{{{c, c - 18, 0, 0.12},
                                                          {c + 1, c + 19, 0, -0.1},
                                                          {c - 19, c + 1, kPi / 2, -0.16},
                                                          {c + 19, c - 1, kPi / 2, 0.14}}};
        for (const auto& b : sides) plank(cr, wood, b[0], b[1], 32, b[2] + b[3], 0.05);
    }
    const int boards = stage == 0 ? 0 : 6;
    for (int i = 0; i < boards; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / boards + 0.35 + (scatter(31, uint32_t(i)) - 0.5) * 0.5;
        const double reach = std::array<double, 4>{0, 19, 22, 22}[size_t(stage)] + scatter(33, uint32_t(i)) * 3;
        const double len = std::array<double, 4>{0, 21, 16, 9}[size_t(stage)] - scatter(35, uint32_t(i)) * 3;
        const double turn = a + kPi / 2 + (scatter(37, uint32_t(i)) - 0.5) * (0.6 + stage * 0.5);
        const double x = c + std::cos(a) * reach, y = c + 2 + std::sin(a) * reach * 0.85;
        plank(cr, wood, x, y, len, turn, std::array<double, 4>{0.1, 0.4, 0.7, 0.95}[size_t(stage)]);
        const bool burning = stage == 1 ? i % 2 == 0 : stage == 2 ? i % 3 == 0 : false;
        if (burning) tongue(cr, x, y + 1, 12 - stage * 2, (scatter(39, uint32_t(i)) - 0.5) * 0.3);
        if (stage == 3 && i % 2 == 1) {
            circle(cr, x + 3, y, 1.8);
            set(cr, kBands[3]);
            cairo_fill(cr);
        }
    }
    if (stage == 0) {
        // Splinters thrown past the boards.
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * kPi / 7 + 0.6, r = 25 + scatter(41, uint32_t(i)) * 4;
            const double x = c + std::cos(a) * r, y = c + std::sin(a) * r;
            cairo_move_to(cr, x - std::cos(a) * 6, y - std::sin(a) * 6);
            cairo_line_to(cr, x + std::sin(a) * 2.2, y - std::cos(a) * 2.2);
            cairo_line_to(cr, x - std::sin(a) * 2.2, y + std::cos(a) * 2.2);
            cairo_close_path(cr);
            fill_ink(cr, lighter(wood, 0.2), 1.4);
        }
    }
    // The fire in the middle, dying down stage by stage.
    if (stage <= 2) {
        const double h = std::array<double, 3>{15, 17, 11}[size_t(stage)];
        tongue(cr, c - 6, c + 8, h * 0.75, -0.12);
        tongue(cr, c + 6, c + 8, h * 0.8, 0.12);
        tongue(cr, c, c + 9, h, 0);
    } else {
        for (int i = 0; i < 5; ++i) {
            circle(cr, c + (scatter(43, uint32_t(i)) - 0.5) * 22, c + 4 + (scatter(45, uint32_t(i)) - 0.5) * 14, 2);
            set(cr, i % 2 ? kBands[3] : kBands[2]);
            cairo_fill(cr);
        }
    }
    if (stage >= 2) {
        // Smoke: grey puffs drifting up off the ash.
        for (int i = 0; i < 3; ++i) {
            circle(cr, c - 8 + i * 8, c - 10 - i * 4 - stage * 2, 6 + i * 1.5);
            set(cr, hex(0x5a4c46), stage == 2 ? 0.45 : 0.3);
            cairo_fill(cr);
        }
    }
}

// One fissure from (x, y) along `angle`, jagging, thinning toward its end;
// a light lip on its lower side gives it depth.
void fissure(cairo_t* cr, double x, double y, double angle, double len, double width, uint32_t seed) {
    const int steps = 5;
    std::array<std::pair<double, double>, steps + 1> pts{};
    pts[0] = {x, y};
    for (int i = 1; i <= steps; ++i) {
        const double a = angle + (scatter(seed, uint32_t(i)) - 0.5) * 1.1;
        x += std::cos(a) * len / steps;
        y += std::sin(a) * len / steps;
        pts[size_t(i)] = {x, y};
    }
    for (int i = 0; i < steps; ++i) {
        const double w = width * (1 - double(i) / steps) + 0.8;
        line(cr, pts[size_t(i)].first + 0.8, pts[size_t(i)].second + 1, pts[size_t(i) + 1].first + 0.8,
             pts[size_t(i) + 1].second + 1, {1, 1, 1}, w * 0.6, 0.4);
    }
    for (int i = 0; i < steps; ++i) {
        const double w = width * (1 - double(i) / steps) + 0.8;
        line(cr, pts[size_t(i)].first, pts[size_t(i)].second, pts[size_t(i) + 1].first, pts[size_t(i) + 1].second, kInk, w);
    }
}

// A pickaxe working into a crate: a dent, then cracks running out from it,
// then the boards splitting with chips flying.
void dig_cracks(cairo_t* cr, int stage, double s) {
    const double cx = s / 2 + 2, cy = s / 2 - 2;
    const int count = 3 + stage * 2;
    for (int i = 0; i < count; ++i) {
        const double a = -2.4 + i * 2 * kPi / count + (scatter(61, uint32_t(i)) - 0.5) * 0.6;
        const double len = (12 + stage * 7) * (0.75 + 0.5 * scatter(63, uint32_t(i)));
        fissure(cr, cx, cy, a, len, 2.2 + stage * 0.6, 70u + uint32_t(i));
    }
    ellipse(cr, cx, cy, 3.5 + stage, 2.5 + stage * 0.8);
    set(cr, kInk);
    cairo_fill(cr);
    if (stage == 2) {
        for (int i = 0; i < 4; ++i) {
            const double a = -kPi / 2 + (i - 1.5) * 0.7, r = 17 + scatter(65, uint32_t(i)) * 5;
            const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            cairo_move_to(cr, x - 4, y + 2.5);
            cairo_line_to(cr, x + 1, y - 4);
            cairo_line_to(cr, x + 4.5, y + 2);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xd6a86a), 1.6);
        }
    }
}

// A powder barrel standing on its cell, seen a little from the front: hooped
// staves, its lid, the red mark of what it holds. Struck by a blast its
// fuse burns (lit) and the barrel swells red in two alternating frames.
void powder_barrel(cairo_t* cr, double s, int lit) {
    const double c = s / 2;
    ellipse(cr, c, s - 7, 20, 5);
    set(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    const Rgb wood = lit == 2 ? hex(0xb0482a) : hex(0x8a5232);
    cairo_move_to(cr, c - 17, 16);
    cairo_curve_to(cr, c - 23, 28, c - 23, 44, c - 17, s - 8);
    cairo_line_to(cr, c + 17, s - 8);
    cairo_curve_to(cr, c + 23, 44, c + 23, 28, c + 17, 16);
    cairo_close_path(cr);
    fill_ink(cr, wood, 3);
    for (double x : {-9.0, 0.0, 9.0}) line(cr, c + x, 19, c + x * 1.1, s - 10, darker(wood, 0.3), 1.5);
    for (double y : {24.0, s - 16}) {
        cairo_move_to(cr, c - 20.5, y);
        cairo_curve_to(cr, c - 10, y + 3, c + 10, y + 3, c + 20.5, y);
        set(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        set(cr, hex(0x6e6a70));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    ellipse(cr, c, 16, 17, 5.5);
    fill_ink(cr, lighter(wood, 0.15), 2.5);
    // The mark: a red diamond with a black flame.
    cairo_move_to(cr, c, 28);
    cairo_line_to(cr, c + 9, 37);
    cairo_line_to(cr, c, 46);
    cairo_line_to(cr, c - 9, 37);
    cairo_close_path(cr);
    fill_ink(cr, hex(0xe0302a), 2);
    cairo_move_to(cr, c, 31);
    cairo_curve_to(cr, c + 4, 35, c + 4, 41, c, 42);
    cairo_curve_to(cr, c - 4, 41, c - 4, 35, c, 31);
    set(cr, kInk);
    cairo_fill(cr);
    shine(cr, c - 15, 26, 4, 14, 0.3);
    if (lit) {
        line(cr, c + 4, 15, c + 10, 6, kInk, 2.5);
        star_burst(cr, c + 10, 6, lit == 2 ? 8 : 6, 3, 7, kBands[4]);
        circle(cr, c + 10, 6, 2);
        set(cr, kBands[5]);
        cairo_fill(cr);
    }
}

}  // namespace

void draw_blast_cell(cairo_t* cr, const Cell& c) {
    const int k = c.k;
    switch (c.art) {
        case Art::Flame: flame(cr, k % 7, k / 7, c.w); break;
        case Art::Staged: bursting_crate(cr, theme(c.param).crate, k, c.w); break;
        case Art::Crack: dig_cracks(cr, k, c.w); break;
        case Art::Prop: powder_barrel(cr, c.w, 0); break;
        case Art::BarrelBomb: powder_barrel(cr, c.w, 1 + k); break;
        default: break;
    }
}

}  // namespace kestrova::art
