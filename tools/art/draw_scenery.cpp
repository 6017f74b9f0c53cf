// The moving scenery of the trick arenas and the worn tombstones: the mine
// cart, the cage gate, the boards around a prop, a wader's splash and the
// four tombstone looks. Same direction as every cell: seen from above and a
// little from the front, flat shapes, the warm dark outline, one highlight.
// All stand on the cell's bottom edge, where the game anchors them.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw.hpp"
#include "paint.hpp"

namespace kestrova::art {
namespace {

using namespace paint;

constexpr Rgb kIron = hex(0x6e6a74);
constexpr Rgb kWood = hex(0xa8743e);
constexpr Rgb kStone = hex(0x8a8078);


void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
    ellipse(cr, cx, cy, rx, ry);
    set(cr, {0, 0, 0}, a);
    cairo_fill(cr);
}

// ---- the mine cart ---------------------------------------------------------

// An iron tub heaped with ore on two flanged wheels, its lamp on the front
// (right) corner of the rim, where the game puts the lamp's glow. Frame k
// turns the wheels an eighth of a revolution.
void mine_cart(cairo_t* cr, int k, double s) {
    ground_shadow(cr, s / 2, s - 5, 27, 5, 0.35);
    // Wheels first: the tub hides their tops.
    for (const double wx : {15.0, s - 15}) {
        circle(cr, wx, s - 9, 8);
        fill_ink(cr, hex(0x3a363e), 2.5);
        circle(cr, wx, s - 9, 3);
        fill_ink(cr, hex(0x9a96a0), 1.5);
        for (int i = 0; i < 2; ++i) {
            const double a = kPi / 4 * k + i * kPi / 2 + (wx > s / 2 ? kPi / 8 : 0);
            line(cr, wx - 6 * std::cos(a), s - 9 - 6 * std::sin(a), wx + 6 * std::cos(a), s - 9 + 6 * std::sin(a),
                 hex(0x8a8690), 2);
        }
    }
    // The tub: wider at the rim, its front face below the rim's band.
    cairo_move_to(cr, 5, 20);
    cairo_line_to(cr, s - 5, 20);
    cairo_line_to(cr, s - 10, s - 12);
    cairo_line_to(cr, 10, s - 12);
    cairo_close_path(cr);
    fill_ink(cr, kIron, 3);
    // Shading of the side away from the light, and the front's bands and rivets.
    cairo_move_to(cr, s - 20, 24);
    cairo_line_to(cr, s - 8, 24);
    cairo_line_to(cr, s - 11, s - 14);
    cairo_line_to(cr, s - 22, s - 14);
    cairo_close_path(cr);
    set(cr, {0, 0, 0}, 0.18);
    cairo_fill(cr);
    line(cr, 9, 37, s - 9, 37, darker(kIron, 0.35), 3);
    for (const double rx : {13.0, 24.0, 40.0, 51.0}) {
        circle(cr, rx, 37, 1.6);
        set(cr, lighter(kIron, 0.45));
        cairo_fill(cr);
    }
    // The heap of ore seen from above, one lump of gold among the rock.
    const std::array<std::array<double, 3>, 6> lumps{{{16, 17, 7}, {27, 13, 8}, {39, 15, 7.5},
                                                      {49, 18, 6}, {22, 21, 5}, {44, 21, 5}}};
    for (std::size_t i = 0; i < lumps.size(); ++i) {
        circle(cr, lumps[i][0], lumps[i][1], lumps[i][2]);
        fill_ink(cr, i == 2 ? kGold : (i % 2 ? hex(0x8c7b6c) : hex(0x7a6a5c)), 2);
    }
    shine(cr, 24, 9, 8, 3, 0.4);
    // The rim.
    rrect(cr, 3, 19, s - 6, 7, 2.5);
    fill_ink(cr, hex(0x9a96a0), 2.5);
    shine(cr, 7, 20, 22, 2.5, 0.45);
    // The lamp on its bracket, front corner.
    line(cr, s - 9, 20, s - 8, 10, kInk, 3);
    rrect(cr, s - 13, 2, 10, 9, 3);
    fill_ink(cr, hex(0x5a5058), 2);
    circle(cr, s - 8, 6.5, 3);
    set(cr, hex(0xffe9a8));
    cairo_fill(cr);
}

// ---- the cage gate ---------------------------------------------------------

// The gate in front of a cage: a frame with a header beam, a dark shaft
// behind and a folding lattice. k: 0 shut, 1 folding back, 2 open.
void cage_gate(cairo_t* cr, int k, double s) {
    const double left = 7, right = s - 7, top = 10, bottom = s - 4;
    // The shaft behind the gate.
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    set(cr, hex(0x1c1418), 0.92);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) line(cr, left + 3, top + 10 + 14 * i, right - 3, top + 10 + 14 * i, hex(0x3a2e30), 1.5);
    // The lattice folds toward the left post.
    const double open = k == 0 ? 0 : k == 1 ? 0.5 : 0.86;
    const double edge = right - (right - left) * open;
    const int bays = 4;
    const double bay = (edge - left) / bays;
    cairo_save(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
    for (int i = 0; i < bays; ++i) {
        const double x0 = left + i * bay, x1 = x0 + bay;
        for (const Rgb c : {kInk, hex(0xc4c0cc)}) {
            const double w = c.r < 0.5 ? 4.5 : 2;
            line(cr, x0, top + 2, x1, bottom - 2, c, w);
            line(cr, x1, top + 2, x0, bottom - 2, c, w);
        }
    }
    for (int i = 0; i <= bays; ++i) {
        const double x = left + i * bay;
        line(cr, x, top + 1, x, bottom - 1, kInk, 4.5);
        line(cr, x, top + 1, x, bottom - 1, hex(0xd8d4de), 2);
    }
    cairo_restore(cr);
    // Posts, sill and header beam.
    for (const double x : {left - 3, right - 3}) {
        rrect(cr, x, top - 2, 6, bottom - top + 4, 2);
        fill_ink(cr, hex(0x7a7684), 2);
    }
    rrect(cr, left - 5, bottom - 3, right - left + 10, 6, 2);
    fill_ink(cr, hex(0x5e5a66), 2);
    rrect(cr, 2, 3, s - 4, 9, 3);
    fill_ink(cr, hex(0x8a8696), 2.5);
    shine(cr, 6, 4.5, 24, 2.5, 0.45);
    for (const double x : {8.0, s - 8}) {
        circle(cr, x, 7.5, 1.8);
        set(cr, kInk);
        cairo_fill(cr);
    }
}

// ---- boards around a prop --------------------------------------------------

// Two worn boards with grain and nails; partly see-through, as the game
// draws them twice over the floor.
void planks(cairo_t* cr, double s) {
    const std::array<std::array<double, 3>, 2> boards{{{17, -0.05, 0}, {44, 0.06, 1}}};
    for (const auto& b : boards) {
        cairo_save(cr);
        cairo_translate(cr, s / 2, b[0]);
        cairo_rotate(cr, b[1]);
        const Rgb wood = b[2] ? darker(kWood, 0.08) : kWood;
        rrect(cr, -s / 2 + 3, -9, s - 6, 18, 3);
        fill_ink(cr, wood, 2.5, 0.6);
        for (int i = 0; i < 3; ++i) {
            const double y = -5 + 5 * i;
            cairo_move_to(cr, -s / 2 + 9, y);
            cairo_curve_to(cr, -8, y - 1.5, 8, y + 1.5, s / 2 - 10, y);
            set(cr, darker(wood, 0.35), 0.45);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        for (const double x : {-s / 2 + 8, s / 2 - 8}) {
            circle(cr, x, 0, 1.6);
            set(cr, hex(0x3a3436), 0.7);
            cairo_fill(cr);
        }
        shine(cr, -s / 2 + 8, -7, 18, 2, 0.25);
        cairo_restore(cr);
    }
}

// ---- a wader's splash ------------------------------------------------------

// Rings round the feet and a crown of drops; the two frames alternate the
// drops so the splash seems to churn.
void splash(cairo_t* cr, int k, double s) {
    const Rgb foam = hex(0xe6f6ff), water = hex(0x7cc4ec);
    const double cx = s / 2, cy = s - 10;
    for (int i = 0; i < 2; ++i) {
        ellipse(cr, cx, cy, 22 - 6 * i + 3 * k, 7 - 2 * i + k);
        set(cr, i ? foam : water, i ? 0.85 : 0.7);
        cairo_set_line_width(cr, i ? 2.5 : 3.5);
        cairo_stroke(cr);
    }
    ellipse(cr, cx, cy, 13, 4);
    set(cr, foam, 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = kPi * (0.12 + 0.19 * i) + (k ? 0.1 : -0.08);
        const double reach = 14 + 5 * ((i + k) % 2);
        const double x = cx - std::cos(a) * reach * 1.3, y = cy - std::sin(a) * reach;
        cairo_move_to(cr, x, y - 6);
        cairo_curve_to(cr, x + 4.5, y, x + 3.5, y + 4.5, x, y + 4.5);
        cairo_curve_to(cr, x - 3.5, y + 4.5, x - 4.5, y, x, y - 6);
        cairo_close_path(cr);
        set(cr, foam, 0.95);
        cairo_fill_preserve(cr);
        set(cr, hex(0x3a86b8), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// ---- tombstones ------------------------------------------------------------

void slab_path(cairo_t* cr, double x0, double x1, double top, double bottom) {
    const double r = (x1 - x0) / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, bottom);
    cairo_line_to(cr, x0, top + r);
    cairo_arc(cr, x0 + r, top + r, r, kPi, 2 * kPi);
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

void grave_mound(cairo_t* cr, double s, Rgb earth) {
    ground_shadow(cr, s / 2, s - 5, 27, 5, 0.3);
    cairo_move_to(cr, 5, s - 4);
    cairo_curve_to(cr, 12, s - 16, s - 12, s - 16, s - 5, s - 4);
    cairo_close_path(cr);
    fill_ink(cr, earth, 2.5);
    for (int i = 0; i < 4; ++i) {
        circle(cr, 14 + 11 * i, s - 8 - (i % 2) * 2, 1.8);
        set(cr, darker(earth, 0.3));
        cairo_fill(cr);
    }
}

void stone_slab(cairo_t* cr, double s, Rgb stone) {
    slab_path(cr, 16, s - 16, 8, s - 10);
    fill_ink(cr, stone, 3);
    slab_path(cr, s - 24, s - 16, 18, s - 10);
    set(cr, {0, 0, 0}, 0.15);
    cairo_fill(cr);
    shine(cr, 20, 14, 4, 20, 0.35);
    // Chisel marks: an engraved line under the picture.
    line(cr, 24, s - 20, s - 24, s - 20, darker(stone, 0.4), 2);
}

// 0: a miner's helmet on the stone, its lamp still lit; 1: a pickaxe stuck
// in the mound; 2: a crystal shard; 3: a ghost leaving the stone.
void tombstone(cairo_t* cr, int style, double s) {
    const Rgb earth = hex(0x6a4a32);
    switch (style) {
        case 0: {
            grave_mound(cr, s, earth);
            stone_slab(cr, s, kStone);
            // The cross carved in the stone.
            line(cr, s / 2, 24, s / 2, 40, darker(kStone, 0.45), 3);
            line(cr, s / 2 - 6, 29, s / 2 + 6, 29, darker(kStone, 0.45), 3);
            // The helmet hung on the top.
            cairo_new_sub_path(cr);
            cairo_arc(cr, s / 2, 14, 11, kPi, 2 * kPi);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xf0b83a), 2.5);
            rrect(cr, s / 2 - 15, 12, 30, 5, 2);
            fill_ink(cr, hex(0xd89a22), 2);
            circle(cr, s / 2, 8, 3.5);
            fill_ink(cr, hex(0xfff2b0), 1.5);
            shine(cr, s / 2 - 7, 5, 5, 2.5, 0.5);
            break;
        }
        case 1: {
            grave_mound(cr, s, earth);
            stone_slab(cr, s, hex(0x7e766e));
            // A pickaxe driven into the mound, leaning on the stone.
            line(cr, s - 14, s - 8, s - 26, 20, kInk, 6);
            line(cr, s - 14, s - 8, s - 26, 20, kWood, 3.5);
            cairo_move_to(cr, s - 40, 24);
            cairo_curve_to(cr, s - 32, 14, s - 20, 14, s - 10, 20);
            cairo_line_to(cr, s - 12, 23);
            cairo_curve_to(cr, s - 20, 19, s - 31, 19, s - 37, 27);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xa4a0aa), 2);
            line(cr, s / 2 - 6, 28, s / 2 + 4, 28, darker(kStone, 0.45), 3);
            line(cr, s / 2 - 6, 34, s / 2 + 2, 34, darker(kStone, 0.45), 3);
            break;
        }
        case 2: {
            grave_mound(cr, s, hex(0x4a4a5e));
            // A standing crystal, cut flat in front.
            const Rgb cyan = hex(0x7fe3ff);
            cairo_move_to(cr, s / 2, 3);
            cairo_line_to(cr, s / 2 + 13, 18);
            cairo_line_to(cr, s / 2 + 10, s - 12);
            cairo_line_to(cr, s / 2 - 10, s - 12);
            cairo_line_to(cr, s / 2 - 13, 18);
            cairo_close_path(cr);
            fill_ink(cr, cyan, 3);
            cairo_move_to(cr, s / 2, 3);
            cairo_line_to(cr, s / 2 + 13, 18);
            cairo_line_to(cr, s / 2 + 10, s - 12);
            cairo_line_to(cr, s / 2 + 3, s - 12);
            cairo_line_to(cr, s / 2 + 4, 18);
            cairo_close_path(cr);
            set(cr, hex(0x2a7ea8), 0.45);
            cairo_fill(cr);
            line(cr, s / 2 - 13, 18, s / 2 + 4, 18, lighter(cyan, 0.6), 1.5);
            shine(cr, s / 2 - 8, 20, 3.5, 16, 0.6);
            // Small shards at its foot.
            for (const double x : {s / 2 - 17, s / 2 + 16}) {
                cairo_move_to(cr, x, s - 9);
                cairo_line_to(cr, x + 3, s - 20);
                cairo_line_to(cr, x + 6, s - 9);
                cairo_close_path(cr);
                fill_ink(cr, hex(0xb4f0ff), 1.5);
            }
            break;
        }
        default: {
            grave_mound(cr, s, earth);
            stone_slab(cr, s, hex(0x9a9490));
            // A pale ghost rising from behind the stone, with its wavy tail.
            cairo_move_to(cr, s - 22, 34);
            cairo_curve_to(cr, s - 26, 20, s - 24, 6, s - 12, 6);
            cairo_curve_to(cr, s - 1, 6, s - 2, 20, s - 4, 30);
            cairo_curve_to(cr, s - 6, 36, s - 9, 30, s - 12, 35);
            cairo_curve_to(cr, s - 15, 40, s - 18, 32, s - 22, 34);
            cairo_close_path(cr);
            fill_ink(cr, hex(0xe8f0ff), 2.5, 0.9);
            circle(cr, s - 16, 15, 2);
            circle(cr, s - 9, 15, 2);
            set(cr, kInk);
            cairo_fill(cr);
            ellipse(cr, s - 12.5, 22, 2.2, 3);
            set(cr, kInk, 0.8);
            cairo_fill(cr);
            line(cr, 24, 27, 34, 27, darker(kStone, 0.45), 3);
            line(cr, 24, 33, 32, 33, darker(kStone, 0.45), 3);
            break;
        }
    }
}

}  // namespace

void draw_scenery_cell(cairo_t* cr, const Cell& c) {
    const double s = c.w;
    switch (c.art) {
        case Art::MineCart: mine_cart(cr, c.k, s); break;
        case Art::CageDoor: cage_gate(cr, c.k, s); break;
        case Art::Plank: planks(cr, s); break;
        case Art::Splash: splash(cr, c.k, s); break;
        case Art::Tombstone: tombstone(cr, c.k, s); break;
        default: break;
    }
}

}  // namespace kestrova::art
