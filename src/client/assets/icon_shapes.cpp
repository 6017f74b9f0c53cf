#include "client/assets/icon_shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace kestrova::client::editor::icons {

namespace {

struct Vec {
    float x, y;
};

float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float length(Vec a) { return std::sqrt(dot(a, a)); }

float capsule(Vec p, Vec a, Vec b, float r) {
    const Vec e{b.x - a.x, b.y - a.y}, w{p.x - a.x, p.y - a.y};
    const float h = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
    return length({w.x - e.x * h, w.y - e.y * h}) - r;
}

float rounded_box(Vec p, Vec c, float hx, float hy, float corner) {
    const float qx = std::abs(p.x - c.x) - hx + corner;
    const float qy = std::abs(p.y - c.y) - hy + corner;
    return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - corner;
}

float circle(Vec p, Vec c, float r) { return length({p.x - c.x, p.y - c.y}) - r; }

float stroke(float d, float half_width) { return std::abs(d) - half_width; }

float minus(float a, float b) { return std::max(a, -b); }

float join(std::initializer_list<float> ds) { return std::min(ds); }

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
        const bool a = p.y >= v[i].y;
        const bool b = p.y < v[j].y;
        const bool c = e.x * w.y > e.y * w.x;
        if ((a && b && c) || (!a && !b && !c)) s = -s;
    }
    return s * std::sqrt(d);
}

// Angles run clockwise on the screen, since y points down.
float arc(Vec p, Vec c, float radius, float middle, float half_opening, float half_width) {
    constexpr float kPi = 3.14159265f;
    float a = std::atan2(p.y - c.y, p.x - c.x) - middle;
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    if (std::abs(a) <= half_opening) return std::abs(length({p.x - c.x, p.y - c.y}) - radius) - half_width;
    const auto end = [&](float angle) {
        return length({p.x - c.x - radius * std::cos(angle), p.y - c.y - radius * std::sin(angle)});
    };
    return std::min(end(middle + half_opening), end(middle - half_opening)) - half_width;
}

// The pencils and the dropper lie along the diagonal.
Vec diagonal(Vec p) {
    constexpr float k = 0.70710677f;
    return {k * p.x - k * p.y, k * p.y + k * p.x};
}

Vec eraser_frame(Vec p) {
    constexpr float c = 0.8364627f, s = 0.54802394f;  // 0.58 radians
    return {c * p.x + s * (p.y + 0.05f), c * (p.y + 0.05f) - s * p.x};
}

Vec bucket_frame(Vec p) {
    constexpr float c = 0.9004471f, s = 0.4349655f;  // 0.45 radians
    const float px = p.x + 0.12f, py = p.y - 0.02f;
    return {c * px - s * py, c * py + s * px};
}

float pencil(Vec p) {
    const Vec q = diagonal(p);
    const float body = rounded_box(q, {0.08f, 0}, 0.54f, 0.2f, 0.05f);
    const float tip = polygon<3>(q, {{{-0.82f, 0}, {-0.44f, 0.2f}, {-0.44f, -0.2f}}});
    return minus(std::min(body, tip), rounded_box(q, {0.42f, 0}, 0.04f, 0.22f, 0));
}

float eraser(Vec p) {
    const Vec q = eraser_frame(p);
    const float block = minus(rounded_box(q, {0, 0}, 0.56f, 0.3f, 0.1f), rounded_box(q, {-0.18f, 0}, 0.32f, 0.2f, 0.04f));
    return std::min(block, capsule(p, {-0.78f, 0.72f}, {0.78f, 0.72f}, 0.08f));
}

float bucket(Vec p) {
    const Vec q = bucket_frame(p);
    const float body = minus(rounded_box(q, {0, 0.06f}, 0.44f, 0.42f, 0.1f), rounded_box(q, {0, -0.06f}, 0.3f, 0.26f, 0.04f));
    const float rim = capsule(q, {-0.5f, -0.34f}, {0.5f, -0.34f}, 0.08f);
    const float handle = arc(q, {0, -0.34f}, 0.32f, 4.712389f, 1.5707964f, 0.065f);
    const float drop =
        std::min(circle(p, {0.64f, 0.46f}, 0.17f), polygon<3>(p, {{{0.64f, 0.12f}, {0.79f, 0.44f}, {0.49f, 0.44f}}}));
    return join({body, rim, handle, drop});
}

