/*
 * Draws the play, plus and reload pictograms from signed distances, which are negative inside a
 * shape and positive outside, so that std::min of two shapes joins them. set_icon_distance picks
 * the shape in a square from -1 to 1 with y pointing down; draw_set_icon samples it at each
 * pixel's centre and turns the distance into alpha. Both return nullopt for any other icon number.
 */
#include "client/assets/set_icons.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::client::assets {

namespace {

struct Vec {
    float x, y;
};

float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

float capsule(Vec p, Vec a, Vec b, float r) {
    const Vec e{b.x - a.x, b.y - a.y}, w{p.x - a.x, p.y - a.y};
    const float h = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
    return std::hypot(w.x - e.x * h, w.y - e.y * h) - r;
}

// Negative inside for either winding: the crossing count flips the sign.
template <std::size_t N>
float polygon(Vec p, const std::array<Vec, N>& v) {
    float s = 1;
    float d = dot({p.x - v[0].x, p.y - v[0].y}, {p.x - v[0].x, p.y - v[0].y});
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec e{v[j].x - v[i].x, v[j].y - v[i].y}, w{p.x - v[i].x, p.y - v[i].y};
        const float h = std::clamp(dot(w, e) / std::max(dot(e, e), 0.000001f), 0.0f, 1.0f);
        const Vec q{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, dot(q, q));
        // The test takes in an edge's smaller y and leaves out its larger one, so a corner shared
        // by two edges is not counted twice.
        const bool a = p.y >= v[i].y, b = p.y<v[j].y, c = e.x * w.y> e.y * w.x;
        if ((a && b && c) || (!a && !b && !c)) s = -s;
    }
    return s * std::sqrt(d);
}

// Angles run clockwise on the screen, since y points down.
float arc(Vec p, Vec c, float radius, float middle, float half_opening, float half_width) {
    constexpr float kPi = 3.14159265f;
    // The difference can leave the range: a point at -3.0 with a middle of 2.67 gives -5.67, which
    // the loops bring to 0.61, inside a half opening of 2.36.
    float a = std::atan2(p.y - c.y, p.x - c.x) - middle;
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    if (std::abs(a) <= half_opening) return std::abs(std::hypot(p.x - c.x, p.y - c.y) - radius) - half_width;
    const auto end = [&](float angle) {
        return std::hypot(p.x - c.x - radius * std::cos(angle), p.y - c.y - radius * std::sin(angle));
    };
    return std::min(end(middle + half_opening), end(middle - half_opening)) - half_width;
}

}  // namespace

std::optional<float> set_icon_distance(std::uint8_t icon, float x, float y) {
    const Vec p{x, y};
    switch (icon) {
        case kPlayIcon:
            // Taking 0.09 off the distance grows the triangle and rounds its corners: the right
            // tip ends at 0.77, not 0.68.
            return polygon<3>(p, {{{-0.48f, -0.66f}, {0.68f, 0.0f}, {-0.48f, 0.66f}}}) - 0.09f;
        case kPlusIcon:
            return std::min(capsule(p, {-0.62f, 0}, {0.62f, 0}, 0.145f),
                            capsule(p, {0, -0.62f}, {0, 0.62f}, 0.145f));
        case kReloadIcon:
            return std::min(arc(p, {0, 0.06f}, 0.56f, 2.6703539f, 2.3561945f, 0.12f),
                            polygon<3>(p, {{{0.58f, -0.46f}, {0.16f, -0.18f}, {0.1f, -0.78f}}}));
        default:
            return std::nullopt;
    }
}

std::optional<engine::render::Pixels> draw_set_icon(std::uint8_t icon) {
    if (!set_icon_distance(icon, 0, 0)) return std::nullopt;
    engine::render::Pixels out;
    out.width = out.height = kSetIconSide;
    out.rgba.assign(std::size_t{kSetIconSide} * kSetIconSide * 4, 0);
    constexpr float kRamp = 0.045833334f;  // 1.1 pixel widths
    for (std::uint32_t r = 0; r < kSetIconSide; ++r) {
        for (std::uint32_t c = 0; c < kSetIconSide; ++c) {
            const float x = (static_cast<float>(c) + 0.5f) / kSetIconSide * 2 - 1;
            const float y = (static_cast<float>(r) + 0.5f) / kSetIconSide * 2 - 1;
            // An edge through the pixel's centre gives alpha 0.5, stored as 128; about 0.023
            // further in or out is fully opaque or clear.
            const float alpha = std::clamp(0.5f - *set_icon_distance(icon, x, y) / kRamp, 0.0f, 1.0f);
            const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255));
            if (a == 0) continue;
            std::uint8_t* px = &out.rgba[(std::size_t{r} * kSetIconSide + c) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = a;
        }
    }
    return out;
}

}  // namespace kestrova::client::assets