float selection_frame(Vec p) {
    float d = 1e9f;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec corner{sx * 0.66f, sy * 0.66f};
            d = std::min(d, capsule(p, corner, {sx * 0.38f, sy * 0.66f}, 0.08f));
            d = std::min(d, capsule(p, corner, {sx * 0.66f, sy * 0.38f}, 0.08f));
        }
    for (const float s : {-1.0f, 1.0f}) {
        d = std::min(d, capsule(p, {-0.12f, s * 0.66f}, {0.12f, s * 0.66f}, 0.08f));
        d = std::min(d, capsule(p, {s * 0.66f, -0.12f}, {s * 0.66f, 0.12f}, 0.08f));
    }
    return d;
}

float dropper(Vec p) {
    const Vec q = diagonal(p);
    return join({rounded_box(q, {0.5f, 0}, 0.28f, 0.2f, 0.18f), rounded_box(q, {0.22f, 0}, 0.07f, 0.26f, 0.04f),
                 stroke(rounded_box(q, {-0.22f, 0}, 0.36f, 0.14f, 0.06f), 0.065f),
                 capsule(q, {-0.56f, 0}, {-0.78f, 0}, 0.075f)});
}

float mirror_both(Vec p) {
    return join({capsule(p, {0, -0.8f}, {0, 0.8f}, 0.07f),
                 polygon<3>(p, {{{-0.8f, 0}, {-0.22f, -0.46f}, {-0.22f, 0.46f}}}),
                 polygon<3>(p, {{{0.8f, 0}, {0.22f, -0.46f}, {0.22f, 0.46f}}})});
}

float quadrants(Vec p) {
    return join({capsule(p, {0, -0.82f}, {0, 0.82f}, 0.065f), capsule(p, {-0.82f, 0}, {0.82f, 0}, 0.065f),
                 rounded_box({std::abs(p.x), std::abs(p.y)}, {0.44f, 0.44f}, 0.18f, 0.18f, 0.05f)});
}

float circling_arrows(Vec p) {
    return join({arc(p, {0, 0}, 0.58f, 1.5707964f, 1.0995575f, 0.09f), arc(p, {0, 0}, 0.58f, -1.5707964f, 1.0995575f, 0.09f),
                 polygon<3>(p, {{{0.68f, -0.02f}, {0.32f, -0.28f}, {0.68f, -0.44f}}}),
                 polygon<3>(p, {{{-0.68f, 0.02f}, {-0.32f, 0.28f}, {-0.68f, 0.44f}}})});
}

float diamond_cross(Vec p) {
    return join({capsule(p, {0, -0.78f}, {0, 0.78f}, 0.075f), capsule(p, {-0.78f, 0}, {0.78f, 0}, 0.075f),
                 stroke(rounded_box(diagonal(p), {0, 0}, 0.42f, 0.42f, 0.04f), 0.075f)});
}

float undo_arrow(Vec p) {
    return join({arc(p, {0.08f, 0.18f}, 0.52f, -0.2827434f, 1.8535397f, 0.1f),
                 capsule(p, {-0.46f, -0.28f}, {0.08f, -0.34f}, 0.1f),
                 polygon<3>(p, {{{-0.78f, -0.26f}, {-0.28f, 0.12f}, {-0.28f, -0.66f}}})});
}

float open_hand(Vec p) {
    return join({rounded_box(p, {0.04f, 0.28f}, 0.38f, 0.36f, 0.2f), capsule(p, {-0.26f, 0.08f}, {-0.26f, -0.48f}, 0.105f),
                 capsule(p, {-0.04f, 0.02f}, {-0.04f, -0.64f}, 0.105f), capsule(p, {0.18f, 0.04f}, {0.18f, -0.58f}, 0.105f),
                 capsule(p, {0.38f, 0.12f}, {0.38f, -0.36f}, 0.095f), capsule(p, {-0.26f, 0.42f}, {-0.62f, 0.08f}, 0.11f)});
}

float copy_sheets(Vec p) {
    const float front = stroke(rounded_box(p, {0.16f, -0.14f}, 0.44f, 0.5f, 0.08f), 0.085f);
    const float back = stroke(rounded_box(p, {-0.18f, 0.18f}, 0.44f, 0.5f, 0.08f), 0.085f);
    return std::min(front, minus(back, rounded_box(p, {0.16f, -0.14f}, 0.36f, 0.42f, 0.04f)));
}

float scissors(Vec p) {
    return join({stroke(circle(p, {-0.44f, 0.46f}, 0.22f), 0.08f), stroke(circle(p, {0.44f, 0.46f}, 0.22f), 0.08f),
                 capsule(p, {-0.28f, 0.28f}, {0.56f, -0.66f}, 0.085f), capsule(p, {0.28f, 0.28f}, {-0.56f, -0.66f}, 0.085f)});
}

float clipboard(Vec p) {
    return join({stroke(rounded_box(p, {0, 0.08f}, 0.56f, 0.64f, 0.1f), 0.085f),
                 rounded_box(p, {0, -0.58f}, 0.26f, 0.14f, 0.06f), capsule(p, {-0.26f, -0.06f}, {0.26f, -0.06f}, 0.065f),
                 capsule(p, {-0.26f, 0.2f}, {0.26f, 0.2f}, 0.065f), capsule(p, {-0.26f, 0.44f}, {0.1f, 0.44f}, 0.065f)});
}

float turn_arrow(Vec p) {
    return std::min(arc(p, {0, 0}, 0.58f, 1.8064159f, 2.4347343f, 0.11f),
                    polygon<3>(p, {{{0.68f, -0.04f}, {0.68f, -0.56f}, {0.24f, -0.32f}}}));
}

float mirror_one(Vec p) {
    return join({capsule(p, {0, -0.82f}, {0, 0.82f}, 0.065f),
                 polygon<3>(p, {{{-0.8f, 0}, {-0.2f, -0.56f}, {-0.2f, 0.56f}}}),
                 stroke(polygon<3>(p, {{{0.76f, 0}, {0.22f, -0.52f}, {0.22f, 0.52f}}}), 0.075f)});
}

float waste_bin(Vec p) {
    const float lid = capsule(p, {-0.66f, -0.46f}, {0.66f, -0.46f}, 0.085f);
    const float handle = rounded_box(p, {0, -0.64f}, 0.22f, 0.09f, 0.05f);
    const float can = polygon<4>(p, {{{-0.52f, -0.32f}, {-0.42f, 0.74f}, {0.42f, 0.74f}, {0.52f, -0.32f}}}) - 0.05f;
    const float slots = join({capsule(p, {-0.22f, -0.1f}, {-0.18f, 0.52f}, 0.065f), capsule(p, {0, -0.1f}, {0, 0.52f}, 0.065f),
                              capsule(p, {0.22f, -0.1f}, {0.18f, 0.52f}, 0.065f)});
    return join({lid, handle, minus(can, slots)});
}

float warning(Vec p) {
    const float triangle = polygon<3>(p, {{{0, -0.66f}, {0.74f, 0.64f}, {-0.74f, 0.64f}}}) - 0.11f;
    return minus(triangle, std::min(capsule(p, {0, -0.26f}, {0, 0.16f}, 0.095f), circle(p, {0, 0.44f}, 0.1f)));
}

float die(Vec p) {
    float dots = circle(p, {0, 0}, 0.125f);
    for (const float sx : {-0.36f, 0.36f})
        for (const float sy : {-0.36f, 0.36f}) dots = std::min(dots, circle(p, {sx, sy}, 0.125f));
    return minus(rounded_box(p, {0, 0}, 0.72f, 0.72f, 0.18f), dots);
}

float folder(Vec p) {
    const float body = rounded_box(p, {0, 0.14f}, 0.72f, 0.48f, 0.1f);
    const float tab = rounded_box(p, {-0.34f, -0.42f}, 0.32f, 0.18f, 0.08f);
    return minus(std::min(body, tab), rounded_box(p, {0, 0.16f}, 0.52f, 0.3f, 0.05f));
}

float slim_pencil(Vec p) {
    const Vec q = diagonal(p);
    return std::min(rounded_box(q, {0.12f, 0}, 0.56f, 0.17f, 0.06f),
                    polygon<3>(q, {{{-0.82f, 0}, {-0.42f, 0.18f}, {-0.42f, -0.18f}}}));
}

float layers(Vec p) {
    return join({polygon<4>(p, {{{0, -0.76f}, {0.76f, -0.34f}, {0, 0.08f}, {-0.76f, -0.34f}}}) - 0.04f,
                 capsule(p, {-0.72f, 0.06f}, {0, 0.46f}, 0.09f), capsule(p, {0, 0.46f}, {0.72f, 0.06f}, 0.09f),
                 capsule(p, {-0.72f, 0.38f}, {0, 0.78f}, 0.09f), capsule(p, {0, 0.78f}, {0.72f, 0.38f}, 0.09f)});
}

float ticket(Vec p) {
    const float holes = join({circle(p, {-0.8f, 0}, 0.2f), circle(p, {0.8f, 0}, 0.2f), circle(p, {0, -0.22f}, 0.075f),
                              circle(p, {0, 0}, 0.075f), circle(p, {0, 0.22f}, 0.075f)});
    return minus(rounded_box(p, {0, 0}, 0.78f, 0.5f, 0.1f), holes);
}

float share(Vec p) {
    constexpr float r = 0.105f;
    return join({capsule(p, {0, 0.22f}, {0, -0.58f}, r), capsule(p, {-0.34f, -0.28f}, {0, -0.66f}, r),
                 capsule(p, {0.34f, -0.28f}, {0, -0.66f}, r), capsule(p, {-0.68f, 0.24f}, {-0.68f, 0.68f}, r),
                 capsule(p, {-0.68f, 0.68f}, {0.68f, 0.68f}, r), capsule(p, {0.68f, 0.68f}, {0.68f, 0.24f}, r)});
}

float eye(Vec p) {
    const float lens = std::max(circle(p, {0, 0.62f}, 1.02f), circle(p, {0, -0.62f}, 1.02f));
    return std::min(stroke(lens, 0.11f), circle(p, {0, 0}, 0.24f));
}

}  // namespace

float star_distance(float x, float y, float outer, float inner) {
    constexpr float kDegree = 3.14159265f / 180.0f;
    std::array<Vec, 10> v{};
    for (std::size_t k = 0; k < v.size(); ++k) {
        const float radius = k % 2 == 0 ? outer : inner;
        const float angle = (90.0f - 36.0f * static_cast<float>(k)) * kDegree;
        v[k] = {radius * std::cos(angle), 0.06f - radius * std::sin(angle)};
    }
    return polygon<10>({x, y}, v);
}

float icon_distance(EditorIcon icon, float x, float y) {
    const Vec p{x, y};
    switch (icon) {
        case 0: return pencil(p);
        case 1: return eraser(p);
        case 2: return bucket(p);
        case 3: return capsule(p, {-0.68f, 0.68f}, {0.68f, -0.68f}, 0.12f);
        case 4: return rounded_box(p, {0, 0}, 0.66f, 0.66f, 0.12f);
        case 5: return stroke(rounded_box(p, {0, 0}, 0.62f, 0.62f, 0.1f), 0.1f);
        case 6: return selection_frame(p);
        case 7: return dropper(p);
        case 8: return capsule(p, {0, -0.78f}, {0, 0.78f}, 0.085f);
        case 9: return mirror_both(p);
        case 10: return mirror_both({y, x});
        case 11: return quadrants(p);
        case 12: return circling_arrows(p);
        case 13: return diamond_cross(p);
        case 14: return undo_arrow(p);
        case 15: return undo_arrow({-x, y});
        case 16: return open_hand(p);
        case 17: return copy_sheets(p);
        case 18: return scissors(p);
        case 19: return clipboard(p);
        case 20: return turn_arrow(p);
        case 21: return mirror_one(p);
        case 22: return mirror_one({y, x});
        case 23: return waste_bin(p);
        case 24: return warning(p);
        case 25: return polygon<3>(p, {{{-0.48f, -0.66f}, {0.68f, 0}, {-0.48f, 0.66f}}}) - 0.09f;
        case 26:
            return join({circle(p, {-0.56f, 0}, 0.17f), circle(p, {0, 0}, 0.17f), circle(p, {0.56f, 0}, 0.17f)});
        case 27:
            return std::min(capsule(p, {-0.62f, 0}, {0.62f, 0}, 0.145f), capsule(p, {0, -0.62f}, {0, 0.62f}, 0.145f));
        case 28: return capsule(p, {-0.62f, 0}, {0.62f, 0}, 0.145f);
        case 29: return die(p);
        case 30:
            return std::min(arc(p, {0, 0.06f}, 0.56f, 2.6703539f, 2.3561945f, 0.12f),
                            polygon<3>(p, {{{0.58f, -0.46f}, {0.16f, -0.18f}, {0.1f, -0.78f}}}));
        case 31:
            return std::min(capsule(p, {-0.66f, 0.04f}, {-0.18f, 0.52f}, 0.145f),
                            capsule(p, {-0.18f, 0.52f}, {0.68f, -0.46f}, 0.145f));
        case 32:
            return std::min(capsule(p, {-0.56f, -0.56f}, {0.56f, 0.56f}, 0.145f),
                            capsule(p, {0.56f, -0.56f}, {-0.56f, 0.56f}, 0.145f));
        case 33: return folder(p);
        case 34: return slim_pencil(p);
        case 35: return star_distance(x, y, 0.84f, 0.36f) - 0.02f;
        case 36: return stroke(star_distance(x, y, 0.78f, 0.34f), 0.095f);
        case 37: return layers(p);
        case 38: return ticket(p);
        case 39:
            return std::min(stroke(circle(p, {-0.16f, -0.16f}, 0.48f), 0.12f),
                            capsule(p, {0.22f, 0.22f}, {0.72f, 0.72f}, 0.14f));
        case 40:
            return std::min(polygon<4>(p, {{{-0.76f, -0.68f}, {-0.18f, 0.06f}, {0.18f, 0.06f}, {0.76f, -0.68f}}}) - 0.06f,
                            polygon<4>(p, {{{-0.18f, 0}, {0.18f, 0}, {0.18f, 0.52f}, {-0.18f, 0.76f}}}) - 0.04f);
        case 41:
            return std::min(capsule(p, {-0.56f, -0.76f}, {-0.56f, 0.78f}, 0.1f),
                            polygon<5>(p, {{{-0.52f, -0.72f}, {0.68f, -0.44f}, {0.42f, -0.14f}, {0.68f, 0.14f},
                                            {-0.52f, 0.14f}}}) -
                                0.05f);
        case 42: return share(p);
        case 43: return eye(p);
        case 44:
            return std::min(polygon<7>(p, {{{-0.8f, -0.44f}, {-0.34f, -0.02f}, {0, -0.62f}, {0.34f, -0.02f},
                                            {0.8f, -0.44f}, {0.74f, 0.36f}, {-0.74f, 0.36f}}}) -
                                0.05f,
                            rounded_box(p, {0, 0.62f}, 0.68f, 0.1f, 0.06f));
        default: return 1.0f;  // outside every picture: an unknown number draws nothing
    }
}

engine::render::Pixels draw_icon(EditorIcon icon) {
    engine::render::Pixels out;
    out.width = out.height = kIconSide;
    out.rgba.assign(std::size_t{kIconSide} * kIconSide * 4, 0);
    constexpr float kRamp = 0.045833334f;  // 1.1 pixel widths
    for (std::uint32_t r = 0; r < kIconSide; ++r) {
        const float y = (static_cast<float>(r) + 0.5f) / kIconSide * 2 - 1;
        for (std::uint32_t c = 0; c < kIconSide; ++c) {
            const float x = (static_cast<float>(c) + 0.5f) / kIconSide * 2 - 1;
            const float alpha = std::clamp(0.5f - icon_distance(icon, x, y) / kRamp, 0.0f, 1.0f);
            const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255));
            if (a == 0) continue;
            std::uint8_t* px = &out.rgba[(std::size_t{r} * kIconSide + c) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = a;
        }
    }
    return out;
}

}  // namespace kestrova::client::editor::icons
